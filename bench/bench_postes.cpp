// Many tills selling at once against one PostgreSQL server: 1, 4, 16 and 32 till processes
// (this program started again with --poste) record sales for the same time through the
// program's own enregistrerVente, each on its own connection, in two series: as fast as they
// can (what the server can take), then at a till's pace (one sale a second on each till, far
// busier than a real till, whose sale takes tens of seconds to scan). For each count it prints
// the sales per second and the 50th and 99th percentiles of the time of a sale, then checks the
// database: every sale a till was told was recorded is there once, with its lines, the
// numbers follow each other without a gap or a repeat, and each article's stock went down by
// exactly what the tills sold.
//   talvex_bench_postes --boutique=DIR [--taille=20k|200k|1M] [--duree=SECONDS] [--postes=1,4,16,32]
//                       [--rythme=MS] (the pace of the second series; 0 leaves it out)
// Needs TALVEX_BENCH_PG (scripts/bench.sh --moteur=postgresql): the shop is loaded there.

#include "bilan.h"
#include "boutique.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/errors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace talvex;

namespace {

// The sale time to keep under at the 99th percentile with 16 tills.
constexpr double CIBLE_P99_MS = 50;
constexpr int LIGNES_MAX = 6;

// Articles the tills sell: one in 97, over the whole range of codes, as the data access
// benchmark takes them; their stock is compared before and after each round.
QMap<qint64, qint64> stocksEchantillon(TDataModule_TALVEX& module)
{
    QMap<qint64, qint64> stocks;
    module.lecturePartagee(
        QStringLiteral("SELECT codearticle, cantstock FROM tb_article WHERE codearticle % 97 = 0 "
                       "ORDER BY codearticle"),
        {},
        [&stocks](const QSqlQuery& q) { stocks.insert(colonne::entier(q.value(0)), colonne::entier(q.value(1))); });
    return stocks;
}

QString option(const QStringList& arguments, const QString& nom, const QString& defaut = {})
{
    const QString prefixe = QStringLiteral("--") + nom + QLatin1Char('=');
    for (const QString& a : arguments) {
        if (a.startsWith(prefixe))
            return a.mid(prefixe.size());
    }
    return defaut;
}

// --- One till -----------------------------------------------------------------------------

// A sale of 1 to LIGNES_MAX lines of the sampled articles, in the order of their codes (every
// writer takes article rows in that order).
TVente venteAuHasard(QRandomGenerator& hasard, const std::vector<qint64>& articles, int poste, const QDate& jour)
{
    TVente vente;
    vente.codevente = QStringLiteral("1"); // the recording takes the next free number
    vente.datevente = QDateTime(jour, QTime(12, 0));
    vente.codeutilisateur = QString::number(1 + poste % 20);
    vente.codeclient = QStringLiteral("1");
    std::vector<qint64> codes;
    const int lignes = 1 + static_cast<int>(hasard.bounded(LIGNES_MAX));
    while (std::ssize(codes) < lignes) {
        const qint64 code = articles[hasard.bounded(static_cast<quint32>(articles.size()))];
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    for (const qint64 code : codes) {
        auto ligne = std::make_unique<TDetailVenteArt>();
        ligne->codearticle = QString::number(code);
        ligne->cantart = 1 + static_cast<int>(hasard.bounded(3));
        ligne->prixventeunitaire = 100 + static_cast<double>(code % 50) * 25;
        vente.lignes.ajouter(std::move(ligne));
    }
    vente.calculerMontant();
    vente.montant_paye = vente.montant;
    return vente;
}

// Connects, says "pret", waits for a line on its input, sells for `duree` ms (a sale begun
// every `rythme` ms on average when not 0, at random between half and one and a half of it, so
// that the tills do not keep in step), then prints
// one line per sale ("vente <number> <µs> <lines>"), the quantities sold per article
// ("article <code> <quantity>"), the failures ("echec <message>") and "fin".
int poste(const QStringList& arguments)
{
    const int numero = option(arguments, QStringLiteral("poste")).toInt();
    const QDate jour = QDate::fromString(option(arguments, QStringLiteral("jour")), Qt::ISODate);
    const qint64 duree = option(arguments, QStringLiteral("duree-ms")).toLongLong();
    const qint64 rythme = option(arguments, QStringLiteral("rythme-ms")).toLongLong();
    QTextStream sortie(stdout);
    try {
        TDataModule_TALVEX module(ParametresConnexion::depuisUri(qEnvironmentVariable("TALVEX_BENCH_PG")));
        const TAccesDonneesuite acces(module);
        const std::vector<qint64> articles = [&] {
            const QMap<qint64, qint64> stocks = stocksEchantillon(module);
            return std::vector<qint64>(stocks.keyBegin(), stocks.keyEnd());
        }();
        if (articles.size() < LIGNES_MAX)
            throw Erreur(QStringLiteral("boutique trop petite"));
        QRandomGenerator hasard(static_cast<quint32>(1000 + numero));
        std::printf("pret\n");
        std::fflush(stdout);
        char go[16];
        if (!std::fgets(go, sizeof go, stdin))
            return 1;
        struct Vente
        {
            qint64 numero;
            qint64 microsecondes;
            int lignes;
        };
        std::vector<Vente> ventes;
        QMap<qint64, qint64> vendu;
        QStringList echecs;
        QElapsedTimer chrono;
        chrono.start();
        qint64 prochaine = 0;
        while (chrono.elapsed() < duree) {
            if (rythme > 0) {
                QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, prochaine - chrono.elapsed())));
                prochaine += rythme / 2 + static_cast<qint64>(hasard.bounded(static_cast<quint32>(rythme) + 1));
            }
            TVente vente = venteAuHasard(hasard, articles, numero, jour);
            const qint64 debut = chrono.nsecsElapsed();
            try {
                const qint64 n = acces.enregistrerVente(vente);
                if (n <= 0)
                    throw Erreur(QStringLiteral("vente non enregistrée"));
                ventes.push_back({n, (chrono.nsecsElapsed() - debut) / 1000, vente.lignes.nombre()});
                for (const auto& ligne : vente.lignes)
                    vendu[ligne->codearticle.toLongLong()] += ligne->cantart;
            } catch (const Erreur& e) {
                echecs << e.message();
            }
        }
        for (const Vente& v : ventes)
            sortie << "vente " << v.numero << ' ' << v.microsecondes << ' ' << v.lignes << '\n';
        for (auto it = vendu.cbegin(); it != vendu.cend(); ++it)
            sortie << "article " << it.key() << ' ' << it.value() << '\n';
        for (const QString& e : echecs)
            sortie << "echec " << QString(e).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
        sortie << "fin\n";
    } catch (const Erreur& e) {
        sortie << "echec " << e.message() << '\n';
        return 1;
    }
    return 0;
}

