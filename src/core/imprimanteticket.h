#pragma once

#include <QString>

namespace talvex {

// The receipt printer of this workstation, kept in the user's settings (QSettings,
// group "Ticket"): when one is named, the invoice of a sale goes to it as a narrow
// receipt on its roll; otherwise the A4 invoice stays the rule.
struct ImprimanteTicket
{
    static constexpr int LARGEUR_80 = 80;
    static constexpr int LARGEUR_58 = 58;

    // The printer's name as the printing system knows it; empty: no receipt printer.
    QString imprimante;
    // The roll's width in millimetres: 80 or 58.
    int largeurMm = LARGEUR_80;

    bool active() const { return !imprimante.isEmpty(); }

    static ImprimanteTicket lire();
    void enregistrer() const;
};

} // namespace talvex
