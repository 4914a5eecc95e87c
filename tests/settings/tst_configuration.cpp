// The shop manager's settings windows: the company profile, written to its file and
// followed at once by the titles and the reports; the database configuration, trying the
// server before leaving the database in use.

#include "support/fenetresdetest.h"

#include "core/configurationbase.h"
#include "core/etat.h"
#include "core/profilsociete.h"
#include "reports/moteurrapports.h"
#include "settings/fenetresreglages.h"
#include "settings/formappconfig.h"
#include "settings/formdbconfig.h"
#include "shell/formprinc.h"
#include "support/dossierdetravail.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace talvex;
using namespace talvex::test;

// Each test gets a new program logged in as admin; reglages holds the user settings for the whole
// run, and aSupprimer gathers the server accounts that cleanup removes.
class TestConfiguration : public QObject
{
    Q_OBJECT

    QTemporaryDir reglages;
    std::unique_ptr<ProgrammeDeTest> p;
    QStringList aSupprimer;

    // Finds a control by object name; a missing one ends the whole run with qFatal, so no null
    // pointer is used inside a modal lambda.
    template<typename W>
    W* controle(const QWidget& dans, const char* nom) const
    {
        auto* w = dans.findChild<W*>(QString::fromLatin1(nom));
        if (!w)
            qFatal("no control %s", nom);
        return w;
    }
    TForm_app_config& profil() const { return *p->principale().fenetre<TForm_app_config>(); }
    TForm_db_config& base() const { return *p->principale().fenetre<TForm_db_config>(); }

private slots:
    // Points native user-scope QSettings at the temporary directory for every test of the run.
    void initTestCase() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path()); }
    void init()
    {
        p = std::make_unique<ProgrammeDeTest>();
        p->seConnecter("admin", MOT_DE_PASSE_ADMIN);
        // Messages from logging in are dropped, so each test counts only its own.
        p->messages().oublier();
    }
    // The program goes first, then the remembered connection, and last the server accounts created
    // during the test.
    void cleanup()
    {
        p.reset();
        oublierConnexion();
        if (!aSupprimer.isEmpty())
            administrerServeurDeTest(aSupprimer);
        aSupprimer.clear();
    }

    void profilGarde();
    void profilRefuse_data();
    void profilRefuse();
    void baseVerifiee_data();
    void baseVerifiee();
    void baseServeur();
    void motDePasseAuDemarrage();
};

void TestConfiguration::profilGarde()
{
    p->principale().FormActivate(); // the first start writes the default profile
    // The menu entry opens the profile dialog as a modal, which the second lambda drives.
    p->pendantModal([this] { p->entree("Configurationdelapplication1")->trigger(); },
                    [&](QDialog& w) {
                        QCOMPARE(w.windowTitle(), "CONFIGURATION DE L'APPLICATION");
                        auto* garder = controle<QPushButton>(w, "sBitBtn_accepter");
                        QCOMPARE(controle<QLineEdit>(w, "sEdit_name")->text(), "QRV NORD");
                        // Saving stays disabled until a field changes.
                        QVERIFY(!garder->isEnabled());
                        // The blanks around the name are dropped when stored, as the comparison
                        // below shows.
                        controle<QLineEdit>(w, "sEdit_name")->setText("  Quincaillerie du Fleuve ");
                        controle<QPlainTextEdit>(w, "sMemo_add")->setPlainText("BP 12\nSaint-Louis ");
                        // 300 characters are typed; 255 are stored.
                        controle<QLineEdit>(w, "sEdit_tel")->setText(QString(300, '7'));
                        QVERIFY(garder->isEnabled());
                        p->messages().repondre(resultat::Ok);
                        QTest::mouseClick(garder, Qt::LeftButton);
                        QCOMPARE(p->messages().textes(), QStringList {"Voulez garder les modifications ?"});
                        // After saving, the button is disabled again until the next change.
                        QVERIFY(!garder->isEnabled());
                    });
    // The file holds the new profile with the first-start flag, 255 characters of a text.
    const TSociete lue = decoderProfil(lireOctets(cheminProfilSociete()));
    QCOMPARE(lue.nom, "Quincaillerie du Fleuve");
    QCOMPARE(lue.telephone, QString(255, '7'));
    QCOMPARE(lue.premierDemarrage, 1);
    QCOMPARE(etat().societeCourante.nom, "Quincaillerie du Fleuve");
    QCOMPARE(etat().societeCourante.telephone.size(), 255);
    // The main window's title and the application title both follow the new name at once.
    QCOMPARE(p->principale().windowTitle(), "GESTION DE STOCK - Quincaillerie du Fleuve");
    QCOMPARE(etat().titreApplication, "TALVEX - Quincaillerie du Fleuve");
    QVERIFY(FenetresDeTest::titresSansAjout());
    // The save leaves "-Mod config appl" in the session's incident.
    QCOMPARE(p->sessions().constLast().incident, "-Mod config appl");
    // Every report takes the new name at once.
    QCOMPARE(rapports::parametresSociete(etat().societeCourante).first().second, "Quincaillerie du Fleuve");

    // The next activation of the main window runs the first-start step again.
    p->principale().FormActivate();
    // The flag written as 1 is 0 after this second activation.
    QCOMPARE(decoderProfil(lireOctets(cheminProfilSociete())).premierDemarrage, 0);
    // The settings entry CONFIG holds the same bytes as the profile file.
    QCOMPARE(QSettings("QRVNORD", "TALVEX").value("CONFIG").toByteArray(), lireOctets(cheminProfilSociete()));
}

