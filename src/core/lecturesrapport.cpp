#include "core/lecturesrapport.h"

#include "core/sqlitelike.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace talvex::lecturesrapport {

namespace {

QStringList nomsDeColonnes(const QSqlRecord& enregistrement)
{
    // SQLite names a column met twice inside a parenthesised join "nom:1": the name is "nom".
    static const QRegularExpression suffixeSqlite(QStringLiteral(":\\d+$"));
    QStringList noms;
    for (int i = 0; i < enregistrement.count(); ++i) {
        const QString nom = enregistrement.fieldName(i).toLower().remove(suffixeSqlite);
        QString unique = nom;
        for (int n = 1; noms.contains(unique); ++n)
            unique = nom + QLatin1Char('_') + QString::number(n);
        noms << unique;
    }
    return noms;
}

// A project's statement sorts names "COLLATE talvex_fr"; on a server without that collation
// (PostgreSQL without ICU) the module's own order of names stands in for it.
QString dansLeDialecte(const TDataModule_TALVEX& module, const QString& sql)
{
    if (module.collationFrancaise())
        return sql;
    static const QRegularExpression collation(QStringLiteral("COLLATE\\s+%1\\b").arg(QLatin1String(COLLATION_NOMS)),
                                              QRegularExpression::CaseInsensitiveOption);
    return QString(sql).replace(collation, module.texteTrie(QString()).trimmed());
}

} // namespace

QStringList colonnes(TDataModule_TALVEX& module, const QString& sql, const QVariantList& valeurs)
{
    return nomsDeColonnes(module.colonnesDe(dansLeDialecte(module, sql), valeurs));
}

bool lienUnique(TDataModule_TALVEX& module, const QString& sql, const QVariantList& valeurs, const QString& lien)
{
    const QStringList noms = colonnes(module, sql, valeurs);
    return noms.contains(lien) && !noms.contains(lien + QStringLiteral("_1"));
}

QString requeteLiee(const QString& sql, const QString& lien)
{
    return QStringLiteral("SELECT * FROM (%1) lies WHERE lies.%2 = ?").arg(sql, lien);
}

void lire(TDataModule_TALVEX& module,
          const QString& sql,
          const QVariantList& valeurs,
          QStringList& noms,
          const std::function<void(const QVariantList&)>& recevoir,
          bool enFlux)
{
    QVariantList ligne;
    const auto lecture = enFlux ? &TDataModule_TALVEX::lectureEnFlux : &TDataModule_TALVEX::lecturePartagee;
    (module.*lecture)(dansLeDialecte(module, sql), valeurs, [&](const QSqlQuery& q) {
        const QSqlRecord enregistrement = q.record();
        if (noms.isEmpty())
            noms = nomsDeColonnes(enregistrement);
        ligne.clear();
        ligne.reserve(enregistrement.count());
        for (int i = 0; i < enregistrement.count(); ++i)
            ligne << enregistrement.value(i);
        recevoir(ligne);
    });
}

void lecturesCoherentes(TDataModule_TALVEX& module, const std::function<void()>& travail)
{
    if (module.enTransaction()) {
        travail();
        return;
    }
    // A read transaction only: SQLite's deferred BEGIN takes no write lock, so sales go on
    // at the other workstations while a long report is drawn.
    module.executerDirect(module.moteur() == Moteur::PostgreSQL
                              ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                              : QStringLiteral("BEGIN"));
    try {
        travail();
    } catch (...) {
        try {
            module.executerDirect(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
    module.executerDirect(QStringLiteral("COMMIT"));
}

} // namespace talvex::lecturesrapport
