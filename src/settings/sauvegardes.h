#pragma once

#include "core/sauvegarde.h"

#include <QString>

class QWidget;

// The backup entries of the main menu and the daily copy at closing: each asks what it
// needs, shows a progress bar on long copies and says the outcome in French. The rules
// live in core/sauvegarde.h.
namespace talvex {

// The outcome of a backup or a restoration, for the user.
QString texteIssueSauvegarde(const sauvegarde::Resultat& resultat, bool restauration);

// "Fichier" › "Sauvegarder la base": the folder asked (SAUVEGARDES under the working
// directory by default; `dossier` given skips the question), the copy, the outcome said.
// Journaled in the open session.
void sauvegarderLaBase(QWidget* parent, const QString& dossier = {});

// What a restoration left the session in.
enum class SuiteRestauration {
    Aucune, // refused, cancelled or failed: nothing changed
    Restauree, // the user goes on, in a new session on the restored data
    Deconnecte, // the user does not exist in the restored data: log in again
};

// "Restaurer une sauvegarde": the file asked (`fichier` given skips the question), a
// confirmation, the restoration with its checks. The open session is closed on the data
// replaced and opened again on the restored data, where the restoration is journaled.
SuiteRestauration restaurerUneSauvegarde(QWidget* parent, const QString& fichier = {});

// At the program's closing: the day's automatic copy in SAUVEGARDES when none was taken
// yet today; a failure is said, never blocks the closing.
void sauvegardeDeFermeture(QWidget* parent);

} // namespace talvex
