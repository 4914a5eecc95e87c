#pragma once

#include "reports/donneesrapport.h"
#include "reports/impression.h"
#include "reports/projetrapports.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace talvex::rapports {

// What the workbook of a report is made of: its data sets (read again when it is written,
// those read row by row still row by row), the company's name, the report's title and its
// own parameters, and the format the layout gives each field (montant, monnaie, date ...).
struct ContenuClasseur
{
    QString societe;
    QString titre;
    QList<QPair<QString, QString>> parametres;
    QStringList jeux;
    QHash<QString, QString> formats;
    std::shared_ptr<const DonneesRapport> donnees;
};

ContenuClasseur contenuClasseur(const DefinitionRapport& rapport,
                                std::shared_ptr<const DonneesRapport> donnees,
                                const QHash<QString, QString>& parametres);

// Writes the workbook: one sheet per data set (a set longer than a sheet runs onto the
// next ones), each with the company's name, the title and the parameters at the top, then
// the heading row and one row per record: numbers as numbers, FCFA amounts grouped by
// thousands, dates as dates. Rows are written as they are read and never all held.
// `avancement` receives the rows written so far (it may throw RapportInterrompu: the file
// is then not kept); throws ERapport when the file cannot be written. Returns the number
// of data rows written.
qint64 enregistrerClasseur(const ContenuClasseur& contenu, const QString& chemin, const Avancement& avancement = {});

} // namespace talvex::rapports
