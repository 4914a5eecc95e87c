// Speed of the catalogue's windows, offscreen, on the generated shop (200,000 articles):
//   liste/ouverture        "Gestion d'articles": the catalogue counted and the article list
//                          drawn with its first rows;
//   liste/defilement       one Page Down in the list's grid, until the new rows are drawn;
//   liste/saut             the scroll bar dragged to a random place, until drawn;
//   recherche/...          a word typed in the article search and Enter, until the list
//                          stands on the first match and is drawn.
//   talvex_bench_catalogue [--boutique=DIR] [--taille=20k|200k|1M] [Google Benchmark options]
// The windows work on a copy of the shop, "catalogue.db" in the working directory.
#include "bancfenetres.h"
#include "boutique.h"

#include "catalogue/fenetrescatalogue.h"
#include "catalogue/formarticles.h"
#include "catalogue/formfindarticle.h"
#include "core/datamodule.h"
#include "core/etat.h"
#include "core/modelecatalogue.h"
#include "kit/grouperadio.h"
#include "kit/messages.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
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
};

Contexte* g_contexte = nullptr;

TForm_Articles& liste()
{
    return *g_contexte->principale->findChild<TForm_Articles*>();
}

const std::vector<bench::Cible> CIBLES = {
    {"ouverture de la liste des articles", "liste/ouverture", 300},
    {"défilement d'une page de la liste", "liste/defilement", 16},
    {"saut de la barre de défilement", "liste/saut", 50},
    {"recherche d'article, liste positionnée", "recherche/", 100},
};

constexpr const char* OUVERTURE = "liste/ouverture";
constexpr const char* DEFILEMENT = "liste/defilement";
constexpr const char* SAUT = "liste/saut";

void BM_Ouverture(benchmark::State& state)
{
    int lignes = 0;
    for (auto _ : state) {
        QElapsedTimer chrono;
        QTimer::singleShot(0, [&] {
            bench::afficher(liste());
            bench::mesurer(OUVERTURE, state, chrono);
            lignes = liste().modele().rowCount();
            liste().reject();
        });
        chrono.start();
        ouvrirArticles(*g_contexte->principale);
    }
    state.counters["lignes"] = lignes;
}

void BM_Defilement(benchmark::State& state)
{
    liste().rafraichir();
    liste().show();
    if (!QTest::qWaitForWindowExposed(&liste()))
        state.SkipWithError("la liste ne s'affiche pas");
    QTableView& grille = liste().grille();
    grille.setFocus();
    liste().choisir(0);
    bench::afficher(liste());
    int pas = 0;
    for (auto _ : state) {
        QElapsedTimer chrono;
        chrono.start();
        // Down through the catalogue, then back up, a page at a time.
        QTest::keyClick(&grille, (pas / 150) % 2 == 0 ? Qt::Key_PageDown : Qt::Key_PageUp);
        bench::afficher(liste());
        bench::mesurer(DEFILEMENT, state, chrono);
        ++pas;
    }
    state.counters["ligne"] = liste().ligneCourante();
}

void BM_Saut(benchmark::State& state)
{
    QScrollBar* barre = liste().grille().verticalScrollBar();
    QRandomGenerator hasard(7);
    for (auto _ : state) {
        const int position = static_cast<int>(hasard.bounded(barre->maximum() + 1));
        QElapsedTimer chrono;
        chrono.start();
        barre->setValue(position);
        bench::afficher(liste());
        bench::mesurer(SAUT, state, chrono);
    }
    liste().hide();
}

struct Recherche
{
    const char* nom;
    int critere;
    int comparaison;
    const char* mot;
};

const Recherche RECHERCHES[] = {
    {"recherche/code commence 61812", 0, 0, "61812"},
    {"recherche/code egal", 0, 2, "618120021"},
    {"recherche/code contient 4242", 0, 1, "4242"},
    {"recherche/nom commence savon", 1, 0, "savon"},
    {"recherche/nom contient lait", 1, 1, "lait"},
    {"recherche/description contient marseille", 2, 1, "marseille"},
    {"recherche/nom egal sans resultat", 1, 2, "qzxw"},
};

void rechercher(benchmark::State& state, const Recherche& r)
{
    liste().show();
    auto* fenetre = g_contexte->principale->findChild<TForm_Find_Article*>();
    fenetre->findChild<TGroupeRadio*>(QStringLiteral("sRadioGroupCritere"))->setItemIndex(r.critere);
    fenetre->findChild<TGroupeRadio*>(QStringLiteral("sRadioGroupCritere2"))->setItemIndex(r.comparaison);
    auto* champ = fenetre->findChild<QLineEdit*>(QStringLiteral("edtFinded"));
    int ligne = -1;
    for (auto _ : state) {
        QElapsedTimer chrono;
        QTimer::singleShot(0, [&] {
            champ->setText(QString::fromUtf8(r.mot));
            chrono.start();
            QTest::keyClick(champ, Qt::Key_Return);
            bench::afficher(liste());
            bench::mesurer(r.nom, state, chrono);
            ligne = liste().ligneCourante();
            if (fenetre->isVisible())
                fenetre->reject();
        });
        liste().RechercherClick();
    }
    state.counters["ligne"] = ligne;
    liste().hide();
}

void enregistrer()
{
    bench::enregistrerMesure(OUVERTURE, BM_Ouverture, 20);
    bench::enregistrerMesure(DEFILEMENT, BM_Defilement, 300);
    bench::enregistrerMesure(SAUT, BM_Saut, 60);
    for (const Recherche& r : RECHERCHES)
        bench::enregistrerMesure(
            r.nom, [r](benchmark::State& state) { rechercher(state, r); }, 15);
}

void preparer(Contexte& c, const QString& dossier, const QString& taille)
{
    c.module = bench::ouvrirCopieBoutique(dossier, taille, QStringLiteral("catalogue.db"));
    reinitialiserEtat();
    // A search without a match answers its warning at once.
    remplacerRepondeur([](const DemandeMessage&) -> quint16 { return resultat::Ok; });
    c.principale = std::make_unique<QWidget>();
    creerFenetresCatalogue(*c.principale);
}

} // namespace

int main(int argc, char** argv)
{
    Contexte c;
    g_contexte = &c;
    return bench::lancerBancFenetres(
        argc,
        argv,
        CIBLES,
        [&c](const QString& dossier, const QString& taille) {
            preparer(c, dossier, taille);
            enregistrer();
        },
        [&c] {
            c.principale.reset();
            g_contexte = nullptr;
        });
}
