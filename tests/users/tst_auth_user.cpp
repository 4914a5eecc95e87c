/*
 * Tests the program's login window end to end through a fresh ProgrammeDeTest for each test. The
 * checks cover refused logins with their message, kind, focus and what the fields keep, and
 * successful ones with trimmed or differently cased input. They also cover the keyboard behaviour
 * of the fields, the look loaded from the user's configuration row, and a database error. Two
 * flows run through several windows: a forced password change while the default password is in
 * use, and the growing wait after repeated wrong passwords. Messages are answered by the fixture's
 * MessagesScriptees, and the clock is moved through `maintenant`.
 */
#include "support/fenetresdetest.h"

#include "core/datamodule.h"
#include "core/empreinte.h"
#include "core/etat.h"
#include "settings/gestionnaireskins.h"
#include "shell/formprinc.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <optional>

using namespace talvex;
using namespace talvex::test;

namespace {

// Unlike dans, this returns null for a missing field instead of stopping the run.
QLineEdit* champ(QDialog& d, const char* nom)
{
    return d.findChild<QLineEdit*>(QString::fromLatin1(nom));
}

} // namespace

class TestAuthUser : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a new database, working directory and program. cleanup destroys them, so
        // no login or session carries over to the next test.
        p.emplace();
        // A disabled user (statut "0"), used by the two "désactivé" rows.
        p->ajouterUtilisateur(QStringLiteral("inactif"), QStringLiteral("pass"), 3, QStringLiteral("0"));
        // A user with an empty password, used by "autre mot de passe" and "mot de passe de
        // blancs".
        p->ajouterUtilisateur(QStringLiteral("blanc"), QString(), 3);
    }
    void cleanup() { p.reset(); }

    void refus_data();
    void refus();
    void reussites_data();
    void reussites();
    void champsEtTouches();
    void fenetreViergeApresDeconnexion();
    void apparenceDeLUtilisateur();
    void apparenceIllisibleSignalee();
    void erreurDeBaseDansLaFenetre();
    void motDePasseParDefautAQuitter();
    void attenteApresRefus();

private:
    // Opens the login window and runs `pendant` in it.
    void dansLaConnexion(const std::function<void(QDialog&)>& pendant)
    {
        // The same entry that seConnecter triggers, but the test does its own typing.
        p->pendantModal([this] { p->entree(QStringLiteral("Deconnexion1"))->trigger(); }, pendant);
    }

    // The optional lets each test build and destroy its program in init and cleanup.
    std::optional<ProgrammeDeTest> p;
};

void TestAuthUser::refus_data()
{
    // Each row gives the input, the message expected with its kind, the field that should hold the
    // focus (none checked when empty), and what the two fields contain afterwards.
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("motDePasse");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("genreAttendu");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("loginApres");
    QTest::addColumn<QString>("motDePasseApres");
    const QString inconnu = QStringLiteral("Ce utilisateur n'existe pas");
    const QString incorrect = QStringLiteral("Votre mot de passe est incorrect");
    QTest::newRow("login vide") << ""
                                << ""
                                << "Introduisez votre nom d'utilisateur s'il vous plait" << genre::Information
                                << "sEdit_login"
                                << ""
                                << "";
    QTest::newRow("mot de passe vide") << "admin"
                                       << ""
                                       << "Introduisez votre mot de passe s'il vous plait" << genre::Information
                                       << "sEdit_pass"
                                       << "admin"
                                       << "";
    QTest::newRow("inconnu") << "zorro"
                             << "60817" << inconnu << genre::Information << "sEdit_login"
                             << "zorro"
                             << "";
    // The empty check looks at the login as typed: blanks pass it, then match no user.
    QTest::newRow("login de blancs") << "   "
                                     << "60817" << inconnu << genre::Information << "sEdit_login"
                                     << "   "
                                     << "";
    // A login made of SQL LIKE wildcards must not reach "admin", so the user lookup must not treat
    // these characters as a pattern.
    QTest::newRow("joker %") << "%"
                             << "60817" << inconnu << genre::Information << "sEdit_login"
                             << "%"
                             << "";
    QTest::newRow("joker % en fin") << "adm%"
                                    << "60817" << inconnu << genre::Information << "sEdit_login"
                                    << "adm%"
                                    << "";
    QTest::newRow("joker _") << "_dmin"
                             << "60817" << inconnu << genre::Information << "sEdit_login"
                             << "_dmin"
                             << "";
    // A wrong password is reported as an error. The login is kept, the password is emptied and the
    // focus goes back to it.
    QTest::newRow("mauvais mot de passe") << "admin"
                                          << "60818" << incorrect << genre::Erreur << "sEdit_pass"
                                          << "admin"
                                          << "";
    QTest::newRow("autre mot de passe") << "blanc"
                                        << "X" << incorrect << genre::Erreur << "sEdit_pass"
                                        << "blanc"
                                        << "";
    // With the right password, a disabled account is refused with both fields emptied, and no
    // focus is checked.
    QTest::newRow("désactivé") << "inactif"
                               << "pass"
                               << "Votre nom d'utilisateur est désactivé. Veuillez contacter le responsable"
                               << genre::Information << ""
                               << ""
                               << "";
    // With a wrong password, the password message wins over the disabled one.
    QTest::newRow("désactivé, mauvais mot de passe") << "inactif"
                                                     << "autre" << incorrect << genre::Erreur << "sEdit_pass"
                                                     << "inactif"
                                                     << "";
}

