/*
 * Prints article bar codes. An article code becomes EAN-13 when its digits and check digit allow
 * it, and Code 128 otherwise; zint turns it into bar rectangles, which dessinerCodeBarre scales
 * and draws. feuilleCodesBarresEnPdf reads the articles in batches, each starting after the last
 * numero seen, and lays them out on A4 pages at 600 dpi. rapportCodesBarres asks for the file,
 * shows a cancellable progress dialog fed by the progression callback, and opens the finished PDF.
 */
#include "reports/feuillecodesbarres.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/montants.h"
#include "kit/messages.h"

#include <zint.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace talvex {

namespace {

using Etiquette = TArticleEtiquette;

// Articles asked of the data module per read; the sheet never holds more than one batch.
constexpr int ARTICLES_PAR_LECTURE = 480;

// Splits the label's inner frame (6 % margin on each side) from top to bottom: the name takes 13 %
// of the height, then a 3 % gap, the bars 42 %, the written code 11 %, and the price what remains.
// Font sizes follow the height (8.5 %, 7.5 % and 10 %) and never fall below one pixel, so the
// label scales with the sheet.
void dessinerEtiquette(QPainter& p, const QRectF& cadre, const Etiquette& e, double moduleMax)
{
    const double h = cadre.height();
    const QRectF interieur = cadre.adjusted(cadre.width() * 0.06, h * 0.06, -cadre.width() * 0.06, -h * 0.06);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(std::max(1, static_cast<int>(h * 0.085)));
    police.setBold(true);
    p.setFont(police);
    p.setPen(Qt::black);
    const QRectF titre(interieur.left(), interieur.top(), interieur.width(), h * 0.13);
    p.drawText(titre,
               Qt::AlignHCenter | Qt::AlignVCenter,
               p.fontMetrics().elidedText(e.nom, Qt::ElideRight, static_cast<int>(titre.width())));
    const QRectF barres(interieur.left(), titre.bottom() + h * 0.03, interieur.width(), h * 0.42);
    dessinerCodeBarre(p, barres, e.code, moduleMax);
    police.setBold(false);
    police.setPixelSize(std::max(1, static_cast<int>(h * 0.075)));
    p.setFont(police);
    const QRectF code(interieur.left(), barres.bottom(), interieur.width(), h * 0.11);
    p.drawText(code, Qt::AlignHCenter | Qt::AlignVCenter, e.code);
    police.setBold(true);
    police.setPixelSize(std::max(1, static_cast<int>(h * 0.1)));
    p.setFont(police);
    const QRectF prix(interieur.left(), code.bottom(), interieur.width(), interieur.bottom() - code.bottom());
    p.drawText(prix,
               Qt::AlignHCenter | Qt::AlignVCenter,
               texteGroupe(arrondirPrix(e.prix), QLatin1Char(' ')) + QStringLiteral(" FCFA"));
}

} // namespace

bool estEan13(const QString& chiffres)
{
    if (chiffres.size() != 13)
        return false;
    // Weights alternate 1, 3, 1 ... from the left, and the total must be a multiple of ten. For
    // 4006381333931 the weight-1 digits sum to 21 and the weight-3 digits to 23, and 21 + 69 = 90.
    int somme = 0;
    for (int i = 0; i < 13; ++i) {
        const QChar c = chiffres.at(i);
        // isDigit also accepts digits of other scripts; the code-point test keeps only '0' to '9'.
        if (!c.isDigit() || c.unicode() > '9')
            return false;
        const int chiffre = c.unicode() - '0';
        somme += (i % 2 == 0) ? chiffre : 3 * chiffre;
    }
    return somme % 10 == 0;
}

CodeBarre codeBarreArticle(const QString& code)
{
    if (estEan13(code))
        return {true, code};
    // A 12-digit code gets a leading zero and counts as EAN-13 when the padded text passes the
    // check, so 036000291452 becomes 0036000291452; the padded text is what the symbol carries.
    if (code.size() == 12 && estEan13(QLatin1Char('0') + code))
        return {true, QLatin1Char('0') + code};
    return {false, code};
}

void dessinerCodeBarre(QPainter& peintre, const QRectF& cadre, const QString& code, double moduleMax)
{
    // The blank a scanner needs either side of a Code 128 symbol (EAN-13 needs less).
    constexpr double ZONE_CALME = 10;
    const CodeBarre cb = codeBarreArticle(code);
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbole(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbole)
        return;
    symbole->symbology = cb.ean13 ? BARCODE_EANX : BARCODE_CODE128;
    symbole->show_hrt = 0;
    const QByteArray donnees = cb.donnees.toLatin1();
    // A warning below ZINT_ERROR still draws; an error draws nothing and leaves the frame blank.
    if (ZBarcode_Encode_and_Buffer_Vector(symbole.get(),
                                          reinterpret_cast<const unsigned char*>(donnees.constData()),
                                          static_cast<int>(donnees.size()),
                                          0)
        >= ZINT_ERROR)
        return;
    const zint_vector* v = symbole->vector;
    if (!v || v->width <= 0 || v->height <= 0)
        return;
    // zint's units are not modules: the narrowest bar is one module (every Code 128 and
    // EAN-13 symbol has one, in its guards or stop pattern).
    double module = v->width;
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next) {
        if ((r->colour == -1 || r->colour == 7) && r->width > 0)
            module = std::min<double>(module, r->width);
    }
    // Modules no wider than `moduleMax`, the symbol centred with a quiet zone of
    // ZONE_CALME modules either side inside the frame, as scanners need.
    const double largeurUtile = v->width + 2 * ZONE_CALME * module;
    // The scale is the frame width over the symbol plus twenty modules of quiet zone, capped so a
    // module is at most moduleMax. For example, a symbol 100 units wide with a 1-unit module in a
    // 1200-unit frame gives 1200 / 120 = 10; with moduleMax 9.45 the scale becomes 9.45.
    double ex = cadre.width() / largeurUtile;
    if (moduleMax > 0)
        ex = std::min(ex, moduleMax / module);
    // The height is stretched to fill the frame, whatever the horizontal scale.
    const double ey = cadre.height() / v->height;
    // Centres the bars alone; the quiet zone is the blank left on either side of them.
    const double gauche = cadre.left() + (cadre.width() - v->width * ex) / 2;
    peintre.save();
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(Qt::black);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next) {
        if (r->colour != -1 && r->colour != 7)
            continue;
        peintre.drawRect(QRectF(gauche + r->x * ex, cadre.top() + r->y * ey, r->width * ex, r->height * ey));
    }
    peintre.restore();
}