// --- The tills together ---------------------------------------------------------------------

struct Tour
{
    int postes = 0;
    double secondes = 0;
    std::vector<qint64> microsecondes;
    int lignes = 0;
    QList<qint64> numeros;
    QMap<qint64, qint64> vendu;
    QStringList echecs;
    // What the database holds against what the tills were told.
    QStringList fautes;
};

double percentile(std::vector<qint64> valeurs, double p)
{
    if (valeurs.empty())
        return 0;
    std::sort(valeurs.begin(), valeurs.end());
    const auto rang = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(valeurs.size()))) - 1;
    return static_cast<double>(valeurs[std::min(rang, valeurs.size() - 1)]) / 1000.0;
}

void lireSortie(Tour& tour, const QByteArray& sortie, int numero)
{
    bool fin = false;
    for (const QByteArray& l : sortie.split('\n')) {
        const QList<QByteArray> champs = l.split(' ');
        if (champs.front() == "vente" && champs.size() == 4) {
            tour.numeros << champs[1].toLongLong();
            tour.microsecondes.push_back(champs[2].toLongLong());
            tour.lignes += champs[3].toInt();
        } else if (champs.front() == "article" && champs.size() == 3) {
            tour.vendu[champs[1].toLongLong()] += champs[2].toLongLong();
        } else if (champs.front() == "echec") {
            tour.echecs << QStringLiteral("poste %1 : %2").arg(numero).arg(QString::fromUtf8(l.mid(6)));
        } else if (l == "fin") {
            fin = true;
        }
    }
    if (!fin)
        tour.echecs << QStringLiteral("poste %1 : arrêté avant la fin").arg(numero);
}

