/*
 * Builds the bars of the monthly and quarterly sales charts and of the summary chart from the
 * totals of statistiques. calculerStatistiques keeps only the indexes in range and asks
 * totauxVentes for all their periods in one call. It then walks the requested indexes again,
 * giving each known index the next totals plus its label and colour from PERIODES. An unknown
 * index keeps an empty default bar at its position. resumePeriode builds the summary chart's bars
 * and title, and titreGraphique the titles of the period charts.
 */
#include "core/statistiquesventes.h"

#include "core/statistiques.h"

namespace talvex {

namespace {

struct PeriodeAnnee
{
    const char* libelle;
    quint32 couleur;
};

// Labels and colours of the periods; their bounds are those of periodeStatistique.
// clang-format off
constexpr PeriodeAnnee PERIODES[] = {
    {"Janvier",   0x800000},
    {"Février",   0x008000},
    {"Mars",      0x808000},
    {"Avril",     0x800080},
    {"Mai",       0x008080},
    {"Juin",      0x00FF00},
    {"Juillet",   0x0000FF},
    {"Aôut",      0x00FFFF},
    {"Septembre", 0xFF0000},
    {"Octobre",   0xFFFF00},
    {"Novembre",  0x000080},
    {"Decembre",  0xFF00FF},
    {"1er Trim",  0xC0DCC0},
    {"2me Trim",  0xA6CAF0},
    {"3me Trim",  0xFFFBF0},
    {"4me Trim",  0xA0A0A4},
};
// clang-format on

QString affichee(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// 1 to 16, the entries of PERIODES, so PERIODES[index - 1] stays inside the table.
bool periodeConnue(int index)
{
    return index >= 1 && index <= static_cast<int>(std::size(PERIODES));
}

} // namespace

std::vector<RVente_stat>
calculerStatistiques(TDataModule_TALVEX& module, const std::vector<int>& index, const QString& annee)
{
    // Only known indexes are passed on, so periodeStatistique never has to clamp here.
    std::vector<PeriodeVentes> periodes;
    for (const int i : index) {
        if (periodeConnue(i))
            periodes.push_back(periodeStatistique(i, annee));
    }
    const std::vector<TotauxVentes> totaux = totauxVentes(module, periodes);
    // stats is as long as index, so each bar stays at its index's position. totaux has one entry
    // per known index, in the same order.
    std::vector<RVente_stat> stats(index.size());
    // The iterator moves only on known indexes, the same filter that built periodes, so it meets
    // exactly the entries of totaux. For {3, 0, 14}, bars 0 and 2 take totals 0 and 1, and bar 1
    // stays empty.
    auto figures = totaux.cbegin();
    for (std::size_t n = 0; n < index.size(); ++n) {
        if (!periodeConnue(index[n]))
            continue;
        const PeriodeAnnee& p = PERIODES[index[n] - 1];
        RVente_stat& stat = stats[n];
        stat.libelle = QString::fromUtf8(p.libelle);
        stat.couleur = p.couleur;
        stat.cout = figures->cout;
        stat.vente = figures->ventes;
        stat.benef = figures->benefice;
        ++figures;
    }
    return stats;
}

RVente_stat calculerStatistique(TDataModule_TALVEX& module, int index, const QString& annee)
{
    // front exists because the result has one bar per index, known or not.
    return calculerStatistiques(module, {index}, annee).front();
}

double figureDe(const RVente_stat& stat, FigureStat figure)
{
    switch (figure) {
    case FigureStat::Ventes:
        return stat.vente;
    case FigureStat::Cout:
        return stat.cout;
    case FigureStat::Benefice:
        return stat.benef;
    }
    // Reached only for a value outside the three enumerators, such as a cast from an unknown
    // number.
    return 0;
}

Resume resumePeriode(TDataModule_TALVEX& module, const QDate& debut, const QDate& fin)
{
    const TotauxVentes t = totauxVentes(module, debut, fin);
    // The profit bar is recomputed here from sales and cost, the same difference as t.benefice.
    Resume r {{{QStringLiteral("Coût des articles"), t.cout, 0x800000},
               {QStringLiteral("Vente réalisée"), t.ventes, 0x808080},
               {QStringLiteral("Bénefice"), t.ventes - t.cout, 0x808000}},
              {}};
    // Equal dates give the one-day wording, with a single date shown.
    r.titre = debut == fin
        ? QStringLiteral("Statistique sur les ventes éffectuées du ") + affichee(debut)
        : QStringLiteral("Statistique sur les ventes du ") + affichee(debut) + QStringLiteral(" au ") + affichee(fin);
    return r;
}

QString titreGraphique(FigureStat figure, bool trimestres)
{
    const QString par = trimestres ? QStringLiteral("par trimestre") : QStringLiteral("par mois");
    switch (figure) {
    case FigureStat::Ventes:
        // %1 becomes "par mois" or "par trimestre". The trailing space is left for the year that
        // follows the title.
        return QStringLiteral("Statistique sur les montants des ventes %1 de l'année ").arg(par);
    case FigureStat::Cout:
        return QStringLiteral("Statistique sur les coûts des ventes réalisées %1 de l'année ").arg(par);
    case FigureStat::Benefice:
        return QStringLiteral("Statistique sur les bénéfices réalisés sur les ventes %1 de l'année ").arg(par);
    }
    return {};
}

} // namespace talvex
