// The shop manager's administration of the staff accounts: the grid and its search, the
// account actions with their confirmations, boxes and journal codes, creation and
// modification with their checks, and the session report.

#include "support/fenetresdetest.h"

#include "core/authentification.h"
#include "core/dataaccess.h"
#include "core/etat.h"
#include "kit/grouperadio.h"
#include "reports/moteurrapports.h"
#include "shell/formprinc.h"
#include "users/champsutilisateur.h"
#include "users/formuserins.h"
#include "users/formusermg.h"
#include "users/formusrmod.h"
#include "users/modeleutilisateurs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using namespace talvex;
using namespace talvex::test;

// A QtTest fixture that checks the shop manager's account administration. Every slot gets a fresh
// ProgrammeDeTest from init and loses it in cleanup, so no test sees another's accounts, sales,
// sessions or messages. The helpers below read the grid's model, the tb_utilisateur table and the
// last session's journal text, and the tests compare these before and after each action.
class TestUserMg : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgrammeDeTest> p;
    // Returned by ajouterUtilisateur in init. The data rows use the literals "2" for ven, "3" for
    // stock and "1" for admin, so they depend on admin existing first and on the order of the two
    // ajouterUtilisateur calls.
    QString vendeur; // code of "ven", an active seller

    // Looked up again on every call instead of being cached; all helpers and tests reach the
    // window through this.
    TForm_user_mg& fenetre() const { return *p->principale().fenetre<TForm_user_mg>(); }
    template<typename W>
    W* controle(const QWidget& dans, const char* nom) const
    {
        // Finds a descendant by objectName. qFatal ends the whole test run, so a misspelt control
        // name stops every remaining test, not just the current one.
        auto* w = dans.findChild<W*>(QString::fromLatin1(nom));
        if (!w)
            qFatal("no control %s", nom);
        return w;
    }
    QTableView* grille() const { return controle<QTableView>(fenetre(), "StringGrid_user"); }
    // Makes the row of the account `code` current.
    void choisir(const QString& code) const
    {
        const auto& m = fenetre().modele();
        for (int i = 0; i < m.rowCount(); ++i) {
            if (m.utilisateur(i)->codeutilisateur == code) {
                grille()->setCurrentIndex(m.index(i, 0));
                return;
            }
        }
        QFAIL(qPrintable("no row for " + code));
    }
    // Returns the texts of column c in the model's row order, so a QCOMPARE against a list checks
    // both the contents and the order.
    QStringList colonne(int c) const
    {
        QStringList textes;
        for (int i = 0; i < fenetre().modele().rowCount(); ++i)
            textes << fenetre().modele().texte(i, c);
        return textes;
    }
    QString champ(const QString& code, const char* colonne)
    {
        // The column name is pasted into the SQL with arg, while the code is bound as a parameter.
        // An account with no such row reads as "", which is how creation checks that nothing was
        // written.
        return colonne::texte(p->module().valeurUnique(
            QString("SELECT %1 FROM tb_utilisateur WHERE codeutilisateur=?").arg(colonne), {code}));
    }
    // Journal codes such as "-Desact utl 2" are read from the incident text of the last entry in
    // p->sessions().
    QString journal() { return p->sessions().constLast().incident; }
    QStringList comptesEnBase()
    {
        QStringList textes;
        // Builds a snapshot with one "code:nom:prenom:login:pass:config:statut" string per
        // account, ordered by code. Two equal snapshots mean no account was added, removed or
        // changed, the password included.
        p->module().lecturePartagee("SELECT codeutilisateur, nom, prenom, login, pass, config, statut FROM "
                                    "tb_utilisateur ORDER BY codeutilisateur",
                                    {},
                                    [&textes](const QSqlQuery& q) {
                                        QStringList c;
                                        // 7 matches the number of columns in the SELECT above.
                                        for (int i = 0; i < 7; ++i)
                                            c << colonne::texte(q.value(i));
                                        textes << c.join(':');
                                    });
        return textes;
    }