Tour lancerTour(const QString& programme, int postes, const QDate& jour, qint64 dureeMs, qint64 rythmeMs)
{
    Tour tour;
    tour.postes = postes;
    std::vector<std::unique_ptr<QProcess>> processus;
    for (int i = 0; i < postes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(programme,
                 {QStringLiteral("--poste=%1").arg(i + 1),
                  QStringLiteral("--jour=") + jour.toString(Qt::ISODate),
                  QStringLiteral("--duree-ms=%1").arg(dureeMs),
                  QStringLiteral("--rythme-ms=%1").arg(rythmeMs)});
        processus.push_back(std::move(p));
    }
    // Every till connected and ready before any sells.
    for (auto& p : processus) {
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(60000);
        p->readLine();
    }
    QElapsedTimer chrono;
    chrono.start();
    // Written at once to every till (QProcess sends only when waited on).
    for (auto& p : processus) {
        p->write("go\n");
        p->waitForBytesWritten(10000);
    }
    for (std::size_t i = 0; i < processus.size(); ++i) {
        QProcess& p = *processus[i];
        p.closeWriteChannel();
        p.waitForFinished(dureeMs + 600000);
        tour.secondes = std::max(tour.secondes, static_cast<double>(chrono.elapsed()) / 1000.0);
        lireSortie(tour, p.readAllStandardOutput(), static_cast<int>(i) + 1);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            tour.echecs << QStringLiteral("poste %1 : code de sortie %2").arg(i + 1).arg(p.exitCode());
    }
    return tour;
}

