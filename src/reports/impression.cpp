#include "reports/impression.h"

#include "reports/cachetextes.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QThread>

#include <QDataStream>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextCursor>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

#include <zlib.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// True while this thread draws a report: see deflateInit_ below.
thread_local bool t_compressionRapide = false;

} // namespace

// Qt's PDF writer packs each page's content with zlib at its default level, which takes a
// quarter of the time of a long report: a page of text is thousands of small text operators.
// The fastest level packs them several times faster, for files about a third larger. Qt
// offers no setting for it, so the program defines zlib's entry point that the writer calls,
// found before the library's: it packs at the fastest level while a report is drawn on this
// thread (CompressionRapide), and does what zlib's own does for every other caller.
extern "C" int deflateInit_(z_streamp flux, int niveau, const char* version, int taille)
{
    // zlib's default memory level (DEF_MEM_LEVEL), as its own deflateInit_ passes it.
    constexpr int NIVEAU_MEMOIRE = 8;
    return deflateInit2_(flux,
                         t_compressionRapide ? Z_BEST_SPEED : niveau,
                         Z_DEFLATED,
                         MAX_WBITS,
                         NIVEAU_MEMOIRE,
                         Z_DEFAULT_STRATEGY,
                         version,
                         taille);
}

namespace talvex::rapports {

namespace {

// While it lives, the streams this thread's reports write are packed at zlib's fastest level.
class CompressionRapide
{
public:
    CompressionRapide()
        : m_avant(std::exchange(t_compressionRapide, true))
    {
    }
    ~CompressionRapide() { t_compressionRapide = m_avant; }
    CompressionRapide(const CompressionRapide&) = delete;
    CompressionRapide& operator=(const CompressionRapide&) = delete;

private:
    bool m_avant;
};

// Qt's PDF writer builds each page's content in a buffer of its own, given back when the
// page is written. With glibc's adaptive settings the freed top of the heap went back to the
// system after nearly every page and was faulted in again for the next one: a third of the
// time of a long report went to the system's page faults and to malloc. From the first report
// on, the heap keeps up to 64 MB free at its top, and blocks of up to 32 MB come from it
// rather than from mappings of their own.
void garderLeTasEntreLesPages()
{
#ifdef __GLIBC__
    static std::once_flag fait;
    std::call_once(fait, [] {
        constexpr int MO = 1024 * 1024;
        mallopt(M_MMAP_THRESHOLD, 32 * MO);
        mallopt(M_TRIM_THRESHOLD, 64 * MO);
    });
#endif
}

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

} // namespace

// A page header or footer, laid out once: from page to page only the texts of its page
// marks change, and only when their number changes (the blocks that hold them are laid out
// again, not the whole HTML): in a long run, the page number alone.
class Bordure
{
public:
    explicit Bordure(std::unique_ptr<QTextDocument> document)
        : m_document(std::move(document))
    {
        for (int i = 0; i < m_document->characterCount(); ++i) {
            const QString c(m_document->characterAt(i));
            const QString numero = numeroterPage(c, 1, 2);
            if (numero != c)
                m_marques.push_back({i, numero == QLatin1String("2")});
        }
    }

    // Draws it in `zone` with the page's numbers; `enBas`: set against the zone's bottom.
    void dessiner(QPainter& peintre, const QRectF& zone, bool enBas, int page, int pages)
    {
        // From the last mark back: the marks before keep their place.
        for (std::size_t i = m_marques.size(); i-- > 0;) {
            Marque& m = m_marques[i];
            const int valeur = m.total ? pages : page;
            if (valeur == m.valeur)
                continue;
            const QString numero = QString::number(valeur);
            remplacer(position(i), m.longueur, numero);
            m.longueur = static_cast<int>(numero.size());
            m.valeur = valeur;
        }
        const double h = hauteur(*m_document);
        dessinerZone(peintre, *m_document, enBas ? QRectF(zone.left(), zone.bottom() - h, zone.width(), h) : zone, 0);
    }

private:
    struct Marque
    {
        // Where its character stands in the document as laid out first.
        int position;
        bool total;
        // The number shown, and the length of its text (the mark's character at first).
        int valeur = -1;
        int longueur = 1;
    };

    int position(std::size_t marque) const
    {
        int decalage = 0;
        for (std::size_t j = 0; j < marque; ++j)
            decalage += m_marques[j].longueur - 1;
        return m_marques[marque].position + decalage;
    }

    void remplacer(int position, int longueur, const QString& par)
    {
        QTextCursor curseur(m_document.get());
        curseur.setPosition(position + 1);
        const QTextCharFormat format = curseur.charFormat();
        curseur.setPosition(position);
        curseur.setPosition(position + longueur, QTextCursor::KeepAnchor);
        curseur.insertText(par, format);
    }

