#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace talvex {

class TDataModule_TALVEX;

// The figures of one bar of the sales charts.
struct RVente_stat
{
    double benef = 0;
    double vente = 0;
    double cout = 0;
    QString libelle;
    // 0xRRGGBB
    quint32 couleur = 0;
};

// The figure a chart shows, as its "Type" choice numbers it.
enum class FigureStat {
    Ventes = 0,
    Cout = 1,
    Benefice = 2,
};

// Periods of a year: the months 1 to 12, then the quarters 13 to 16.
constexpr int PREMIER_TRIMESTRE = 13;

// The figures, label and colour of month `index` (1 to 12) or quarter (13 to 16) of the
// year typed. The bounds are day texts compared with the stored day text: February ends on
// "/02/29" in every year, which includes the 28th and never builds a date that does not
// exist. A period without sale lines gives 0 everywhere. An index out of range gives an
// empty bar.
RVente_stat calculerStatistique(TDataModule_TALVEX& module, int index, const QString& annee);

// The bars of several periods of the year at once, in the order of `index`: one statement
// reads the sales of all of them.
std::vector<RVente_stat>
calculerStatistiques(TDataModule_TALVEX& module, const std::vector<int>& index, const QString& annee);

// The figure of a bar for a figure kind.
double figureDe(const RVente_stat& stat, FigureStat figure);

// The summary chart's three bars: cost, sales and their difference.
struct BarreResume
{
    QString libelle;
    double valeur;
    quint32 couleur;
};
struct Resume
{
    BarreResume barres[3];
    QString titre;
};
Resume resumePeriode(TDataModule_TALVEX& module, const QDate& debut, const QDate& fin);

// Titles of the monthly and quarterly charts, before the year.
QString titreGraphique(FigureStat figure, bool trimestres);

} // namespace talvex