void TestConfiguration::profilRefuse_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<quint16>("reponse");
    QTest::addColumn<QStringList>("messages");
    // Refusing the confirmation stops after the question.
    QTest::newRow("confirmation refusee")
        << "Autre" << resultat::Non << QStringList {"Voulez garder les modifications ?"};
    // An empty name is refused after the question has been confirmed.
    QTest::newRow("nom vide") << "" << resultat::Ok
                              << QStringList {"Voulez garder les modifications ?",
                                              "Viellez preciser le nom de la société s'il vous plait"};
    // Blanks name nothing: the profile would be kept without a name.
    QTest::newRow("nom de blancs") << "   " << resultat::Ok
                                   << QStringList {"Voulez garder les modifications ?",
                                                   "Viellez preciser le nom de la société s'il vous plait"};
    // A name holding a NUL character gets the control character message.
    QTest::newRow("caractere de controle") << QString("QRV") + QChar(0)
            + "NORD" << resultat::Ok << QStringList {"Voulez garder les modifications ?", texteCaractereControle()};
}

void TestConfiguration::profilRefuse()
{
    QFETCH(QString, nom);
    QFETCH(quint16, reponse);
    QFETCH(QStringList, messages);
    p->pendantModal([this] { p->entree("Configurationdelapplication1")->trigger(); },
                    [&](QDialog& w) {
                        controle<QLineEdit>(w, "sEdit_name")->setText(nom);
                        p->messages().repondre(reponse);
                        QTest::mouseClick(controle<QPushButton>(w, "sBitBtn_accepter"), Qt::LeftButton);
                        QCOMPARE(p->messages().textes(), messages);
                    });
    // The file holds what the first start wrote.
    if (QFile::exists(cheminProfilSociete()))
        QCOMPARE(decoderProfil(lireOctets(cheminProfilSociete())).nom, "QRV NORD");
    QCOMPARE(etat().societeCourante.nom, "QRV NORD");
    // A refused profile leaves no journal code.
    QCOMPARE(p->sessions().constLast().incident, "");
}

void TestConfiguration::baseVerifiee_data()
{
    QTest::addColumn<QString>("serveur");
    QTest::addColumn<QString>("baseDonnees");
    QTest::addColumn<QString>("utilisateur");
    QTest::addColumn<QString>("message");
    // Each row leaves the first field checked empty or wrong; the port 99999 is over 65535.
    QTest::newRow("serveur") << ""
                             << ""
                             << ""
                             << "Indiquez le nom ou IP du serveur s'il vous plait";
    QTest::newRow("base") << "srv"
                          << ""
                          << ""
                          << "Indiquez le nom de la base de données s'il vous plait";
    QTest::newRow("utilisateur") << "srv"
                                 << "stock"
                                 << ""
                                 << "Indiquez le nom d'utilisateur de la base de données s'il vous plait";
    QTest::newRow("port") << "srv:99999"
                          << "stock"
                          << "caisse"
                          << "Le port du serveur doit être un nombre de 1 à 65535, par exemple 192.168.1.10:5432";
}