private slots:
    void init()
    {
        p = std::make_unique<ProgrammeDeTest>();
        // grilleEtRecherche expects ven to show as "Vendeur" and "Actif", and stock as "Gest.
        // Stocks" and "Inactif". This leaves admin as the only active shop manager, which refus
        // and modification rely on.
        vendeur = p->ajouterUtilisateur("ven", "secret", 3, "1", "Diop");
        p->ajouterUtilisateur("stock", "secret", 2, "0", "Ba");
        // The accounts are added before the admin logs in, so the window shown next already lists
        // all three.
        p->seConnecter("admin", MOT_DE_PASSE_ADMIN);
        fenetre().show();
        // Clears what setup produced, so each test's textes() holds only the messages its own
        // steps caused.
        p->messages().oublier();
    }
    void cleanup()
    {
        // The window is closed before the program it is taken from is destroyed.
        fenetre().close();
        p.reset();
    }

    void grilleEtRecherche();
    void menuSuitLaLigne();
    void actions_data();
    void actions();
    void refus_data();
    void refus();
    void creation();
    void modification();
    void tracer();
    void menusDuResponsable();
};

void TestUserMg::grilleEtRecherche()
{
    // Rows come in code order: admin, ven, stock.
    QCOMPARE(colonne(TModeleUtilisateurs::Login), (QStringList {"admin", "ven", "stock"}));
    QCOMPARE(colonne(TModeleUtilisateurs::Profil), (QStringList {"Resp. Bout.", "Vendeur", "Gest. Stocks"}));
    QCOMPARE(colonne(TModeleUtilisateurs::Etat), (QStringList {"Actif", "Actif", "Inactif"}));
    // The "contains" criterion group stays disabled until a search parameter is picked.
    QVERIFY(!controle<TGroupeRadio>(fenetre(), "sRadioGroupCTR")->isEnabled());

    // "Login", "Contenant": the list follows the typing.
    controle<TGroupeRadio>(fenetre(), "sRadioGroup_prm")->bouton(3)->click();
    QVERIFY(controle<TGroupeRadio>(fenetre(), "sRadioGroupCTR")->isEnabled());
    controle<TGroupeRadio>(fenetre(), "sRadioGroupCTR")->bouton(1)->click();
    QCOMPARE(fenetre().critere(), 9);
    auto* recherche = controle<QLineEdit>(fenetre(), "sedtFinded");
    // Only "stock" contains "to"; "admin" and "ven" do not, so one row is left.
    QTest::keyClicks(recherche, "to");
    QCOMPARE(colonne(TModeleUtilisateurs::Login), QStringList {"stock"});
    // Nobody found: the grid keeps its rows, without a message.
    QTest::keyClicks(recherche, "zz");
    QCOMPARE(colonne(TModeleUtilisateurs::Login), QStringList {"stock"});
    recherche->clear();
    // A search of only a blank brings all three rows back.
    QTest::keyClicks(recherche, " ");
    QCOMPARE(colonne(TModeleUtilisateurs::Login).size(), 3);
    recherche->clear();
    // An empty field with the Find button gives a prompt instead of a search.
    QTest::mouseClick(controle<QPushButton>(fenetre(), "sbtnFind"), Qt::LeftButton);
    QCOMPARE(p->messages().textes(), QStringList {"Tapez le Nom d'utilisateur  à chercher"});
    // Passes if no request was recorded or the last one is an Information.
    QVERIFY(p->messages().demandes().isEmpty() || p->messages().derniere().genre == genre::Information);
}

void TestUserMg::menuSuitLaLigne()
{
    // One action serves both as "Activer" and as "Desactiver". Its text is set by PopupMenu1Popup
    // from the current row, so the popup must run after choisir and before the text is read.
    auto* activation = controle<QAction>(fenetre(), "Desactiver1");
    choisir("3");
    fenetre().PopupMenu1Popup();
    QCOMPARE(activation->text(), "Activer");
    choisir(vendeur);
    fenetre().PopupMenu1Popup();
    QCOMPARE(activation->text(), "Desactiver");
}