// What the database holds after the round, against what the tills were told: the sales
// recorded after `dernier` are exactly those, numbered from dernier + 1 without a gap, with
// their lines, and the stocks went down by what was sold. Returns the faults found.
QStringList
verifier(TDataModule_TALVEX& module, const Tour& tour, qint64 dernier, const QMap<qint64, qint64>& stocksAvant)
{
    QStringList fautes;
    QList<qint64> enBase;
    module.lecturePartagee(QStringLiteral("SELECT codevente FROM tb_vente WHERE codevente > ? ORDER BY codevente"),
                           {dernier},
                           [&enBase](const QSqlQuery& q) { enBase << colonne::entier(q.value(0)); });
    QList<qint64> annonces = tour.numeros;
    std::sort(annonces.begin(), annonces.end());
    if (std::adjacent_find(annonces.begin(), annonces.end()) != annonces.end())
        fautes << QStringLiteral("un numéro donné à deux ventes");
    if (enBase != annonces)
        fautes << QStringLiteral("%1 ventes en base pour %2 annoncées").arg(enBase.size()).arg(annonces.size());
    for (qsizetype i = 0; i < enBase.size(); ++i) {
        if (enBase[i] != dernier + 1 + i) {
            fautes << QStringLiteral("numéros non suivis à partir de %1").arg(enBase[i]);
            break;
        }
    }
    const qint64 lignes = colonne::entier(
        module.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_detailvente_art WHERE codevente > ?"), {dernier}));
    if (lignes != tour.lignes)
        fautes << QStringLiteral("%1 lignes en base pour %2 vendues").arg(lignes).arg(tour.lignes);
    const QMap<qint64, qint64> stocksApres = stocksEchantillon(module);
    int stocksFaux = 0;
    for (auto it = stocksAvant.cbegin(); it != stocksAvant.cend(); ++it) {
        if (stocksApres.value(it.key()) != it.value() - tour.vendu.value(it.key()))
            ++stocksFaux;
    }
    if (stocksFaux)
        fautes << QStringLiteral("%1 stocks faux").arg(stocksFaux);
    return fautes;
}

// The rounds of one series, each on a day of its own after the shop's history (`jour`, then
// the days after), checked against the database.
std::vector<Tour>
serie(TDataModule_TALVEX& module, const QList<int>& comptes, QDate& jour, qint64 dureeMs, qint64 rythmeMs)
{
    const TAccesDonneesuite acces(module);
    std::vector<Tour> tours;
    for (const int postes : comptes) {
        const qint64 dernier = acces.prochainNumero(Numerotation::Ventes);
        const QMap<qint64, qint64> stocks = stocksEchantillon(module);
        tours.push_back(lancerTour(QCoreApplication::applicationFilePath(), postes, jour, dureeMs, rythmeMs));
        tours.back().fautes = verifier(module, tours.back(), dernier, stocks);
        jour = jour.addDays(1);
        std::fprintf(stderr,
                     "%d caisses (rythme %lld ms) : %lld ventes\n",
                     postes,
                     static_cast<long long>(rythmeMs),
                     static_cast<long long>(tours.back().numeros.size()));
    }
    return tours;
}

// Prints the series' table; false when a sale failed, was lost or doubled.
bool imprimer(const char* titre, const std::vector<Tour>& tours)
{
    std::printf("\n%s\n", titre);
    std::printf("%7s %9s %10s %9s %9s %10s %7s %s\n",
                "caisses",
                "ventes",
                "ventes/s",
                "p50 ms",
                "p99 ms",
                "cible p99",
                "échecs",
                "contrôle");
    bool intact = true;
    for (const Tour& t : tours) {
        const double p99 = percentile(t.microsecondes, 99);
        const bool cible = t.postes == 16;
        intact = intact && t.fautes.isEmpty() && t.echecs.isEmpty();
        std::printf("%7d %9lld %10.1f %9.1f %9.1f %10s %7lld %s\n",
                    t.postes,
                    static_cast<long long>(t.numeros.size()),
                    static_cast<double>(t.numeros.size()) / t.secondes,
                    percentile(t.microsecondes, 50),
                    p99,
                    cible ? (p99 < CIBLE_P99_MS ? "< 50 oui" : "< 50 NON") : "",
                    static_cast<long long>(t.echecs.size()),
                    t.fautes.isEmpty() ? "rien de perdu ni de doublé"
                                       : qPrintable(t.fautes.join(QStringLiteral("; "))));
        for (const QString& e : t.echecs.mid(0, 5))
            std::printf("        %s\n", qPrintable(e));
    }
    return intact;
}

int coordonner(int argc, char** argv)
{
    const QString dossier = bench::optionBoutique(argc, argv);
    const QString taille = bench::optionTaille(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qint64 dureeMs
        = std::llround(option(arguments, QStringLiteral("duree"), QStringLiteral("10")).toDouble() * 1000);
    const qint64 rythmeMs = option(arguments, QStringLiteral("rythme"), QStringLiteral("1000")).toLongLong();
    QList<int> comptes;
    for (const QString& n : option(arguments, QStringLiteral("postes"), QStringLiteral("1,4,16,32")).split(u','))
        comptes << n.toInt();
    if (!bench::mesureSurPostgres()) {
        std::printf("Plusieurs caisses sur un serveur : PostgreSQL seulement (scripts/bench.sh --moteur=postgresql)\n");
        return 0;
    }
    const QString fichier = bench::preparerBoutique(dossier, bench::optionsDeTaille(taille));
    TDataModule_TALVEX module(bench::connexionDeMesure(fichier, {}));
    const QByteArray chargeAvant = bench::chargeMoyenne();
    QDate jour(2030, 1, 1);
    const std::vector<Tour> pleinRegime = serie(module, comptes, jour, dureeMs, 0);
    const std::vector<Tour> auRythme
        = rythmeMs > 0 ? serie(module, comptes, jour, dureeMs, rythmeMs) : std::vector<Tour>();
    std::printf("\nPlusieurs caisses sur un serveur PostgreSQL (%s, %.0f s par série ; charge %s -> %s)\n",
                qPrintable(taille),
                static_cast<double>(dureeMs) / 1000.0,
                chargeAvant.constData(),
                bench::chargeMoyenne().constData());
    // A missed time is printed; a sale failed, lost or doubled fails the run.
    bool intact = imprimer("Chaque caisse vend sans arrêt (ce que le serveur absorbe) :", pleinRegime);
    if (!auRythme.empty()) {
        const QByteArray titre
            = QStringLiteral("Chaque caisse commence une vente toutes les %1 ms en moyenne :").arg(rythmeMs).toUtf8();
        intact = imprimer(titre.constData(), auRythme) && intact;
    }
    return intact ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    try {
        if (!option(QCoreApplication::arguments(), QStringLiteral("poste")).isEmpty())
            return poste(QCoreApplication::arguments());
        return coordonner(argc, argv);
    } catch (const Erreur& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
