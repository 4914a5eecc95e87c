#pragma once

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace talvex {

class TDataModule_TALVEX;

// How an article code is printed as a bar code: EAN-13 when it is one (13 digits ending
// with their check digit, or 12 whose leading zero the stored number lost), Code 128
// otherwise. `donnees` is what the symbol carries.
struct CodeBarre
{
    bool ean13 = false;
    QString donnees;
};
CodeBarre codeBarreArticle(const QString& code);
bool estEan13(const QString& chiffres);

// Draws the bar code of `code` in `cadre` (bars only, black on the page), its modules no
// wider than `moduleMax` device units (0: as wide as the frame allows), centred with a
// quiet zone of ten modules either side inside the frame.
void dessinerCodeBarre(QPainter& peintre, const QRectF& cadre, const QString& code, double moduleMax = 0);

// The labels of the sheet: 3 across and 8 down an A4 page, each with the article's name,
// its bar code with the code written under it, and its sale price.
constexpr int ETIQUETTES_PAR_LIGNE = 3;
constexpr int LIGNES_PAR_PAGE = 8;

// Called as the sheet is written with the articles done and the total; returns false to stop.
using Progression = std::function<bool(int faits, int total)>;

// Writes the labels of every article, in code order, to a PDF file ("Report_art_vendre").
// Returns the number of pages written, or -1 when stopped (the file is then removed).
int feuilleCodesBarresEnPdf(TDataModule_TALVEX& module, const QString& chemin, const Progression& progression = {});

// "Outils" › "Code Barre des articles": asks where to write the sheet, writes it under a
// progress bar that can be cancelled, then opens it.
void rapportCodesBarres(QWidget* parent);

} // namespace talvex