void TestUserMg::actions_data()
{
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("succes");
    QTest::addColumn<QString>("codeJournal");
    // Each row gives the menu entry, the target account's code, the confirmation text, the success
    // text (with its exact spacing) and the expected journal code.
    QTest::newRow("desactiver") << "Desactiver1"
                                << "2"
                                << "Voulez-vous desactiver l'utilisateur ven ?"
                                << "Utilisateur desactivé avec succès "
                                << "-Desact utl 2";
    QTest::newRow("activer") << "Desactiver1"
                             << "3"
                             << "Voulez-vous activer l'utilisateur stock ?"
                             << "Utilisateur activé avec succès"
                             << "-Act utl 3";
    // 60817 is the same password that creation reports for a new account.
    QTest::newRow("reinitialiser") << "Reinitier1"
                                   << "2"
                                   << "Voulez-vous réiniteir le mot de passe de l'utilisateur ven ?"
                                   << "Mot de passe réinitier à \"60817\" avec succès"
                                   << "-Mod mp utl 2";
    QTest::newRow("eliminer") << "Eliminer1"
                              << "3"
                              << "Voulez-vous eliminer l'utilisateur stock definitivement ?"
                              << "Utilisateur éliminé avec succès"
                              << "-Del utl 3";
}

// Each action runs twice on the same row. The first time it is answered "Non" and must change
// nothing; the second time it is answered "Ok" and must write, report and journal. choisir and
// PopupMenu1Popup are repeated before each trigger because the popup prepares the action from the
// current row.
void TestUserMg::actions()
{
    QFETCH(QString, entree);
    QFETCH(QString, code);
    QFETCH(QString, question);
    QFETCH(QString, succes);
    QFETCH(QString, codeJournal);
    auto* action = controle<QAction>(fenetre(), qPrintable(entree));
    const auto enBase = [this] {
        return comptesEnBase();
    };
    const QStringList avant = enBase();

    // Answered "Non": nothing written, shown or journaled.
    choisir(code);
    fenetre().PopupMenu1Popup();
    // The answer is queued before trigger because the confirmation is asked during trigger.
    p->messages().repondre(resultat::Non);
    action->trigger();
    QCOMPARE(p->messages().textes(), QStringList {question});
    QCOMPARE(p->messages().derniere().genre, genre::Confirmation);
    QCOMPARE(enBase(), avant);
    QCOMPARE(journal(), "");

    // Cleared so that textes() holds exactly the question and the success message of the second
    // pass.
    p->messages().oublier();
    choisir(code);
    fenetre().PopupMenu1Popup();
    p->messages().repondre(resultat::Ok);
    action->trigger();
    QCOMPARE(p->messages().textes(), (QStringList {question, succes}));
    QCOMPARE(p->messages().derniere().titre, "TALVEX-QRV");
    QCOMPARE(journal(), codeJournal);
    // Each of the four actions changes or removes at least one row of the snapshot.
    QVERIFY(enBase() != avant);
    if (entree == "Reinitier1") {
        // The reset must take effect at login: the new password succeeds and the old one "secret"
        // is refused.
        QCOMPARE(verifierConnexion(TAccesDonneesuite(p->module()), "ven", "60817").issue, IssueConnexion::Reussie);
        QCOMPARE(verifierConnexion(TAccesDonneesuite(p->module()), "ven", "secret").issue,
                 IssueConnexion::MotDePasseIncorrect);
    }
    if (entree == "Eliminer1")
        QVERIFY(!colonne(TModeleUtilisateurs::Code).contains(code));
}

void TestUserMg::refus_data()
{
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("refus");
    // Deactivating or eliminating admin ("1") is refused because it is the only active shop
    // manager: ven is a seller and stock is inactive.
    QTest::newRow("dernier responsable desactive") << "Desactiver1"
                                                   << "1"
                                                   << "seul responsable de boutique actif";
    QTest::newRow("dernier responsable elimine") << "Eliminer1"
                                                 << "1"
                                                 << "seul responsable de boutique actif";
    // ven ("2") cannot be eliminated once it has a sale; refus inserts one.
    QTest::newRow("vendeur avec des ventes") << "Eliminer1"
                                             << "2"
                                             << "Désactivez plutôt son compte";
}

