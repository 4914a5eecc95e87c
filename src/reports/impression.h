#pragma once

#include "reports/composition.h"

#include <QPagedPaintDevice>

#include <functional>
#include <memory>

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

// The run was stopped by the user.
class RapportInterrompu : public ERapport
{
public:
    RapportInterrompu();
};

// Where each part of a page goes on a device laid out for the document: the header at the
// top, the footer at the bottom, the body between them.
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
    // Draws one page: header and footer with its number, and the body shifted up by
    // `decalage` (a body taller than a page is drawn in slices).
    void dessiner(QPainter& peintre, QTextDocument& corps, double decalage, int page, int pages) const;

private:
    const DocumentRapport& m_document;
    QPaintDevice& m_appareil;
    QSizeF m_page;
    double m_hauteurEntete = 0;
    double m_hauteurPied = 0;
    double m_hauteurCorps = 0;
    std::unique_ptr<QTextDocument> m_entete;
    std::unique_ptr<QTextDocument> m_pied;
};

// One page's body as cut: its HTML, laid out on the device, and the shift of the slice
// drawn (0 but for a piece taller than a page).
struct PageCorps
{
    const QString& html;
    QTextDocument& document;
    double decalage;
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
// mettreEnPage. When the header or footer shows the number of pages, the pages are
// counted first. Returns the number of pages.
int imprimerDocument(const DocumentRapport& document, QPagedPaintDevice& appareil, const Avancement& avancement = {});

// Writes the document to a PDF file laid out for its page set-up; throws ERapport when
// the file cannot be written.
int enregistrerPdf(const DocumentRapport& document, const QString& chemin, const Avancement& avancement = {});

} // namespace talvex::rapports
