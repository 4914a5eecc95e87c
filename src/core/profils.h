#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace talvex {

// What a role does to one menu entry: show or hide it, enable or disable it; an empty
// value leaves that side as it is.
struct EtatEntree
{
    std::optional<bool> visible;
    std::optional<bool> actif;
};

// One entry of the menus (by its object name) and its state for roles 1, 2 and 3
// (shop manager, stock keeper, seller).
struct RegleProfil
{
    QString entree;
    std::array<EtatEntree, 3> roles;
};

// The menus of each role, main menu and notification-area menu alike.
const std::vector<RegleProfil>& reglesProfils();

// Whether the role is one the menus know (1, 2 or 3). A user of any other role is given
// no working menu: only connecting and quitting.
bool roleReconnu(int role);

// The state the table gives `entree` for `role`; nothing for an entry or role it does not name.
EtatEntree etatPourRole(const QString& entree, int role);

} // namespace talvex
