#include "core/indexrecherche.h"

#include "core/datamodule.h"
#include "core/sqlitelike.h"

#include <QStringList>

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
        phrases << QLatin1Char('"') + QString(plie).replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"');
    }
    if (phrases.isEmpty())
        return {};
    return colonne + QStringLiteral(" : (") + phrases.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

} // namespace

ConditionIndex
conditionIndexArticles(const TDataModule_TALVEX& module, const QString& colonne, bool debut, const QString& texteSaisi)
{
    if (colonne != QLatin1String("nom") && colonne != QLatin1String("description"))
        return {};
    if (debut && enPlage(texteSaisi) && module.collationFrancaise()) {
        const QString trie = module.texteTrie(colonne);
        return {QStringLiteral(" AND (%1 >= ? AND %1 < ?)").arg(trie),
                {texteSaisi.toLower(), texteSaisi + QChar(0xFFFF)}};
    }
    if (module.moteur() != Moteur::SQLite)
        return {};
    const QString requete = requeteTrigrammes(colonne, texteSaisi);
    if (requete.isEmpty())
        return {};
    return {QStringLiteral(" AND codearticle IN (SELECT rowid FROM tb_article_trigrammes "
                           "WHERE tb_article_trigrammes MATCH ?)"),
            {requete}};
}

} // namespace talvex
