#pragma once

class QWidget;

// The windows of users, as the program opens them.
namespace talvex {

class TForm_Auth_user;
class TGestionnaireSkins;

// Creates the login window under the main window (first, before the database is open).
// A login applies the user's look to `skins`; the window tells who logged in through its
// signal TForm_Auth_user::connecte.
TForm_Auth_user& creerFenetreConnexion(QWidget& principale, TGestionnaireSkins& skins);

// Creates the other user windows under the main window: the own-profile window and the
// administration, creation and modification windows of the staff accounts.
void creerFenetresUtilisateurs(QWidget& principale);

// "Fichier" › "Connexion": the login window.
void ouvrirConnexion(QWidget& principale);

// "Mon Compte": the logged-in user's profile and password (nothing without a user); a user
// who must leave the default password is told so first.
void ouvrirMonCompte(QWidget& principale);

// "Administration Système" › "Gestion des utilisateurs": the staff accounts.
void ouvrirGestionUtilisateurs(QWidget& principale);

} // namespace talvex
