/*
 * Tests the user profile dialog reached from the "MonCompte1" entry: the user data it shows, how
 * the password fields enable one another, each refused change, and an accepted or cancelled
 * change. Each test gets a fresh program with one logged-in user "awa" whose password is "ancien".
 * Helpers open the dialog modally and type into its fields by object name. The stored password is
 * read straight from tb_utilisateur before and after, so each test can prove whether the dialog
 * wrote to the database.
 */
#include "support/fenetresdetest.h"

#include "core/datamodule.h"
#include "core/empreinte.h"
#include "core/etat.h"
#include "shell/formprinc.h"
#include "users/formuserprofile.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <optional>

using namespace talvex;
using namespace talvex::test;

namespace {

// Finds a line edit in the dialog by its object name; findChild gives null when no child has that
// name.
QLineEdit* champ(QDialog& d, const char* nom)
{
    return d.findChild<QLineEdit*>(QString::fromLatin1(nom));
}

QPushButton* changer(QDialog& d)
{
    return d.findChild<QPushButton*>(QStringLiteral("sBitBtn_chg"));
}

// Types into the current field first: the new and confirmation fields stay disabled until the
// current one has text, and a disabled field ignores the later keystrokes.
void saisir(QDialog& d, const QString& actuel, const QString& nouveau, const QString& confirmation)
{
    QTest::keyClicks(champ(d, "sEdit_current_pwd"), actuel);
    QTest::keyClicks(champ(d, "sEdit_new_pwd"), nouveau);
    QTest::keyClicks(champ(d, "sEdit_conf_npwd"), confirmation);
}

} // namespace

class TestUserProfile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Builds a fresh program for each test, and cleanup destroys it, so no user, session or
        // message carries over between tests.
        p.emplace();
        code = p->ajouterUtilisateur(
            QStringLiteral("awa"), QStringLiteral("ancien"), 3, QStringLiteral("1"), QStringLiteral("Sow"));
        p->seConnecter(QStringLiteral("awa"), QStringLiteral("ancien"));
        // Clears the messages recorded during login so that each test counts only the messages the
        // profile dialog raises.
        p->messages().oublier();
    }
    void cleanup() { p.reset(); }

    void donneesDeLUtilisateur();
    void champsLies();
    void refus_data();
    void refus();
    void changementReussi();
    void changementAnnule();

private:
    // Opens the profile through its menu entry and runs the checks while that modal dialog is
    // still open.
    void dansMonCompte(const std::function<void(QDialog&)>& pendant)
    {
        p->pendantModal([this] { p->entree(QStringLiteral("MonCompte1"))->trigger(); }, pendant);
    }
    // Reads the stored pass column for the user code that ajouterUtilisateur returned in init.
    QString passeEnBase()
    {
        return colonne::texte(p->module().valeurUnique(
            QStringLiteral("SELECT pass FROM tb_utilisateur WHERE codeutilisateur=?"), {code.toLongLong()}));
    }

    std::optional<ProgrammeDeTest> p;
    QString code;
};

void TestUserProfile::donneesDeLUtilisateur()
{
    dansMonCompte([this](QDialog& profil) {
        QCOMPARE(profil.windowTitle(), QStringLiteral("Renseignemts sur l'utilisateur"));
        const auto texte = [&profil](const char* nom) {
            return profil.findChild<QLabel*>(QString::fromLatin1(nom))->text();
        };
        // The code shown is the one ajouterUtilisateur returned, so this check follows whatever
        // code the database gives the user.
        QCOMPARE(texte("sWebLabel_code"), QStringLiteral("CODE: ") + code);
        QCOMPARE(texte("sWebLabel_nom"), QStringLiteral("NOM: Sow"));
        QCOMPARE(texte("sWebLabel_prenom"), QStringLiteral("PRENOM: Test"));
        QCOMPARE(texte("sWebLabel_login"), QStringLiteral("NOM D'UTILISATEUR: awa"));
        QCOMPARE(texte("sWebLabel_type_usr"), QStringLiteral("TYPE UTILISATEUR: Vendeur"));
        QCOMPARE(profil.findChild<QTabWidget*>(QStringLiteral("sPageControl_chg_pass"))->currentIndex(), 0);
    });
}

