#pragma once

#include "core/corrections.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <unordered_map>
#include <vector>

namespace talvex {

class TDataModule_TALVEX;

// A sale or supply as the review windows list it.
struct RangeeMouvement
{
    qint64 numero = 0;
    QDateTime date;
    qint64 utilisateur = 0;
    double montant = 0;
};

// One of its lines.
struct RangeeLigne
{
    qint64 id = 0;
    QString article;
    qint32 quantite = 0;
    double prix = 0;

    double sousTotal() const { return quantite * prix; }
};

// Every recorded sale or supply, by number ascending, for a grid that can hold them all:
// the numbers are read once, the rows a page at a time as the grid shows them, so that a
// shop of any size lists at once and any row is reached without reading those before it.
class TListeMouvements
{
public:
    static constexpr int TAILLE_PAGE = 200;

    TListeMouvements(GenreMouvement genre, TDataModule_TALVEX& module);

    GenreMouvement genre() const { return m_genre; }

    // Reads the numbers again; forgets every row read.
    void lire();
    int nombre() const { return static_cast<int>(m_numeros.size()); }
    qint64 numero(int i) const { return m_numeros.at(static_cast<std::size_t>(i)); }
    // Row `i` (0 to nombre() - 1), its page read when needed.
    const RangeeMouvement& rangee(int i) const;
    // Forgets row `i` as read, so that it is read again (after a correction).
    void oublier(int i);

    // The position of a number; -1 when it is not listed.
    int position(qint64 numero) const;
    // The position of the first one (in number order) dated that day; -1 when none.
    int premierDuJour(const QDate& jour) const;

    // The lines of sale or supply `numero`, in the order they were written.
    QList<RangeeLigne> lignes(qint64 numero) const;

private:
    GenreMouvement m_genre;
    TDataModule_TALVEX& m_module;
    std::vector<qint64> m_numeros;
    mutable std::unordered_map<int, std::vector<RangeeMouvement>> m_pages;
};

} // namespace talvex
