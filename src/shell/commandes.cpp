/*
 * Maps each main-window command to what it opens or runs. A constant table pairs a Commande with a
 * plain function pointer that takes the main window. executerCommande scans the table in order and
 * calls the first matching row. The rows are captureless lambdas, which convert to function
 * pointers, so the whole table can be constexpr. Aucune, AideApplication and Credit have no row,
 * so running them does nothing and returns false.
 */
#include "shell/commandes.h"

#include "catalogue/fenetrescatalogue.h"
#include "core/etat.h"
#include "parties/fenetresparties.h"
#include "reports/fenetresrapports.h"
#include "reports/rapports.h"
#include "sales/fenetresvente.h"
#include "sales/formventemod.h"
#include "settings/fenetresreglages.h"
#include "settings/sauvegardes.h"
#include "shell/calculatrice.h"
#include "shell/formprinc.h"
#include "supplies/fenetresapprov.h"
#include "supplies/formapprovmod.h"
#include "users/fenetresutilisateurs.h"

namespace talvex {

namespace {

using C = Commande;

// What each command of the main window opens: one row per command, in the order of the
// menus. A new window comes with an opener in its folder's entry header
// (`void ouvrirX(QWidget& principale)`, e.g. sales/fenetresvente.h) and one row here:
//     {C::LaCommande, [](TForm_princ& p) { ouvrirX(p); }},
// The menu entries that run a command are tied to it in menusprinc.cpp.
struct Ouverture
{
    // The command this row answers; if two rows share a command, only the first one found by
    // executerCommande ever runs.
    Commande commande;
    // Receives the main window so an opener can parent its window to it or call its members; rows
    // that need neither leave the parameter unnamed.
    void (*ouvrir)(TForm_princ& principale);
};

constexpr Ouverture OUVERTURES[] = {
    {C::Connexion,
     [](TForm_princ& p) {
         // Deconnexion1Click tests the entry's label. When connected, it asks before logging out.
         // Otherwise it only opens the login window.
         p.Deconnexion1Click();
     }},
    {C::Fermer,
     [](TForm_princ& p) {
         // close() goes through closeEvent, so this command still asks for confirmation and runs
         // the shutdown steps, just like Quitter.
         p.close();
     }},
    {C::GestionArticles,
     [](TForm_princ& p) {
         ouvrirArticles(p);
     }},
    {C::NouvelApprov,
     [](TForm_princ& p) {
         ouvrirApprov(p);
     }},
    {C::Categories,
     [](TForm_princ& p) {
         ouvrirCategories(p);
     }},
    {C::Fournisseurs,
     [](TForm_princ& p) {
         ouvrirFournisseurs(p);
     }},
    {C::Facturer,
     [](TForm_princ& p) {
         ouvrirVente(p);
     }},
    {C::GestionVentes,
     [](TForm_princ& p) {
         ouvrirGestionVentes(p);
     }},
    {C::ConsulterApprov,
     [](TForm_princ& p) {
         ouvrirGestionApprov(p);
     }},
    {C::Clients,
     [](TForm_princ& p) {
         ouvrirClients(p);
     }},
    {C::SauvegarderBase,
     [](TForm_princ& p) {
         sauvegarderLaBase(&p);
     }},
    {C::RestaurerSauvegarde,
     [](TForm_princ& p) {
         // If the restore reports Deconnecte, the current user is forgotten before the menus
         // return to the logged-out layout. basculerConnexion also redraws the status bar from
         // that user.
         if (restaurerUneSauvegarde(&p) == SuiteRestauration::Deconnecte) {
             etat().utilisateurCourant.reset();
             p.basculerConnexion(false);
         }
     }},
    {C::ResumeJour,
     [](TForm_princ& p) {
         ouvrirResumeJour(p);
     }},
    {C::ResumePeriode,
     [](TForm_princ& p) {
         // ouvrirPeriode serves several reports; the DemandePeriode value, plus a VarianteApprov
         // for supplies, picks which one runs once dates are chosen.
         ouvrirPeriode(p, DemandePeriode::Resume);
     }},
    {C::VentesJourSimplifie,
     [](TForm_princ& p) {
         // Same opener as the detailed command; the boolean alone tells the two apart (false here,
         // true below).
         ouvrirVentesDuJour(p, false);
     }},
    {C::VentesJourDetaille,
     [](TForm_princ& p) {
         ouvrirVentesDuJour(p, true);
     }},
    {C::VentesPeriode,
     [](TForm_princ& p) {
         // The boolean separates this command from VentesParEmploye, which passes true to the same
         // opener.
         ouvrirSelectionVentes(p, false);
     }},
    {C::VentesParArticleToutes,
     [](TForm_princ&) {
         // Runs the report directly, with no dialog, so the main window is not needed.
         rapportVentesParArticle(false);
     }},
    {C::VentesParArticlePeriode,
     [](TForm_princ& p) {
         ouvrirPeriode(p, DemandePeriode::VentesArticles);
     }},
    {C::VentesParEmploye,
     [](TForm_princ& p) {
         ouvrirSelectionVentes(p, true);
     }},
    {C::ApprovSimplifiesTous,
     [](TForm_princ&) {
         // The "Tous" supply variants go straight to the report; each "Periode" variant below goes
         // through ouvrirPeriode with its variant.
         rapportApprovisionnements(VarianteApprov::SimplifiesTous);
     }},
    {C::ApprovSimplifiesPeriode,
     [](TForm_princ& p) {
         ouvrirPeriode(p, DemandePeriode::Approvisionnements, VarianteApprov::SimplifiesPeriode);
     }},
    {C::ApprovDetaillesTous,
     [](TForm_princ&) {
         rapportApprovisionnements(VarianteApprov::DetaillesTous);
     }},
    {C::ApprovDetaillesPeriode,
     [](TForm_princ& p) {
         ouvrirPeriode(p, DemandePeriode::Approvisionnements, VarianteApprov::DetaillesPeriode);
     }},
    {C::ApprovParArticleTous,
     [](TForm_princ&) {
         rapportApprovisionnements(VarianteApprov::ParArticleTous);
     }},
    {C::ApprovParArticlePeriode,
     [](TForm_princ& p) {
         ouvrirPeriode(p, DemandePeriode::Approvisionnements, VarianteApprov::ParArticlePeriode);
     }},
    {C::ApprovParVendeurTous,
     [](TForm_princ&) {
         rapportApprovisionnements(VarianteApprov::ParVendeurTous);
     }},
    {C::ApprovParVendeurPeriode,
     [](TForm_princ& p) {
         ouvrirPeriode(p, DemandePeriode::Approvisionnements, VarianteApprov::ParVendeurPeriode);
     }},
    {C::Statistiques,
     [](TForm_princ& p) {
         ouvrirStatistiques(p);
     }},
    {C::LogUtilisateurs,
     [](TForm_princ&) {
         rapportJournalSysteme();
     }},
    {C::Calculatrice,
     [](TForm_princ& p) {
         // The calculator is created as a direct child in the main window's constructor; fenetre()
         // finds it among direct children and exec() shows it modally.
         p.fenetre<TCalculatrice>()->exec();
     }},
    {C::OptionsArticles,
     [](TForm_princ& p) {
         ouvrirOptionsArticles(p);
     }},
    {C::Themes,
     [](TForm_princ& p) {
         ouvrirThemes(p);
     }},
    {C::ImprimanteTickets,
     [](TForm_princ& p) {
         ouvrirImprimanteTickets(p);
     }},
    {C::CodesBarres,
     [](TForm_princ& p) {
         imprimerCodesBarres(p);
     }},
    {C::MonCompte,
     [](TForm_princ& p) {
         p.MonCompteClick();
     }},
    {C::GestionUtilisateurs,
     [](TForm_princ& p) {
         ouvrirGestionUtilisateurs(p);
     }},
    {C::ConfigurationApplication,
     [](TForm_princ& p) {
         ouvrirConfigurationApplication(p);
     }},
    {C::ConfigurerBase,
     [](TForm_princ& p) {
         // On another database nobody is logged in: the login window opens.
         if (ouvrirConfigurationBase(p)) {
             // When ouvrirConfigurationBase returns true, the menus are first switched to logged
             // out. This sets the entry label to "&Connexion", so the following Deconnexion1Click
             // takes its not-connected branch and opens the login window without asking.
             p.basculerConnexion(false);
             p.Deconnexion1Click();
         }
     }},
    {C::Montrer,
     [](TForm_princ& p) {
         p.montrer();
     }},
    {C::Quitter,
     [](TForm_princ& p) {
         p.close();
     }},
};

} // namespace

// A linear scan over the few dozen rows on each menu choice.
bool executerCommande(TForm_princ& principale, Commande commande)
{
    for (const Ouverture& o : OUVERTURES) {
        if (o.commande == commande) {
            o.ouvrir(principale);
            // Only the first matching row runs.
            return true;
        }
    }
    // Reached for any command with no row, such as Aucune.
    return false;
}

} // namespace talvex
