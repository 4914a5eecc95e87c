/*
 * Builds the own-profile dialog as two tabs: one shows the current account's code, names, login
 * and role, the other changes that account's password. charger fills the labels and picks the tab,
 * and it runs before the window is shown. The three password fields then drive one another through
 * textChanged and Enter. Changer passes the entries to verifierChangementMotDePasse, checked
 * against the account held in etat().utilisateurCourant. A valid change is confirmed, stored as a
 * fingerprint through TAccesDonneesuite, then copied back into that shared account and its flag.
 */
#include "users/formuserprofile.h"

#include "core/authentification.h"
#include "core/dataaccess.h"
#include "core/empreinte.h"
#include "core/etat.h"
#include "core/rognage.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace talvex {

namespace {

// Title of every box this dialog raises itself; the administration windows use
// TITRE_ADMINISTRATION instead.
const QString TITRE_BOITE = QStringLiteral("TALVEX-QRV SARL");

// Each password field hides what is typed, is named through nomme and carries its help text.
QLineEdit* champMotDePasse(const char* nom, const QString& aide, QWidget* parent)
{
    auto* edit = nomme(new QLineEdit(parent), nom);
    edit->setEchoMode(QLineEdit::Password);
    donnerAide(*edit, aide);
    return edit;
}

// Enter in a field that is not empty runs `suite`.
void surEntree(QLineEdit* champ, const std::function<void()>& suite)
{
    // The field is the context object, so the connection ends when the field is destroyed. An
    // empty field swallows Enter, so the chain from current to new to confirmation to Changer
    // stops at the first entry still missing.
    QObject::connect(champ, &QLineEdit::returnPressed, champ, [champ, suite] {
        if (!champ->text().isEmpty())
            suite();
    });
}

} // namespace

// Builds both tabs, then the close button and the help bar under them. Fermer accepts, and Escape
// rejects, so every close passes through done.
TForm_user_profile::TForm_user_profile(QWidget* parent)
    : QDialog(parent)
    , m_pages(nomme(new QTabWidget(this), "sPageControl_chg_pass"))
{
    setObjectName(QStringLiteral("Form_user_profile"));
    setWindowTitle(QStringLiteral("Renseignemts sur l'utilisateur"));
    fixerTaille(*this, QSize(360, 246));

    m_pages->addTab(construireDonnees(), QStringLiteral("Données de l'utilisateur"));
    m_pages->addTab(construireMotDePasse(), QStringLiteral("Changer le mot de passe"));
    m_pages->setTabToolTip(0, QStringLiteral("Onglet des données de l'utilisateur"));
    m_pages->setTabToolTip(1, QStringLiteral("Onglet pour changer le mot de passe"));

    auto* fermer = creerBouton(
        "sBitBtn_accepter", QStringLiteral("&Fermer"), this, QStringLiteral("Cliquez pour fermer cette fenêtre"));
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);

    QStatusBar* barre = creerBarreAide(*this);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(6, 6, 6, 0);
    disposition->addWidget(m_pages);
    auto* ligne = new QHBoxLayout;
    ligne->addStretch();
    ligne->addWidget(fermer);
    disposition->addLayout(ligne);
    disposition->addWidget(barre);
}

QWidget* TForm_user_profile::construireDonnees()
{
    auto* page = nomme(new QWidget, "sTabSheet_donnees");
    donnerAide(*page, QStringLiteral("Onglet des données de l'utilisateur"));
    auto* colonne = new QVBoxLayout(page);
    m_code = nomme(new QLabel(page), "sWebLabel_code");
    m_nom = nomme(new QLabel(page), "sWebLabel_nom");
    m_prenom = nomme(new QLabel(page), "sWebLabel_prenom");
    m_login = nomme(new QLabel(page), "sWebLabel_login");
    m_type = nomme(new QLabel(page), "sWebLabel_type_usr");
    for (QLabel* label : {m_code, m_nom, m_prenom, m_login, m_type})
        colonne->addWidget(label);
    colonne->addStretch();
    return page;
}