void TestUserMg::refus()
{
    QFETCH(QString, entree);
    QFETCH(QString, code);
    QFETCH(QString, refus);
    // The sale references codeutilisateur 2, which is ven's account.
    p->module().executer("INSERT INTO tb_vente (codevente, datevente, codeutilisateur, sdatevente) "
                         "VALUES (1, '2024-03-15 09:00:00', 2, '2024/03/15')");
    const QStringList avant = comptesEnBase();
    choisir(code);
    fenetre().PopupMenu1Popup();
    // No answer is queued. The test expects two recorded messages, the last one carrying the
    // reason for the refusal, and no change to the accounts or the journal.
    controle<QAction>(fenetre(), qPrintable(entree))->trigger();
    QCOMPARE(p->messages().demandes().size(), 2);
    QVERIFY2(p->messages().derniere().texte.contains(refus), qPrintable(p->messages().derniere().texte));
    QCOMPARE(comptesEnBase(), avant);
    QCOMPARE(journal(), "");
}

void TestUserMg::creation()
{
    auto& creation = *p->principale().fenetre<TForm_user_ins>();
    // pendantModal opens the dialog with the first lambda and runs the second lambda while the
    // dialog is shown. Every check on the dialog must therefore happen inside the second lambda.
    p->pendantModal([this] { QTest::mouseClick(controle<QPushButton>(fenetre(), "sbtn_nouveau"), Qt::LeftButton); },
                    [&](QDialog&) {
                        auto& champs = creation.champs();
                        auto* garder = controle<QPushButton>(creation, "sBitBtn_accepter");
                        // Each try clicks accept, expects exactly one message, and expects focus
                        // on the field at fault unless the dialog is not the active window.
                        const auto essai = [&](const QString& texte, QLineEdit& focus) {
                            p->messages().oublier();
                            QTest::mouseClick(garder, Qt::LeftButton);
                            QCOMPARE(p->messages().textes(), QStringList {texte});
                            QVERIFY(focus.hasFocus() || !creation.isActiveWindow());
                        };
                        // The fields are checked in order: nom, then prenom, then login. Each one
                        // is filled only after its own message has been seen.
                        essai("Tapez le nom du nouveau utilisateur", champs.nom());
                        QCOMPARE(p->messages().derniere().titre, "TALVEX-QRV NORD");
                        champs.nom().setText("Sow");
                        essai("Tapez le prénom du nouveau utilisateur", champs.prenom());
                        champs.prenom().setText("Ami");
                        essai("Tapez le nom d'utilisateur ou l'identifiant", champs.login());
                        // Blanks would make a login "" that "   " opens.
                        champs.login().setText("   ");
                        essai("Tapez le nom d'utilisateur ou l'identifiant", champs.login());
                        // An embedded NUL character is rejected as a control character.
                        champs.login().setText(QString("cai") + QChar(0) + "sse");
                        essai(texteCaractereControle(), champs.login());
                        // The duplicate check trims the login and ignores case, so " VEN " clashes
                        // with "ven".
                        champs.login().setText(" VEN ");
                        essai("Cet nom d'utilisateur est déjà attribuer à un autre", champs.login());
                        QCOMPARE(p->messages().derniere().genre, genre::Avertissement);
                        champs.login().setText(" caisse2 ");
                        p->messages().oublier();
                        // Answered "Non", nothing is inserted; with accounts 1 to 3 existing, the
                        // new one would be code "4".
                        p->messages().repondre(resultat::Non);
                        QTest::mouseClick(garder, Qt::LeftButton);
                        QCOMPARE(champ("4", "login"), "");
                        p->messages().repondre(resultat::Ok);
                        QTest::mouseClick(garder, Qt::LeftButton);
                        QCOMPARE(p->messages().derniere().texte,
                                 "Le nouveau utilisateur s'est ajouté avec succès avec le mot de passe 60817 et "
                                 "veuillez le changer");
                        // After a successful save the form is cleared and the profile goes back to
                        // its first choice, ready for another account.
                        QVERIFY(champs.nom().text().isEmpty());
                        QCOMPARE(champs.profil().itemIndex(), 0);
                    });
    // The login is stored trimmed: " caisse2 " becomes "caisse2". The new account has config "3"
    // and statut "1", the same as ven.
    QCOMPARE(champ("4", "login"), "caisse2");
    QCOMPARE(champ("4", "config"), "3");
    QCOMPARE(champ("4", "statut"), "1");
    QVERIFY(colonne(TModeleUtilisateurs::Login).contains("caisse2"));
    // Creating an account writes no journal code, unlike the menu actions.
    QCOMPARE(journal(), "");

    // The new seller logs in with the default password, chooses another and gets the
    // seller's menus.
    fenetre().close();
    // The Ok answers the logout confirmation. The login with the default password then leads to a
    // second dialog, where the password is changed.
    p->messages().repondre(resultat::Ok);
    QVERIFY(p->pendantModaux([this] { p->entree("Deconnexion1")->trigger(); },
                             {{"Form_Auth_user",
                               [](QDialog& connexion) {
                                   ProgrammeDeTest::saisirConnexion(connexion, "caisse2", "60817");
                               }},
                              {"Form_user_profile", [](QDialog& profil) {
                                   ProgrammeDeTest::saisirChangement(profil, "60817", "Caisse-2024");
                               }}}));
    QCOMPARE(etat().utilisateurCourant->login, "caisse2");
    // The new account gets the seller's menus but not the stock, administration or database menus.
    QVERIFY(p->entree("Facturer1")->isVisible());
    QVERIFY(!p->entree("Articles2")->isVisible());
    QVERIFY(!p->entree("AdministrationSystme1")->isVisible());
    QVERIFY(!p->entree("ConfigurerBasedeDonnes1")->isVisible());
}

