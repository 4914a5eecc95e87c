/*
 * Applies corrections and deletions to recorded sales and supplies, and reads the values typed in
 * a correction window. tables() gives each method the table, line table and column names of its
 * kind, plus the stock direction that undoes a line and the builders of its journal codes. A
 * method that starts from a line reads it without a lock to learn its movement number, locks that
 * movement, then reads the line again under lock and checks it still belongs there. Stock moves,
 * row writes, the recomputed total and the journal entry follow, and Transaction::valider comes
 * last, so an early return never reaches it.
 */
#include "core/corrections.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/etat.h"
#include "core/journal.h"
#include "core/montants.h"
#include "core/tablesmouvements.h"

#include <QSqlQuery>

#include <cmath>
#include <limits>
#include <optional>

namespace talvex {

namespace {

// What a kind of movement needs beyond its tables: the stock move that gives a line's
// quantity back (a sale line returns to stock, a supply line leaves it) and its journal codes.
struct Tables : TablesMouvement
{
    // The direction that undoes a line: Entree for a sale, Sortie for a supply, as set in
    // tables(); corrigerLigne moves stock in the opposite direction.
    SensStock sensRetour;
    // Journal code builders: they take the movement number, and the line deletion builders also
    // take the article code.
    QString (*modification)(const QString&);
    QString (*suppression)(const QString&);
    QString (*suppressionLigne)(const QString&, const QString&);
    QString (*suppressionDerniereLigne)(const QString&, const QString&);
};

// Both tables are function-local statics built on the first call, so the returned reference stays
// valid for the program's lifetime; any genre other than Vente gets the supply table.
const Tables& tables(GenreMouvement genre)
{
    static const Tables VENTE {tablesMouvement(GenreMouvement::Vente),
                               SensStock::Entree,
                               action::modificationVente,
                               action::suppressionVente,
                               action::suppressionLigneVente,
                               action::suppressionDerniereLigneVente};
    static const Tables APPROVISIONNEMENT {tablesMouvement(GenreMouvement::Approvisionnement),
                                           SensStock::Sortie,
                                           action::modificationApprovisionnement,
                                           action::suppressionApprovisionnement,
                                           action::suppressionLigneApprovisionnement,
                                           action::suppressionDerniereLigneApprovisionnement};
    return genre == GenreMouvement::Vente ? VENTE : APPROVISIONNEMENT;
}

SensStock sensOppose(SensStock sens)
{
    return sens == SensStock::Entree ? SensStock::Sortie : SensStock::Entree;
}

// A line as stored, read under the transaction.
struct Ligne
{
    // id comes from the caller, not from the query; numero is the sale or supply the line belongs
    // to (column t.cle).
    qint64 id = 0;
    qint64 numero = 0;
    QString article;
    qint32 quantite = 0;
};

// Adds a row lock on PostgreSQL only; on SQLite the statement stays plain because the transaction
// already holds the write lock.
QString pourMiseAJour(const TDataModule_TALVEX& module)
{
    return module.moteur() == Moteur::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

// Empty when no row has this id. With verrou set on PostgreSQL, the row stays locked until the
// transaction ends.
std::optional<Ligne> lireLigne(TDataModule_TALVEX& module, const Tables& t, qint64 id, bool verrou)
{
    const QString sql
        = QStringLiteral("SELECT %1, codearticle, %2 FROM %3 WHERE %4=?").arg(t.cle, t.quantite, t.lignes, t.id)
        + (verrou ? pourMiseAJour(module) : QString());
    std::optional<Ligne> ligne;
    module.lecturePartagee(sql, {id}, [&ligne, id](const QSqlQuery& q) {
        ligne = Ligne {id,
                       colonne::entier(q.value(0)),
                       colonne::texte(q.value(1)),
                       static_cast<qint32>(colonne::entier(q.value(2)))};
    });
    return ligne;
}

// Takes the lock every writer of sales and supplies takes first, then holds the sale or
// supply row until the end of the transaction, so that two workstations changing the same
// one take turns (on SQLite the transaction already holds the write lock). False when the
// row is gone.
bool verrouillerMouvement(TDataModule_TALVEX& module, const Tables& t, qint64 numero)
{
    TAccesDonneesuite(module).verrouillerMouvements();
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1=?").arg(t.cle, t.table) + pourMiseAJour(module);
    // An invalid value means the SELECT found no row, so the movement was deleted meanwhile.
    return module.valeurUnique(sql, {numero}).isValid();
}

// Sets the movement's amount to the sum of quantity × price over its stored lines, or 0 when none
// are left (COALESCE). The number is bound twice: once in the subquery, once in the outer WHERE.
// Lines of 3×500 and 2×250 give 2000.
void recalculerMontant(TDataModule_TALVEX& module, const Tables& t, qint64 numero)
{
    const QString sql
        = QStringLiteral("UPDATE %1 SET %2=(SELECT COALESCE(SUM(%3*%4),0) FROM %5 WHERE %5.%6=?) WHERE %6=?")
              .arg(t.table, t.montant, t.quantite, t.prix, t.lignes, t.cle);
    module.executer(sql, {numero, numero});
}

qint64 compterLignes(TDataModule_TALVEX& module, const Tables& t, qint64 numero)
{
    return colonne::entier(
        module.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(t.lignes, t.cle), {numero}));
}

// The entry is written only while a session is open; without one the change still goes through,
// with no journal entry.
void journaliser(TDataModule_TALVEX& module, const QString& code)
{
    if (const auto& session = etat().sessionCourante)
        TAccesDonneesuite(module).journaliserAction(*session, code);
}

// Borne::Ok maps to Effectuee, but callers only pass a bound that failed.
IssueCorrection issueBorne(Borne borne)
{
    switch (borne) {
    case Borne::QuantiteTropGrande:
        return IssueCorrection::QuantiteTropGrande;
    case Borne::PrixTropGrand:
        return IssueCorrection::PrixTropGrand;
    case Borne::MontantTropGrand:
        return IssueCorrection::MontantTropGrand;
    case Borne::Ok:
        break;
    }
    return IssueCorrection::Effectuee;
}

} // namespace

// The first failing check decides the outcome, in this order: quantity (unreadable or 0), empty
// price, unreadable price, non-whole sale price, price not above 0, then bounds. A sale price
// "1500,5" reads as 1500.5 and gives PrixNonEntier; a purchase price that does not read gives
// PrixNonNombre.
CorrectionLigne lireCorrection(GenreMouvement genre, const QString& quantite, const QString& prix)
{
    const auto q = lireEntier(quantite);
    if (!q || *q == 0)
        return {IssueCorrection::QuantiteInvalide};
    const QString texte = prix.trimmed();
    if (texte.isEmpty())
        return {IssueCorrection::PrixInvalide};
    const auto valeur = lireMontant(texte);
    if (!valeur)
        return {genre == GenreMouvement::Vente ? IssueCorrection::PrixNonEntier : IssueCorrection::PrixNonNombre};
    if (genre == GenreMouvement::Vente && *valeur != std::floor(*valeur))
        return {IssueCorrection::PrixNonEntier};
    if (*valeur <= 0)
        return {IssueCorrection::PrixInvalide};
    if (const Borne borne = verifierBorne(*q, *valeur); borne != Borne::Ok)
        return {issueBorne(borne)};
    // The quantity is narrowed to qint32 only after verifierBorne has accepted it.
    return {IssueCorrection::Effectuee, static_cast<qint32>(*q), *valeur};
}

// Spaces are trimmed first, then the padded form is tried before the short one: "5/3/2026" fails
// "dd/MM/yyyy" and reads with "d/M/yyyy". Anything else returns a default QDate, which is invalid.
QDate lireDateSaisie(const QString& texte)
{
    const QString t = texte.trimmed();
    for (const char* forme : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate date = QDate::fromString(t, QString::fromLatin1(forme));
        if (date.isValid())
            return date;
    }
    return {};
}

TCorrectionsMouvements::TCorrectionsMouvements(GenreMouvement genre)
    : TCorrectionsMouvements(genre, TDataModule_TALVEX::courant())
{
}

TCorrectionsMouvements::TCorrectionsMouvements(GenreMouvement genre, TDataModule_TALVEX& module)
    : m_genre(genre)
    , m_module(module)
{
}

IssueCorrection TCorrectionsMouvements::corrigerLigne(qint64 idLigne, qint32 quantite, double prix) const
{
    // Bounds are checked before the transaction opens, so a value that is out of range takes no
    // lock.
    if (const Borne borne = verifierBorne(quantite, prix); borne != Borne::Ok)
        return issueBorne(borne);
    const Tables& t = tables(m_genre);
    Transaction transaction(m_module);
    // The sale or supply first, then its line: every change of one takes its locks in
    // that order.
    const auto apercu = lireLigne(m_module, t, idLigne, false);
    if (!apercu)
        return IssueCorrection::LigneIntrouvable;
    if (!verrouillerMouvement(m_module, t, apercu->numero))
        return IssueCorrection::MouvementIntrouvable;
    // The second read, under lock, catches a line that was deleted or moved to another movement
    // between the first read and the lock.
    const auto ligne = lireLigne(m_module, t, idLigne, true);
    if (!ligne || ligne->numero != apercu->numero)
        return IssueCorrection::LigneIntrouvable;
    // A sale line also costs its quantity at the article's purchase price in the day's sums.
    if (m_genre == GenreMouvement::Vente) {
        // When the article code is not found, the check at purchase price is skipped.
        if (const auto article = TAccesDonneesuite(m_module).getArticleParCode(ligne->article)) {
            if (const Borne borne = verifierBorne(quantite, article->prixachat); borne != Borne::Ok)
                return issueBorne(borne);
        }
    }
    // The difference with what is stored, not with what the window showed: a correction
    // made meanwhile elsewhere is not counted twice.
    TAccesDonneesuite(m_module).mouvementerStock(sensOppose(t.sensRetour), ligne->article, quantite - ligne->quantite);
    m_module.executer(QStringLiteral("UPDATE %1 SET %2=?, %3=? WHERE %4=?").arg(t.lignes, t.quantite, t.prix, t.id),
                      {quantite, prix, idLigne});
    // Recomputed after the UPDATE, so the total includes the new quantity and price.
    recalculerMontant(m_module, t, ligne->numero);
    journaliser(m_module, t.modification(QString::number(ligne->numero)));
    transaction.valider();
    return IssueCorrection::Effectuee;
}

IssueCorrection TCorrectionsMouvements::supprimerLigne(qint64 idLigne) const
{
    const Tables& t = tables(m_genre);
    Transaction transaction(m_module);
    const auto apercu = lireLigne(m_module, t, idLigne, false);
    if (!apercu)
        return IssueCorrection::LigneIntrouvable;
    if (!verrouillerMouvement(m_module, t, apercu->numero))
        return IssueCorrection::MouvementIntrouvable;
    const auto ligne = lireLigne(m_module, t, idLigne, true);
    if (!ligne || ligne->numero != apercu->numero)
        return IssueCorrection::LigneIntrouvable;
    const QString numero = QString::number(ligne->numero);
    // Counted before the DELETE: with a single line, the movement row goes too and the last-line
    // journal code is used.
    const bool seule = compterLignes(m_module, t, ligne->numero) == 1;
    // Gives back the stored quantity in the undoing direction: a sale line of 4 puts 4 back into
    // stock.
    TAccesDonneesuite(m_module).mouvementerStock(t.sensRetour, ligne->article, ligne->quantite);
    m_module.executer(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(t.lignes, t.id), {idLigne});
    if (seule) {
        m_module.executer(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(t.table, t.cle), {ligne->numero});
        journaliser(m_module, t.suppressionDerniereLigne(numero, ligne->article));
    } else {
        recalculerMontant(m_module, t, ligne->numero);
        journaliser(m_module, t.suppressionLigne(numero, ligne->article));
    }
    transaction.valider();
    return seule ? IssueCorrection::MouvementSupprime : IssueCorrection::Effectuee;
}

IssueCorrection TCorrectionsMouvements::supprimerMouvement(qint64 numero) const
{
    const Tables& t = tables(m_genre);
    Transaction transaction(m_module);
    // There is no first read here: the movement is locked directly by its number.
    if (!verrouillerMouvement(m_module, t, numero))
        return IssueCorrection::MouvementIntrouvable;
    QList<Ligne> lignes;
    m_module.lecturePartagee(QStringLiteral("SELECT %1, codearticle, %2 FROM %3 WHERE %4=? ORDER BY %1")
                                 .arg(t.id, t.quantite, t.lignes, t.cle),
                             {numero},
                             [&lignes, numero](const QSqlQuery& q) {
                                 // Lines come in order of their ids; numero comes from the
                                 // argument.
                                 lignes << Ligne {colonne::entier(q.value(0)),
                                                  numero,
                                                  colonne::texte(q.value(1)),
                                                  static_cast<qint32>(colonne::entier(q.value(2)))};
                             });
    const QString supprimerLigne = QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(t.lignes, t.id);
    // Every article's stock first, in the order of their codes, then the lines, as a sale is
    // recorded: on PostgreSQL the articles' rows are taken before the day's sums that the
    // lines' triggers write.
    std::vector<MouvementStock> retours;
    // One entry per line; two lines of the same article stay as two entries.
    for (const Ligne& ligne : lignes)
        retours.push_back({ligne.article, ligne.quantite});
    TAccesDonneesuite(m_module).mouvementerStocks(t.sensRetour, retours);
    for (const Ligne& ligne : lignes)
        m_module.executer(supprimerLigne, {ligne.id});
    // The movement row goes after its lines; a movement with no lines is still deleted and
    // journaled, with outcome Effectuee.
    m_module.executer(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(t.table, t.cle), {numero});
    journaliser(m_module, t.suppression(QString::number(numero)));
    transaction.valider();
    return IssueCorrection::Effectuee;
}

// Runs outside any transaction, so the count can change before a later deletion; supprimerLigne
// counts again under its lock.
qint64 TCorrectionsMouvements::nombreLignes(qint64 numero) const
{
    return compterLignes(m_module, tables(m_genre), numero);
}

IssueCorrection TCorrectionsMouvements::modifierApprovisionnement(qint64 numero,
                                                                  ChampApprovisionnement champ,
                                                                  const QString& texte) const
{
    QString colonne;
    QVariant valeurStockee;
    switch (champ) {
    case ChampApprovisionnement::Date: {
        const QDate date = lireDateSaisie(texte);
        if (!date.isValid())
            return IssueCorrection::DateInvalide;
        colonne = QStringLiteral("dateapprov");
        valeurStockee = valeur::jour(date);
        break;
    }
    case ChampApprovisionnement::Utilisateur: {
        const auto code = lireEntier(texte);
        if (!code || *code > std::numeric_limits<qint32>::max())
            return IssueCorrection::UtilisateurInvalide;
        colonne = QStringLiteral("codeutilsateur");
        valeurStockee = static_cast<qint32>(*code);
        break;
    }
    case ChampApprovisionnement::Montant: {
        // A blank text is rejected before lireMontant sees it.
        const auto montant = texte.trimmed().isEmpty() ? std::nullopt : lireMontant(texte);
        if (!montant)
            return IssueCorrection::MontantInvalide;
        if (*montant > MONTANT_MAX)
            return IssueCorrection::TotalTropGrand;
        colonne = QStringLiteral("moutantapprov");
        valeurStockee = *montant;
        break;
    }
    }
    // A single shared write: it takes no movement lock, moves no stock and writes no journal
    // entry. False, meaning no row was changed, becomes MouvementIntrouvable.
    const bool fait = m_module.ecriturePartagee(
        QStringLiteral("UPDATE tb_approvisionnement SET %1=? WHERE codeapprov=?").arg(colonne),
        {valeurStockee, numero});
    return fait ? IssueCorrection::Effectuee : IssueCorrection::MouvementIntrouvable;
}

} // namespace talvex
