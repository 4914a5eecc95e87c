/*
 * Reads and writes the receipt printer choice in the default QSettings. The name is trimmed and
 * the width kept to 80 or 58 both ways.
 */
#include "core/imprimanteticket.h"

#include "core/fichiersprives.h"

#include <QSettings>

namespace talvex {

namespace {
const QString CLE_IMPRIMANTE = QStringLiteral("Ticket/imprimante");
const QString CLE_LARGEUR = QStringLiteral("Ticket/largeur_mm");
} // namespace

ImprimanteTicket ImprimanteTicket::lire()
{
    const QSettings reglages;
    ImprimanteTicket choix;
    choix.imprimante = reglages.value(CLE_IMPRIMANTE).toString().trimmed();
    // Any other width read back is the common 80 mm roll.
    choix.largeurMm = reglages.value(CLE_LARGEUR, LARGEUR_80).toInt() == LARGEUR_58 ? LARGEUR_58 : LARGEUR_80;
    return choix;
}

void ImprimanteTicket::enregistrer() const
{
    // The file is created owner-only first, so the write below keeps those rights.
    fichiersPrives::preparerReglages();
    QSettings reglages;
    reglages.setValue(CLE_IMPRIMANTE, imprimante.trimmed());
    // A width such as 76 is stored as 80.
    reglages.setValue(CLE_LARGEUR, largeurMm == LARGEUR_58 ? LARGEUR_58 : LARGEUR_80);
}

} // namespace talvex
