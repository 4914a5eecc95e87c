/*
 * Edits the company profile in a dialog that reloads from etat().societeCourante whenever the
 * program shows it. Any edit enables the Garder button, and FormActivate and done disable it
 * again, so an enabled button means unsaved edits. Saving asks for confirmation, trims the fields,
 * checks them with verifierProfil, writes the file and logs the action. It then replaces the
 * program's profile and emits profilGarde so listeners can retitle their windows.
 */
#include "settings/formappconfig.h"

#include "core/errors.h"
#include "core/etat.h"
#include "core/journal.h"
#include "core/profilsociete.h"
#include "core/rognage.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"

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

TForm_app_config::TForm_app_config(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_app_config"));
    setWindowTitle(QStringLiteral("CONFIGURATION DE L'APPLICATION"));
    fixerCadre(*this);

    auto* groupe = nomme(new QGroupBox(QStringLiteral("SOCIETE/ENTREPRISE"), this), "sGroupBox1");
    // The lambdas made by champ dereference m_garder, which is only created further down; this
    // works because nothing changes a field's text before then.
    m_nom = champ("sEdit_name", QStringLiteral("Nom de la société / l'entreprise"));
    m_slogan = champ("sEdit_slogan", QStringLiteral("Slogan de la sociéte / l'entreprise"));
    m_adresse = nomme(new QPlainTextEdit(this), "sMemo_add");
    donnerAide(*m_adresse, QStringLiteral("Adresse de la société / l'entreprise"));
    m_adresse->setTabChangesFocus(true);
    // Room for four lines plus 12 pixels of frame: with a line spacing of 16 pixels the field is 4
    // × 16 + 12 = 76 pixels high.
    m_adresse->setFixedHeight(m_adresse->fontMetrics().lineSpacing() * 4 + 12);
    m_telephone = champ("sEdit_tel", QStringLiteral("Téléphone pour le contact"));
    m_fax = champ("sEdit_fax", QStringLiteral("Fax pour le contact de la sciété / l'entreprise"));
    m_email = champ("sEdit_email", QStringLiteral("courriel electronique de la société"));
    m_siteweb = champ("sEdit_siteweb", QStringLiteral("l'adresse ou url du site web de la société"));
    // The address is a QPlainTextEdit, not a QLineEdit, so it does not go through champ and needs
    // its own connection to enable Garder.
    connect(m_adresse, &QPlainTextEdit::textChanged, this, [this] { m_garder->setEnabled(true); });

    auto* formulaire = new QFormLayout(groupe);
    formulaire->addRow(QStringLiteral("NOM:"), m_nom);
    formulaire->addRow(QStringLiteral("SLOGAN:"), m_slogan);
    formulaire->addRow(QStringLiteral("ADRESSE:"), m_adresse);
    formulaire->addRow(QStringLiteral("TELEPHONE:"), m_telephone);
    formulaire->addRow(QStringLiteral("FAX:"), m_fax);
    formulaire->addRow(QStringLiteral("COURRIEL:"), m_email);
    formulaire->addRow(QStringLiteral("SITE WEB:"), m_siteweb);
    // Only the name and slogan get the 360-pixel minimum width; the form layout sizes the other
    // rows.
    for (QWidget* c : {static_cast<QWidget*>(m_nom), static_cast<QWidget*>(m_slogan)})
        c->setMinimumWidth(360);

    m_garder = creerBouton("sBitBtn_accepter",
                           QStringLiteral("&Garder"),
                           this,
                           QStringLiteral("cliquer pour garder les changements des informations sur la société"));
    auto* fermer
        = creerBouton("sBitBtn_fermer", QStringLiteral("&Fermer"), this, QStringLiteral("Cliquer pour fermer"));
    connect(m_garder, &QPushButton::clicked, this, &TForm_app_config::garderProfilSociete);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 0);
    colonne->addWidget(groupe);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(m_garder);
    boutons->addWidget(fermer);
    colonne->addLayout(boutons);
    colonne->addWidget(creerBarreAide(*this));
}

QLineEdit* TForm_app_config::champ(const char* nom, const QString& aide)
{
    auto* edit = nomme(new QLineEdit(this), nom);
    donnerAide(*edit, aide);
    connect(edit, &QLineEdit::textChanged, this, [this] { m_garder->setEnabled(true); });
    return edit;
}

void TForm_app_config::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Spontaneous show events come from the window system, for example when the window is restored
    // from minimized; skipping them keeps unsaved edits. Only a show requested by the program
    // reloads the fields.
    if (!evenement->spontaneous())
        FormActivate();
}

void TForm_app_config::FormActivate()
{
    const TSociete& s = etat().societeCourante;
    m_nom->setText(s.nom);
    m_slogan->setText(s.slogan);
    m_adresse->setPlainText(s.adresse);
    m_telephone->setText(s.telephone);
    m_fax->setText(s.fax);
    m_email->setText(s.email);
    m_siteweb->setText(s.siteweb);
    // The setText calls above fire textChanged and enable Garder, so disabling it after all the
    // fills is what makes a freshly shown window start with nothing pending.
    m_garder->setEnabled(false);
    m_nom->setFocus();
}

void TForm_app_config::garderProfilSociete()
{
    // Any answer but Ok, including Non, leaves the fields, the file and the program's profile
    // untouched.
    if (afficherMessage(
            QStringLiteral("Voulez garder les modifications ?"), genre::Confirmation, bouton::Non | bouton::Ok)
        != resultat::Ok)
        return;
    // A new profile: its first-start flag makes the next activation of the main window
    // write it again with the flag cleared, and copy it to the settings.
    TSociete societe;
    societe.nom = rogner(m_nom->text());
    societe.slogan = rogner(m_slogan->text());
    societe.adresse = rogner(m_adresse->toPlainText());
    societe.telephone = rogner(m_telephone->text());
    societe.fax = rogner(m_fax->text());
    societe.email = rogner(m_email->text());
    societe.siteweb = rogner(m_siteweb->text());
    // The check runs on the trimmed values, so a name made only of spaces becomes empty and is
    // reported as NomVide.
    switch (verifierProfil(societe)) {
    case VerifProfil::NomVide:
        afficherMessage(
            QStringLiteral("Viellez preciser le nom de la société s'il vous plait"), genre::Erreur, bouton::Ok);
        m_nom->setFocus();
        return;
    case VerifProfil::CaractereControle:
        afficherMessage(texteCaractereControle(), genre::Erreur, bouton::Ok);
        return;
    case VerifProfil::Ok:
        break;
    }
    ecrireProfilSociete(societe);
    journaliserAction(action::modificationConfigApplication());
    // What the file keeps (each text cut to 255 characters) is what the program shows.
    etat().societeCourante = decoderProfil(encoderProfil(societe));
    m_garder->setEnabled(false);
    // Listeners receive the profile as decoded from its encoded form, not the raw field values.
    emit profilGarde(etat().societeCourante);
}

void TForm_app_config::done(int code)
{
    // done runs for accept, reject and closing the window alike, so every close clears the
    // pending-edit state.
    m_garder->setEnabled(false);
    QDialog::done(code);
}

} // namespace talvex
