#include "reports/impression.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <deque>

namespace talvex::rapports {

namespace {

// Space between the page header, the body and the page footer.
constexpr double ECART_MM = 4.0;

// Receipt printers print small: 8 points on an 80 mm roll, 7 on a 58 mm one.
double taillePolice(const DocumentRapport& document)
{
    if (!document.rouleau)
        return 9.0;
    return document.page.pageSize().size(QPageSize::Millimeter).width() < 70 ? 7.0 : 8.0;
}

QFont policeDeBase(double points)
{
    QFont police;
    police.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(points);
    return police;
}

std::unique_ptr<QTextDocument>
documentSur(QPaintDevice& appareil, const QString& html, double largeur, double points = 9.0)
{
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&appareil);
    document->setDefaultFont(policeDeBase(points));
    document->setDocumentMargin(0);
    document->setUndoRedoEnabled(false);
    document->setHtml(html);
    document->setTextWidth(largeur);
    return document;
}

void dessinerZone(QPainter& peintre, QTextDocument& document, const QRectF& zone, double decalage)
{
    peintre.save();
    peintre.translate(zone.left(), zone.top() - decalage);
    QAbstractTextDocumentLayout::PaintContext contexte;
    contexte.clip = QRectF(0, decalage, zone.width(), zone.height());
    contexte.palette.setColor(QPalette::Text, Qt::black);
    peintre.setClipRect(contexte.clip);
    document.documentLayout()->draw(&peintre, contexte);
    peintre.restore();
}

double hauteur(QTextDocument& document)
{
    return document.documentLayout()->documentSize().height();
}

// Cuts the body into pages as its pieces come (see paginer).
class Paginateur
{
public:
    Paginateur(const MiseEnPage& mise, const std::function<void(const PageCorps&)>& page)
        : m_mise(mise)
        , m_page(page)
        , m_limite(mise.hauteurCorps())
    {
    }

    void recevoir(const Morceau& m)
    {
        if (m.sorte == Morceau::Sorte::SautDePage) {
            while (!m_pieces.empty())
                vider();
            return;
        }
        if (m.sorte == Morceau::Sorte::Tableau)
            m_tableauCourant = m.html;
        const Piece piece {m, mesurer(m)};
        const double ajout = piece.hauteur + suite(piece);
        if (m_pieces.empty() || m_estimation + ajout <= m_limite) {
            ajouter(piece, ajout);
            return;
        }
        // Full by the measures: the page as it stands, laid out, has the last word.
        Disposition page;
        page.document = disposer(page.html, page.ouvert);
        const double reelle = hauteur(*page.document);
        if (reelle + piece.hauteur <= m_limite) {
            m_pieces.push_back(piece);
            m_estimation = reelle + piece.hauteur;
            return;
        }
        vider(std::move(page));
        ajouter(piece, piece.hauteur + suite(piece));
    }

    int terminer()
    {
        while (!m_pieces.empty())
            vider();
        if (m_pages == 0) {
            const QString vide;
            const auto document = m_mise.documentPour(vide);
            ++m_pages;
            m_page({vide, *document, 0});
        }
        return m_pages;
    }

private:
    struct Piece
    {
        Morceau morceau;
        double hauteur;
    };

    // The first pieces laid out as a page: its text, the table still open at its end.
    struct Disposition
    {
        std::unique_ptr<QTextDocument> document;
        QString html;
        QString ouvert;
    };

    void ajouter(const Piece& piece, double ajout)
    {
        m_pieces.push_back(piece);
        m_estimation += ajout;
    }

    // A table line at the top of a page brings its table's heading with it.
    double suite(const Piece& piece)
    {
        if (!m_pieces.empty() || piece.morceau.sorte != Morceau::Sorte::Ligne)
            return 0;
        return enteteTableau(m_tableauCourant);
    }

    double hauteurDe(const QString& html) { return hauteur(*m_mise.documentPour(html)); }

    double enteteTableau(const QString& ouverture)
    {
        if (ouverture.isEmpty())
            return 0;
        auto it = m_entetes.find(ouverture);
        if (it == m_entetes.end())
            it = m_entetes.insert(ouverture, hauteurDe(ouverture + QStringLiteral("</table>")));
        return *it;
    }

    // Each piece is measured once, when it is read. A table line is taken as high as the
    // table's first line; the page's own layout corrects the lines that wrap.
    double mesurer(const Morceau& m)
    {
        switch (m.sorte) {
        case Morceau::Sorte::Tableau:
            return enteteTableau(m.html);
        case Morceau::Sorte::Ligne: {
            if (m_tableauCourant.isEmpty())
                return hauteurDe(m.html);
            auto it = m_lignes.find(m_tableauCourant);
            if (it == m_lignes.end()) {
                const double avec = hauteurDe(m_tableauCourant + m.html + QStringLiteral("</table>"));
                it = m_lignes.insert(m_tableauCourant, qMax(1.0, avec - enteteTableau(m_tableauCourant)));
            }
            return *it;
        }
        case Morceau::Sorte::Bloc:
            return hauteurDe(m.html);
        case Morceau::Sorte::SautDePage:
            break;
        }
        return 0;
    }

