/*
 * Tests the main window: which menus and entries each role reaches in the menu bar and in the tray
 * menu, keyboard shortcuts, and the logout and login cycle with the rows it writes in tb_session.
 * Further tests cover closing with confirmation and saving the company profile, the profile read
 * at start-up or written at first activation, the clock and hint panels, minimising to the
 * notification area, a database error during logout, the calculator, and the sizes of the start-up
 * windows. Each test builds a fresh ProgrammeDeTest. Answers to message boxes are queued before
 * the action, and the questions asked are checked afterwards.
 */
#include "support/fenetresdetest.h"

#include "core/etat.h"
#include "core/profilsociete.h"
#include "settings/gestionnaireskins.h"
#include "shell/calculatrice.h"
#include "shell/formprinc.h"
#include "shell/menusprinc.h"
#include "users/formauthuser.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>

#include <optional>

using namespace talvex;
using namespace talvex::test;

namespace {

// Splits on spaces and drops empty parts, so extra or trailing spaces add no empty names.
QStringList liste(const char* noms)
{
    return QString::fromUtf8(noms).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Entries every role with a window reaches in the menu bar. They are combined below with the stock
// and administration sets, according to the role.
const QStringList COMMUNES = liste("Deconnexion1 Fermer2 Clients2 Rsumdujour1 RsumentredeuxDates1 Simplifi1 Dtaill1 "
                                   "VentesentresdeuxDates1 Toute1 EntredeuxDates1 VentesparEmploy1 Articles3 Clients3 "
                                   "Calculatrice1 GestiondesThmes1 CodeBarredesarticles1 MonCompte1");
// Added for the shop manager (role 1) and the stock manager (role 2).
const QStringList STOCKS
    = liste("AjouterModifier2 Nouveau2 Consulter3 Categorie1 Fournisseurs1 Consulterlesventes2 "
            "Tous1 Tous2 Tous3 Tous4 EntredeuxDates2 EntredeuxDates3 EntredeuxDates4 EntredeuxDates5");
// Only the shop manager (role 1) reaches these.
const QStringList ADMINISTRATION = liste("Utilisateurs2 Gestiondesutilisateurs1 Configurationdelapplication1 "
                                         "SauvegarderBase1 RestaurerSauvegarde1 ConfigurerBasedeDonnes1");

// The tray menu's counterparts of the three menu-bar sets above.
const QStringList NOTIFICATION_COMMUNES = liste("Montrer1 Deconnexion2 Quiter1 Ventes4 Articles4 Approvisionnements2 "
                                                "Statistiques1 MonCompte2 Calculatrice2 GestiondesThmes2 "
                                                "CodeBarredesarticles2 GestionsdeClients1");
const QStringList NOTIFICATION_STOCKS = liste(
    "Gestiondarticles1 Nouvelapprov1 Consulter1 GestiondesCatgories1 GestiondesFournisseurs1 Gestiondesventes1");
const QStringList NOTIFICATION_ADMINISTRATION
    = liste("Logdusystme1 Gestiondesutilisateurs2 Configurationdelapplication2");

// Sorts a copy. Comparing sorted lists makes the order in which findChildren returns the actions
// irrelevant.
QStringList trie(QStringList l)
{
    l.sort();
    return l;
}

// Entries that run a command and that the user can reach, under `racine`.
QStringList accessibles(const QObject& racine)
{
    QStringList noms;
    for (const QAction* a : racine.findChildren<QAction*>()) {
        // Entries with no command are left out. For the rest, the program's own estAccessible
        // decides whether the user can reach them.
        if (commandeDe(*a) != Commande::Aucune && estAccessible(*a))
            noms << a->objectName();
    }
    return trie(noms);
}

// Keeps the menu bar's order, so the menu lists in the tests are compared in display order.
QStringList menusVisibles(const QMenuBar& barre)
{
    QStringList textes;
    for (const QAction* a : barre.actions()) {
        if (a->isVisible())
            textes << a->text();
    }
    return textes;
}

// Text of the "Panel<i>" label. The tests use panel 0 for entry hints, panel 1 for the user and
// panel 2 for the clock.
QString panneau(const TForm_princ& f, int i)
{
    return f.findChild<QLabel*>(QStringLiteral("Panel%1").arg(i))->text();
}

} // namespace

class TestFormPrinc : public QObject
{
    Q_OBJECT

private slots:
    void init() { p.emplace(); }
    void cleanup() { p.reset(); }

