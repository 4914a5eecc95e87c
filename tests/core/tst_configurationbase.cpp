// Pointing a workstation at a PostgreSQL server: the values typed, the trial and the
// installation of the connection, and the connection kept for the next starts.

#include "core/configurationbase.h"
#include "core/echecconnexion.h"
#include "support/boutiquedetest.h"
#include "support/dossierdetravail.h"

#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

// Registering these three enums as metatypes lets them serve as QTest data columns and be read
// back with QFETCH and compared with QCOMPARE.
Q_DECLARE_METATYPE(talvex::IssueSaisieBase)
Q_DECLARE_METATYPE(talvex::EchecConnexion)
Q_DECLARE_METATYPE(talvex::CauseErreurBase)

using namespace talvex;
using namespace talvex::test;

namespace {

// A password with every character a connection string would trip on.
const QString MOT_DE_PASSE = QString::fromUtf8("p;w 'x\" \\ é=");

} // namespace

// Runs each test against a fresh BaseDeTest built in init and dropped in cleanup. The user-scope
// settings point at a temporary directory for the whole run, so a kept connection is written
// there.
class TestConfigurationBase : public QObject
{
    Q_OBJECT

    QTemporaryDir reglages;
    // Built anew by init before every test or data row, and reset first in cleanup, before
    // anything made on the server is handed to administrerServeurDeTest.
    std::unique_ptr<BaseDeTest> base;

    // A role that must give its password, and a database of its own; empty without a server.
    ParametresConnexion serveurAvecMotDePasse() { return compteAvecMotDePasse(MOT_DE_PASSE, m_aSupprimer); }
    // Filled through compteAvecMotDePasse. cleanup passes it to administrerServeurDeTest when it
    // is not empty and then clears it, so each test starts with it empty.
    QStringList m_aSupprimer;
    // The same with one fault: a wrong password ("motdepasse"), none ("vide"), a closed
    // port ("port") or a database the server does not have ("base").
    ParametresConnexion serveurEnDefaut(const QString& defaut)
    {
        // Each call takes a fresh account, so one fault never carries into the next row.
        ParametresConnexion p = serveurAvecMotDePasse();
        // An empty database name means no server is configured; the value goes back unchanged so
        // the caller can skip.
        if (p.base.isEmpty())
            return p;
        // Any other defaut falls to the last branch, which gives a database name holding ';', '='
        // and a quote. connexionRefusee then expects the server to report "x;host=y'" whole, as
        // one database name. The wrong password "p;w" is MOT_DE_PASSE cut at its semicolon.
        if (defaut == "motdepasse")
            p.motDePasse = "p;w";
        else if (defaut == "vide")
            p.motDePasse.clear();
        else if (defaut == "port")
            p.port = 1;
        else
            p.base = "x;host=y'";
        return p;
    }

private slots:
    void initTestCase()
    {
        // Redirects the native user-scope settings to the temporary directory before any test
        // reads or writes them. TALVEX_DB is removed because parametresDuPoste prefers it to the
        // kept connection, as memorisation shows.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
        qunsetenv("TALVEX_DB");
    }
    // init runs before every test function and before every data row, so each one opens its own
    // test database.
    void init() { base = std::make_unique<BaseDeTest>(); }
    void cleanup()
    {
        // The module is released before the server accounts are dropped.
        base.reset();
        if (!m_aSupprimer.isEmpty())
            administrerServeurDeTest(m_aSupprimer);
        m_aSupprimer.clear();
        // Forgetting the kept connection after every test lets memorisation start with
        // connexionMemorisee() empty.
        oublierConnexion();
    }

    // Each *_data function fills the table that its test of the same name runs once per row.
    void saisie_data();
    void saisie();
    void serveur_data();
    void serveur();
    void raisons_data();
    void raisons();
    void echecs_data();
    void echecs();
    void ouvertureRefusee_data();
    void ouvertureRefusee();
    void motDePasseDemande();
    void connexionInstallee();
    void connexionRefusee_data();
    void connexionRefusee();
    void memorisation();
};

