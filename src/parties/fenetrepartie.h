#pragma once

#include "parties/saisiepartie.h"

#include <QSize>
#include <QString>

class QDialog;
class QPushButton;

// What the party windows (client, supplier, new party, modify party) share.
namespace talvex {

class TChampsPartie;

// A button's caption and hint (no hint when empty).
struct LegendeBouton
{
    QString texte;
    QString aide;
};

// Lays out a new-party or modify-party window: fixed client area, the fields, then the
// main button ("sbtn_acepeter") and "sbtnfermer", which closes. Enter runs no button.
// Returns the main button, for the window to connect.
QPushButton* construireFenetrePartie(
    QDialog& fenetre, TChampsPartie& champs, const LegendeBouton& principal, const LegendeBouton& fermer, QSize taille);

// An information message with the single button Ok.
void informer(const QString& texte);

// The two mandatory fields: when one is empty, the information `nomVide` or `prenomVide`
// with `boutons`, the focus to that field, and false; the same for a field holding a
// control character, with its own message.
bool verifierChamps(const SaisiePartie& saisie,
                    TChampsPartie& champs,
                    const QString& nomVide,
                    const QString& prenomVide,
                    quint16 boutons);

} // namespace talvex