void TestAuthUser::refus()
{
    QFETCH(QString, login);
    QFETCH(QString, motDePasse);
    QFETCH(QString, message);
    QFETCH(int, genreAttendu);
    QFETCH(QString, focus);
    QFETCH(QString, loginApres);
    QFETCH(QString, motDePasseApres);
    dansLaConnexion([&](QDialog& connexion) {
        ProgrammeDeTest::saisirConnexion(connexion, login, motDePasse);
        QVERIFY(connexion.isVisible());
        // Each refused attempt raises exactly one message, always with the Ok button alone.
        QCOMPARE(p->messages().demandes().size(), 1);
        QCOMPARE(p->messages().derniere().texte, message);
        QCOMPARE(p->messages().derniere().genre, genreAttendu);
        QCOMPARE(p->messages().derniere().boutons, bouton::Ok);
        QCOMPARE(champ(connexion, "sEdit_login")->text(), loginApres);
        QCOMPARE(champ(connexion, "sEdit_pass")->text(), motDePasseApres);
        if (!focus.isEmpty())
            QCOMPARE(connexion.focusWidget()->objectName(), focus);
    });
    // Nothing changed: still the empty user, no session, no menus.
    QVERIFY(etat().utilisateurCourant);
    QCOMPARE(etat().utilisateurCourant->login, QString());
    QVERIFY(!etat().sessionCourante);
    QVERIFY(p->sessions().isEmpty());
    // The entry keeps the "&Connexion" label while nobody is logged in.
    QCOMPARE(p->entree(QStringLiteral("Deconnexion1"))->text(), QStringLiteral("&Connexion"));
}

void TestAuthUser::reussites_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("motDePasse");
    QTest::addColumn<QString>("trouve");
    QTest::newRow("exact") << "admin" << MOT_DE_PASSE_ADMIN << "admin";
    // The login is trimmed and compared without regard to case: "  ADMIN " finds "admin".
    QTest::newRow("capitales et blancs") << "  ADMIN " << MOT_DE_PASSE_ADMIN << "admin";
    QTest::newRow("mot de passe entouré de blancs") << "admin"
                                                    << " " + MOT_DE_PASSE_ADMIN + "  "
                                                    << "admin";
    // "blanc" has an empty password, so blanks alone trimmed to nothing are accepted.
    QTest::newRow("mot de passe de blancs") << "blanc"
                                            << "   "
                                            << "blanc";
}

