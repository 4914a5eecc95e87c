#pragma once

#include "core/periodesrapports.h"

#include <QString>

class QWidget;

// The report windows and runs, as the menus and the other windows open them.
namespace talvex {

// "Etats" › "Ventes" › "Résumé du jour": today's summary (nothing on a day without sales).
void ouvrirResumeJour(QWidget& principale);

// "Ventes du Jour" › "Simplifié" / "Détaillé": today's sales.
void ouvrirVentesDuJour(QWidget& principale, bool detaille);

// What the period window runs when accepted.
enum class DemandePeriode {
    Resume,
    VentesArticles,
    SortiesArticle,
    RentreesArticle,
    Approvisionnements,
};

// The period window for one request; `variante` is the supply report of the even variants.
void ouvrirPeriode(QWidget& depuis, DemandePeriode demande, VarianteApprov variante = VarianteApprov::DetaillesPeriode);

// "Les sorties" / "Les Rentrées" of the article list: the period window for that article.
void ouvrirSortiesArticle(QWidget& depuis, const QString& codeArticle);
void ouvrirRentreesArticle(QWidget& depuis, const QString& codeArticle);

// The sales selection window, for the sales reports or the sales-by-employee reports.
void ouvrirSelectionVentes(QWidget& principale, bool parEmploye);

// "Etats" › "Statistiques": the sales charts.
void ouvrirStatistiques(QWidget& principale);

} // namespace talvex
