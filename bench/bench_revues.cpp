// Speed of the review windows of recorded sales and supplies, real windows offscreen, on
// the generated shop (300,000 sales, 20,000 supplies):
//   opening     the window shown, until it is drawn listing every sale or supply with the
//               lines and article of the first;
//   next        Down in the grid, until the next one's lines and article panel are drawn;
//   jump        a row far away made current (the navigator's last button, a search), until
//               its lines and article are drawn.
//   talvex_bench_revues [--boutique=DIR] [Google Benchmark options]
// The windows work on a copy of the shop, "revues.db" in the working directory.
#include "bilan.h"
#include "boutique.h"

#include "core/datamodule.h"
#include "core/etat.h"
#include "sales/formventemod.h"
#include "shell/application.h"
#include "kit/messages.h"
#include "supplies/formapprovmod.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace talvex;

struct Contexte
{
    std::unique_ptr<TDataModule_TALVEX> module;
    std::unique_ptr<QWidget> principale;
    TFenetreRevue* ventes = nullptr;
    TFenetreRevue* approvisionnements = nullptr;
};

Contexte* g_contexte = nullptr;

void afficher(QWidget& fenetre)
{
    QCoreApplication::processEvents();
    fenetre.repaint();
}

const std::vector<bench::Cible> CIBLES = {
    {"revue des ventes : ouverture, toutes les ventes", "ventes/ouverture", 300},
    {"revue des ventes : vente suivante, lignes et article", "ventes/suivante", 50},
    {"revue des ventes : saut vers une vente lointaine", "ventes/saut", 50},
    {"revue des approvisionnements : ouverture", "approvisionnements/ouverture", 300},
    {"revue des approvisionnements : suivant, lignes et article", "approvisionnements/suivant", 50},
    {"revue des approvisionnements : saut lointain", "approvisionnements/saut", 50},
};

std::map<std::string, std::vector<double>> g_mesures;

void mesurer(const std::string& nom, benchmark::State& state, const QElapsedTimer& chrono)
{
    const double ms = static_cast<double>(chrono.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1e3);
    g_mesures[nom].push_back(ms);
}

void pires()
{
    std::printf("\n");
    bench::Rapporteur::ligne("Action la plus lente", "Cas", QStringLiteral("Pire (ms)"), QStringLiteral("Médiane"));
    for (auto& [nom, temps] : g_mesures) {
        std::sort(temps.begin(), temps.end());
        bench::Rapporteur::ligne(
            "", nom, QString::number(temps.back(), 'f', 3), QString::number(temps[temps.size() / 2], 'f', 3));
    }
}

void ouverture(benchmark::State& state, TFenetreRevue& fenetre, const std::string& nom)
{
    int lignes = 0;
    for (auto _ : state) {
        fenetre.hide();
        QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        fenetre.show();
        afficher(fenetre);
        mesurer(nom, state, chrono);
        lignes = fenetre.mouvements().rowCount();
    }
    state.counters["lignes"] = lignes;
    if (lignes == 0 || fenetre.lignes().rowCount() == 0)
        state.SkipWithError("rien n'est listé");
}

void suivant(benchmark::State& state, TFenetreRevue& fenetre, const std::string& nom)
{
    QTableView& grille = fenetre.grilleMouvements();
    grille.setFocus();
    fenetre.choisirMouvement(0);
    afficher(fenetre);
    for (auto _ : state) {
        QElapsedTimer chrono;
        chrono.start();
        QTest::keyClick(&grille, Qt::Key_Down);
        afficher(fenetre);
        mesurer(nom, state, chrono);
    }
    if (fenetre.numeroCourant() == fenetre.mouvements().liste().numero(0))
        state.SkipWithError("la grille n'a pas avancé");
}

void saut(benchmark::State& state, TFenetreRevue& fenetre, const std::string& nom)
{
    const int n = fenetre.mouvements().rowCount();
    int i = 0;
    for (auto _ : state) {
        // Spread over the whole list, never on a page already read.
        const int ligne = static_cast<int>((static_cast<qint64>(i++) * 7919 * 211) % n);
        QElapsedTimer chrono;
        chrono.start();
        fenetre.choisirMouvement(ligne);
        afficher(fenetre);
        mesurer(nom, state, chrono);
    }
}

void enregistrer(Contexte& c)
{
    const std::pair<const char*, TFenetreRevue*> revues[]
        = {{"ventes", c.ventes}, {"approvisionnements", c.approvisionnements}};
    for (const auto& [genre, fenetre] : revues) {
        const std::string g = genre;
        TFenetreRevue* f = fenetre;
        benchmark::RegisterBenchmark((g + "/ouverture").c_str(),
                                     [f, g](benchmark::State& s) { ouverture(s, *f, g + "/ouverture"); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(20);
        const std::string next = g == "ventes" ? "/suivante" : "/suivant";
        benchmark::RegisterBenchmark((g + next).c_str(),
                                     [f, g, next](benchmark::State& s) { suivant(s, *f, g + next); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(300);
        benchmark::RegisterBenchmark((g + "/saut").c_str(), [f, g](benchmark::State& s) { saut(s, *f, g + "/saut"); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(100);
    }
}

void preparer(Contexte& c, const QString& dossier, const QString& taille)
{
    const QString base = QDir::current().absoluteFilePath(QStringLiteral("revues.db"));
    c.module = std::make_unique<TDataModule_TALVEX>(
        bench::connexionDeMesure(bench::preparerBoutique(dossier, bench::optionsDeTaille(taille)), base));
    c.module->connexion();
    reinitialiserEtat();
    remplacerRepondeur([](const DemandeMessage&) -> quint16 { return resultat::Ok; });
    c.principale = std::make_unique<QWidget>();
    c.ventes = new TForm_Vente_mod(c.principale.get());
    c.approvisionnements = new TForm_approv_mod(c.principale.get());
    for (TFenetreRevue* f : {c.ventes, c.approvisionnements}) {
        f->show();
        if (!QTest::qWaitForWindowExposed(f))
            throw std::runtime_error("une fenêtre de revue ne s'affiche pas");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TalvexApplication application(argc, argv);
    const QString dossier = bench::optionBoutique(argc, argv);
    const QString taille = bench::optionTaille(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    try {
        Contexte c;
        g_contexte = &c;
        preparer(c, dossier, taille);
        enregistrer(c);
        bench::Rapporteur rapporteur(CIBLES);
        benchmark::RunSpecifiedBenchmarks(&rapporteur);
        rapporteur.bilan();
        pires();
        std::printf("\nCharge moyenne de la machine : %s\n", bench::chargeMoyenne().constData());
        benchmark::Shutdown();
        c.principale.reset();
        g_contexte = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
