/*
 * Implements the main window. The constructor builds the menus from the shared table and wires
 * each entry that carries a command to choisirEntree. It also sets up the tray icon, the
 * calculator child and a three-panel status bar with a one-second clock, then starts logged out.
 * Login state flows through basculerConnexion, connecter/appliquerProfil and MonCompteClick, all
 * reading and writing the global etat(). The label of Deconnexion1 also serves as the connected
 * flag that Deconnexion1Click tests. Closing asks first, then runs each shutdown step through
 * essayer so that one failure does not stop the rest.
 */
#include "shell/formprinc.h"

#include "settings/sauvegardes.h"

#include "core/authentification.h"
#include "core/etat.h"
#include "core/horloge.h"
#include "core/journal.h"
#include "core/profils.h"
#include "core/profilsociete.h"
#include "kit/fenetres.h"
#include "kit/icone.h"
#include "kit/messages.h"
#include "settings/gestionnaireskins.h"
#include "shell/calculatrice.h"
#include "shell/menusprinc.h"
#include "users/fenetresutilisateurs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QSystemTrayIcon>
#include <QTimer>

namespace talvex {

namespace {

// Deconnexion1Click compares the entry's text with DECONNEXION, so basculerConnexion must set
// exactly these two strings.
const QString CONNEXION = QStringLiteral("&Connexion");
const QString DECONNEXION = QStringLiteral("&Deconnexion");

// A test can set zoneNotificationDisponible to force either answer; when it is empty, Qt's own
// check is used.
bool trayDisponible()
{
    return TForm_princ::zoneNotificationDisponible ? TForm_princ::zoneNotificationDisponible()
                                                   : QSystemTrayIcon::isSystemTrayAvailable();
}

// Runs one step of a sequence that must go on whatever happens: an error is shown.
void essayer(const std::function<void()>& etape)
{
    // Every exception type is caught and reported through signalerException, so none leaves
    // essayer.
    try {
        etape();
    } catch (...) {
        signalerException(std::current_exception());
    }
}

} // namespace

// Each member object is parented to this window, so Qt deletes them with it.
TForm_princ::TForm_princ(QWidget* parent)
    : QMainWindow(parent)
    , m_skins(new TGestionnaireSkins(this))
    , m_menuNotification(new QMenu(this))
    , m_icone(new QSystemTrayIcon(this))
    , m_horloge(new QTimer(this))
{
    setObjectName(QStringLiteral("Form_princ"));
    setWindowTitle(QStringLiteral("Gestion des Stocks by QRV-NORD"));
    // The flag list leaves out the maximise button; the window is maximised by afficherAgrandie
    // instead.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(iconeApplication());

    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // The menus must exist before the loop below, which finds their actions through the recursive
    // findChildren.
    construireMenus(*menuBar(), *m_menuNotification);
    for (QAction* entree : findChildren<QAction*>()) {
        // Rows with Aucune are submenu headers or help entries with nothing to run; they get no
        // handler.
        if (commandeDe(*entree) != Commande::Aucune)
            connect(entree, &QAction::triggered, this, [this, entree] { choisirEntree(entree); });
    }
    m_icone->setIcon(windowIcon());
    m_icone->setContextMenu(m_menuNotification);
    connect(m_icone, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason raison) {
        // Only a plain click restores the window; the context menu is handled by the icon itself.
        if (raison == QSystemTrayIcon::Trigger)
            montrer();
    });
    // Owned by this window; the Calculatrice command finds it later through
    // fenetre<TCalculatrice>().
    new TCalculatrice(this);
    construireBarreEtat();

    auto& e = etat();
    // The user is set before basculerConnexion because that call ends by writing the user into the
    // status bar.
    e.utilisateurCourant = TUtilisateur {};
    basculerConnexion(false);
    e.societeCourante = TSociete {};
    // Without a profile file, the company stays the default-constructed one and the title stays
    // unchanged.
    if (QFile::exists(cheminProfilSociete()))
        chargerProfilSociete();
}

TForm_princ::~TForm_princ() = default;

