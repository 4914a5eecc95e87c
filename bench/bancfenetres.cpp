/*
 * Shared driver for benchmarks that time real windows offscreen. lancerBancFenetres builds the
 * application, reads the shop's folder and size, and lets Google Benchmark parse the remaining
 * arguments. It then calls `preparer`, which registers measures through enregistrerMesure. Each
 * iteration times one action by hand: mesurer hands that time to the benchmark and, like noter,
 * appends it to a per-case list in one static map. After the run, the table, the slowest-action
 * summary (pires) and the load average are printed, and terminer runs while the application still
 * exists.
 */
#include "bancfenetres.h"

#include "boutique.h"

#include "core/datamodule.h"
#include "core/horloge.h"
#include "shell/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <stdexcept>

namespace talvex::bench {

namespace {

std::map<std::string, std::vector<double>>& mesures()
{
    // One map for the whole process: noter fills it and pires reads it, so cases from every
    // measure share it.
    static std::map<std::string, std::vector<double>> m;
    return m;
}

void pires()
{
    std::printf("\n");
    Rapporteur::ligne("Action la plus lente",
                      "Cas",
                      QStringLiteral("Pire (ms)"),
                      QStringLiteral("Médiane"),
                      QStringLiteral("Moyenne"));
    for (auto& [nom, temps] : mesures()) {
        // Sorting in place puts the worst time at back() and the median at size/2; for {3, 1, 2}
        // the row reads worst 3, median 2, mean 2. A list is never empty, because noter creates it
        // with its first push_back.
        std::sort(temps.begin(), temps.end());
        const double somme = std::accumulate(temps.begin(), temps.end(), 0.0);
        Rapporteur::ligne("",
                          nom,
                          QString::number(temps.back(), 'f', 3),
                          QString::number(temps[temps.size() / 2], 'f', 3),
                          QString::number(somme / static_cast<double>(temps.size()), 'f', 3));
    }
}

} // namespace

void afficher(QWidget& fenetre)
{
    // Pending layout and update events run first, so repaint draws the window's current state
    // synchronously.
    QCoreApplication::processEvents();
    fenetre.repaint();
}

std::unique_ptr<TDataModule_TALVEX>
ouvrirCopieBoutique(const QString& dossier, const QString& taille, const QString& fichier)
{
    auto module = std::make_unique<TDataModule_TALVEX>(connexionDeMesure(
        preparerBoutique(dossier, optionsDeTaille(taille)), QDir::current().absoluteFilePath(fichier)));
    module->connexion();
    return module;
}

void enregistrerMesure(const std::string& nom, std::function<void(benchmark::State&)> mesure, int iterations)
{
    benchmark::RegisterBenchmark(nom.c_str(), std::move(mesure))
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(iterations);
}

double mesurer(const std::string& cas, benchmark::State& state, const QElapsedTimer& chrono)
{
    const double ms = static_cast<double>(chrono.nsecsElapsed()) / 1e6;
    // SetIterationTime takes seconds, so 12.5 ms becomes 0.0125. This manual time is what
    // UseManualTime in enregistrerMesure reports.
    state.SetIterationTime(ms / 1e3);
    noter(cas, ms);
    return ms;
}

void noter(const std::string& cas, double ms)
{
    mesures()[cas].push_back(ms);
}

int lancerBancFenetres(int argc,
                       char** argv,
                       const std::vector<Cible>& cibles,
                       const std::function<void(const QString& dossier, const QString& taille)>& preparer,
                       const std::function<void()>& terminer)
{
    // Only set when unset, so a platform chosen by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Dates are read as the program reads them (its main does the same).
    horloge::fuseauLuUneFois();
    TalvexApplication application(argc, argv);
    const QString dossier = optionBoutique(argc, argv);
    const QString taille = optionTaille(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown arguments return 2, kept apart from 1 for a thrown exception.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    try {
        preparer(dossier, taille);
        Rapporteur rapporteur(cibles);
        benchmark::RunSpecifiedBenchmarks(&rapporteur);
        rapporteur.bilan();
        pires();
        std::printf("\nCharge moyenne de la machine : %s\n", chargeMoyenne().constData());
        benchmark::Shutdown();
        terminer();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace talvex::bench