void TestConfiguration::baseVerifiee()
{
    QFETCH(QString, serveur);
    QFETCH(QString, baseDonnees);
    QFETCH(QString, utilisateur);
    QFETCH(QString, message);
    // The parameters in use before the dialog; each refusal must leave them the same.
    const ParametresConnexion avant = p->module().parametres();
    p->pendantModal([this] { p->entree("ConfigurerBasedeDonnes1")->trigger(); },
                    [&](QDialog& w) {
                        controle<QLineEdit>(w, "sEdit_svr")->setText(serveur);
                        controle<QLineEdit>(w, "sEdit_db")->setText(baseDonnees);
                        controle<QLineEdit>(w, "sEdit_usr")->setText(utilisateur);
                        QTest::mouseClick(controle<QPushButton>(w, "sBitBtn_accepter"), Qt::LeftButton);
                        QCOMPARE(p->messages().textes(), QStringList {message});
                        // Each of these refusals is an information message.
                        QCOMPARE(p->messages().derniere().genre, genre::Information);
                    });
    QCOMPARE(p->module().parametres().description(), avant.description());
    // The current user is still logged in.
    QVERIFY(etat().utilisateurCourant);
}

void TestConfiguration::baseServeur()
{
    // Runs only when TALVEX_TEST_PG names a server.
    if (qEnvironmentVariable("TALVEX_TEST_PG").isEmpty())
        QSKIP("no PostgreSQL server (TALVEX_TEST_PG)");
    // An account whose password holds ";" and a quote; aSupprimer receives it for cleanup.
    const ParametresConnexion serveur = compteAvecMotDePasse("mot;de'passe", aSupprimer);
    const QString role = serveur.utilisateur;
    const QString nomBase = serveur.base;
    // Server and port are typed together in one field as host:port.
    const QString adresse = QString("%1:%2").arg(serveur.hote).arg(serveur.port);
    const ParametresConnexion avant = p->module().parametres();

    const auto accepter = [&](const QString& adresseSaisie, const QString& motDePasse, bool memoriser) {
        p->pendantModal([this] { p->entree("ConfigurerBasedeDonnes1")->trigger(); },
                        [&](QDialog& w) {
                            controle<QLineEdit>(w, "sEdit_svr")->setText(adresseSaisie);
                            controle<QLineEdit>(w, "sEdit_db")->setText(nomBase);
                            controle<QLineEdit>(w, "sEdit_usr")->setText(role);
                            controle<QLineEdit>(w, "sEdit_pwd")->setText(motDePasse);
                            controle<QCheckBox>(w, "sCheckBox_memoriser")->setChecked(memoriser);
                            QTest::mouseClick(controle<QPushButton>(w, "sBitBtn_accepter"), Qt::LeftButton);
                        });
    };
    // A wrong password, a wrong port: said in French, the database in use stays.
    accepter(adresse, "faux", false);
    QVERIFY2(p->messages().derniere().texte.startsWith(
                 "Connexion impossible : le serveur a refusé le mot de passe de l'utilisateur"),
             qPrintable(p->messages().derniere().texte));
    QVERIFY(p->messages().derniere().texte.endsWith("La connexion actuelle reste en service."));
    // Port 1, where no server answers.
    accepter(serveur.hote + ":1", "mot;de'passe", false);
    QVERIFY2(p->messages().derniere().texte.startsWith("Connexion impossible : aucun serveur PostgreSQL ne répond"),
             qPrintable(p->messages().derniere().texte));
    QCOMPARE(p->module().parametres().description(), avant.description());
    QCOMPARE(etat().utilisateurCourant->login, "admin");

    // The right one: the program works on the server's database, where nobody is logged
    // in; the session left is stamped; the login window opens.
    p->messages().oublier();
    bool connexionOuverte = false;
    QTimer guet; // closes the login window the program opens on the new database
    guet.setInterval(20);
    // Every 20 ms, the timer rejects the login modal if it is up and records that it opened.
    connect(&guet, &QTimer::timeout, [&] {
        auto* modale = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modale && modale->objectName() == "Form_Auth_user") {
            connexionOuverte = true;
            modale->reject();
        }
    });
    guet.start();
    p->pendantModal([this] { p->entree("ConfigurerBasedeDonnes1")->trigger(); },
                    [&](QDialog& w) {
                        controle<QLineEdit>(w, "sEdit_svr")->setText(adresse);
                        controle<QLineEdit>(w, "sEdit_db")->setText(nomBase);
                        controle<QLineEdit>(w, "sEdit_usr")->setText(role);
                        controle<QLineEdit>(w, "sEdit_pwd")->setText("mot;de'passe");
                        controle<QCheckBox>(w, "sCheckBox_memoriser")->setChecked(true);
                        QTest::mouseClick(controle<QPushButton>(w, "sBitBtn_accepter"), Qt::LeftButton);
                        // The connection description names the base but masks the password.
                        const QString description = controle<QPlainTextEdit>(w, "sMemo_cnx_string")->toPlainText();
                        QVERIFY2(description.contains("Base=" + nomBase), qPrintable(description));
                        QVERIFY(description.contains("Mot de passe=********"));
                        QVERIFY(!description.contains("mot;de"));
                        // Closes the configuration dialog, which the click leaves open.
                        w.accept();
                    });
    QCOMPARE(p->module().parametres().base, nomBase);
    QCOMPARE(p->module().parametres().utilisateur, role);
    // Nobody is logged in on the new database, and the menus are hidden.
    QVERIFY(!etat().utilisateurCourant);
    QVERIFY(!p->entree("Articles2")->isVisible());
    QVERIFY(connexionOuverte);
    // The connection was remembered because "sCheckBox_memoriser" was checked.
    const auto memorisee = connexionMemorisee();
    QVERIFY(memorisee);
    QCOMPARE(memorisee->base, nomBase);
    // Switching back stamps the session left with its dateout.
    p->module().changerConnexion(avant);
    QVERIFY(p->sessions().constLast().dateout.isValid());
}

