// Reports on the generated shop, written to PDF as the program writes them:
//   talvex_bench_rapports [--boutique=DIR] [--taille=20k|200k|1M] [Google Benchmark options]
// the client list (every client of the shop), the sale lines of one day and of one week,
// and the time until the first page of the longest one is ready for the preview. Each
// report runs once per repetition; the peak memory of the process is given beside.
#include "bilan.h"
#include "boutique.h"

#include "core/datamodule.h"
#include "reports/impression.h"
#include "reports/moteurrapports.h"
#include "reports/projetrapports.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/resource.h>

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

// Until the first page of the week's lines is laid out, as the preview shows it.
void premierePage(benchmark::State& state)
{
    struct Premiere
    {
    };
    const DemandeRapport d = demande(QStringLiteral("2024/06/10"), QStringLiteral("2024/06/16"));
    QImage mesure(1, 1, QImage::Format_RGB32);
    mesure.setDotsPerMeterX(qRound(1200 / 0.0254));
    mesure.setDotsPerMeterY(qRound(1200 / 0.0254));
    for (auto _ : state) {
        const DocumentRapport document = preparerRapport(ProjetRapports::ouvrir(), d, societe(), *g_module);
        const MiseEnPage mise(document, mesure, document.page.paintRectPixels(1200).size());
        try {
            paginer(document, mise, [](const PageCorps&) { throw Premiere {}; });
        } catch (const Premiere&) {
        }
    }
}

void enregistrer()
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
    benchmark::RegisterBenchmark("rapport/première page de l'aperçu", premierePage)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
}

const std::vector<bench::Cible> CIBLES = {
    {"liste des clients en PDF", "rapport/liste des clients", 15000},
    {"lignes de ventes d'un jour en PDF", "rapport/lignes d'un jour", 0},
    {"lignes de ventes d'une semaine en PDF", "rapport/lignes d'une semaine", 0},
    {"première page dans l'aperçu", "rapport/première page de l'aperçu", 2000},
};

} // namespace

int main(int argc, char** argv)
{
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
        g_dossierPdf = travail.path();
        ecrireProjet();
        ParametresConnexion parametres;
        parametres.moteur = Moteur::SQLite;
        parametres.fichier = source;
        g_module = std::make_unique<TDataModule_TALVEX>(parametres);
        g_module->connexion();
        enregistrer();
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
