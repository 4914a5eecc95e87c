#pragma once

class QWidget;

// The windows of receiving supplies, as the program opens them.
namespace talvex {

// Creates the windows of receiving supplies under the main window, in start-up order: the
// supply window, the quantity pop-up and the article picker (shared with selling), and
// the confirmation (each one only when it is not there yet).
void creerFenetresApprov(QWidget& principale);

// "Gestion d'Approvisionnements" › "Nouveau": shows the supply window modally.
void ouvrirApprov(QWidget& principale);

} // namespace talvex
