/*
 * Fixtures for tests that drive real windows. FenetresDeTest resets the process-wide state to that
 * of a new run and points the program's clock at its public `maintenant`, undoing both on
 * destruction. ProgrammeDeTest then sets the first manager's password, builds the whole program
 * and shows its main window. The modal helpers run an opening action while a 5 ms timer watches
 * for each expected dialog in turn, makes it active, runs its step and rejects it if it is still
 * open. The remaining helpers work the menus and the login and password fields with simulated keys
 * and clicks, and reach users and sessions through the database module.
 */
#include "support/fenetresdetest.h"

#include "core/datamodule.h"
#include "core/empreinte.h"
#include "core/etat.h"
#include "shell/formprinc.h"
#include "shell/programme.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace talvex::test {

FenetresDeTest::FenetresDeTest()
    : maintenant(QDate(2024, 3, 15), QTime(9, 30, 12))
{
    // Qt's test mode sends QStandardPaths to test-only locations, so files the program writes stay
    // out of the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    reinitialiserEtat();
    // The source reads `maintenant` on every call, so a test that moves that member later moves
    // the program's "now" too. The previous source is kept so the destructor can put it back.
    m_horlogePrecedente = horloge::remplacerSource([this] { return maintenant; });
}

FenetresDeTest::~FenetresDeTest()
{
    // This undoes the constructor in reverse order: the clock first, then the state.
    horloge::remplacerSource(std::move(m_horlogePrecedente));
    reinitialiserEtat();
}