    std::unique_ptr<QTextDocument> m_document;
    std::vector<Marque> m_marques;
};

// The columns of a table on the page: the edges of each column, in device pixels.
struct Grille
{
    std::vector<double> bords;
};

struct PieceMesuree
{
    Morceau morceau;
    double hauteur = 0;
    // A block's layout, kept to be drawn.
    std::shared_ptr<QTextDocument> document;
    // A table piece's columns and the height of each of its rows.
    std::shared_ptr<const Grille> grille;
    QList<double> rangees;
    // The lines of each of its cells, row after row: empty for a cell of one line.
    QList<QStringList> coupures;
};

// Measures and draws the pieces of a body on one device. Table cells are measured from
// cached font metrics: a text that fits its cell's width is one line, only the others are
// laid out to wrap.
class Mesureur
{
public:
    Mesureur(const MiseEnPage& mise, QPaintDevice& appareil, double points)
        : m_mise(mise)
        , m_appareil(appareil)
        , m_points(points)
        // Lengths of the table's HTML form, in CSS pixels: a border of 1, a padding of 4.
        , m_trait(appareil.logicalDpiY() / 96.0)
        , m_marge(4 * m_trait)
    {
    }

    PieceMesuree mesurer(Morceau morceau, const std::shared_ptr<const Grille>& grille)
    {
        PieceMesuree piece;
        piece.morceau = std::move(morceau);
        const Morceau& m = piece.morceau;
        switch (m.sorte) {
        case Morceau::Sorte::Bloc:
            piece.document = m_mise.documentPour(m.html);
            piece.hauteur = hauteur(*piece.document);
            break;
        case Morceau::Sorte::Tableau:
            piece.grille = grilleDe(m.largeurs);
            piece.hauteur = m_trait;
            mesurerRangees(piece);
            break;
        case Morceau::Sorte::Ligne:
            piece.grille = grille;
            mesurerRangees(piece);
            break;
        case Morceau::Sorte::SautDePage:
            break;
        }
        return piece;
    }

    // A piece measured before, kept by PageCorps::enregistrer: a table's rows keep their
    // measures, a block is laid out again.
    PieceMesuree reprendre(PieceMesuree piece, const std::shared_ptr<const Grille>& grille)
    {
        switch (piece.morceau.sorte) {
        case Morceau::Sorte::Bloc:
            return mesurer(std::move(piece.morceau), grille);
        case Morceau::Sorte::Tableau:
            piece.grille = grilleDe(piece.morceau.largeurs);
            break;
        case Morceau::Sorte::Ligne:
            piece.grille = grille;
            break;
        case Morceau::Sorte::SautDePage:
            break;
        }
        return piece;
    }

    // Draws the pieces from `haut` down, the slice [decalage, decalage + hauteur] of them.
    void dessiner(QPainter& peintre, const std::vector<PieceMesuree>& pieces, const QRectF& zone, double decalage)
    {
        peintre.save();
        peintre.setClipRect(zone);
        double y = zone.top() - decalage;
        for (const PieceMesuree& p : pieces) {
            if (y + p.hauteur >= zone.top() && y <= zone.bottom()) {
                if (p.document)
                    dessinerZone(peintre,
                                 *p.document,
                                 QRectF(zone.left(), zone.top(), zone.width(), zone.height()),
                                 zone.top() - y);
                else if (p.grille)
                    dessinerRangees(peintre, p, zone.left(), y, zone);
            }
            y += p.hauteur;
        }
        peintre.restore();
    }

private:
    // A text met in one font: its width and, once it is drawn, its glyphs in the font's own
    // face with their distances from the baseline's start, when they stand one for each
    // character on the baseline. A text drawn is shaped once, for its width and glyphs; each
    // time it comes back (the same names, dates, quantities and prices on many pages) its
    // glyphs are drawn as they are. They are kept small, as a long report meets hundreds of
    // thousands of texts. A text with ligatures, clusters or another face is drawn as text,
    // so that it reads back the same from a PDF.
    struct Trace
    {
        double largeur = 0;
        bool glyphesCherches = false;
        std::vector<quint16> glyphes;
        std::vector<float> abscisses;
    };

    struct Police
    {
        QFont police;
        QFontMetricsF metriques;
        double hauteur;
        double ascendante;
        // The face of the glyphs kept, found with the first of them.
        QRawFont face;
        // The texts met, and the lines of the texts that wrap by the width they wrap in.
        CacheTextes<Trace> traces {TEXTES_GARDES};
        CacheTextes<QStringList> coupures {COUPURES_GARDEES};
    };

    // Enough texts to keep every article name of a big shop between two of its sales.
    static constexpr qsizetype TEXTES_GARDES = 100000;
    static constexpr qsizetype COUPURES_GARDEES = 20000;

