/*
 * Opens the report windows and runs the report functions from the menus. Each request passes
 * through the shared program state: dates, article code and request flags are set in etat() before
 * the window or report that reads them is shown.
 */
#include "reports/fenetresrapports.h"

#include "core/etat.h"
#include "core/horloge.h"
#include "kit/fenetres.h"
#include "reports/formdateselector.h"
#include "reports/formselectorreporting.h"
#include "reports/formstatistic.h"
#include "reports/rapports.h"

namespace talvex {

void ouvrirResumeJour(QWidget&)
{
    resumeVentesJour(horloge::maintenant().date());
}

void ouvrirVentesDuJour(QWidget&, bool detaille)
{
    const QDate aujourdhui = horloge::maintenant().date();
    // Both bounds are today, so the period report covers only today's sales.
    etat().debutRapport = aujourdhui;
    etat().finRapport = aujourdhui;
    rapportVentes(detaille ? VarianteVentes::PeriodeDetaille : VarianteVentes::PeriodeSimplifie);
}

void ouvrirPeriode(QWidget& depuis, DemandePeriode demande, VarianteApprov variante)
{
    EtatProgramme& e = etat();
    // Only sets the flag; the date window runs every flag that is set on acceptance and clears
    // them all when it closes.
    switch (demande) {
    case DemandePeriode::Resume:
        e.demandeResume = true;
        break;
    case DemandePeriode::VentesArticles:
        e.demandeVentesArticles = true;
        break;
    case DemandePeriode::SortiesArticle:
        e.demandeSortiesArticle = true;
        break;
    case DemandePeriode::RentreesArticle:
        e.demandeRentreesArticle = true;
        break;
    case DemandePeriode::Approvisionnements:
        e.demandeApprovisionnements = true;
        e.varianteApprovisionnements = static_cast<int>(variante);
        break;
    }
    fenetrePartagee<TForm_Date_Selector>(depuis).exec();
}

void ouvrirSortiesArticle(QWidget& depuis, const QString& codeArticle)
{
    // The article code must be set before the period window opens, since its acceptance reads it
    // from etat().
    etat().articleRapport = codeArticle;
    ouvrirPeriode(depuis, DemandePeriode::SortiesArticle);
}

void ouvrirRentreesArticle(QWidget& depuis, const QString& codeArticle)
{
    etat().articleRapport = codeArticle;
    ouvrirPeriode(depuis, DemandePeriode::RentreesArticle);
}

void ouvrirSelectionVentes(QWidget& principale, bool parEmploye)
{
    (parEmploye ? etat().demandeVentesEmploye : etat().demandeVentes) = true;
    fenetrePartagee<TForm_selector_reporting>(principale).exec();
}

void ouvrirStatistiques(QWidget& principale)
{
    fenetrePartagee<TForm_statistic>(principale).exec();
}

} // namespace talvex
