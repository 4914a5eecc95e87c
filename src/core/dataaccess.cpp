#include "core/dataaccess.h"

#include "core/dataaccess_commun.h"
#include "core/errors.h"
#include "core/indexrecherche.h"
#include "core/plagescodes.h"

#include <optional>

// The constructors and what the domain files share; the operations live in
// dataaccess_catalogue.cpp, dataaccess_ventes.cpp, dataaccess_parties.cpp and
// dataaccess_utilisateurs.cpp.

namespace talvex {

namespace acces {

QString latin1(const char* s)
{
    return QString::fromLatin1(s);
}

QString motif(const TDataModule_TALVEX& module, const QString& texteSaisi, Forme forme)
{
    const QString texte = module.texteLike(texteSaisi);
    switch (forme) {
    case Forme::Debut:
        return texte + QLatin1Char('%');
    case Forme::Contient:
        return QLatin1Char('%') + texte + QLatin1Char('%');
    case Forme::Egal:
        break;
    }
    return texte;
}

namespace {

// A text column in an ORDER BY: the same French order on both engines, with null values
// before every text (SQLite's rule).
QString triTexte(const TDataModule_TALVEX& module, const QString& colonne, bool descendant)
{
    return module.texteTrie(colonne)
        + (descendant ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
}

// A code search "begins with": one index range per length of code, read in order,
// where a LIKE on the codes' text would read the whole table.
std::optional<Selection> selectionParPlages(const Table& table, const QString& texte)
{
    const auto plages = plagesDuPrefixe(texte, table.cleMaximale);
    if (!plages)
        return std::nullopt;
    const QString partie
        = QStringLiteral("SELECT * FROM %1 WHERE %2 BETWEEN ? AND ?").arg(latin1(table.nom), latin1(table.cle));
    QStringList parties;
    QVariantList bornes;
    for (const PlageCodes& p : *plages) {
        parties << partie;
        bornes << p.debut << p.fin;
    }
    if (parties.isEmpty()) { // a prefix longer than any key: an empty range
        parties << partie;
        bornes << 1 << 0;
    }
    return Selection {parties.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"), bornes};
}

} // namespace

Selection selection(const TDataModule_TALVEX& module, const Table& table, const Critere& critere, const QString& texte)
{
    Selection s {QStringLiteral("SELECT * FROM ") + latin1(table.nom), {}};
    const QString colonne = latin1(critere.colonne ? critere.colonne : table.cle);
    switch (critere.filtre) {
    case Filtre::Aucun:
        break;
    case Filtre::Texte:
        s.sql += QStringLiteral(" WHERE (") + module.like(colonne) + QLatin1Char(')');
        s.valeurs << motif(module, texte, critere.forme);
        if (qstrcmp(table.nom, "tb_article") == 0 && critere.forme != Forme::Egal) {
            const ConditionIndex index = conditionIndexArticles(module, colonne, critere.forme == Forme::Debut, texte);
            s.sql += index.sql;
            s.valeurs += index.valeurs;
        }
        break;
    case Filtre::Nombre:
        if (!critere.colonne && !critere.tri && critere.forme == Forme::Debut) {
            if (auto plages = selectionParPlages(table, texte))
                return std::move(*plages);
        }
        if (!critere.colonne && module.moteur() == Moteur::SQLite) {
            // A scan of the table reads every row whole; the keys alone lie in its
            // narrowest index, and only the rows found are read.
            s.sql += QStringLiteral(" WHERE %1 IN (SELECT %1 FROM %2 WHERE %3)")
                         .arg(colonne, latin1(table.nom), module.likeNombre(colonne));
        } else {
            s.sql += QStringLiteral(" WHERE (") + module.likeNombre(colonne) + QLatin1Char(')');
        }
        s.valeurs << motif(module, texte, critere.forme);
        break;
    case Filtre::Code:
        s.sql += QStringLiteral(" WHERE (") + colonne + QStringLiteral("=?)");
        s.valeurs << valeur::code(texte);
        break;
    }
    s.sql += QStringLiteral(" ORDER BY ");
    if (critere.tri)
        s.sql += triTexte(module, latin1(critere.tri), critere.descendant) + QStringLiteral(", ");
    s.sql += latin1(table.cle);
    return s;
}

QString texte(const QSqlQuery& q, int position)
{
    return colonne::texte(q.value(position));
}

qint32 entier32(const QSqlQuery& q, int position)
{
    return static_cast<qint32>(colonne::entier(q.value(position)));
}

} // namespace acces

TAccesDonneesuite::TAccesDonneesuite()
    : m_module(TDataModule_TALVEX::courant())
{
}

TAccesDonneesuite::TAccesDonneesuite(TDataModule_TALVEX& module)
    : m_module(module)
{
}

QString dateEnTexte(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace talvex
