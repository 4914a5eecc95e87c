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
    // For the picker's candidates: the statement that counts them up to a number bound
    // after `valeurs`, and the same condition written so that the engine checks it on each
    // row of a walk in the order of names rather than reading the rows from it.
    QString compte;
    QString parcours;
    // A range of the column in the order of names (below): the rows are read along it.
    bool plage = false;
    // On PostgreSQL, the planner's estimate of the share of the articles among the
    // candidates, with `valeurs`; "" elsewhere.
    QString estimation;
};

// On PostgreSQL the index of the names' order also holds each name in small letters as
// lower() writes them, as far as nomEnMinuscules() keeps: whole for a name of up to
// NOM_MINUSCULES_ENTIER bytes, which lower() turns into twice as many characters at most.
// A walk along the names checks a text there without lowering every name it reads ("lait"
// at 1M: 41,873 names walked in 18 to 22 ms rather than 31 to 42 ms with ILIKE on each).
inline constexpr int NOM_MINUSCULES_ENTIER = 120;
QString nomEnMinuscules();
// The condition that keeps, among the rows walked (their column `nom_minuscules` being
// nomEnMinuscules()), every name that may hold a LIKE pattern given in small letters: those
// whose small letters hold it, and the names too long to be kept whole.
QString nomMinusculesTient(const QString& motifEnMinuscules);

// The range of the column in the order of names that holds every text beginning with a
// printable ASCII text (below); "" for any other text.
ConditionIndex plageArticles(const TDataModule_TALVEX& module, const QString& colonne, const QString& texteSaisi);

// The articles that can hold the text (a part of it between wildcards) in a name or a
// description, read from an index, for the picker's listings: on SQLite the trigram index
// (a text of one or two characters through the trigrams that begin with it, listed from
// temp.tb_article_trigrammes_termes), on PostgreSQL the index of characters and pairs of
// characters (talvex_ngrammes). " AND 1=0" when the index shows that no article holds it;
// "" when no index can narrow the search (no literal text, control characters, a short text
// that too many trigrams begin with).
ConditionIndex candidatsArticles(TDataModule_TALVEX& module, const QString& colonne, const QString& texteSaisi);

ConditionIndex
conditionIndexArticles(const TDataModule_TALVEX& module, const QString& colonne, bool debut, const QString& texteSaisi);

} // namespace talvex
