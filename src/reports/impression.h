#pragma once

#include "reports/composition.h"

#include <QPagedPaintDevice>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace talvex::rapports {

// The print job title of every report.
QString titreTravailImpression();

// Gives the device the report's page set-up (paper, orientation, margins). On a roll the
// page is as long as the header, body and footer laid out for the device.
void mettreEnPage(QPagedPaintDevice& appareil, const DocumentRapport& document);

// The document put on a roll of `largeurMm` (80 or 58 mm receipt printers), its margins kept.
void mettreSurRouleau(DocumentRapport& document, double largeurMm);

class Bordure;
class Mesureur;
struct PageCorps;
struct PageRelue;

// Where each part of a page goes on a device laid out for the document: the header at the
// top, the footer at the bottom, the body between them. The body's pieces are measured and
// drawn here: a block laid out as HTML, a table's heading and lines from their cells
// (fonts measured once, a text that fits its cell is one line), with a QPainter.
class MiseEnPage
{
public:
    // Throws ERapport when the header and footer leave no room for the body.
    MiseEnPage(const DocumentRapport& document, QPaintDevice& appareil, const QSizeF& page);
    ~MiseEnPage();
    MiseEnPage(const MiseEnPage&) = delete;
    MiseEnPage& operator=(const MiseEnPage&) = delete;

    double largeur() const { return m_page.width(); }
    double hauteurCorps() const { return m_hauteurCorps; }
    // A text document of the device, set to the page's width.
    std::unique_ptr<QTextDocument> documentPour(const QString& html) const;
    // Draws one page: header and footer with its number, and the body.
    void dessiner(QPainter& peintre, const PageCorps& corps, int page, int pages) const;
    // Draws a page kept by PageCorps::enregistrer.
    void dessinerEnregistree(QPainter& peintre, const QByteArray& corps, int page, int pages) const;
    // Draws a page kept by PageCorps::enregistrer and read back.
    void dessinerRelue(QPainter& peintre, PageRelue&& relue, int page, int pages) const;
    Mesureur& mesureur() const { return *m_mesureur; }

private:
    const DocumentRapport& m_document;
    QPaintDevice& m_appareil;
    QSizeF m_page;
    double m_hauteurEntete = 0;
    double m_hauteurPied = 0;
    double m_hauteurCorps = 0;
    std::unique_ptr<Bordure> m_entete;
    std::unique_ptr<Bordure> m_pied;
    std::unique_ptr<Mesureur> m_mesureur;
};

struct PieceMesuree;

// One page's body as cut: its pieces measured (a table's heading repeated at the top when
// the table runs on from the page before), their height, and the shift of the slice drawn
// (0 but for a piece taller than a page, drawn in slices).
struct PageCorps
{
    const std::vector<PieceMesuree>& pieces;
    double hauteur;
    double decalage;
    // The page in a compact form that MiseEnPage::dessinerEnregistree draws again, packed
    // at zlib's `compression` level.
    QByteArray enregistrer(int compression = -1) const;
};

// Cuts the body into pages as its pieces are read: each piece is measured once, a page is
// laid out when the measures say it is full and drawn from its own pieces only, so time
// grows with the number of pages and memory does not. `page` is called for every page in
// order; it may throw to stop. Returns the number of pages (at least one).
int paginer(const DocumentRapport& document, const MiseEnPage& mise, const std::function<void(const PageCorps&)>& page);

// Told each page number before it is drawn and the number of pages (0 while unknown); it
// may throw RapportInterrompu.
using Avancement = std::function<void(int page, int pages)>;

// Draws the document page by page on a paper printer or a PDF writer already set up with
// mettreEnPage. When the header or footer shows the number of pages, the pages are cut
// and kept first, then drawn. Returns the number of pages.
int imprimerDocument(const DocumentRapport& document, QPagedPaintDevice& appareil, const Avancement& avancement = {});

// Writes the document to a PDF file laid out for its page set-up; throws ERapport when
// the file cannot be written.
int enregistrerPdf(const DocumentRapport& document, const QString& chemin, const Avancement& avancement = {});

} // namespace talvex::rapports
