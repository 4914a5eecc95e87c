#pragma once

#include <QString>

class QSqlDatabase;
struct sqlite3;

namespace talvex {

// The collation of the texts lists sort by (names, descriptions): French order, capitals
// and accents weighed after the letters ("abricot, Banane, citron, Écran, éponge, savon,
// SAVON, Zèbre"). The same name on both engines: ICU's "fr" through QCollator on SQLite, a
// collation of the ICU provider on PostgreSQL (see schema.cpp).
inline constexpr const char* COLLATION_NOMS = "talvex_fr";

// A text with each code point case-folded, as the case-insensitive LIKE compares it.
QString plierCasse(const QString& texte);

// Installs on this connection what the program's statements and schema need: a LIKE that
// ignores letter case for every alphabet ("élodie" matches "ÉLODIE"), as PostgreSQL's
// ILIKE does ('%' and '_' keep their wildcard meaning and ESCAPE is honoured); the function
// talvex_plier (plierCasse) that fills the trigram index; the collation talvex_fr. Any
// connection that writes the articles needs them (their index and triggers use them).
void installerLikeSqlite(QSqlDatabase& base);
void installerFonctionsSqlite(sqlite3* db);

} // namespace talvex