void TestAuthUser::reussites()
{
    QFETCH(QString, login);
    QFETCH(QString, motDePasse);
    QFETCH(QString, trouve);
    // The dialog is closed and possibly gone by the time the step returns, so its visibility is
    // read inside the step.
    bool fermee = false;
    dansLaConnexion([&](QDialog& connexion) {
        ProgrammeDeTest::saisirConnexion(connexion, login, motDePasse);
        fermee = !connexion.isVisible();
    });
    QVERIFY(fermee);
    QVERIFY(p->messages().demandes().isEmpty());
    QCOMPARE(etat().utilisateurCourant->login, trouve);
    QVERIFY(etat().sessionCourante);
    const auto lignes = p->sessions();
    QCOMPARE(lignes.size(), 1);
    QCOMPARE(lignes[0].codeutil, etat().utilisateurCourant->codeutilisateur);
    // The session opens at the fixed instant of the fixture's clock.
    QCOMPARE(lignes[0].datein, p->maintenant);
    // Once a user is logged in, the entry is relabelled "&Deconnexion".
    QCOMPARE(p->entree(QStringLiteral("Deconnexion1"))->text(), QStringLiteral("&Deconnexion"));
}

void TestAuthUser::champsEtTouches()
{
    dansLaConnexion([](QDialog& connexion) {
        QLineEdit* login = champ(connexion, "sEdit_login");
        QLineEdit* passe = champ(connexion, "sEdit_pass");
        // The password field stays disabled while the login is empty.
        QVERIFY(!passe->isEnabled());
        QCOMPARE(passe->echoMode(), QLineEdit::Password);
        // Enter in an empty login does nothing.
        QTest::keyClick(login, Qt::Key_Return);
        QCOMPARE(connexion.focusWidget(), login);
        QTest::keyClicks(login, QStringLiteral("admin"));
        QVERIFY(passe->isEnabled());
        // Enter in a filled login moves the focus to the password field; Enter there submits.
        QTest::keyClick(login, Qt::Key_Return);
        QCOMPARE(connexion.focusWidget(), passe);
        QTest::keyClicks(passe, QStringLiteral("123"));
        // Erasing the login disables and empties the password.
        login->clear();
        QVERIFY(!passe->isEnabled());
        QCOMPARE(passe->text(), QString());
        QTest::keyClicks(login, QStringLiteral("admin"));
        QTest::keyClicks(passe, MOT_DE_PASSE_ADMIN);
        QTest::keyClick(passe, Qt::Key_Return);
        QVERIFY(!connexion.isVisible());
    });
    QCOMPARE(etat().utilisateurCourant->login, QStringLiteral("admin"));
}

void TestAuthUser::fenetreViergeApresDeconnexion()
{
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    // Ok is queued for any dialog raised while the logged-in user is logged out by the entry.
    p->messages().repondre(resultat::Ok);
    p->pendantModal([this] { p->entree(QStringLiteral("Deconnexion1"))->trigger(); },
                    [](QDialog& connexion) {
                        // After a logout the login window comes back blank, with the password
                        // disabled and the focus on the login.
                        QCOMPARE(champ(connexion, "sEdit_login")->text(), QString());
                        QCOMPARE(champ(connexion, "sEdit_pass")->text(), QString());
                        QVERIFY(!champ(connexion, "sEdit_pass")->isEnabled());
                        QCOMPARE(connexion.focusWidget(), champ(connexion, "sEdit_login"));
                    });
}

