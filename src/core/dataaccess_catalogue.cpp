// Catalogue: categories, articles and their stock.

#include "core/dataaccess.h"

#include "core/dataaccess_commun.h"
#include "core/errors.h"

#include <algorithm>

namespace talvex {

using namespace acces;

namespace {

// The article key gets the full 64-bit ceiling, while the category table keeps Table's default
// 32-bit one.
const Table TABLE_ARTICLE = {"tb_article", "codearticle", std::numeric_limits<qint64>::max()};
const Table TABLE_CATEGORIE = {"tb_categorie", "code"};

// Reads by position from a "SELECT * FROM tb_article" row, so positions follow the table's column
// order; position 8 is not read. The category is kept as the decimal text of its number.
std::unique_ptr<TArticle> lireArticle(const QSqlQuery& q)
{
    auto a = std::make_unique<TArticle>();
    a->codearticle = texte(q, 0);
    a->nom = texte(q, 1);
    a->description = texte(q, 2);
    a->prixachat = colonne::reel(q.value(3));
    a->prixvente = colonne::reel(q.value(4));
    a->categorie = QString::number(colonne::entier(q.value(5)));
    a->datefab = colonne::date(q.value(6));
    a->dateexp = colonne::date(q.value(7));
    a->cantstock = entier32(q, 9);
    a->cantstockmin = entier32(q, 10);
    return a;
}

std::unique_ptr<TCategorie> lireCategorie(const QSqlQuery& q)
{
    auto c = std::make_unique<TCategorie>();
    c->code = entier32(q, 0);
    c->description = texte(q, 1);
    return c;
}

} // namespace

// Any value other than the two named orders returns an empty list without running a statement. No
// filter: every category, sorted on description (descending for Decroissant), then on the key.
TListeCategorie TAccesDonneesuite::listerCategories(OrdreCategories ordre) const
{
    if (ordre != OrdreCategories::Decroissant && ordre != OrdreCategories::Croissant)
        return {};
    const Critere critere {Filtre::Aucun, nullptr, Forme::Debut, "description", ordre == OrdreCategories::Decroissant};
    return lireListe<TListeCategorie>(m_module, selection(m_module, TABLE_CATEGORIE, critere, {}), lireCategorie);
}

// Both the mode and the field are checked before any statement, and an unknown value of either
// gives an empty list. A code search leaves colonne and tri null, so it matches the key's decimal
// text and sorts on the key alone. For example, Code + Commencant + "12" finds 12, 120 and 1234.
TListeArticles TAccesDonneesuite::chercherArticles(ChampArticle champ, ModeArticle mode, const QString& texte) const
{
    const PlansDesValeurs plans(m_module);
    Critere critere;
    switch (mode) {
    case ModeArticle::Commencant:
        critere.forme = Forme::Debut;
        break;
    case ModeArticle::Contenant:
        critere.forme = Forme::Contient;
        break;
    case ModeArticle::Egal:
        critere.forme = Forme::Egal;
        break;
    default:
        return {};
    }
    switch (champ) {
    case ChampArticle::Nom:
        critere.filtre = Filtre::Texte;
        critere.colonne = critere.tri = "nom";
        break;
    case ChampArticle::Code:
        critere.filtre = Filtre::Nombre;
        break;
    case ChampArticle::Description:
        critere.filtre = Filtre::Texte;
        critere.colonne = critere.tri = "description";
        break;
    default:
        return {};
    }
    return lireListe<TListeArticles>(m_module, selection(m_module, TABLE_ARTICLE, critere, texte), lireArticle);
}

std::unique_ptr<TArticle> TAccesDonneesuite::getArticleParCode(const QString& code) const
{
    // Uses SELECT * because lireArticle reads by position; lirePremier keeps only the first row,
    // and gives null when there is none.
    static const QString SQL = QStringLiteral("SELECT * FROM tb_article WHERE codearticle=?");
    return lirePremier(m_module, SQL, {valeur::code(code)}, lireArticle);
}

TCategorie TAccesDonneesuite::getCategorieParCode(const QString& code) const
{
    static const QString SQL = QStringLiteral("SELECT * FROM tb_categorie WHERE code=?");
    const auto categorie = lirePremier(m_module, SQL, {valeur::code(code)}, lireCategorie);
    // A missing row yields a default-built TCategorie, whose code is 0.
    return categorie ? *categorie : TCategorie {};
}

namespace {

// An unknown direction returns false without writing. The quantity is bound before the code to
// match the placeholders' order.
bool deplacerStock(TDataModule_TALVEX& module, SensStock sens, qint64 code, qint32 quantite)
{
    static const QString ENTREE = QStringLiteral("UPDATE tb_article SET cantstock=cantstock+? WHERE (codearticle=?)");
    static const QString SORTIE = QStringLiteral("UPDATE tb_article SET cantstock=cantstock-? WHERE (codearticle=?)");
    if (sens != SensStock::Entree && sens != SensStock::Sortie)
        return false;
    return module.ecriturePartagee(sens == SensStock::Entree ? ENTREE : SORTIE, {quantite, code});
}

} // namespace

bool TAccesDonneesuite::mouvementerStock(SensStock sens, const QString& codeArticle, qint32 quantite) const
{
    return deplacerStock(m_module, sens, valeur::code(codeArticle), quantite);
}

// Every code is converted before the first write, so a code that is not a number raises before any
// stock moves. stable_sort keeps repeated codes in the order given; for example, codes 30, 7, 30
// are applied as 7, 30, 30. The result of each move is ignored.
void TAccesDonneesuite::mouvementerStocks(SensStock sens, const std::vector<MouvementStock>& mouvements) const
{
    std::vector<std::pair<qint64, qint32>> parCode;
    parCode.reserve(mouvements.size());
    for (const MouvementStock& m : mouvements)
        parCode.emplace_back(valeur::code(m.codeArticle), m.quantite);
    std::stable_sort(parCode.begin(), parCode.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [code, quantite] : parCode)
        deplacerStock(m_module, sens, code, quantite);
}

qint64 TAccesDonneesuite::nombreArticles() const
{
    return colonne::entier(m_module.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_article")));
}

// The after-code placeholder comes first, then LIMIT, so the values are appended in that order.
// Column 0 gives both the label's number and its text. For a batch of 50, the next call passes the
// last numero returned as `apres`.
std::vector<TArticleEtiquette> TAccesDonneesuite::articlesEtiquettes(std::optional<qint64> apres, int nombre) const
{
    static const QString DEPUIS_LE_DEBUT
        = QStringLiteral("SELECT codearticle, nom, prixventeunitaire FROM tb_article ORDER BY codearticle LIMIT ?");
    static const QString APRES = QStringLiteral(
        "SELECT codearticle, nom, prixventeunitaire FROM tb_article WHERE codearticle>? ORDER BY codearticle LIMIT ?");
    std::vector<TArticleEtiquette> etiquettes;
    QVariantList valeurs;
    if (apres)
        valeurs << *apres;
    valeurs << nombre;
    m_module.lecturePartagee(apres ? APRES : DEPUIS_LE_DEBUT, valeurs, [&etiquettes](const QSqlQuery& q) {
        etiquettes.push_back({colonne::entier(q.value(0)),
                              colonne::texte(q.value(0)),
                              colonne::texte(q.value(1)),
                              colonne::reel(q.value(2))});
    });
    return etiquettes;
}

} // namespace talvex
