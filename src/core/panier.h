#pragma once

#include "core/errors.h"
#include "core/grilles.h"
#include "core/montants.h"
#include "core/records.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace talvex {

class TAccesDonneesuite;
class TDataModule_TALVEX;

// Two codes are the same cart line's: the same text once trimmed, letter case ignored. A
// code scanned with leading zeros ("0061") is another text: the database finds the
// article stored as 61, and it gets a line of its own.
bool memeCodeArticle(const QString& a, const QString& b);

// The article a code typed or scanned names; none when the code is not a whole number or
// no article has it.
std::unique_ptr<TArticle> articleScanne(const TAccesDonneesuite& acces, const QString& code);

// What a code typed or scanned into a cart did. HorsBornes: the line would leave the bounds
// of a line (verifierBorne); the cart is as it was.
enum class IssueScan { LigneAugmentee, LigneAjoutee, CodeInconnu, HorsBornes };

struct ResultatScan
{
    IssueScan issue = IssueScan::CodeInconnu;
    // The row of the line concerned (-1 for an unknown code or a new line refused).
    int ligne = -1;
    // The article read for a new line (none when an existing line grew).
    std::unique_ptr<TArticle> article;
    // Which bound a refused line would leave.
    Borne borne = Borne::Ok;
};

// What the carts of the sale and supply windows share: lines of articles, one per code as
// typed (memeCodeArticle), each with its quantity (>= 1), then one empty row where the
// next line goes.
// `Ligne` holds at least `quantite` and `codearticle`, and says with `borne(quantite)`
// whether it may hold that quantity.
template<typename Ligne>
class TLignesPanier : public TModeleGrille
{
public:
    using TModeleGrille::TModeleGrille;

    int nombreLignes() const { return static_cast<int>(m_lignes.size()); }
    bool estVide() const { return m_lignes.empty(); }
    // Whether the row holds a line (the empty last row does not).
    bool estLigne(int ligne) const { return ligne >= 0 && ligne < nombreLignes(); }
    const Ligne& ligne(int ligne) const { return m_lignes.at(static_cast<std::size_t>(ligne)); }

    // The row of the line holding that article (memeCodeArticle); -1 when none.
    int chercher(const QString& code) const
    {
        for (int i = 0; i < nombreLignes(); ++i) {
            if (memeCodeArticle(ligne(i).codearticle, code))
                return i;
        }
        return -1;
    }

    // Appends a line of one unit of the article; returns its row.
    int ajouter(const TArticle& article)
    {
        const int rang = nombreLignes();
        this->beginInsertRows({}, rang, rang);
        m_lignes.push_back(nouvelleLigne(article));
        this->endInsertRows();
        return rang;
    }

    // One unit more of the article with that code: its line grows, or a line of the
    // article read through `acces` is added; neither beyond the bounds of a line.
    ResultatScan scanner(const QString& code, const TAccesDonneesuite& acces)
    {
        if (const int existante = chercher(code); existante >= 0) {
            if (const Borne borne = augmenter(existante); borne != Borne::Ok)
                return {IssueScan::HorsBornes, existante, {}, borne};
            return {IssueScan::LigneAugmentee, existante, {}};
        }
        auto article = articleScanne(acces, code);
        if (!article)
            return {};
        if (const Borne borne = nouvelleLigne(*article).borne(1); borne != Borne::Ok)
            return {IssueScan::HorsBornes, -1, std::move(article), borne};
        const int rang = ajouter(*article);
        return {IssueScan::LigneAjoutee, rang, std::move(article)};
    }

    // One more unit on the line; nothing changes beyond the bounds of a line.
    Borne augmenter(int ligne)
    {
        if (!estLigne(ligne))
            return Borne::Ok;
        return changerQuantite(ligne, this->ligne(ligne).quantite + qint64(1));
    }

    // A new quantity (>= 1) for the line; anything less is ignored, anything beyond the
    // bounds of a line refused (the line keeps its quantity).
    Borne changerQuantite(int ligne, qint64 quantite)
    {
        if (!estLigne(ligne) || quantite < 1)
            return Borne::Ok;
        if (const Borne borne = this->ligne(ligne).borne(quantite); borne != Borne::Ok)
            return borne;
        modifiable(ligne).quantite = static_cast<qint32>(quantite);
        ligneChangee(ligne);
        return Borne::Ok;
    }

    void supprimer(int ligne)
    {
        if (!estLigne(ligne))
            return;
        this->beginRemoveRows({}, ligne, ligne);
        m_lignes.erase(m_lignes.begin() + ligne);
        this->endRemoveRows();
    }

    void vider()
    {
        if (m_lignes.empty())
            return;
        this->beginRemoveRows({}, 0, nombreLignes() - 1);
        m_lignes.clear();
        this->endRemoveRows();
    }

