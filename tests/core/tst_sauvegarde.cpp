// Backups and restorations of the shop's database: a copy taken while another program
// records sales holds a consistent state; a good copy restores, a truncated file, a file
// of another program or a copy changed since it was taken is refused and the database in
// use stays as it was; a restoration loses nothing a workstation was told was recorded;
// a killed backup leaves nothing behind once the program starts again.

#include "core/errors.h"
#include "core/sauvegarde.h"
#include "postevendeur.h"
#include "support/boutiquedetest.h"
#include "support/dossierdetravail.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <csignal>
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

// The position of a byte inside a stored value that the engine's own checks do not read:
// a client's address in a SQLite file; in PostgreSQL's archive, whose data is compressed
// (and checked as it is read), a sequence's value in its table of contents.
qsizetype positionDansUneValeur(const QByteArray& octets)
{
    if (const qsizetype adresse = octets.indexOf("rue Carnot"); adresse >= 0)
        return adresse + 4;
    const qsizetype sequence = octets.indexOf("setval(");
    return sequence < 0 ? -1 : octets.indexOf("', ", sequence) + 3;
}

// Sales per workstation (the user of each sale) in the database in use, added to `ventes`.
void compterParPoste(TDataModule_TALVEX& m, QMap<qint64, qint64>& ventes)
{
    m.lecturePartagee("SELECT codeutilisateur, COUNT(*) FROM tb_vente GROUP BY codeutilisateur",
                      {},
                      [&ventes](const QSqlQuery& q) { ventes[q.value(0).toLongLong()] += q.value(1).toLongLong(); });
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
    void restaurationPendantQueDesPostesDemarrent();
    void posteRefusePendantUneRestaurationSqlite();
    void copieModifiee_data();
    void copieModifiee();
    void fichiersReservesAuProprietaire();
    void restesNettoyesAuDemarrage();
    void outilTueAvecLeProgramme();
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

// Workstations start one after the other and sell while restorations run: each one is
// either refused at its opening (before it records anything), or works on a database that
// no restoration replaces under it. Every sale a workstation was told was recorded is in
// the database now or in one of the copies the restorations set aside, exactly once.
void TestSauvegarde::restaurationPendantQueDesPostesDemarrent()
{
    for (qint64 a : ARTICLES)
        creerArticle(m(), a, "article", STOCK_INITIAL);
    const sv::Resultat sansVente = sv::sauvegarder(m(), "SAUVEGARDES");
    QVERIFY(sansVente.reussi());
    constexpr int POSTES = 40;
    constexpr int VENTES = 3;
    constexpr int PREMIER = 100;
    QProcess postes;
    preparerPostesSuccessifs(postes, base->parametres(), POSTES, VENTES, PREMIER);
    postes.start();
    QVERIFY(postes.waitForStarted());
    QStringList misesDeCote;
    int occupee = 0;
    while (!postes.waitForFinished(QRandomGenerator::global()->bounded(1, 40))) {
        const sv::Resultat r = sv::restaurer(m(), sansVente.fichier);
        if (r.reussi())
            misesDeCote << r.fichier;
        else
            QVERIFY2(r.issue == sv::Issue::BaseOccupee, qPrintable(r.detail));
        occupee += r.reussi() ? 0 : 1;
    }
    QVERIFY2(misesDeCote.size() >= 2,
             qPrintable(QString("%1 restaurations, %2 refusées").arg(misesDeCote.size()).arg(occupee)));

    // What each workstation was told was recorded.
    QMap<qint64, qint64> enregistrees;
    QString sortie;
    int fins = 0;
    for (const QString& ligne : QString::fromUtf8(postes.readAll()).split('\n', Qt::SkipEmptyParts)) {
        sortie += ligne + '\n';
        const QStringList mots = ligne.split(' ');
        if (mots.first() == "fin") {
            ++fins;
            const qint64 poste = mots.at(1).toLongLong();
            if (mots.at(2) == "0")
                enregistrees[poste] = VENTES;
            sortie.clear();
        } else if (mots.first() == "enregistrees") {
            enregistrees[PREMIER + fins] = mots.at(1).toLongLong();
        } else if (mots.first() == "poste") {
            // Turned away in French, never with the engine's words.
            QVERIFY2(ligne.contains(" : Une restauration est en cours"), qPrintable(sortie));
        }
    }
    QCOMPARE(fins, POSTES);
    enregistrees.removeIf([](const auto& poste) { return poste.value() == 0; });

    QMap<qint64, qint64> trouvees;
    compterParPoste(m(), trouvees);
    for (const QString& copie : misesDeCote) {
        const sv::Resultat r = sv::restaurer(m(), copie);
        QVERIFY2(r.reussi(), qPrintable(r.detail));
        compterParPoste(m(), trouvees);
        verifierCoherence(m());
    }
    QCOMPARE(trouvees, enregistrees);
}

// On SQLite a workstation that opens the database during a restoration waits for its lock;
// when the wait runs out it is told why, in French.
void TestSauvegarde::posteRefusePendantUneRestaurationSqlite()
{
    if (moteur() == Moteur::PostgreSQL)
        QSKIP("PostgreSQL turns the workstation away at once (restaurationPendantQueDesPostesDemarrent)");
    creerArticle(m(), 6111, "article", 5);
    m().fermer();
    // A restoration under way: its folder's lock, and the database held alone.
    QLockFile chantier(QFileInfo(base->parametres().fichier).absolutePath() + "/restauration-abc.verrou");
    QVERIFY(chantier.tryLock(0));
    {
        QSqlDatabase restauration = QSqlDatabase::addDatabase("QSQLITE", "restauration");
        restauration.setDatabaseName(base->parametres().fichier);
        QVERIFY(restauration.open());
        QSqlQuery q(restauration);
        QVERIFY(q.exec("PRAGMA locking_mode=EXCLUSIVE"));
        QVERIFY(q.exec("SELECT COUNT(*) FROM sqlite_master"));
        q.finish();

        TDataModule_TALVEX poste(base->parametres());
        try {
            compter(poste, "SELECT COUNT(*) FROM tb_article");
            QFAIL("the database is held by a restoration");
        } catch (const EErreurBase& e) {
            QCOMPARE(e.cause(), CauseErreurBase::Restauration);
            QVERIFY2(e.message().startsWith("Une restauration est en cours"), qPrintable(e.message()));
        }
    }
    QSqlDatabase::removeDatabase("restauration");
    chantier.unlock();
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_article"), 1);
}

void TestSauvegarde::copieModifiee_data()
{
    QTest::addColumn<bool>("octetChange");
    QTest::addColumn<bool>("avecEmpreinte");
    QTest::addColumn<sv::Issue>("issue");

    QTest::newRow("un octet changé dans une valeur") << true << true << sv::Issue::EmpreinteFausse;
    // A backup of an earlier release has no checksum: the engine's checks alone, as before,
    // which do not read the byte changed.
    QTest::newRow("copie sans empreinte, intacte") << false << false << sv::Issue::Reussie;
    QTest::newRow("copie sans empreinte, octet changé") << true << false << sv::Issue::Reussie;
}

void TestSauvegarde::copieModifiee()
{
    QFETCH(bool, octetChange);
    QFETCH(bool, avecEmpreinte);
    QFETCH(sv::Issue, issue);
    creerArticle(m(), 6111, "Savon de Marseille", 5);
    m().executer("INSERT INTO tb_client (nom, prenom, adresse, telephone, achat_acc) VALUES (?, ?, ?, ?, 0)",
                 {"Diop", "Awa", "12 rue Carnot, Dakar", "770000000"});
    const sv::Resultat copie = sv::sauvegarder(m(), "SAUVEGARDES");
    QVERIFY(copie.reussi());
    QVERIFY(QFileInfo::exists(copie.fichier + ".sha256"));
    if (octetChange) {
        QByteArray octets = lireOctets(copie.fichier);
        const qsizetype position = positionDansUneValeur(octets);
        QVERIFY(position > 0);
        octets[position] = octets.at(position) == '7' ? '8' : '7';
        QVERIFY(ecrireOctets(copie.fichier, octets));
    }
    if (!avecEmpreinte)
        QVERIFY(QFile::remove(copie.fichier + ".sha256"));
    creerArticle(m(), 1150, "après la copie", 7);

    QCOMPARE(sv::verifier(moteur(), copie.fichier).issue, issue);
    const sv::Resultat retour = sv::restaurer(m(), copie.fichier);
    QCOMPARE(retour.issue, issue);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_article"), retour.reussi() ? 1 : 2);
    QCOMPARE(QDir("SAUVEGARDES").entryList({"talvex_avant-restauration_*"}).isEmpty(), !retour.reussi());
}

// The database, its backups and their checksums hold the shop's figures and password
// digests: created readable by their owner only, in folders of their owner's only.
void TestSauvegarde::fichiersReservesAuProprietaire()
{
    creerArticle(m(), 6111, "article", 5);
    if (moteur() == Moteur::SQLite) {
        QCOMPARE(droitsDe(base->parametres().fichier), 0600);
        QCOMPARE(droitsDe(QFileInfo(base->parametres().fichier).path()), 0700);
    }
    const sv::Resultat copie = sv::sauvegarder(m(), "SAUVEGARDES/neuves");
    QVERIFY(copie.reussi());
    const sv::Resultat retour = sv::restaurer(m(), copie.fichier, {}, "SAUVEGARDES/neuves");
    QVERIFY(retour.reussi());
    for (const char* dossier : {"SAUVEGARDES", "SAUVEGARDES/neuves"})
        QCOMPARE(droitsDe(dossier), 0700);
    for (const QString& fichier : {copie.fichier, retour.fichier})
        for (const QString& f : {fichier, fichier + ".sha256"})
            QVERIFY2(droitsDe(f) == 0600, qPrintable(QString("%1 : %2").arg(f).arg(droitsDe(f), 0, 8)));
}

// What a killed backup or restoration left is cleared at start; what a living program
// works on, and finished backups, stay.
void TestSauvegarde::restesNettoyesAuDemarrage()
{
    if (moteur() == Moteur::PostgreSQL)
        QSKIP("files only: the same on both engines");
    const sv::Resultat copie = sv::sauvegarder(m(), "SAUVEGARDES");
    QVERIFY(copie.reussi());
    const QString dossierBase = QFileInfo(base->parametres().fichier).path();
    const QStringList abandonnes {dossierBase + "/restauration-Ab12Cd/copie.db",
                                  dossierBase + "/restauration-x7/copie.db",
                                  "SAUVEGARDES/talvex_2026-12-12_18-30-05.db.partiel",
                                  "SAUVEGARDES/talvex_2026-12-12_18-30-05.db.partiel-journal"};
    for (const QString& f : abandonnes)
        QVERIFY(ecrireOctets(f, "reste"));
    // The locks of a program that is gone (the number of no process), with or without their piece.
    const QStringList verrousMorts {dossierBase + "/restauration-x7.verrou",
                                    "SAUVEGARDES/talvex_2026-12-12_18-31-00.dump.partiel.verrou"};
    for (const QString& f : verrousMorts)
        QVERIFY(ecrireOctets(f, "999999999\ntalvex\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    QLockFile enCours("SAUVEGARDES/talvex_2026-12-13_09-00-00.db.partiel.verrou");
    QVERIFY(enCours.tryLock(0));
    QVERIFY(ecrireOctets("SAUVEGARDES/talvex_2026-12-13_09-00-00.db.partiel", "en cours"));

    sv::nettoyerRestes(base->parametres());
    for (const QString& f : abandonnes + verrousMorts)
        QVERIFY2(!QFileInfo::exists(f), qPrintable(f));
    QVERIFY(!QFileInfo::exists(dossierBase + "/restauration-Ab12Cd"));
    QVERIFY(!QFileInfo::exists(dossierBase + "/restauration-x7"));
    QVERIFY(QFileInfo::exists("SAUVEGARDES/talvex_2026-12-13_09-00-00.db.partiel"));
    QVERIFY(QFileInfo::exists(enCours.fileName()));
    QVERIFY(QFileInfo::exists(copie.fichier));
    QVERIFY(QFileInfo::exists(copie.fichier + ".sha256"));
    QVERIFY(QFileInfo::exists(base->parametres().fichier));
}

// A program killed during a backup takes its tool with it: the stand-in pg_dump, which
// would wait five minutes, dies at once; its partial copy goes at the next start.
void TestSauvegarde::outilTueAvecLeProgramme()
{
    if (moteur() == Moteur::PostgreSQL)
        QSKIP("a stand-in tool, no server: the same on both engines");
    QVERIFY(ecrireOctets("outils/pg_dump",
                         "#!/bin/sh\n"
                         "while [ $# -gt 0 ]; do [ \"$1\" = -f ] && printf PGDMP > \"$2\"; shift; done\n"
                         "echo $$ > \"$TEMOIN.tmp\" && mv \"$TEMOIN.tmp\" \"$TEMOIN\"\n"
                         "exec sleep 300\n"));
    QVERIFY(QFile::setPermissions("outils/pg_dump", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString temoin = QDir::current().absoluteFilePath("pid-outil");
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert("PATH", QDir::current().absoluteFilePath("outils") + ':' + environnement.value("PATH"));
    environnement.insert("TEMOIN", temoin);
    programme.setProcessEnvironment(environnement);
    programme.start(SAUVEGARDE_TUEE, {"SAUVEGARDES", temoin});
    QVERIFY(programme.waitForFinished(60000));
    QCOMPARE(programme.exitStatus(), QProcess::CrashExit);
    const pid_t outil = lireOctets(temoin).trimmed().toInt();
    QVERIFY(outil > 0);
    // Gone, or a zombie waiting for the system to collect it: either way it works no more.
    const auto fini = [outil] {
        const QByteArray etat = lireOctets(QString("/proc/%1/stat").arg(outil));
        return etat.isEmpty() || etat.mid(etat.lastIndexOf(')') + 2, 1) == "Z";
    };
    const auto menage = qScopeGuard([&] {
        if (!fini())
            ::kill(outil, SIGKILL);
    });
    QTRY_VERIFY_WITH_TIMEOUT(fini(), 10000);

    const QStringList restes = QDir("SAUVEGARDES").entryList(QDir::Files);
    QVERIFY2(restes.filter(".partiel").size() == 2, qPrintable(restes.join(' ')));
    sv::nettoyerRestes({QDir("SAUVEGARDES").absolutePath()});
    QCOMPARE(QDir("SAUVEGARDES").entryList(QDir::Files), QStringList());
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
    const QStringList automatiques = QDir("SAUVEGARDES").entryList({"talvex_auto_*.db"}, QDir::Files, QDir::Name);
    QCOMPARE(automatiques.size(), sv::AUTOMATIQUES_GARDEES);
    QVERIFY(automatiques.first().startsWith("talvex_auto_2026-01-04_"));
    QVERIFY(automatiques.last().startsWith("talvex_auto_2026-02-02_"));
    // A copy taken by hand is never removed.
    QVERIFY(QFileInfo::exists(manuelle));
}

QTEST_GUILESS_MAIN(TestSauvegarde)
#include "tst_sauvegarde.moc"
