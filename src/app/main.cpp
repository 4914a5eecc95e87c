#include "core/configurationbase.h"
#include "core/datamodule.h"
#include "core/errors.h"
#include "core/horloge.h"
#include "core/sauvegarde.h"
#include "core/texte1252.h"
#include "kit/messages.h"
#include "settings/fenetresreglages.h"
#include "shell/application.h"
#include "shell/formprinc.h"
#include "shell/installation.h"
#include "shell/programme.h"

#include <QTextStream>

#include <memory>

int main(int argc, char** argv)
{
    talvex::horloge::fuseauLuUneFois();
    talvex::TalvexApplication application(argc, argv);
    const QStringList traductions = application.chargerTraductions();
    if (application.arguments().contains(QLatin1String(talvex::OPTION_VERIFIER_INSTALLATION))) {
        QTextStream sortie(stdout);
        return talvex::verifierInstallation(traductions, sortie);
    }

    // Passwords are digested from their Windows-1252 bytes: without the converter every
    // password would digest alike, so the program does not start.
    if (talvex::verifierEncodage1252() != talvex::Encodage1252::Disponible) {
        talvex::afficherErreur(QStringLiteral(
            "Le jeu de caractères Windows-1252 n'est pas disponible sur cet ordinateur : TALVEX ne peut pas "
            "vérifier les mots de passe et ne démarre pas.\nRéinstallez TALVEX avec les bibliothèques Qt "
            "complètes (prise en charge ICU), puis relancez-le."));
        return 1;
    }

    // The shop's database: DB/bd_gestionstock.db under the working directory, or the
    // PostgreSQL server named by TALVEX_DB or kept on this workstation (its password asked
    // when the server wants one not kept). It is created with its required rows when new.
    std::unique_ptr<talvex::TDataModule_TALVEX> donnees;
    std::unique_ptr<talvex::Programme> programme;
    try {
        programme = std::make_unique<talvex::Programme>([&donnees] {
            const talvex::ParametresConnexion poste = talvex::parametresDuPoste();
            // What a backup or a restoration killed with the program left on the disk.
            talvex::sauvegarde::nettoyerRestes(poste);
            donnees = std::make_unique<talvex::TDataModule_TALVEX>(poste);
            talvex::ouvrirBaseDuPoste(*donnees);
        });
    } catch (const talvex::Erreur& e) {
        const talvex::ParametresConnexion poste = donnees ? donnees->parametres() : talvex::ParametresConnexion {};
        talvex::afficherErreur(
            QStringLiteral("Impossible d'ouvrir la base de données %1 :\n%2").arg(poste.description(), e.message()));
        return 1;
    }
    programme->principale().afficherAgrandie();
    return application.exec();
}
