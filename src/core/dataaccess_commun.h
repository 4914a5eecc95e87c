#pragma once

// What the data-access files share: the tables, the search criteria, how a search becomes
// a statement and how rows become records. Private to src/core/dataaccess*.cpp.

#include "core/datamodule.h"
#include "core/records.h"

#include <QSqlQuery>

#include <limits>
#include <memory>
#include <utility>

namespace talvex::acces {

enum class Forme { Debut, Contient, Egal };

// How a search selects its rows: not at all, by a text LIKE, by a LIKE on a number's
// decimal text, or by equality with a code.
enum class Filtre { Aucun, Texte, Nombre, Code };

struct Critere
{
    Filtre filtre = Filtre::Aucun;
    // The column searched; none: the table's key.
    const char* colonne = nullptr;
    Forme forme = Forme::Debut;
    // The text column ordered on before the key; none: the key alone.
    const char* tri = nullptr;
    bool descendant = false;
};

struct Table
{
    const char* nom;
    const char* cle;
    // The largest key the column can hold (article codes are 64-bit, other keys 32-bit).
    qint64 cleMaximale = std::numeric_limits<qint32>::max();
};

QString latin1(const char* s);

// The LIKE pattern of a search. '%' and '_' typed by the user stay wildcards; a backslash
// stays an ordinary character, which PostgreSQL's LIKE would otherwise read as an escape.
QString motif(const TDataModule_TALVEX& module, const QString& texteSaisi, Forme forme);

struct Selection
{
    QString sql;
    QVariantList valeurs;
};

// "SELECT * FROM table [WHERE (...)] ORDER BY [text column,] key": the key breaks ties so
// that both engines return equal rows in the same order.
Selection selection(const TDataModule_TALVEX& module, const Table& table, const Critere& critere, const QString& texte);

// A criterion looked up in a table of criteria that starts at `premier`; none when out of range.
template<typename Numero, std::size_t N>
const Critere* critereNumero(const Critere (&criteres)[N], Numero numero, Numero premier)
{
    const int i = static_cast<int>(numero) - static_cast<int>(premier);
    if (i < 0 || i >= static_cast<int>(N))
        return nullptr;
    return &criteres[i];
}

template<typename Liste, typename Lecteur>
Liste lireListe(TDataModule_TALVEX& module, const Selection& s, Lecteur lire)
{
    Liste liste;
    module.lecturePartagee(s.sql, s.valeurs, [&liste, &lire](const QSqlQuery& q) {
        if (auto record = lire(q))
            liste.ajouter(std::move(record));
    });
    return liste;
}

template<typename Lecteur>
auto lirePremier(TDataModule_TALVEX& module, const QString& sql, const QVariantList& valeurs, Lecteur lire)
{
    decltype(lire(std::declval<const QSqlQuery&>())) premier {};
    module.lecturePartagee(sql, valeurs, [&premier, &lire](const QSqlQuery& q) {
        if (!premier)
            premier = lire(q);
    });
    return premier;
}

QString texte(const QSqlQuery& q, int position);
qint32 entier32(const QSqlQuery& q, int position);

} // namespace talvex::acces