    std::shared_ptr<const Grille> grilleDe(const std::vector<int>& largeurs)
    {
        auto grille = std::make_shared<Grille>();
        const double gauche = m_trait;
        const double utile = qMax(1.0, m_mise.largeur() - 2 * m_trait);
        int fixes = 0;
        int libres = 0;
        for (const int l : largeurs) {
            fixes += qMax(0, l);
            libres += l > 0 ? 0 : 1;
        }
        const double part = libres ? qMax(0, 100 - fixes) / static_cast<double>(libres) : 0;
        const double total = qMax(100, fixes);
        double x = gauche;
        grille->bords.push_back(x);
        for (const int l : largeurs) {
            x += utile * (l > 0 ? l : part) / total;
            grille->bords.push_back(x);
        }
        return grille;
    }

    Police& police(const AspectTexte& a)
    {
        const auto cle = std::make_tuple(a.points, a.gras, a.italique);
        auto it = m_polices.find(cle);
        if (it == m_polices.end()) {
            QFont f = policeDeBase(a.points > 0 ? a.points : m_points);
            f.setBold(a.gras);
            f.setItalic(a.italique);
            const QFontMetricsF metriques(f, &m_appareil);
            it = m_polices.emplace(cle, Police {f, metriques, metriques.height(), metriques.ascent(), {}}).first;
        }
        return it->second;
    }

    // Keeps the glyphs of a text of one line in `t`, unless they do not stand one for each
    // character on the baseline in the font's face. Returns the text's width as its layout
    // measures it (the font metrics' width): a text met for the first time when it is drawn
    // is shaped once, for its width and glyphs.
    double garderGlyphes(Police& p, const QString& texte, Trace& t) const
    {
        t.glyphesCherches = true;
        QTextLayout mise(texte, p.police, &m_appareil);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        mise.setTextOption(option);
        mise.beginLayout();
        QTextLine ligne = mise.createLine();
        mise.endLayout();
        const double largeur = ligne.horizontalAdvance();
        ligne.setPosition(QPointF(0, -ligne.ascent()));
        const QList<QGlyphRun> runs = mise.glyphRuns();
        if (runs.size() != 1)
            return largeur;
        const QGlyphRun& run = runs.front();
        if (!p.face.isValid())
            p.face = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (run.rawFont() != p.face || indexes.size() != texte.size() || positions.size() != indexes.size())
            return largeur;
        t.glyphes.reserve(static_cast<std::size_t>(indexes.size()));
        t.abscisses.reserve(static_cast<std::size_t>(indexes.size()));
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            if (indexes[i] > 0xffff || positions[i].y() != 0) {
                t.glyphes.clear();
                t.abscisses.clear();
                return largeur;
            }
            t.glyphes.push_back(static_cast<quint16>(indexes[i]));
            t.abscisses.push_back(static_cast<float>(positions[i].x()));
        }
        return largeur;
    }

    static void dessinerGlyphes(QPainter& peintre, const Police& p, const Trace& t, const QPointF& origine)
    {
        QVarLengthArray<quint32, 64> indexes;
        QVarLengthArray<QPointF, 64> positions;
        for (std::size_t i = 0; i < t.glyphes.size(); ++i) {
            indexes.append(t.glyphes[i]);
            positions.append(QPointF(t.abscisses[i], 0));
        }
        QGlyphRun run;
        run.setRawFont(p.face);
        run.setRawData(indexes.constData(), positions.constData(), static_cast<int>(indexes.size()));
        peintre.drawGlyphRun(origine, run);
    }

    double largeurTexte(Police& p, const QString& texte)
    {
        return p.traces.obtenir(texte,
                                [&] {
                                    return Trace {p.metriques.horizontalAdvance(texte), false, {}, {}};
                                })
            .largeur;
    }

    // The lines a cell's text takes in `largeur`: one when it fits (or may not wrap),
    // otherwise as the text layout breaks it (at word boundaries, or anywhere in a word
    // longer than the width), found once for each text and width.
    // Null for a text of one line.
    const QStringList* lignes(Police& p, const CelluleTableau& c, double largeur)
    {
        if (!c.texte.contains(QLatin1Char('\n')) && (c.sansCoupure || largeurTexte(p, c.texte) <= largeur))
            return nullptr;
        const QString cle = c.texte + QChar(0) + QString::number(qRound(largeur)) + (c.sansCoupure ? u'n' : u'w');
        return &p.coupures.obtenir(cle, [&] { return couper(p, c, largeur); });
    }

