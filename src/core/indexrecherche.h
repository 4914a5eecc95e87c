#pragma once

#include <QString>
#include <QVariantList>

namespace talvex {

class TDataModule_TALVEX;

// What lets the engine read only the candidates of a search on an article's name or
// description rather than every article; the case-insensitive LIKE stays the exact filter,
// so the rows are always those of the plain search.
//  - "begins with" a printable ASCII text: a range of the column in the order of names
//    (index talvex_fr), from the text in small letters to the text followed by U+FFFF,
//    which ICU places after every character: whatever their letter case, the names that
//    begin with the text lie in it.
//  - otherwise, on SQLite, the articles whose case-folded text holds every literal part of
//    the pattern of three characters or more (trigram index tb_article_trigrammes); on
//    PostgreSQL the ILIKE itself reads pg_trgm's index when it exists.
struct ConditionIndex
{
    QString sql; // "" or " AND (...)"
    QVariantList valeurs;
};

ConditionIndex
conditionIndexArticles(const TDataModule_TALVEX& module, const QString& colonne, bool debut, const QString& texteSaisi);

} // namespace talvex
