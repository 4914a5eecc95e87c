#pragma once

#include "shell/commandes.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace talvex {

class TGestionnaireSkins;

// The main window (Form_princ): the menus of the logged-in user's role, the status bar
// with the hints, the user and a clock, the notification-area icon. Every other window is
// its child and is shown modally from its menus.
class TForm_princ : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm_princ(QWidget* parent = nullptr);
    ~TForm_princ() override;

    // Whether the desktop offers a notification area (replaceable by tests).
    static inline std::function<bool()> zoneNotificationDisponible;

    // Shows or hides the working menus, switches the connection entry, forgets the
    // appearance row and shows the user in the status bar.
    void basculerConnexion(bool connecte);
    // Shows and enables the menus of role 1, 2 or 3; hides every working menu for any
    // other role.
    void appliquerProfil(int role);
    // A user of that role has logged in: the working menus and the role's; after a login
    // with the default password, "Mon Compte" alone.
    void connecter(int role);
    // "Mon Compte": the own-profile window; once the default password is left there, the
    // menus of the user's role.
    void MonCompteClick();

    TGestionnaireSkins& sSkinManager1() const { return *m_skins; }
    QSystemTrayIcon& zoneNotification() const { return *m_icone; }

    // One of the program's windows, children of this one.
    template<typename Fenetre>
    Fenetre* fenetre() const
    {
        return findChild<Fenetre*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Runs a menu command as if its entry were chosen.
    void executer(Commande commande);
    // "Fichier" › "Connexion" / "Deconnexion": logs out after asking, then the login window;
    // a login with the default password goes on to the own-profile window.
    void Deconnexion1Click();

    // Each time the window becomes active: the first-start step of the company profile.
    void FormActivate();
    // Shows the window maximised over the screen's available area.
    void afficherAgrandie();
    // Minimise to the notification area, and back.
    void mettreEnZoneNotification();
    void montrer();

protected:
    bool event(QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

private:
    void construireBarreEtat();
    void chargerProfilSociete();
    void choisirEntree(QAction* entree);
    void afficherUtilisateur();
    void Timer1Timer();
    // The working menus of the menu bar and of the notification area, with "Mon Compte".
    void montrerMenus(bool montres);
    void appliquerEtat(const QString& entree, std::optional<bool> visible, std::optional<bool> actif);

    TGestionnaireSkins* m_skins;
    QMenu* m_menuNotification;
    QSystemTrayIcon* m_icone;
    QTimer* m_horloge;
    QLabel* m_panneaux[3] = {};
};

} // namespace talvex
