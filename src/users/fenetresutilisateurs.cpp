/*
 * Creates the user windows as children of the main window and opens them from the menus. The login
 * window is found again through findChild, and the others through fenetrePartagee.
 */
#include "users/fenetresutilisateurs.h"

#include "core/etat.h"
#include "kit/fenetres.h"
#include "kit/messages.h"
#include "users/formauthuser.h"
#include "users/formuserins.h"
#include "users/formusermg.h"
#include "users/formuserprofile.h"
#include "users/formusrmod.h"

namespace talvex {

TForm_Auth_user& creerFenetreConnexion(QWidget& principale, TGestionnaireSkins& skins)
{
    // The window is handed back by reference, and the main window owns it as its parent.
    return *new TForm_Auth_user(skins, &principale);
}

void creerFenetresUtilisateurs(QWidget& principale)
{
    fenetrePartagee<TForm_user_profile>(principale);
    fenetrePartagee<TForm_user_ins>(principale);
    fenetrePartagee<TForm_user_mg>(principale);
    fenetrePartagee<TForm_usr_mod>(principale);
}

void ouvrirConnexion(QWidget& principale)
{
    // Only direct children are searched, so nothing opens unless creerFenetreConnexion ran first.
    if (auto* connexion = principale.findChild<TForm_Auth_user*>(QString(), Qt::FindDirectChildrenOnly))
        connexion->exec();
}

void ouvrirMonCompte(QWidget& principale)
{
    if (!etat().utilisateurCourant)
        return;
    if (etat().changementMotDePasseExige) {
        afficherMessage(QStringLiteral("Vous vous êtes connecté avec le mot de passe par défaut. "
                                       "Choisissez un nouveau mot de passe pour accéder aux menus."),
                        genre::Information,
                        bouton::Ok);
    }
    // The profile is loaded from the current user just before each exec, so it shows that user's
    // data and not an earlier user's.
    auto& profil = fenetrePartagee<TForm_user_profile>(principale);
    profil.charger(*etat().utilisateurCourant);
    profil.exec();
}

void ouvrirGestionUtilisateurs(QWidget& principale)
{
    fenetrePartagee<TForm_user_mg>(principale).exec();
}

} // namespace talvex
