#pragma once

#include "core/datamodule.h"

#include <QStringList>
#include <QVariantList>

#include <functional>

// How the reports' own statements (those of the report project) are read: in the
// engine's dialect, a master row's linked rows asked of the statement itself, and a long
// report read in one consistent snapshot.
namespace talvex::lecturesrapport {

// The names of the statement's columns, small letters, made unique ("nom", "nom_1").
QStringList colonnes(TDataModule_TALVEX& module, const QString& sql, const QVariantList& valeurs);

// True when `lien` names one column of the statement's result: a master row's own rows
// can then be asked of the statement itself (requeteLiee).
bool lienUnique(TDataModule_TALVEX& module, const QString& sql, const QVariantList& valeurs, const QString& lien);

// The statement's rows whose column `lien` equals one more bound value.
QString requeteLiee(const QString& sql, const QString& lien);

// Reads a statement's rows one at a time; `noms` receives the column names before the
// first row. `enFlux`: read as the rows come (a set drawn as it is read).
void lire(TDataModule_TALVEX& module,
          const QString& sql,
          const QVariantList& valeurs,
          QStringList& noms,
          const std::function<void(const QVariantList&)>& recevoir,
          bool enFlux = false);

// Runs `travail` inside one read-only transaction (unless one is open already): the
// report's statements see the same data from the first page to the last.
void lecturesCoherentes(TDataModule_TALVEX& module, const std::function<void()>& travail);

} // namespace talvex::lecturesrapport
