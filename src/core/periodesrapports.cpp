/*
 * Builds the report titles for sales, supplies and daily summaries from their variant and dates,
 * all dates shown as dd/MM/yyyy. It also counts the sales over a date range through a shared read,
 * and brings the period chosen in a report window back within valid dates no later than today.
 */
#include "core/periodesrapports.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"

namespace talvex {

QString dateAffichee(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString titreVentes(VarianteVentes variante, const QDate& debut, const QDate& fin, const QDate& aujourdhui)
{
    if (variante == VarianteVentes::ToutesSimplifie || variante == VarianteVentes::ToutesDetaille)
        return QStringLiteral("Toutes  les  ventes");
    // A period of exactly today gets the day title, with its variant mark; "(Detaillé)" also
    // covers every variant other than PeriodeSimplifie.
    if (debut == aujourdhui && fin == aujourdhui)
        return QStringLiteral("Les ventes du jour")
            + (variante == VarianteVentes::PeriodeSimplifie ? QStringLiteral("(Simplifié)")
                                                            : QStringLiteral("(Detaillé)"));
    if (debut == fin)
        return QStringLiteral("Les ventes du ") + dateAffichee(debut);
    return QStringLiteral("Les  ventes  de  la  periode  du  ") + dateAffichee(debut) + QStringLiteral("  au  ")
        + dateAffichee(fin);
}

QString titrePeriodeDoubleBlanc(const QDate& debut, const QDate& fin)
{
    return QStringLiteral("Du  ") + dateAffichee(debut) + QStringLiteral("  au  ") + dateAffichee(fin);
}

QString titreApprov(VarianteApprov variante, const QDate& debut, const QDate& fin)
{
    if (!surPeriode(variante))
        return QStringLiteral("Tous les approvisionnements");
    return QStringLiteral("Du ") + dateAffichee(debut) + QStringLiteral(" au ") + dateAffichee(fin);
}

QString titreResumeJour(const QDate& jour)
{
    return QStringLiteral("Résumé des ventes du ") + dateAffichee(jour);
}

QString titreResumePeriode(const QDate& debut, const QDate& fin)
{
    // Reuses the day title as its start, so the period reads "Résumé des ventes du <debut> au
    // <fin>".
    return titreResumeJour(debut) + QStringLiteral(" au ") + dateAffichee(fin);
}

qint64 nombreVentes(TDataModule_TALVEX& module, const QDate& debut, const QDate& fin)
{
    // BETWEEN counts both bounds, so a one-day period counts that day's sales.
    static const QString SQL = QStringLiteral("SELECT COUNT(*) FROM tb_vente WHERE sdatevente BETWEEN ? AND ?");
    qint64 nombre = 0;
    module.lecturePartagee(SQL, {dateEnTexte(debut), dateEnTexte(fin)}, [&nombre](const QSqlQuery& q) {
        nombre = colonne::entier(q.value(0));
    });
    return nombre;
}

DatesPeriode corrigerALaActivation(const QDate& debut, const QDate& fin, const QDate& aujourdhui)
{
    DatesPeriode dates {debut, fin};
    // A missing start becomes today, and a missing end or an end after today becomes today. A
    // start later than the end is left unchanged.
    if (!dates.debut.isValid())
        dates.debut = aujourdhui;
    if (!dates.fin.isValid() || dates.fin > aujourdhui)
        dates.fin = aujourdhui;
    return dates;
}

} // namespace talvex
