#pragma once

#include "core/datamodule.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <initializer_list>

namespace talvex::test {

// Each row of a query as its columns' texts joined by ':', dates as "yyyy-MM-dd HH:mm:ss"
// on both engines.
inline QStringList lignes(TDataModule_TALVEX& m, const QString& sql, const QVariantList& valeurs = {})
{
    QStringList resultat;
    m.lecturePartagee(sql, valeurs, [&resultat](const QSqlQuery& q) {
        QStringList colonnes;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            colonnes << (v.typeId() == QMetaType::QDateTime ? colonne::date(v).toString("yyyy-MM-dd HH:mm:ss")
                                                            : colonne::texte(v));
        }
        resultat << colonnes.join(':');
    });
    return resultat;
}

// The rows of several queries one after the other: what a change may touch, taken before
// and after it to find it changed nothing.
inline QStringList photo(TDataModule_TALVEX& m, std::initializer_list<const char*> requetes)
{
    QStringList tout;
    for (const char* sql : requetes)
        tout << lignes(m, QString::fromUtf8(sql));
    return tout;
}

} // namespace talvex::test