void TForm_princ::construireBarreEtat()
{
    statusBar()->setObjectName(QStringLiteral("sStatusBar_etat"));
    statusBar()->setSizeGripEnabled(false);
    // Pixel widths of panel 0 (hints), panel 1 (user) and panel 2 (clock).
    const int largeurs[] = {500, 300, 200};
    for (int i = 0; i < 3; ++i) {
        m_panneaux[i] = new QLabel(statusBar());
        m_panneaux[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_panneaux[i]->setFixedWidth(largeurs[i]);
        m_panneaux[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        statusBar()->addWidget(m_panneaux[i]);
    }
    m_horloge->setObjectName(QStringLiteral("Timer1"));
    m_horloge->setInterval(1000);
    connect(m_horloge, &QTimer::timeout, this, &TForm_princ::Timer1Timer);
    m_horloge->start();
    // Called once at once so the clock panel is not blank during the first second.
    Timer1Timer();
}

void TForm_princ::chargerProfilSociete()
{
    // A profile that fails to read shows an error but lets the constructor finish.
    essayer([this] {
        auto& societe = etat().societeCourante;
        lireProfilSociete(societe);
        setWindowTitle(legendeApresLecture(societe));
        // The same title later becomes the tray icon's tooltip in mettreEnZoneNotification.
        etat().titreApplication = QStringLiteral("TALVEX - ") + societe.nom;
    });
}

void TForm_princ::montrerMenus(bool montres)
{
    // These top-level menus are shown and enabled together.
    for (const char* menu : {"Articles2", "Ventes2", "Etats1", "AdministrationSystme1", "Outils2", "Aide2"})
        appliquerEtat(QString::fromLatin1(menu), montres, montres);
    // Only the visibility of "Mon Compte" changes here, so an enabled state set by connecter or
    // appliquerProfil is kept.
    appliquerEtat(QStringLiteral("MonCompte1"), montres, std::nullopt);
    appliquerEtat(QStringLiteral("Application1"), montres, montres);
}

void TForm_princ::basculerConnexion(bool connecte)
{
    montrerMenus(connecte);
    // The backup entries and the database configuration of "Fichier" come with the shop
    // manager's menus only.
    if (!connecte) {
        // Logging out clears any pending forced password change, so the next login starts without
        // it.
        etat().changementMotDePasseExige = false;
        // These three entries are hidden and disabled on logout; nothing in basculerConnexion
        // shows them again on login.
        for (const char* fichier : {"SauvegarderBase1", "RestaurerSauvegarde1", "ConfigurerBasedeDonnes1"})
            appliquerEtat(QString::fromLatin1(fichier), false, false);
    }
    auto* entree = findChild<QAction*>(QStringLiteral("Deconnexion1"));
    entree->setText(connecte ? DECONNEXION : CONNEXION);
    const QString aide
        = connecte ? QStringLiteral("Cliquer pour vous deconnecter ") : QStringLiteral("Cliquer pour vous connecter ");
    entree->setStatusTip(aide);
    entree->setToolTip(aide);
    findChild<QAction*>(QStringLiteral("Deconnexion2"))
        ->setText(connecte ? QStringLiteral("Deconnexion") : QStringLiteral("Connexion"));
    // The appearance row is forgotten on every switch, whether logging in or out.
    etat().configCourante.reset();
    // Panel 1 is redrawn from etat().utilisateurCourant, so callers clear the user before a
    // logged-out switch.
    afficherUtilisateur();
}

void TForm_princ::appliquerProfil(int role)
{
    // A role the menus do not know opens nothing: the user can only log out or quit.
    if (!roleReconnu(role)) {
        montrerMenus(false);
        return;
    }
    appliquerEtat(QStringLiteral("MonCompte1"), true, std::nullopt);
    // Each rule names one entry; its visible and enabled state comes from etatPourRole for this
    // role.
    for (const RegleProfil& regle : reglesProfils()) {
        const EtatEntree etatRole = etatPourRole(regle.entree, role);
        appliquerEtat(regle.entree, etatRole.visible, etatRole.actif);
    }
}

void TForm_princ::connecter(int role)
{
    basculerConnexion(true);
    // basculerConnexion(true) has already shown every working menu; the role rules then narrow it.
    if (!etat().changementMotDePasseExige) {
        appliquerProfil(role);
        return;
    }
    // The default password gives "Mon Compte" alone until another is chosen.
    montrerMenus(false);
    appliquerEtat(QStringLiteral("MonCompte1"), true, true);
}

void TForm_princ::MonCompteClick()
{
    // The flag is read before the window opens, so afterwards the code can tell that the password
    // was changed there.
    const bool exige = etat().changementMotDePasseExige;
    ouvrirMonCompte(*this);
    const auto& utilisateur = etat().utilisateurCourant;
    // The role menus come back only when the flag went from true to false and a user is still
    // logged in.
    if (exige && !etat().changementMotDePasseExige && utilisateur) {
        montrerMenus(true);
        appliquerProfil(roleUtilisateur(*utilisateur));
    }
}

void TForm_princ::appliquerEtat(const QString& entree, std::optional<bool> visible, std::optional<bool> actif)
{
    QAction* action = findChild<QAction*>(entree);
    // An unknown object name is ignored, so a rule for a missing entry has no effect.
    if (!action)
        return;
    // std::nullopt leaves that property untouched.
    if (visible)
        action->setVisible(*visible);
    if (actif)
        action->setEnabled(*actif);
}

void TForm_princ::afficherUtilisateur()
{
    const auto& utilisateur = etat().utilisateurCourant;
    // Shows "login - nom", or clears the panel when there is no user.
    m_panneaux[1]->setText(utilisateur ? utilisateur->login + QStringLiteral(" - ") + utilisateur->nom : QString());
}

void TForm_princ::Timer1Timer()
{
    const QDateTime maintenant = horloge::maintenant();
    const QLocale locale;
    // Shows the date in the locale's short format, then the time in 24-hour hh:mm:ss.
    m_panneaux[2]->setText(locale.toString(maintenant.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                           + maintenant.time().toString(QStringLiteral("HH:mm:ss")));
}

void TForm_princ::choisirEntree(QAction* entree)
{
    // Entries that are hidden or disabled, themselves or through any enclosing menu, run nothing.
    if (estAccessible(*entree))
        executer(commandeDe(*entree));
}

void TForm_princ::executer(Commande commande)
{
    // The commands whose windows are not built yet do nothing.
    executerCommande(*this, commande);
}

void TForm_princ::Deconnexion1Click()
{
    auto* entree = findChild<QAction*>(QStringLiteral("Deconnexion1"));
    // The label tells whether someone is connected; basculerConnexion keeps it in step.
    if (entree->text() == DECONNEXION) {
        if (afficherMessage(
                QStringLiteral("Voulez-vous vous deconnecter?"), genre::Confirmation, bouton::Non | bouton::Ok)
            != resultat::Ok)
            return;
        // A session whose row cannot be stamped keeps the user logged in; without a
        // session (its row could not be written at login) there is nothing to stamp.
        if (etat().sessionCourante && !fermerSessionCourante())
            return;
        etat().sessionCourante.reset();
        etat().utilisateurCourant.reset();
        basculerConnexion(false);
    } else {
        // When nobody is connected, only the hint is refreshed before the login window opens.
        entree->setStatusTip(QStringLiteral("Cliquez pour vous connecter"));
        entree->setToolTip(entree->statusTip());
    }
    // Reached both after a logout and when nobody was logged in.
    ouvrirConnexion(*this);
    // A login with the default password leads straight to the own-profile window, which restores
    // the role menus once the password is changed.
    if (etat().changementMotDePasseExige)
        MonCompteClick();
}

void TForm_princ::FormActivate()
{
    auto& societe = etat().societeCourante;
    // FormActivate runs on every activation; a zero flag makes this first-start step run only
    // once.
    if (societe.premierDemarrage == 0)
        return;
    // The cleared flag is written back at once, so later starts skip this step.
    societe.premierDemarrage = 0;
    ecrireProfilSociete(societe);
    setWindowTitle(legendeApresEcriture(societe));
    copierProfilRegistre(societe);
}

void TForm_princ::mettreEnZoneNotification()
{
    // At most the first 127 characters of the title are used as the tooltip.
    m_icone->setToolTip(etat().titreApplication.left(127));
    m_icone->show();
    hide();
}

void TForm_princ::afficherAgrandie()
{
    // The window is placed over the available area before being maximised.
    placerEnGrand(*this, true);
    showMaximized();
}

void TForm_princ::montrer()
{
    // The icon is hidden first, so the window and the icon are not both showing.
    m_icone->hide();
    afficherAgrandie();
    raise();
    activateWindow();
}

bool TForm_princ::event(QEvent* evenement)
{
    if (evenement->type() == QEvent::StatusTip) {
        // Hints from hovered entries go to panel 0 instead of Qt's own status message; returning
        // true stops the default handling.
        m_panneaux[0]->setText(static_cast<QStatusTipEvent*>(evenement)->tip());
        return true;
    }
    // FormActivate runs before the base class handles the activation.
    if (evenement->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(evenement);
}

void TForm_princ::changeEvent(QEvent* evenement)
{
    QMainWindow::changeEvent(evenement);
    // hide() is deferred to the event loop so it runs after the minimise has been processed;
    // without a notification area the window just stays minimised.
    if (evenement->type() == QEvent::WindowStateChange && isMinimized() && trayDisponible())
        QTimer::singleShot(0, this, &TForm_princ::mettreEnZoneNotification);
}

void TForm_princ::closeEvent(QCloseEvent* evenement)
{
    if (afficherMessage(
            QStringLiteral("Voulez-vous fermer l'apllication?"), genre::Confirmation, bouton::Oui | bouton::Non)
        != resultat::Oui) {
        // Any answer other than Oui keeps the window open and skips every shutdown step.
        evenement->ignore();
        return;
    }
    // The program ends whatever befalls these two steps; each error is shown.
    if (etat().sessionCourante)
        essayer([] { fermerSessionCourante(); });
    // The day's automatic copy, at the first closing of the day.
    essayer([this] { sauvegardeDeFermeture(this); });
    // The company profile is written on every close, not only on the first start.
    essayer([this] {
        ecrireProfilSociete(etat().societeCourante);
        setWindowTitle(legendeApresEcriture(etat().societeCourante));
    });
    evenement->accept();
    m_icone->hide();
    // The application quits directly once the close is accepted.
    QCoreApplication::quit();
}

} // namespace talvex
