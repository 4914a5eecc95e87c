/*
 * Runs the login dialog: the user types a name and a password, verifierConnexion judges them, and
 * each outcome gets its own message and focus. On success, the current user and the
 * default-password flag go into etat() and the dialog closes. connecte then carries the user's
 * role, the session is opened, and the user's stored look is pushed to the skin manager. Every
 * show empties both fields, and the password field stays disabled while the login is empty.
 */
#include "users/formauthuser.h"

#include "core/apparence.h"
#include "core/authentification.h"
#include "core/dataaccess.h"
#include "core/etat.h"
#include "core/journal.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/icone.h"
#include "kit/messages.h"
#include "settings/gestionnaireskins.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QVBoxLayout>

namespace talvex {

namespace {

QLineEdit* champ(const char* nom, const QString& aide, QWidget* parent)
{
    auto* edit = nomme(new QLineEdit(parent), nom);
    donnerAide(*edit, aide);
    return edit;
}

// A wait in words: "2 secondes", "1 minute", "4 minutes 16 secondes".
QString duree(qint64 secondes)
{
    // unite adds an "s" only above one, so 1 gives "1 minute" and 0 gives "0 seconde".
    const auto unite = [](qint64 nombre, const QString& mot) {
        return QString::number(nombre) + QLatin1Char(' ') + mot + (nombre > 1 ? QStringLiteral("s") : QString());
    };
    const qint64 minutes = secondes / 60;
    const qint64 reste = secondes % 60;
    QStringList parties;
    if (minutes > 0)
        parties << unite(minutes, QStringLiteral("minute"));
    // Seconds are left out after whole minutes but kept when there are no minutes. For example,
    // 256 gives 4 and 16, "4 minutes 16 secondes"; 60 gives "1 minute"; 0 gives "0 seconde".
    if (reste > 0 || minutes == 0)
        parties << unite(reste, QStringLiteral("seconde"));
    return parties.join(QLatin1Char(' '));
}

QString patienter(qint64 secondes)
{
    return QStringLiteral("Trop de mots de passe refusés pour ce nom d'utilisateur. "
                          "Veuillez patienter %1 avant de réessayer.")
        .arg(duree(secondes));
}

} // namespace

TForm_Auth_user::TForm_Auth_user(TGestionnaireSkins& skins, QWidget* parent)
    : QDialog(parent)
    , m_skins(skins)
{
    setObjectName(QStringLiteral("Form_Auth_user"));
    fixerTaille(*this, QSize(348, 198));
    setFont(QFont(QStringLiteral("Tahoma")));

    auto* groupe = nomme(new QGroupBox(this), "sGroupBox_donnees_usr");
    // The group title is bold. normal is the same font without bold, and it is applied below to
    // every child, so only the title stays bold.
    QFont gras = groupe->font();
    gras.setBold(true);
    groupe->setFont(gras);
    QFont normal = gras;
    normal.setBold(false);

    auto* image = nomme(new QLabel(groupe), "Image1");
    image->setPixmap(dessinerIcone(56));
    m_login = champ("sEdit_login", QStringLiteral("Introduisez votre nom d'utilisateur"), groupe);
    m_motDePasse = champ("sEdit_pass", QStringLiteral("Introduisez votre mot de passe"), groupe);
    m_motDePasse->setEchoMode(QLineEdit::Password);
    m_connecter = creerBouton(
        "sBitBtn_ok", QStringLiteral("&Connecter"), groupe, QStringLiteral("Cliquez pour acceder au sytème"));
    auto* annuler = creerBouton(
        "sBitBtn_annuler", QStringLiteral("&Annuler"), groupe, QStringLiteral("Cluiquez pour annuler votre accès"));

    auto* grille = new QGridLayout(groupe);
    grille->addWidget(image, 0, 0, 2, 1, Qt::AlignTop);
    grille->addWidget(nomme(new QLabel(QStringLiteral("Nom Utilisateur:"), groupe), "sLabel1"), 0, 1);
    grille->addWidget(m_login, 0, 2);
    grille->addWidget(nomme(new QLabel(QStringLiteral("Mot de passe:"), groupe), "sLabel2"), 1, 1);
    grille->addWidget(m_motDePasse, 1, 2);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(m_connecter);
    boutons->addWidget(annuler);
    grille->addLayout(boutons, 2, 0, 1, 3);
    // Runs after all children exist; a widget added to the group later would keep the group's bold
    // font.
    for (QWidget* w : groupe->findChildren<QWidget*>())
        w->setFont(normal);

    QStatusBar* barre = creerBarreAide(*this);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(6, 6, 6, 0);
    disposition->addWidget(groupe);
    disposition->addWidget(barre);

    connect(m_login, &QLineEdit::textChanged, this, &TForm_Auth_user::sEdit_loginChange);
    // Enter on the login moves on only when a name is typed. Enter on the password then presses
    // "&Connecter" only when a password is typed.
    connect(m_login, &QLineEdit::returnPressed, this, [this] {
        if (!m_login->text().isEmpty())
            m_motDePasse->setFocus();
    });
    connect(m_motDePasse, &QLineEdit::returnPressed, this, [this] {
        if (!m_motDePasse->text().isEmpty())
            m_connecter->click();
    });
    connect(m_connecter, &QPushButton::clicked, this, &TForm_Auth_user::sBitBtn_okClick);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    // Applies the empty-login rule once at start, so the password field begins disabled.
    sEdit_loginChange({});
}

void TForm_Auth_user::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Runs on every show, so each opening starts with empty fields and the current company's name
    // in the title.
    FormActivate();
}

