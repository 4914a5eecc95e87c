/*
 * Period window for the summary, sales-by-article, per-article and supply reports. Its dates are
 * corrected each time it is shown. Accepter checks them, stores them in etat() and runs every
 * report whose request flag an opener set, leaving the window open. done clears those flags
 * however the window closes.
 */
#include "reports/formdateselector.h"

#include "core/etat.h"
#include "core/horloge.h"
#include "core/periodesrapports.h"
#include "kit/champdate.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"
#include "reports/rapports.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex {

TForm_Date_Selector::TForm_Date_Selector(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Date_Selector"));
    setWindowTitle(QStringLiteral("Periode à selectionner"));
    const QDate aujourdhui = horloge::maintenant().date();

    auto* groupe = nomme(new QGroupBox(QStringLiteral("Date"), this), "sGroupBox1");
    m_depuis = creerChampDate("sDateEdit_depuis", aujourdhui, groupe);
    m_juska = creerChampDate("sDateEdit_juska", aujourdhui, groupe);
    auto* champs = new QFormLayout(groupe);
    champs->addRow(QStringLiteral("Du"), m_depuis);
    champs->addRow(QStringLiteral("au"), m_juska);

    auto* accepter = creerBouton("sBitBtn_acepter", QStringLiteral("&Accepter"), this);
    auto* annuler = creerBouton("sBitBtn_annuler", QStringLiteral("A&nnuler"), this);
    connect(accepter, &QPushButton::clicked, this, &TForm_Date_Selector::sBitBtn_acepterClick);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(groupe);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(accepter);
    boutons->addWidget(annuler);
    disposition->addLayout(boutons);
    fixerTaille(*this, QSize(260, 130));
}

void TForm_Date_Selector::showEvent(QShowEvent* evenement)
{
    // Runs at each showing, since the date widgets keep the dates left from the last one.
    const DatesPeriode dates = corrigerALaActivation(m_depuis->date(), m_juska->date(), horloge::maintenant().date());
    m_depuis->setDate(dates.debut);
    m_juska->setDate(dates.fin);
    QDialog::showEvent(evenement);
}

void TForm_Date_Selector::sBitBtn_acepterClick()
{
    const QDate debut = m_depuis->date();
    const QDate fin = m_juska->date();
    // An invalid period runs nothing and puts the focus on the end date.
    if (!periodeValide(debut, fin)) {
        afficherMessage(QStringLiteral("La date du commencement ne peut pas être anterieure à celle de la fin"),
                        genre::Erreur,
                        bouton::Ok);
        m_juska->setFocus();
        return;
    }
    EtatProgramme& e = etat();
    // debutPeriode and finPeriode are set on every valid acceptance; the sales-by-article and
    // supply reports also get debutRapport and finRapport, set just before each of them runs.
    e.debutPeriode = debut;
    e.finPeriode = fin;
    // The flags are tested one after another, so several requests set together all run with the
    // same period.
    if (e.demandeResume)
        resumeVentesPeriode(debut, fin);
    if (e.demandeVentesArticles) {
        e.debutRapport = debut;
        e.finRapport = fin;
        rapportVentesParArticle(true);
    }
    if (e.demandeSortiesArticle)
        rapportSortiesArticle(e.articleRapport);
    if (e.demandeRentreesArticle)
        rapportRentreesArticle(e.articleRapport);
    if (e.demandeApprovisionnements) {
        e.debutRapport = debut;
        e.finRapport = fin;
        // The opener stored the variant as an int; it is cast back here.
        rapportApprovisionnements(static_cast<VarianteApprov>(e.varianteApprovisionnements));
    }
    // Focus goes back to the end date, ready for another period.
    m_juska->setFocus();
}

void TForm_Date_Selector::done(int resultat)
{
    EtatProgramme& e = etat();
    // QDialog's accept and reject both end in done, so the requests are cleared whether the window
    // is accepted, cancelled or closed.
    e.demandeResume = false;
    e.demandeVentesArticles = false;
    e.demandeSortiesArticle = false;
    e.demandeRentreesArticle = false;
    e.demandeApprovisionnements = false;
    QDialog::done(resultat);
}

} // namespace talvex