    QStringList couper(const Police& p, const CelluleTableau& c, double largeur)
    {
        const QString texte = QString(c.texte).replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout mise(texte, p.police, &m_appareil);
        QTextOption option;
        option.setWrapMode(c.sansCoupure ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
        mise.setTextOption(option);
        mise.beginLayout();
        QStringList resultat;
        for (QTextLine ligne = mise.createLine(); ligne.isValid(); ligne = mise.createLine()) {
            ligne.setLineWidth(largeur);
            QString morceau = texte.mid(ligne.textStart(), ligne.textLength());
            while (!morceau.isEmpty() && (morceau.back() == u' ' || morceau.back() == QChar::LineSeparator))
                morceau.chop(1);
            resultat << morceau;
        }
        mise.endLayout();
        return resultat;
    }

    // The left and right edges of the text of a cell starting at column `colonne`.
    std::pair<double, double> bordsTexte(const Grille& g, std::size_t colonne, int etendue) const
    {
        const std::size_t fin = qMin(g.bords.size() - 1, colonne + static_cast<std::size_t>(qMax(1, etendue)));
        const double gauche = g.bords[qMin(colonne, g.bords.size() - 1)];
        return {gauche + m_trait / 2 + m_marge, g.bords[fin] - m_trait / 2 - m_marge};
    }

    void mesurerRangees(PieceMesuree& piece)
    {
        if (!piece.grille)
            return;
        for (const RangeeTableau& r : piece.morceau.rangees) {
            double texte = 0;
            std::size_t colonne = 0;
            for (const CelluleTableau& c : r.cellules) {
                const auto [gauche, droite] = bordsTexte(*piece.grille, colonne, c.colonnes);
                colonne += static_cast<std::size_t>(qMax(1, c.colonnes));
                Police& p = police(c.aspect);
                const QStringList* coupees = lignes(p, c, qMax(1.0, droite - gauche));
                texte = qMax(texte, p.hauteur * (coupees ? qMax(1, coupees->size()) : 1));
                piece.coupures.push_back(coupees ? *coupees : QStringList());
            }
            const double h = texte + 2 * m_marge + m_trait;
            piece.rangees.push_back(h);
            piece.hauteur += h;
        }
    }

    void dessinerRangees(QPainter& peintre, const PieceMesuree& piece, double gauche, double haut, const QRectF& zone)
    {
        const Grille& g = *piece.grille;
        double y = haut + (piece.morceau.sorte == Morceau::Sorte::Tableau ? m_trait : 0);
        // The shade of the HTML form's 3-D cell borders, seen from a reading distance.
        const QPen trait(QColor(0xdc, 0xdc, 0xdc), m_trait);
        std::size_t cellule = 0;
        const std::size_t rangees
            = std::min(piece.morceau.rangees.size(), static_cast<std::size_t>(piece.rangees.size()));
        for (std::size_t i = 0; i < rangees; ++i) {
            const RangeeTableau& r = piece.morceau.rangees[i];
            const double h = piece.rangees[static_cast<qsizetype>(i)];
            if (y > zone.bottom())
                break;
            if (y + h >= zone.top()) {
                if (r.fond.isValid())
                    peintre.fillRect(QRectF(gauche + g.bords.front(), y, g.bords.back() - g.bords.front(), h), r.fond);
                const double x0 = gauche + g.bords.front();
                QVarLengthArray<QLineF, 16> traits {QLineF(x0, y, gauche + g.bords.back(), y),
                                                    QLineF(x0, y + h, gauche + g.bords.back(), y + h),
                                                    QLineF(x0, y, x0, y + h)};
                std::size_t colonne = 0;
                for (const CelluleTableau& c : r.cellules) {
                    colonne += static_cast<std::size_t>(qMax(1, c.colonnes));
                    const double droite = gauche + g.bords[qMin(colonne, g.bords.size() - 1)];
                    traits.append(QLineF(droite, y, droite, y + h));
                }
                peintre.setPen(trait);
                peintre.drawLines(traits.constData(), static_cast<int>(traits.size()));
                const Police* derniere = nullptr;
                colonne = 0;
                for (std::size_t k = 0; k < r.cellules.size(); ++k) {
                    const CelluleTableau& c = r.cellules[k];
                    const auto [debut, fin] = bordsTexte(g, colonne, c.colonnes);
                    colonne += static_cast<std::size_t>(qMax(1, c.colonnes));
                    const QStringList& coupees = std::cmp_less(cellule + k, piece.coupures.size())
                        ? piece.coupures[static_cast<qsizetype>(cellule + k)]
                        : QStringList();
                    dessinerTexte(
                        peintre, c, coupees, gauche + debut, gauche + fin, y + m_trait / 2 + m_marge, derniere);
                }
            }
            cellule += r.cellules.size();
            y += h;
        }
    }

    // `coupees`: the cell's lines when it wraps. `derniere`: the font of the text drawn
    // before on the same row, with its colour (the painter keeps them).
    void dessinerTexte(QPainter& peintre,
                       const CelluleTableau& c,
                       const QStringList& coupees,
                       double gauche,
                       double droite,
                       double haut,
                       const Police*& derniere)
    {
        if (c.texte.isEmpty())
            return;
        Police& p = police(c.aspect);
        if (!derniere || peintre.pen().color() != c.aspect.couleur)
            peintre.setPen(c.aspect.couleur);
        if (derniere != &p)
            peintre.setFont(p.police);
        derniere = &p;
        double y = haut + p.ascendante;
        if (coupees.isEmpty()) {
            dessinerLigne(peintre, p, c.texte, c.alignement, gauche, droite, y);
            return;
        }
        for (const QString& ligne : coupees) {
            dessinerLigne(peintre, p, ligne, c.alignement, gauche, droite, y);
            y += p.hauteur;
        }
    }

    // Draws a text from its glyphs, kept the first time it is drawn (as text when they
    // cannot be kept).
    void dessinerLigne(QPainter& peintre,
                       Police& p,
                       const QString& ligne,
                       Alignement alignement,
                       double gauche,
                       double droite,
                       double y)
    {
        bool nouveau = false;
        Trace& t = p.traces.obtenir(ligne, [&] {
            nouveau = true;
            return Trace {};
        });
        if (!t.glyphesCherches) {
            const double largeur = garderGlyphes(p, ligne, t);
            if (nouveau)
                t.largeur = largeur;
        }
        double x = gauche;
        if (alignement == Alignement::Droite)
            x = droite - t.largeur;
        else if (alignement == Alignement::Centre)
            x = gauche + (droite - gauche - t.largeur) / 2;
        if (t.glyphes.empty())
            peintre.drawText(QPointF(x, y), ligne);
        else
            dessinerGlyphes(peintre, p, t, QPointF(x, y));
    }

    const MiseEnPage& m_mise;
    QPaintDevice& m_appareil;
    const double m_points;
    const double m_trait;
    const double m_marge;
    std::map<std::tuple<double, bool, bool>, Police> m_polices;
};

namespace {

// Cuts the body into pages as its pieces come (see paginer): each piece is measured once,
// exactly, when it is read; a page is full when the next piece does not fit.
class Paginateur
{
public:
    Paginateur(const MiseEnPage& mise, const std::function<void(const PageCorps&)>& page)
        : m_mise(mise)
        , m_page(page)
        , m_limite(mise.hauteurCorps())
    {
    }

