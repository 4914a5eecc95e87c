/*
 * Builds a table of menu entries, each giving roles 1 to 3 a visibility and an enabled state, and
 * answers lookups into it. construireRegles turns a static array of rows into RegleProfil values.
 * reglesProfils keeps the result in a function-local static that is built on its first call.
 * etatPourRole checks the role, then scans the table for the entry's name.
 */
#include "core/profils.h"

namespace talvex {

namespace {

// Shown and enabled: both sides are set.
constexpr EtatEntree VE {true, true};
// Shown only; the enabled state is left as it is.
constexpr EtatEntree V {true, {}};
// Enabled only; visibility is left as it is.
constexpr EtatEntree E {{}, true};
constexpr EtatEntree H {false, {}};
// Hidden and disabled, unlike H, which leaves the enabled state alone.
constexpr EtatEntree HD {false, false};

std::vector<RegleProfil> construireRegles()
{
    struct Ligne
    {
        const char* entree;
        // The columns follow roles 1, 2 and 3, which become indexes 0, 1 and 2 of
        // RegleProfil::roles.
        EtatEntree responsable, gestionnaire, vendeur;
    };
    // clang-format off
    static const Ligne lignes[] = {
        // Main menu
        {"Articles2",                    VE, VE, HD},
        {"AjouterModifier2",             V,  V,  H},
        {"Approvisionnement2",           V,  V,  H},
        {"Categorie1",                   V,  V,  H},
        {"Fournisseurs1",                V,  V,  H},
        {"Ventes2",                      E,  E,  E},
        {"Facturer1",                    VE, HD, VE},
        {"Consulterlesventes2",          VE, VE, HD},
        {"Clients2",                     V,  V,  V},
        {"Etats1",                       E,  E,  E},
        {"Ventes3",                      V,  V,  V},
        {"Articles3",                    V,  V,  V},
        {"Clients3",                     V,  V,  V},
        {"Approvisionnements1",          V,  V,  H},
        {"Utilisateurs2",                V,  H,  H},
        {"AdministrationSystme1",        VE, HD, HD},
        {"Configurationdelapplication1", VE, HD, HD},
        {"ConfigurerBasedeDonnes1",      VE, HD, HD},
        {"Outils2",                      V,  V,  V},
        {"SauvegarderBase1",             VE, HD, HD},
        {"RestaurerSauvegarde1",         VE, HD, HD},
        {"ImprimanteTickets1",           VE, HD, VE},
        {"Aide2",                        VE, VE, VE},
        // Notification-area menu
        {"Articles1",                    VE, VE, HD},
        {"Gestiondarticles1",            E,  E,  E},
        {"GestiondApprovisionnements1",  VE, VE, VE},
        {"GestiondesCatgories1",         VE, VE, VE},
        {"GestiondesFournisseurs1",      VE, VE, VE},
        {"AdministrationSystme2",        VE, HD, HD},
        {"Ventes1",                      VE, VE, VE},
        {"Facturer2",                    VE, HD, VE},
        {"Gestiondesventes1",            VE, VE, HD},
        {"GestionsdeClients1",           VE, VE, VE},
        {"Logdusystme1",                 V,  H,  H},
    };
    // clang-format on
    std::vector<RegleProfil> regles;
    for (const Ligne& l : lignes)
        regles.push_back({QString::fromLatin1(l.entree), {l.responsable, l.gestionnaire, l.vendeur}});
    return regles;
}

} // namespace

const std::vector<RegleProfil>& reglesProfils()
{
    // Built once; C++ makes the first initialisation of a local static happen only once, even
    // across threads.
    static const std::vector<RegleProfil> regles = construireRegles();
    return regles;
}

bool roleReconnu(int role)
{
    return role >= 1 && role <= 3;
}

EtatEntree etatPourRole(const QString& entree, int role)
{
    // Checking the role first keeps role - 1 inside the three slots of the array.
    if (!roleReconnu(role))
        return {};
    for (const RegleProfil& regle : reglesProfils()) {
        // The scan is linear, and the first row with the name wins; for example "Utilisateurs2"
        // with role 2 gives H: hidden, enabled left unchanged.
        if (regle.entree == entree)
            return regle.roles[static_cast<std::size_t>(role - 1)];
    }
    // An unnamed entry gets both sides empty, so its state is not changed.
    return {};
}

} // namespace talvex