void TestUserProfile::champsLies()
{
    dansMonCompte([](QDialog& profil) {
        QLineEdit* nouveau = champ(profil, "sEdit_new_pwd");
        QLineEdit* confirmation = champ(profil, "sEdit_conf_npwd");
        QVERIFY(!nouveau->isEnabled());
        QVERIFY(!confirmation->isEnabled());
        QVERIFY(!changer(profil)->isEnabled());
        // Typing a current password enables both other fields and the change button. Clearing it
        // again empties and disables them.
        saisir(profil, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
        QVERIFY(nouveau->isEnabled());
        QVERIFY(confirmation->isEnabled());
        QVERIFY(changer(profil)->isEnabled());
        champ(profil, "sEdit_current_pwd")->clear();
        QCOMPARE(nouveau->text(), QString());
        QCOMPARE(confirmation->text(), QString());
        QVERIFY(!nouveau->isEnabled());
        QVERIFY(!confirmation->isEnabled());
        QVERIFY(!changer(profil)->isEnabled());
        // Each showing starts empty.
        saisir(profil, QStringLiteral("a"), QString(), QString());
    });
    dansMonCompte([](QDialog& profil) { QCOMPARE(champ(profil, "sEdit_current_pwd")->text(), QString()); });
}

void TestUserProfile::refus_data()
{
    QTest::addColumn<QString>("actuel");
    QTest::addColumn<QString>("nouveau");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("nouveauVide");
    // Each row gives the three typed values, the expected message text, the field that should then
    // have focus, and whether the new password field should be empty afterwards.
    QTest::newRow("nouveau vide") << "ancien"
                                  << ""
                                  << ""
                                  << "Introdusez un nouveau mot de passe "
                                  << "sEdit_new_pwd" << true;
    QTest::newRow("confirmation vide") << "ancien"
                                       << "neuf"
                                       << ""
                                       << "Vueillez confirmez le nouveau mot de passe "
                                       << "sEdit_conf_npwd" << false;
    // The current password is checked before the new one and its confirmation are compared.
    QTest::newRow("actuel faux") << "faux"
                                 << "neuf"
                                 << "autre"
                                 << "Ce mot de passe ne coincide pas à votre actuel "
                                 << "sEdit_current_pwd" << false;
    // "neuf" and "Neuf" differ only in case, so the confirmation is compared case-sensitively.
    // This mismatch is reported even though "neuf" is also under 6 characters.
    QTest::newRow("confirmation différente") << "ancien"
                                             << "neuf"
                                             << "Neuf"
                                             << "Le nouveau mot de passe ne coincide pas à avec la confirmation "
                                             << "sEdit_new_pwd" << true;
    // A new password easy to guess is refused.
    QTest::newRow("trop court") << "ancien"
                                << " court "
                                << "court"
                                << "Le nouveau mot de passe doit compter au moins 6 caractères"
                                << "sEdit_new_pwd" << true;
    // The value is shorter than 6 characters, yet the default-password message is expected, so
    // this rule is reported before the length rule.
    QTest::newRow("par défaut") << "ancien"
                                << "60817"
                                << "60817"
                                << "Le nouveau mot de passe ne peut pas être le mot de passe par défaut"
                                << "sEdit_new_pwd" << true;
    // "AWA" is refused against the login "awa", so this check ignores case. It is also reported
    // ahead of the length rule.
    QTest::newRow("le login") << "ancien"
                              << "AWA"
                              << "AWA"
                              << "Le nouveau mot de passe ne peut pas être votre nom d'utilisateur"
                              << "sEdit_new_pwd" << true;
}

void TestUserProfile::refus()
{
    QFETCH(QString, actuel);
    QFETCH(QString, nouveau);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(bool, nouveauVide);
    // Reads the stored password before the attempt, so the last check can show that a refusal
    // writes nothing.
    const QString avant = passeEnBase();
    dansMonCompte([&](QDialog& profil) {
        saisir(profil, actuel, nouveau, confirmation);
        QTest::mouseClick(changer(profil), Qt::LeftButton);
        // Exactly one message box per refusal: the check stops at the first rule broken.
        QCOMPARE(p->messages().demandes().size(), 1);
        const DemandeMessage& boite = p->messages().derniere();
        QCOMPARE(boite.sorte, DemandeMessage::Sorte::Boite);
        QCOMPARE(boite.titre, QStringLiteral("TALVEX-QRV SARL"));
        QCOMPARE(boite.texte, message);
        QCOMPARE(profil.focusWidget()->objectName(), focus);
        QCOMPARE(champ(profil, "sEdit_new_pwd")->text().isEmpty(), nouveauVide);
    });
    QCOMPARE(passeEnBase(), avant);
}

void TestUserProfile::changementReussi()
{
    // Queues Ok as the answer to the confirmation question before the dialog opens.
    p->messages().repondre(resultat::Ok);
    dansMonCompte([this](QDialog& profil) {
        // Blanks around the current and new passwords are trimmed. "  nouveau-mdp " then matches
        // "nouveau-mdp", and " ancien " is accepted as the current password.
        saisir(profil, QStringLiteral(" ancien "), QStringLiteral("  nouveau-mdp "), QStringLiteral("nouveau-mdp"));
        // Return in the confirmation field starts the change just as the button does.
        QTest::keyClick(champ(profil, "sEdit_conf_npwd"), Qt::Key_Return);
        QCOMPARE(p->messages().textes(),
                 (QStringList {QStringLiteral("Voulez-vous changer votre mot de passe?"),
                               QStringLiteral("Le mot de passe a été changé avec succès ")}));
        // The first request is the question, asked with No and Ok buttons. The second is the
        // success box.
        QCOMPARE(p->messages().demandes().first().boutons, quint16(bouton::Non | bouton::Ok));
        // After success the current field is emptied, and that in turn disables the change button.
        QCOMPARE(champ(profil, "sEdit_current_pwd")->text(), QString());
        QVERIFY(!changer(profil)->isEnabled());
        // The new password is now the current one.
        p->messages().oublier();
        saisir(profil, QStringLiteral("ancien"), QStringLiteral("encore-un"), QStringLiteral("encore-un"));
        QTest::mouseClick(changer(profil), Qt::LeftButton);
        QCOMPARE(p->messages().derniere().texte, QStringLiteral("Ce mot de passe ne coincide pas à votre actuel "));
    });
    // Checked through motDePasseCorrespond rather than by equality, because the stored column is
    // compared to the typed text only through that function.
    QVERIFY(motDePasseCorrespond(QStringLiteral("nouveau-mdp"), passeEnBase()));
    // The logged-in user's in-memory copy holds the same stored value as the database.
    QCOMPARE(etat().utilisateurCourant->pass, passeEnBase());
    QVERIFY(p->sessions().first().incident.isEmpty());

    // The next login takes only the new password, with or without its blanks.
    p->messages().oublier();
    // Queues Ok for any message raised while logging out.
    p->messages().repondre(resultat::Ok);
    p->pendantModal([this] { p->entree(QStringLiteral("Deconnexion1"))->trigger(); },
                    [this](QDialog& connexion) {
                        // The old password now fails at the login dialog.
                        ProgrammeDeTest::saisirConnexion(connexion, QStringLiteral("awa"), QStringLiteral("ancien"));
                        QCOMPARE(p->messages().derniere().texte, QStringLiteral("Votre mot de passe est incorrect"));
                        ProgrammeDeTest::saisirConnexion(
                            connexion, QStringLiteral("awa"), QStringLiteral(" nouveau-mdp "));
                        // The dialog closing shows the new password was accepted even with blanks
                        // around it.
                        QVERIFY(!connexion.isVisible());
                    });
    QCOMPARE(etat().utilisateurCourant->login, QStringLiteral("awa"));
}

void TestUserProfile::changementAnnule()
{
    // Answers No to the confirmation question, so the change must stop there.
    p->messages().repondre(resultat::Non);
    const QString avant = passeEnBase();
    dansMonCompte([this](QDialog& profil) {
        saisir(profil, QStringLiteral("ancien"), QStringLiteral("nouveau-mdp"), QStringLiteral("nouveau-mdp"));
        QTest::mouseClick(changer(profil), Qt::LeftButton);
        // Only the question was shown: no success box follows a No.
        QCOMPARE(p->messages().demandes().size(), 1);
        // The typed values stay in place after a cancel, and the stored password stays as it was.
        QCOMPARE(champ(profil, "sEdit_new_pwd")->text(), QStringLiteral("nouveau-mdp"));
    });
    QCOMPARE(passeEnBase(), avant);
}

TALVEX_TEST_FENETRES(TestUserProfile)
#include "tst_user_profile.moc"