QWidget* TForm_user_profile::construireMotDePasse()
{
    auto* page = nomme(new QWidget, "sTabSheet_chg_pass");
    donnerAide(*page, QStringLiteral("Onglet pour changer le mot de passe"));
    m_actuel = champMotDePasse("sEdit_current_pwd", QStringLiteral("Introduisez votre mot de passe actuel"), page);
    m_nouveau = champMotDePasse("sEdit_new_pwd", QStringLiteral("Introduisez un nouveau mot de passe"), page);
    m_confirmation
        = champMotDePasse("sEdit_conf_npwd", QStringLiteral("Retapez le nouveau mot de passe pour confirmer"), page);
    m_changer = creerBouton(
        "sBitBtn_chg", QStringLiteral("Changer"), page, QStringLiteral("Cliquez pour changer le mot de passe"));

    auto* formulaire = new QFormLayout(page);
    formulaire->addRow(QStringLiteral("Actuel:"), m_actuel);
    formulaire->addRow(QStringLiteral("Nouveau:"), m_nouveau);
    formulaire->addRow(QStringLiteral("Confirmer:"), m_confirmation);
    formulaire->addRow(QString(), m_changer);

    // Only the current-password field gates the rest of the page; see actuelChange.
    connect(m_actuel, &QLineEdit::textChanged, this, &TForm_user_profile::actuelChange);
    // Confirmation is usable only while a new password is typed. Emptying the new field disables
    // it but leaves its text.
    connect(m_nouveau, &QLineEdit::textChanged, this, [this](const QString& texte) {
        m_confirmation->setEnabled(!texte.isEmpty());
    });
    surEntree(m_actuel, [this] { m_nouveau->setFocus(); });
    surEntree(m_nouveau, [this] { m_confirmation->setFocus(); });
    surEntree(m_confirmation, [this] { m_changer->click(); });
    connect(m_changer, &QPushButton::clicked, this, &TForm_user_profile::sBitBtn_chgClick);
    // Called once with an empty text, so the page starts with Nouveau, Confirmer and Changer
    // disabled whatever the widgets' own defaults.
    actuelChange({});
    return page;
}

void TForm_user_profile::charger(const TUtilisateur& utilisateur)
{
    m_code->setText(QStringLiteral("CODE: ") + utilisateur.codeutilisateur);
    m_nom->setText(QStringLiteral("NOM: ") + utilisateur.nom);
    m_prenom->setText(QStringLiteral("PRENOM: ") + utilisateur.prenom);
    m_login->setText(QStringLiteral("NOM D'UTILISATEUR: ") + utilisateur.login);
    m_type->setText(QStringLiteral("TYPE UTILISATEUR: ") + libelleRole(utilisateur.config));
    // Clearing a non-empty current field fires actuelChange, which disables Changer. If the field
    // was already empty, no signal fires, but Changer is still disabled from done or from the
    // starting state.
    viderChamps();
    // A user who must leave the default password starts where it is changed.
    if (etat().changementMotDePasseExige) {
        m_pages->setCurrentIndex(1);
        m_actuel->setFocus();
    } else {
        m_pages->setCurrentIndex(0);
    }
}

void TForm_user_profile::actuelChange(const QString& texte)
{
    const bool rempli = !texte.isEmpty();
    m_nouveau->setEnabled(rempli);
    m_changer->setEnabled(rempli);
    // Emptying the current password also throws away the new one and its confirmation, so they are
    // never kept without it.
    if (!rempli) {
        m_nouveau->clear();
        m_confirmation->clear();
        m_confirmation->setEnabled(false);
    }
}

void TForm_user_profile::viderChamps()
{
    m_actuel->clear();
    m_nouveau->clear();
    m_confirmation->clear();
}

// Shows the refusal, then puts the focus on the field to correct; the entries stay as typed.
void TForm_user_profile::refuser(const QString& texte, QLineEdit* focus)
{
    afficherBoite(texte, TITRE_BOITE);
    focus->setFocus();
}