void TestUserMg::modification()
{
    auto& modification = *p->principale().fenetre<TForm_usr_mod>();
    choisir(vendeur);
    // The dialog opens on the current row, so choisir must run before Modifier1.
    p->pendantModal([this] { controle<QAction>(fenetre(), "Modifier1")->trigger(); },
                    [&](QDialog&) {
                        auto& champs = modification.champs();
                        QCOMPARE(champs.login().text(), "ven");
                        QCOMPARE(champs.profil().itemIndex(), 0);
                        QCOMPARE(modification.statut().currentText(), "Actif");
                        // Save stays disabled until a field is edited.
                        QVERIFY(!modification.garder().isEnabled());
                        champs.nom().clear();
                        QVERIFY(modification.garder().isEnabled());
                        const auto essai = [&](const QString& texte) {
                            p->messages().oublier();
                            modification.garder().click();
                            QCOMPARE(p->messages().textes(), QStringList {texte});
                            QCOMPARE(p->messages().derniere().titre, "TALVEX-QRV");
                        };
                        essai("Tapez le nom de l'utilisateur");
                        champs.nom().setText("Diop");
                        champs.prenom().clear();
                        essai("Tapez le prenom de l'utilisateur");
                        champs.prenom().setText("Awa");
                        champs.login().clear();
                        essai("Tapez le nom d'utilisateur ");
                        // The duplicate check trims and ignores case, so "Admin " clashes with
                        // "admin".
                        champs.login().setText("Admin ");
                        essai("Ce nom d'utilisateur est déjà attribué à un autre ");
                        // Its own login, in capitals: accepted.
                        champs.login().setText(" VEN");
                        champs.profil().bouton(1)->click();
                        modification.statut().setCurrentIndex(1);
                        p->messages().oublier();
                        p->messages().repondre(resultat::Non);
                        modification.garder().click();
                        QCOMPARE(p->messages().textes(), QStringList {"Voulez-gardez les changements?"});
                        // After "Non" the status in the table is still "1".
                        QCOMPARE(champ(vendeur, "statut"), "1");
                        p->messages().repondre(resultat::Oui);
                        modification.garder().click();
                        QCOMPARE(p->messages().derniere().texte, "Changements éffectués avec succès");
                        QVERIFY(!modification.isVisible());
                    });
    QCOMPARE(champ(vendeur, "login"), "VEN");
    QCOMPARE(champ(vendeur, "config"), "2");
    QCOMPARE(champ(vendeur, "statut"), "0");
    // The modification code has no blank between "utl" and the account code.
    QCOMPARE(journal(), "-Mod utl" + vendeur);
    QVERIFY(colonne(TModeleUtilisateurs::Etat).contains("Inactif"));

    // The last active shop manager keeps the role.
    choisir("1");
    p->pendantModal([this] { controle<QAction>(fenetre(), "Modifier1")->trigger(); },
                    [&](QDialog&) {
                        // Choosing the first profile for admin is refused, and its config stays
                        // "1".
                        modification.champs().profil().bouton(0)->click();
                        p->messages().oublier();
                        modification.garder().click();
                        QVERIFY(p->messages().derniere().texte.contains("seul responsable de boutique actif"));
                    });
    QCOMPARE(champ("1", "config"), "1");
}