void TestConfigurationBase::saisie_data()
{
    QTest::addColumn<QString>("serveur");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("utilisateur");
    QTest::addColumn<IssueSaisieBase>("attendu");
    using I = IssueSaisieBase;
    // The server is checked before the database, and the database before the user. With all three
    // empty, only ServeurVide comes back.
    QTest::newRow("tout vide: le serveur d'abord") << ""
                                                   << ""
                                                   << "" << I::ServeurVide;
    QTest::newRow("base vide") << "srv1"
                               << ""
                               << "" << I::BaseVide;
    QTest::newRow("utilisateur vide") << "srv1"
                                      << "stock"
                                      << "" << I::UtilisateurVide;
    // Blanks alone count as a non-empty server here, even though parametresDepuisSaisie trims the
    // name later.
    QTest::newRow("serveur de blancs: pas vide") << "  "
                                                 << "stock"
                                                 << "caisse" << I::Valide;
    QTest::newRow("port") << "srv1:5433"
                          << "stock"
                          << "caisse" << I::Valide;
    // A port after the colon must be plain digits from 1 to 65535. An empty port, 0, 65536,
    // letters and a leading '+' are all refused.
    QTest::newRow("port vide") << "srv1:"
                               << "stock"
                               << "caisse" << I::PortInvalide;
    QTest::newRow("port zero") << "srv1:0"
                               << "stock"
                               << "caisse" << I::PortInvalide;
    QTest::newRow("port trop grand") << "srv1:65536"
                                     << "stock"
                                     << "caisse" << I::PortInvalide;
    QTest::newRow("port en lettres") << "srv1:abc"
                                     << "stock"
                                     << "caisse" << I::PortInvalide;
    QTest::newRow("port signe") << "srv1:+54"
                                << "stock"
                                << "caisse" << I::PortInvalide;
    // An opening bracket without its closing one cannot be split into host and port, so it is
    // refused as a port fault.
    QTest::newRow("v6 sans crochet fermant") << "[::1:5433"
                                             << "stock"
                                             << "caisse" << I::PortInvalide;
}

void TestConfigurationBase::saisie()
{
    QFETCH(QString, serveur);
    QFETCH(QString, base);
    QFETCH(QString, utilisateur);
    QFETCH(IssueSaisieBase, attendu);
    // The password field is empty in every row, so no expected result here depends on it.
    QCOMPARE(verifierSaisieBase({serveur, base, utilisateur, ""}), attendu);
}

void TestConfigurationBase::serveur_data()
{
    QTest::addColumn<QString>("serveur");
    QTest::addColumn<QString>("hote");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("affiche");
    // Surrounding blanks are trimmed. With no port, 5432 is used and the displayed form leaves it
    // out.
    QTest::newRow("nom") << " srv1 "
                         << "srv1" << 5432 << "srv1";
    QTest::newRow("adresse et port") << "192.168.1.10:5433"
                                     << "192.168.1.10" << 5433 << "192.168.1.10:5433";
    QTest::newRow("v6 et port") << "[fe80::1]:6000"
                                << "fe80::1" << 6000 << "[fe80::1]:6000";
    // A bare IPv6 address is not split at its last colon: it stays the host with port 5432 and is
    // shown back in brackets.
    QTest::newRow("v6 seule") << "::1"
                              << "::1" << 5432 << "[::1]";
    // Semicolons, '=' and quotes stay in the host unchanged.
    QTest::newRow("point-virgule et guillemet") << "srv;host=x'y"
                                                << "srv;host=x'y" << 5432 << "srv;host=x'y";
}

void TestConfigurationBase::serveur()
{
    QFETCH(QString, serveur);
    QFETCH(QString, hote);
    QFETCH(int, port);
    QFETCH(QString, affiche);
    // The database and user lose their blanks. The two leading spaces of the password are stripped
    // too, since the result must equal MOT_DE_PASSE exactly.
    const ParametresConnexion p = parametresDepuisSaisie({serveur, " stock ", " caisse ", "  " + MOT_DE_PASSE});
    QCOMPARE(p.moteur, Moteur::PostgreSQL);
    QCOMPARE(p.hote, hote);
    QCOMPARE(p.port, port);
    QCOMPARE(p.base, "stock");
    QCOMPARE(p.utilisateur, "caisse");
    QCOMPARE(p.motDePasse, MOT_DE_PASSE);
    // serveurDeSaisie turns the parameters back into what the user would type in the server field.
    QCOMPARE(serveurDeSaisie(p), affiche);
}

