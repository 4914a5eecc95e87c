/*
 * Finds the files the program ships with. dossierInstalle resolves a data folder given relative to
 * the executable's folder. fichierDonnees and dossiersDonnees try the working directory first,
 * then that installed folder. Each returns empty rather than raising when nothing is found.
 */
#include "core/emplacements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef TALVEX_DONNEES_RELATIF
// Taken from the executable's folder; a build may define another relative path.
#define TALVEX_DONNEES_RELATIF "../share/talvex"
#endif

namespace talvex::emplacements {

QString dossierInstalle()
{
    if (!QCoreApplication::instance())
        return {};
    const QDir programme(QCoreApplication::applicationDirPath());
    const QFileInfo dossier(programme.absoluteFilePath(QStringLiteral(TALVEX_DONNEES_RELATIF)));
    // canonicalFilePath folds the ".." away, so "bin/../share/talvex" comes back as one absolute
    // path.
    return dossier.isDir() ? dossier.canonicalFilePath() : QString();
}

QString fichierDonnees(const QString& relatif)
{
    // The local copy wins and is returned as given, still relative to the working directory.
    if (QFileInfo(relatif).isFile())
        return relatif;
    const QString installe = dossierInstalle();
    if (installe.isEmpty())
        return {};
    const QString chemin = QDir(installe).absoluteFilePath(relatif);
    return QFileInfo(chemin).isFile() ? chemin : QString();
}

QStringList dossiersDonnees(const QString& relatif)
{
    QStringList dossiers;
    const QFileInfo local(relatif);
    if (local.isDir())
        dossiers << local.canonicalFilePath();
    const QString installe = dossierInstalle();
    if (!installe.isEmpty()) {
        const QFileInfo dossier(QDir(installe).absoluteFilePath(relatif));
        // Run from inside the data folder itself, "skins" names the same canonical folder twice;
        // it is listed once.
        if (dossier.isDir() && !dossiers.contains(dossier.canonicalFilePath()))
            dossiers << dossier.canonicalFilePath();
    }
    return dossiers;
}

} // namespace talvex::emplacements