    void recevoir(Morceau&& m)
    {
        const Morceau::Sorte sorte = m.sorte;
        switch (sorte) {
        case Morceau::Sorte::SautDePage:
            if (!m_pieces.empty())
                emettre();
            return;
        case Morceau::Sorte::Bloc:
            m_entete.reset();
            break;
        case Morceau::Sorte::Tableau:
        case Morceau::Sorte::Ligne:
            break;
        }
        PieceMesuree piece = m_mise.mesureur().mesurer(std::move(m), m_entete ? m_entete->grille : nullptr);
        if (sorte == Morceau::Sorte::Tableau)
            m_entete = std::make_shared<const PieceMesuree>(piece);
        reprendreEntete(piece);
        if (m_hauteur + piece.hauteur > m_limite && !entetesSeulement()) {
            // No table heading alone at the foot of a page: it goes on with its lines.
            std::optional<PieceMesuree> entete;
            if (m_pieces.back().morceau.sorte == Morceau::Sorte::Tableau) {
                entete = std::move(m_pieces.back());
                m_pieces.pop_back();
            }
            emettre();
            if (entete)
                ajouter(std::move(*entete));
            reprendreEntete(piece);
        }
        ajouter(std::move(piece));
    }

    int terminer()
    {
        if (!m_pieces.empty())
            emettre();
        if (m_pages == 0) {
            ++m_pages;
            m_page({m_pieces, 0, 0});
        }
        return m_pages;
    }

private:
    void ajouter(PieceMesuree piece)
    {
        m_hauteur += piece.hauteur;
        m_pieces.push_back(std::move(piece));
    }

    // A table line at the top of a page brings its table's heading with it.
    void reprendreEntete(const PieceMesuree& piece)
    {
        if (m_pieces.empty() && piece.morceau.sorte == Morceau::Sorte::Ligne && m_entete)
            ajouter(*m_entete);
    }

    bool entetesSeulement() const
    {
        return std::all_of(m_pieces.begin(), m_pieces.end(), [](const PieceMesuree& p) {
            return p.morceau.sorte == Morceau::Sorte::Tableau;
        });
    }

    void emettre()
    {
        int tranches = 1;
        if (m_hauteur > m_limite) {
            // A piece taller than a page: drawn in slices (a block's lines are not cut).
            if (m_pieces.size() == 1 && m_pieces.front().document) {
                QTextDocument& document = *m_pieces.front().document;
                document.setPageSize(QSizeF(m_mise.largeur(), m_limite));
                tranches = document.pageCount();
                m_hauteur = hauteur(document);
            } else {
                tranches = static_cast<int>(std::ceil(m_hauteur / m_limite - 1e-9));
            }
        }
        for (int i = 0; i < tranches; ++i) {
            ++m_pages;
            m_page({m_pieces, m_hauteur, i * m_limite});
        }
        m_pieces.clear();
        m_hauteur = 0;
    }