    // The first `nombre` pieces (all when negative) laid out as one page.
    std::unique_ptr<QTextDocument> disposer(QString& html, QString& ouvertALaFin, qsizetype nombre = -1) const
    {
        const auto n = nombre < 0 ? m_pieces.size() : static_cast<std::size_t>(nombre);
        std::vector<Morceau> morceaux;
        morceaux.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            morceaux.push_back(m_pieces[i].morceau);
        ouvertALaFin = m_tableauOuvert;
        html = assemblerMorceaux(morceaux, ouvertALaFin);
        return m_mise.documentPour(html);
    }

    // Draws the page of the pieces that fit; the others begin the next page. `toutes` is
    // the layout of every piece when the caller has it already.
    void vider(Disposition toutes = {})
    {
        const auto tous = static_cast<qsizetype>(m_pieces.size());
        if (!toutes.document)
            toutes.document = disposer(toutes.html, toutes.ouvert);
        double h = hauteur(*toutes.document);
        // The layout of the most pieces found to fit, and how many.
        Disposition retenue = std::move(toutes);
        qsizetype tiennent = tous;
        if (h > m_limite && tous > 1) {
            // The measures only estimate (a line wraps or not): the page's own layout finds
            // how many pieces fit. A first guess from the measures scaled to the real height,
            // its neighbour, then halving: a few layouts whatever the number of pieces.
            qsizetype oui = 1;
            qsizetype non = tous;
            retenue = {};
            const auto essayer = [&](qsizetype nombre) {
                if (nombre <= oui || nombre >= non)
                    return;
                Disposition d;
                d.document = disposer(d.html, d.ouvert, nombre);
                if (hauteur(*d.document) <= m_limite) {
                    oui = nombre;
                    retenue = std::move(d);
                } else {
                    non = nombre;
                }
            };
            double mesure = 0;
            for (const Piece& p : m_pieces)
                mesure += p.hauteur;
            const double echelle = h / qMax(mesure, 1.0);
            qsizetype devine = 0;
            for (double cumul = 0; devine < tous; ++devine) {
                cumul += m_pieces[static_cast<std::size_t>(devine)].hauteur;
                if (cumul * echelle > m_limite)
                    break;
            }
            essayer(devine);
            essayer(oui == devine ? devine + 1 : devine - 1);
            while (non - oui > 1)
                essayer((oui + non) / 2);
            tiennent = oui;
        }
        // No table heading alone at the foot of a page.
        const qsizetype trouves = tiennent;
        while (tiennent > 1
               && m_pieces[static_cast<std::size_t>(tiennent) - 1].morceau.sorte == Morceau::Sorte::Tableau)
            --tiennent;
        if (!retenue.document || tiennent != trouves)
            retenue.document = disposer(retenue.html, retenue.ouvert, tiennent);
        h = hauteur(*retenue.document);
        auto& document = retenue.document;
        const QString& html = retenue.html;
        const QString& ouvert = retenue.ouvert;
        const std::deque<Piece> reste(m_pieces.begin() + tiennent, m_pieces.end());
        m_pieces.erase(m_pieces.begin() + tiennent, m_pieces.end());

        if (h <= m_limite) {
            ++m_pages;
            m_page({html, *document, 0});
        } else {
            // One piece taller than a page: drawn in slices.
            document->setPageSize(QSizeF(m_mise.largeur(), m_limite));
            for (int i = 0; i < document->pageCount(); ++i) {
                ++m_pages;
                m_page({html, *document, i * m_limite});
            }
        }
        m_tableauOuvert = ouvert;
        m_pieces.assign(reste.begin(), reste.end());
        m_estimation = 0;
        for (const Piece& p : m_pieces)
            m_estimation += p.hauteur;
        if (!m_pieces.empty() && m_pieces.front().morceau.sorte == Morceau::Sorte::Ligne)
            m_estimation += enteteTableau(m_tableauOuvert);
    }

    const MiseEnPage& m_mise;
    const std::function<void(const PageCorps&)>& m_page;
    const double m_limite;
    std::vector<Piece> m_pieces;
    double m_estimation = 0;
    // The opening of the table the current page continues, and of the latest table read.
    QString m_tableauOuvert;
    QString m_tableauCourant;
    QHash<QString, double> m_entetes;
    QHash<QString, double> m_lignes;
    int m_pages = 0;
};

} // namespace

RapportInterrompu::RapportInterrompu()
    : ERapport(QStringLiteral("Rapport interrompu."))
{
}

QString titreTravailImpression()
{
    return QStringLiteral("ReportPrinter Report");
}

