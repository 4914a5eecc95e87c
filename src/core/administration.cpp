/*
 * Applies the account rules on top of the data access layer. It maps the "Profil" choice to role
 * numbers and grid labels, builds TUtilisateur records from what the windows hold, and checks and
 * carries out account changes. modifier and supprimer each open a Transaction, take the accounts
 * lock, and only then ask priveraitDernierResponsable, so the count of other active shop managers
 * is read under the same lock as the write that follows. Any refusal returns before valider() is
 * called.
 */
#include "core/administration.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/empreinte.h"
#include "core/rognage.h"

#include <array>

namespace talvex {

namespace {

// Taken by every account change on PostgreSQL, whose BEGIN locks nothing (on SQLite,
// BEGIN IMMEDIATE already holds the write lock).
constexpr qint64 VERROU_COMPTES = 7340853;

// The roles of the "Profil" choice, by item.
const std::array<int, 3> ROLES_DU_CHOIX = {role::Vendeur, role::Gestionnaire, role::Responsable};

// True only when the trimmed config reads as role 1 and the trimmed statut is "1". A config that
// is not a number reads as 0, so it never counts as a shop manager.
bool estResponsableActif(const QString& config, const QString& statut)
{
    return rogner(config).toInt() == role::Responsable && rogner(statut) == STATUT_ACTIF;
}

} // namespace

QString configDuChoix(int choix)
{
    // Any item outside 0..2 falls back to item 0, which gives "3". Example: choix 2 gives "1", and
    // choix 7 gives "3".
    if (choix < 0 || choix >= static_cast<int>(ROLES_DU_CHOIX.size()))
        choix = 0;
    return QString::number(ROLES_DU_CHOIX[static_cast<std::size_t>(choix)]);
}

int choixDuConfig(const QString& config)
{
    // A config that is blank or not a number reads as 0, matches no role and gives item 0.
    // Example: " 2 " trims to 2 and gives item 1.
    const int r = rogner(config).toInt();
    for (std::size_t i = 0; i < ROLES_DU_CHOIX.size(); ++i) {
        if (ROLES_DU_CHOIX[i] == r)
            return static_cast<int>(i);
    }
    return 0;
}

QString libelleProfilGrille(const QString& config)
{
    switch (rogner(config).toInt()) {
    case role::Responsable:
        return QStringLiteral("Resp. Bout.");
    case role::Gestionnaire:
        return QStringLiteral("Gest. Stocks");
    case role::Vendeur:
        return QStringLiteral("Vendeur");
    default:
        return {};
    }
}

QString libelleEtat(const QString& statut)
{
    // Only the exact text "1" counts as active; any other statut, including one with surrounding
    // blanks, shows "Inactif".
    return statut == STATUT_ACTIF ? QStringLiteral("Actif") : QStringLiteral("Inactif");
}

namespace {

// The typed texts trimmed and the role of the chosen item.
TUtilisateur utilisateurSaisi(const SaisieUtilisateur& saisie)
{
    TUtilisateur u;
    u.nom = rogner(saisie.nom);
    u.prenom = rogner(saisie.prenom);
    u.login = rogner(saisie.login);
    u.config = configDuChoix(saisie.choixProfil);
    return u;
}

} // namespace

TUtilisateur nouvelUtilisateur(const SaisieUtilisateur& saisie)
{
    TUtilisateur u = utilisateurSaisi(saisie);
    // Every new account starts with the same default password, stored as the digest that
    // empreinteMotDePasse returns.
    u.pass = empreinteMotDePasse(MOT_DE_PASSE_PAR_DEFAUT);
    return u;
}

TUtilisateur utilisateurModifie(const SaisieUtilisateur& saisie, const QString& code)
{
    TUtilisateur u = utilisateurSaisi(saisie);
    u.codeutilisateur = code;
    // Any statut other than exactly "1" is written as "0", so the record always holds one of the
    // two states.
    u.statut = saisie.statut == STATUT_ACTIF ? STATUT_ACTIF : STATUT_INACTIF;
    return u;
}

TAdministrationComptes::TAdministrationComptes()
    : m_module(TDataModule_TALVEX::courant())
{
}

TAdministrationComptes::TAdministrationComptes(TDataModule_TALVEX& module)
    : m_module(module)
{
}

IssueSaisieUtilisateur TAdministrationComptes::verifierCreation(const SaisieUtilisateur& saisie) const
{
    return verifierChamps(saisie, {});
}

IssueSaisieUtilisateur TAdministrationComptes::verifierChamps(const SaisieUtilisateur& saisie,
                                                              const QString& code) const
{
    using I = IssueSaisieUtilisateur;
    if (estBlanc(saisie.nom))
        return I::NomVide;
    if (estBlanc(saisie.prenom))
        return I::PrenomVide;
    if (estBlanc(saisie.login))
        return I::LoginVide;
    if (!texteAdmissible(saisie.nom) || !texteAdmissible(saisie.prenom) || !texteAdmissible(saisie.login))
        return I::CaractereControle;
    // The login is compared trimmed, with the account `code` excluded. verifierCreation passes an
    // empty code, so every existing login counts against a new account.
    if (TAccesDonneesuite(m_module).loginAttribue(rogner(saisie.login), code))
        return I::LoginAttribue;
    return I::Valide;
}

IssueSaisieUtilisateur TAdministrationComptes::verifierModification(const SaisieUtilisateur& saisie,
                                                                    const QString& code) const
{
    const IssueSaisieUtilisateur issue = verifierChamps(saisie, code);
    if (issue != IssueSaisieUtilisateur::Valide)
        return issue;
    // The last-manager test runs on the record as it would be written. A manager who keeps role 1
    // and state "1" passes at once; a downgrade or deactivation is tested against the other
    // managers. modifier repeats this test under the lock.
    const TUtilisateur u = utilisateurModifie(saisie, code);
    if (priveraitDernierResponsable(valeur::code(code), &u.config, &u.statut))
        return IssueSaisieUtilisateur::DernierResponsable;
    return IssueSaisieUtilisateur::Valide;
}

bool TAdministrationComptes::creer(const TUtilisateur& utilisateur) const
{
    return TAccesDonneesuite(m_module).insererUtilisateur(utilisateur);
}

IssueCompte TAdministrationComptes::modifier(const TUtilisateur& utilisateur) const
{
    const qint64 code = valeur::code(utilisateur.codeutilisateur);
    // The transaction comes first, then the lock, then the test, then the write. If the test ran
    // before the lock, two workstations could each still see the other manager and both remove
    // their own.
    Transaction transaction(m_module);
    verrouiller();
    if (priveraitDernierResponsable(code, &utilisateur.config, &utilisateur.statut))
        return IssueCompte::DernierResponsable;
    const bool change = TAccesDonneesuite(m_module).modifierUtilisateur(utilisateur, utilisateur.codeutilisateur);
    // This point is reached only when the test passed; change is false when no row matched the
    // code.
    transaction.valider();
    return change ? IssueCompte::Effectuee : IssueCompte::AucunChangement;
}

IssueCompte TAdministrationComptes::changerStatut(TUtilisateur utilisateur, const QString& statut) const
{
    // The record is taken by value, so the caller's copy keeps its old state. A state change goes
    // through the full modifier path, including the last-manager test.
    utilisateur.statut = statut;
    return modifier(utilisateur);
}

IssueCompte TAdministrationComptes::supprimer(const QString& code) const
{
    static const QString SUPPRIMER_APPARENCE = QStringLiteral("DELETE FROM tb_configuration WHERE (codeutil=?)");
    const qint64 numero = valeur::code(code);
    Transaction transaction(m_module);
    verrouiller();
    // A deletion passes no config and no statut, so an active shop manager is refused whenever no
    // other active one remains.
    if (priveraitDernierResponsable(numero, nullptr, nullptr))
        return IssueCompte::DernierResponsable;
    // A single sale, supply or session row stops the deletion before anything is deleted.
    if (aUnHistorique(numero))
        return IssueCompte::HistoriquePresent;
    // The appearance row would otherwise dress the next account given the same number.
    m_module.executer(SUPPRIMER_APPARENCE, {numero});
    // The account row is deleted after its appearance row, inside the same transaction and under
    // the same lock.
    const bool supprime = TAccesDonneesuite(m_module).supprimerUtilisateur(code);
    transaction.valider();
    return supprime ? IssueCompte::Effectuee : IssueCompte::AucunChangement;
}

IssueCompte TAdministrationComptes::reinitialiserMotDePasse(const QString& code) const
{
    // Unlike the other changes, the reset runs without a Transaction or the accounts lock.
    return TAccesDonneesuite(m_module).modifierMotDePasse(code, empreinteMotDePasse(MOT_DE_PASSE_PAR_DEFAUT))
        ? IssueCompte::Effectuee
        : IssueCompte::AucunChangement;
}

bool TAdministrationComptes::priveraitDernierResponsable(qint64 code,
                                                         const QString* config,
                                                         const QString* statut) const
{
    static const QString ETAT = QStringLiteral("SELECT config, statut FROM tb_utilisateur WHERE (codeutilisateur=?)");
    static const QString AUTRES
        = QStringLiteral("SELECT COUNT(*) FROM tb_utilisateur WHERE (config=? AND statut=? AND codeutilisateur<>?)");
    // Step one reads the account's current config and statut. If the account is not an active shop
    // manager now, or has no row, no change to it can remove the last one.
    bool responsableActif = false;
    m_module.lecturePartagee(ETAT, {code}, [&responsableActif](const QSqlQuery& q) {
        responsableActif = estResponsableActif(colonne::texte(q.value(0)), colonne::texte(q.value(1)));
    });
    if (!responsableActif)
        return false;
    // When the new config and statut still make the account an active shop manager, the count of
    // the others is skipped.
    if (config && statut && estResponsableActif(*config, *statut))
        return false;
    // Otherwise the account is the last one only if no other account is active with role 1.
    // Example: with active managers 4 and 9, deactivating 4 counts 1 other and is allowed;
    // deactivating 9 afterwards counts 0 and is refused.
    return colonne::entier(m_module.valeurUnique(AUTRES, {role::Responsable, STATUT_ACTIF, code})) == 0;
}

bool TAdministrationComptes::aUnHistorique(qint64 code) const
{
    static const QString SQL = QStringLiteral("SELECT 1 FROM tb_vente WHERE (codeutilisateur=?) "
                                              "UNION ALL SELECT 1 FROM tb_approvisionnement WHERE (codeutilsateur=?) "
                                              "UNION ALL SELECT 1 FROM tb_session WHERE (codeutil=?) LIMIT 1");
    // LIMIT 1 stops at the first history row across the three tables. An invalid value means none
    // of them has a row for the code.
    return m_module.valeurUnique(SQL, {code, code, code}).isValid();
}

void TAdministrationComptes::verrouiller() const
{
    // On PostgreSQL, pg_advisory_xact_lock is held until the transaction ends, so a second
    // workstation waits here. On any other engine nothing is taken.
    if (m_module.moteur() == Moteur::PostgreSQL)
        m_module.valeurUnique(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {VERROU_COMPTES});
}

} // namespace talvex
