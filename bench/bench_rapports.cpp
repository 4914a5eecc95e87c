// Reports on the generated shop, written to PDF as the program writes them:
//   talvex_bench_rapports [--boutique=DIR] [--taille=20k|200k|1M] [Google Benchmark options]
// the client list (every client of the shop), the sale lines of one day and of one week,
// the shop's own "Ventes du jour" and "Résumé du jour" of a busy day, every sale in
// detail, and the time until the first page of the longest ones is ready for the preview.
// Each report runs once per repetition; the peak memory of the process is given beside.
// Then the statistics window, offscreen: the monthly chart of a year drawn after
// "Graphiquer", and again after a month is ticked.
#include "bilan.h"
#include "boutique.h"

#include "core/datamodule.h"
#include "core/etat.h"
#include "core/horloge.h"
#include "reports/formstatistic.h"
#include "reports/impression.h"
#include "reports/moteurrapports.h"
#include "reports/projetrapports.h"
#include "reports/rapportsarticles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace talvex;
using namespace talvex::rapports;

namespace {

std::unique_ptr<TDataModule_TALVEX> g_module;
QString g_dossierPdf;

double memoireMaxMo()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The sale lines of a period: one table over a join, read row by row.
const char* const LIGNES_VENTES = R"({
    "nom": "Bench_lignes_ventes", "titre": "Lignes de ventes", "parametres": ["periode"],
    "donnees": [{"nom": "L", "sql": [
        "SELECT tb_vente.codevente, tb_vente.sdatevente, tb_article.nom, tb_detailvente_art.cantart,",
        "tb_detailvente_art.prixventeunitaire, tb_detailvente_art.cantart * tb_detailvente_art.prixventeunitaire AS montant",
        "FROM tb_vente INNER JOIN tb_detailvente_art ON tb_detailvente_art.codevente = tb_vente.codevente",
        "INNER JOIN tb_article ON tb_article.codearticle = tb_detailvente_art.codearticle",
        "WHERE tb_vente.sdatevente BETWEEN ? AND ? ORDER BY tb_vente.codevente, tb_detailvente_art.id"],
        "valeurs": ["debut", "fin"]}],
    "entete_page": [{"bloc": "societe"}, {"texte": "VENTES DÉTAILLÉES {periode}", "style": "titre"}, {"filet": 1}],
    "pied_page": [{"bloc": "pied"}],
    "corps": [{"bande": "tableau", "donnees": "L", "colonnes": [
        {"titre": "Vente", "valeur": "{codevente}", "largeur": 10},
        {"titre": "Jour", "valeur": "{sdatevente}", "largeur": 13},
        {"titre": "Article", "valeur": "{nom}", "largeur": 42},
        {"titre": "Qté", "valeur": "{cantart|entier}", "largeur": 8, "alignement": "droite"},
        {"titre": "Prix", "valeur": "{prixventeunitaire|montant}", "largeur": 12, "alignement": "droite"},
        {"titre": "Montant", "valeur": "{montant|montant}", "largeur": 15, "alignement": "droite"}],
        "totaux": [{"libelle": "Total", "valeur": "{somme.montant|monnaie}", "style": "total"},
                   {"libelle": "Lignes", "valeur": "{nombre|entier}"}]}]
})";

// The shipped project with the bench's report added, in the working directory.
void ecrireProjet()
{
    QFile interne(ProjetRapports::cheminInterne());
    if (!interne.open(QIODevice::ReadOnly))
        throw std::runtime_error("projet de rapports introuvable");
    QJsonObject projet = QJsonDocument::fromJson(interne.readAll()).object();
    QJsonArray rapports = projet.value(QStringLiteral("rapports")).toArray();
    rapports.append(QJsonDocument::fromJson(LIGNES_VENTES).object());
    projet.insert(QStringLiteral("rapports"), rapports);
    QDir().mkpath(QStringLiteral("GUI/RAPPORTS"));
    QFile fichier(ProjetRapports::cheminFichier());
    if (!fichier.open(QIODevice::WriteOnly))
        throw std::runtime_error("projet de rapports impossible à écrire");
    fichier.write(QJsonDocument(projet).toJson());
}

