#pragma once

class QWidget;

// The windows of the program's settings, as the program opens them.
namespace talvex {

class TGestionnaireSkins;

// Creates the settings windows under the main window: the appearance window, working on
// the program's skin manager.
void creerFenetresReglages(QWidget& principale, TGestionnaireSkins& skins);

// "Outils" › "Gestion des Thèmes": the appearance window.
void ouvrirThemes(QWidget& principale);

// "Outils" › "Imprimante de tickets": this workstation's receipt printer.
void ouvrirImprimanteTickets(QWidget& principale);

} // namespace talvex
