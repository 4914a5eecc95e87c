#pragma once

#include "core/datamodule.h"

#include <QDate>
#include <QString>

namespace talvex::bench {

// What the generated shop holds. The same options and seed give the same database.
struct OptionsBoutique
{
    quint64 graine = 20240607;
    int articles = 200000;
    int categories = 300;
    int clients = 50000;
    int fournisseurs = 500;
    int utilisateurs = 20;
    int ventes = 300000;
    int approvisionnements = 20000;
    QDate debut = QDate(2022, 1, 1);
    QDate fin = QDate(2024, 12, 31);
};

// The benchmark shops: "20k", "200k" (the default) or "1M" articles, with clients, suppliers,
// sales and supplies in proportion. Throws std::runtime_error for another size.
OptionsBoutique optionsDeTaille(const QString& taille);

// The shop database in `dossier` ("boutique.db"), built when it is missing, when it was
// built by other options or an older generator, or when the program's schema changed
// since (its tables and indexes are compared with those of a new database). A marker file
// beside it records what it holds, so that a second call returns at once. Progress goes
// to the standard error. Throws std::runtime_error on failure.
QString preparerBoutique(const QString& dossier, const OptionsBoutique& options = {}, bool forcer = false);

// Where a measure works. With TALVEX_BENCH_PG set to a postgresql:// URI (scripts/bench.sh
// --moteur=postgresql), that database, into which the shop of `fichier` is loaded when it does
// not hold it yet (a marker in the database names the shop). Otherwise a fresh copy of the
// shop's file at `copie` (its log files removed), or the file itself when `copie` is empty.
// Throws std::runtime_error on failure.
ParametresConnexion connexionDeMesure(const QString& fichier, const QString& copie);

// True when the measures run on PostgreSQL (TALVEX_BENCH_PG set).
bool mesureSurPostgres();

} // namespace talvex::bench