TSociete societe()
{
    TSociete s;
    s.nom = QStringLiteral("BOUTIQUE DE MESURE");
    s.adresse = QStringLiteral("Avenue des essais");
    return s;
}

DemandeRapport demande(const QString& debut, const QString& fin)
{
    return {QStringLiteral("Bench_lignes_ventes"),
            {{QStringLiteral("debut"), debut}, {QStringLiteral("fin"), fin}},
            {{QStringLiteral("periode"), debut + QStringLiteral(" – ") + fin}}};
}

void enPdf(benchmark::State& state, const DemandeRapport& d)
{
    int pages = 0;
    for (auto _ : state)
        pages = rapportEnPdf(d, societe(), *g_module, QDir(g_dossierPdf).filePath(d.rapport + QStringLiteral(".pdf")));
    state.counters["pages"] = pages;
    state.counters["memoire_max_mo"] = memoireMaxMo();
}

// The busy day of the measures, as the day reports bind it.
const QString JOUR = QStringLiteral("2024/06/15");

// "Ventes du jour" › "Détaillé" of that day, or every sale in detail.
DemandeRapport ventesDetaillees(const QString& debut, const QString& fin, const QString& titre)
{
    return {QStringLiteral("Report_vente_detaille"),
            {{QStringLiteral("debut"), debut}, {QStringLiteral("fin"), fin}},
            {{QStringLiteral("periode_vente"), titre}}};
}

DemandeRapport ventesDuJour()
{
    return ventesDetaillees(JOUR, JOUR, QStringLiteral("Les ventes du jour(Détaillé)"));
}

// A month of every sale in detail: the time of a page of the whole history, in a tenth of
// its time or less.
DemandeRapport ventesDuMois()
{
    return ventesDetaillees(
        QStringLiteral("2024/06/01"), QStringLiteral("2024/06/30"), QStringLiteral("Les ventes de juin 2024"));
}

DemandeRapport toutesLesVentes()
{
    return ventesDetaillees(
        QStringLiteral("0000/00/00"), QStringLiteral("9999/99/99"), QStringLiteral("Toutes  les ventes"));
}

// "Ventes par articles": every article with its sale lines under it ("Toute"), or the
// articles sold in a period with their lines of the period.
DemandeRapport ventesParArticle(const QString& debut, const QString& fin, const QString& titre)
{
    const bool toutes = debut == QLatin1String("0000/00/00");
    return {QStringLiteral("Report_vente_par_art"),
            {{QStringLiteral("debut"), debut}, {QStringLiteral("fin"), fin}, {QStringLiteral("tous"), toutes ? 1 : 0}},
            {{QStringLiteral("periode_vente"), titre}}};
}

DemandeRapport ventesParArticleDuMois()
{
    return ventesParArticle(
        QStringLiteral("2024/06/01"), QStringLiteral("2024/06/30"), QStringLiteral("Du  01/06/2024  au  30/06/2024"));
}

DemandeRapport ventesParArticleToutes()
{
    return ventesParArticle(
        QStringLiteral("0000/00/00"), QStringLiteral("9999/99/99"), QStringLiteral("Toutes les ventes"));
}

