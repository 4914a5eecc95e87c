#pragma once

#include <QString>

#include <functional>

class QWidget;

// The windows of selling, as the program opens them.
namespace talvex {

// Creates the windows of selling under the main window, in start-up order: the article
// picker, the quantity pop-up, the sale window and the payment window (each one only when
// it is not there yet, as the supply windows share the first two). `facturer` prints the
// invoice of a sale just paid, given its number (the program hands it to the client window).
void creerFenetresVente(QWidget& principale, std::function<void(const QString& codeVente)> facturer = {});

// "Ventes" › "Facturer": shows the sale window modally.
void ouvrirVente(QWidget& principale);

} // namespace talvex