void TForm_Auth_user::FormActivate()
{
    m_login->clear();
    m_motDePasse->clear();
    setWindowTitle(QStringLiteral("Authentification - ") + etat().societeCourante.nom);
    m_login->setFocus();
}

void TForm_Auth_user::sEdit_loginChange(const QString& texte)
{
    // Emptying the login also drops any typed password, so a password does not stay under a blank
    // name.
    m_motDePasse->setEnabled(!texte.isEmpty());
    if (texte.isEmpty())
        m_motDePasse->clear();
}

void TForm_Auth_user::sBitBtn_okClick()
{
    const auto resultat = verifierConnexion(TAccesDonneesuite(), m_login->text(), m_motDePasse->text());
    const auto informer = [](const QString& texte, int sorte = genre::Information) {
        afficherMessage(texte, sorte, bouton::Ok);
    };
    switch (resultat.issue) {
    case IssueConnexion::LoginVide:
        informer(QStringLiteral("Introduisez votre nom d'utilisateur s'il vous plait"));
        m_login->setFocus();
        break;
    case IssueConnexion::MotDePasseVide:
        informer(QStringLiteral("Introduisez votre mot de passe s'il vous plait"));
        m_motDePasse->setFocus();
        break;
    case IssueConnexion::UtilisateurInconnu:
        informer(QStringLiteral("Ce utilisateur n'existe pas"));
        m_login->setFocus();
        m_motDePasse->clear();
        break;
    case IssueConnexion::Attente:
        informer(patienter(resultat.attente), genre::Erreur);
        m_motDePasse->clear();
        m_motDePasse->setFocus();
        break;
    case IssueConnexion::MotDePasseIncorrect: {
        QString texte = QStringLiteral("Votre mot de passe est incorrect");
        // A wrong password may already start a wait; in that case both messages go into one box.
        if (resultat.attente > 0)
            texte += QLatin1Char('\n') + patienter(resultat.attente);
        informer(texte, genre::Erreur);
        m_motDePasse->clear();
        m_motDePasse->setFocus();
        break;
    }
    case IssueConnexion::UtilisateurDesactive:
        informer(QStringLiteral("Votre nom d'utilisateur est désactivé. Veuillez contacter le responsable"));
        // Clearing the login goes through textChanged into sEdit_loginChange, which also empties
        // and disables the password field.
        m_login->clear();
        break;
    case IssueConnexion::Reussie:
        // Set before connecter, so the flag is already right when connecte reaches its receivers.
        etat().changementMotDePasseExige = resultat.motDePasseParDefaut;
        connecter(*resultat.utilisateur);
        break;
    }
}

void TForm_Auth_user::connecter(const TUtilisateur& utilisateur)
{
    // The user is stored first, because the receivers of connecte and chargerConfiguration both
    // read etat().utilisateurCourant.
    etat().utilisateurCourant = utilisateur;
    accept();
    emit connecte(roleUtilisateur(utilisateur));
    ouvrirSessionCourante(utilisateur.codeutilisateur);
    chargerConfiguration();
}

void TForm_Auth_user::chargerConfiguration()
{
    auto configuration = TAccesDonneesuite().getConfiguration(etat().utilisateurCourant->codeutilisateur);
    // Without a stored configuration, the skin manager and etat().configCourante keep their
    // previous values.
    if (!configuration)
        return;
    const TeinteEnregistree teinte = lireTeinte(*configuration);
    m_skins.setNomSkin(configuration->apparence);
    m_skins.setSaturation(teinte.saturation);
    m_skins.setTeinte(teinte.teinte);
    etat().configCourante = *configuration;
}

} // namespace talvex
