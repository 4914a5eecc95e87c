#pragma once

#include "core/horloge.h"
#include "shell/application.h"
#include "support/basedetest.h"
#include "support/messagesscriptees.h"

#include <QDateTime>
#include <QLineEdit>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDialog;

namespace talvex {
class Programme;
class TForm_princ;
} // namespace talvex

namespace talvex::test {

// What every window test starts from: a fresh database and working directory, the
// process-wide state of a new run, a fixed clock, scripted messages; and the ways to reach
// a control and to work in a modal window.
class FenetresDeTest
{
public:
    FenetresDeTest();
    FenetresDeTest(const FenetresDeTest&) = delete;
    FenetresDeTest& operator=(const FenetresDeTest&) = delete;
    ~FenetresDeTest();

    MessagesScriptees& messages() { return m_messages; }
    TDataModule_TALVEX& module() { return m_base.module(); }

    // The instant the program reads as "now".
    QDateTime maintenant;

    // The control of that object name in the window (fails the test when missing).
    template<typename Widget = QLineEdit>
    static Widget* dans(const QWidget& fenetre, const char* nom)
    {
        auto* w = fenetre.findChild<Widget*>(QString::fromLatin1(nom));
        if (!w)
            qFatal("no control %s", nom);
        return w;
    }

    // Types the text key by key into the control as a person would, accented letters
    // included (QTest::keyClicks knows ASCII only).
    static void taper(QWidget* controle, const QString& texte);

    // Makes the window the active one, once the activations still under way are done.
    static bool activer(QWidget& fenetre);

    // Whether window titles are shown as the windows give them: Qt appends the display
    // name to every title on X11 once one is given to it.
    static bool titresSansAjout();

    // Runs `ouvrir`, which shows a modal window (at once, or a moment later as a button's
    // key does), and `pendant` on it once it is up and active; the window is closed (reject)
    // if `pendant` leaves it open, and the window under it is active again. With `nom`, only
    // the window of that object name counts. False when no such window was shown.
    static bool
    pendantModal(const char* nom, const std::function<void()>& ouvrir, const std::function<void(QDialog&)>& pendant);
    static bool pendantModal(const std::function<void()>& ouvrir, const std::function<void(QDialog&)>& pendant)
    {
        return pendantModal(nullptr, ouvrir, pendant);
    }

    // One modal window of a sequence: its object name (any window when null) and what to do in it.
    struct EtapeModale
    {
        const char* nom;
        std::function<void(QDialog&)> pendant;
    };
    // The same for `ouvrir` showing several modal windows one after the other (the login
    // window, then the window it leads to): each step runs in its window, in order. False
    // when some step's window was not shown.
    static bool pendantModaux(const std::function<void()>& ouvrir, const std::vector<EtapeModale>& etapes);

private:
    BaseDeTest m_base;
    MessagesScriptees m_messages;
    horloge::Source m_horlogePrecedente;
};

// The first shop manager's password in the window tests: with the default one, every login
// would lead to the own-password window first (the tests of that path give it back).
inline const QString MOT_DE_PASSE_ADMIN = QStringLiteral("Boutique-2024");

// The program as it starts, for one test: every window under the main window, shown, the
// first shop manager's password MOT_DE_PASSE_ADMIN.
class ProgrammeDeTest : public FenetresDeTest
{
public:
    // `avantFenetres` runs in the fresh working directory before the windows are created.
    explicit ProgrammeDeTest(const std::function<void()>& avantFenetres = {});
    ~ProgrammeDeTest();

    TForm_princ& principale() const;

    // An entry of the menus by its object name (fails the test when missing).
    QAction* entree(const QString& nom) const;
    // Chooses a menu entry as the user would: the handler runs from the event loop, so an
    // error it raises goes to the default error display.
    void choisir(const QString& nom);

    // Types the login and the password in the login window (already up) and clicks "&Connecter".
    static void saisirConnexion(QDialog& connexion, const QString& login, const QString& motDePasse);
    // Types the current password, the new one twice in the own-profile window (already up)
    // and clicks "Changer".
    static void saisirChangement(QDialog& profil, const QString& actuel, const QString& nouveau);
    // "Fichier" › "Connexion", then logs in.
    void seConnecter(const QString& login, const QString& motDePasse);

    // Adds a user; returns its code.
    QString ajouterUtilisateur(const QString& login,
                               const QString& motDePasse,
                               int role,
                               const QString& statut = QStringLiteral("1"),
                               const QString& nom = QStringLiteral("Employé"));

    // The rows of tb_session, by number: datein, dateout, codeutil, incident.
    struct LigneSession
    {
        QDateTime datein;
        QDateTime dateout;
        QString codeutil;
        QString incident;
    };
    QList<LigneSession> sessions();

private:
    std::unique_ptr<Programme> m_programme;
};

} // namespace talvex::test

// A test main with the program's application object, so that errors leaving event
// handlers reach the default error display as in the program.
#define TALVEX_TEST_FENETRES(Classe)                                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        talvex::TalvexApplication application(argc, argv);                                                             \
        Classe test;                                                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