void TestAuthUser::apparenceDeLUtilisateur()
{
    TGestionnaireSkins& skins = p->principale().sSkinManager1();
    // Without a row the look in force stays.
    skins.setNomSkin(QStringLiteral("Golden"));
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    // With no tb_configuration row, the look chosen before stays and no configuration is loaded.
    QCOMPARE(skins.nomSkin(), QStringLiteral("Golden"));
    QVERIFY(!etat().configCourante);

    // A row for user code 1, the "admin" the later checks expect. The checks show droit1 read as
    // the saturation and droit2 as the hue.
    p->module().executer(QStringLiteral("INSERT INTO tb_configuration (codeutil, apparence, droit1, droit2) "
                                        "VALUES (1, 'Sapphire', '-40', '120')"));
    p->messages().repondre(resultat::Ok);
    p->pendantModal([this] { p->entree(QStringLiteral("Deconnexion1"))->trigger(); },
                    [](QDialog& connexion) {
                        ProgrammeDeTest::saisirConnexion(connexion, QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
                    });
    QCOMPARE(skins.nomSkin(), QStringLiteral("Sapphire"));
    QCOMPARE(skins.saturation(), -40);
    QCOMPARE(skins.teinte(), 120);
    QVERIFY(etat().configCourante);
    QCOMPARE(etat().configCourante->apparence, QStringLiteral("Sapphire"));
    // The skin's palette is applied to the whole application.
    QCOMPARE(QApplication::palette().color(QPalette::Window), skins.paletteCourante().color(QPalette::Window));
}

void TestAuthUser::apparenceIllisibleSignalee()
{
    // '12,5' is not an integer saturation: the message names "La saturation", but the login still
    // goes through without a configuration.
    p->module().executer(QStringLiteral("INSERT INTO tb_configuration (codeutil, apparence, droit1, droit2) "
                                        "VALUES (1, 'TheFrog', '12,5', '0')"));
    dansLaConnexion([](QDialog& connexion) {
        ProgrammeDeTest::saisirConnexion(connexion, QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    });
    // Reported in French; the user is logged in all the same.
    QCOMPARE(p->messages().derniere().sorte, DemandeMessage::Sorte::Erreur);
    QVERIFY(p->messages().derniere().texte.contains(QStringLiteral("La saturation")));
    QVERIFY(p->messages().derniere().texte.contains(QStringLiteral("n'est pas un nombre entier")));
    QCOMPARE(etat().utilisateurCourant->login, QStringLiteral("admin"));
    QVERIFY(etat().sessionCourante);
    QVERIFY(!etat().configCourante);
}

void TestAuthUser::erreurDeBaseDansLaFenetre()
{
    // Without the user table, the lookup fails inside the login attempt.
    p->module().executer(QStringLiteral("DROP TABLE tb_utilisateur"));
    dansLaConnexion([this](QDialog& connexion) {
        ProgrammeDeTest::saisirConnexion(connexion, QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
        // The failure is shown as an error display while the window stays open, and nobody gets
        // logged in.
        QCOMPARE(p->messages().derniere().sorte, DemandeMessage::Sorte::Erreur);
        QVERIFY(connexion.isVisible());
    });
    QCOMPARE(etat().utilisateurCourant->login, QString());
}

void TestAuthUser::motDePasseParDefautAQuitter()
{
    // The first start: the shop manager still has the default password.
    p->module().executer(QStringLiteral("UPDATE tb_utilisateur SET pass=? WHERE login='admin'"),
                         {empreinteMotDePasse(MOT_DE_PASSE_PAR_DEFAUT)});
    // While the change is required, "MonCompte1" is the only reachable entry: every other menu
    // listed must be hidden.
    const auto seulMonCompte = [this] {
        QVERIFY(p->entree(QStringLiteral("MonCompte1"))->isVisible());
        QVERIFY(p->entree(QStringLiteral("MonCompte1"))->isEnabled());
        for (const char* menu : {"Articles2",
                                 "Ventes2",
                                 "Etats1",
                                 "AdministrationSystme1",
                                 "Outils2",
                                 "Application1",
                                 "SauvegarderBase1",
                                 "ConfigurerBasedeDonnes1"})
            QVERIFY2(!p->entree(QString::fromLatin1(menu))->isVisible(), menu);
    };
    // Two windows in sequence: the login window, then the profile window that the accepted login
    // opens.
    QVERIFY(p->pendantModaux(
        [this] { p->entree(QStringLiteral("Deconnexion1"))->trigger(); },
        {{"Form_Auth_user",
          [](QDialog& connexion) {
              ProgrammeDeTest::saisirConnexion(connexion, QStringLiteral("admin"), QStringLiteral(" 60817 "));
          }},
         {"Form_user_profile", [&](QDialog& profil) {
              QCOMPARE(p->messages().derniere().genre, genre::Information);
              QVERIFY(p->messages().derniere().texte.contains(QStringLiteral("mot de passe par défaut")));
              // The profile opens on tab 1 of sPageControl_chg_pass, and the default password is
              // refused as the new one.
              QCOMPARE(profil.findChild<QTabWidget*>(QStringLiteral("sPageControl_chg_pass"))->currentIndex(), 1);
              seulMonCompte();
              ProgrammeDeTest::saisirChangement(profil, MOT_DE_PASSE_PAR_DEFAUT, MOT_DE_PASSE_PAR_DEFAUT);
              QCOMPARE(p->messages().derniere().texte,
                       QStringLiteral("Le nouveau mot de passe ne peut pas être le mot de passe par défaut"));
          }}}));
    // Closed without a change: still nothing but "Mon Compte", whatever entry is chosen.
    QCOMPARE(etat().utilisateurCourant->login, QStringLiteral("admin"));
    QVERIFY(etat().sessionCourante);
    seulMonCompte();
    // While the change is still required, choosing AjouterModifier2 opens no modal window, so the
    // wait fails after one second.
    QVERIFY(!p->pendantModal([this] { p->choisir(QStringLiteral("AjouterModifier2")); }, [](QDialog&) {}));

    // Another password chosen: the shop manager's menus.
    p->messages().oublier();
    QVERIFY(p->pendantModal(
        "Form_user_profile",
        [this] { p->entree(QStringLiteral("MonCompte1"))->trigger(); },
        [](QDialog& profil) {
            ProgrammeDeTest::saisirChangement(profil, QStringLiteral("60817"), QStringLiteral("Gerant-Nord"));
        }));
    // The expected success text ends with a space.
    QCOMPARE(p->messages().derniere().texte, QStringLiteral("Le mot de passe a été changé avec succès "));
    QVERIFY(!etat().changementMotDePasseExige);
    for (const char* menu : {"Articles2", "AdministrationSystme1", "SauvegarderBase1", "MonCompte1"})
        QVERIFY2(p->entree(QString::fromLatin1(menu))->isVisible(), menu);

    // The next login goes straight to the menus.
    p->messages().repondre(resultat::Ok);
    // seConnecter logs the current user out first, which the queued Ok answers.
    p->seConnecter(QStringLiteral("admin"), QStringLiteral("Gerant-Nord"));
    QVERIFY(!etat().changementMotDePasseExige);
    QVERIFY(p->entree(QStringLiteral("AdministrationSystme1"))->isVisible());
}

void TestAuthUser::attenteApresRefus()
{
    const QString incorrect = QStringLiteral("Votre mot de passe est incorrect");
    const QString deuxSecondes = QStringLiteral("Trop de mots de passe refusés pour ce nom d'utilisateur. "
                                                "Veuillez patienter 2 secondes avant de réessayer.");
    dansLaConnexion([&](QDialog& connexion) {
        // The first four wrong passwords give only the plain message.
        for (int i = 0; i < 4; ++i) {
            ProgrammeDeTest::saisirConnexion(connexion, QStringLiteral("admin"), QStringLiteral("faux"));
            QCOMPARE(p->messages().derniere().texte, incorrect);
        }
        // The fifth wrong password adds a two-second wait to the same message.
        ProgrammeDeTest::saisirConnexion(connexion, QStringLiteral("admin"), QStringLiteral("faux"));
        QCOMPARE(p->messages().derniere().texte, incorrect + QLatin1Char('\n') + deuxSecondes);
        // Too early: even the right password is turned away.
        p->maintenant = p->maintenant.addSecs(1);
        // One second into the wait, even the right password is refused as an error, the remaining
        // time reads "1 seconde" and the password field is emptied.
        ProgrammeDeTest::saisirConnexion(connexion, QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
        QCOMPARE(p->messages().derniere().texte,
                 QStringLiteral("Trop de mots de passe refusés pour ce nom d'utilisateur. "
                                "Veuillez patienter 1 seconde avant de réessayer."));
        QCOMPARE(p->messages().derniere().genre, genre::Erreur);
        QVERIFY(connexion.isVisible());
        QCOMPARE(champ(connexion, "sEdit_pass")->text(), QString());
        // Once the wait is over.
        p->maintenant = p->maintenant.addSecs(1);
        // Two seconds after the fifth refusal, the right password is accepted and the window
        // closes.
        ProgrammeDeTest::saisirConnexion(connexion, QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
        QVERIFY(!connexion.isVisible());
    });
    QCOMPARE(etat().utilisateurCourant->login, QStringLiteral("admin"));
}

// The main builds the program's application object before the test object, as the macro in
// fenetresdetest.h requires.
TALVEX_TEST_FENETRES(TestAuthUser)
#include "tst_auth_user.moc"
