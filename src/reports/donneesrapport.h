#pragma once

#include "core/datamodule.h"
#include "reports/projetrapports.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace talvex::rapports {

// The rows a data set's statement returned. Column names are those of the result in lower
// case (engines differ in the case of aliases); a name met again gets _1, _2 ... in result
// order, so that `SELECT tb_article.nom, ..., tb_client.*` gives "nom" then "nom_1".
struct JeuDonnees
{
    QStringList colonnes;
    QList<QVariantList> lignes;

    // Position of a column (any case), -1 when there is none.
    qsizetype colonne(const QString& nom) const;
};

// The data sets of one run. A set read by a single band of the body (the client list, a
// list of sale lines) is read row by row while the pages are drawn, and its rows are never
// all held; the others (a set also read by name, the lines of a table linked to a master
// band) are read whole when the run is prepared.
class DonneesRapport
{
public:
    using LecteurLigne = std::function<void(const JeuDonnees& jeu, const QVariantList& ligne)>;

    // Reads the sets not in `enFlux` at once and keeps the statement and bound values of
    // the others. Values are taken by name from `valeurs`; throws ERapport when one is not
    // given, and the data module's error when a statement fails.
    // The sets of `lies` (set → link field) are read a master row at a time (see lies()).
    DonneesRapport(const DefinitionRapport& rapport,
                   const QVariantHash& valeurs,
                   TDataModule_TALVEX& module,
                   const QSet<QString>& enFlux,
                   const QHash<QString, QString>& lies = {});

    // A set read whole; nullptr for a set read row by row or unknown.
    const JeuDonnees* jeu(const QString& nom) const;
    // Hands each row of the set to `ligne` in the statement's order; a set read row by row
    // runs its statement again at each call.
    void parcourir(const QString& nom, const LecteurLigne& ligne) const;
    // True for a set read a master row at a time.
    bool estLie(const QString& nom) const { return m_lies.contains(nom); }
    // Hands to `ligne`, in the statement's order, the rows of such a set whose link field
    // equals `valeur`: the statement runs again for each master row, so that the first page
    // waits for its own rows only and the set is never held whole.
    void lies(const QString& nom, const QVariant& valeur, const LecteurLigne& ligne) const;
    // Runs `travail` so that the sets read row by row see the same rows each time they are
    // read (one read transaction), when the module is not already inside a transaction.
    void lecturesCoherentes(const std::function<void()>& travail) const;

private:
    struct Flux
    {
        QString sql;
        QVariantList valeurs;
    };
    TDataModule_TALVEX& m_module;
    QHash<QString, JeuDonnees> m_jeux;
    QHash<QString, Flux> m_flux;
    QHash<QString, Flux> m_lies;
};

} // namespace talvex::rapports
