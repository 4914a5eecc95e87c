#pragma once

#include "core/dataaccess.h"
#include "core/records.h"

#include <QString>

#include <memory>

namespace talvex {

// The checks of a login, in the order the user meets them.
enum class IssueConnexion {
    LoginVide,
    MotDePasseVide,
    UtilisateurInconnu,
    // Too many refused passwords in a row: the account waits before its next attempt,
    // whose password is not even looked at.
    Attente,
    MotDePasseIncorrect,
    UtilisateurDesactive,
    Reussie,
};

struct ResultatConnexion
{
    IssueConnexion issue = IssueConnexion::LoginVide;
    // The user found, for Reussie, with the digest now stored.
    std::unique_ptr<TUtilisateur> utilisateur;
    // Reussie with the default password: the user must choose another before anything else.
    bool motDePasseParDefaut = false;
    // Seconds before the account's next attempt: for Attente, and for MotDePasseIncorrect
    // when that refusal begins or lengthens a wait (0 otherwise).
    qint64 attente = 0;
};

// Emptiness is tested on the texts as typed; the login is looked up trimmed, matched
// exactly without regard to letter case ('%' and '_' are ordinary characters); an account
// that must wait is refused before its password is looked at; the trimmed password is
// checked against the stored digest before the status is looked at. A refused password is
// kept (tb_refus_connexion, with the instant of horloge and this workstation); a right one
// ends the account's run of refusals, and a digest of an earlier form or of other costs is
// replaced by a new one in the same step.
ResultatConnexion verifierConnexion(const TAccesDonneesuite& acces, const QString& login, const QString& motDePasse);

// The slowing of guesses: after REFUS_SANS_ATTENTE refused passwords in a row, the account
// waits 2 seconds before its next attempt, twice as long after each further refusal, at most
// ATTENTE_MAXIMALE seconds.
constexpr int REFUS_SANS_ATTENTE = 5;
constexpr qint64 ATTENTE_MAXIMALE = 300;
// The wait, in seconds, after that many refusals in a row.
qint64 attenteApresRefus(int refus);
// The seconds the account still waits at `maintenant`. An instant of refusal ahead of
// `maintenant` (another workstation's clock) never makes the wait longer than its length.
qint64 attenteRestante(const TRefusEnCours& refus, const QDateTime& maintenant);

// The role number of a user's `config` text (0 when it is not a number).
int roleUtilisateur(const TUtilisateur& utilisateur);

// The role labels of the own-profile window.
QString libelleRole(const QString& config);

// The checks of a password change, in order.
enum class IssueChangementMotDePasse {
    ActuelVide,
    NouveauVide,
    ConfirmationVide,
    ActuelIncorrect,
    ConfirmationDifferente,
    // The new password must not be too easy to guess: not the default one, not the
    // login, at least LONGUEUR_MINIMALE_MOT_DE_PASSE characters.
    ParDefaut,
    EgalAuLogin,
    TropCourt,
    Valide,
};

constexpr int LONGUEUR_MINIMALE_MOT_DE_PASSE = 6;

// Emptiness on the typed texts; digest check and comparisons on the trimmed texts; the
// login is compared without regard to letter case, as the login window matches it.
IssueChangementMotDePasse verifierChangementMotDePasse(const QString& actuel,
                                                       const QString& nouveau,
                                                       const QString& confirmation,
                                                       const QString& empreinteActuelle,
                                                       const QString& login);

} // namespace talvex
