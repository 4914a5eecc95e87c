// Two workstations recording sales at the same moment on one database: every sale gets
// its own number, keeps all its lines, and the stock goes down by exactly what was sold.
// Sales and supplies deleted from the reviews meanwhile wait for the tills (and the tills
// for them) without ever deadlocking.

#include "core/corrections.h"
#include "core/errors.h"
#include "core/statistiques.h"
#include "postevendeur.h"
#include "support/boutiquedetest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <QThread>

#include <algorithm>
#include <memory>

using namespace talvex;
using namespace talvex::test;

namespace {

constexpr int VENTES_PAR_POSTE = 200;
constexpr int STOCK_INITIAL = 100000;

} // namespace

class TestPostes : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    TDataModule_TALVEX& m() { return base->module(); }

private slots:
    void init() { base = std::make_unique<BaseDeTest>(); }
    void cleanup() { base.reset(); }

    void ventesSimultanees();
    void suppressionsPendantLesVentes();
    void demarragesSimultanesSurFichierNeuf();
};

void TestPostes::ventesSimultanees()
{
    const qint64 articles[] = {6111, 1150, 6111000000007};
    for (qint64 a : articles)
        creerArticle(m(), a, "article", STOCK_INITIAL);

    QProcess postes[2];
    for (int i = 0; i < 2; ++i) {
        preparerPoste(postes[i], base->parametres(), VENTES_PAR_POSTE, i + 1);
        postes[i].start();
    }
    QMap<qint64, qint64> vendu;
    qint64 lignesVendues = 0;
    for (QProcess& poste : postes) {
        QVERIFY2(poste.waitForFinished(240000), "a workstation did not finish");
        const QString erreurs = QString::fromUtf8(poste.readAllStandardError());
        QVERIFY2(poste.exitStatus() == QProcess::NormalExit && poste.exitCode() == 0, qPrintable(erreurs));
        for (const QString& ligne : QString::fromUtf8(poste.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList champs = ligne.split(' ');
            if (champs.at(0) == "lignes")
                lignesVendues += champs.at(1).toLongLong();
            else
                vendu[champs.at(0).toLongLong()] += champs.at(1).toLongLong();
        }
    }

    const int total = 2 * VENTES_PAR_POSTE;
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_vente"), total);
    QCOMPARE(compter(m(), "SELECT COUNT(DISTINCT codevente) FROM tb_vente"), total);
    QCOMPARE(compter(m(), "SELECT MIN(codevente) FROM tb_vente"), 1);
    QCOMPARE(compter(m(), "SELECT MAX(codevente) FROM tb_vente"), total);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_detailvente_art"), lignesVendues);
    // Each sale kept its own lines: its total is the sum of the lines under its number.
    QCOMPARE(compter(m(),
                     "SELECT COUNT(*) FROM tb_vente v WHERE montant <> (SELECT SUM(cantart * prixventeunitaire) "
                     "FROM tb_detailvente_art d WHERE d.codevente = v.codevente)"),
             0);
    // The sums per day followed both workstations' lines.
    const TotauxVentes t = totauxVentes(m(), "0000/00/00", "9999/99/99");
    QCOMPARE(t.ventes, double(compter(m(), "SELECT SUM(cantart * prixventeunitaire) FROM tb_detailvente_art")));
    QCOMPARE(t.cout, double(compter(m(), "SELECT SUM(cantart * 500) FROM tb_detailvente_art")));
    for (qint64 a : articles) {
        QVERIFY(vendu.value(a) > 0);
        QCOMPARE(compter(m(), "SELECT SUM(cantart) FROM tb_detailvente_art WHERE codearticle=?", {a}), vendu.value(a));
        QCOMPARE(stock(m(), a), STOCK_INITIAL - vendu.value(a));
    }
}

// Two tills sell carts whose articles come in opposite orders while the reviews delete one
// sale in ten and the supplies recorded before: no sale and no deletion fails, and the
// stock and the day's sums hold exactly what remains.
void TestPostes::suppressionsPendantLesVentes()
{
    constexpr int VENTES = 150;
    constexpr int APPROVISIONNEMENTS = 10;
    const qint64 articles[] = {6111, 1150, 6111000000007};
    for (qint64 a : articles)
        creerArticle(m(), a, "article", STOCK_INITIAL);
    const TAccesDonneesuite acces(m());
    for (int i = 0; i < APPROVISIONNEMENTS; ++i) {
        TApprovisionnment a;
        a.dateapprov = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        a.codeutilisateur = "1";
        a.codefournisseur = "1";
        // Lines in every order: the deletion must not take them as they come.
        for (int k = 0; k < 3; ++k) {
            auto d = std::make_unique<TDetailApprovArt>();
            d->codearticle = QString::number(articles[(i % 2 ? 2 - (i + k) % 3 : (i + k) % 3)]);
            d->cantapprov = 10;
            d->prixachatunitaire = 500;
            d->dateapprov = "02/03/2026";
            a.lignes.ajouter(std::move(d));
        }
        a.calculerMontant();
        QVERIFY(acces.enregistrerApprovisionnement(a) > 0);
    }

    QProcess postes[2];
    for (int i = 0; i < 2; ++i) {
        preparerPoste(postes[i], base->parametres(), VENTES, i + 1);
        postes[i].start();
    }
    const TCorrectionsMouvements ventes(GenreMouvement::Vente, m());
    const TCorrectionsMouvements approvisionnements(GenreMouvement::Approvisionnement, m());
    QStringList echecs;
    int supprimees = 0;
    qint64 approvisionnement = APPROVISIONNEMENTS;
    const auto enCours = [&postes] {
        return std::any_of(std::begin(postes), std::end(postes), [](QProcess& p) {
            p.waitForFinished(0);
            return p.state() != QProcess::NotRunning;
        });
    };
    const QDeadlineTimer limite(240000);
    while (enCours() && !limite.hasExpired()) {
        const qint64 enregistrees = compter(m(), "SELECT COUNT(*) FROM tb_vente") + supprimees;
        if (supprimees * 10 >= enregistrees) {
            QThread::msleep(2);
            continue;
        }
        try {
            // One of the latest sales (not the last, whose number the next sale would take
            // again), then one of the supplies after every other sale deleted, from the first on.
            const qint64 numero
                = compter(m(), "SELECT codevente FROM tb_vente ORDER BY codevente DESC LIMIT 1 OFFSET 1");
            if (numero > 0 && ventes.supprimerMouvement(numero) == IssueCorrection::Effectuee)
                ++supprimees;
            if (approvisionnement > 1 && supprimees % 2 == 1)
                approvisionnements.supprimerMouvement(approvisionnement--);
        } catch (const Erreur& e) {
            echecs << e.message();
        }
    }
    QVERIFY2(!enCours(), "a till did not finish");
    for (QProcess& poste : postes) {
        const QString erreurs = QString::fromUtf8(poste.readAllStandardError());
        QVERIFY2(poste.exitStatus() == QProcess::NormalExit && poste.exitCode() == 0, qPrintable(erreurs));
    }
    QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join("\n")));
    // On SQLite the tills may take the write lock in turn often enough to finish first.
    QVERIFY(supprimees > 0);
    qInfo("%d ventes supprimées", supprimees);
    QVERIFY(approvisionnement < APPROVISIONNEMENTS);

    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_vente"), 2 * VENTES - supprimees);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_approvisionnement"), approvisionnement);
    for (qint64 a : articles) {
        const qint64 entre = compter(m(), "SELECT SUM(cantapprov) FROM tb_detailapprov_art WHERE codearticle=?", {a});
        const qint64 sorti = compter(m(), "SELECT SUM(cantart) FROM tb_detailvente_art WHERE codearticle=?", {a});
        QCOMPARE(stock(m(), a), STOCK_INITIAL + entre - sorti);
    }
    const TotauxVentes t = totauxVentes(m(), "0000/00/00", "9999/99/99");
    QCOMPARE(t.ventes, double(compter(m(), "SELECT SUM(cantart * prixventeunitaire) FROM tb_detailvente_art")));
    QCOMPARE(t.cout, double(compter(m(), "SELECT SUM(cantart * 500) FROM tb_detailvente_art")));
}

