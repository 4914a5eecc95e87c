#pragma once

#include <QStringList>

class QTextStream;

namespace talvex {

// The command-line switch that checks an installation and exits: the program finds its
// data folder, its report project, its skins and Qt's French translations.
inline constexpr const char* OPTION_VERIFIER_INSTALLATION = "--verifier-installation";

// Writes what was found to `sortie`, one line each; 0 when everything is there, 1
// otherwise (the missing pieces are named). Touches no database.
int verifierInstallation(const QStringList& traductions, QTextStream& sortie);

} // namespace talvex
