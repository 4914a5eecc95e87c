/*
 * Gathers the data sets of one report run and hands their rows to the drawing code. The
 * constructor sorts each set into one of three kinds. A set is read whole at once into m_jeux, or
 * kept as a statement to stream later in m_flux, or read one master row at a time through a
 * filtered statement in m_lies; such a set also keeps an m_flux entry. parcourir, lies and
 * lecturesCoherentes then run the kept statements on the same data module, so the module must
 * outlive this object.
 */
#include "reports/donneesrapport.h"

#include "core/lecturesrapport.h"

#include <QRegularExpression>

namespace talvex::rapports {

namespace {

// Builds the bound values in the order the definition lists their names, each taken by name from
// the run's values; a missing name throws, naming the report, the value and the set.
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

} // namespace

qsizetype JeuDonnees::colonne(const QString& nom) const
{
    // Lower-cases the asked name, so the lookup matches the lower-case column names whatever case
    // the caller uses.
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
        // The stream test comes first, so a set named both in enFlux and in lies is only streamed.
        if (enFlux.contains(definition.nom)) {
            m_flux.insert(definition.nom, {definition.sql, liees});
            continue;
        }
        const QString lien = lies.value(definition.nom).toLower();
        // The link field must be a plain identifier and pass lienUnique; an empty or absent link
        // fails the pattern, and the set is then read whole below.
        if (nomDeChamp.match(lien).hasMatch() && lecturesrapport::lienUnique(module, definition.sql, liees, lien)) {
            // The set's own statement, its rows kept to those of one master row.
            m_lies.insert(definition.nom, {lecturesrapport::requeteLiee(definition.sql, lien), liees});
            // Also kept as a stream, so that parcourir can still run the whole statement and
            // lecturesCoherentes counts the set as read during drawing.
            m_flux.insert(definition.nom, {definition.sql, liees});
            continue;
        }
        JeuDonnees& jeu = m_jeux[definition.nom];
        lecturesrapport::lire(
            module, definition.sql, liees, jeu.colonnes, [&jeu](const QVariantList& ligne) { jeu.lignes << ligne; });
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
    lecturesrapport::lire(
        m_module, flux->sql, flux->valeurs, jeu.colonnes, [&](const QVariantList& l) { ligne(jeu, l); }, true);
}

void DonneesRapport::lies(const QString& nom, const QVariant& valeur, const LecteurLigne& ligne) const
{
    const auto lie = m_lies.constFind(nom);
    if (lie == m_lies.cend())
        throw ERapport(QStringLiteral("le jeu de données « %1 » n'est pas rempli.").arg(nom));
    JeuDonnees jeu;
    // The master row's value is bound after the set's own values.
    lecturesrapport::lire(
        m_module, lie->sql, lie->valeurs + QVariantList {valeur}, jeu.colonnes, [&](const QVariantList& l) {
            ligne(jeu, l);
        });
}

void DonneesRapport::lecturesCoherentes(const std::function<void()>& travail) const
{
    // With nothing streamed or linked, every read was done in the constructor, so no read
    // transaction is opened.
    if (m_flux.isEmpty()) {
        travail();
        return;
    }
    lecturesrapport::lecturesCoherentes(m_module, travail);
}

} // namespace talvex::rapports