void TestConfigurationBase::raisons_data()
{
    QTest::addColumn<QString>("moteur");
    QTest::addColumn<QString>("raison");
    QTest::newRow("mot de passe") << "FATAL:  password authentication failed for user \"caisse\""
                                  << "le serveur a refusé le mot de passe de l'utilisateur « caisse »";
    QTest::newRow("port") << "connection to server at \"127.0.0.1\", port 1 failed: Connection refused"
                          << "aucun serveur PostgreSQL ne répond sur « srv1 », port 5433";
    QTest::newRow("base") << "FATAL:  database \"stock\" does not exist"
                          << "la base de données « stock » n'existe pas";
    QTest::newRow("nom") << "could not translate host name \"srv1\" to address: Name or service not known"
                         << "le serveur « srv1 » est introuvable";
    QTest::newRow("autre") << "quelque chose"
                           << "le serveur n'a pas accepté la connexion";
}

void TestConfigurationBase::raisons()
{
    QFETCH(QString, moteur);
    QFETCH(QString, raison);
    ParametresConnexion p = parametresDepuisSaisie({"srv1:5433", "stock", "caisse", ""});
    // The expected text is "Connexion impossible : " followed by the French reason, with the raw
    // engine message kept at its end.
    const QString texte = raisonEchecConnexion(p, moteur);
    QVERIFY2(texte.startsWith("Connexion impossible : " + raison), qPrintable(texte));
    QVERIFY(texte.endsWith(moteur));
}

void TestConfigurationBase::echecs_data()
{
    QTest::addColumn<QString>("sqlstate");
    QTest::addColumn<QString>("moteur");
    QTest::addColumn<EchecConnexion>("attendu");
    using E = EchecConnexion;
    // The prefix the client library puts before a failed connection; most rows append the server's
    // own message to it.
    const QString a = "connection to server at \"10.0.0.5\", port 5432 failed: ";
    QTest::newRow("mot de passe refusé") << "" << a + "FATAL:  password authentication failed for user \"caisse\""
                                         << E::MotDePasseRefuse;
    // Messages from a French-speaking server or client library must map to the same failures as
    // the English ones.
    QTest::newRow("mot de passe refusé, serveur en français")
        << "" << a + "FATAL:  authentification par mot de passe échouée pour l'utilisateur « caisse »"
        << E::MotDePasseRefuse;
    QTest::newRow("mot de passe absent") << "" << a + "fe_sendauth: no password supplied" << E::MotDePasseAbsent;
    QTest::newRow("mot de passe absent, libpq en français")
        << "" << a + "fe_sendauth : aucun mot de passe renseigné" << E::MotDePasseAbsent;
    QTest::newRow("port fermé") << ""
                                << a
            + "Connection refused\n\tIs the server running on that host and accepting "
              "TCP/IP connections?"
                                << E::ServeurInjoignable;
    QTest::newRow("réseau coupé") << "" << a + "No route to host" << E::ServeurInjoignable;
    QTest::newRow("nom inconnu") << ""
                                 << "could not translate host name \"srv1\" to address: Name or service not known"
                                 << E::HoteIntrouvable;
    QTest::newRow("délai") << "" << a + "timeout expired" << E::DelaiDepasse;
    QTest::newRow("base absente") << "" << a + "FATAL:  database \"stock\" does not exist" << E::BaseAbsente;
    QTest::newRow("base absente, serveur en français")
        << "" << a + "FATAL:  la base de données « stock » n'existe pas" << E::BaseAbsente;
    // "role ... does not exist" means an unknown user, while "database ... does not exist" means a
    // missing database.
    QTest::newRow("utilisateur inconnu") << "" << a + "FATAL:  role \"caisse\" does not exist" << E::UtilisateurInconnu;
    QTest::newRow("poste refusé") << ""
                                  << a
            + "FATAL:  no pg_hba.conf entry for host \"10.0.0.9\", user \"caisse\", "
              "database \"stock\", no encryption"
                                  << E::PosteRefuse;
    QTest::newRow("pilote absent") << ""
                                   << "Driver not loaded" << E::PiloteAbsent;
    // With an empty message, the SQLSTATE alone decides: 28P01 gives a refused password and 3D000
    // a missing database.
    QTest::newRow("code: mot de passe") << "28P01"
                                        << "" << E::MotDePasseRefuse;
    QTest::newRow("code: base") << "3D000"
                                << "" << E::BaseAbsente;
    // What is not a refused connection stays unrecognised.
    QTest::newRow("liaison perdue") << ""
                                    << "server closed the connection unexpectedly" << E::Aucun;
    // Both the code 42P01 and a "does not exist" message stay unrecognised, so the words "does not
    // exist" alone never make a connection failure.
    QTest::newRow("table absente") << "42P01"
                                   << "ERROR:  relation \"tb_x\" does not exist" << E::Aucun;
}

