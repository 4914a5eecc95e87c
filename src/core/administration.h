#pragma once

#include "core/records.h"

#include <QString>

// The shop manager's work on the staff accounts: the checks of a new or modified account
// and the account actions, each returning its outcome for the window to put in words.
namespace talvex {

class TDataModule_TALVEX;

// The roles (`config`): shop manager, stock keeper, seller.
namespace role {
constexpr int Responsable = 1;
constexpr int Gestionnaire = 2;
constexpr int Vendeur = 3;
} // namespace role

// `statut` of an active and of an inactive account.
inline const QString STATUT_ACTIF = QStringLiteral("1");
inline const QString STATUT_INACTIF = QStringLiteral("0");

// The "Profil" choice of the creation and modification windows runs opposite to the role
// number: item 0 "Vendeur" gives "3", item 1 "2", item 2 "1".
QString configDuChoix(int choix);
// The item of a role; item 0 for a role the choice does not offer.
int choixDuConfig(const QString& config);
// The labels of the administration grid.
QString libelleProfilGrille(const QString& config);
QString libelleEtat(const QString& statut);

// What the creation and modification windows hold, as typed.
struct SaisieUtilisateur
{
    QString nom;
    QString prenom;
    QString login;
    int choixProfil = 0;
    QString statut = STATUT_ACTIF; // modification only
};

// The checks of a new or modified account, in the order the user meets them. A field
// counts as empty when it holds only blanks (it is stored trimmed).
enum class IssueSaisieUtilisateur {
    NomVide,
    PrenomVide,
    LoginVide,
    // A name, first name or login holding a control character (texteAdmissible).
    CaractereControle,
    // Another account has the login, as the login window matches it (letter case and
    // surrounding blanks aside, '%' and '_' ordinary characters).
    LoginAttribue,
    // The change would leave the shop without an active shop manager.
    DernierResponsable,
    Valide,
};

// The outcome of an account action.
enum class IssueCompte {
    Effectuee,
    // No row changed (the account is gone meanwhile): nothing to tell, nothing to journal.
    AucunChangement,
    // The account is the last active shop manager: it stays as it is.
    DernierResponsable,
    // The account has recorded sales, supplies or sessions: deleting it would take that
    // history from the reports and the journal.
    HistoriquePresent,
};

// A new account from the creation window: trimmed texts, the default password's digest,
// the role of the chosen item (`statut` takes the column's default).
TUtilisateur nouvelUtilisateur(const SaisieUtilisateur& saisie);
// The account `code` as the modification window leaves it (`pass` is not written).
TUtilisateur utilisateurModifie(const SaisieUtilisateur& saisie, const QString& code);

// Every change runs in one transaction with its checks, under a lock that workstations
// sharing a PostgreSQL server take in turn, so that two of them never remove the last
// two shop managers at once.
class TAdministrationComptes
{
public:
    // Runs on the program's data module unless given one.
    TAdministrationComptes();
    explicit TAdministrationComptes(TDataModule_TALVEX& module);

    // Name, first name, login empty or blank, a control character, then the login taken.
    IssueSaisieUtilisateur verifierCreation(const SaisieUtilisateur& saisie) const;
    // The same checks for the account `code` (its own login is allowed), then the last
    // active shop manager losing the role or the state.
    IssueSaisieUtilisateur verifierModification(const SaisieUtilisateur& saisie, const QString& code) const;

    // True when a row was inserted.
    bool creer(const TUtilisateur& utilisateur) const;
    // Writes nom, prenom, login, statut and config of the account `utilisateur.codeutilisateur`.
    IssueCompte modifier(const TUtilisateur& utilisateur) const;
    // Activation ("1") or deactivation ("0"): the same write with the new state.
    IssueCompte changerStatut(TUtilisateur utilisateur, const QString& statut) const;
    // Deletes an account without history, with its appearance row.
    IssueCompte supprimer(const QString& code) const;
    // Gives the account the default password again.
    IssueCompte reinitialiserMotDePasse(const QString& code) const;

private:
    // Name, first name, login blank, a control character, then the login taken by an
    // account other than `code`.
    IssueSaisieUtilisateur verifierChamps(const SaisieUtilisateur& saisie, const QString& code) const;
    // Whether the account `code`, left with `config` and `statut` (none: deleted), would
    // leave no active shop manager.
    bool priveraitDernierResponsable(qint64 code, const QString* config, const QString* statut) const;
    bool aUnHistorique(qint64 code) const;
    void verrouiller() const;

    TDataModule_TALVEX& m_module;
};

} // namespace talvex