void FenetresDeTest::taper(QWidget* controle, const QString& texte)
{
    // ASCII goes through keyClick. Any other character is sent with its text and, as key code, its
    // upper-case code point: 'é' is sent as the key of 'É' with text "é".
    for (const QChar c : texte) {
        if (c.unicode() < 128)
            QTest::keyClick(controle, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, controle, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

bool FenetresDeTest::activer(QWidget& fenetre)
{
    // Pending events are handled first so that an activation still queued cannot take the focus
    // back after activateWindow.
    QCoreApplication::processEvents();
    fenetre.activateWindow();
    return QTest::qWaitFor([&fenetre] { return QApplication::activeWindow() == &fenetre; });
}

bool FenetresDeTest::titresSansAjout()
{
    // Without a display name of its own, Qt's follows the application name.
    const QString nom = QCoreApplication::applicationName();
    // This is a probe. If no display name was set, the display name follows this new application
    // name. If one was set, it differs and the result is false. The real name is restored in both
    // cases.
    QCoreApplication::setApplicationName(QStringLiteral("sonde"));
    const bool sansAjout = QGuiApplication::applicationDisplayName() == QLatin1String("sonde");
    QCoreApplication::setApplicationName(nom);
    return sansAjout;
}

bool FenetresDeTest::pendantModal(const char* nom,
                                  const std::function<void()>& ouvrir,
                                  const std::function<void(QDialog&)>& pendant)
{
    return pendantModaux(ouvrir, {{nom, pendant}});
}

bool FenetresDeTest::pendantModaux(const std::function<void()>& ouvrir, const std::vector<EtapeModale>& etapes)
{
    // `suivante` is the index of the next expected step. `precedente` is the dialog last handled,
    // so that a dialog still up or closing is not taken again as the next step.
    std::size_t suivante = 0;
    QDialog* precedente = nullptr;
    const auto designation = [&etapes](std::size_t etape) {
        return etape < etapes.size() && etapes[etape].nom ? etapes[etape].nom : "the modal window";
    };
    QWidget* avant = QApplication::activeWindow();
    QTimer guetteur;
    // The timer is the only way in while `ouvrir` may be blocked in a dialog's exec(): its
    // timeouts still fire in that nested event loop.
    guetteur.setInterval(5);
    QObject::connect(&guetteur, &QTimer::timeout, [&] {
        if (suivante == etapes.size())
            return;
        const EtapeModale& etape = etapes[suivante];
        auto* fenetre = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!fenetre || fenetre == precedente || (etape.nom && fenetre->objectName() != QString::fromLatin1(etape.nom)))
            return;
        precedente = fenetre;
        // The count moves on before `pendant` runs. A dialog that the step itself opens, such as
        // the window reached after a login, is then caught by a later tick as the next step, while
        // this step is still running.
        if (++suivante == etapes.size())
            guetteur.stop();
        if (!activer(*fenetre))
            qWarning("%s is not active", designation(suivante - 1));
        etape.pendant(*fenetre);
        // A dialog that the step closed itself, for example by a login that succeeded, is left
        // alone.
        if (fenetre->isVisible())
            fenetre->reject();
    });
    guetteur.start();
    ouvrir();
    const auto fini = [&] {
        return suivante == etapes.size();
    };
    // If `ouvrir` returned before every dialog appeared, for example because they are queued, this
    // waits up to one second more.
    if (!fini() && !QTest::qWaitFor(fini, 1000))
        qWarning("%s was not shown", designation(suivante));
    guetteur.stop();
    // As a window manager would: the window that opened them is active again.
    if (suivante > 0 && avant && avant->isVisible() && !activer(*avant))
        qWarning("the window under %s is not active again", designation(suivante - 1));
    return fini();
}

ProgrammeDeTest::ProgrammeDeTest(const std::function<void()>& avantFenetres)
{
    // This runs before the program is built, so every login uses MOT_DE_PASSE_ADMIN rather than
    // the default password.
    module().executer(QStringLiteral("UPDATE tb_utilisateur SET pass=? WHERE login=?"),
                      {empreinteMotDePasse(MOT_DE_PASSE_ADMIN), QStringLiteral("admin")});
    if (avantFenetres)
        avantFenetres();
    m_programme = std::make_unique<Programme>([] {});
    principale().show();
}

ProgrammeDeTest::~ProgrammeDeTest()
{
    // The windows go before the database.
    m_programme.reset();
}

TForm_princ& ProgrammeDeTest::principale() const
{
    return m_programme->principale();
}

QAction* ProgrammeDeTest::entree(const QString& nom) const
{
    auto* action = principale().findChild<QAction*>(nom);
    if (!action)
        qFatal("no menu entry %s", qPrintable(nom));
    return action;
}

void ProgrammeDeTest::choisir(const QString& nom)
{
    // The trigger is queued and then delivered by processEvents. The handler therefore runs from
    // the event loop, where errors reach the application's error display.
    QMetaObject::invokeMethod(entree(nom), &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

void ProgrammeDeTest::saisirConnexion(QDialog& connexion, const QString& login, const QString& motDePasse)
{
    auto* champLogin = connexion.findChild<QLineEdit*>(QStringLiteral("sEdit_login"));
    auto* champPasse = connexion.findChild<QLineEdit*>(QStringLiteral("sEdit_pass"));
    // Only the login is cleared: as champsEtTouches checks, emptying it also empties and disables
    // the password field.
    champLogin->clear();
    QTest::keyClicks(champLogin, login);
    QTest::keyClicks(champPasse, motDePasse);
    QTest::mouseClick(connexion.findChild<QPushButton*>(QStringLiteral("sBitBtn_ok")), Qt::LeftButton);
}

void ProgrammeDeTest::saisirChangement(QDialog& profil, const QString& actuel, const QString& nouveau)
{
    auto* champActuel = dans(profil, "sEdit_current_pwd");
    champActuel->clear();
    QTest::keyClicks(champActuel, actuel);
    QTest::keyClicks(dans(profil, "sEdit_new_pwd"), nouveau);
    QTest::keyClicks(dans(profil, "sEdit_conf_npwd"), nouveau);
    QTest::mouseClick(dans<QPushButton>(profil, "sBitBtn_chg"), Qt::LeftButton);
}

void ProgrammeDeTest::seConnecter(const QString& login, const QString& motDePasse)
{
    pendantModal([this] { entree(QStringLiteral("Deconnexion1"))->trigger(); },
                 [&](QDialog& connexion) { saisirConnexion(connexion, login, motDePasse); });
}

QString ProgrammeDeTest::ajouterUtilisateur(
    const QString& login, const QString& motDePasse, int role, const QString& statut, const QString& nom)
{
    module().executer(QStringLiteral("INSERT INTO tb_utilisateur (nom, prenom, login, pass, config, statut) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {nom, QStringLiteral("Test"), login, empreinteMotDePasse(motDePasse), role, statut});
    // The new user's code is read back as the largest codeutilisateur.
    return colonne::texte(module().valeurUnique(QStringLiteral("SELECT MAX(codeutilisateur) FROM tb_utilisateur")));
}

QList<ProgrammeDeTest::LigneSession> ProgrammeDeTest::sessions()
{
    QList<LigneSession> lignes;
    module().lecturePartagee(
        QStringLiteral("SELECT datein, dateout, codeutil, incident FROM tb_session ORDER BY codesession"),
        {},
        [&lignes](const QSqlQuery& q) {
            lignes.append({colonne::date(q.value(0)),
                           colonne::date(q.value(1)),
                           colonne::texte(q.value(2)),
                           colonne::texte(q.value(3))});
        });
    return lignes;
}

} // namespace talvex::test
