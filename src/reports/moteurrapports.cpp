/*
 * Runs a report end to end: it opens the project, merges the parameters, builds the data, lays out
 * the document, and then either presents it or writes it to PDF or to a workbook. The engine
 * settings and the presenter live in function-local statics, so they last from one run to the
 * next. A report's Reglage changes those settings just before and just after it is presented. When
 * no presenter is installed, the document goes to the screen.
 */
#include "reports/moteurrapports.h"

#include "reports/classeur.h"
#include "reports/impression.h"
#include "reports/sortierapport.h"

namespace talvex::rapports {

namespace {

// Empty until remplacerPresentateur installs one.
Presentateur& presentateurInstalle()
{
    static Presentateur presentateur;
    return presentateur;
}

// Declared parameters start empty, the company values come next when the report takes them, and
// the request's values win last. A request may set only declared names: with parametres
// {"periode"}, passing "nom_entreprise" throws even though the company supplies it.
QHash<QString, QString>
parametresDuRapport(const DefinitionRapport& rapport, const DemandeRapport& demande, const TSociete& societe)
{
    QHash<QString, QString> parametres;
    for (const QString& nom : rapport.parametres)
        parametres.insert(nom, QString());
    if (rapport.societe) {
        for (const auto& [nom, valeur] : parametresSociete(societe))
            parametres.insert(nom, valeur);
    }
    for (auto it = demande.parametres.cbegin(); it != demande.parametres.cend(); ++it) {
        if (!rapport.parametres.contains(it.key()))
            throw ERapport(QStringLiteral("Le rapport « %1 » n'a pas de paramètre « %2 ».").arg(rapport.nom, it.key()));
        parametres.insert(it.key(), it.value());
    }
    return parametres;
}

} // namespace

ReglagesMoteur& reglagesMoteur()
{
    static ReglagesMoteur reglages;
    return reglages;
}

void reinitialiserReglagesMoteur()
{
    reglagesMoteur() = ReglagesMoteur {};
}

// Nothing here sets the settings back; only reinitialiserReglagesMoteur does. A report set to
// Avant therefore leaves the dialog off for every later run.
void appliquerAvant(Reglage reglage, ReglagesMoteur& reglages)
{
    if (reglage == Reglage::Avant || reglage == Reglage::DialogueCoupe)
        reglages.dialogueSortieAutorise = false;
    if (reglage == Reglage::Avant)
        reglages.apercuMaximise = true;
}

// Runs after presenting, so Apres changes nothing for its own run, only for the runs after it.
void appliquerApres(Reglage reglage, ReglagesMoteur& reglages)
{
    if (reglage == Reglage::Apres) {
        reglages.dialogueSortieAutorise = false;
        reglages.apercuMaximise = true;
    }
}

QList<QPair<QString, QString>> parametresSociete(const TSociete& societe)
{
    return {
        {QStringLiteral("nom_entreprise"), societe.nom},
        {QStringLiteral("slogan_entreprise"), societe.slogan},
        {QStringLiteral("adresse_entreprise"), societe.adresse},
        {QStringLiteral("telephone_entreprise"), societe.telephone},
        {QStringLiteral("fax_entreprise"), societe.fax},
        {QStringLiteral("email_entreprise"), societe.email},
        {QStringLiteral("siteweb_entreprise"), societe.siteweb},
    };
}

DocumentRapport preparerRapport(const ProjetRapports& projet,
                                const DemandeRapport& demande,
                                const TSociete& societe,
                                TDataModule_TALVEX& module,
                                const QDateTime& maintenant)
{
    const DefinitionRapport& rapport = projet.rapport(demande.rapport);
    const QHash<QString, QString> parametres = parametresDuRapport(rapport, demande, societe);
    // The data is built once and shared. composer gets it first, and only then is it moved into
    // contenuClasseur, because a moved-from shared_ptr is empty.
    auto donnees = std::make_shared<const DonneesRapport>(
        rapport, demande.valeurs, module, jeuxEnFlux(rapport), jeuxLies(rapport));
    DocumentRapport document = composer(rapport, donnees, parametres, maintenant);
    document.classeur
        = std::make_shared<const ContenuClasseur>(contenuClasseur(rapport, std::move(donnees), parametres));
    return document;
}

Presentateur remplacerPresentateur(Presentateur presentateur)
{
    // Returns the previous presenter so that a caller can put it back.
    return std::exchange(presentateurInstalle(), std::move(presentateur));
}

void executerRapport(const DemandeRapport& demande, const TSociete& societe, TDataModule_TALVEX& module)
{
    // The project is opened on every run, so changes to the project file take effect at the next
    // run. An unknown report name throws here, before any data is read.
    const ProjetRapports projet = ProjetRapports::ouvrir();
    const Reglage reglage = projet.rapport(demande.rapport).reglage;
    const DocumentRapport document = preparerRapport(projet, demande, societe, module);
    ReglagesMoteur& reglages = reglagesMoteur();
    appliquerAvant(reglage, reglages);
    // A copy: the presenter may replace itself while it runs.
    if (const Presentateur presentateur = presentateurInstalle())
        presentateur(document, reglages);
    else
        presenterAEcran(document, reglages);
    // Not reached when presenting throws, including RapportInterrompu.
    appliquerApres(reglage, reglages);
}

int rapportEnPdf(const DemandeRapport& demande,
                 const TSociete& societe,
                 TDataModule_TALVEX& module,
                 const QString& chemin)
{
    return enregistrerPdf(preparerRapport(ProjetRapports::ouvrir(), demande, societe, module), chemin);
}

qint64 rapportEnClasseur(const DemandeRapport& demande,
                         const TSociete& societe,
                         TDataModule_TALVEX& module,
                         const QString& chemin)
{
    // The temporary document lives until the end of this statement, so the classeur pointer, which
    // preparerRapport always sets, stays valid while it is written.
    return enregistrerClasseur(*preparerRapport(ProjetRapports::ouvrir(), demande, societe, module).classeur, chemin);
}

} // namespace talvex::rapports
