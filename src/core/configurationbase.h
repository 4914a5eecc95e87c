#pragma once

#include "core/datamodule.h"
#include "core/errors.h"

#include <QString>

#include <functional>
#include <optional>

// Pointing a workstation at the shop's PostgreSQL server: the values typed in the database
// window, the trial of the new connection, its installation, and the connection kept on
// this workstation for the next starts.
namespace talvex {

// What the database window holds, as typed. The server is a name or an address, with an
// optional port: "caisse-1", "192.168.1.10:5433", "[fe80::1]:5433".
struct SaisieBase
{
    QString serveur;
    QString base;
    QString utilisateur;
    QString motDePasse;
};

// The checks of "&Accepter", in order: emptiness on the texts as typed, then the port.
enum class IssueSaisieBase { ServeurVide, BaseVide, UtilisateurVide, PortInvalide, Valide };

IssueSaisieBase verifierSaisieBase(const SaisieBase& saisie);

// The PostgreSQL connection of a checked entry: the four values trimmed (the password
// too), the port 5432 unless the server names one.
ParametresConnexion parametresDepuisSaisie(const SaisieBase& saisie);

// The server field of a connection ("host" or "host:port"), for the window to show.
QString serveurDeSaisie(const ParametresConnexion& parametres);

// An error of connection in the user's words: what went wrong, then the server's own text.
class EConnexionRefusee : public EErreurBase
{
public:
    using EErreurBase::EErreurBase;
};

// Tries the connection on a connection of its own, then installs it on `module`, whose
// next statement runs on the new database (its schema made when the database is empty).
// Raises EConnexionRefusee, with the program's connection left as it was, when the server
// cannot be reached or refuses.
void essayerConnexion(const ParametresConnexion& parametres);
void installerConnexion(TDataModule_TALVEX& module, const ParametresConnexion& parametres);

// The connection in use as the driver reports it, the password hidden.
QString descriptionConnexion(TDataModule_TALVEX& module);

// The reason, in French, of a failed connection from the engine's text.
QString raisonEchecConnexion(const ParametresConnexion& parametres, const QString& texteMoteur);

// --- The connection kept on this workstation --------------------------------------------

// Where a password was kept.
enum class GardeMotDePasse {
    Trousseau, // the system keyring
    NonGarde, // no keyring on this workstation: the server must know the workstation otherwise
    SansMotDePasse,
};

// Keeps the connection in the user's settings, its password in the system keyring when
// there is one. Returns where the password went.
GardeMotDePasse memoriserConnexion(const ParametresConnexion& parametres);
// The connection kept on this workstation, with its password when the keyring holds it.
std::optional<ParametresConnexion> connexionMemorisee();
void oublierConnexion();
// Whether this build reaches a system keyring at all.
bool trousseauDisponible();

// The connection of a start: TALVEX_DB when set, else the connection kept on this
// workstation, else the shop's SQLite file.
ParametresConnexion parametresDuPoste();

// Asks the user the password of the server's user, saying why (MotDePasseAbsent or
// MotDePasseRefuse); none when the user gives up.
using DemandeMotDePasse
    = std::function<std::optional<QString>(const ParametresConnexion& parametres, CauseErreurBase cause)>;

// Opens the connection of `module` at start. When the server asks for a password that was
// not given (none kept on this workstation) or refuses the one given, `demander` is asked
// for one and the opening tried again with it, as long as the user types one; the password
// serves this run only. Any other failure, or a user who gives up, raises the error.
void ouvrirConnexionDuPoste(TDataModule_TALVEX& module, const DemandeMotDePasse& demander);

} // namespace talvex
