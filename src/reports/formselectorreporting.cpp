/*
 * Parameter window for the sales and sales-by-employee reports: Simplifié or Détaillé, and every
 * sale or a date range. The range group shows only when the second margin is chosen. The end date
 * is kept no later than today, and a press on the start date pulls it back to the end date when it
 * is later. Accepter runs whichever of the two requests an opener set in etat(), with the matching
 * variant, and done clears both requests.
 */
#include "reports/formselectorreporting.h"

#include "core/etat.h"
#include "core/horloge.h"
#include "core/periodesrapports.h"
#include "kit/barreaide.h"
#include "kit/champdate.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grouperadio.h"
#include "kit/messages.h"
#include "reports/rapports.h"

#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace talvex {

namespace {

// The values are the radio items' indices, in the order the groups list them.
enum Type { Simplifie = 0, Detaille = 1 };
enum Marge { Tout = 0, EntreDeuxDates = 1 };

QDate aujourdhui()
{
    return horloge::maintenant().date();
}

} // namespace

TForm_selector_reporting::TForm_selector_reporting(QWidget* parent)
    : QDialog(parent)
    , m_type(new TGroupeRadio("sRadioGroup_type",
                              QStringLiteral("Type"),
                              {QStringLiteral("Simplifié"), QStringLiteral("Détaillé")},
                              1,
                              this))
    , m_marge(new TGroupeRadio("sRadioGroup_marge",
                               QStringLiteral("&Marge"),
                               {QStringLiteral("Tout(e)"), QStringLiteral("Entre deus Dates")},
                               1,
                               this))
    , m_groupeDates(nomme(new QGroupBox(QStringLiteral("Intervale de dates"), this), "GroupBox_date"))
{
    setObjectName(QStringLiteral("Form_selector_reporting"));
    setWindowTitle(QStringLiteral("Selection des paramètres"));
    donnerAide(*m_type, QStringLiteral("selectionner le type de rapport"));
    donnerAide(*m_marge, QStringLiteral("Selectionner la marge du rapport"));
    // The defaults are simplified and every sale; the date group starts hidden to match.
    m_type->setItemIndex(Simplifie);
    m_marge->setItemIndex(Tout);

    m_du = creerChampDate("sDateEdit_du", aujourdhui(), m_groupeDates, QStringLiteral("Selectionner la date du debut"));
    m_au
        = creerChampDate("sDateEdit_au", aujourdhui(), m_groupeDates, QStringLiteral("Selectionner la date de la fin"));
    auto* champs = new QFormLayout(m_groupeDates);
    champs->addRow(QStringLiteral("Du"), m_du);
    champs->addRow(QStringLiteral("au"), m_au);
    m_groupeDates->hide();
    // eventFilter corrects the start date when it is clicked.
    m_du->installEventFilter(this);

    auto* ok = creerBouton("sBitBtn_ok", QStringLiteral("Accepter"), this, QStringLiteral("cliquer pour confirmer"));
    auto* annuler
        = creerBouton("sBitBtn_annuler", QStringLiteral("Annuler"), this, QStringLiteral("cliquer pour abandonner"));
    connect(ok, &QPushButton::clicked, this, &TForm_selector_reporting::sBitBtn_okClick);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_marge, &TGroupeRadio::clic, this, &TForm_selector_reporting::sRadioGroup_margeClick);
    connect(m_au, &QDateEdit::dateChanged, this, &TForm_selector_reporting::sDateEdit_auChange);

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(6, 6, 6, 0);
    auto* choix = new QHBoxLayout;
    choix->addWidget(m_type);
    choix->addWidget(m_marge);
    disposition->addLayout(choix);
    disposition->addWidget(m_groupeDates);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    disposition->addLayout(boutons);
    disposition->addWidget(creerBarreAide(*this));
    fixerCadre(*this);
}

void TForm_selector_reporting::sRadioGroup_margeClick(int index)
{
    m_groupeDates->setVisible(index == EntreDeuxDates);
    // Shrinks or grows the window to fit the date group as it is shown or hidden.
    adjustSize();
}

void TForm_selector_reporting::sDateEdit_auChange()
{
    // Setting the date emits dateChanged again, but then it equals today and nothing changes, so
    // there is no loop.
    if (m_au->date() > aujourdhui())
        m_au->setDate(aujourdhui());
}

bool TForm_selector_reporting::eventFilter(QObject* objet, QEvent* evenement)
{
    // Only a mouse press on the start field counts: a start later than the end becomes the end
    // date, so with the end on the 5th a start on the 10th becomes the 5th. The event still goes
    // on to QDialog.
    if (objet == m_du && evenement->type() == QEvent::MouseButtonPress && m_au->date() < m_du->date())
        m_du->setDate(m_au->date());
    return QDialog::eventFilter(objet, evenement);
}

void TForm_selector_reporting::sBitBtn_okClick()
{
    EtatProgramme& e = etat();
    const bool detaille = m_type->itemIndex() == Detaille;
    // For every sale the dates are neither read nor checked.
    if (m_marge->itemIndex() != EntreDeuxDates) {
        if (e.demandeVentes)
            rapportVentes(detaille ? VarianteVentes::ToutesDetaille : VarianteVentes::ToutesSimplifie);
        if (e.demandeVentesEmploye)
            rapportVentesParEmploye(detaille ? VarianteVentesEmploye::ToutesDetaille
                                             : VarianteVentesEmploye::ToutesSimplifie);
        return;
    }
    e.debutRapport = m_du->date();
    e.finRapport = m_au->date();
    if (!periodeValide(e.debutRapport, e.finRapport)) {
        afficherMessage(
            QStringLiteral("Le debut ne peut pas être une date antérieur à la fin"), genre::Erreur, bouton::Ok);
        m_du->setFocus();
        return;
    }
    // Both requests may be set; each runs with the same type and period.
    if (e.demandeVentes)
        rapportVentes(detaille ? VarianteVentes::PeriodeDetaille : VarianteVentes::PeriodeSimplifie);
    if (e.demandeVentesEmploye)
        rapportVentesParEmploye(detaille ? VarianteVentesEmploye::PeriodeDetaille
                                         : VarianteVentesEmploye::PeriodeSimplifie);
}

void TForm_selector_reporting::done(int resultat)
{
    // Cleared on every close, whether the window is accepted or cancelled.
    etat().demandeVentes = false;
    etat().demandeVentesEmploye = false;
    QDialog::done(resultat);
}

} // namespace talvex