    void demarreDeconnecte();
    void raccourcis_data();
    void raccourcis();
    void menusDuRole_data();
    void menusDuRole();
    void deconnexionPuisAutreRole();
    void deconnexionAnnuleeOuRefusee();
    void fermetureEstampilleLaSession();
    void fermetureRefusee();
    void fermetureSansProfilEnregistrable();
    void premiereActivationEcritLeProfil();
    void profilLuAuDemarrage();
    void horlogeEtAide();
    void reduireEnZoneNotification();
    void reduireSansZoneNotification();
    void erreurDeBaseAffichee();
    void calculatrice();
    void fenetresAuMoinsAussiGrandesQueLeurContenu();

private:
    std::optional<ProgrammeDeTest> p;
};

void TestFormPrinc::demarreDeconnecte()
{
    TForm_princ& f = p->principale();
    // Before any login only "Fichier" shows, offering to connect and to close.
    QCOMPARE(menusVisibles(*f.menuBar()), QStringList {QStringLiteral("Fichier")});
    QCOMPARE(accessibles(*f.menuBar()), trie(liste("Deconnexion1 Fermer2")));
    QCOMPARE(accessibles(*f.findChild<QMenu*>(QStringLiteral("PopupMenu_bandeja"))),
             trie(liste("Montrer1 Deconnexion2 Quiter1")));
    // The logout entries read "Connexion" while nobody is logged in. The menu-bar one carries an
    // "&" accelerator.
    QCOMPARE(p->entree(QStringLiteral("Deconnexion1"))->text(), QStringLiteral("&Connexion"));
    QCOMPARE(p->entree(QStringLiteral("Deconnexion2"))->text(), QStringLiteral("Connexion"));
    QCOMPARE(panneau(f, 1), QStringLiteral(" - "));
    QCOMPARE(f.windowTitle(), QStringLiteral("Gestion des Stocks by QRV-NORD"));
    QCOMPARE(etat().titreApplication, QStringLiteral("TALVEX-QRV"));
    QVERIFY(FenetresDeTest::titresSansAjout());
}

void TestFormPrinc::raccourcis_data()
{
    // Each row pairs an entry's object name with the shortcut it must carry.
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QKeySequence>("raccourci");
    QTest::newRow("Facturer: F") << "Facturer1" << QKeySequence(Qt::Key_F);
    QTest::newRow("Résumé du jour: R") << "Rsumdujour1" << QKeySequence(Qt::Key_R);
    QTest::newRow("Simplifié: D") << "Simplifi1" << QKeySequence(Qt::Key_D);
    QTest::newRow("Toute: Shift+D") << "Toute1" << QKeySequence(Qt::SHIFT | Qt::Key_D);
    QTest::newRow("Entre deux Dates: Alt+D") << "EntredeuxDates1" << QKeySequence(Qt::ALT | Qt::Key_D);
    QTest::newRow("Ventes entres deux Dates: Alt+R") << "VentesentresdeuxDates1" << QKeySequence(Qt::ALT | Qt::Key_R);
    QTest::newRow("Gestion d'articles: Ctrl+A") << "AjouterModifier2" << QKeySequence(Qt::CTRL | Qt::Key_A);
    QTest::newRow("Consulter: Ctrl+P") << "Consulter3" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("Gestion des ventes: Ctrl+V") << "Consulterlesventes2" << QKeySequence(Qt::CTRL | Qt::Key_V);
}

void TestFormPrinc::raccourcis()
{
    QFETCH(QString, entree);
    QFETCH(QKeySequence, raccourci);
    QCOMPARE(p->entree(entree)->shortcut(), raccourci);
}

void TestFormPrinc::menusDuRole_data()
{
    // Each row gives a role number, the visible menu titles in order, the reachable menu-bar
    // entries and the reachable tray entries.
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<QStringList>("notification");
    const QStringList tous = liste("Fichier Articles Ventes Etats");
    // Role 1 sees every menu, plus invoicing and the ticket printer.
    QTest::newRow("responsable de boutique")
        << 1 << tous + QStringList {"Administration Système", "Outils", "Mon Compte", "Aide"}
        << trie(COMMUNES + STOCKS + ADMINISTRATION + QStringList {"Facturer1", "ImprimanteTickets1"})
        << trie(NOTIFICATION_COMMUNES + NOTIFICATION_STOCKS + NOTIFICATION_ADMINISTRATION + QStringList {"Facturer2"});
    QTest::newRow("gestionnaire de stocks")
        << 2 << tous + QStringList {"Outils", "Mon Compte", "Aide"} << trie(COMMUNES + STOCKS)
        << trie(NOTIFICATION_COMMUNES + NOTIFICATION_STOCKS);
    // The seller (role 3) has no "Articles" menu and gets only the common entries plus invoicing.
    QTest::newRow("vendeur") << 3 << QStringList {"Fichier", "Ventes", "Etats", "Outils", "Mon Compte", "Aide"}
                             << trie(COMMUNES + QStringList {"Facturer1", "ImprimanteTickets1"})
                             << trie(NOTIFICATION_COMMUNES + QStringList {"Facturer2"});
    // A role no window gives: connecting and quitting only, as before the login.
    for (const int inconnu : {0, 4, 9})
        QTest::addRow("rôle %d", inconnu) << inconnu << QStringList {"Fichier"} << trie(liste("Deconnexion1 Fermer2"))
                                          << trie(liste("Montrer1 Deconnexion2 Quiter1"));
}

void TestFormPrinc::menusDuRole()
{
    QFETCH(int, role);
    QFETCH(QStringList, menus);
    QFETCH(QStringList, entrees);
    QFETCH(QStringList, notification);
    // Creates a user with the row's role and logs in with it, so the menus are built for that
    // role.
    p->ajouterUtilisateur(
        QStringLiteral("emp"), QStringLiteral("secret"), role, QStringLiteral("1"), QStringLiteral("Diallo"));
    p->seConnecter(QStringLiteral("emp"), QStringLiteral("secret"));
    TForm_princ& f = p->principale();
    QCOMPARE(menusVisibles(*f.menuBar()), menus);
    QCOMPARE(accessibles(*f.menuBar()), entrees);
    QCOMPARE(accessibles(*f.findChild<QMenu*>(QStringLiteral("PopupMenu_bandeja"))), notification);
    QCOMPARE(p->entree(QStringLiteral("Deconnexion1"))->text(), QStringLiteral("&Deconnexion"));
    QCOMPARE(p->entree(QStringLiteral("Deconnexion2"))->text(), QStringLiteral("Deconnexion"));
    // Panel 1 shows the login name and the user's name, separated by " - ".
    QCOMPARE(panneau(f, 1), QStringLiteral("emp - Diallo"));
}

void TestFormPrinc::deconnexionPuisAutreRole()
{
    // ajouterUtilisateur returns the user's code. The session rows are later matched against it.
    const QString gestionnaire = p->ajouterUtilisateur(QStringLiteral("stock"), QStringLiteral("s"), 2);
    const QString vendeur = p->ajouterUtilisateur(QStringLiteral("vente"), QStringLiteral("v"), 3);
    p->seConnecter(QStringLiteral("stock"), QStringLiteral("s"));
    // The stock manager cannot reach invoicing. After switching to the seller, the opposite holds
    // for the sales list.
    QVERIFY(!estAccessible(*p->entree(QStringLiteral("Facturer1"))));

    // Logout confirmed: the login window opens at once, and the seller logs in there.
    p->maintenant = p->maintenant.addSecs(600);
    p->messages().repondre(resultat::Ok);
    int connexions = 0;
    // The login window opens inside the logout. When it appears, the user and panel 1 have already
    // been cleared.
    p->pendantModal([this] { p->entree(QStringLiteral("Deconnexion1"))->trigger(); },
                    [&](QDialog& connexion) {
                        ++connexions;
                        QVERIFY(!etat().utilisateurCourant);
                        QCOMPARE(panneau(p->principale(), 1), QString());
                        ProgrammeDeTest::saisirConnexion(connexion, QStringLiteral("vente"), QStringLiteral("v"));
                    });
    QCOMPARE(connexions, 1);
    QCOMPARE(p->messages().demandes().first().texte, QStringLiteral("Voulez-vous vous deconnecter?"));
    QCOMPARE(p->messages().demandes().first().genre, genre::Confirmation);
    QCOMPARE(p->messages().demandes().first().boutons, quint16(bouton::Non | bouton::Ok));
    QVERIFY(estAccessible(*p->entree(QStringLiteral("Facturer1"))));
    QVERIFY(!estAccessible(*p->entree(QStringLiteral("Consulterlesventes2"))));

    // Two session rows result: the first is closed at the logout time, and the second is opened at
    // that same moment and stays open.
    const auto lignes = p->sessions();
    QCOMPARE(lignes.size(), 2);
    QCOMPARE(lignes[0].codeutil, gestionnaire);
    QCOMPARE(lignes[0].dateout, p->maintenant);
    QCOMPARE(lignes[1].codeutil, vendeur);
    QCOMPARE(lignes[1].datein, p->maintenant);
    QVERIFY(lignes[1].dateout.isNull());
}

void TestFormPrinc::deconnexionAnnuleeOuRefusee()
{
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    // "Non" to the question: still connected.
    p->messages().repondre(resultat::Non);
    // "Non" keeps the session open, and its dateout stays null.
    p->entree(QStringLiteral("Deconnexion1"))->trigger();
    QVERIFY(etat().sessionCourante);
    QVERIFY(p->sessions().first().dateout.isNull());

    // Confirmed, then the login window cancelled: disconnected, "Connexion" offered again.
    p->messages().repondre(resultat::Ok);
    // After confirming, cancelling the login window still leaves the user logged out, with the
    // menus back to the state before login.
    p->pendantModal([this] { p->entree(QStringLiteral("Deconnexion1"))->trigger(); },
                    [](QDialog& connexion) { connexion.reject(); });
    QVERIFY(!etat().utilisateurCourant);
    QVERIFY(!etat().sessionCourante);
    QCOMPARE(p->entree(QStringLiteral("Deconnexion1"))->text(), QStringLiteral("&Connexion"));
    QCOMPARE(menusVisibles(*p->principale().menuBar()), QStringList {QStringLiteral("Fichier")});
    QCOMPARE(panneau(p->principale(), 1), QString());
    // The closed session got its dateout when the logout was confirmed.
    QVERIFY(!p->sessions().first().dateout.isNull());
}

void TestFormPrinc::fermetureEstampilleLaSession()
{
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    // The clock is moved one hour forward, so the session row must span exactly 3600 seconds.
    p->maintenant = p->maintenant.addSecs(3600);
    p->messages().repondre(resultat::Oui);
    // close() returns true when the answer is "Oui". The question uses the Oui and Non buttons,
    // unlike the logout question, which uses Non and Ok.
    QVERIFY(p->principale().close());
    const DemandeMessage& question = p->messages().derniere();
    QCOMPARE(question.texte, QStringLiteral("Voulez-vous fermer l'apllication?"));
    QCOMPARE(question.boutons, quint16(bouton::Oui | bouton::Non));
    const auto lignes = p->sessions();
    QCOMPARE(lignes.size(), 1);
    QCOMPARE(lignes[0].codeutil, QStringLiteral("1"));
    QCOMPARE(lignes[0].datein, p->maintenant.addSecs(-3600));
    QCOMPARE(lignes[0].dateout, p->maintenant);
    QCOMPARE(lignes[0].incident, QString());
    // The profile is saved on the way out.
    QVERIFY(QFile::exists(cheminProfilSociete()));
    // After the save, the title takes the form "GESTION DE STOCK - " followed by the company name.
    QCOMPARE(p->principale().windowTitle(), QStringLiteral("GESTION DE STOCK - ") + etat().societeCourante.nom);
}

void TestFormPrinc::fermetureRefusee()
{
    p->messages().repondre(resultat::Non);
    // "Non" refuses the close: close() returns false and the window stays shown.
    QVERIFY(!p->principale().close());
    QVERIFY(p->principale().isVisible());
    // Before any login, an accepted close writes no session.
    p->messages().repondre(resultat::Oui);
    QVERIFY(p->principale().close());
    QVERIFY(p->sessions().isEmpty());
}

void TestFormPrinc::fermetureSansProfilEnregistrable()
{
    // A file named CONFIG where the profile's folder should be: the profile cannot be saved.
    QFile bloqueur(QStringLiteral("CONFIG"));
    // Creates an empty file. It is closed at once, so only its presence matters.
    QVERIFY(bloqueur.open(QIODevice::WriteOnly));
    bloqueur.close();
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    p->messages().oublier();
    p->messages().repondre(resultat::Oui);
    // The close still succeeds. An error message is shown and the session is still stamped.
    QVERIFY(p->principale().close());
    QVERIFY(!p->principale().isVisible());
    QCOMPARE(p->messages().derniere().sorte, DemandeMessage::Sorte::Erreur);
    QVERIFY(!p->sessions().first().dateout.isNull());
}

void TestFormPrinc::premiereActivationEcritLeProfil()
{
    // With no profile file and the first-start flag set, activation must write the profile itself.
    QFile::remove(cheminProfilSociete());
    etat().societeCourante.premierDemarrage = 1;
    p->principale().FormActivate();
    // The flag is cleared both in memory and in the written file, and the file keeps the default
    // company name.
    QCOMPARE(etat().societeCourante.premierDemarrage, quint8(0));
    TSociete lue;
    lireProfilSociete(lue);
    QCOMPARE(lue.premierDemarrage, quint8(0));
    QCOMPARE(lue.nom, TSociete().nom);
    QCOMPARE(p->principale().windowTitle(), QStringLiteral("GESTION DE STOCK - ") + lue.nom);
    // Done once: a second activation writes nothing.
    QVERIFY(QFile::remove(cheminProfilSociete()));
    p->principale().FormActivate();
    QVERIFY(!QFile::exists(cheminProfilSociete()));
}

void TestFormPrinc::profilLuAuDemarrage()
{
    TSociete societe;
    societe.nom = QStringLiteral("BOUTIQUE ÉTOILE");
    societe.premierDemarrage = 0;
    // Rebuilds the program with a callable that writes the profile first, so start-up reads that
    // name.
    p.reset();
    p.emplace([&societe] { ecrireProfilSociete(societe); });
    QCOMPARE(etat().societeCourante.nom, societe.nom);
    // The start-up title joins the prefix and the name with two spaces and no dash. The title set
    // after saving uses " - " instead.
    QCOMPARE(p->principale().windowTitle(), QStringLiteral("GESTION DE STOCK  BOUTIQUE ÉTOILE"));
    QCOMPARE(etat().titreApplication, QStringLiteral("TALVEX - BOUTIQUE ÉTOILE"));
    QVERIFY(FenetresDeTest::titresSansAjout());
    // The login window shows the company's name.
    p->pendantModal([this] { p->entree(QStringLiteral("Deconnexion1"))->trigger(); },
                    [](QDialog& connexion) {
                        QCOMPARE(connexion.windowTitle(), QStringLiteral("Authentification - BOUTIQUE ÉTOILE"));
                    });
}

void TestFormPrinc::horlogeEtAide()
{
    TForm_princ& f = p->principale();
    // The clock panel follows p->maintenant, not the wall clock. So it must show exactly this
    // time, as day/month/year then hours:minutes:seconds.
    p->maintenant = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58));
    // The wait of up to three seconds covers at least one tick of the one-second Timer1.
    QTRY_COMPARE_WITH_TIMEOUT(panneau(f, 2), QStringLiteral("31/12/2024 23:59:58"), 3000);
    QCOMPARE(f.findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 1000);

    QAction* fermer = p->entree(QStringLiteral("Fermer2"));
    // An entry under the pointer in an open menu sends its hint from the menu bar.
    fermer->showStatusText(f.menuBar());
    QCOMPARE(panneau(f, 0), QStringLiteral("cliquer pour fermer l'application"));
}

