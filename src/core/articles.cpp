/*
 * Checks what the article editor holds and writes articles and categories to the database.
 * verifierCreation and verifierModification run their checks in a fixed order and return the first
 * fault; both use verifierPrix for the prices and verifierForme for the code, minimum stock, texts
 * and category. TCatalogue repeats those checks, then opens a Transaction for the checks that need
 * the database (code taken, quantities sold), the write and the journal entry, and calls valider()
 * last. Categories follow the same pattern, and majusculesAZ and enCapitales are upper-case
 * helpers for text.
 */
#include "core/articles.h"

#include "core/datamodule.h"
#include "core/journal.h"
#include "core/montants.h"
#include "core/rognage.h"

#include <QRegularExpression>

#include <limits>

namespace talvex {

// A blank text gives no price rather than 0; any other text is passed on to lireMontant.
std::optional<double> lirePrixArticle(const QString& texte)
{
    if (texte.trimmed().isEmpty())
        return std::nullopt;
    return lireMontant(texte);
}

std::optional<qint64> lireCodeArticle(const QString& texte)
{
    // After trimming, the code must be 1 to CHIFFRES_CODE_MAX digits and nothing else, so no sign
    // and no inner blanks. Example: " 0042 " gives 42, while "4 2" and "-5" give nothing.
    static const QRegularExpression FORME(QStringLiteral("^\\d{1,%1}$").arg(CHIFFRES_CODE_MAX));
    const QString code = texte.trimmed();
    if (!FORME.match(code).hasMatch())
        return std::nullopt;
    return code.toLongLong();
}

namespace {

// The price check shared by both paths: purchase price, then sale price, then their order.
VerifArticle verifierPrix(const SaisieArticle& s)
{
    const auto achat = lirePrixArticle(s.prixAchat);
    if (!achat)
        return VerifArticle::PrixAchatMalForme;
    // Each price must pass verifierBorne with 1 as its first argument; any result other than
    // Borne::Ok is reported as too large.
    if (verifierBorne(1, *achat) != Borne::Ok)
        return VerifArticle::PrixAchatTropGrand;
    // A blank sale price reaches this point and is reported as PrixVenteMalForme, since there is
    // no separate empty case for it.
    const auto vente = lirePrixArticle(s.prixVente);
    if (!vente)
        return VerifArticle::PrixVenteMalForme;
    if (verifierBorne(1, *vente) != Borne::Ok)
        return VerifArticle::PrixVenteTropGrand;
    // Equal prices pass; only a purchase price above the sale price fails. Example: 10 and 10
    // pass, while 12 and 10 give PrixVenteInferieur.
    if (*achat > *vente)
        return VerifArticle::PrixVenteInferieur;
    return VerifArticle::Ok;
}

// What every save checks after the prices and dates: the code's form, the minimum stock,
// the lengths and the category.
VerifArticle verifierForme(const SaisieArticle& s)
{
    if (!lireCodeArticle(s.code))
        return VerifArticle::CodeMalForme;
    // An empty minimum stock is allowed and leaves cantstockmin out of the insert or update. A
    // minimum stock that is given must read as an integer no larger than the qint32 maximum,
    // because the writes narrow it to qint32.
    if (!s.stockMin.isEmpty()) {
        const auto stock = lireEntier(s.stockMin);
        if (!stock || *stock > std::numeric_limits<qint32>::max())
            return VerifArticle::StockMinMalForme;
    }
    if (!texteAdmissible(s.nom) || !texteAdmissible(s.description))
        return VerifArticle::CaractereControle;
    // Lengths are counted after trimming, so surrounding blanks never make a text too long.
    if (rogner(s.nom).size() > LONGUEUR_TEXTE_MAX || rogner(s.description).size() > LONGUEUR_TEXTE_MAX)
        return VerifArticle::TexteTropLong;
    // No chosen category gives CategorieInconnue.
    if (!s.categorie)
        return VerifArticle::CategorieInconnue;
    return VerifArticle::Ok;
}

QVariant jourOuRien(const QDate& jour)
{
    // An invalid date, meaning none was chosen, is written as a null QVariant.
    return jour.isValid() ? valeur::jour(jour) : QVariant();
}

} // namespace

// On creation, the blank fields come first (code, name, description, purchase price), then both
// dates and their order, then the prices, then the form checks. The expiry date must fall strictly
// after the manufacture date, so the same day for both fails.
VerifArticle verifierCreation(const SaisieArticle& s)
{
    if (estBlanc(s.code))
        return VerifArticle::CodeVide;
    if (estBlanc(s.nom))
        return VerifArticle::NomVide;
    if (estBlanc(s.description))
        return VerifArticle::DescriptionVide;
    if (estBlanc(s.prixAchat))
        return VerifArticle::PrixAchatVide;
    if (!s.dateFab.isValid())
        return VerifArticle::DateFabManquante;
    if (!s.dateExp.isValid())
        return VerifArticle::DateExpManquante;
    if (s.dateExp <= s.dateFab)
        return VerifArticle::DatesInversees;
    if (const auto prix = verifierPrix(s); prix != VerifArticle::Ok)
        return prix;
    return verifierForme(s);
}

// A modification allows a blank description and missing dates. Dates are compared only when both
// are set. A blank purchase price fails as PrixAchatMalForme.
VerifArticle verifierModification(const SaisieArticle& s)
{
    if (!lireCodeArticle(s.code))
        return VerifArticle::CodeMalForme;
    // An article without a name would print blank lines on invoices and reports.
    if (estBlanc(s.nom))
        return VerifArticle::NomVide;
    if (const auto prix = verifierPrix(s); prix != VerifArticle::Ok)
        return prix;
    if (s.dateFab.isValid() && s.dateExp.isValid() && s.dateExp <= s.dateFab)
        return VerifArticle::DatesInversees;
    return verifierForme(s);
}

TCatalogue::TCatalogue()
    : m_module(TDataModule_TALVEX::courant())
{
}

TCatalogue::TCatalogue(TDataModule_TALVEX& module)
    : m_module(module)
{
}

bool TCatalogue::codePrisParUnAutre(qint64 code, const std::optional<qint64>& ancien) const
{
    // The article's own old code never counts as taken, so a save that keeps its code passes.
    // Otherwise, any row with that code means it is taken.
    if (ancien && *ancien == code)
        return false;
    return m_module.valeurUnique(QStringLiteral("SELECT 1 FROM tb_article WHERE codearticle=?"), {code}).isValid();
}

VerifArticle TCatalogue::creerArticle(const SaisieArticle& s) const
{
    if (const auto verif = verifierCreation(s); verif != VerifArticle::Ok)
        return verif;
    // The dereference relies on verifierCreation having passed, since verifierForme has already
    // read this code.
    const qint64 code = *lireCodeArticle(s.code);
    Transaction transaction(m_module);
    // The test runs inside the transaction, just before the insert, so the test and the write
    // share it.
    if (codePrisParUnAutre(code, std::nullopt))
        return VerifArticle::CodeDejaAttribue;
    QString colonnes = QStringLiteral("codearticle,nom,description,categorie,prixachatuniataire,prixventeunitaire,"
                                      "cantstock,datefab,dateexp");
    // A new article always starts with cantstock 0. The prices are read again from texts that have
    // already passed verifierPrix.
    QVariantList valeurs {code,
                          rogner(s.nom),
                          rogner(s.description),
                          *s.categorie,
                          *lirePrixArticle(s.prixAchat),
                          *lirePrixArticle(s.prixVente),
                          0,
                          jourOuRien(s.dateFab),
                          jourOuRien(s.dateExp)};
    if (!s.stockMin.isEmpty()) {
        colonnes += QStringLiteral(",cantstockmin");
        valeurs << static_cast<qint32>(*lireEntier(s.stockMin));
    }
    // The query gets one placeholder per value: 9 values give nine "?" joined by commas, and 10
    // when the minimum stock is given.
    const QString marques = QStringLiteral("?,").repeated(valeurs.size()).chopped(1);
    m_module.executer(QStringLiteral("INSERT INTO tb_article (%1) VALUES (%2)").arg(colonnes, marques), valeurs);
    // The journal entry is made before valider(), with the trimmed code.
    journaliserAction(action::ajoutArticle(s.code.trimmed()));
    transaction.valider();
    return VerifArticle::Ok;
}

VerifArticle TCatalogue::modifierArticle(const SaisieArticle& s, const QString& ancienCode) const
{
    if (const auto verif = verifierModification(s); verif != VerifArticle::Ok)
        return verif;
    const qint64 code = *lireCodeArticle(s.code);
    // An old code that does not read as a code leaves ancien empty; the new code then serves for
    // the sales lookup and for the WHERE clause.
    const auto ancien = lireCodeArticle(ancienCode);
    Transaction transaction(m_module);
    if (codePrisParUnAutre(code, ancien))
        return VerifArticle::CodeDejaAttribue;
    const double prixAchat = *lirePrixArticle(s.prixAchat);
    // The purchase price is checked against the largest quantity on any sale line of the article.
    // Example: a line of 500 units makes verifierBorne(500, price) decide.
    const qint64 quantiteVendueMax = colonne::entier(m_module.valeurUnique(
        QStringLiteral("SELECT MAX(cantart) FROM tb_detailvente_art WHERE codearticle=?"), {ancien ? *ancien : code}));
    if (verifierBorne(quantiteVendueMax, prixAchat) != Borne::Ok)
        return VerifArticle::CoutTropGrand;
    QString sql = QStringLiteral("UPDATE tb_article SET codearticle=?,nom=?,description=?,categorie=?,"
                                 "prixachatuniataire=?,prixventeunitaire=?,datefab=?,dateexp=?");
    QVariantList valeurs {code,
                          rogner(s.nom),
                          rogner(s.description),
                          *s.categorie,
                          prixAchat,
                          *lirePrixArticle(s.prixVente),
                          jourOuRien(s.dateFab),
                          jourOuRien(s.dateExp)};
    if (!s.stockMin.isEmpty()) {
        sql += QStringLiteral(",cantstockmin=?");
        valeurs << static_cast<qint32>(*lireEntier(s.stockMin));
    }
    sql += QStringLiteral(" WHERE codearticle=?");
    valeurs << (ancien ? QVariant(*ancien) : QVariant(code));
    // Zero rows updated means no article has the old code any more; the function returns before
    // valider().
    if (m_module.executer(sql, valeurs) == 0)
        return VerifArticle::ArticleDisparu;
    // The detail lines move only when the code actually changes; a save that keeps its code skips
    // both updates.
    if (ancien && *ancien != code) {
        // The lines of past sales and supplies stay with the article under its new code.
        for (const char* table : {"tb_detailvente_art", "tb_detailapprov_art"}) {
            m_module.executer(
                QStringLiteral("UPDATE %1 SET codearticle=? WHERE codearticle=?").arg(QString::fromLatin1(table)),
                {code, *ancien});
        }
    }
    journaliserAction(action::modificationArticle(s.code));
    transaction.valider();
    return VerifArticle::Ok;
}

MouvementsArticle TCatalogue::mouvementsArticle(const QString& code) const
{
    const qint64 article = valeur::code(code);
    MouvementsArticle m;
    // The counts are of distinct sales and supplies, not of lines: an article on three lines of
    // one sale counts as one sale.
    m.ventes = colonne::entier(m_module.valeurUnique(
        QStringLiteral("SELECT COUNT(DISTINCT codevente) FROM tb_detailvente_art WHERE codearticle=?"), {article}));
    m.approvisionnements = colonne::entier(m_module.valeurUnique(
        QStringLiteral("SELECT COUNT(DISTINCT codeapprov) FROM tb_detailapprov_art WHERE codearticle=?"), {article}));
    return m;
}

MouvementsArticle TCatalogue::supprimerArticle(const QString& code) const
{
    const qint64 article = valeur::code(code);
    Transaction transaction(m_module);
    // The counts are read inside the deletion's transaction, and any movement returns them
    // unchanged without deleting anything.
    const MouvementsArticle mouvements = mouvementsArticle(code);
    if (!mouvements.aucun())
        return mouvements;
    // The name is read before the delete, because the journal records the article by name and the
    // row is gone afterwards.
    const QString nom = colonne::texte(
        m_module.valeurUnique(QStringLiteral("SELECT nom FROM tb_article WHERE codearticle=?"), {article}));
    // The journal entry is made only when a row was actually deleted; valider() runs either way.
    if (m_module.executer(QStringLiteral("DELETE FROM tb_article WHERE codearticle=?"), {article}) > 0)
        journaliserAction(action::suppressionArticle(nom));
    transaction.valider();
    return mouvements;
}

VerifCategorie verifierCategorie(const QString& description)
{
    if (estBlanc(description))
        return VerifCategorie::DescriptionVide;
    if (!texteAdmissible(description))
        return VerifCategorie::CaractereControle;
    if (rogner(description).size() > LONGUEUR_TEXTE_MAX)
        return VerifCategorie::TexteTropLong;
    return VerifCategorie::Ok;
}

VerifCategorie TCatalogue::verifierDescriptionCategorie(const QString& description, qint32 code) const
{
    if (const auto verif = verifierCategorie(description); verif != VerifCategorie::Ok)
        return verif;
    // The description is compared trimmed against every category whose code differs from `code`.
    // creerCategorie passes -1 here, so every existing category counts.
    const bool prise = m_module
                           .valeurUnique(QStringLiteral("SELECT 1 FROM tb_categorie WHERE description=? AND code<>?"),
                                         {rogner(description), code})
                           .isValid();
    return prise ? VerifCategorie::DescriptionPrise : VerifCategorie::Ok;
}

VerifCategorie TCatalogue::creerCategorie(const QString& description, qint32* code) const
{
    Transaction transaction(m_module);
    if (const auto verif = verifierDescriptionCategorie(description, -1); verif != VerifCategorie::Ok)
        return verif;
    m_module.executer(QStringLiteral("INSERT INTO tb_categorie (description) VALUES (?)"), {rogner(description)});
    // The new category's code is read as MAX(code) right after the insert, inside the same
    // transaction.
    const auto nouveau = static_cast<qint32>(
        colonne::entier(m_module.valeurUnique(QStringLiteral("SELECT MAX(code) FROM tb_categorie"))));
    transaction.valider();
    // code may be null when the caller does not need the new category's code.
    if (code)
        *code = nouveau;
    return VerifCategorie::Ok;
}

VerifCategorie TCatalogue::renommerCategorie(qint32 code, const QString& description) const
{
    Transaction transaction(m_module);
    if (const auto verif = verifierDescriptionCategorie(description, code); verif != VerifCategorie::Ok)
        return verif;
    // Zero rows updated means the category is gone; the function returns before valider().
    if (m_module.executer(QStringLiteral("UPDATE tb_categorie SET description=? WHERE code=?"),
                          {rogner(description), code})
        == 0)
        return VerifCategorie::CategorieDisparue;
    transaction.valider();
    return VerifCategorie::Ok;
}

bool TCatalogue::supprimerCategorie(qint32 code) const
{
    // The deletion runs without a transaction and does not count the category's articles here;
    // articlesDeCategorie gives that count. The result is true when a row was deleted.
    return m_module.executer(QStringLiteral("DELETE FROM tb_categorie WHERE code=?"), {code}) > 0;
}

qint64 TCatalogue::articlesDeCategorie(qint32 code) const
{
    return colonne::entier(
        m_module.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_article WHERE categorie=?"), {code}));
}

qint64 TCatalogue::nombreCategories() const
{
    return colonne::entier(m_module.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_categorie")));
}

// Only the letters a to z are raised, by subtracting the gap between 'a' and 'A'; accented letters
// stay as they are. Example: "thé" gives "THé".
QString majusculesAZ(QString texte)
{
    for (QChar& c : texte) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return texte;
}

// Every QChar goes through QChar::toUpper, so accented letters are raised too. Example: "thé"
// gives "THÉ".
QString enCapitales(QString texte)
{
    for (QChar& c : texte)
        c = c.toUpper();
    return texte;
}

} // namespace talvex