void TestConfigurationBase::echecs()
{
    QFETCH(QString, sqlstate);
    QFETCH(QString, moteur);
    QFETCH(EchecConnexion, attendu);
    QCOMPARE(echecConnexion(sqlstate, moteur), attendu);
}

// The data module opening a server that refuses it says why in French, never that a link
// was lost.
void TestConfigurationBase::ouvertureRefusee_data()
{
    QTest::addColumn<QString>("defaut");
    QTest::addColumn<CauseErreurBase>("cause");
    QTest::addColumn<QString>("explication");
    using C = CauseErreurBase;
    QTest::newRow("mauvais mot de passe")
        << "motdepasse" << C::MotDePasseRefuse << "Le serveur de base de données a refusé le mot de passe";
    QTest::newRow("sans mot de passe") << "vide" << C::MotDePasseAbsent
                                       << "Le serveur de base de données demande un mot de passe";
    QTest::newRow("port fermé") << "port" << C::ServeurInjoignable
                                << "Le serveur de base de données ne répond pas à cette adresse";
    QTest::newRow("base absente") << "base" << C::BaseAbsente
                                  << "La base de données demandée n'existe pas sur le serveur";
}

void TestConfigurationBase::ouvertureRefusee()
{
    QFETCH(QString, defaut);
    QFETCH(CauseErreurBase, cause);
    QFETCH(QString, explication);
    // Here the module, rather than installerConnexion, does the opening, so the refusal surfaces
    // as an EErreurBase that carries a cause.
    const ParametresConnexion p = serveurEnDefaut(defaut);
    if (p.base.isEmpty())
        QSKIP("no PostgreSQL server (TALVEX_TEST_PG)");
    TDataModule_TALVEX& module = base->module();
    // The module's own parameters are saved so they can be put back once the row's checks have
    // passed.
    const ParametresConnexion avant = module.parametres();
    module.changerConnexion(p);
    try {
        module.connexion();
        QFAIL("the connection was opened");
    } catch (const EErreurBase& e) {
        QCOMPARE(e.cause(), cause);
        QVERIFY2(e.message().startsWith(explication), qPrintable(e.message()));
        // A refusal at opening must never be worded as a lost link.
        QVERIFY2(!e.message().contains("perdue"), qPrintable(e.message()));
        // texteMoteur is the engine's raw text, and the French explanation ends with it.
        QVERIFY(e.message().endsWith(e.texteMoteur()));
    }
    module.changerConnexion(avant);
}

