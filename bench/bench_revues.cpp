// Speed of the review windows of recorded sales and supplies, real windows offscreen, on
// the generated shop (300,000 sales, 20,000 supplies):
//   opening     the window shown, until it is drawn listing every sale or supply with the
//               lines and article of the first;
//   next        Down in the grid, until the next one's lines and article panel are drawn;
//   jump        a row far away made current (the navigator's last button, a search), until
//               its lines and article are drawn.
//   talvex_bench_revues [--boutique=DIR] [Google Benchmark options]
// The windows work on a copy of the shop, "revues.db" in the working directory.
#include "bancfenetres.h"
#include "boutique.h"

#include "core/datamodule.h"
#include "core/etat.h"
#include "kit/messages.h"
#include "sales/formventemod.h"
#include "shell/application.h"
#include "supplies/formapprovmod.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTableView>
#include <QtTest>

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

const std::vector<bench::Cible> CIBLES = {
    {"revue des ventes : ouverture, toutes les ventes", "ventes/ouverture", 300},
    {"revue des ventes : vente suivante, lignes et article", "ventes/suivante", 50},
    {"revue des ventes : saut vers une vente lointaine", "ventes/saut", 50},
    {"revue des approvisionnements : ouverture", "approvisionnements/ouverture", 300},
    {"revue des approvisionnements : suivant, lignes et article", "approvisionnements/suivant", 50},
    {"revue des approvisionnements : saut lointain", "approvisionnements/saut", 50},
};

void ouverture(benchmark::State& state, TFenetreRevue& fenetre, const std::string& nom)
{
    int lignes = 0;
    for (auto _ : state) {
        fenetre.hide();
        QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        fenetre.show();
        bench::afficher(fenetre);
        bench::mesurer(nom, state, chrono);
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
    bench::afficher(fenetre);
    for (auto _ : state) {
        QElapsedTimer chrono;
        chrono.start();
        QTest::keyClick(&grille, Qt::Key_Down);
        bench::afficher(fenetre);
        bench::mesurer(nom, state, chrono);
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
        bench::afficher(fenetre);
        bench::mesurer(nom, state, chrono);
    }
}

void enregistrer(Contexte& c)
{
    const std::pair<const char*, TFenetreRevue*> revues[]
        = {{"ventes", c.ventes}, {"approvisionnements", c.approvisionnements}};
    for (const auto& [genre, fenetre] : revues) {
        const std::string g = genre;
        TFenetreRevue* f = fenetre;
        bench::enregistrerMesure(
            g + "/ouverture", [f, g](benchmark::State& s) { ouverture(s, *f, g + "/ouverture"); }, 20);
        const std::string next = g == "ventes" ? "/suivante" : "/suivant";
        bench::enregistrerMesure(
            g + next, [f, g, next](benchmark::State& s) { suivant(s, *f, g + next); }, 300);
        bench::enregistrerMesure(
            g + "/saut", [f, g](benchmark::State& s) { saut(s, *f, g + "/saut"); }, 100);
    }
}

void preparer(Contexte& c, const QString& dossier, const QString& taille)
{
    c.module = bench::ouvrirCopieBoutique(dossier, taille, QStringLiteral("revues.db"));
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
    Contexte c;
    return bench::lancerBancFenetres(
        argc,
        argv,
        CIBLES,
        [&c](const QString& dossier, const QString& taille) {
            preparer(c, dossier, taille);
            enregistrer(c);
        },
        [&c] { c.principale.reset(); });
}
