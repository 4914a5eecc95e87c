#pragma once

#include "core/plagescodes.h"

#include "core/grilles.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

class QSqlQuery;

namespace talvex {

struct ConditionIndex;

// The article picker's result list, read from the catalogue a page at a time as the view
// scrolls, so that a catalogue of any size lists at once. It selects and orders as
// TAccesDonneesuite::chercherArticles does. Columns: "Code", "Nom", "Description",
// "Prix Vente", "Stock Act.".
class TModeleArticles : public TModeleGrille
{
    Q_OBJECT

public:
    enum Colonne { Code, Nom, Description, PrixVente, Stock, NombreColonnes };
    // Rows read by a listing (a few screens of the picker's grid), then by each page more.
    static constexpr int PREMIERE_PAGE = 50;
    static constexpr int TAILLE_PAGE = 200;

    explicit TModeleArticles(QObject* parent = nullptr);

    // Lists the articles whose field (champ 1 nom, 2 code, 3 description) begins with
    // (mode 1) or contains (mode 2) the text, on the program's data module. False, with
    // the list left as it was, when no article matches. Engine errors raise EErreurBase.
    bool lister(int champ, int mode, const QString& texte);
    // No rows until the next listing.
    void vider();
    // The column a search field shows up in.
    static int colonneDuChamp(int champ);

    // A cell's text ("" outside the rows read).
    QString texte(int ligne, int colonne) const override;
    // The first row of the whole listing, in its order, for which `accepte` holds: the
    // pages not read yet are read as needed. -1 when no row does.
    int premiereLigne(const std::function<bool(int ligne)>& accepte);
    // The first article of the whole listing, in its order, whose column `colonne` (its
    // text as shown) holds `texte`, letter case included: one query, whatever the size of
    // the listing and the rows read so far. None when no article does or nothing is listed.
    struct ArticleTrouve
    {
        QString code;
        QString texte; // of that column
    };
    std::optional<ArticleTrouve> premierContenant(int colonne, const QString& texte) const;

    // Rows of the listing's order walked, each name checked against the text on the index
    // of their order, when many articles hold the text but none among the first rows: on
    // both engines faster than reading every candidate first ("lait" at 1M: 48,442
    // candidates, its first page 42,000 names after the mark). Beyond, each name is checked
    // against the candidates.
    static constexpr int LIGNES_PARCOURUES = 64000;
    void setLignesParcourues(int lignes) { m_lignesParcourues = lignes; }

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

protected:
    int nombreRangees() const override { return static_cast<int>(m_lignes.size()); }

private:
    struct Ligne
    {
        qint64 numero = 0;
        QString code;
        QString nom;
        QString description;
        QString prix;
        QString stock;
    };
    using Tranche = PlageCodes;
    // Where the reading of a listing stands. A code that begins with digits is read range
    // by range on the key (the codes of each length that begin with them); anything else
    // through its LIKE pattern, page after page.
    struct Curseur
    {
        QString filtre; // with `valeurs`; "" when read range by range
        QString texte; // the filter without the mark, with `valeurs` before `valeursRepere`
        QString repere; // the part of the filter that starts at a mark, with `valeursRepere`
        QString ordre;
        QVariantList valeurs;
        QVariantList valeursRepere;
        std::vector<Tranche> tranches;
        std::size_t tranche = 0;
        std::optional<qint64> dernier;
        int lues = 0;
        bool complet = true;
    };
    // The first article a search listed: its searched text and its code. A later search
    // whose articles can only be among those (more letters typed) starts its reading there.
    struct Repere
    {
        int champ;
        int mode;
        QString texte;
        QString tri;
        qint64 code;
    };
    const Repere* repereAvant(int champ, int mode, const QString& texte) const;
    static Curseur
    curseur(int champ, int mode, const QString& texte, const Repere* depuis, const ConditionIndex& index);
    // The listing's first page, and the cursor that reads on.
    std::vector<Ligne>
    premierePage(int champ, int mode, const QString& texte, const Repere* depuis, Curseur& curseur) const;
    // The first page when it lies among the first `lignes` rows of the listing's order (a
    // text many articles hold), read there without an index; the cursor then reads on.
    // None when it does not (the reading is left to the index).
    static std::optional<std::vector<Ligne>> sonder(Curseur& curseur, const QString& colonne, int lignes);
    // The rows holding the text among the first `lignes` of the listing's order, up to a
    // first page.
    static std::vector<Ligne> premiers(const Curseur& curseur, const QString& colonne, int lignes);
    // The first page among the index's candidates from the mark on, counted and sorted in
    // one reading; none when there are more than can be sorted.
    static std::optional<std::vector<Ligne>> candidatsTries(Curseur& curseur);
    static std::vector<Ligne> lirePage(Curseur& curseur, int taille);
    static Ligne ligneLue(const QSqlQuery& requete);
    static QString texteDe(const Ligne& ligne, int colonne);
    static void lire(const QString& sql, const QVariantList& valeurs, std::vector<Ligne>& page);

    Curseur m_curseur;
    std::vector<Ligne> m_lignes;
    std::vector<Repere> m_reperes;
    bool m_enChangement = false;
    int m_lignesParcourues = LIGNES_PARCOURUES;
};

} // namespace talvex
