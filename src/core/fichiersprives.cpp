/*
 * Creates folders and files with owner-only rights before anything writes into them. A file is
 * made with POSIX open so that creation and rights come in one call. A path that already exists
 * keeps its rights.
 */
#include "core/fichiersprives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace talvex::fichiersPrives {

bool creerDossier(const QString& dossier)
{
    const QFileInfo info(dossier);
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    // The root is its own parent, so the recursion stops there. Missing parents are created top
    // down before this folder.
    if (parent == info.absoluteFilePath() || !creerDossier(parent))
        return false;
    constexpr QFileDevice::Permissions PROPRIETAIRE
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Another program may create it at the same moment: it exists either way.
    return QDir().mkdir(info.absoluteFilePath(), PROPRIETAIRE) || QFileInfo(dossier).isDir();
}

bool creerFichier(const QString& chemin)
{
    // O_EXCL never opens or truncates an existing file; its EEXIST counts as success.
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        return ::close(fd) == 0;
    return errno == EEXIST;
}

void preparerReglages()
{
    // fileName gives the settings path QSettings would use for that organisation and application.
    const QFileInfo fichier(QSettings(QStringLiteral("QRVNORD"), QStringLiteral("TALVEX")).fileName());
    if (creerDossier(fichier.absolutePath()))
        creerFichier(fichier.absoluteFilePath());
}

} // namespace talvex::fichiersPrives
