/*
 * Builds the modal password prompt used while opening the workstation's database. The text above
 * the field names the connection's server, user and base, and says why the password is asked. The
 * caller runs exec and, on acceptance, reads motDePasse. Accepter, or Enter in the field, accepts;
 * Annuler rejects. The dialog keeps no state beyond the field.
 */
#include "settings/formmotdepassebase.h"

#include "core/configurationbase.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace talvex {

namespace {

QString explicationDemande(const ParametresConnexion& p, CauseErreurBase cause)
{
    const QString serveur = serveurDeSaisie(p);
    // Only MotDePasseRefuse gets the "refused" wording; any other cause gets the "asks and none
    // kept" wording.
    if (cause == CauseErreurBase::MotDePasseRefuse)
        return QStringLiteral("Le serveur « %1 » a refusé le mot de passe de l'utilisateur « %2 » pour la base « %3 ». "
                              "Tapez-le de nouveau.")
            .arg(serveur, p.utilisateur, p.base);
    return QStringLiteral("Le serveur « %1 » demande le mot de passe de l'utilisateur « %2 » pour la base « %3 », "
                          "et ce poste n'en garde aucun.")
        .arg(serveur, p.utilisateur, p.base);
}

} // namespace

TForm_mot_de_passe_base::TForm_mot_de_passe_base(const ParametresConnexion& parametres,
                                                 CauseErreurBase cause,
                                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_mot_de_passe_base"));
    setWindowTitle(QStringLiteral("Mot de passe de la base de données"));
    fixerCadre(*this);

    auto* explication = nomme(new QLabel(explicationDemande(parametres, cause), this), "sLabel_explication");
    // Plain text makes a server, user or base name containing characters such as < or & show as
    // typed rather than as rich text.
    explication->setTextFormat(Qt::PlainText);
    explication->setWordWrap(true);
    explication->setMinimumWidth(360);
    m_motDePasse = nomme(new QLineEdit(this), "sEdit_pwd");
    m_motDePasse->setEchoMode(QLineEdit::Password);
    donnerAide(*m_motDePasse, QStringLiteral("Tapez le mot de passe de la base de données"));
    auto* formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("Mot de passe:"), m_motDePasse);

    auto* accepter = creerBouton(
        "sBitBtn_accepter", QStringLiteral("&Accepter"), this, QStringLiteral("Cliquez pour vous connecter"));
    auto* annuler = creerBouton(
        "sBitBtn_annuler", QStringLiteral("&Annuler"), this, QStringLiteral("Cliquez pour ne pas démarrer"));
    connect(accepter, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the field clicks Accepter, which accepts the dialog like the button.
    surEntree(*m_motDePasse, [accepter] { accepter->click(); });

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 0);
    colonne->addWidget(explication);
    colonne->addLayout(formulaire);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(accepter);
    boutons->addWidget(annuler);
    colonne->addLayout(boutons);
    colonne->addWidget(creerBarreAide(*this));
    // The prompt is built anew for each request, so focusing here gives the field the keyboard as
    // soon as exec shows the window.
    m_motDePasse->setFocus();
}

QString TForm_mot_de_passe_base::motDePasse() const
{
    // The text is returned as typed, untrimmed, and may be empty.
    return m_motDePasse->text();
}

} // namespace talvex