// A start on a server that wants a password this workstation does not keep (or refuses the
// one it keeps) asks for it instead of stopping; giving up stops with the reason.
void TestConfiguration::motDePasseAuDemarrage()
{
    const ParametresConnexion compte = compteAvecMotDePasse("mot;de'passe", aSupprimer);
    // An empty base means no server was available.
    if (compte.base.isEmpty())
        QSKIP("no PostgreSQL server (TALVEX_TEST_PG)");
    TDataModule_TALVEX& module = p->module();
    const ParametresConnexion avant = module.parametres();
    // Starts on `garde` and answers the password window with `saisie` (none: "&Annuler");
    // returns the window's explanation, and the error's cause when the start stopped.
    const auto demarrer = [&](const QString& garde, const std::optional<QString>& saisie) {
        ParametresConnexion poste = compte;
        poste.motDePasse = garde;
        // The workstation's connection now keeps `garde` as its password.
        module.changerConnexion(poste);
        QString explication;
        std::optional<CauseErreurBase> arret;
        const bool vue = p->pendantModal(
            "Form_mot_de_passe_base",
            [&] {
                try {
                    // The caught cause is the only sign that the start stopped.
                    ouvrirBaseDuPoste(module);
                } catch (const EErreurBase& e) {
                    arret = e.cause();
                }
            },
            [&](QDialog& w) {
                explication = controle<QLabel>(w, "sLabel_explication")->text();
                auto* champ = controle<QLineEdit>(w, "sEdit_pwd");
                QCOMPARE(champ->echoMode(), QLineEdit::Password);
                if (!saisie) {
                    QTest::mouseClick(controle<QPushButton>(w, "sBitBtn_annuler"), Qt::LeftButton);
                    return;
                }
                QTest::keyClicks(champ, *saisie);
                QTest::keyClick(champ, Qt::Key_Return);
            });
        // QVERIFY returns from the enclosing function, so it sits in a void lambda inside this
        // lambda that returns a pair.
        [&] {
            QVERIFY(vue);
        }();
        return std::make_pair(explication, arret);
    };

    // With no kept password, typing the right one opens the base and keeps that password.
    const auto [demande, ouverte] = demarrer("", QString("mot;de'passe"));
    QVERIFY2(demande.contains("demande le mot de passe de l'utilisateur « " + compte.utilisateur + " »"),
             qPrintable(demande));
    QVERIFY(!ouverte);
    QVERIFY(module.estOuverte());
    QCOMPARE(module.parametres().motDePasse, "mot;de'passe");
    // A query on the opened base works.
    QVERIFY(module.valeurUnique("SELECT 1 FROM tb_utilisateur WHERE login='admin'").isValid());

    // A kept password that the server refuses, then giving up: the start stops with
    // MotDePasseRefuse and the module stays closed.
    const auto [refus, arret] = demarrer("ancien", std::nullopt);
    QVERIFY2(refus.contains("a refusé le mot de passe"), qPrintable(refus));
    QCOMPARE(arret, CauseErreurBase::MotDePasseRefuse);
    QVERIFY(!module.estOuverte());
    // The connection in use before the test is restored.
    module.changerConnexion(avant);
}

TALVEX_TEST_FENETRES(TestConfiguration)
#include "tst_configuration.moc"