    const std::vector<Ligne>& lignes() const { return m_lignes; }

protected:
    // The line of one unit of a new article.
    virtual Ligne nouvelleLigne(const TArticle& article) const = 0;

    // The columns every cart begins with.
    enum ColonneCommune { QuantiteCommune, CodeCommun, NomCommun, DescriptionCommune };
    // A cell of those columns; empty for the others.
    static QString texteCommun(const Ligne& l, int colonne)
    {
        switch (colonne) {
        case QuantiteCommune:
            return QString::number(l.quantite);
        case CodeCommun:
            return l.codearticle;
        case NomCommun:
            return l.nom;
        case DescriptionCommune:
            return l.description;
        default:
            return {};
        }
    }

    Ligne& modifiable(int ligne) { return m_lignes[static_cast<std::size_t>(ligne)]; }
    void ligneChangee(int ligne)
    {
        emit this->dataChanged(this->index(ligne, 0), this->index(ligne, this->columnCount() - 1), {Qt::DisplayRole});
    }
    int nombreRangees() const override { return nombreLignes() + 1; }

private:
    std::vector<Ligne> m_lignes;
};

// One line of the sale cart: a quantity of an article at its rounded sale price.
struct LignePanier
{
    qint32 quantite = 1;
    QString codearticle;
    QString nom;
    QString description;
    // The article's sale price rounded to a whole number: what the sale counts.
    double prixUnitaire = 0;
    // The article's purchase price: what the line costs in the sums of the day.
    double prixAchat = 0;

    double sousTotal() const { return quantite * prixUnitaire; }
    // Both the sale and its cost keep within the bounds of a line.
    Borne borne(qint64 quantite) const;
};

// The cart of the sale window. Columns: "Quant.", "Code", "Nom", "Description",
// "Prix Un.", "Total". Nothing here touches a widget or the database.
class TPanier : public TLignesPanier<LignePanier>
{
public:
    enum Colonne {
        Quantite = QuantiteCommune,
        Code = CodeCommun,
        Nom = NomCommun,
        Description = DescriptionCommune,
        PrixUnitaire,
        Total,
        NombreColonnes
    };

    explicit TPanier(QObject* parent = nullptr);

    QString texte(int ligne, int colonne) const override;

    // Sum of quantity x rounded unit price over the lines.
    double total() const;

    // The pending sale of this cart: number (EConvertError when the text is not a whole
    // number), date, seller, client "1", the lines and their amount.
    std::unique_ptr<TVente>
    preparerVente(const QString& numero, const QDate& date, const QString& codeUtilisateur) const;

protected:
    LignePanier nouvelleLigne(const TArticle& article) const override;
};

// A whole number typed as the number of a sale or a supply; EConvertError with a message
// naming `quoi` ("de facture", "d'approvisionnement") when it does not read.
qint32 numeroSaisi(const QString& numero, const QString& quoi);

// The stock alert for a line: empty when the article has at least `quantite` in stock;
// otherwise "Le stock disponible de <nom>(<stock>) est inferieur à cette demande". An
// article no longer in the catalogue (null) is said so.
QString texteAlerteStock(const TArticle* article, const QString& code, qint32 quantite);

// The expiry alert for an article scanned or picked on `aujourdhui`: "L'article <nom>
// est périmé depuis le dd/MM/yyyy" when its expiry date is before that day; empty when it
// is that day or later, or when the article has no expiry date. The sale goes on.
QString texteAlertePeremption(const TArticle* article, const QDate& aujourdhui);

// A line of the sale names an article that is no longer in the catalogue.
class EArticleAbsent : public Erreur
{
public:
    using Erreur::Erreur;
};

// A line beyond the bounds of a line (verifierBorne) reached the recording: the carts refuse
// such lines as they are made, so only a price changed meanwhile elsewhere brings one here.
class EHorsBornes : public Erreur
{
public:
    explicit EHorsBornes(Borne borne);
    Borne borne() const noexcept { return m_borne; }

private:
    Borne m_borne;
};

// Writes a sale with its lines and stock decreases as one whole: under the numbering lock
// it takes the next free number (returned, and set in the sale and its lines). A line
// whose article is no longer in the catalogue stops it with EArticleAbsent, a line beyond
// the bounds of a line (at its sale price or at its article's purchase price) with
// EHorsBornes, and nothing of the sale is written; so does any error of the database.
qint64 enregistrerVenteComptoir(TDataModule_TALVEX& module, TVente& vente);

// Raises EArticleAbsent when some of these articles are no longer in the catalogue; the
// message asks to remove them from `depuis` ("la vente", "l'approvisionnement").
void verifierArticlesPresents(const TAccesDonneesuite& acces, const QStringList& codes, const QString& depuis);

} // namespace talvex
