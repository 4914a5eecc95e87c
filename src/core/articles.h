#pragma once

#include "core/records.h"

#include <QDate>
#include <QString>

#include <optional>

namespace talvex {

class TDataModule_TALVEX;

// What the article editor's fields hold when the user saves, as typed.
struct SaisieArticle
{
    QString code;
    QString nom;
    QString description;
    QString prixAchat;
    QString prixVente;
    QString stockMin;
    // The code of the chosen category; none when the category text names none.
    std::optional<qint32> categorie;
    // A null date: the field holds no date.
    QDate dateFab;
    QDate dateExp;
};

// The outcome of saving an article. The checks run in this order on a creation; a
// modification skips the empty-field checks (except the name) and compares the dates
// only when both are given. A field counts as empty when it holds only blanks.
enum class VerifArticle {
    Ok,
    CodeVide,
    NomVide,
    DescriptionVide,
    PrixAchatVide,
    DateFabManquante,
    DateExpManquante,
    DatesInversees,
    PrixAchatMalForme,
    PrixVenteMalForme,
    PrixVenteInferieur,
    // A price beyond MONTANT_MAX.
    PrixAchatTropGrand,
    PrixVenteTropGrand,
    // At the new purchase price, a sale line of the article would cost more than a line
    // may count (verifierBorne).
    CoutTropGrand,
    // Letters, or more digits than a code can hold.
    CodeMalForme,
    StockMinMalForme,
    // A name or description holding a control character (texteAdmissible).
    CaractereControle,
    // A name or description longer than the catalogue keeps.
    TexteTropLong,
    CodeDejaAttribue,
    CategorieInconnue,
    // The article being modified is no longer in the catalogue (deleted meanwhile from
    // another workstation): nothing was written.
    ArticleDisparu,
};

// The longest code (in digits) and text the catalogue keeps.
constexpr int CHIFFRES_CODE_MAX = 18;
constexpr int LONGUEUR_TEXTE_MAX = 255;
// A price typed in the editor, read as every amount field reads (lireMontant: "12.500" is
// 12500, "1,125" is 1.125). None for an empty text and for one that does not read; the
// bound (MONTANT_MAX) is checked with the others.
std::optional<double> lirePrixArticle(const QString& texte);

// The article code typed, trimmed, when it is 1 to CHIFFRES_CODE_MAX digits; none otherwise.
std::optional<qint64> lireCodeArticle(const QString& texte);

// The checks that need no database, in their order.
VerifArticle verifierCreation(const SaisieArticle& saisie);
VerifArticle verifierModification(const SaisieArticle& saisie);

// The outcome of writing a category's description.
enum class VerifCategorie {
    Ok,
    // Empty, or only blanks.
    DescriptionVide,
    CaractereControle,
    // Longer than LONGUEUR_TEXTE_MAX.
    TexteTropLong,
    // Another category has it: the article editor chooses categories by description.
    DescriptionPrise,
    // The category being renamed is no longer there (deleted from another workstation).
    CategorieDisparue,
};

// The checks of a category's description that need no database, in their order.
VerifCategorie verifierCategorie(const QString& description);

// How many sales and supplies carry lines of an article.
struct MouvementsArticle
{
    qint64 ventes = 0;
    qint64 approvisionnements = 0;
    bool aucun() const { return ventes == 0 && approvisionnements == 0; }
};

// The catalogue's changes. Each one is a single transaction with its journal entry.
class TCatalogue
{
public:
    // Runs on the program's data module unless given one.
    TCatalogue();
    explicit TCatalogue(TDataModule_TALVEX& module);

    // Checks, then writes the new article with stock 0 and journals "Aj art " + code. The
    // name and description are stored trimmed, by this and by modifierArticle.
    VerifArticle creerArticle(const SaisieArticle& saisie) const;
    // Checks, then rewrites the article whose code was `ancienCode` (its stock untouched,
    // its minimum stock only when typed) and journals "mod art " + the code as typed. A new
    // code takes the article's sale and supply lines with it.
    VerifArticle modifierArticle(const SaisieArticle& saisie, const QString& ancienCode) const;

    MouvementsArticle mouvementsArticle(const QString& code) const;
    // Deletes an article that no sale or supply uses and journals "Del art " + its name.
    // Returns the movements found: when there are any, nothing was deleted.
    MouvementsArticle supprimerArticle(const QString& code) const;

    // Categories: checks (verifierCategorie, then the description taken by another
    // category), then writes the description trimmed; a new one's code goes to `code`.
    VerifCategorie creerCategorie(const QString& description, qint32* code = nullptr) const;
    VerifCategorie renommerCategorie(qint32 code, const QString& description) const;
    // Whether a row was deleted.
    bool supprimerCategorie(qint32 code) const;
    qint64 articlesDeCategorie(qint32 code) const;
    qint64 nombreCategories() const;

private:
    bool codePrisParUnAutre(qint64 code, const std::optional<qint64>& ancien) const;
    // verifierCategorie, then the description taken by a category other than `code`.
    VerifCategorie verifierDescriptionCategorie(const QString& description, qint32 code) const;

    TDataModule_TALVEX& m_module;
};

// Letters a to z in capitals, every other character as typed: the searches, which match
// the engines' upper() that knows no other letter.
QString majusculesAZ(QString texte);
// Every letter that has a single capital in capitals, accented ones included ("hygiène"
// gives "HYGIÈNE"); the text keeps its length ("ß" stays). For texts typed in capitals.
QString enCapitales(QString texte);

} // namespace talvex
