#pragma once

#include "core/panier.h"

#include <QDate>
#include <QString>

#include <memory>

namespace talvex {

class TDataModule_TALVEX;

// One line of a supply: a quantity received of an article at a unit purchase price, with
// the article's stock when the line was made.
struct LigneApprov
{
    qint32 quantite = 1;
    QString codearticle;
    QString nom;
    QString description;
    // At first the article's purchase price; the stock keeper may change it for this supply.
    double prixAchat = 0;
    // The article's stock when the line was made: shown, never written.
    qint32 stockAnterieur = 0;

    qint64 stockActuel() const { return qint64(stockAnterieur) + quantite; }
    Borne borne(qint64 q) const { return verifierBorne(q, prixAchat); }
};

// The cart of the supply window. Columns: "Quant.", "Code", "Nom", "Description",
// "P.Achat", "Stock Ant.", "Stock Act.". Nothing here touches a widget or the database.
class TPanierApprov : public TLignesPanier<LigneApprov>
{
public:
    enum Colonne {
        Quantite = QuantiteCommune,
        Code = CodeCommun,
        Nom = NomCommun,
        Description = DescriptionCommune,
        PrixAchat,
        StockAnterieur,
        StockActuel,
        NombreColonnes
    };

    explicit TPanierApprov(QObject* parent = nullptr);

    QString texte(int ligne, int colonne) const override;

    // A new purchase price (> 0) for the line, for this supply only; anything else is
    // ignored, a price beyond the bounds of the line refused.
    Borne changerPrix(int ligne, double prix);

    // The pending supply of this cart: number (EConvertError when the text is not a whole
    // number), date, user, supplier "0" (named at confirmation), the lines (each with the
    // date as shown, "dd/MM/yyyy") and their amount.
    std::unique_ptr<TApprovisionnment>
    preparerApprovisionnement(const QString& numero, const QDate& date, const QString& codeUtilisateur) const;

protected:
    LigneApprov nouvelleLigne(const TArticle& article) const override;
};

// The supplier chosen for a supply is no longer in the database.
class EFournisseurAbsent : public Erreur
{
public:
    using Erreur::Erreur;
};

// Writes a received supply with its lines and stock increases as one whole: the next free
// number is taken inside it (returned, and set in the supply and its lines). A supplier
// code other than "0" that no supplier has any more stops it with EFournisseurAbsent; a
// line whose article is no longer in the catalogue with EArticleAbsent; a line beyond the
// bounds of a line with EHorsBornes; any of them, like any
// error of the database, leaves nothing of the supply written.
qint64 enregistrerReception(TDataModule_TALVEX& module, TApprovisionnment& approvisionnement);

} // namespace talvex
