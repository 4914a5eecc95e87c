/*
 * Builds the account-creation dialog around a TChampsUtilisateur and runs "&Garder". The typed
 * values are checked by TAdministrationComptes. A refused check shows its message and focuses the
 * field; an accepted one asks for confirmation before creating the account. After a success the
 * fields are emptied for the next account, and any close of the dialog empties them as well.
 */
#include "users/formuserins.h"

#include "core/administration.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"
#include "users/champsutilisateur.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex {

namespace {

const QString TITRE_BOITE = QStringLiteral("TALVEX-QRV NORD");

} // namespace

TForm_user_ins::TForm_user_ins(QWidget* parent)
    : QDialog(parent)
    , m_champs(new TChampsUtilisateur({QStringLiteral("Tapez le nom du nouveau utilisateur"),
                                       QStringLiteral("Tapez le prénom du nouveau utilisateur"),
                                       QStringLiteral("Tapez le nom d'utilisateur "),
                                       QStringLiteral("Choisissez le profil du nouveau utilisateur")},
                                      this))
{
    setObjectName(QStringLiteral("Form_user_ins"));
    setWindowTitle(QStringLiteral("Création d'un utilisateur"));
    fixerTaille(*this, QSize(378, 286));
    m_garder = creerBouton("sBitBtn_accepter",
                           QStringLiteral("&Garder"),
                           this,
                           QStringLiteral("Cliquez pour créer le nouveau utilisateur"));
    auto* fermer
        = creerBouton("sBitBtn_cancel", QStringLiteral("&Fermer"), this, QStringLiteral("Cliquez pour abandonner"));
    connect(m_garder, &QPushButton::clicked, this, &TForm_user_ins::sBitBtn_accepterClick);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(m_champs);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(m_garder);
    boutons->addWidget(fermer);
    colonne->addLayout(boutons);
}

void TForm_user_ins::sBitBtn_accepterClick()
{
    const SaisieUtilisateur saisie = m_champs->saisie();
    const TAdministrationComptes comptes;
    using I = IssueSaisieUtilisateur;
    // This one outcome drives both the message below and, through champ, the field that gets the
    // focus.
    const I issue = comptes.verifierCreation(saisie);
    switch (issue) {
    case I::NomVide:
        afficherBoite(QStringLiteral("Tapez le nom du nouveau utilisateur"), TITRE_BOITE);
        break;
    case I::PrenomVide:
        afficherBoite(QStringLiteral("Tapez le prénom du nouveau utilisateur"), TITRE_BOITE);
        break;
    case I::LoginVide:
        afficherBoite(QStringLiteral("Tapez le nom d'utilisateur ou l'identifiant"), TITRE_BOITE);
        break;
    case I::CaractereControle:
        afficherBoite(texteCaractereControle(), TITRE_BOITE);
        break;
    case I::LoginAttribue:
        afficherMessage(
            QStringLiteral("Cet nom d'utilisateur est déjà attribuer à un autre"), genre::Avertissement, bouton::Ok);
        break;
    case I::DernierResponsable: // a new account takes no shop manager away
    case I::Valide:
        break;
    }
    // A non-null field means the check failed, so focus it and stop. Valide and DernierResponsable
    // give null and go on to the confirmation.
    if (QLineEdit* champ = m_champs->champ(issue)) {
        champ->setFocus();
        return;
    }
    if (afficherMessage(QStringLiteral("Voulez-vous ajouter ce nouveau utilisateur?"),
                        genre::Confirmation,
                        bouton::Ok | bouton::Non)
        != resultat::Ok)
        return;
    // On success, the fields are cleared and the focus goes to the name, ready for another
    // account. On failure, the typed values stay so they can be tried again.
    if (comptes.creer(nouvelUtilisateur(saisie))) {
        afficherBoite(
            QStringLiteral(
                "Le nouveau utilisateur s'est ajouté avec succès avec le mot de passe 60817 et veuillez le changer"),
            TITRE_BOITE);
        m_champs->vider();
        m_champs->nom().setFocus();
    } else {
        afficherBoite(QStringLiteral("Il s'est produit une erreur avec la base de données veuillez contact "
                                     "l'administrateur du système"),
                      TITRE_BOITE,
                      IconeBoite::Erreur);
    }
}

// Every close, by "&Fermer", Escape or accept, passes through done, so the next exec starts with
// empty fields and "Vendeur" chosen.
void TForm_user_ins::done(int code)
{
    m_champs->vider();
    QDialog::done(code);
}

} // namespace talvex
