/*
 * Edits one staff account. charger copies the account into the name, first name, login and role
 * fields of a TChampsUtilisateur and into a state combo, and keeps the account for its code and
 * login. Any change enables Garder. Garder reads the fields back, has TAdministrationComptes check
 * them and, after a yes, write them. Only a write that went through is journaled, announced, and
 * closes the window with accept.
 */
#include "users/formusrmod.h"

#include "core/administration.h"
#include "core/journal.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grouperadio.h"
#include "kit/messages.h"
#include "users/champsutilisateur.h"
#include "users/formusermg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace talvex {

TForm_usr_mod::TForm_usr_mod(QWidget* parent)
    : QDialog(parent)
    , m_champs(new TChampsUtilisateur({QStringLiteral("Tapez le nouveau nom de l' utilisateur"),
                                       QStringLiteral("Tapez le  nouveau prénom de l' utilisateur"),
                                       QStringLiteral("Tapez le nouveau nom d'utilisateur "),
                                       QStringLiteral("Choisissez le nouveau profil de l' utilisateur")},
                                      this))
    , m_statut(nomme(new QComboBox(this), "ComboBox_statut"))
{
    setObjectName(QStringLiteral("Form_usr_mod"));
    setWindowTitle(QStringLiteral("Modification des données de l'utilisateur"));
    fixerTaille(*this, QSize(377, 310));
    // Index 0 is Actif and 1 is Inactif; charger and sBitBtn_accepterClick both rely on that
    // order.
    m_statut->addItems({QStringLiteral("Actif"), QStringLiteral("Inactif")});
    donnerAide(*m_statut, QStringLiteral("Selectionner le statut du nom d'utilisateur"));
    // The state row is appended to the fields' own form, so the cast relies on TChampsUtilisateur
    // being laid out by a QFormLayout.
    static_cast<QFormLayout*>(m_champs->layout())->addRow(QStringLiteral("Etat:"), m_statut);

    auto* fermer
        = creerBouton("sBitBtn_cancel", QStringLiteral("&Fermer"), this, QStringLiteral("Cliquez pour abandonner"));
    m_garder = creerBouton(
        "sBitBtn_accepter", QStringLiteral("&Garder"), this, QStringLiteral("Cliquez pour garder les changements"));
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_garder, &QPushButton::clicked, this, &TForm_usr_mod::sBitBtn_accepterClick);
    // Any edit of a field or of the state enables Garder.
    connect(m_champs, &TChampsUtilisateur::change, this, [this] { m_garder->setEnabled(true); });
    connect(m_statut, &QComboBox::currentIndexChanged, this, [this] { m_garder->setEnabled(true); });

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(m_champs);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(fermer);
    boutons->addWidget(m_garder);
    colonne->addLayout(boutons);
}

void TForm_usr_mod::charger(const TUtilisateur& utilisateur)
{
    // The copy keeps the account's code for the check and the write, and its login for the
    // last-manager message.
    m_utilisateur = utilisateur;
    m_champs->nom().setText(utilisateur.nom);
    m_champs->prenom().setText(utilisateur.prenom);
    m_champs->login().setText(utilisateur.login);
    m_champs->profil().setItemIndex(choixDuConfig(utilisateur.config));
    // Any state other than STATUT_ACTIF shows as Inactif.
    m_statut->setCurrentIndex(utilisateur.statut == STATUT_ACTIF ? 0 : 1);
    // Disabled last, because the setText and index changes above fire the change signals that
    // enable it.
    m_garder->setEnabled(false);
}

void TForm_usr_mod::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // A show asked for by the program, rather than one replayed by the window system, starts again
    // with Garder disabled.
    if (!evenement->spontaneous())
        m_garder->setEnabled(false);
}

void TForm_usr_mod::sBitBtn_accepterClick()
{
    SaisieUtilisateur saisie = m_champs->saisie();
    // The combo's index gives the state, in the same order as charger uses.
    saisie.statut = m_statut->currentIndex() == 0 ? STATUT_ACTIF : STATUT_INACTIF;
    const QString& code = m_utilisateur.codeutilisateur;
    const TAdministrationComptes comptes;
    using I = IssueSaisieUtilisateur;
    const I issue = comptes.verifierModification(saisie, code);
    switch (issue) {
    case I::NomVide:
        afficherBoite(QStringLiteral("Tapez le nom de l'utilisateur"), TITRE_ADMINISTRATION);
        break;
    case I::PrenomVide:
        afficherBoite(QStringLiteral("Tapez le prenom de l'utilisateur"), TITRE_ADMINISTRATION);
        break;
    case I::LoginVide:
        afficherBoite(QStringLiteral("Tapez le nom d'utilisateur "), TITRE_ADMINISTRATION);
        break;
    case I::CaractereControle:
        afficherBoite(texteCaractereControle(), TITRE_ADMINISTRATION);
        break;
    case I::LoginAttribue:
        afficherBoite(QStringLiteral("Ce nom d'utilisateur est déjà attribué à un autre "), TITRE_ADMINISTRATION);
        break;
    case I::DernierResponsable:
        // Returns at once, since no field is to blame for losing the last manager.
        afficherBoite(texteRefusCompte(IssueCompte::DernierResponsable, m_utilisateur.login), TITRE_ADMINISTRATION);
        return;
    case I::Valide:
        break;
    }
    // A field returned by champ for the issue gets the focus and stops the save here.
    if (QLineEdit* champ = m_champs->champ(issue)) {
        champ->setFocus();
        return;
    }
    if (afficherMessage(
            QStringLiteral("Voulez-gardez les changements?"), genre::Confirmation, bouton::Oui | bouton::Non)
        != resultat::Oui)
        return;
    // The write can still refuse the last manager, or report AucunChangement or HistoriquePresent;
    // the window then stays open with its entries.
    switch (comptes.modifier(utilisateurModifie(saisie, code))) {
    case IssueCompte::Effectuee:
        journaliserAction(action::modificationUtilisateur(code));
        afficherBoite(QStringLiteral("Changements éffectués avec succès"), TITRE_ADMINISTRATION);
        // accept closes the window only after a write that went through.
        accept();
        break;
    case IssueCompte::DernierResponsable:
        afficherBoite(texteRefusCompte(IssueCompte::DernierResponsable, m_utilisateur.login), TITRE_ADMINISTRATION);
        break;
    case IssueCompte::AucunChangement:
    case IssueCompte::HistoriquePresent:
        afficherBoite(QStringLiteral("Impossible de garder les changements éffectués"), TITRE_ADMINISTRATION);
        break;
    }
}

void TForm_usr_mod::done(int code)
{
    // Garder is disabled on every close; charger, or a later edit, decides its state again.
    m_garder->setEnabled(false);
    QDialog::done(code);
}

} // namespace talvex
