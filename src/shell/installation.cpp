/*
 * Checks an installation for the command-line switch and writes one line per item, each marked
 * "ok" or "MANQUE" and counted when missing. There are four items: the data folder, the report
 * project, installed skins and the translations passed in. The exit status is 0 only when nothing
 * is missing.
 */
#include "shell/installation.h"

#include "core/emplacements.h"
#include "reports/projetrapports.h"
#include "settings/skins.h"

#include <QTextStream>

namespace talvex {

int verifierInstallation(const QStringList& traductions, QTextStream& sortie)
{
    int manques = 0;
    // Writes one status line and counts one more missing item when `present` is false.
    const auto ligne = [&](bool present, const QString& quoi, const QString& valeur) {
        sortie << (present ? "ok      " : "MANQUE  ") << quoi << " : " << valeur << '\n';
        manques += present ? 0 : 1;
    };
    const QString donnees = emplacements::dossierInstalle();
    ligne(!donnees.isEmpty(), QStringLiteral("données"), donnees);

    // Only this path decides whether the reports line counts as missing; opening the project only
    // fills in the detail shown.
    const QString projet = emplacements::fichierDonnees(rapports::ProjetRapports::cheminFichier());
    QString rapportsLus;
    try {
        const auto lu = rapports::ProjetRapports::ouvrir();
        rapportsLus = QStringLiteral("%1 (%2 rapports)").arg(lu.source()).arg(lu.noms().size());
    } catch (const Erreur& e) {
        // A project that fails to open shows the error message as the detail but is not counted as
        // missing.
        rapportsLus = e.message();
    }
    ligne(!projet.isEmpty(), QStringLiteral("rapports"), rapportsLus);

    const QStringList dossiersSkins = emplacements::dossiersDonnees(skins::dossierSkins());
    const QStringList noms = skins::nomsDisponibles();
    // Built-in skins are subtracted, so only installed ones count. With 5 available and 2
    // built-in, installes is 3 and mid(2) lists the last three names, which assumes the built-ins
    // come first.
    const qsizetype installes = noms.size() - skins::nomsIntegres().size();
    ligne(installes > 0,
          QStringLiteral("skins"),
          QStringLiteral("%1 (%2)").arg(dossiersSkins.join(QStringLiteral(", ")),
                                        noms.mid(skins::nomsIntegres().size()).join(QStringLiteral(", "))));
    ligne(!traductions.isEmpty(), QStringLiteral("traductions"), traductions.join(QStringLiteral(", ")));
    sortie.flush();
    // Any missing item at all gives 1.
    return manques == 0 ? 0 : 1;
}

} // namespace talvex