void TestFormPrinc::reduireEnZoneNotification()
{
    // A static hook decides whether a notification area exists. It is reset to nullptr at the end
    // so other tests do not inherit it.
    TForm_princ::zoneNotificationDisponible = [] {
        return true;
    };
    TForm_princ& f = p->principale();
    f.setWindowState(Qt::WindowMinimized);
    // Minimising hides the window and shows the tray icon, whose tooltip is the application title.
    QTRY_VERIFY(!f.isVisible());
    QVERIFY(f.zoneNotification().isVisible());
    QCOMPARE(f.zoneNotification().toolTip(), QStringLiteral("TALVEX-QRV"));
    // A left click on the icon ("Montrer") brings the window back and removes the icon.
    emit f.zoneNotification().activated(QSystemTrayIcon::Trigger);
    QVERIFY(f.isVisible());
    QVERIFY(!f.isMinimized());
    QVERIFY(!f.zoneNotification().isVisible());
    TForm_princ::zoneNotificationDisponible = nullptr;
}

void TestFormPrinc::reduireSansZoneNotification()
{
    TForm_princ::zoneNotificationDisponible = [] {
        return false;
    };
    TForm_princ& f = p->principale();
    f.setWindowState(Qt::WindowMinimized);
    // Gives the event loop time to handle the state change. Without a notification area, the
    // window stays visible and minimised.
    QTest::qWait(50);
    QVERIFY(f.isVisible());
    QVERIFY(f.isMinimized());
    QVERIFY(!f.zoneNotification().isVisible());
    TForm_princ::zoneNotificationDisponible = nullptr;
}

