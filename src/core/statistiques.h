#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace talvex {

class TDataModule_TALVEX;

// Cost, sales and profit of the sale lines of a period. The cost of a line is its quantity
// times the article's current purchase price; the sales, its quantity times the unit price
// recorded on the line; the profit, sales minus cost.
struct TotauxVentes
{
    double cout = 0;
    double ventes = 0;
    double benefice = 0;
    // False when the period has no sale line (the three figures are then 0).
    bool avecLignes = false;
};

// A period as two day texts ("yyyy/mm/dd"), both included, compared as text with the sales'
// day text (tb_vente.sdatevente): "2010/02/29" is a valid last day of February whatever the
// year.
struct PeriodeVentes
{
    QString premierJour;
    QString dernierJour;
};

// The periods of the statistics charts: index 1 to 12 the months, 13 to 16 the quarters of
// the year as typed (four characters). February ends on "/02/29" every year.
PeriodeVentes periodeStatistique(int index, const QString& annee);

// The figures of each period, in order, by one statement over the sums kept per day of sale
// (tb_totaux_jour), grouped by period: the same figures, to the unit, as summing the
// periods' sale lines. A period without sale lines gives zeros.
std::vector<TotauxVentes> totauxVentes(TDataModule_TALVEX& module, const std::vector<PeriodeVentes>& periodes);

// The sales whose day text lies between the two texts, both included.
TotauxVentes totauxVentes(TDataModule_TALVEX& module, const QString& premierJour, const QString& dernierJour);

// The same from the first to the last date, both included; one day when they are equal.
TotauxVentes totauxVentes(TDataModule_TALVEX& module, const QDate& debut, const QDate& fin);

} // namespace talvex
