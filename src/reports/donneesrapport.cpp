#include "reports/donneesrapport.h"

#include "core/sqlitelike.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace talvex::rapports {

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

QVariantList
valeursLiees(const DefinitionRapport& rapport, const DefinitionDonnees& definition, const QVariantHash& valeurs)
{
    QVariantList liees;
    for (const QString& nom : definition.valeurs) {
        if (!valeurs.contains(nom))
            throw ERapport(QStringLiteral("Le rapport « %1 » attend la valeur « %2 » pour « %3 ».")
                               .arg(rapport.nom, nom, definition.nom));
        liees << valeurs.value(nom);
    }
    return liees;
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

// True when the link field names one column of the statement's result: a master row's own
// rows can then be asked of the statement itself.
bool lienUnique(TDataModule_TALVEX& module, const QString& sql, const QVariantList& valeurs, const QString& lien)
{
    const QStringList noms = nomsDeColonnes(module.colonnesDe(dansLeDialecte(module, sql), valeurs));
    return noms.contains(lien) && !noms.contains(lien + QStringLiteral("_1"));
}

// Reads a statement's rows one at a time; `jeu` receives the column names before the
// first row. A set drawn as it is read (`enFlux`) is read as the rows come.
void lire(TDataModule_TALVEX& module,
          const QString& sql,
          const QVariantList& valeurs,
          JeuDonnees& jeu,
          const std::function<void(const QVariantList&)>& recevoir,
          bool enFlux = false)
{
    QVariantList ligne;
    const auto lecture = enFlux ? &TDataModule_TALVEX::lectureEnFlux : &TDataModule_TALVEX::lecturePartagee;
    (module.*lecture)(dansLeDialecte(module, sql), valeurs, [&](const QSqlQuery& q) {
        const QSqlRecord enregistrement = q.record();
        if (jeu.colonnes.isEmpty())
            jeu.colonnes = nomsDeColonnes(enregistrement);
        ligne.clear();
        ligne.reserve(enregistrement.count());
        for (int i = 0; i < enregistrement.count(); ++i)
            ligne << enregistrement.value(i);
        recevoir(ligne);
    });
}

} // namespace

qsizetype JeuDonnees::colonne(const QString& nom) const
{
    return colonnes.indexOf(nom.toLower());
}

DonneesRapport::DonneesRapport(const DefinitionRapport& rapport,
                               const QVariantHash& valeurs,
                               TDataModule_TALVEX& module,
                               const QSet<QString>& enFlux,
                               const QHash<QString, QString>& lies)
    : m_module(module)
{
    static const QRegularExpression nomDeChamp(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const DefinitionDonnees& definition : rapport.donnees) {
        const QVariantList liees = valeursLiees(rapport, definition, valeurs);
        if (enFlux.contains(definition.nom)) {
            m_flux.insert(definition.nom, {definition.sql, liees});
            continue;
        }
        const QString lien = lies.value(definition.nom).toLower();
        if (nomDeChamp.match(lien).hasMatch() && lienUnique(module, definition.sql, liees, lien)) {
            // The set's own statement, its rows kept to those of one master row.
            m_lies.insert(
                definition.nom,
                {QStringLiteral("SELECT * FROM (%1) lies WHERE lies.%2 = ?").arg(definition.sql, lien), liees});
            m_flux.insert(definition.nom, {definition.sql, liees});
            continue;
        }
        JeuDonnees& jeu = m_jeux[definition.nom];
        lire(module, definition.sql, liees, jeu, [&jeu](const QVariantList& ligne) { jeu.lignes << ligne; });
    }
}

const JeuDonnees* DonneesRapport::jeu(const QString& nom) const
{
    const auto it = m_jeux.constFind(nom);
    return it == m_jeux.cend() ? nullptr : &*it;
}

void DonneesRapport::parcourir(const QString& nom, const LecteurLigne& ligne) const
{
    if (const JeuDonnees* charge = jeu(nom)) {
        for (const QVariantList& l : charge->lignes)
            ligne(*charge, l);
        return;
    }
    const auto flux = m_flux.constFind(nom);
    if (flux == m_flux.cend())
        throw ERapport(QStringLiteral("le jeu de données « %1 » n'est pas rempli.").arg(nom));
    JeuDonnees jeu;
    lire(
        m_module, flux->sql, flux->valeurs, jeu, [&](const QVariantList& l) { ligne(jeu, l); }, true);
}

void DonneesRapport::lies(const QString& nom, const QVariant& valeur, const LecteurLigne& ligne) const
{
    const auto lie = m_lies.constFind(nom);
    if (lie == m_lies.cend())
        throw ERapport(QStringLiteral("le jeu de données « %1 » n'est pas rempli.").arg(nom));
    JeuDonnees jeu;
    lire(m_module, lie->sql, lie->valeurs + QVariantList {valeur}, jeu, [&](const QVariantList& l) { ligne(jeu, l); });
}

void DonneesRapport::lecturesCoherentes(const std::function<void()>& travail) const
{
    if (m_flux.isEmpty() || m_module.enTransaction()) {
        travail();
        return;
    }
    // A read transaction only: SQLite's deferred BEGIN takes no write lock, so sales go on
    // at the other workstations while a long report is drawn.
    m_module.executerDirect(m_module.moteur() == Moteur::PostgreSQL
                                ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                                : QStringLiteral("BEGIN"));
    try {
        travail();
    } catch (...) {
        try {
            m_module.executerDirect(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
    m_module.executerDirect(QStringLiteral("COMMIT"));
}

} // namespace talvex::rapports
