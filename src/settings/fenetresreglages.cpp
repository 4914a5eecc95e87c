#include "settings/fenetresreglages.h"

#include "settings/formimprimanteticket.h"
#include "settings/formskinman.h"

namespace talvex {

void creerFenetresReglages(QWidget& principale, TGestionnaireSkins& skins)
{
    if (!principale.findChild<TForm_skin_man*>(QString(), Qt::FindDirectChildrenOnly))
        new TForm_skin_man(skins, &principale);
}

void ouvrirThemes(QWidget& principale)
{
    if (auto* themes = principale.findChild<TForm_skin_man*>(QString(), Qt::FindDirectChildrenOnly))
        themes->exec();
}

void ouvrirImprimanteTickets(QWidget& principale)
{
    TForm_imprimanteTicket fenetre(&principale);
    fenetre.exec();
}

} // namespace talvex