void TestFormPrinc::erreurDeBaseAffichee()
{
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    // Dropping the session table makes the logout's session write fail.
    p->module().executer(QStringLiteral("DROP TABLE tb_session"));
    p->messages().repondre(resultat::Ok);
    p->choisir(QStringLiteral("Deconnexion1"));
    QCOMPARE(p->messages().derniere().sorte, DemandeMessage::Sorte::Erreur);
    // The program goes on, the user still logged in.
    QVERIFY(etat().utilisateurCourant);
    // The entry still reads "Deconnexion", so the interface kept its logged-in state too.
    QCOMPARE(p->entree(QStringLiteral("Deconnexion1"))->text(), QStringLiteral("&Deconnexion"));
}

void TestFormPrinc::calculatrice()
{
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    p->pendantModal([this] { p->entree(QStringLiteral("Calculatrice1"))->trigger(); },
                    [](QDialog& fenetre) {
                        QCOMPARE(fenetre.windowTitle(), QStringLiteral("Calculatrice"));
                        // "12+3*2=" gives 30, so operators apply from left to right as typed: 12+3
                        // is 15, and 15*2 is 30.
                        QTest::keyClicks(&fenetre, QStringLiteral("12+3*2="));
                        QCOMPARE(static_cast<TCalculatrice&>(fenetre).affichage(), QStringLiteral("30"));
                        // Dividing by zero shows "Erreur".
                        QTest::keyClicks(&fenetre, QStringLiteral("7/0="));
                        QCOMPARE(static_cast<TCalculatrice&>(fenetre).affichage(), QStringLiteral("Erreur"));
                        // A comma is read as the decimal separator: 1,5 times 4 gives 6.
                        QTest::keyClicks(&fenetre, QStringLiteral("1,5*4="));
                        QCOMPARE(static_cast<TCalculatrice&>(fenetre).affichage(), QStringLiteral("6"));
                    });
}

// The macro provides the test runner for this class. The method defined after it is still part of
// the class.
TALVEX_TEST_FENETRES(TestFormPrinc)
// Every window the program made at start-up, shown as the shop manager opens it, is at
// least as large as its content needs.
void TestFormPrinc::fenetresAuMoinsAussiGrandesQueLeurContenu()
{
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    // Only direct child dialogs of the main window are checked. More than ten are expected.
    const auto fenetres = p->principale().findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(fenetres.size() > 10);
    for (QDialog* fenetre : fenetres) {
        fenetre->show();
        // Lets the shown dialog lay itself out before its size is compared with minimumSizeHint.
        QCoreApplication::processEvents();
        const QSize contenu = fenetre->minimumSizeHint();
        // On failure, the message names the window, its size and the size its content asks for.
        QVERIFY2(fenetre->width() >= contenu.width() && fenetre->height() >= contenu.height(),
                 qPrintable(fenetre->objectName() + QDebug::toString(fenetre->size()) + QDebug::toString(contenu)));
        fenetre->hide();
    }
}

#include "tst_formprinc.moc"
