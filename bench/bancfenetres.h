#pragma once

#include "bilan.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <string>
#include <vector>

// What the benchmarks of real windows, offscreen, share.
namespace talvex::bench {

// One action timed by `chrono`: its time is the iteration's, and is kept under `cas` for
// the table of the slowest actions.
void mesurer(const std::string& cas, benchmark::State& state, const QElapsedTimer& chrono);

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