// A start without the password the server wants asks for it, again when the server refuses
// what was typed, and stops with the reason when the user gives up.
void TestConfigurationBase::motDePasseDemande()
{
    const ParametresConnexion compte = serveurAvecMotDePasse();
    if (compte.base.isEmpty())
        QSKIP("no PostgreSQL server (TALVEX_TEST_PG)");
    ParametresConnexion sansMotDePasse = compte;
    sansMotDePasse.motDePasse.clear();
    TDataModule_TALVEX& module = base->module();
    const ParametresConnexion avant = module.parametres();

    QList<CauseErreurBase> demandes;
    // Answers are taken in order. "faux" is refused, then the padded real password is accepted
    // once trimmed.
    QStringList reponses {"faux", " " + MOT_DE_PASSE + " "};
    const auto demander = [&](const ParametresConnexion& p, CauseErreurBase cause) -> std::optional<QString> {
        // QCOMPARE expands to a bare return on failure. That return cannot compile inside a lambda
        // returning std::optional, so the check runs in an inner void lambda invoked at once.
        [&] {
            QCOMPARE(p.utilisateur, compte.utilisateur);
        }();
        demandes << cause;
        // No answer left stands for the user giving up, shown as std::nullopt.
        if (reponses.isEmpty())
            return std::nullopt;
        return reponses.takeFirst();
    };
    module.changerConnexion(sansMotDePasse);
    ouvrirConnexionDuPoste(module, demander);
    // Trace: the open without a password asks with MotDePasseAbsent and gets "faux". The server
    // refuses it, so the next ask comes with MotDePasseRefuse and gets the real password, and the
    // connection opens.
    QCOMPARE(demandes, (QList {CauseErreurBase::MotDePasseAbsent, CauseErreurBase::MotDePasseRefuse}));
    QVERIFY(module.estOuverte());
    // The kept password is the trimmed one, without the spaces typed around it.
    QCOMPARE(module.parametres().motDePasse, MOT_DE_PASSE);
    // An admin row shows the database opened is the one the account reaches.
    QCOMPARE(compter(module, "SELECT COUNT(*) FROM tb_utilisateur WHERE login='admin'"), 1);

    // Given up: the reason of the last refusal.
    demandes.clear();
    // reponses is already empty, so the first ask gives up. The exception then carries that ask's
    // cause, and only one ask is recorded.
    module.changerConnexion(sansMotDePasse);
    try {
        ouvrirConnexionDuPoste(module, demander);
        QFAIL("the connection was opened");
    } catch (const EErreurBase& e) {
        QCOMPARE(e.cause(), CauseErreurBase::MotDePasseAbsent);
    }
    QCOMPARE(demandes, QList {CauseErreurBase::MotDePasseAbsent});
    QVERIFY(!module.estOuverte());

    // Any other failure is raised at once, without asking.
    ParametresConnexion portFerme = compte;
    // Port 1 gives an unreachable server, which is not a password failure, so the callback must
    // never run.
    portFerme.port = 1;
    module.changerConnexion(portFerme);
    demandes.clear();
    QVERIFY_THROWS_EXCEPTION(EErreurBase, ouvrirConnexionDuPoste(module, demander));
    QVERIFY(demandes.isEmpty());
    module.changerConnexion(avant);
}

void TestConfigurationBase::connexionInstallee()
{
    const ParametresConnexion p = serveurAvecMotDePasse();
    if (p.base.isEmpty())
        QSKIP("no PostgreSQL server (TALVEX_TEST_PG)");
    TDataModule_TALVEX& module = base->module();
    // A row written into the current database. Finding none after the switch proves the module
    // really moved to the new one.
    module.executer("INSERT INTO tb_categorie (description) VALUES ('ancienne base')");
    installerConnexion(module, p);
    QCOMPARE(module.parametres().base, p.base);
    // The new database, empty, gets its schema and its first rows.
    QCOMPARE(compter(module, "SELECT COUNT(*) FROM tb_categorie"), 0);
    // The empty new database comes out with one admin user.
    QCOMPARE(compter(module, "SELECT COUNT(*) FROM tb_utilisateur WHERE login='admin'"), 1);
    const QString description = descriptionConnexion(module);
    QVERIFY2(description.contains("Pilote=QPSQL;Serveur=127.0.0.1;Port=" + QString::number(p.port)),
             qPrintable(description));
    QVERIFY(description.contains("Base=" + p.base));
    QVERIFY(description.contains("Utilisateur=" + p.utilisateur));
    // The description masks the password with asterisks and never shows it in clear.
    QVERIFY(description.contains("Mot de passe=********"));
    QVERIFY(!description.contains(MOT_DE_PASSE));
}

