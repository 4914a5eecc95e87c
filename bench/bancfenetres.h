#pragma once

#include "bilan.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace talvex {
class TDataModule_TALVEX;
}

// What the benchmarks of real windows, offscreen, share.
namespace talvex::bench {

// Lets the window lay out and draw what changed, as the event loop would before the next key.
void afficher(QWidget& fenetre);

// A copy of the shop of that size built in `dossier` (generated when missing), as `fichier`
// in the working directory, opened as the program's data module (on PostgreSQL, the shop
// loaded into TALVEX_BENCH_PG's database: see connexionDeMesure).
std::unique_ptr<TDataModule_TALVEX>
ouvrirCopieBoutique(const QString& dossier, const QString& taille, const QString& fichier);

// Registers a measure whose iterations time one action each by hand (mesurer), shown in
// milliseconds.
void enregistrerMesure(const std::string& nom, std::function<void(benchmark::State&)> mesure, int iterations);

// One action timed by `chrono`: its time is the iteration's, and is kept under `cas` for
// the table of the slowest actions. Returns the time in milliseconds.
double mesurer(const std::string& cas, benchmark::State& state, const QElapsedTimer& chrono);
// Keeps a time already measured under one more case of the table of the slowest actions.
void noter(const std::string& cas, double ms);

// The whole program: the application offscreen, the shop's folder (--boutique) and size
// (--taille), then `preparer(dossier, taille)` (which registers the benchmarks), the run,
// the table against `cibles`, the slowest action of each case, and `terminer()` before the
// application goes.
int lancerBancFenetres(int argc,
                       char** argv,
                       const std::vector<Cible>& cibles,
                       const std::function<void(const QString& dossier, const QString& taille)>& preparer,
                       const std::function<void()>& terminer);

} // namespace talvex::bench
