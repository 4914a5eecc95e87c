#include "reports/impression.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <QDataStream>
#include <QTextCursor>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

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

} // namespace

// A page header or footer, laid out once: from page to page only the texts of its page
// marks change (the blocks that hold them are laid out again, not the whole HTML).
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
                m_marques.push_back({i, numero == QLatin1String("2"), c});
        }
    }

    // Draws it in `zone` with the page's numbers; `enBas`: set against the zone's bottom.
    void dessiner(QPainter& peintre, const QRectF& zone, bool enBas, int page, int pages)
    {
        std::vector<qsizetype> longueurs(m_marques.size());
        for (std::size_t i = m_marques.size(); i-- > 0;) {
            const QString numero = QString::number(m_marques[i].total ? pages : page);
            remplacer(m_marques[i].position, 1, numero);
            longueurs[i] = numero.size();
        }
        const double h = hauteur(*m_document);
        dessinerZone(peintre, *m_document, enBas ? QRectF(zone.left(), zone.bottom() - h, zone.width(), h) : zone, 0);
        for (std::size_t i = m_marques.size(); i-- > 0;)
            remplacer(m_marques[i].position, static_cast<int>(longueurs[i]), m_marques[i].texte);
    }

private:
    struct Marque
    {
        int position;
        bool total;
        QString texte;
    };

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
    std::vector<double> rangees;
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
        PieceMesuree piece {std::move(morceau), 0, {}, {}, {}};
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
    struct Police
    {
        QFont police;
        QFontMetricsF metriques;
        double hauteur;
        double ascendante;
        // Text widths, and the lines of the texts that wrap by the width they wrap in.
        QHash<QString, double> largeurs;
        QHash<QString, QStringList> coupures;
    };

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
            it = m_polices.emplace(cle, Police {f, metriques, metriques.height(), metriques.ascent(), {}, {}}).first;
        }
        return it->second;
    }

    // Caches stay bounded whatever the length of the report.
    template<typename T>
    static void borner(QHash<QString, T>& cache)
    {
        if (cache.size() > 50000)
            cache.clear();
    }

    double largeurTexte(Police& p, const QString& texte)
    {
        auto it = p.largeurs.constFind(texte);
        if (it != p.largeurs.constEnd())
            return *it;
        borner(p.largeurs);
        const double l = p.metriques.horizontalAdvance(texte);
        p.largeurs.insert(texte, l);
        return l;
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
        auto it = p.coupures.constFind(cle);
        if (it != p.coupures.constEnd())
            return &*it;
        borner(p.coupures);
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
        return &*p.coupures.insert(cle, resultat);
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
        for (std::size_t i = 0; i < piece.morceau.rangees.size() && i < piece.rangees.size(); ++i) {
            const RangeeTableau& r = piece.morceau.rangees[i];
            const double h = piece.rangees[i];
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
                for (const CelluleTableau& c : r.cellules) {
                    const auto [debut, fin] = bordsTexte(g, colonne, c.colonnes);
                    colonne += static_cast<std::size_t>(qMax(1, c.colonnes));
                    dessinerTexte(peintre, c, gauche + debut, gauche + fin, y + m_trait / 2 + m_marge, derniere);
                }
            }
            y += h;
        }
    }

    // `derniere`: the font of the text drawn before on the same row, with its colour (the
    // painter keeps them).
    void dessinerTexte(
        QPainter& peintre, const CelluleTableau& c, double gauche, double droite, double haut, const Police*& derniere)
    {
        if (c.texte.isEmpty())
            return;
        Police& p = police(c.aspect);
        if (!derniere || peintre.pen().color() != c.aspect.couleur)
            peintre.setPen(c.aspect.couleur);
        if (derniere != &p)
            peintre.setFont(p.police);
        derniere = &p;
        const double largeur = droite - gauche;
        double y = haut + p.ascendante;
        const auto dessinerLigne = [&](const QString& ligne) {
            const double l = largeurTexte(p, ligne);
            double x = gauche;
            if (c.alignement == Alignement::Droite)
                x = droite - l;
            else if (c.alignement == Alignement::Centre)
                x = gauche + (largeur - l) / 2;
            peintre.drawText(QPointF(x, y), ligne);
            y += p.hauteur;
        };
        const QStringList* coupees = lignes(p, c, qMax(1.0, largeur));
        if (!coupees) {
            dessinerLigne(c.texte);
            return;
        }
        for (const QString& ligne : *coupees)
            dessinerLigne(ligne);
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

void MiseEnPage::dessinerEnregistree(QPainter& peintre, const QByteArray& corps, int page, int pages) const
{
    QDataStream flux(qUncompress(corps));
    double decalage = 0;
    quint32 nombre = 0;
    flux >> decalage >> nombre;
    std::vector<PieceMesuree> pieces;
    double total = 0;
    std::shared_ptr<const Grille> grille;
    for (quint32 i = 0; i < nombre && flux.status() == QDataStream::Ok; ++i) {
        Morceau m;
        flux >> m;
        pieces.push_back(m_mesureur->mesurer(std::move(m), grille));
        if (pieces.back().morceau.sorte == Morceau::Sorte::Tableau)
            grille = pieces.back().grille;
        total += pieces.back().hauteur;
    }
    // A block taller than a page is drawn in the slices its own layout cut.
    if (pieces.size() == 1 && pieces.front().document && total > m_hauteurCorps)
        pieces.front().document->setPageSize(QSizeF(m_page.width(), m_hauteurCorps));
    dessiner(peintre, PageCorps {pieces, total, decalage}, page, pages);
}

QByteArray PageCorps::enregistrer() const
{
    QByteArray donnees;
    QDataStream flux(&donnees, QIODevice::WriteOnly);
    flux << decalage << static_cast<quint32>(pieces.size());
    for (const PieceMesuree& p : pieces)
        flux << p.morceau;
    return qCompress(donnees);
}

int paginer(const DocumentRapport& document, const MiseEnPage& mise, const std::function<void(const PageCorps&)>& page)
{
    Paginateur paginateur(mise, page);
    document.corps.parcourir([&paginateur](Morceau&& m) { paginateur.recevoir(std::move(m)); }, false);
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
            mise.dessiner(peintre, p, numero, qMax(pages, numero));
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
