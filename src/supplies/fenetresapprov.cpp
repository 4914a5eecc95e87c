/*
 * Creates the supply windows once as shared children of the main window, and opens the supply
 * window modally on request.
 */
#include "supplies/fenetresapprov.h"

#include "kit/fenetres.h"
#include "sales/formchgcant.h"
#include "sales/formfindappvente.h"
#include "supplies/formapprov.h"
#include "supplies/formconfapprov.h"

namespace talvex {

void creerFenetresApprov(QWidget& principale, CreationArticle creerArticle)
{
    auto& approv = fenetrePartagee<TForm_Approv>(principale);
    // An empty callback is not installed, so the supply window's "Article" button stays inert.
    if (creerArticle)
        approv.installerCreationArticle(std::move(creerArticle));
    fenetrePartagee<TForm_chgCant>(principale);
    fenetrePartagee<TForm_Find_AppVente>(principale);
    fenetrePartagee<TForm_Conf_Approv>(principale);
}

void ouvrirApprov(QWidget& principale)
{
    fenetrePartagee<TForm_Approv>(principale).exec();
}

} // namespace talvex
