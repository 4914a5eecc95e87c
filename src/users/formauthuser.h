#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace talvex {

class TGestionnaireSkins;
struct TUtilisateur;

// The login window (Form_Auth_user): a login name and a password; a successful login
// sets the current user, tells the main window (connecte: it shows the user's menus),
// opens the session and applies the user's look to the skin manager.
class TForm_Auth_user : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Auth_user(TGestionnaireSkins& skins, QWidget* parent = nullptr);

    // Runs the login, as "&Connecter" does.
    void sBitBtn_okClick();

signals:
    // A user has just logged in, with that role (its configuration number). A login with
    // the default password has set etat().changementMotDePasseExige first.
    void connecte(int role);

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    void FormActivate();
    void sEdit_loginChange(const QString& texte);
    void connecter(const TUtilisateur& utilisateur);
    void chargerConfiguration();

    TGestionnaireSkins& m_skins;
    QLineEdit* m_login;
    QLineEdit* m_motDePasse;
    QPushButton* m_connecter;
};

} // namespace talvex