    const MiseEnPage& m_mise;
    const std::function<void(const PageCorps&)>& m_page;
    const double m_limite;
    std::vector<PieceMesuree> m_pieces;
    double m_hauteur = 0;
    // The heading of the latest table, repeated on the pages its lines run onto.
    std::shared_ptr<const PieceMesuree> m_entete;
    int m_pages = 0;
};

QDataStream& operator<<(QDataStream& flux, const AspectTexte& a)
{
    return flux << a.points << a.gras << a.italique << a.couleur;
}

QDataStream& operator>>(QDataStream& flux, AspectTexte& a)
{
    return flux >> a.points >> a.gras >> a.italique >> a.couleur;
}

QDataStream& operator<<(QDataStream& flux, const Morceau& m)
{
    flux << static_cast<qint8>(m.sorte) << m.html << static_cast<quint32>(m.largeurs.size());
    for (const int l : m.largeurs)
        flux << static_cast<qint32>(l);
    flux << static_cast<quint32>(m.rangees.size());
    for (const RangeeTableau& r : m.rangees) {
        flux << r.fond << static_cast<quint32>(r.cellules.size());
        for (const CelluleTableau& c : r.cellules)
            flux << c.texte << static_cast<qint8>(c.alignement) << static_cast<qint32>(c.colonnes) << c.aspect
                 << c.sansCoupure;
    }
    return flux;
}

QDataStream& operator>>(QDataStream& flux, Morceau& m)
{
    qint8 sorte = 0;
    quint32 n = 0;
    flux >> sorte >> m.html >> n;
    m.sorte = static_cast<Morceau::Sorte>(sorte);
    m.largeurs.resize(n);
    for (int& l : m.largeurs) {
        qint32 v = 0;
        flux >> v;
        l = v;
    }
    flux >> n;
    m.rangees.resize(n);
    for (RangeeTableau& r : m.rangees) {
        flux >> r.fond >> n;
        r.cellules.resize(n);
        for (CelluleTableau& c : r.cellules) {
            qint8 alignement = 0;
            qint32 colonnes = 1;
            flux >> c.texte >> alignement >> colonnes >> c.aspect >> c.sansCoupure;
            c.alignement = static_cast<Alignement>(alignement);
            c.colonnes = colonnes;
        }
    }
    return flux;
}

// A piece's kept form: its content and measures (its grid and layout are found again).
QDataStream& operator<<(QDataStream& flux, const PieceMesuree& p)
{
    return flux << p.morceau << p.hauteur << p.rangees << p.coupures;
}

QDataStream& operator>>(QDataStream& flux, PieceMesuree& p)
{
    return flux >> p.morceau >> p.hauteur >> p.rangees >> p.coupures;
}

} // namespace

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
    // A receipt is short: its body is measured as one page as long as it needs.
    double longueur = 0;
    for (const QString& partie : {document.entete, document.pied}) {
        if (!partie.isEmpty())
            longueur += hauteur(*documentSur(appareil, numeroterPage(partie, 1, 1), largeur, taillePolice(document)));
    }
    const MiseEnPage mesure(document, appareil, QSizeF(largeur, 1e9));
    paginer(document, mesure, [&longueur](const PageCorps& p) { longueur += p.hauteur; });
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
    m_hauteurEntete
        = document.entete.isEmpty() ? 0 : hauteur(*documentPour(numeroterPage(document.entete, 999, 999))) + ecart;
    m_hauteurPied
        = document.pied.isEmpty() ? 0 : hauteur(*documentPour(numeroterPage(document.pied, 999, 999))) + ecart;
    m_entete = std::make_unique<Bordure>(documentPour(document.entete));
    m_pied = std::make_unique<Bordure>(documentPour(document.pied));
    m_hauteurCorps = page.height() - m_hauteurEntete - m_hauteurPied;
    m_mesureur = std::make_unique<Mesureur>(*this, appareil, taillePolice(document));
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

void MiseEnPage::dessiner(QPainter& peintre, const PageCorps& corps, int page, int pages) const
{
    m_entete->dessiner(peintre, QRectF(0, 0, m_page.width(), m_hauteurEntete), false, page, pages);
    m_pied->dessiner(
        peintre, QRectF(0, m_page.height() - m_hauteurPied, m_page.width(), m_hauteurPied), true, page, pages);
    m_mesureur->dessiner(
        peintre, corps.pieces, QRectF(0, m_hauteurEntete, m_page.width(), m_hauteurCorps), corps.decalage);
}

// A page kept by PageCorps::enregistrer, read back: its pieces as they were measured, without
// their layouts. Reading one touches no device: it may be done on any thread.
struct PageRelue
{
    double decalage = 0;
    std::vector<PieceMesuree> pieces;
};

namespace {

PageRelue relirePage(const QByteArray& corps)
{
    QDataStream flux(qUncompress(corps));
    PageRelue page;
    quint32 nombre = 0;
    flux >> page.decalage >> nombre;
    for (quint32 i = 0; i < nombre && flux.status() == QDataStream::Ok; ++i) {
        PieceMesuree piece;
        flux >> piece;
        page.pieces.push_back(std::move(piece));
    }
    return page;
}

} // namespace

void MiseEnPage::dessinerEnregistree(QPainter& peintre, const QByteArray& corps, int page, int pages) const
{
    dessinerRelue(peintre, relirePage(corps), page, pages);
}

void MiseEnPage::dessinerRelue(QPainter& peintre, PageRelue&& relue, int page, int pages) const
{
    std::vector<PieceMesuree> pieces;
    pieces.reserve(relue.pieces.size());
    double total = 0;
    std::shared_ptr<const Grille> grille;
    for (PieceMesuree& piece : relue.pieces) {
        pieces.push_back(m_mesureur->reprendre(std::move(piece), grille));
        if (pieces.back().morceau.sorte == Morceau::Sorte::Tableau)
            grille = pieces.back().grille;
        total += pieces.back().hauteur;
    }
    // A block taller than a page is drawn in the slices its own layout cut.
    if (pieces.size() == 1 && pieces.front().document && total > m_hauteurCorps)
        pieces.front().document->setPageSize(QSizeF(m_page.width(), m_hauteurCorps));
    dessiner(peintre, PageCorps {pieces, total, relue.decalage}, page, pages);
}

QByteArray PageCorps::enregistrer(int compression) const
{
    QByteArray donnees;
    QDataStream flux(&donnees, QIODevice::WriteOnly);
    flux << decalage << static_cast<quint32>(pieces.size());
    for (const PieceMesuree& p : pieces)
        flux << p;
    return qCompress(donnees, compression);
}

int paginer(const DocumentRapport& document, const MiseEnPage& mise, const std::function<void(const PageCorps&)>& page)
{
    Paginateur paginateur(mise, page);
    document.corps.parcourir([&paginateur](Morceau&& m) { paginateur.recevoir(std::move(m)); }, false);
    return paginateur.terminer();
}

namespace {

// Items passed from one thread to another: a bounded queue, closed by the giving side at the
// end, or dropped by either side.
template<class T>
class FileBornee
{
public:
    explicit FileBornee(std::size_t capacite)
        : m_capacite(capacite)
    {
    }

