/*
 * Sets up the selling windows under the main window and opens the sale window modally. Both
 * functions reach the windows through fenetrePartagee on the main window. Only the payment window
 * receives the invoicing callback, which is moved into it.
 */
#include "sales/fenetresvente.h"

#include "kit/fenetres.h"
#include "sales/formchgcant.h"
#include "sales/formfindappvente.h"
#include "sales/formvente.h"
#include "sales/formventeconf.h"

#include <utility>

namespace talvex {

void creerFenetresVente(QWidget& principale, std::function<void(const QString& codeVente)> facturer)
{
    fenetrePartagee<TForm_Find_AppVente>(principale);
    fenetrePartagee<TForm_chgCant>(principale);
    fenetrePartagee<TForm_Vente>(principale);
    fenetrePartagee<TForm_Vente_conf>(principale).definirFacturation(std::move(facturer));
}

void ouvrirVente(QWidget& principale)
{
    fenetrePartagee<TForm_Vente>(principale).exec();
}

} // namespace talvex
