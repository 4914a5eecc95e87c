#pragma once

class QWidget;

// The windows of the program's settings, as the program opens them.
namespace talvex {

class TDataModule_TALVEX;
class TGestionnaireSkins;

// At start: opens this workstation's database, asking the password of the server's user
// when the server wants one this workstation does not keep or refuses the one it keeps.
// Raises the connection's error when it cannot open, or when the user gives up.
void ouvrirBaseDuPoste(TDataModule_TALVEX& module);

// Creates the settings windows under the main window: the appearance window, working on
// the program's skin manager, the company profile and the database configuration.
void creerFenetresReglages(QWidget& principale, TGestionnaireSkins& skins);

// "Outils" › "Gestion des Thèmes": the appearance window.
void ouvrirThemes(QWidget& principale);

// "Outils" › "Imprimante de tickets": this workstation's receipt printer.
void ouvrirImprimanteTickets(QWidget& principale);

// "Administration Système" › "Configuration de l'application": the company profile. A
// saved profile titles the main window and the application at once.
void ouvrirConfigurationApplication(QWidget& principale);

// "Fichier" › "Configurer Base de Données": the shop's database server. True when the
// program now works on another database, where nobody is logged in yet.
bool ouvrirConfigurationBase(QWidget& principale);

} // namespace talvex
