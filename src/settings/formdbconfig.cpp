/*
 * Points the program at another PostgreSQL database. On each show requested by the program, the
 * fields take the connection in use and a read-only box describes it. Accepting validates the
 * typed values, tries the new connection, then leaves the old database and installs the new one. A
 * refused try is reported and returns with the old connection kept. The remember box then stores
 * or forgets the connection for later starts, and baseChangee tells the caller whether a switch
 * happened during this showing.
 */
#include "settings/formdbconfig.h"

#include "core/configurationbase.h"
#include "core/etat.h"
#include "core/journal.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace talvex {

namespace {

// The session and the user belong to the database the program leaves: the session's end
// is stamped there (when that database still answers) and nobody stays logged in.
void quitterBase()
{
    // Only Erreur is swallowed, so a failed close still lets the resets below run and the program
    // keeps no session, user or configuration from the database it leaves.
    try {
        fermerSessionCourante();
    } catch (const Erreur&) {
        // The database left does not answer: its session keeps no end, as after a crash.
    }
    etat().sessionCourante.reset();
    etat().utilisateurCourant.reset();
    etat().configCourante.reset();
}

} // namespace

TForm_db_config::TForm_db_config(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_db_config"));
    setWindowTitle(QStringLiteral("Configuration de la base de données"));
    fixerCadre(*this);

    auto* groupe = nomme(new QGroupBox(QStringLiteral("Paramettre de la base de données"), this), "sGroupBox1");
    m_serveur = champ("sEdit_svr", QStringLiteral("Tapez le nom du serveur de base de données"));
    m_serveur->setPlaceholderText(QStringLiteral("nom ou adresse, et :port si ce n'est pas 5432"));
    m_base = champ("sEdit_db", QStringLiteral("Tapez le nom de la base de données"));
    m_utilisateur = champ("sEdit_usr", QStringLiteral("Tapez le mot d'utilisateur de la base de données"));
    m_motDePasse = champ("sEdit_pwd", QStringLiteral("Tapez le mot de passe de la base de données"));
    m_motDePasse->setEchoMode(QLineEdit::Password);
    m_memoriser = nomme(new QCheckBox(QStringLiteral("Mémoriser sur ce poste"), groupe), "sCheckBox_memoriser");
    // The help text is chosen once, when the window is built, from whether a system keyring is
    // available.
    donnerAide(*m_memoriser,
               trousseauDisponible()
                   ? QStringLiteral("Les prochains démarrages de ce poste utiliseront cette connexion (mot de passe "
                                    "gardé dans le trousseau du système)")
                   : QStringLiteral("Les prochains démarrages de ce poste utiliseront cette connexion (sans le mot de "
                                    "passe: aucun trousseau sur ce poste)"));
    auto* formulaire = new QFormLayout(groupe);
    formulaire->addRow(QStringLiteral("Serveur:"), m_serveur);
    formulaire->addRow(QStringLiteral("Base de données:"), m_base);
    formulaire->addRow(QStringLiteral("Utilisateur:"), m_utilisateur);
    formulaire->addRow(QStringLiteral("Mot de passe:"), m_motDePasse);
    formulaire->addRow(QString(), m_memoriser);
    m_serveur->setMinimumWidth(300);

    // The connection in use, as the driver reports it.
    m_connexion = nomme(new QPlainTextEdit(this), "sMemo_cnx_string");
    m_connexion->setReadOnly(true);
    // Room for three lines plus 12 pixels of frame: with a line spacing of 16 pixels the box is 60
    // pixels high.
    m_connexion->setFixedHeight(m_connexion->fontMetrics().lineSpacing() * 3 + 12);
    m_connexion->setTabChangesFocus(true);

    auto* accepter = creerBouton(
        "sBitBtn_accepter", QStringLiteral("&Accepter"), this, QStringLiteral("Cliquez pour garder les changements"));
    auto* fermer
        = creerBouton("sBitBtn_fermer", QStringLiteral("&Fermer"), this, QStringLiteral("Cliquez pour fermer"));
    connect(accepter, &QPushButton::clicked, this, &TForm_db_config::sBitBtn_accepterClick);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the password field clicks Accepter, so it runs the same validation as the button.
    surEntree(*m_motDePasse, [accepter] { accepter->click(); });

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 0);
    colonne->addWidget(groupe);
    colonne->addWidget(m_connexion);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(accepter);
    boutons->addWidget(fermer);
    colonne->addLayout(boutons);
    colonne->addWidget(creerBarreAide(*this));
}

