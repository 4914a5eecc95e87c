// Backups and restorations of the shop's database: a copy taken while another program
// records sales holds a consistent state; a good copy restores, a truncated file or a
// file of another program is refused and the database in use stays as it was.

#include "core/sauvegarde.h"
#include "postevendeur.h"
#include "support/boutiquedetest.h"
#include "support/dossierdetravail.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

using namespace talvex;
using namespace talvex::test;
namespace sv = talvex::sauvegarde;

Q_DECLARE_METATYPE(talvex::sauvegarde::Issue)

namespace {

constexpr qint64 ARTICLES[] = {6111, 1150, 6111000000007};
constexpr int STOCK_INITIAL = 100000;

// The database holds whole sales only: each total equals its lines, each stock went down
// by exactly what its lines sold.
void verifierCoherence(TDataModule_TALVEX& m)
{
    QCOMPARE(compter(m,
                     "SELECT COUNT(*) FROM tb_vente v WHERE montant <> (SELECT SUM(cantart * prixventeunitaire) "
                     "FROM tb_detailvente_art d WHERE d.codevente = v.codevente)"),
             0);
    for (qint64 a : ARTICLES) {
        const qint64 vendu
            = compter(m, "SELECT COALESCE(SUM(cantart), 0) FROM tb_detailvente_art WHERE codearticle=?", {a});
        QCOMPARE(stock(m, a), STOCK_INITIAL - vendu);
    }
}

QString ecrireFichier(const QString& nom, const QByteArray& octets)
{
    const QString chemin = QDir::current().absoluteFilePath(nom);
    return ecrireOctets(chemin, octets) ? chemin : QString();
}

// A SQLite database that is not this program's.
QString baseEtrangere()
{
    const QString chemin = QDir::current().absoluteFilePath("autre.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "etrangere");
        db.setDatabaseName(chemin);
        db.open();
        QSqlQuery q(db);
        q.exec("CREATE TABLE factures (id INTEGER PRIMARY KEY, total NUMERIC)");
        q.exec("INSERT INTO factures VALUES (1, 100)");
        db.close();
    }
    QSqlDatabase::removeDatabase("etrangere");
    return chemin;
}

} // namespace

class TestSauvegarde : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    TDataModule_TALVEX& m() { return base->module(); }
    Moteur moteur() const { return BaseDeTest::moteurDeTest(); }

private slots:
    void init() { base = std::make_unique<BaseDeTest>(); }
    void cleanup() { base.reset(); }

    void sauvegardePendantLesVentes();
    void restaurationDUneBonneCopie();
    void restaurationRefusee_data();
    void restaurationRefusee();
    void restaurationRefuseeBaseOuverte();
    void dossierInaccessible();
    void copieAutomatiqueUneFoisParJour();
};

void TestSauvegarde::sauvegardePendantLesVentes()
{
    for (qint64 a : ARTICLES)
        creerArticle(m(), a, "article", STOCK_INITIAL);
    QProcess poste;
    preparerPoste(poste, base->parametres(), 400, 1);
    poste.start();
    QVERIFY(poste.waitForStarted());
    // Let the workstation get going, then copy while it goes on.
    QTRY_VERIFY_WITH_TIMEOUT(compter(m(), "SELECT COUNT(*) FROM tb_vente") >= 20, 60000);
    const qint64 avant = compter(m(), "SELECT COUNT(*) FROM tb_vente");
    int derniere = -2;
    const sv::Resultat copie = sv::sauvegarder(m(), "SAUVEGARDES", [&derniere](int p) { derniere = p; });
    QVERIFY2(copie.reussi(), qPrintable(copie.detail));
    QVERIFY(copie.fichier.startsWith(QDir::current().absoluteFilePath("SAUVEGARDES/talvex_")));
    QVERIFY(derniere == 100 || derniere == -1);
    QVERIFY(poste.waitForFinished(240000));
    QCOMPARE(poste.exitCode(), 0);
    const qint64 total = compter(m(), "SELECT COUNT(*) FROM tb_vente");
    QCOMPARE(total, 400);

    QVERIFY(sv::verifier(moteur(), copie.fichier).reussi());
    // The copy restored: every sale committed before it began, whole and consistent.
    const sv::Resultat retour = sv::restaurer(m(), copie.fichier);
    QVERIFY2(retour.reussi(), qPrintable(retour.detail));
    const qint64 copiees = compter(m(), "SELECT COUNT(*) FROM tb_vente");
    QVERIFY2(copiees >= avant && copiees <= total,
             qPrintable(QString("%1 <= %2 <= %3").arg(avant).arg(copiees).arg(total)));
    QCOMPARE(compter(m(), "SELECT MAX(codevente) FROM tb_vente"), copiees);
    verifierCoherence(m());
}

void TestSauvegarde::restaurationDUneBonneCopie()
{
    creerArticle(m(), 6111, "avant la copie", 5);
    const sv::Resultat copie = sv::sauvegarder(m(), "SAUVEGARDES");
    QVERIFY2(copie.reussi(), qPrintable(copie.detail));
    creerArticle(m(), 1150, "apres la copie", 7);
    m().executer("UPDATE tb_article SET cantstock = 1 WHERE codearticle = 6111");

    int derniere = -2;
    const sv::Resultat retour = sv::restaurer(m(), copie.fichier, [&derniere](int p) { derniere = p; });
    QVERIFY2(retour.reussi(), qPrintable(retour.detail));
    QVERIFY(derniere == 100 || derniere == -1);
    // The program goes on with the restored data.
    QCOMPARE(lignes(m(), "SELECT codearticle, nom, cantstock FROM tb_article"), QStringList {"6111:avant la copie:5"});
    creerArticle(m(), 2222, "apres la restauration", 1);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_article"), 2);

    // The database replaced was set aside first, whole.
    QVERIFY(QFileInfo(retour.fichier).fileName().startsWith("talvex_avant-restauration_"));
    QVERIFY(sv::verifier(moteur(), retour.fichier).reussi());
    const sv::Resultat annulation = sv::restaurer(m(), retour.fichier);
    QVERIFY2(annulation.reussi(), qPrintable(annulation.detail));
    QCOMPARE(lignes(m(), "SELECT codearticle, cantstock FROM tb_article ORDER BY codearticle"),
             (QStringList {"1150:7", "6111:1"}));
}

