/*
 * Edits the program's skin: a theme name plus its saturation and tint. Changes go straight to the
 * shared TGestionnaireSkins, and an enabled Appliquer button marks changes not yet stored.
 * Appliquer stores the theme and values for the logged-in user. Closing with changes pending asks
 * whether to store them; otherwise it restores the skin manager from etat().configCourante. The
 * constructor fills the window from the skin manager, and each show reloads it from the loaded
 * configuration when one exists.
 */
#include "settings/formskinman.h"

#include "core/apparence.h"
#include "core/dataaccess.h"
#include "core/etat.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"
#include "settings/gestionnaireskins.h"
#include "settings/skins.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace talvex {

namespace {

} // namespace

TForm_skin_man::TForm_skin_man(TGestionnaireSkins& skins, QWidget* parent)
    : QDialog(parent)
    , m_skins(skins)
    , m_theme(nomme(new QComboBox(this), "sComboBox_theme"))
{
    setObjectName(QStringLiteral("Form_skin_man"));
    setWindowTitle(QStringLiteral("Gestion des Thèmes"));
    fixerCadre(*this);

    // The combo is editable but inserts nothing and completes nothing: a typed name not in the
    // list stays only as edit text, and reaches the theme handler through textEdited.
    m_theme->setEditable(true);
    m_theme->setInsertPolicy(QComboBox::NoInsert);
    m_theme->setCompleter(nullptr);
    m_theme->setMinimumWidth(220);

    auto* groupe = nomme(new QGroupBox(QStringLiteral("Definition de couleur"), this), "sGroupBox_couleur");
    donnerAide(*groupe, QStringLiteral("paramètre de définition des couleurs des thèmes"));
    m_saturation = barre("sScrollBar_sturation", skins::SATURATION_MIN, skins::SATURATION_MAX);
    m_teinte = barre("sScrollBar_Teinte", skins::TEINTE_MIN, skins::TEINTE_MAX);
    m_valeurSaturation = nomme(new QLabel(groupe), "sLabel_val_saturat");
    m_valeurTeinte = nomme(new QLabel(groupe), "sLabel_val_teinte");
    for (QLabel* valeur : {m_valeurSaturation, m_valeurTeinte}) {
        valeur->setMinimumWidth(40);
        valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* initialiser = creerBouton("sButton_reinitier", QStringLiteral("Initialiser"), groupe);
    auto* grille = new QGridLayout(groupe);
    grille->addWidget(new QLabel(QStringLiteral("Saturation:"), groupe), 0, 0);
    grille->addWidget(m_saturation, 0, 1);
    grille->addWidget(m_valeurSaturation, 0, 2);
    grille->addWidget(new QLabel(QStringLiteral("Teinte:"), groupe), 1, 0);
    grille->addWidget(m_teinte, 1, 1);
    grille->addWidget(m_valeurTeinte, 1, 2);
    grille->addWidget(initialiser, 2, 1, 1, 2, Qt::AlignRight);
    grille->setColumnMinimumWidth(1, 220);

    m_appliquer = creerBouton("sBitBtn_apply", QStringLiteral("Appliquer"), this);
    auto* fermer = creerBouton("sBitBtn_fermer", QStringLiteral("&Fermer"), this);

    auto* ligneTheme = new QHBoxLayout;
    ligneTheme->addWidget(new QLabel(QStringLiteral("Thème:"), this));
    ligneTheme->addWidget(m_theme, 1);
    auto* ligneBoutons = new QHBoxLayout;
    ligneBoutons->addStretch();
    ligneBoutons->addWidget(m_appliquer);
    ligneBoutons->addWidget(fermer);
    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(ligneTheme);
    disposition->addWidget(groupe);
    disposition->addLayout(ligneBoutons);
    disposition->setSizeConstraint(QLayout::SetFixedSize);

    // textActivated covers a choice from the list and textEdited covers typing. The program's own
    // setCurrentIndex or setEditText emit neither, so afficherTheme never enables Appliquer.
    connect(m_theme, &QComboBox::textActivated, this, &TForm_skin_man::sComboBox_themeChange);
    connect(m_theme->lineEdit(), &QLineEdit::textEdited, this, &TForm_skin_man::sComboBox_themeChange);
    connect(initialiser, &QPushButton::clicked, this, &TForm_skin_man::sButton_reinitierClick);
    connect(m_appliquer, &QPushButton::clicked, this, &TForm_skin_man::enregistrerApparence);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);

    // What the skin manager shows at creation.
    m_theme->addItems(m_skins.nomsSkins());
    afficherTheme(m_skins.nomSkin());
    m_saturation->setValue(m_skins.saturation());
    m_teinte->setValue(m_skins.teinte());
    afficherValeurs();
    // Disabled last, after the fills above, so the window starts with nothing pending.
    m_appliquer->setEnabled(false);
}