void TestUserMg::tracer()
{
    // A second session of the seller, later: the report lists the newest first.
    p->module().executer("INSERT INTO tb_session (datein, dateout, codeutil, incident) VALUES "
                         "('2024-03-10 08:00:00', '2024-03-10 18:00:00', ?, '-Aj art 5')",
                         {vendeur.toInt()});
    p->module().executer("INSERT INTO tb_session (datein, codeutil, incident) VALUES ('2024-03-12 08:00:00', ?, '')",
                         {vendeur.toInt()});
    QList<rapports::DocumentRapport> documents;
    // The presenter is replaced so the report is captured instead of shown. It is restored before
    // any check, so a failing QCOMPARE cannot leave the capture in place for later tests.
    auto precedent = rapports::remplacerPresentateur(
        [&](const rapports::DocumentRapport& d, const rapports::ReglagesMoteur&) { documents << d; });
    choisir(vendeur);
    controle<QAction>(fenetre(), "Tracer1")->trigger();
    rapports::remplacerPresentateur(std::move(precedent));
    QCOMPARE(documents.size(), 1);
    QCOMPARE(documents.first().nom, "Report_session_util");
    QVERIFY(documents.first().entete.contains("ven"));

    const QString pdf = QDir::current().filePath("sessions.pdf");
    rapports::rapportEnPdf(
        {"Report_session_util", {{"codeutilisateur", vendeur.toInt()}}, {}}, etat().societeCourante, p->module(), pdf);
    QProcess pdftotext;
    // pdftotext must be on PATH. With "-" it writes the text to standard output, and "-layout"
    // keeps each session's fields on one line.
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(pdftotext.waitForFinished());
    const QString texte = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const qsizetype recente = texte.indexOf("12/03/2024");
    const qsizetype ancienne = texte.indexOf("10/03/2024");
    // The report shows dates as dd/MM/yyyy. The 12 March session must come before the 10 March
    // one, which means newest first.
    QVERIFY2(recente > 0 && ancienne > recente, qPrintable(texte));
    QVERIFY(texte.contains("-Aj art 5"));
    QVERIFY(texte.contains("Nombre de sessions"));
}

void TestUserMg::menusDuResponsable()
{
    // The shop manager's menus are checked on the main window, with the test's window closed.
    fenetre().close();
    for (const char* entree : {"Gestiondesutilisateurs1",
                               "Configurationdelapplication1",
                               "ConfigurerBasedeDonnes1",
                               "Gestiondesutilisateurs2",
                               "Configurationdelapplication2"})
        QVERIFY2(p->entree(entree)->isVisible(), entree);
    // The users entry must open a dialog named Form_user_mg.
    p->pendantModal([this] { p->entree("Gestiondesutilisateurs1")->trigger(); },
                    [](QDialog& w) { QCOMPARE(w.objectName(), "Form_user_mg"); });
    p->messages().repondre(resultat::Ok);
    p->pendantModal([this] { p->entree("Deconnexion1")->trigger(); }, [](QDialog&) {});
    // After logging out, the database configuration entry is no longer visible.
    QVERIFY(!p->entree("ConfigurerBasedeDonnes1")->isVisible());
}

TALVEX_TEST_FENETRES(TestUserMg)
#include "tst_user_mg.moc"
