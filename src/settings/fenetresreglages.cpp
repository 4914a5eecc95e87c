/*
 * Wires the settings windows into the main window and opens them from its menus.
 * creerFenetresReglages makes the appearance, database and company profile windows children of the
 * main window, and the openers reach them again through findChild or fenetrePartagee on that same
 * window. The ticket printer and password windows are instead built on the stack for a single
 * exec. A saved company profile comes back through the profilGarde signal to retitle the main
 * window and the application state.
 */
#include "settings/fenetresreglages.h"

#include "core/configurationbase.h"
#include "core/etat.h"
#include "core/profilsociete.h"
#include "kit/fenetres.h"
#include "settings/formappconfig.h"
#include "settings/formdbconfig.h"
#include "settings/formimprimanteticket.h"
#include "settings/formmotdepassebase.h"
#include "settings/formskinman.h"

namespace talvex {

void creerFenetresReglages(QWidget& principale, TGestionnaireSkins& skins)
{
    // The lookup covers direct children only, so a second call makes no second appearance window;
    // ouvrirThemes uses the same lookup and does nothing if this never ran.
    if (!principale.findChild<TForm_skin_man*>(QString(), Qt::FindDirectChildrenOnly))
        new TForm_skin_man(skins, &principale);
    fenetrePartagee<TForm_db_config>(principale);
    auto& profil = fenetrePartagee<TForm_app_config>(principale);
    // Using the main window as the connection's context ties the lambda, which holds a reference
    // to it, to that window's lifetime.
    QObject::connect(&profil, &TForm_app_config::profilGarde, &principale, [&principale](const TSociete& societe) {
        principale.setWindowTitle(legendeApresEcriture(societe));
        etat().titreApplication = QStringLiteral("TALVEX - ") + societe.nom;
    });
}

void ouvrirBaseDuPoste(TDataModule_TALVEX& module)
{
    // The callback returns an empty optional when the prompt is rejected, otherwise the typed text
    // as it stands, which may be empty.
    ouvrirConnexionDuPoste(module,
                           [](const ParametresConnexion& parametres, CauseErreurBase cause) -> std::optional<QString> {
                               TForm_mot_de_passe_base demande(parametres, cause);
                               if (demande.exec() != QDialog::Accepted)
                                   return std::nullopt;
                               return demande.motDePasse();
                           });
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

void ouvrirConfigurationApplication(QWidget& principale)
{
    fenetrePartagee<TForm_app_config>(principale).exec();
}

bool ouvrirConfigurationBase(QWidget& principale)
{
    // exec is modal, so baseChangee is read only after the window closes, and it covers this
    // showing only.
    auto& configuration = fenetrePartagee<TForm_db_config>(principale);
    configuration.exec();
    return configuration.baseChangee();
}

} // namespace talvex