QScrollBar* TForm_skin_man::barre(const char* nom, int minimum, int maximum)
{
    auto* b = nomme(new QScrollBar(Qt::Horizontal, this), nom);
    b->setRange(minimum, maximum);
    b->setFocusPolicy(Qt::StrongFocus);
    // The filter is how a moved bar reaches the skin manager: eventFilter copies the value on a
    // mouse release.
    b->installEventFilter(this);
    return b;
}

void TForm_skin_man::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // This runs on every show event, spontaneous ones included.
    FormActivate();
}

void TForm_skin_man::FormActivate()
{
    const auto& configuration = etat().configCourante;
    // With no configuration loaded the window keeps what it shows. When one is loaded, only the
    // display changes here; the skin manager is not touched.
    if (!configuration)
        return;
    const TeinteEnregistree teinte = lireTeinte(*configuration);
    afficherTheme(configuration->apparence);
    m_saturation->setValue(teinte.saturation);
    m_teinte->setValue(teinte.teinte);
    afficherValeurs();
}

void TForm_skin_man::afficherTheme(const QString& nom)
{
    // findText needs an exact match; a name absent from the list, such as a stored theme no longer
    // offered, is shown as edit text.
    const int index = m_theme->findText(nom);
    if (index >= 0)
        m_theme->setCurrentIndex(index);
    else
        m_theme->setEditText(nom);
}

void TForm_skin_man::sComboBox_themeChange(const QString& nom)
{
    m_skins.setNomSkin(nom);
    // Choosing a theme resets saturation and tint to 0, both in the bars and in the skin manager.
    remettreTeinteAZero();
    m_appliquer->setEnabled(true);
}

void TForm_skin_man::sButton_reinitierClick()
{
    remettreTeinteAZero();
}

void TForm_skin_man::remettreTeinteAZero()
{
    // setValue does not go through the mouse-release filter, so the labels and the skin manager
    // are updated explicitly below.
    m_saturation->setValue(0);
    m_teinte->setValue(0);
    afficherValeurs();
    m_skins.setSaturation(0);
    m_skins.setTeinte(0);
}

void TForm_skin_man::afficherValeurs()
{
    m_valeurSaturation->setText(QString::number(m_saturation->value()));
    m_valeurTeinte->setText(QString::number(m_teinte->value()));
}

bool TForm_skin_man::eventFilter(QObject* objet, QEvent* evenement)
{
    // Only a mouse release on one of the two bars copies that bar's value to its label and to the
    // skin manager.
    if (evenement->type() == QEvent::MouseButtonRelease && (objet == m_saturation || objet == m_teinte)) {
        afficherValeurs();
        if (objet == m_saturation)
            m_skins.setSaturation(m_saturation->value());
        else
            m_skins.setTeinte(m_teinte->value());
        m_appliquer->setEnabled(true);
    }
    // The base result is returned, so the release is not consumed and the scroll bar still handles
    // it.
    return QDialog::eventFilter(objet, evenement);
}

void TForm_skin_man::enregistrerApparence()
{
    const auto& utilisateur = etat().utilisateurCourant;
    // With nobody logged in nothing is stored, yet Appliquer is still disabled below, so closing
    // will not ask again.
    if (utilisateur) {
        const TConfig_usr configuration {utilisateur->codeutilisateur,
                                         m_theme->currentText(),
                                         QString::number(m_saturation->value()),
                                         QString::number(m_teinte->value())};
        // The success message appears only when the store reports true.
        if (talvex::enregistrerApparence(TAccesDonneesuite(), configuration))
            afficherMessage(
                QStringLiteral("Les modifications ont été gardées avec succès"), genre::Information, bouton::Ok);
    }
    m_appliquer->setEnabled(false);
}

void TForm_skin_man::restaurerConfiguration()
{
    const auto& configuration = etat().configCourante;
    if (!configuration)
        return;
    // Puts back the stored theme, saturation and tint in the skin manager, undoing the live
    // changes made in the window.
    m_skins.setNomSkin(configuration->apparence);
    const TeinteEnregistree teinte = lireTeinte(*configuration);
    m_skins.setSaturation(teinte.saturation);
    m_skins.setTeinte(teinte.teinte);
}

void TForm_skin_man::done(int code)
{
    // The question is asked only when changes are pending. Non restores the stored skin; Ok stores
    // what the window shows.
    if (m_appliquer->isEnabled()) {
        if (afficherMessage(QStringLiteral("Voulez-vous garder les modifications éffectuées"),
                            genre::Confirmation,
                            bouton::Non | bouton::Ok)
            == resultat::Ok) {
            enregistrerApparence();
        } else {
            // A stored tint that cannot be read is shown, and the window closes all the same.
            try {
                restaurerConfiguration();
            } catch (...) {
                signalerException(std::current_exception());
            }
            m_appliquer->setEnabled(false);
        }
    }
    // The base done runs in every case, so the window closes whatever the answer.
    QDialog::done(code);
}

} // namespace talvex
