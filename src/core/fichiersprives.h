#pragma once

#include <QString>

// The shop's files hold its figures and its password digests: the database file, its
// backups, the settings and the company profile are created readable by their owner only.
// Files and folders that already exist keep the rights they were given.
namespace talvex::fichiersPrives {

// Creates `dossier` and the missing folders above it, each one its owner's only (0700).
// True when the folder exists at the end.
bool creerDossier(const QString& dossier);

// Creates `chemin` empty, its owner's only (0600), unless it exists. False when it can be
// neither found nor created.
bool creerFichier(const QString& chemin);

// Makes sure the settings' file of the workstation (QSettings of QRVNORD/TALVEX) exists, its
// owner's only, before a QSettings writes it: its writing keeps the rights of the file.
void preparerReglages();

} // namespace talvex::fichiersPrives