// Tills started together on a file that does not exist yet: creating it, switching it to
// WAL and creating the tables wait for each other; every till starts and records its sale.
void TestPostes::demarragesSimultanesSurFichierNeuf()
{
    if (base->parametres().moteur != Moteur::SQLite)
        QSKIP("a PostgreSQL base exists before the first start");
    constexpr int TOURS = 12;
    constexpr int POSTES = 6;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove("TALVEX_DB");
    for (int tour = 0; tour < TOURS; ++tour) {
        const QString fichier = QDir::current().absoluteFilePath(QString("neuf%1/DB/bd.db").arg(tour));
        QProcess postes[POSTES];
        for (QProcess& poste : postes) {
            poste.setProcessEnvironment(environnement);
            poste.setProgram(POSTE_VENDEUR);
            poste.setArguments({fichier, "1", "1"});
            poste.start();
        }
        for (QProcess& poste : postes) {
            QVERIFY2(poste.waitForFinished(60000), "a till did not start");
            const QString erreurs = QString::fromUtf8(poste.readAllStandardError());
            QVERIFY2(poste.exitStatus() == QProcess::NormalExit && poste.exitCode() == 0, qPrintable(erreurs));
        }
        ParametresConnexion parametres;
        parametres.fichier = fichier;
        TDataModule_TALVEX module(parametres);
        QCOMPARE(compter(module, "SELECT COUNT(DISTINCT codevente) FROM tb_vente"), POSTES);
        QCOMPARE(colonne::texte(module.valeurUnique("PRAGMA journal_mode")), QString("wal"));
    }
}

QTEST_GUILESS_MAIN(TestPostes)
#include "tst_postes.moc"
