#pragma once

#include <QDate>
#include <QString>

namespace talvex {

class TDataModule_TALVEX;

// The four sales reports of the selection window, numbered as the report runs take them.
enum class VarianteVentes {
    ToutesSimplifie = 1,
    ToutesDetaille = 2,
    PeriodeSimplifie = 3,
    PeriodeDetaille = 4,
};

// The four sales-by-employee reports.
enum class VarianteVentesEmploye {
    ToutesSimplifie = 1,
    PeriodeSimplifie = 2,
    ToutesDetaille = 3,
    PeriodeDetaille = 4,
};

// The eight supply reports: odd ones read every supply, even ones a period.
enum class VarianteApprov {
    SimplifiesTous = 1,
    SimplifiesPeriode = 2,
    DetaillesTous = 3,
    DetaillesPeriode = 4,
    ParArticleTous = 5,
    ParArticlePeriode = 6,
    ParVendeurTous = 7,
    ParVendeurPeriode = 8,
};

inline bool surPeriode(VarianteApprov v)
{
    return static_cast<int>(v) % 2 == 0;
}

// A shown date: "dd/MM/yyyy".
QString dateAffichee(const QDate& date);

// The period title of the sales reports ("periode_vente"): "Toutes  les  ventes" for every
// sale; for a period, the day's title when both ends are today, "Les ventes du " + the day
// when they are equal, otherwise "Les  ventes  de  la  periode  du  " + start + "  au  " + end.
QString titreVentes(VarianteVentes variante, const QDate& debut, const QDate& fin, const QDate& aujourdhui);

// "Du  " + start + "  au  " + end (the sales-by-article and sales-by-employee periods).
QString titrePeriodeDoubleBlanc(const QDate& debut, const QDate& fin);

// "periode" of the supply reports: "Tous les approvisionnements", or "Du " + start + " au " + end.
QString titreApprov(VarianteApprov variante, const QDate& debut, const QDate& fin);

// "Résumé des ventes du " + the day; of a period, + start + " au " + end.
QString titreResumeJour(const QDate& jour);
QString titreResumePeriode(const QDate& debut, const QDate& fin);

// The number of sales recorded from the first to the last day, both included.
qint64 nombreVentes(TDataModule_TALVEX& module, const QDate& debut, const QDate& fin);

// What the period window does on showing with the texts of its two date fields: an empty
// start becomes today; an empty end, or one after today, becomes today; a start in the
// future stays.
struct DatesPeriode
{
    QDate debut;
    QDate fin;
};
DatesPeriode corrigerALaActivation(const QDate& debut, const QDate& fin, const QDate& aujourdhui);

// Whether a period may be run: only an end before the start is refused.
inline bool periodeValide(const QDate& debut, const QDate& fin)
{
    return !(fin < debut);
}

} // namespace talvex
