#pragma once

#include <QDate>
#include <QString>

namespace talvex {

class TDataModule_TALVEX;

// The two kinds of recorded stock movement the review windows correct: a sale took its
// lines' quantities out of stock, a supply brought them in.
enum class GenreMouvement { Vente, Approvisionnement };

// What a correction, a deletion or a check of typed values came to; each window maps it
// to its message.
enum class IssueCorrection {
    Effectuee,
    // The only line was deleted, and its sale or supply with it.
    MouvementSupprime,
    // Quantity empty, not a whole number, or not above 0.
    QuantiteInvalide,
    // Price empty or not above 0.
    PrixInvalide,
    // A sale price that is not a whole number of FCFA.
    PrixNonEntier,
    // A purchase price that does not read as a number.
    PrixNonNombre,
    // Beyond the bounds of a line (verifierBorne): the quantity, the unit price, or the
    // line's amount (for a sale line, its cost at the article's purchase price too).
    QuantiteTropGrande,
    PrixTropGrand,
    MontantTropGrand,
    // The line, or the sale or supply, is no longer in the database (deleted meanwhile
    // from another workstation).
    LigneIntrouvable,
    MouvementIntrouvable,
    // Values typed in the supplies grid.
    DateInvalide,
    MontantInvalide,
    // An amount beyond MONTANT_MAX.
    TotalTropGrand,
    UtilisateurInvalide,
};

// The quantity and unit price typed in a line correction window, read and checked.
struct CorrectionLigne
{
    IssueCorrection issue = IssueCorrection::Effectuee;
    qint32 quantite = 0;
    double prix = 0;
};

// Quantity: a whole number above 0. Price: a sale price is a whole number above 0; a
// purchase price a number above 0 as amounts read (lireMontant: "1500,5", "1500.5"). Both
// within the bounds of a line.
CorrectionLigne lireCorrection(GenreMouvement genre, const QString& quantite, const QString& prix);

// A column of the supplies grid that the user may change in place.
enum class ChampApprovisionnement { Date, Utilisateur, Montant };

// Corrections and deletions of recorded sales and supplies. Each one runs in a single
// transaction: the stock moves of the lines concerned, the change or deletion of the lines
// and of the sale or supply, its recomputed total and the entry appended to the open
// session's journal; after an error nothing of it remains.
class TCorrectionsMouvements
{
public:
    // On the program's data module unless given one.
    explicit TCorrectionsMouvements(GenreMouvement genre);
    TCorrectionsMouvements(GenreMouvement genre, TDataModule_TALVEX& module);

    GenreMouvement genre() const { return m_genre; }

    // Gives line `idLigne` its new quantity and unit price, within the bounds of a line
    // (a sale line's cost at the article's purchase price too). The article's stock moves by
    // the difference with the quantity stored in the line (a sale line from 5 to 3 puts 2
    // back in stock, a supply line from 10 to 4 takes 6 out); the total becomes the sum of
    // the lines; journal "Mod vte "/"Mod app" + number.
    IssueCorrection corrigerLigne(qint64 idLigne, qint32 quantite, double prix) const;

    // Deletes line `idLigne` and undoes its stock move. The sale or supply keeps its other
    // lines with a recomputed total; when it was its only line it goes too
    // (MouvementSupprime) and the journal code starts with "*".
    IssueCorrection supprimerLigne(qint64 idLigne) const;

    // Deletes sale or supply `numero` with all its lines, undoing every line's stock move.
    IssueCorrection supprimerMouvement(qint64 numero) const;

    // The number of lines of sale or supply `numero`.
    qint64 nombreLignes(qint64 numero) const;

    // A value typed in the supplies grid: the date as day/month/year, the user as a whole
    // number (digits only), the amount as amounts read (no sign, at most MONTANT_MAX).
    // Nothing is stored unless the text reads.
    IssueCorrection modifierApprovisionnement(qint64 numero, ChampApprovisionnement champ, const QString& texte) const;

private:
    GenreMouvement m_genre;
    TDataModule_TALVEX& m_module;
};

// A date typed as day/month/year ("05/03/2026", "5/3/2026"); an invalid date when it
// does not read.
QDate lireDateSaisie(const QString& texte);

} // namespace talvex
