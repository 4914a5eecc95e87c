#include "core/modelecatalogue.h"

#include "core/articles.h"
#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/indexrecherche.h"
#include "core/montants.h"
#include "core/plagescodes.h"

#include <QSqlQuery>

#include <algorithm>

namespace talvex {

namespace {

const QString COLONNES = QStringLiteral(
    "SELECT codearticle, nom, description, categorie, prixachatuniataire, prixventeunitaire, cantstock, "
    "cantstockmin, datefab, dateexp FROM tb_article ");

// Pages kept around the last one read; beyond, the farthest are forgotten.
constexpr std::size_t PAGES_GARDEES = 64;
// The grid shows one line of a cell: a longer text is cut there.
constexpr int CARACTERES_AFFICHES = 300;

QString jour(const QVariant& v)
{
    const QDateTime d = colonne::date(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString ligneUnique(const QVariant& v)
{
    QString t = colonne::texte(v).left(CARACTERES_AFFICHES);
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.remove(QLatin1Char('\r'));
    return t;
}

} // namespace

TModeleCatalogue::TModeleCatalogue(QObject* parent)
    : TModeleCatalogue(TDataModule_TALVEX::courant(), parent)
{
}

TModeleCatalogue::TModeleCatalogue(TDataModule_TALVEX& module, QObject* parent)
    : TModeleGrille({QStringLiteral("CODE"),
                     QStringLiteral("NOM"),
                     QStringLiteral("DESCRIPTION"),
                     QStringLiteral("CODE CAT."),
                     QStringLiteral("P. ACHAT UNI."),
                     QStringLiteral("P. VENTE UNI."),
                     QStringLiteral("QT. STOCK"),
                     QStringLiteral("STOCK MIN."),
                     QStringLiteral("D. FABRIC."),
                     QStringLiteral("D. EXPIRE.")},
                    {Nom, Description},
                    parent)
    , m_module(module)
{
}

void TModeleCatalogue::ouvrir()
{
    beginResetModel();
    m_pages.clear();
    m_nombre = static_cast<int>(TAccesDonneesuite(m_module).nombreArticles());
    endResetModel();
}

QString TModeleCatalogue::texte(int ligne, int colonne) const
{
    if (ligne < 0 || ligne >= m_nombre || colonne < 0 || colonne >= NombreColonnes)
        return {};
    const Page& p = page(ligne / TAILLE_PAGE);
    const auto i = static_cast<std::size_t>(ligne % TAILLE_PAGE);
    return i < p.size() ? p[i].cellules.at(colonne) : QString();
}

QString TModeleCatalogue::code(int ligne) const
{
    return texte(ligne, Code);
}

const TModeleCatalogue::Page& TModeleCatalogue::page(int numero) const
{
    if (auto trouvee = m_pages.find(numero); trouvee != m_pages.end())
        return trouvee->second;
    Page lue = lirePage(numero);
    if (m_pages.size() >= PAGES_GARDEES) {
        // Forget the pages farthest from this one.
        std::vector<int> numeros;
        for (const auto& [n, _] : m_pages)
            numeros.push_back(n);
        std::sort(numeros.begin(), numeros.end(), [numero](int a, int b) {
            return std::abs(a - numero) > std::abs(b - numero);
        });
        for (std::size_t i = 0; i < numeros.size() / 2; ++i)
            m_pages.erase(numeros[i]);
    }
    return m_pages.emplace(numero, std::move(lue)).first->second;
}

TModeleCatalogue::Page TModeleCatalogue::lire(const QString& fin, const QVariantList& valeurs) const
{
    Page page;
    page.reserve(TAILLE_PAGE);
    m_module.lecturePartagee(COLONNES + fin, valeurs, [&page](const QSqlQuery& q) {
        Ligne l;
        l.numero = colonne::entier(q.value(0));
        l.cellules = {colonne::texte(q.value(0)),
                      ligneUnique(q.value(1)),
                      ligneUnique(q.value(2)),
                      colonne::texte(q.value(3)),
                      texteMontant(colonne::reel(q.value(4))),
                      texteMontant(colonne::reel(q.value(5))),
                      colonne::texte(q.value(6)),
                      colonne::texte(q.value(7)),
                      jour(q.value(8)),
                      jour(q.value(9))};
        page.push_back(std::move(l));
    });
    return page;
}

TModeleCatalogue::Page TModeleCatalogue::lirePage(int numero) const
{
    // Beside a page already read, the next rows are found on the key; elsewhere (a jump of
    // the scroll bar) by their rank.
    if (auto avant = m_pages.find(numero - 1); avant != m_pages.end() && avant->second.size() == TAILLE_PAGE) {
        return lire(QStringLiteral("WHERE codearticle>? ORDER BY codearticle LIMIT ?"),
                    {avant->second.back().numero, TAILLE_PAGE});
    }
    if (auto apres = m_pages.find(numero + 1); apres != m_pages.end() && !apres->second.empty()) {
        Page p = lire(QStringLiteral("WHERE codearticle<? ORDER BY codearticle DESC LIMIT ?"),
                      {apres->second.front().numero, TAILLE_PAGE});
        std::reverse(p.begin(), p.end());
        return p;
    }
    const int premiere = numero * TAILLE_PAGE;
    if (premiere + TAILLE_PAGE >= m_nombre && numero > 0) {
        // The last page, read from the end.
        const int nombre = m_nombre - premiere;
        Page p = lire(QStringLiteral("ORDER BY codearticle DESC LIMIT ?"), {nombre});
        std::reverse(p.begin(), p.end());
        return p;
    }
    // The key at the page's rank is found on the codes alone, counted from the nearer end
    // (an index-only walk on PostgreSQL, which otherwise read every row skipped: 150 ms for
    // a jump at 1M).
    const int depuisLaFin = m_nombre - 1 - premiere;
    const bool parLaFin = depuisLaFin < premiere;
    return lire(QStringLiteral("WHERE codearticle>=(SELECT codearticle FROM tb_article ORDER BY codearticle%1 "
                               "LIMIT 1 OFFSET ?) ORDER BY codearticle LIMIT ?")
                    .arg(parLaFin ? QStringLiteral(" DESC") : QString()),
                {parLaFin ? depuisLaFin : premiere, TAILLE_PAGE});
}

int TModeleCatalogue::ligneDuCode(qint64 code) const
{
    const qint64 avant = colonne::entier(
        m_module.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_article WHERE codearticle<?"), {code}));
    return avant < m_nombre ? static_cast<int>(avant) : -1;
}

std::optional<qint64> TModeleCatalogue::premierCode(Champ champ, Comparaison comparaison, const QString& mot) const
{
    const PlansDesValeurs plans(m_module);
    const QString cherche = majusculesAZ(mot);
    const bool pg = m_module.moteur() == Moteur::PostgreSQL;
    if (champ == Champ::Code && comparaison != Comparaison::Contenant) {
        // Digits: the codes that begin with them sit in a few ranges of the key.
        if (comparaison == Comparaison::Coincidant) {
            bool ok = false;
            const qint64 code = cherche.toLongLong(&ok);
            if (!ok || QString::number(code) != cherche)
                return std::nullopt;
            const QVariant v = m_module.valeurUnique(
                QStringLiteral("SELECT codearticle FROM tb_article WHERE codearticle=?"), {code});
            return v.isValid() ? std::optional<qint64>(colonne::entier(v)) : std::nullopt;
        }
        if (const auto plages = plagesDuPrefixe(cherche)) {
            for (const PlageCodes& p : *plages) {
                const QVariant v = m_module.valeurUnique(
                    QStringLiteral("SELECT MIN(codearticle) FROM tb_article WHERE codearticle BETWEEN ? AND ?"),
                    {p.debut, p.fin});
                if (v.isValid() && !v.isNull())
                    return colonne::entier(v);
            }
            return std::nullopt;
        }
    }
    static const char* const COLONNE[] = {"CAST(codearticle AS TEXT)", "nom", "description"};
    // Only a to z change case: SQLite's upper() knows no other letter, and PostgreSQL's
    // does the same under the "C" collation.
    QString valeur = QStringLiteral("upper(%1%2)")
                         .arg(QString::fromLatin1(COLONNE[static_cast<int>(champ)]),
                              pg ? QStringLiteral(" COLLATE \"C\"") : QString());
    const QString position = (pg ? QStringLiteral("strpos(%1, ?)") : QStringLiteral("instr(%1, ?)")).arg(valeur);
    QString condition;
    switch (comparaison) {
    case Comparaison::Commencant:
        condition = position + QStringLiteral("=1");
        break;
    case Comparaison::Contenant:
        condition = position + QStringLiteral(">0");
        break;
    case Comparaison::Coincidant:
        condition = valeur + QStringLiteral("=?");
        break;
    }
    QVariantList valeurs {cherche};
    // A name or description that begins with a plain text, or equals it, lies in the text's
    // range of the order of names, whatever the case of its letters: the range is read on
    // its index, then the first code taken among the few rows that match. Walking every
    // article in the order of codes read the whole table when none matched (463 ms at 1M).
    ConditionIndex plage;
    if (champ != Champ::Code && comparaison != Comparaison::Contenant)
        plage = plageArticles(m_module, QString::fromLatin1(COLONNE[static_cast<int>(champ)]), mot);
    if (!plage.sql.isEmpty()) {
        condition += plage.sql;
        valeurs += plage.valeurs;
    }
    // "+codearticle": the order of codes is not read from the key, which would walk the
    // table rather than the range.
    const QVariant v = m_module.valeurUnique(
        QStringLiteral("SELECT codearticle FROM tb_article WHERE %1 ORDER BY %2 LIMIT 1")
            .arg(condition, plage.sql.isEmpty() ? QStringLiteral("codearticle") : QStringLiteral("+codearticle")),
        valeurs);
    return v.isValid() && !v.isNull() ? std::optional<qint64>(colonne::entier(v)) : std::nullopt;
}

int TModeleCatalogue::rechercher(Champ champ, Comparaison comparaison, const QString& mot) const
{
    const auto code = premierCode(champ, comparaison, mot);
    return code ? ligneDuCode(*code) : -1;
}

} // namespace talvex
