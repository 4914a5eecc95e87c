// One login, as the login window runs it, with the program's own digest costs: the right
// password, a refused one (kept in the journal of refusals), and the first login of an
// account whose digest is still of the MD5 form (checked, then made again in Argon2id).
//   talvex_bench_connexion [Google Benchmark options]
// Works on a fresh database of its own, "connexion.db" in a temporary folder (on PostgreSQL,
// TALVEX_BENCH_PG's database, whose shop keeps its rows: the account measured is added to it).
#include "bilan.h"
#include "boutique.h"

#include "core/authentification.h"
#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/empreinte.h"
#include "core/horloge.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

using namespace talvex;

const QString LOGIN = QStringLiteral("banc-connexion");
const QString MOT_DE_PASSE = QStringLiteral("Banc-2024");

const std::vector<bench::Cible> CIBLES = {
    {"connexion : mot de passe juste", "connexion/mot de passe juste", 500},
    {"connexion : mot de passe refusé", "connexion/mot de passe refuse", 500},
    {"connexion : première, empreinte MD5 refaite", "connexion/empreinte MD5 refaite", 1000},
};

struct Contexte
{
    std::unique_ptr<TDataModule_TALVEX> module;
    QString code;
};

Contexte* g_contexte = nullptr;

TAccesDonneesuite acces()
{
    return TAccesDonneesuite(*g_contexte->module);
}

void connecter(benchmark::State& state, const QString& motDePasse, IssueConnexion attendue)
{
    const ResultatConnexion r = verifierConnexion(acces(), LOGIN, motDePasse);
    if (r.issue != attendue)
        state.SkipWithError("issue inattendue");
}

void BM_MotDePasseJuste(benchmark::State& state)
{
    for (auto _ : state)
        connecter(state, MOT_DE_PASSE, IssueConnexion::Reussie);
}

void BM_MotDePasseRefuse(benchmark::State& state)
{
    for (auto _ : state) {
        connecter(state, QStringLiteral("faux"), IssueConnexion::MotDePasseIncorrect);
        // The account never reaches its wait: each refusal is the first of its run.
        state.PauseTiming();
        acces().accepterMotDePasse(g_contexte->code, {}, {});
        state.ResumeTiming();
    }
}

void BM_EmpreinteMD5Refaite(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        acces().modifierMotDePasse(g_contexte->code, empreinteMD5(MOT_DE_PASSE));
        state.ResumeTiming();
        connecter(state, MOT_DE_PASSE, IssueConnexion::Reussie);
    }
}

ParametresConnexion parametres(const QTemporaryDir& dossier)
{
    if (bench::mesureSurPostgres())
        return ParametresConnexion::depuisUri(qEnvironmentVariable("TALVEX_BENCH_PG").trimmed());
    ParametresConnexion p;
    p.moteur = Moteur::SQLite;
    p.fichier = QDir(dossier.path()).absoluteFilePath(QStringLiteral("connexion.db"));
    return p;
}

} // namespace

BENCHMARK(BM_MotDePasseJuste)->Name("connexion/mot de passe juste")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MotDePasseRefuse)->Name("connexion/mot de passe refuse")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmpreinteMD5Refaite)
    ->Name("connexion/empreinte MD5 refaite")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    horloge::fuseauLuUneFois();
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    try {
        const QTemporaryDir dossier;
        Contexte c;
        c.module = std::make_unique<TDataModule_TALVEX>(parametres(dossier));
        c.module->executer(QStringLiteral("DELETE FROM tb_utilisateur WHERE login=?"), {LOGIN});
        c.module->executer(
            QStringLiteral("INSERT INTO tb_utilisateur (nom, prenom, login, pass, config, statut) "
                           "VALUES (?, ?, ?, ?, 3, '1')"),
            {QStringLiteral("Banc"), QStringLiteral("Connexion"), LOGIN, empreinteMotDePasse(MOT_DE_PASSE)});
        c.code = colonne::texte(c.module->valeurUnique(
            QStringLiteral("SELECT codeutilisateur FROM tb_utilisateur WHERE login=?"), {LOGIN}));
        g_contexte = &c;
        bench::Rapporteur rapporteur(CIBLES);
        const QByteArray chargeAvant = bench::chargeMoyenne();
        benchmark::RunSpecifiedBenchmarks(&rapporteur);
        rapporteur.bilan();
        std::printf("Charge moyenne de la machine (1, 5, 15 min) : avant %s, après %s\n",
                    chargeAvant.constData(),
                    bench::chargeMoyenne().constData());
        benchmark::Shutdown();
        c.module->executer(QStringLiteral("DELETE FROM tb_refus_connexion WHERE codeutil=?"), {c.code});
        c.module->executer(QStringLiteral("DELETE FROM tb_utilisateur WHERE login=?"), {LOGIN});
        g_contexte = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "échec : %s\n", e.what());
        return 1;
    }
    return 0;
}