int feuilleCodesBarresEnPdf(TDataModule_TALVEX& module, const QString& chemin, const Progression& progression)
{
    const int total = static_cast<int>(TAccesDonneesuite(module).nombreArticles());
    int pages = 0;
    bool arrete = false;
    {
        QPdfWriter pdf(chemin);
        pdf.setTitle(QStringLiteral("Report_art_vendre"));
        pdf.setCreator(QStringLiteral("TALVEX"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(600);
        QPainter p(&pdf);
        const QRectF page(0, 0, pdf.width(), pdf.height());
        // A module of 0.4 mm at most, as scanners read best.
        const double moduleMax = 0.4 / 25.4 * pdf.resolution();
        const double marge = page.width() * 0.03;
        const QRectF zone = page.adjusted(marge, marge, -marge, -marge);
        const double largeur = zone.width() / ETIQUETTES_PAR_LIGNE;
        const double hauteur = zone.height() / LIGNES_PAR_PAGE;
        constexpr int PAR_PAGE = ETIQUETTES_PAR_LIGNE * LIGNES_PAR_PAGE;
        std::optional<qint64> dernier;
        int faits = 0;
        int place = 0;
        // Progress is reported once before the first read and then after each batch; a false
        // return at either point stops the loop.
        if (progression && !progression(0, total))
            arrete = true;
        while (!arrete) {
            const std::vector<Etiquette> lot
                = TAccesDonneesuite(module).articlesEtiquettes(dernier, ARTICLES_PAR_LECTURE);
            if (lot.empty())
                break;
            for (const Etiquette& e : lot) {
                // A new page is started only when a label must go on it, so a sheet never ends on
                // a blank page; 50 articles give pages of 24, 24 and 2.
                if (place == PAR_PAGE) {
                    pdf.newPage();
                    place = 0;
                }
                if (place == 0)
                    ++pages;
                const int ligne = place / ETIQUETTES_PAR_LIGNE;
                const int colonneEtiquette = place % ETIQUETTES_PAR_LIGNE;
                const QRectF cadre(
                    zone.left() + colonneEtiquette * largeur, zone.top() + ligne * hauteur, largeur, hauteur);
                p.setPen(QPen(Qt::lightGray, 0));
                p.setBrush(Qt::NoBrush);
                p.drawRect(cadre);
                dessinerEtiquette(p, cadre, e, moduleMax);
                ++place;
                ++faits;
            }
            // The next batch starts after the last numero read; an empty batch ends the sheet, so
            // a base with no articles gives 0 pages.
            dernier = lot.back().numero;
            if (progression && !progression(faits, total))
                arrete = true;
        }
    }
    // The writer and painter were closed at the end of the block above, so the unfinished file can
    // be removed here.
    if (arrete) {
        QFile::remove(chemin);
        return -1;
    }
    return pages;
}

void rapportCodesBarres(QWidget* parent)
{
    const QString chemin = QFileDialog::getSaveFileName(parent,
                                                        QStringLiteral("Code Barre des articles"),
                                                        QDir::current().filePath(QStringLiteral("codes_barres.pdf")),
                                                        QStringLiteral("Document PDF (*.pdf)"));
    if (chemin.isEmpty())
        return;
    QProgressDialog barre(QStringLiteral("Préparation des étiquettes..."), QStringLiteral("Annuler"), 0, 100, parent);
    barre.setWindowTitle(QStringLiteral("Code Barre des articles"));
    barre.setWindowModality(Qt::WindowModal);
    barre.setMinimumDuration(300);
    const int pages = feuilleCodesBarresEnPdf(TDataModule_TALVEX::courant(), chemin, [&barre](int faits, int total) {
        // A maximum of at least one keeps the bar from turning into a busy indicator when there
        // are no articles.
        barre.setMaximum(std::max(total, 1));
        barre.setValue(faits);
        barre.setLabelText(QStringLiteral("Étiquettes : %1 sur %2").arg(faits).arg(total));
        return !barre.wasCanceled();
    });
    barre.reset();
    if (pages < 0)
        return;
    if (pages == 0) {
        afficherMessage(QStringLiteral("Pas d'article dans la base de données"), genre::Information, bouton::Ok);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

} // namespace talvex
