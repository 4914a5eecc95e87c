#pragma once

namespace talvex {

// What each entry of the main menu and of the notification-area menu does; twin entries
// of the two menus share one command.
enum class Commande {
    Aucune,
    Connexion,
    ConfigurerBase,
    SauvegarderBase,
    RestaurerSauvegarde,
    Fermer,
    GestionArticles,
    NouvelApprov,
    ConsulterApprov,
    Categories,
    Fournisseurs,
    Facturer,
    GestionVentes,
    Clients,
    ResumeJour,
    ResumePeriode,
    VentesJourSimplifie,
    VentesJourDetaille,
    VentesPeriode,
    VentesParArticleToutes,
    VentesParArticlePeriode,
    VentesParEmploye,
    ApprovSimplifiesTous,
    ApprovSimplifiesPeriode,
    ApprovDetaillesTous,
    ApprovDetaillesPeriode,
    ApprovParArticleTous,
    ApprovParArticlePeriode,
    ApprovParVendeurTous,
    ApprovParVendeurPeriode,
    OptionsArticles,
    Statistiques,
    LogUtilisateurs,
    GestionUtilisateurs,
    ConfigurationApplication,
    Calculatrice,
    Themes,
    CodesBarres,
    ImprimanteTickets,
    MonCompte,
    AideApplication,
    Credit,
    Montrer,
    Quitter,
};

class TForm_princ;

// Runs what the command opens (see the table in commandes.cpp); false when it opens
// nothing yet.
bool executerCommande(TForm_princ& principale, Commande commande);

} // namespace talvex
