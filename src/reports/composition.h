#pragma once

#include "reports/donneesrapport.h"
#include "reports/projetrapports.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QPageLayout>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace talvex::rapports {

struct ContenuClasseur;

// The look of a text style (see styleConnu): size in points (0: the report's own), weight,
// slant and colour.
struct AspectTexte
{
    double points = 0;
    bool gras = false;
    bool italique = false;
    QColor couleur = Qt::black;
};
AspectTexte aspectDuStyle(const QString& style);

// One cell of a table as drawn: its text (lines separated by '\n', blanks run together as
// HTML shows them), alignment, the columns it spans, and whether it may wrap.
struct CelluleTableau
{
    QString texte;
    Alignement alignement = Alignement::Gauche;
    int colonnes = 1;
    AspectTexte aspect;
    bool sansCoupure = false;
};

struct RangeeTableau
{
    std::vector<CelluleTableau> cellules;
    QColor fond; // invalid: none
};

// A piece of a report's body, in reading order. The pages are cut between pieces: a block
// (the elements of a band, whole), the start of a table (its opening and its heading row,
// repeated at the top of each page the table runs onto), one line of the latest table (a
// row, the "empty" line or the total lines), or a page break asked for by the layout.
// Table pieces come in HTML and in cells: the table's column widths (percent, 0 for a share
// of what the others leave) with its heading row, or a line's rows.
struct Morceau
{
    enum class Sorte { Bloc, Tableau, Ligne, SautDePage };
    Sorte sorte = Sorte::Bloc;
    QString html;
    std::vector<int> largeurs;
    std::vector<RangeeTableau> rangees;
};

using RecepteurMorceaux = std::function<void(Morceau&&)>;

// The HTML of a run of pieces. `tableauOuvert` is the opening of the table that runs on
// from before the first piece (empty when none); on return, the opening of the table the
// run ends inside, if any.
QString assemblerMorceaux(const std::vector<Morceau>& morceaux, QString& tableauOuvert);

// The body of a report, read again from the data sets each time it is walked through.
class CorpsRapport
{
public:
    using Parcours = std::function<void(const RecepteurMorceaux&, bool lignesEnHtml)>;
    CorpsRapport() = default;
    CorpsRapport(Parcours parcours, std::shared_ptr<const DonneesRapport> donnees);

    // Hands every piece of the body to `recevoir`, in order; `recevoir` may throw to stop.
    // Without `lignesEnHtml`, table lines come in cells only (their HTML left empty).
    void parcourir(const RecepteurMorceaux& recevoir, bool lignesEnHtml = true) const;
    // Runs `travail` (which may walk through the body several times) on the same rows.
    void lecturesCoherentes(const std::function<void()>& travail) const;
    // The whole body as one HTML text (a small report, a test).
    QString html() const;
    bool contains(const QString& texte) const { return html().contains(texte); }

private:
    Parcours m_parcours;
    std::shared_ptr<const DonneesRapport> m_donnees;
};

// A report filled with its parameters, ready to be paged: the page header and footer
// repeated on every page (HTML, which may hold the page marks replaced when each page is
// drawn), and the body.
struct DocumentRapport
{
    QString nom;
    QString titre;
    QPageLayout page;
    QString entete;
    CorpsRapport corps;
    QString pied;
    // On a roll: the page takes the length of the content (see mettreEnPage).
    bool rouleau = false;
    // The same report as a workbook (see classeur.h); null when it has none.
    std::shared_ptr<const ContenuClasseur> classeur;
};

// The text styles a layout may name ("" is the normal text).
bool styleConnu(const QString& style);

// The data sets that can be read row by row while the body is drawn: those read by a
// single band at the top of the body (a master band or a table with no link) and named
// nowhere else.
QSet<QString> jeuxEnFlux(const DefinitionRapport& rapport);

// The data sets read a master row at a time, with the field that links their rows to it:
// those of a table linked to a master band (`lien` and `lienMaitre`), read by that table
// only and named nowhere else.
QHash<QString, QString> jeuxLies(const DefinitionRapport& rapport);

// Lays the report out: every model filled from the parameters (which hold the company
// parameters when the report takes them) and the rows of the data sets. `maintenant` is
// the printing date ({date_impression}). Throws ERapport for a name that means nothing
// (in the body: when it is walked through).
DocumentRapport composer(const DefinitionRapport& rapport,
                         std::shared_ptr<const DonneesRapport> donnees,
                         const QHash<QString, QString>& parametres,
                         const QDateTime& maintenant);

// True when a header or footer shows the page count (which must then be known first).
bool afficheNombrePages(const QString& html);
// A header or footer with its page marks replaced.
QString numeroterPage(const QString& html, int page, int pages);

} // namespace talvex::rapports
