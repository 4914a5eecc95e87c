/*
 * Turns periods of sale days into cost, sales and profit figures. periodeStatistique maps a chart
 * index and a year text to a first and a last day text. totauxVentes binds the bounds of every
 * period into one statement that sqlTotaux builds, then fills one result per period from the
 * grouped rows. Each row is matched to its period by the number that period carries in the
 * statement. The overloads for one period and for two dates wrap that vector form.
 */
#include "core/statistiques.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"

#include <array>

namespace talvex {

namespace {

// One statement for both engines: the periods as a list of bound day texts, each summing the
// rows of the sums kept per day (tb_totaux_jour, whole ten-thousandths of FCFA) whose day lies
// between its bounds.
QString sqlTotaux(std::size_t periodes)
{
    // Two periods give "(0, ?, ?), (1, ?, ?)": the number is the period's position, read back to
    // place each row, and the two markers take its first and last day, in that order.
    QStringList valeurs;
    for (std::size_t i = 0; i < periodes; ++i)
        valeurs << QStringLiteral("(%1, ?, ?)").arg(i);
    // The inner join gives no row to a period with no day between its bounds, and overlapping
    // periods each sum the same days on their own.
    return QStringLiteral("WITH p (numero, debut, fin) AS (VALUES %1) "
                          "SELECT p.numero, CAST(SUM(t.cout_x10000) AS BIGINT), "
                          "CAST(SUM(t.ventes_x10000) AS BIGINT), CAST(SUM(t.lignes) AS BIGINT) "
                          "FROM p INNER JOIN tb_totaux_jour t ON t.jour BETWEEN p.debut AND p.fin "
                          "GROUP BY p.numero")
        .arg(valeurs.join(QStringLiteral(", ")));
}

// Ten-thousandths of FCFA as FCFA.
double enFcfa(const QVariant& dixMilliemes)
{
    // For example 12500000 becomes 1250.0.
    return static_cast<double>(colonne::entier(dixMilliemes)) / 10000.0;
}

} // namespace

PeriodeVentes periodeStatistique(int index, const QString& annee)
{
    static const std::array<std::pair<const char*, const char*>, 16> bornes {{
        {"/01/01", "/01/31"},
        {"/02/01", "/02/29"},
        {"/03/01", "/03/31"},
        {"/04/01", "/04/30"},
        {"/05/01", "/05/31"},
        {"/06/01", "/06/30"},
        {"/07/01", "/07/31"},
        {"/08/01", "/08/31"},
        {"/09/01", "/09/30"},
        {"/10/01", "/10/31"},
        {"/11/01", "/11/30"},
        {"/12/01", "/12/31"},
        {"/01/01", "/03/31"},
        {"/04/01", "/06/30"},
        {"/07/01", "/09/30"},
        {"/10/01", "/12/31"},
    }};
    // qBound clamps the index: 0 or less gives January, 17 or more the fourth quarter. Index 14
    // gives the year followed by "/04/01" and "/06/30".
    const auto& [debut, fin] = bornes.at(static_cast<std::size_t>(qBound(1, index, 16) - 1));
    return {annee + QLatin1String(debut), annee + QLatin1String(fin)};
}

std::vector<TotauxVentes> totauxVentes(TDataModule_TALVEX& module, const std::vector<PeriodeVentes>& periodes)
{
    // One zeroed result per period, so a period that gets no row keeps avecLignes false and zero
    // figures.
    std::vector<TotauxVentes> totaux(periodes.size());
    if (periodes.empty())
        return totaux;
    QVariantList valeurs;
    // Bound in the order the markers appear: the first then the last day of period 0, then those
    // of period 1, and so on.
    for (const PeriodeVentes& p : periodes)
        valeurs << p.premierJour << p.dernierJour;
    module.lecturePartagee(sqlTotaux(periodes.size()), valeurs, [&totaux](const QSqlQuery& q) {
        const auto numero = static_cast<std::size_t>(colonne::entier(q.value(0)));
        // Rows with no sale line are skipped, as are numbers outside the vector.
        if (numero >= totaux.size() || colonne::entier(q.value(3)) == 0)
            return;
        TotauxVentes& t = totaux[numero];
        t.avecLignes = true;
        t.cout = enFcfa(q.value(1));
        t.ventes = enFcfa(q.value(2));
        t.benefice = t.ventes - t.cout;
    });
    return totaux;
}

TotauxVentes totauxVentes(TDataModule_TALVEX& module, const QString& premierJour, const QString& dernierJour)
{
    // front is reached on a vector of exactly one element.
    return totauxVentes(module, std::vector<PeriodeVentes> {{premierJour, dernierJour}}).front();
}

TotauxVentes totauxVentes(TDataModule_TALVEX& module, const QDate& debut, const QDate& fin)
{
    return totauxVentes(module, dateEnTexte(debut), dateEnTexte(fin));
}

} // namespace talvex
