#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>

namespace talvex::curseur {

// A statement's `?` marks as PostgreSQL's numbered parameters ($1, $2 ...), those inside
// quotes left alone.
QString parametresNumerotes(const QString& sql);

// True when the PostgreSQL connection is inside a transaction block.
bool dansUneTransaction(const QSqlDatabase& base);

// Declares the cursor `nom` over `sql` with its values bound by the server: the planner
// then prefers the plans whose first rows come at once. Runs inside the current
// transaction; returns the server's error, if any.
QSqlError declarer(const QSqlDatabase& base, const QString& nom, const QString& sql, const QVariantList& valeurs);

} // namespace talvex::curseur
