#pragma once

#include "core/dataaccess.h"
#include "core/records.h"

#include <QString>

// What the party windows (clients, suppliers) decide without a widget: the search
// criterion chosen with their two radio groups, and the checks of a typed party.
namespace talvex {

// The kind of party a shared window works on.
enum class GenrePartie { Client = 1, Fournisseur = 2 };

// Items of the "search parameter" radio group, in order, and of the "criterion" group.
enum class ParametreRecherche { Code, Nom, Prenom, Telephone };
enum class ModeRecherche { Commencant, Contenant };

// The criterion of chercherClients / chercherFournisseurs: a code search always takes
// the codes beginning with the text.
CriterePartie critereRecherche(ParametreRecherche parametre, ModeRecherche mode);

// The prompt shown when a search is asked with an empty field.
QString invitationRecherche(ParametreRecherche parametre);

// The four fields of the new-party and modify-party windows, as typed.
struct SaisiePartie
{
    QString nom;
    QString prenom;
    QString telephone;
    QString adresse;
};

// A control character in any field (texteAdmissible; the address may break lines).
enum class DefautSaisie { Aucun, NomVide, PrenomVide, CaractereControle };

// A name or first name made of blanks counts as empty: it would be stored empty.
DefautSaisie verifierSaisie(const SaisiePartie& saisie);
// The first field, in the order of the window, holding a control character: 0 name,
// 1 first name, 2 telephone, 3 address; -1 when none does.
int champAvecCaractereControle(const SaisiePartie& saisie);

// The party with every field trimmed. A client's accumulated purchases are 0: a new
// client starts there, and a modification adds nothing to them.
TClient clientDepuisSaisie(const SaisiePartie& saisie, const QString& code = {});
TFournisseur fournisseurDepuisSaisie(const SaisiePartie& saisie, const QString& code = {});

} // namespace talvex