    // False when the queue was dropped: the item is not taken.
    bool deposer(T&& element)
    {
        std::unique_lock verrou(m_mutex);
        m_place.wait(verrou, [this] { return m_elements.size() < m_capacite || m_abandonnee; });
        if (m_abandonnee)
            return false;
        m_elements.push_back(std::move(element));
        m_disponible.notify_one();
        return true;
    }

    // False at the end (closed and empty) or when the queue was dropped.
    bool prendre(T& element)
    {
        std::unique_lock verrou(m_mutex);
        m_disponible.wait(verrou, [this] { return !m_elements.empty() || m_fermee || m_abandonnee; });
        if (m_abandonnee || m_elements.empty())
            return false;
        element = std::move(m_elements.front());
        m_elements.pop_front();
        m_place.notify_one();
        return true;
    }

    void fermer()
    {
        const std::lock_guard verrou(m_mutex);
        m_fermee = true;
        m_disponible.notify_all();
    }

    void abandonner()
    {
        const std::lock_guard verrou(m_mutex);
        m_abandonnee = true;
        m_elements.clear();
        m_place.notify_all();
        m_disponible.notify_all();
    }

private:
    const std::size_t m_capacite;
    std::mutex m_mutex;
    std::condition_variable m_place;
    std::condition_variable m_disponible;
    std::deque<T> m_elements;
    bool m_fermee = false;
    bool m_abandonnee = false;
};

// Runs `ailleurs` on a second thread while `ici` runs on this one, the two linked by `file`.
// An error on either side drops the queue, which stops the other side, and is thrown here
// once the second thread has ended (the second thread's first).
template<class T>
void deuxFils(FileBornee<T>& file, const std::function<void()>& ailleurs, const std::function<void()>& ici)
{
    std::exception_ptr erreur;
    const std::unique_ptr<QThread> fil(QThread::create([&] {
        try {
            ailleurs();
        } catch (...) {
            erreur = std::current_exception();
            file.abandonner();
        }
    }));
    fil->start();
    try {
        ici();
    } catch (...) {
        file.abandonner();
        fil->wait();
        if (erreur)
            std::rethrow_exception(erreur);
        throw;
    }
    fil->wait();
    if (erreur)
        std::rethrow_exception(erreur);
}

// Pages cut before they are drawn, kept in their compact form in a temporary file: the
// number of pages is known when the first one is drawn, and the rows are read once.
class PagesEnAttente
{
public:
    explicit PagesEnAttente(const QString& nom)
    {
        if (!m_fichier.open())
            throw ERapport(
                QStringLiteral("Impossible de préparer le rapport « %1 » : %2").arg(nom, m_fichier.errorString()));
        m_flux.setDevice(&m_fichier);
    }