void TestConfigurationBase::connexionRefusee_data()
{
    QTest::addColumn<QString>("defaut");
    QTest::addColumn<QString>("raison");
    QTest::newRow("mauvais mot de passe") << "motdepasse"
                                          << "le serveur a refusé le mot de passe";
    QTest::newRow("sans mot de passe") << "vide"
                                       << "le serveur demande un mot de passe";
    QTest::newRow("mauvais port") << "port"
                                  << "aucun serveur PostgreSQL ne répond sur « 127.0.0.1 », port 1.";
    QTest::newRow("base absente") << "base"
                                  << "la base de données « x;host=y' » n'existe pas";
}

void TestConfigurationBase::connexionRefusee()
{
    QFETCH(QString, defaut);
    QFETCH(QString, raison);
    const ParametresConnexion p = serveurEnDefaut(defaut);
    if (p.base.isEmpty())
        QSKIP("no PostgreSQL server (TALVEX_TEST_PG)");
    TDataModule_TALVEX& module = base->module();
    // A marker row in the database in use must survive the refused installation.
    module.executer("INSERT INTO tb_categorie (description) VALUES ('ancienne base')");
    const ParametresConnexion avant = module.parametres();
    try {
        installerConnexion(module, p);
        QFAIL("the connection was accepted");
    } catch (const EConnexionRefusee& e) {
        QVERIFY2(e.message().startsWith("Connexion impossible : " + raison), qPrintable(e.message()));
    }
    // The program goes on with its database.
    QCOMPARE(module.parametres().base, avant.base);
    QCOMPARE(module.parametres().moteur, avant.moteur);
    // After a refusal, the module stays on its earlier engine and database, marker row included.
    QCOMPARE(compter(module, "SELECT COUNT(*) FROM tb_categorie WHERE description='ancienne base'"), 1);
}

void TestConfigurationBase::memorisation()
{
    // With nothing kept, the workstation defaults to SQLite.
    QVERIFY(!connexionMemorisee());
    QCOMPARE(parametresDuPoste().moteur, Moteur::SQLite);

    const ParametresConnexion p = parametresDepuisSaisie({"srv1:5433", "stock", "caisse", MOT_DE_PASSE});
    const GardeMotDePasse garde = memoriserConnexion(p);
    // The expected value is Trousseau only when a keychain is available and was used; in every
    // other case the password must be reported as NonGarde.
    QCOMPARE(garde,
             trousseauDisponible() && garde == GardeMotDePasse::Trousseau ? GardeMotDePasse::Trousseau
                                                                          : GardeMotDePasse::NonGarde);
    const auto lue = connexionMemorisee();
    QVERIFY(lue);
    QCOMPARE(lue->hote, "srv1");
    QCOMPARE(lue->port, 5433);
    QCOMPARE(lue->base, "stock");
    QCOMPARE(lue->utilisateur, "caisse");
    // The password comes back only from the keychain; otherwise the kept connection has it empty.
    QCOMPARE(lue->motDePasse, garde == GardeMotDePasse::Trousseau ? MOT_DE_PASSE : QString());
    // The settings never hold the password.
    const QString fichier = QSettings("QRVNORD", "TALVEX").fileName();
    // Proves the settings file sits in the temporary directory set by initTestCase.
    QVERIFY(fichier.startsWith(reglages.path()));
    QVERIFY(lireOctets(fichier).contains("srv1"));
    // "p;w" is the start of MOT_DE_PASSE, so finding none of it shows the password was not written
    // to the file.
    QVERIFY(!lireOctets(fichier).contains("p;w"));
    QCOMPARE(parametresDuPoste().hote, "srv1");

    // TALVEX_DB wins over the kept connection.
    qputenv("TALVEX_DB", "postgresql://autre@srv2:6000/magasin");
    // The URL form carries user, host, port and database. It is removed right after so later calls
    // read the kept connection again.
    QCOMPARE(parametresDuPoste().hote, "srv2");
    qunsetenv("TALVEX_DB");

    oublierConnexion();
    QVERIFY(!connexionMemorisee());
    // Forgetting the connection brings the SQLite default back.
    QCOMPARE(parametresDuPoste().moteur, Moteur::SQLite);
}

// Runs the tests with a QCoreApplication, without a GUI. The included moc file is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConfigurationBase)
#include "tst_configurationbase.moc"
