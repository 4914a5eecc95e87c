// Start-up of the workstation program, real windows offscreen, on the generated shop: from
// the program's start (its windows created in start-up order, the database opened where
// the program opens it) to the main window's first paint, as `main` does it.
//   talvex_bench_demarrage [--boutique=DIR] [--taille=20k|200k|1M] [Google Benchmark options]
// The program works on a copy of the shop, "demarrage.db" in the working directory (on
// PostgreSQL, the shop loaded into TALVEX_BENCH_PG's database).
#include "bancfenetres.h"
#include "boutique.h"

#include "core/datamodule.h"
#include "kit/messages.h"
#include "shell/formprinc.h"
#include "shell/programme.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace talvex;

constexpr const char* DEMARRAGE = "demarrage/fenetre principale peinte";

const std::vector<bench::Cible> CIBLES = {
    {"démarrage : fenêtre principale peinte", DEMARRAGE, 1000},
};

// Notes the first paint of the window it watches.
class PremierePeinture : public QObject
{
public:
    bool peinte = false;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint)
            peinte = true;
        return QObject::eventFilter(objet, evenement);
    }
};

std::optional<ParametresConnexion> g_boutique;

void BM_Demarrage(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer chrono;
        chrono.start();
        std::unique_ptr<TDataModule_TALVEX> donnees;
        {
            Programme programme([&donnees] {
                donnees = std::make_unique<TDataModule_TALVEX>(*g_boutique);
                donnees->connexion();
            });
            PremierePeinture peinture;
            programme.principale().installEventFilter(&peinture);
            programme.principale().afficherAgrandie();
            if (!QTest::qWaitFor([&peinture] { return peinture.peinte; }, 10000))
                state.SkipWithError("la fenêtre principale n'est jamais peinte");
            bench::mesurer(DEMARRAGE, state, chrono);
            programme.principale().removeEventFilter(&peinture);
        }
        donnees.reset();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bench::lancerBancFenetres(
        argc,
        argv,
        CIBLES,
        [](const QString& dossier, const QString& taille) {
            // No message may wait for an answer while measuring.
            remplacerRepondeur([](const DemandeMessage&) -> quint16 { return resultat::Ok; });
            g_boutique = bench::connexionDeMesure(bench::preparerBoutique(dossier, bench::optionsDeTaille(taille)),
                                                  QDir::current().absoluteFilePath(QStringLiteral("demarrage.db")));
            bench::enregistrerMesure(DEMARRAGE, BM_Demarrage, 10);
        },
        [] { g_boutique.reset(); });
}
