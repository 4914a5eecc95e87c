/*
 * Builds the party entry widget: name and first name in a mandatory group, telephone and address
 * in a complementary group that takes the leftover height. Callers read the four fields as one
 * SaisiePartie with saisie(), load them from a TPersonne with remplir() or empty them with
 * vider(). donnerAides attaches the status-bar hints as a separate call. An event filter on the
 * address box emits toucheAdresse for each key press that types text there.
 */
#include "parties/champspartie.h"

#include "kit/barreaide.h"
#include "kit/controles.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace talvex {

TChampsPartie::TChampsPartie(QWidget* parent)
    : QWidget(parent)
    , m_nom(nomme(new QLineEdit, "sedt_nom"))
    , m_prenom(nomme(new QLineEdit, "sedt_prenom"))
    , m_telephone(nomme(new QLineEdit, "sedt_tel"))
    , m_adresse(nomme(new QPlainTextEdit, "sMemoAdresse"))
{
    // Only digits and spaces are accepted, in any number and including none: "01 23" can be typed,
    // while the "-" of "01-23" is refused as it is keyed.
    m_telephone->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), m_telephone));
    // Tab leaves the address box instead of inserting a tab character, so keyboard navigation does
    // not get stuck in it.
    m_adresse->setTabChangesFocus(true);
    m_adresse->installEventFilter(this);

    auto* obligatoires = nomme(new QGroupBox(QStringLiteral("Données Obligatoires")), "sGroupBox_obligatoires");
    auto* formeObligatoires = new QFormLayout(obligatoires);
    formeObligatoires->addRow(QStringLiteral("Nom:"), m_nom);
    formeObligatoires->addRow(QStringLiteral("Prenom:"), m_prenom);

    auto* complementaires = nomme(new QGroupBox(QStringLiteral("Complementaires")), "sGroupBox_complementaires");
    auto* formeComplementaires = new QFormLayout(complementaires);
    formeComplementaires->addRow(QStringLiteral("Telephone:"), m_telephone);
    formeComplementaires->addRow(QStringLiteral("Adresse:"), m_adresse);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(obligatoires);
    // Stretch factor 1 gives the complementary group, with its address box, all the extra height;
    // the mandatory group keeps its natural size.
    colonne->addWidget(complementaires, 1);
}

void TChampsPartie::donnerAides()
{
    donnerAide(*m_nom, QStringLiteral("Tapez le nom"));
    donnerAide(*m_prenom, QStringLiteral("Tapez le prenom"));
    donnerAide(*m_telephone, QStringLiteral("Tapez les numeros de téléphone"));
    donnerAide(*m_adresse, QStringLiteral("Tapez l'adresse"));
}

SaisiePartie TChampsPartie::saisie() const
{
    return {m_nom->text(), m_prenom->text(), m_telephone->text(), m_adresse->toPlainText()};
}

void TChampsPartie::remplir(const TPersonne& personne)
{
    m_nom->setText(personne.nom);
    m_prenom->setText(personne.prenom);
    m_telephone->setText(personne.telephone);
    // Clearing first matters because appendPlainText adds a paragraph after whatever the box
    // already holds, such as the previous party's address.
    m_adresse->clear();
    m_adresse->appendPlainText(personne.adresse);
}

void TChampsPartie::vider()
{
    m_nom->clear();
    m_prenom->clear();
    m_telephone->clear();
    m_adresse->clear();
}

bool TChampsPartie::eventFilter(QObject* objet, QEvent* evenement)
{
    // Keys that type nothing, such as arrows, Shift or function keys, have an empty text and emit
    // nothing; the event is then still passed on, so the box handles the key as usual.
    if (objet == m_adresse && evenement->type() == QEvent::KeyPress
        && !static_cast<QKeyEvent*>(evenement)->text().isEmpty())
        emit toucheAdresse();
    return QWidget::eventFilter(objet, evenement);
}

} // namespace talvex