    void ajouter(const PageCorps& page)
    {
        // The fastest packing: the file lives for one run.
        m_flux << page.enregistrer(1);
        verifier();
        ++m_nombre;
    }

    int nombre() const { return m_nombre; }

    // Reads the pages back from the first, in order, each given to `page` here with its
    // number: a second thread reads and unpacks the next pages while this one draws (a few
    // pages ahead, so that memory stays bounded).
    void relire(const std::function<void(PageRelue&&, int)>& page)
    {
        constexpr std::size_t PAGES_D_AVANCE = 8;
        m_fichier.flush();
        m_fichier.seek(0);
        FileBornee<PageRelue> file(PAGES_D_AVANCE);
        deuxFils(
            file,
            [&] {
                QByteArray donnees;
                for (int numero = 1; numero <= m_nombre; ++numero) {
                    m_flux >> donnees;
                    verifier();
                    if (!file.deposer(relirePage(donnees)))
                        return;
                }
                file.fermer();
            },
            [&] {
                PageRelue relue;
                for (int numero = 1; file.prendre(relue); ++numero)
                    page(std::move(relue), numero);
            });
    }

private:
    void verifier() const
    {
        if (m_flux.status() != QDataStream::Ok)
            throw ERapport(QStringLiteral("Le fichier temporaire du rapport est illisible ou plein : %1")
                               .arg(m_fichier.errorString()));
    }

    QTemporaryFile m_fichier;
    QDataStream m_flux;
    int m_nombre = 0;
};

// Cuts the body into pages as paginer does, on a second thread while this one reads and
// composes the rows (pieces passed in batches): on a long report each side takes about half
// of the time. `page` is called on the cutting thread, `suivi` here after each batch of
// pieces; an error on either side stops both and is thrown here.
int paginerAPart(const DocumentRapport& document,
                 const MiseEnPage& mise,
                 const std::function<void(const PageCorps&)>& page,
                 const std::function<void()>& suivi)
{
    using Lot = std::vector<Morceau>;
    constexpr std::size_t PIECES_PAR_LOT = 256;
    constexpr std::size_t LOTS_D_AVANCE = 16;
    FileBornee<Lot> file(LOTS_D_AVANCE);
    int pages = 0;
    deuxFils(
        file,
        [&] {
            Paginateur paginateur(mise, page);
            Lot lot;
            while (file.prendre(lot)) {
                for (Morceau& m : lot)
                    paginateur.recevoir(std::move(m));
            }
            pages = paginateur.terminer();
        },
        [&] {
            Lot lot;
            const auto deposer = [&] {
                // Dropped by the cutting thread: its error ends the reading.
                if (!file.deposer(std::exchange(lot, {})))
                    throw RapportInterrompu();
                lot.reserve(PIECES_PAR_LOT);
                suivi();
            };
            document.corps.parcourir(
                [&](Morceau&& m) {
                    lot.push_back(std::move(m));
                    if (lot.size() == PIECES_PAR_LOT)
                        deposer();
                },
                false);
            deposer();
            file.fermer();
        });
    suivi();
    return pages;
}

} // namespace

int imprimerDocument(const DocumentRapport& document, QPagedPaintDevice& appareil, const Avancement& avancement)
{
    const CompressionRapide compression;
    garderLeTasEntreLesPages();
    QPainter peintre;
    if (!peintre.begin(&appareil))
        throw ERapport(QStringLiteral("Impossible d'imprimer le rapport « %1 ».").arg(document.nom));
    const QSizeF page = appareil.pageLayout().paintRectPixels(appareil.logicalDpiX()).size();
    const MiseEnPage mise(document, appareil, page);
    const auto commencer = [&](int numero, int pages) {
        if (avancement)
            avancement(numero, pages);
        if (numero > 1)
            appareil.newPage();
    };
    int pages = 0;
    if (!afficheNombrePages(document.entete) && !afficheNombrePages(document.pied)) {
        int numero = 0;
        document.corps.lecturesCoherentes([&] {
            pages = paginer(document, mise, [&](const PageCorps& p) {
                commencer(++numero, 0);
                mise.dessiner(peintre, p, numero, numero);
            });
        });
    } else {
        PagesEnAttente attente(document.nom);
        std::atomic<int> coupees {0};
        int annoncees = 0;
        document.corps.lecturesCoherentes([&] {
            pages = paginerAPart(
                document,
                mise,
                [&](const PageCorps& p) {
                    attente.ajouter(p);
                    coupees.store(attente.nombre());
                },
                [&] {
                    if (avancement && coupees.load() != annoncees)
                        avancement(annoncees = coupees.load(), 0);
                });
        });
        attente.relire([&](PageRelue&& relue, int numero) {
            commencer(numero, pages);
            mise.dessinerRelue(peintre, std::move(relue), numero, pages);
        });
    }
    peintre.end();
    return pages;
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
