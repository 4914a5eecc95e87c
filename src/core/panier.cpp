/*
 * Holds what the sale cart needs beyond the shared cart template, together with the steps around
 * recording a sale. TPanier builds its lines with the sale price rounded, shows them, totals them,
 * and turns them into a pending TVente whose number numeroSaisi checks. enregistrerVenteComptoir
 * runs inside one transaction: it checks each line's bounds against the database's current prices,
 * writes the sale, and then checks that its articles still exist. Only after every check has
 * passed does it commit. The alert texts are also built here and leave the sale unchanged.
 */
#include "core/panier.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/montants.h"

#include <limits>

namespace talvex {

bool memeCodeArticle(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<TArticle> articleScanne(const TAccesDonneesuite& acces, const QString& code)
{
    bool nombre = false;
    // The code must read as a whole number once trimmed, otherwise no lookup is made.
    code.trimmed().toLongLong(&nombre);
    if (!nombre)
        return {};
    return acces.getArticleParCode(code);
}

qint32 numeroSaisi(const QString& numero, const QString& quoi)
{
    const auto code = lireEntier(numero);
    // lireEntier accepts up to 18 digits, so anything above 2147483647 is refused here before the
    // narrowing cast.
    if (!code || *code > std::numeric_limits<qint32>::max())
        throw EConvertError(
            QStringLiteral("Le numéro %1 « %2 » n'est pas un nombre entier valide.").arg(quoi, numero.trimmed()));
    return static_cast<qint32>(*code);
}

TPanier::TPanier(QObject* parent)
    : TLignesPanier({QStringLiteral("Quant."),
                     QStringLiteral("Code"),
                     QStringLiteral("Nom"),
                     QStringLiteral("Description"),
                     QStringLiteral("Prix Un."),
                     QStringLiteral("Total")},
                    {Nom, Description},
                    parent)
{
}

LignePanier TPanier::nouvelleLigne(const TArticle& article) const
{
    // Only the sale price is rounded; the purchase price is kept as stored so the line's cost is
    // checked at its exact value.
    return {
        1, article.codearticle, article.nom, article.description, arrondirPrix(article.prixvente), article.prixachat};
}

Borne LignePanier::borne(qint64 quantite) const
{
    const Borne vente = verifierBorne(quantite, prixUnitaire);
    // The sale price is checked first, and its failure is the one reported; the purchase price is
    // checked only when the sale price is within bounds.
    return vente != Borne::Ok ? vente : verifierBorne(quantite, prixAchat);
}

QString TPanier::texte(int ligne, int colonne) const
{
    if (!estLigne(ligne))
        return {};
    const LignePanier& l = this->ligne(ligne);
    switch (colonne) {
    case PrixUnitaire:
        // The unit price has no grouping and stays empty at zero, while the line total is grouped
        // with blanks.
        return texteEntier(l.prixUnitaire);
    case Total:
        return texteGroupe(l.sousTotal(), QLatin1Char(' '));
    default:
        return texteCommun(l, colonne);
    }
}

double TPanier::total() const
{
    double somme = 0;
    for (const LignePanier& l : lignes())
        somme += l.sousTotal();
    return somme;
}

std::unique_ptr<TVente>
TPanier::preparerVente(const QString& numero, const QDate& date, const QString& codeUtilisateur) const
{
    auto vente = std::make_unique<TVente>();
    vente->codevente = numero.trimmed();
    vente->datevente = date.startOfDay();
    vente->codeutilisateur = codeUtilisateur;
    vente->codeclient = QStringLiteral("1");
    // An empty cart gives a sale with no lines, and its number is not checked.
    if (estVide())
        return vente;
    // The number is parsed before any line is built, so a number that does not read raises
    // EConvertError and no lines are made.
    const qint32 code = numeroSaisi(vente->codevente, QStringLiteral("de facture"));
    for (const LignePanier& l : lignes()) {
        auto detail = std::make_unique<TDetailVenteArt>();
        detail->codevente = code;
        detail->codearticle = l.codearticle;
        detail->cantart = l.quantite;
        detail->prixventeunitaire = l.prixUnitaire;
        vente->lignes.ajouter(std::move(detail));
    }
    // The amount is computed only after all lines are added.
    vente->calculerMontant();
    return vente;
}

QString texteAlerteStock(const TArticle* article, const QString& code, qint32 quantite)
{
    if (!article)
        return QStringLiteral("L'article %1 n'existe plus dans le catalogue").arg(code.trimmed());
    // A stock equal to the quantity is enough: no alert.
    if (article->cantstock >= quantite)
        return {};
    return QStringLiteral("Le stock disponible de ") + article->nom + QLatin1Char('(')
        + QString::number(article->cantstock) + QStringLiteral(") est inferieur à cette demande");
}

QString texteAlertePeremption(const TArticle* article, const QDate& aujourdhui)
{
    // Only dates are compared, so an article that expires today raises no alert.
    if (!article || !article->dateexp.isValid() || article->dateexp.date() >= aujourdhui)
        return {};
    return QStringLiteral("L'article %1 est périmé depuis le %2")
        .arg(article->nom, article->dateexp.date().toString(QStringLiteral("dd/MM/yyyy")));
}

EHorsBornes::EHorsBornes(Borne borne)
    : Erreur(QStringLiteral("Une ligne dépasse les montants qu'une ligne peut compter (un prix a changé depuis un "
                            "autre poste) : rien n'a été enregistré. Corrigez la quantité ou le prix de la ligne."))
    , m_borne(borne)
{
}

qint64 enregistrerVenteComptoir(TDataModule_TALVEX& module, TVente& vente)
{
    const TAccesDonneesuite acces(module);
    // The outer guard holds the recording and the check below in one transaction: the
    // stock update of a line has locked its article, so no other workstation can delete
    // it between the check and the commit.
    Transaction transaction(module);
    for (const auto& ligne : vente.lignes) {
        const auto article = acces.getArticleParCode(ligne->codearticle);
        LignePanier bornes;
        bornes.prixUnitaire = ligne->prixventeunitaire;
        // An article that is missing gets a purchase price of 0, so only its sale price is checked
        // here; verifierArticlesPresents reports it as absent after the sale is written.
        bornes.prixAchat = article ? article->prixachat : 0;
        if (const Borne borne = bornes.borne(ligne->cantart); borne != Borne::Ok)
            throw EHorsBornes(borne);
    }
    const qint64 numero = acces.enregistrerVente(vente);
    QStringList codes;
    for (const auto& ligne : vente.lignes)
        codes << ligne->codearticle;
    // This check comes after the writing, while the stock updates hold the articles' locks.
    verifierArticlesPresents(acces, codes, QStringLiteral("la vente"));
    // Any exception raised above leaves before this call, so nothing is committed.
    transaction.valider();
    return numero;
}

void verifierArticlesPresents(const TAccesDonneesuite& acces, const QStringList& codes, const QString& depuis)
{
    QStringList absents;
    for (const QString& code : codes) {
        // Each missing code is reported only once, even when several lines name it.
        if (!absents.contains(code) && !acces.getArticleParCode(code))
            absents << code;
    }
    if (absents.size() == 1)
        throw EArticleAbsent(QStringLiteral("L'article %1 n'existe plus dans le catalogue : retirez-le de %2 "
                                            "puis acceptez de nouveau.")
                                 .arg(absents.constFirst(), depuis));
    if (!absents.isEmpty())
        throw EArticleAbsent(QStringLiteral("Les articles %1 n'existent plus dans le catalogue : retirez-les de %2 "
                                            "puis acceptez de nouveau.")
                                 .arg(absents.join(QStringLiteral(", ")), depuis));
}

} // namespace talvex
