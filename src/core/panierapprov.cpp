/*
 * Builds the supply cart and records a received supply. TPanierApprov keeps each article's
 * purchase price and stock as they were when the line was made. A line's price may be changed
 * within the bounds, and the price is shown so that lireMontant reads it back.
 * enregistrerReception checks the line bounds and the supplier inside one transaction, writes the
 * supply, checks that the articles still exist, and commits only at the end.
 */
#include "core/panierapprov.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/montants.h"

namespace talvex {

TPanierApprov::TPanierApprov(QObject* parent)
    : TLignesPanier({QStringLiteral("Quant."),
                     QStringLiteral("Code"),
                     QStringLiteral("Nom"),
                     QStringLiteral("Description"),
                     QStringLiteral("P.Achat"),
                     QStringLiteral("Stock Ant."),
                     QStringLiteral("Stock Act.")},
                    {Nom, Description},
                    parent)
{
}

LigneApprov TPanierApprov::nouvelleLigne(const TArticle& article) const
{
    // The purchase price is kept unrounded, unlike the sale cart, and the stock read at this
    // moment becomes the "Stock Ant." column.
    return {1, article.codearticle, article.nom, article.description, article.prixachat, article.cantstock};
}

QString TPanierApprov::texte(int ligne, int colonne) const
{
    if (!estLigne(ligne))
        return {};
    const LigneApprov& l = this->ligne(ligne);
    switch (colonne) {
    case PrixAchat:
        // texteMontant keeps up to four decimals with a comma, so the cell reads back through
        // lireMontant unchanged.
        return texteMontant(l.prixAchat);
    case StockAnterieur:
        return QString::number(l.stockAnterieur);
    case StockActuel:
        return QString::number(l.stockActuel());
    default:
        return texteCommun(l, colonne);
    }
}

Borne TPanierApprov::changerPrix(int ligne, double prix)
{
    // The negated test refuses NaN as well as zero and negative prices, and the line stays as it
    // was.
    if (!estLigne(ligne) || !(prix > 0))
        return Borne::Ok;
    // The new price is checked against the line's current quantity, so a price that would push
    // quantity x price past the line bound is refused.
    if (const Borne borne = verifierBorne(this->ligne(ligne).quantite, prix); borne != Borne::Ok)
        return borne;
    modifiable(ligne).prixAchat = prix;
    ligneChangee(ligne);
    return Borne::Ok;
}

std::unique_ptr<TApprovisionnment>
TPanierApprov::preparerApprovisionnement(const QString& numero, const QDate& date, const QString& codeUtilisateur) const
{
    auto approvisionnement = std::make_unique<TApprovisionnment>();
    approvisionnement->codeapprov = numero.trimmed();
    approvisionnement->dateapprov = date.startOfDay();
    approvisionnement->codeutilisateur = codeUtilisateur;
    approvisionnement->codefournisseur = QStringLiteral("0");
    if (estVide())
        return approvisionnement;
    // Called only to check the number: each detail line keeps it as the trimmed text.
    numeroSaisi(approvisionnement->codeapprov, QStringLiteral("d'approvisionnement"));
    const QString jour = date.toString(QStringLiteral("dd/MM/yyyy"));
    for (const LigneApprov& l : lignes()) {
        auto detail = std::make_unique<TDetailApprovArt>();
        detail->codeapprov = approvisionnement->codeapprov;
        detail->codearticle = l.codearticle;
        detail->prixachatunitaire = l.prixAchat;
        detail->cantapprov = l.quantite;
        detail->dateapprov = jour;
        approvisionnement->lignes.ajouter(std::move(detail));
    }
    approvisionnement->calculerMontant();
    return approvisionnement;
}

qint64 enregistrerReception(TDataModule_TALVEX& module, TApprovisionnment& approvisionnement)
{
    const TAccesDonneesuite acces(module);
    // One transaction around the recording and the checks: the stock update of a line has
    // locked its article, and the supplier's row is read under a lock, so neither can go
    // before the commit.
    Transaction transaction(module);
    for (const auto& ligne : approvisionnement.lignes) {
        // The bounds are checked on each line's own purchase price and quantity, before anything
        // is written.
        if (const Borne borne = verifierBorne(ligne->cantapprov, ligne->prixachatunitaire); borne != Borne::Ok)
            throw EHorsBornes(borne);
    }
    const QString fournisseur = approvisionnement.codefournisseur.trimmed();
    // "0" stands for no supplier and is not looked up; any other code must still exist, read under
    // the lock.
    if (fournisseur != QStringLiteral("0") && !acces.getFournisseurParCode(fournisseur))
        throw EFournisseurAbsent(QStringLiteral("Le fournisseur choisi (code %1) n'existe plus : choisissez-en un "
                                                "autre, ou acceptez l'approvisionnement sans fournisseur.")
                                     .arg(fournisseur));
    const qint64 numero = acces.enregistrerApprovisionnement(approvisionnement);
    QStringList codes;
    for (const auto& ligne : approvisionnement.lignes)
        codes << ligne->codearticle;
    // The articles are checked after the writing, while the stock updates hold their locks, and
    // before the commit.
    verifierArticlesPresents(acces, codes, QStringLiteral("l'approvisionnement"));
    transaction.valider();
    return numero;
}

} // namespace talvex
