/*
 * Lists every recorded sale or supply of one kind for the review grid: lire() reads all their
 * numbers, ascending, into m_numeros, and rangee() reads the rows for those numbers a page of
 * TAILLE_PAGE at a time, keeping the pages in m_pages. Positions are indexes into m_numeros, so
 * lire() must run before rangee(), numero() or position() can return anything, and each call of
 * lire() drops the cached pages. oublier() makes a page be read again; premierDuJour() maps a day
 * to a position through position(), whose binary search relies on the ascending order.
 */
#include "core/listemouvements.h"

#include "core/datamodule.h"
#include "core/tablesmouvements.h"

#include <QSqlQuery>

#include <algorithm>

namespace talvex {

namespace {

// Pages kept at most; beyond, the oldest reading is forgotten as a whole.
constexpr std::size_t PAGES_GARDEES = 64;

// The numbers of a text "12,13,-4": integers separated by commas.
std::vector<qint64> nombresDuTexte(const QString& texte)
{
    std::vector<qint64> nombres;
    // One slot per comma plus one: "12,13,-4" reserves 3.
    nombres.reserve(static_cast<std::size_t>(texte.count(QLatin1Char(',')) + 1));
    qint64 nombre = 0;
    bool negatif = false;
    bool chiffres = false;
    // Keeps a piece only when it had a digit, so "12,,3" gives {12, 3}; then resets for the next
    // piece.
    const auto garder = [&] {
        if (chiffres)
            nombres.push_back(negatif ? -nombre : nombre);
        nombre = 0;
        negatif = false;
        chiffres = false;
    };
    for (const QChar c : texte) {
        if (c == QLatin1Char(',')) {
            garder();
        } else if (c == QLatin1Char('-')) {
            // A minus anywhere in a piece makes the whole piece negative.
            negatif = true;
        } else {
            // Builds the number digit by digit: "-4" ends with negatif set and nombre 4, kept as
            // -4.
            nombre = nombre * 10 + c.digitValue();
            chiffres = true;
        }
    }
    // The last piece has no comma after it; an empty text keeps nothing.
    garder();
    return nombres;
}

} // namespace

TListeMouvements::TListeMouvements(GenreMouvement genre, TDataModule_TALVEX& module)
    : m_genre(genre)
    , m_module(module)
{
}

void TListeMouvements::lire()
{
    const TablesMouvement& c = tablesMouvement(m_genre);
    std::vector<qint64> numeros;
    if (m_module.moteur() == Moteur::PostgreSQL) {
        // The numbers come as one text: the driver hands a plain read row by row, and 1.5
        // million rows took 250 ms of the program's time (360 to 540 ms to open the review).
        const QString texte = colonne::texte(m_module.valeurUnique(
            QStringLiteral("SELECT string_agg(%1::text, ',') FROM (SELECT %1 FROM %2 ORDER BY %1) AS n")
                .arg(c.cle, c.table)));
        numeros = nombresDuTexte(texte);
        // The server aggregates the rows in the order they are read; should it not, the
        // order is restored here.
        if (!std::is_sorted(numeros.begin(), numeros.end()))
            std::sort(numeros.begin(), numeros.end());
    } else {
        numeros.reserve(static_cast<std::size_t>(
            colonne::entier(m_module.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)))));
        m_module.lecturePartagee(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(c.cle, c.table),
                                 {},
                                 [&numeros](const QSqlQuery& q) { numeros.push_back(q.value(0).toLongLong()); });
    }
    // The numbers are replaced only once fully read.
    m_numeros = std::move(numeros);
    // Cached pages are keyed by position, which the new numbers may shift.
    m_pages.clear();
}

