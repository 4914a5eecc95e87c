#include "core/indexrecherche.h"

#include "core/datamodule.h"
#include "core/sqlitelike.h"

#include <QSqlQuery>
#include <QStringList>

#include <string>

namespace talvex {

namespace {

// The text is read literally by the range: printable ASCII, no wildcard, no backslash.
bool enPlage(const QString& texte)
{
    if (texte.isEmpty())
        return false;
    for (const QChar c : texte) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == u'%' || c == u'_' || c == u'\\')
            return false;
    }
    return true;
}

const QString CANDIDATS_TRIGRAMMES = QStringLiteral(
    " AND codearticle IN (SELECT rowid FROM tb_article_trigrammes WHERE tb_article_trigrammes MATCH ?)");

// The picker's candidates through the trigram index, a FTS5 query.
ConditionIndex candidatsTrigrammes(const QString& requete)
{
    ConditionIndex candidats;
    candidats.sql = CANDIDATS_TRIGRAMMES;
    candidats.valeurs = {requete};
    candidats.compte = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM tb_article_trigrammes "
                                      "WHERE tb_article_trigrammes MATCH ? LIMIT ?)");
    candidats.parcours
        = QString(CANDIDATS_TRIGRAMMES).replace(QStringLiteral(" codearticle IN"), QStringLiteral(" +codearticle IN"));
    return candidats;
}

QString entreGuillemets(QString texte)
{
    return QLatin1Char('"') + texte.replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The FTS5 query of the literal parts (between wildcards) of three code points or more,
// case-folded as the index holds them; "" when none can be used.
QString requeteTrigrammes(const QString& colonne, const QString& texte)
{
    QStringList phrases;
    for (const QString& partie : QString(texte).replace(u'_', u'%').split(u'%', Qt::SkipEmptyParts)) {
        const QString plie = plierCasse(partie);
        if (plie.toUcs4().size() < 3)
            continue;
        // Control characters are left to the plain search.
        for (const QChar c : plie) {
            if (c.unicode() < 0x20)
                return {};
        }
        phrases << entreGuillemets(plie);
    }
    if (phrases.isEmpty())
        return {};
    return colonne + QStringLiteral(" : (") + phrases.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// The longest part of the text between wildcards.
QString partieLitterale(const QString& texte)
{
    QString longue;
    for (const QString& partie : QString(texte).replace(u'_', u'%').split(u'%', Qt::SkipEmptyParts)) {
        if (partie.size() > longue.size())
            longue = partie;
    }
    return longue;
}

bool troisAlphanumeriques(const QString& texte)
{
    int suite = 0;
    for (const QChar c : texte) {
        suite = c.isLetterOrNumber() ? suite + 1 : 0;
        if (suite == 3)
            return true;
    }
    return false;
}

// More trigrams than this beginning with a text of one or two characters: too common a
// text for the index to narrow anything.
constexpr int TERMES_MAX = 1000;

// A text of one or two characters: the rows of the trigrams that begin with it (each text is
// followed by two U+0001 in the index, so every one of its characters begins a trigram).
ConditionIndex candidatsCourts(TDataModule_TALVEX& module, const QString& colonne, const QString& partie)
{
    std::u32string plie = plierCasse(partie).toStdU32String();
    if (plie.empty() || plie.back() >= 0x10FFFF)
        return {};
    for (const char32_t c : plie) {
        if (c < 0x20)
            return {};
    }
    const QString debut = QString::fromStdU32String(plie);
    // The first text after every one that begins with it, in code point order (the order of
    // the UTF-8 bytes the terms are compared by).
    plie.back() = plie.back() == 0xD7FF ? 0xE000 : plie.back() + 1;
    QStringList termes;
    module.lecturePartagee(QStringLiteral("SELECT term FROM temp.tb_article_trigrammes_termes "
                                          "WHERE term >= ? AND term < ? AND col = ? LIMIT ?"),
                           {debut, QString::fromStdU32String(plie), colonne, TERMES_MAX + 1},
                           [&termes](const QSqlQuery& q) { termes << entreGuillemets(q.value(0).toString()); });
    if (termes.size() > TERMES_MAX)
        return {};
    if (termes.isEmpty())
        return ConditionIndex {QStringLiteral(" AND 1=0"), {}, {}, {}, false, {}};
    return candidatsTrigrammes(colonne + QStringLiteral(" : (") + termes.join(QStringLiteral(" OR "))
                               + QLatin1Char(')'));
}

} // namespace

ConditionIndex candidatsArticles(TDataModule_TALVEX& module, const QString& colonne, const QString& texteSaisi)
{
    const QString partie = partieLitterale(texteSaisi);
    if (partie.isEmpty())
        return {};
    if (module.moteur() == Moteur::PostgreSQL) {
        // pg_trgm's index reads a text holding three letters or digits in a row through the
        // ILIKE itself; the pairs' index would then be evaluated on each row.
        const bool trigrammes = troisAlphanumeriques(partie);
        const QString condition = trigrammes ? module.like(colonne)
                                             : QStringLiteral("talvex_ngrammes(%1) @> talvex_ngrammes(?)").arg(colonne);
        ConditionIndex candidats;
        candidats.sql = QStringLiteral(" AND ") + condition;
        candidats.valeurs = {trigrammes ? QLatin1Char('%') + module.texteLike(partie) + QLatin1Char('%') : partie};
        candidats.compte
            = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM tb_article WHERE %1 LIMIT ?) AS c").arg(condition);
        candidats.parcours
            = QStringLiteral(" AND +codearticle IN (SELECT codearticle FROM tb_article WHERE %1)").arg(condition);
        if (trigrammes)
            candidats.estimation = QStringLiteral("SELECT talvex_part_estimee('%1', ?)").arg(colonne);
        return candidats;
    }
    const QString requete = requeteTrigrammes(colonne, texteSaisi);
    if (!requete.isEmpty())
        return candidatsTrigrammes(requete);
    return candidatsCourts(module, colonne, partie);
}

QString nomEnMinuscules()
{
    return QStringLiteral("left(lower(nom), %1)").arg(2 * NOM_MINUSCULES_ENTIER);
}

QString nomMinusculesTient(const QString& motifEnMinuscules)
{
    return QStringLiteral("(nom_minuscules LIKE %1 OR octet_length(nom) > %2)")
        .arg(motifEnMinuscules)
        .arg(NOM_MINUSCULES_ENTIER);
}

ConditionIndex plageArticles(const TDataModule_TALVEX& module, const QString& colonne, const QString& texteSaisi)
{
    if (!enPlage(texteSaisi) || !module.collationFrancaise())
        return {};
    const QString trie = module.texteTrie(colonne);
    ConditionIndex plage;
    plage.sql = QStringLiteral(" AND (%1 >= ? AND %1 < ?)").arg(trie);
    plage.valeurs = {texteSaisi.toLower(), texteSaisi + QChar(0xFFFF)};
    plage.plage = true;
    return plage;
}

ConditionIndex
conditionIndexArticles(const TDataModule_TALVEX& module, const QString& colonne, bool debut, const QString& texteSaisi)
{
    if (colonne != QLatin1String("nom") && colonne != QLatin1String("description"))
        return {};
    if (debut) {
        if (ConditionIndex plage = plageArticles(module, colonne, texteSaisi); !plage.sql.isEmpty())
            return plage;
    }
    if (module.moteur() != Moteur::SQLite)
        return {};
    const QString requete = requeteTrigrammes(colonne, texteSaisi);
    if (requete.isEmpty())
        return {};
    return candidatsTrigrammes(requete);
}

} // namespace talvex
