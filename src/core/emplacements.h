#pragma once

#include <QString>
#include <QStringList>

// Where the program finds the files it ships with (skins, report project): first under
// the working directory, where a shop may put its own, then in the folder installed
// beside the program (share/talvex next to bin/), wherever the package was unpacked.
namespace talvex::emplacements {

// The installed data folder, as an absolute path; empty when it does not exist (the
// program runs from its build folder).
QString dossierInstalle();

// A file given relative to the working directory: that path when the file exists there,
// otherwise the installed copy when there is one, otherwise an empty text.
QString fichierDonnees(const QString& relatif);

// A folder given relative to the working directory: those of the working directory and
// of the installed data that exist, in that order, as absolute paths.
QStringList dossiersDonnees(const QString& relatif);

} // namespace talvex::emplacements