void mettreEnPage(QPagedPaintDevice& appareil, const DocumentRapport& document)
{
    appareil.setPageLayout(document.page);
    if (!document.rouleau)
        return;
    const double largeur = appareil.pageLayout().paintRectPixels(appareil.logicalDpiX()).width();
    // A receipt is short: its body is laid out whole to be measured.
    double longueur = 0;
    for (const QString& partie : {document.entete, document.corps.html(), document.pied}) {
        if (!partie.isEmpty())
            longueur += hauteur(*documentSur(appareil, numeroterPage(partie, 1, 1), largeur, taillePolice(document)));
    }
    const double ecarts = (document.entete.isEmpty() ? 0 : ECART_MM) + (document.pied.isEmpty() ? 0 : ECART_MM);
    const QMarginsF marges = document.page.margins(QPageLayout::Millimeter);
    // A little slack below the content, so that rounding never pushes a line to a second page.
    const double mm = longueur * 25.4 / appareil.logicalDpiY() + ecarts + marges.top() + marges.bottom() + 2;
    appareil.setPageLayout(pageRouleau(document.page.pageSize().size(QPageSize::Millimeter).width(), mm, marges));
}

void mettreSurRouleau(DocumentRapport& document, double largeurMm)
{
    document.rouleau = true;
    document.page = pageRouleau(largeurMm, 0, document.page.margins(QPageLayout::Millimeter));
}

MiseEnPage::MiseEnPage(const DocumentRapport& document, QPaintDevice& appareil, const QSizeF& page)
    : m_document(document)
    , m_appareil(appareil)
    , m_page(page)
{
    const double ecart = ECART_MM * appareil.logicalDpiY() / 25.4;
    // The header and footer are measured with the widest page numbers they may show.
    m_entete = documentPour(numeroterPage(document.entete, 999, 999));
    m_pied = documentPour(numeroterPage(document.pied, 999, 999));
    m_hauteurEntete = document.entete.isEmpty() ? 0 : hauteur(*m_entete) + ecart;
    m_hauteurPied = document.pied.isEmpty() ? 0 : hauteur(*m_pied) + ecart;
    m_hauteurCorps = page.height() - m_hauteurEntete - m_hauteurPied;
    if (m_hauteurCorps < page.height() / 4)
        throw ERapport(QStringLiteral("L'en-tête et le pied de page du rapport « %1 » ne laissent pas de place au "
                                      "corps.")
                           .arg(document.nom));
}

MiseEnPage::~MiseEnPage() = default;

std::unique_ptr<QTextDocument> MiseEnPage::documentPour(const QString& html) const
{
    return documentSur(m_appareil, html, m_page.width(), taillePolice(m_document));
}

void MiseEnPage::dessiner(QPainter& peintre, QTextDocument& corps, double decalage, int page, int pages) const
{
    m_entete->setHtml(numeroterPage(m_document.entete, page, pages));
    dessinerZone(peintre, *m_entete, QRectF(0, 0, m_page.width(), m_hauteurEntete), 0);
    m_pied->setHtml(numeroterPage(m_document.pied, page, pages));
    dessinerZone(peintre, *m_pied, QRectF(0, m_page.height() - hauteur(*m_pied), m_page.width(), m_hauteurPied), 0);
    dessinerZone(peintre, corps, QRectF(0, m_hauteurEntete, m_page.width(), m_hauteurCorps), decalage);
}

int paginer(const DocumentRapport& document, const MiseEnPage& mise, const std::function<void(const PageCorps&)>& page)
{
    Paginateur paginateur(mise, page);
    document.corps.parcourir([&paginateur](const Morceau& m) { paginateur.recevoir(m); });
    return paginateur.terminer();
}

int imprimerDocument(const DocumentRapport& document, QPagedPaintDevice& appareil, const Avancement& avancement)
{
    QPainter peintre;
    if (!peintre.begin(&appareil))
        throw ERapport(QStringLiteral("Impossible d'imprimer le rapport « %1 ».").arg(document.nom));
    const QSizeF page = appareil.pageLayout().paintRectPixels(appareil.logicalDpiX()).size();
    const MiseEnPage mise(document, appareil, page);
    int pages = 0;
    int numero = 0;
    document.corps.lecturesCoherentes([&] {
        if (afficheNombrePages(document.entete) || afficheNombrePages(document.pied)) {
            int comptees = 0;
            pages = paginer(document, mise, [&](const PageCorps&) {
                if (avancement)
                    avancement(++comptees, 0);
            });
        }
        numero = paginer(document, mise, [&](const PageCorps& p) {
            ++numero;
            if (avancement)
                avancement(numero, pages);
            if (numero > 1)
                appareil.newPage();
            mise.dessiner(peintre, p.document, p.decalage, numero, qMax(pages, numero));
        });
    });
    peintre.end();
    return numero;
}

namespace {

int ecrirePdf(const DocumentRapport& document, const QString& chemin, const Avancement& avancement)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        throw ERapport(
            QStringLiteral("Impossible d'écrire le fichier PDF « %1 » : %2").arg(chemin, fichier.errorString()));
    QPdfWriter pdf(&fichier);
    pdf.setTitle(document.titre);
    pdf.setCreator(titreTravailImpression());
    pdf.setResolution(600);
    mettreEnPage(pdf, document);
    return imprimerDocument(document, pdf, avancement);
}

} // namespace

int enregistrerPdf(const DocumentRapport& document, const QString& chemin, const Avancement& avancement)
{
    try {
        return ecrirePdf(document, chemin, avancement);
    } catch (const RapportInterrompu&) {
        // Half a document is no document.
        QFile::remove(chemin);
        throw;
    }
}

} // namespace talvex::rapports
