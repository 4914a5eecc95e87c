/*
 * Collects Google Benchmark results while they are printed, then prints them as a table against
 * targets; the command-line and load helpers sit beside it. ReportRuns, called by the library with
 * each batch of runs, fills m_mesures keyed by the full benchmark name. bilan walks the targets in
 * their given order and prints every kept measure whose name begins with the target's case. ms,
 * processeurMs and compteur read the same map, so they only see runs already reported. The option
 * helpers remove the arguments they read from argv.
 */
#include "bilan.h"

#include <QFile>
#include <QList>

#include <cstdio>

namespace talvex::bench {

Rapporteur::Rapporteur(std::vector<Cible> cibles)
    : m_cibles(std::move(cibles))
{
}

void Rapporteur::ReportRuns(const std::vector<Run>& runs)
{
    // The console output is printed first and unchanged; what follows only reads the runs.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // A run is kept when it is a plain run or the median aggregate; runs with an error and
        // every other aggregate (mean, deviation and so on) are skipped.
        const bool mediane = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !mediane))
            continue;
        // The key is "function/args", or the function name alone when the run has no arguments.
        std::string nom = run.run_name.function_name;
        if (!run.run_name.args.empty())
            nom += '/' + run.run_name.args;
        Mesure& m = m_mesures[nom];
        // With repetitions, plain runs overwrite one another and the median then overwrites them;
        // once a median is kept, later plain runs leave it in place.
        if (m.mediane && !mediane)
            continue;
        // GetTimeUnitMultiplier gives units per second, so dividing by 1e3 gives units per
        // millisecond: in nanoseconds that is 1e6, and 2,500,000 ns becomes 2.5 ms.
        const double parMs = benchmark::GetTimeUnitMultiplier(run.time_unit) / 1e3;
        m.ms = run.GetAdjustedRealTime() / parMs;
        m.processeurMs = run.GetAdjustedCPUTime() / parMs;
        for (const auto& [compteur, valeur] : run.counters)
            m.compteurs[compteur] = valeur.value;
        m.mediane = mediane;
    }
}

void Rapporteur::bilan() const
{
    std::printf("\n");
    ligne("Mesure",
          "Cas",
          QStringLiteral("Temps (ms)"),
          QStringLiteral("Proc. (ms)"),
          QStringLiteral("Cible"),
          QStringLiteral("Tenue"),
          QStringLiteral("Lignes"));
    // Targets print in their vector order; under each, names come in the map's sorted order, and a
    // name that begins with the cases of several targets is printed once under each.
    for (const Cible& c : m_cibles) {
        for (const auto& [nom, m] : m_mesures) {
            // rfind from position 0 is a prefix test.
            if (nom.rfind(c.cas, 0) != 0)
                continue;
            // The "lignes" counter, when the benchmark set one, fills the last column with no
            // decimals; otherwise that cell stays blank.
            const auto lignes = m.compteurs.find("lignes");
            // A target of 0 ms prints "-" in both the target and the holding columns; otherwise
            // the target holds only when the wall time is strictly below it.
            const bool cible = c.cibleMs > 0;
            ligne(c.mesure,
                  nom,
                  QString::number(m.ms, 'f', 3),
                  QString::number(m.processeurMs, 'f', 3),
                  cible ? QStringLiteral("< %1 ms").arg(c.cibleMs) : QStringLiteral("-"),
                  cible ? (m.ms < c.cibleMs ? QStringLiteral("oui") : QStringLiteral("NON")) : QStringLiteral("-"),
                  lignes == m.compteurs.end() ? QString() : QString::number(lignes->second, 'f', 0));
        }
    }
}

double Rapporteur::ms(const std::string& nom) const
{
    const auto it = m_mesures.find(nom);
    return it == m_mesures.end() ? -1 : it->second.ms;
}

double Rapporteur::processeurMs(const std::string& nom) const
{
    const auto it = m_mesures.find(nom);
    return it == m_mesures.end() ? -1 : it->second.processeurMs;
}

// The same -1 is returned for a missing benchmark and for a missing counter.
double Rapporteur::compteur(const std::string& nom, const std::string& compteur) const
{
    const auto it = m_mesures.find(nom);
    if (it == m_mesures.end())
        return -1;
    const auto valeur = it->second.compteurs.find(compteur);
    return valeur == it->second.compteurs.end() ? -1 : valeur->second;
}

// Columns are 42, 44, 12, 11, 10, 6 and 7 characters wide, joined by single spaces; padding never
// cuts, so a longer text pushes the following columns to the right.
void Rapporteur::ligne(const char* mesure,
                       const std::string& cas,
                       const QString& temps,
                       const QString& processeur,
                       const QString& cible,
                       const QString& tenue,
                       const QString& lignes)
{
    // Padded by characters, not bytes: the texts are French.
    const QString texte = QString::fromUtf8(mesure).leftJustified(42) + QLatin1Char(' ')
        + QString::fromStdString(cas).leftJustified(44) + QLatin1Char(' ') + temps.rightJustified(12) + QLatin1Char(' ')
        + processeur.rightJustified(11) + QLatin1Char(' ') + cible.rightJustified(10) + QLatin1Char(' ')
        + tenue.rightJustified(6) + QLatin1Char(' ') + lignes.rightJustified(7);
    std::printf("%s\n", texte.toUtf8().constData());
}

QByteArray chargeMoyenne()
{
    // The file's first three space-separated fields are the 1, 5 and 15 minute averages; a file
    // that cannot be opened, or fewer than three fields, gives "?".
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    const QList<QByteArray> champs = f.readAll().split(' ');
    return champs.size() >= 3 ? champs[0] + ' ' + champs[1] + ' ' + champs[2] : QByteArray("?");
}

namespace {

// Scans argv[1] to argv[argc - 1], keeps in place every argument not starting with the prefix and
// returns the text after the prefix of the last one that does; argc shrinks to the count kept. For
// {"prog", "--boutique=x", "-v"} it returns "x" and leaves argc 2 with argv {"prog", "-v"}.
// Without a match the default comes back and argv is unchanged.
QString option(int& argc, char** argv, const std::string& prefixe, const QString& defaut)
{
    QString valeur = defaut;
    int sortie = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(prefixe, 0) == 0)
            valeur = QString::fromLocal8Bit(argument.substr(prefixe.size()));
        else
            argv[sortie++] = argv[i];
    }
    argc = sortie;
    return valeur;
}

} // namespace

QString optionBoutique(int& argc, char** argv)
{
    return option(argc, argv, "--boutique=", QStringLiteral("boutique"));
}

QString optionTaille(int& argc, char** argv)
{
    return option(argc, argv, "--taille=", QStringLiteral("200k"));
}

} // namespace talvex::bench