DemandeRapport resumeDuJour()
{
    const qint64 ventes = colonne::entier(
        g_module->valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_vente WHERE sdatevente = ?"), {JOUR}));
    return {QStringLiteral("Resume_ventes"),
            {{QStringLiteral("debut"), JOUR}, {QStringLiteral("fin"), JOUR}},
            {{QStringLiteral("date_resume"), QStringLiteral("Résumé des ventes du 15/06/2024")},
             {QStringLiteral("cant_fact"), QString::number(ventes)}}};
}

// Until the first page of a report is laid out, as the preview shows it.
void premierePage(benchmark::State& state, const DemandeRapport& d)
{
    struct Premiere
    {
    };
    QImage mesure(1, 1, QImage::Format_RGB32);
    mesure.setDotsPerMeterX(qRound(1200 / 0.0254));
    mesure.setDotsPerMeterY(qRound(1200 / 0.0254));
    // The time measured ends when the first page is laid out, as the preview shows it; leaving
    // the report there (the rows not read, the statement stopped) is counted apart.
    double abandon = 0;
    for (auto _ : state) {
        QElapsedTimer chrono;
        chrono.start();
        double premiere = 0;
        const DocumentRapport document = preparerRapport(ProjetRapports::ouvrir(), d, societe(), *g_module);
        const MiseEnPage mise(document, mesure, document.page.paintRectPixels(1200).size());
        try {
            paginer(document, mise, [&](const PageCorps&) {
                premiere = static_cast<double>(chrono.nsecsElapsed()) / 1e9;
                throw Premiere {};
            });
        } catch (const Premiere&) {
        }
        state.SetIterationTime(premiere);
        abandon += static_cast<double>(chrono.nsecsElapsed()) / 1e9 - premiere;
    }
    state.counters["abandon_ms"] = benchmark::Counter(abandon * 1000 / static_cast<double>(state.iterations()));
}

// The statistics window's monthly chart of 2024, every month ticked: after "Graphiquer",
// then after one month is ticked again (the chart follows at once), painted each time.
void graphiqueMensuel(benchmark::State& state, bool parCase)
{
    QWidget principale;
    auto& fenetre = *new TForm_statistic(&principale);
    fenetre.show();
    fenetre.sPageControl_stat().setCurrentIndex(1);
    fenetre.cocherMois(true);
    fenetre.sEdit_annee().setText(QStringLiteral("2024"));
    fenetre.sBitBtn_graphClick();
    QListWidgetItem& juin = *fenetre.sCheckListBox_mois().item(5);
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        if (parCase) {
            juin.setCheckState(juin.checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        } else {
            fenetre.sBitBtn_graphClick();
        }
        fenetre.repaint();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    if (fenetre.barres().size() < 11)
        state.SkipWithError("le graphique n'a pas ses barres");
}

void enregistrer(const QString& taille)
{
    benchmark::RegisterBenchmark("rapport/liste des clients",
                                 [](benchmark::State& s) {
                                     enPdf(s, {QStringLiteral("Report_ClientsL"), {}, {}});
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark(
        "rapport/lignes d'un jour",
        [](benchmark::State& s) { enPdf(s, demande(QStringLiteral("2024/06/15"), QStringLiteral("2024/06/15"))); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark(
        "rapport/lignes d'une semaine",
        [](benchmark::State& s) { enPdf(s, demande(QStringLiteral("2024/06/10"), QStringLiteral("2024/06/16"))); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("rapport/première page de l'aperçu",
                                 [](benchmark::State& s) {
                                     premierePage(s,
                                                  demande(QStringLiteral("2024/06/10"), QStringLiteral("2024/06/16")));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("rapport/ventes du jour détaillées",
                                 [](benchmark::State& s) { enPdf(s, ventesDuJour()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("rapport/ventes d'un mois détaillées",
                                 [](benchmark::State& s) { enPdf(s, ventesDuMois()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("rapport/résumé du jour", [](benchmark::State& s) { enPdf(s, resumeDuJour()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("rapport/première page de toutes les ventes détaillées",
                                 [](benchmark::State& s) { premierePage(s, toutesLesVentes()); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark(
        "rapport/ventes par article d'un jour",
        [](benchmark::State& s) {
            enPdf(s, ventesParArticle(JOUR, JOUR, QStringLiteral("Du  15/06/2024  au  15/06/2024")));
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("rapport/ventes par article d'un mois",
                                 [](benchmark::State& s) { enPdf(s, ventesParArticleDuMois()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("rapport/première page des ventes par article d'un mois",
                                 [](benchmark::State& s) { premierePage(s, ventesParArticleDuMois()); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("rapport/première page des ventes par article, toutes",
                                 [](benchmark::State& s) { premierePage(s, ventesParArticleToutes()); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    // Every sale in detail: 1.5 million lines at 200k; at 1M, five times that is left out.
    if (taille != QLatin1String("1M")) {
        benchmark::RegisterBenchmark("rapport/toutes les ventes détaillées",
                                     [](benchmark::State& s) { enPdf(s, toutesLesVentes()); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    // The nine article reports of the report options, each to its first page.
    etat().seuilStock = QStringLiteral("10");
    etat().dateLimiteExpiration = QStringLiteral("31/12/2024");
    using V = VarianteArticles;
    const std::pair<const char*, V> articles[] = {
        {"tous", V::Tous},
        {"par catégorie", V::ParCategorie},
        {"sous le minimum", V::SousMinimum},
        {"au-dessus du minimum", V::AuDessusMinimum},
        {"stock sous 10", V::SousSeuil},
        {"stock au-dessus de 10", V::AuDessusSeuil},
        {"périmés", V::Expires},
        {"expirant avant le 31/12/2024", V::ExpirantAvant},
        {"périmés par catégorie", V::ExpiresParCategorie},
    };
    for (const auto& [nom, variante] : articles) {
        benchmark::RegisterBenchmark((std::string("rapport/articles ") + nom + ", première page").c_str(),
                                     [v = variante](benchmark::State& s) { premierePage(s, demandeArticles(v)); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    }
    benchmark::RegisterBenchmark("graphique/12 mois après Graphiquer",
                                 [](benchmark::State& s) { graphiqueMensuel(s, false); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    benchmark::RegisterBenchmark("graphique/12 mois après un mois coché",
                                 [](benchmark::State& s) { graphiqueMensuel(s, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
}

const std::vector<bench::Cible> CIBLES = {
    {"liste des clients en PDF", "rapport/liste des clients", 15000},
    {"lignes de ventes d'un jour en PDF", "rapport/lignes d'un jour", 0},
    {"lignes de ventes d'une semaine en PDF", "rapport/lignes d'une semaine", 0},
    {"première page dans l'aperçu", "rapport/première page de l'aperçu", 2000},
    {"\"Ventes du jour\" détaillées en PDF", "rapport/ventes du jour détaillées", 1000},
    {"\"Résumé du jour\" en PDF", "rapport/résumé du jour", 1000},
    {"ventes d'un mois détaillées en PDF", "rapport/ventes d'un mois détaillées", 0},
    {"première page de toutes les ventes détaillées", "rapport/première page de toutes les ventes", 2000},
    {"toutes les ventes détaillées en PDF", "rapport/toutes les ventes détaillées", 180000},
    {"ventes par article d'un jour en PDF", "rapport/ventes par article d'un jour", 0},
    {"ventes par article d'un mois en PDF", "rapport/ventes par article d'un mois", 0},
    {"première page des ventes par article d'un mois", "rapport/première page des ventes par article d'un", 2000},
    {"première page des ventes par article, toutes", "rapport/première page des ventes par article, toutes", 2000},
    {"rapport d'articles : première page", "rapport/articles ", 2000},
    {"graphique mensuel après \"Graphiquer\"", "graphique/12 mois après Graphiquer", 400},
    {"graphique mensuel après un mois coché", "graphique/12 mois après un mois coché", 400},
};

} // namespace

int main(int argc, char** argv)
{
    // Dates are read as the program reads them (its main does the same).
    horloge::fuseauLuUneFois();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString dossier = QDir(bench::optionBoutique(argc, argv)).absolutePath();
    const QString taille = bench::optionTaille(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    try {
        const QString source = bench::preparerBoutique(dossier, bench::optionsDeTaille(taille));
        // Reports only read: the shop itself, from a working directory of the run's own.
        QTemporaryDir travail;
        if (!travail.isValid() || !QDir::setCurrent(travail.path()))
            throw std::runtime_error("dossier de travail impossible");
        // TALVEX_BENCH_PDF keeps the documents written in that folder, to look at them.
        g_dossierPdf = qEnvironmentVariable("TALVEX_BENCH_PDF", travail.path());
        ecrireProjet();
        g_module = std::make_unique<TDataModule_TALVEX>(bench::connexionDeMesure(source, QString()));
        g_module->connexion();
        enregistrer(taille);
        bench::Rapporteur rapporteur(CIBLES);
        benchmark::RunSpecifiedBenchmarks(&rapporteur);
        rapporteur.bilan();
        std::printf("Charge moyenne de la machine : %s\n", bench::chargeMoyenne().constData());
        benchmark::Shutdown();
        g_module.reset();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "échec : %s\n", e.what());
        return 1;
    }
    return 0;
}