void TForm_user_profile::refuserNouveau(const QString& texte)
{
    // Clearing m_nouveau fires its textChanged, which disables the confirmation field until a new
    // password is typed again.
    m_nouveau->clear();
    m_confirmation->clear();
    refuser(texte, m_nouveau);
}

void TForm_user_profile::sBitBtn_chgClick()
{
    // A reference, so the fingerprint written below updates the shared current account itself.
    auto& utilisateur = etat().utilisateurCourant;
    // With no one logged in, the click does nothing and shows no message.
    if (!utilisateur)
        return;
    using I = IssueChangementMotDePasse;
    // The rules and their order live in verifierChangementMotDePasse. The current entry is checked
    // against pass, which holds a fingerprint (see below), and the login is passed for the
    // EgalAuLogin case.
    switch (verifierChangementMotDePasse(
        m_actuel->text(), m_nouveau->text(), m_confirmation->text(), utilisateur->pass, utilisateur->login)) {
    case I::ActuelVide:
        refuser(QStringLiteral("Introdusez votre mot de passe acteul"), m_actuel);
        return;
    case I::NouveauVide:
        refuser(QStringLiteral("Introdusez un nouveau mot de passe "), m_nouveau);
        return;
    case I::ConfirmationVide:
        refuser(QStringLiteral("Vueillez confirmez le nouveau mot de passe "), m_confirmation);
        return;
    case I::ActuelIncorrect:
        refuser(QStringLiteral("Ce mot de passe ne coincide pas à votre actuel "), m_actuel);
        return;
    case I::ConfirmationDifferente:
        refuserNouveau(QStringLiteral("Le nouveau mot de passe ne coincide pas à avec la confirmation "));
        return;
    case I::ParDefaut:
        refuserNouveau(QStringLiteral("Le nouveau mot de passe ne peut pas être le mot de passe par défaut"));
        return;
    case I::EgalAuLogin:
        refuserNouveau(QStringLiteral("Le nouveau mot de passe ne peut pas être votre nom d'utilisateur"));
        return;
    case I::TropCourt:
        // %1 takes LONGUEUR_MINIMALE_MOT_DE_PASSE, so the message always follows that constant.
        refuserNouveau(QStringLiteral("Le nouveau mot de passe doit compter au moins %1 caractères")
                           .arg(LONGUEUR_MINIMALE_MOT_DE_PASSE));
        return;
    case I::Valide:
        break;
    }
    // Only Ok goes on. Non, or closing the box, leaves the fields as they are for another try.
    if (afficherMessage(
            QStringLiteral("Voulez-vous changer votre mot de passe?"), genre::Confirmation, bouton::Non | bouton::Ok)
        != resultat::Ok)
        return;
    // The fingerprint is computed from rogner applied to the new entry, not from its raw text; the
    // same value is written to the database and to the account.
    const QString empreinte = empreinteMotDePasse(rogner(m_nouveau->text()));
    // Shared state changes only after the database accepted the update. pass gets the new
    // fingerprint, so a second change in this session checks against it. Clearing
    // changementMotDePasseExige makes the next charger open the data tab.
    if (TAccesDonneesuite().modifierMotDePasse(utilisateur->codeutilisateur, empreinte)) {
        utilisateur->pass = empreinte;
        etat().changementMotDePasseExige = false;
        afficherBoite(QStringLiteral("Le mot de passe a été changé avec succès "), TITRE_BOITE);
        // Clearing the current field also disables Changer until the next entry.
        viderChamps();
    } else {
        // A failed write keeps the typed fields, the stored pass and the flag unchanged.
        afficherBoite(QStringLiteral("Le mot de passe n'a pas pu être changé "), TITRE_BOITE);
    }
}

// Whatever closes the dialog, Changer is disabled first, so it stays disabled on the next charger
// until a current password is typed.
void TForm_user_profile::done(int code)
{
    m_changer->setEnabled(false);
    QDialog::done(code);
}

} // namespace talvex
