#pragma once

#include <QString>

class QWidget;

// The windows of clients and suppliers, as the program opens them.
namespace talvex {

// Creates the party windows under the main window: the new-party window, the client
// window, the supplier window and the modify-party window (each one only when it is not
// there yet).
void creerFenetresParties(QWidget& principale);

// "Ventes" › "Gestions de Clients": the client window for management (no invoice mode).
void ouvrirClients(QWidget& principale);

// "Gestion des Fournisseurs": the supplier window for management (no selection mode).
void ouvrirFournisseurs(QWidget& principale);

// The client window in invoice mode for the sale `codeVente`: the user names the sale's
// client and its invoice is printed. Returns once the window is closed.
void facturerClient(QWidget& principale, const QString& codeVente);

} // namespace talvex