void TestSauvegarde::restaurationRefusee_data()
{
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<QList<sv::Issue>>("issues");
    QTest::newRow("copie tronquée") << "tronquee" << QList {sv::Issue::FichierEndommage, sv::Issue::FichierIllisible};
    QTest::newRow("fichier texte") << "texte" << QList {sv::Issue::FichierIllisible};
    QTest::newRow("base d'un autre programme")
        << "etrangere" << QList {sv::Issue::AutreProgramme, sv::Issue::FichierIllisible};
    QTest::newRow("fichier absent") << "absent" << QList {sv::Issue::FichierIntrouvable};
}

void TestSauvegarde::restaurationRefusee()
{
    QFETCH(QString, sorte);
    QFETCH(QList<sv::Issue>, issues);
    for (int i = 0; i < 40; ++i)
        creerArticle(m(), 1000 + i, QString("article %1 ").arg(i).repeated(40), i);
    QString fichier;
    if (sorte == "tronquee") {
        const sv::Resultat copie = sv::sauvegarder(m(), "SAUVEGARDES");
        QVERIFY(copie.reussi());
        const QByteArray octets = lireOctets(copie.fichier);
        fichier = ecrireFichier("tronquee.bak", octets.left(octets.size() * 2 / 3));
    } else if (sorte == "texte") {
        fichier = ecrireFichier("notes.txt", "Inventaire du 12/12\nriz 12 sacs\n");
    } else if (sorte == "etrangere") {
        fichier = baseEtrangere();
    } else {
        fichier = QDir::current().absoluteFilePath("nulle-part.db");
    }
    m().executer("DELETE FROM tb_article WHERE codearticle >= 1020");

    const sv::Resultat retour = sv::restaurer(m(), fichier);
    QVERIFY2(issues.contains(retour.issue),
             qPrintable(QString("issue %1: %2").arg(int(retour.issue)).arg(retour.detail)));
    // Nothing changed, nothing set aside.
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_article"), 20);
    QVERIFY(QDir("SAUVEGARDES").entryList({"talvex_avant-restauration_*"}).isEmpty());
}

void TestSauvegarde::restaurationRefuseeBaseOuverte()
{
    creerArticle(m(), 6111, "article", 5);
    const sv::Resultat copie = sv::sauvegarder(m(), "SAUVEGARDES");
    QVERIFY(copie.reussi());
    creerArticle(m(), 1150, "nouveau", 5);
    // Another workstation holds the database open.
    TDataModule_TALVEX autre(base->parametres());
    QCOMPARE(compter(autre, "SELECT COUNT(*) FROM tb_article"), 2);
    QCOMPARE(sv::restaurer(m(), copie.fichier).issue, sv::Issue::BaseOccupee);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_article"), 2);
    autre.fermer();
    QVERIFY(sv::restaurer(m(), copie.fichier).reussi());
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_article"), 1);
}

void TestSauvegarde::dossierInaccessible()
{
    QVERIFY(ecrireOctets("occupe", "un fichier, pas un dossier"));
    const sv::Resultat r = sv::sauvegarder(m(), "occupe/SAUVEGARDES");
    QCOMPARE(r.issue, sv::Issue::DossierInaccessible);
    QVERIFY(r.fichier.isEmpty());
}

void TestSauvegarde::copieAutomatiqueUneFoisParJour()
{
    if (moteur() == Moteur::PostgreSQL)
        QSKIP("the daily rule does not depend on the engine");
    const QDate premier(2026, 1, 1);
    const sv::Resultat r = sv::sauvegardeAutomatique(m(), "SAUVEGARDES", premier);
    QVERIFY(r.reussi() && QFileInfo(r.fichier).fileName().startsWith("talvex_auto_2026-01-01_"));
    // Later closings of the same day take no other copy.
    const sv::Resultat encore = sv::sauvegardeAutomatique(m(), "SAUVEGARDES", premier);
    QVERIFY(encore.reussi() && encore.fichier.isEmpty());
    const QString manuelle = sv::sauvegarder(m(), "SAUVEGARDES").fichier;
    for (int jour = 1; jour < 33; ++jour)
        QVERIFY(sv::sauvegardeAutomatique(m(), "SAUVEGARDES", premier.addDays(jour)).reussi());
    const QStringList automatiques = QDir("SAUVEGARDES").entryList({"talvex_auto_*"}, QDir::Files, QDir::Name);
    QCOMPARE(automatiques.size(), sv::AUTOMATIQUES_GARDEES);
    QVERIFY(automatiques.first().startsWith("talvex_auto_2026-01-04_"));
    QVERIFY(automatiques.last().startsWith("talvex_auto_2026-02-02_"));
    // A copy taken by hand is never removed.
    QVERIFY(QFileInfo::exists(manuelle));
}

QTEST_GUILESS_MAIN(TestSauvegarde)
#include "tst_sauvegarde.moc"