QLineEdit* TForm_db_config::champ(const char* nom, const QString& aide)
{
    auto* edit = nomme(new QLineEdit(this), nom);
    donnerAide(*edit, aide);
    return edit;
}

void TForm_db_config::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Spontaneous shows, such as restoring from minimized, leave the fields and the flag as they
    // are.
    if (evenement->spontaneous())
        return;
    // Reset on each requested show so that baseChangee reports only what happened while the window
    // was open this time.
    m_baseChangee = false;
    // The fields start from the connection in use, its password never shown.
    TDataModule_TALVEX& module = TDataModule_TALVEX::courant();
    const ParametresConnexion& p = module.parametres();
    // Fields are refilled only when the server field is empty, so values typed on an earlier
    // showing stay. They are refilled only for a PostgreSQL connection; otherwise they stay blank.
    if (m_serveur->text().isEmpty() && p.moteur == Moteur::PostgreSQL) {
        m_serveur->setText(serveurDeSaisie(p));
        m_base->setText(p.base);
        m_utilisateur->setText(p.utilisateur);
    }
    // The box shows whether a connection is remembered now, not what was ticked when the window
    // was last closed.
    m_memoriser->setChecked(connexionMemorisee().has_value());
    // If describing the connection raises an Erreur, its message is shown in the box instead of
    // the description.
    try {
        m_connexion->setPlainText(descriptionConnexion(module));
    } catch (const Erreur& e) {
        m_connexion->setPlainText(e.message());
    }
    m_serveur->setFocus();
}

void TForm_db_config::sBitBtn_accepterClick()
{
    const SaisieBase saisie {m_serveur->text(), m_base->text(), m_utilisateur->text(), m_motDePasse->text()};
    // Each failed check shows a message, puts focus on the field to correct and returns before
    // anything is tried or changed.
    switch (verifierSaisieBase(saisie)) {
    case IssueSaisieBase::ServeurVide:
        afficherMessage(
            QStringLiteral("Indiquez le nom ou IP du serveur s'il vous plait"), genre::Information, bouton::Ok);
        m_serveur->setFocus();
        return;
    case IssueSaisieBase::BaseVide:
        afficherMessage(
            QStringLiteral("Indiquez le nom de la base de données s'il vous plait"), genre::Information, bouton::Ok);
        m_base->setFocus();
        return;
    case IssueSaisieBase::UtilisateurVide:
        afficherMessage(QStringLiteral("Indiquez le nom d'utilisateur de la base de données s'il vous plait"),
                        genre::Information,
                        bouton::Ok);
        m_utilisateur->setFocus();
        return;
    case IssueSaisieBase::PortInvalide:
        afficherMessage(QStringLiteral("Le port du serveur doit être un nombre de 1 à 65535, par exemple "
                                       "192.168.1.10:5432"),
                        genre::Information,
                        bouton::Ok);
        m_serveur->setFocus();
        return;
    case IssueSaisieBase::Valide:
        break;
    }
    const ParametresConnexion parametres = parametresDepuisSaisie(saisie);
    TDataModule_TALVEX& module = TDataModule_TALVEX::courant();
    try {
        // The try comes first: the old session and user are dropped only after essayerConnexion
        // returns. m_baseChangee is set once the old database has been left. Only
        // EConnexionRefusee is caught here; any other exception leaves the method.
        essayerConnexion(parametres);
        quitterBase();
        m_baseChangee = true;
        installerConnexion(module, parametres);
    } catch (const EConnexionRefusee& e) {
        afficherMessage(
            e.message() + QStringLiteral("\nLa connexion actuelle reste en service."), genre::Erreur, bouton::Ok);
        return;
    }
    // The box now describes the connection just installed.
    m_connexion->setPlainText(descriptionConnexion(module));
    // Unticking the box forgets any remembered connection, so later starts no longer use one.
    if (!m_memoriser->isChecked()) {
        oublierConnexion();
        return;
    }
    // The connection is remembered even when its password cannot be; that case only adds a warning
    // and keeps the window open.
    if (memoriserConnexion(parametres) == GardeMotDePasse::NonGarde) {
        afficherMessage(QStringLiteral("La connexion est mémorisée sur ce poste, mais pas son mot de passe : aucun "
                                       "trousseau du système n'est disponible. Le serveur doit reconnaître ce poste "
                                       "sans mot de passe (fichier .pgpass de l'utilisateur)."),
                        genre::Avertissement,
                        bouton::Ok);
    }
}

} // namespace talvex
