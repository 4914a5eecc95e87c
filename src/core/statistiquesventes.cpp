#include "core/statistiquesventes.h"

#include "core/statistiques.h"

namespace talvex {

namespace {

struct PeriodeAnnee
{
    const char* libelle;
    const char* premier;
    const char* dernier;
    quint32 couleur;
};

// clang-format off
constexpr PeriodeAnnee PERIODES[] = {
    {"Janvier",   "/01/01", "/01/31", 0x800000},
    {"Février",   "/02/01", "/02/29", 0x008000},
    {"Mars",      "/03/01", "/03/31", 0x808000},
    {"Avril",     "/04/01", "/04/30", 0x800080},
    {"Mai",       "/05/01", "/05/31", 0x008080},
    {"Juin",      "/06/01", "/06/30", 0x00FF00},
    {"Juillet",   "/07/01", "/07/31", 0x0000FF},
    {"Aôut",      "/08/01", "/08/31", 0x00FFFF},
    {"Septembre", "/09/01", "/09/30", 0xFF0000},
    {"Octobre",   "/10/01", "/10/31", 0xFFFF00},
    {"Novembre",  "/11/01", "/11/30", 0x000080},
    {"Decembre",  "/12/01", "/12/31", 0xFF00FF},
    {"1er Trim",  "/01/01", "/03/31", 0xC0DCC0},
    {"2me Trim",  "/04/01", "/06/30", 0xA6CAF0},
    {"3me Trim",  "/07/01", "/09/30", 0xFFFBF0},
    {"4me Trim",  "/10/01", "/12/31", 0xA0A0A4},
};
// clang-format on

QString affichee(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

RVente_stat calculerStatistique(TDataModule_TALVEX& module, int index, const QString& annee)
{
    RVente_stat stat;
    if (index < 1 || index > static_cast<int>(std::size(PERIODES)))
        return stat;
    const PeriodeAnnee& p = PERIODES[index - 1];
    stat.libelle = QString::fromUtf8(p.libelle);
    stat.couleur = p.couleur;
    const TotauxVentes totaux
        = totauxVentes(module, annee + QString::fromLatin1(p.premier), annee + QString::fromLatin1(p.dernier));
    stat.cout = totaux.cout;
    stat.vente = totaux.ventes;
    stat.benef = totaux.benefice;
    return stat;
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
    return 0;
}

Resume resumePeriode(TDataModule_TALVEX& module, const QDate& debut, const QDate& fin)
{
    const TotauxVentes t = totauxVentes(module, debut, fin);
    Resume r {{{QStringLiteral("Coût des articles"), t.cout, 0x800000},
               {QStringLiteral("Vente réalisée"), t.ventes, 0x808080},
               {QStringLiteral("Bénefice"), t.ventes - t.cout, 0x808000}},
              {}};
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
        return QStringLiteral("Statistique sur les montants des ventes %1 de l'année ").arg(par);
    case FigureStat::Cout:
        return QStringLiteral("Statistique sur les coûts des ventes réalisées %1 de l'année ").arg(par);
    case FigureStat::Benefice:
        return QStringLiteral("Statistique sur les bénéfices réalisés sur les ventes %1 de l'année ").arg(par);
    }
    return {};
}

} // namespace talvex