const RangeeMouvement& TListeMouvements::rangee(int i) const
{
    // Row 450 is on page 2, which covers rows 400 to 599, at slot 50.
    const int page = i / TAILLE_PAGE;
    auto trouvee = m_pages.find(page);
    if (trouvee == m_pages.end()) {
        // All pages are dropped at once, not just the oldest.
        if (m_pages.size() >= PAGES_GARDEES)
            m_pages.clear();
        const TablesMouvement& c = tablesMouvement(m_genre);
        const auto premier = static_cast<std::size_t>(page) * TAILLE_PAGE;
        // The last page is cut at the last number: with 450 numbers, page 2 spans rows 400 to 449.
        const auto dernier = std::min(premier + TAILLE_PAGE, m_numeros.size()) - 1;
        std::vector<RangeeMouvement> rangees;
        // One query reads the key range from the page's first number to its last.
        m_module.lecturePartagee(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 BETWEEN ? AND ? ORDER BY %1")
                                     .arg(c.cle, c.date, c.utilisateur, c.montant, c.table),
                                 {m_numeros[premier], m_numeros[dernier]},
                                 [&rangees](const QSqlQuery& q) {
                                     rangees.push_back({q.value(0).toLongLong(),
                                                        colonne::date(q.value(1)),
                                                        colonne::entier(q.value(2)),
                                                        colonne::reel(q.value(3))});
                                 });
        // Rows deleted since the numbers were read stay listed, empty but for their number.
        std::vector<RangeeMouvement> page_(dernier - premier + 1);
        std::size_t j = 0;
        for (std::size_t k = premier; k <= dernier; ++k) {
            // Both lists ascend; rows in the range that were added since lire() are skipped here.
            while (j < rangees.size() && rangees[j].numero < m_numeros[k])
                ++j;
            page_[k - premier] = j < rangees.size() && rangees[j].numero == m_numeros[k]
                ? rangees[j]
                : RangeeMouvement {m_numeros[k], {}, 0, 0};
        }
        trouvee = m_pages.emplace(page, std::move(page_)).first;
    }
    // at() throws when the slot lies beyond a short last page.
    return trouvee->second.at(static_cast<std::size_t>(i % TAILLE_PAGE));
}

void TListeMouvements::oublier(int i)
{
    // Drops the whole page holding row i, so all its rows are read again.
    m_pages.erase(i / TAILLE_PAGE);
}

int TListeMouvements::position(qint64 numero) const
{
    const auto trouve = std::lower_bound(m_numeros.begin(), m_numeros.end(), numero);
    if (trouve == m_numeros.end() || *trouve != numero)
        return -1;
    return static_cast<int>(trouve - m_numeros.begin());
}

int TListeMouvements::premierDuJour(const QDate& jour) const
{
    if (!jour.isValid())
        return -1;
    const TablesMouvement& c = tablesMouvement(m_genre);
    // The day is the half-open interval from midnight to the next midnight.
    const QVariant premier = m_module.valeurUnique(
        QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 >= ? AND %3 < ?").arg(c.cle, c.table, c.date),
        {valeur::jour(jour), valeur::jour(jour.addDays(1))});
    // MIN over no rows gives NULL.
    if (!premier.isValid() || premier.isNull())
        return -1;
    // A number written since lire() is not listed, giving -1.
    return position(colonne::entier(premier));
}

QList<RangeeLigne> TListeMouvements::lignes(qint64 numero) const
{
    const TablesMouvement& c = tablesMouvement(m_genre);
    QList<RangeeLigne> resultat;
    // Lines come in the order of their id column.
    m_module.lecturePartagee(QStringLiteral("SELECT %1, codearticle, %2, %3 FROM %4 WHERE %5=? ORDER BY %1")
                                 .arg(c.id, c.quantite, c.prix, c.lignes, c.cle),
                             {numero},
                             [&resultat](const QSqlQuery& q) {
                                 resultat.append({colonne::entier(q.value(0)),
                                                  colonne::texte(q.value(1)),
                                                  static_cast<qint32>(colonne::entier(q.value(2))),
                                                  colonne::reel(q.value(3))});
                             });
    return resultat;
}

} // namespace talvex
