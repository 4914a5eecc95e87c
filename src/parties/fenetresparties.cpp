/*
 * Program entry points for the party windows: creating the four windows under the main window, and
 * opening the client or supplier window after setting the state flags those windows read. Each
 * call goes through fenetrePartagee with the main window, so it works on the shared window of that
 * type.
 */
#include "parties/fenetresparties.h"

#include "core/etat.h"
#include "kit/fenetres.h"
#include "parties/formclient.h"
#include "parties/formfournisseur.h"
#include "parties/forminscliente.h"
#include "parties/formmodpers.h"

namespace talvex {

void creerFenetresParties(QWidget& principale)
{
    fenetrePartagee<TForm_insCliente>(principale);
    fenetrePartagee<TForm_client>(principale);
    fenetrePartagee<TForm_Fournisseur>(principale);
    fenetrePartagee<TForm_mod_pers>(principale);
}

void ouvrirClients(QWidget& principale)
{
    // TForm_client::FormShow reads these values when the window shows, so they must be cleared
    // before exec.
    etat().modeFacture = false;
    etat().venteAFacturer.clear();
    fenetrePartagee<TForm_client>(principale).exec();
}

void ouvrirFournisseurs(QWidget& principale)
{
    // Opened from the menu the window manages suppliers, whatever an earlier choice left.
    etat().modeSelectionFournisseur = false;
    fenetrePartagee<TForm_Fournisseur>(principale).exec();
}

void facturerClient(QWidget& principale, const QString& codeVente)
{
    // facturer sets the invoice mode itself before showing the window.
    fenetrePartagee<TForm_client>(principale).facturer(codeVente);
}

} // namespace talvex
