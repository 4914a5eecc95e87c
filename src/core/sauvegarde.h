#pragma once

#include "core/datamodule.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Backups of the shop's database and their restoration. A SQLite database is copied with
// the engine's online backup while other programs keep selling (the copy is the state of
// the moment it began); a PostgreSQL database with pg_dump (custom format) and restored
// with pg_restore in one transaction. Every file is checked before it is used, and a
// failure leaves the database in use untouched.
namespace talvex::sauvegarde {

// What became of a backup, a check or a restoration; the window words it in French.
enum class Issue {
    Reussie,
    // The folder cannot be created or written to.
    DossierInaccessible,
    // Writing the copy failed (disk full, input/output error): nothing was changed.
    EcritureImpossible,
    // pg_dump or pg_restore is not installed.
    OutilAbsent,
    // pg_dump or pg_restore failed for another reason (see the detail).
    EchecOutil,
    FichierIntrouvable,
    // Not a database, nor an archive: a file of another kind.
    FichierIllisible,
    // A database that fails its integrity check (a truncated or damaged copy).
    FichierEndommage,
    // A database without this program's tables: a file of another program.
    AutreProgramme,
    // A database of a version this program cannot open (a later one).
    VersionInconnue,
    // Another program has the database open: a restoration would pull it from under it.
    BaseOccupee,
    // The backup's bytes no longer match the checksum written beside it when it was taken
    // (a changed or damaged copy, even where the engine notices nothing).
    EmpreinteFausse,
};

struct Resultat
{
    Issue issue = Issue::Reussie;
    // The copy written (a backup), or the copy of the database set aside (a restoration).
    QString fichier;
    // The engine's or the tool's own text, when there is one.
    QString detail;

    bool reussi() const { return issue == Issue::Reussie; }
};

// How far a long copy has gone, 0 to 100, or -1 while the length is not known.
using Progression = std::function<void(int)>;

// Automatic copies kept in the backup folder; older ones are removed.
inline constexpr int AUTOMATIQUES_GARDEES = 30;

// "SAUVEGARDES" under the working directory.
QString dossierParDefaut();

enum class Sorte { Manuelle, Automatique, AvantRestauration };

// talvex_2026-12-12_18-30-05.db (SQLite) or .dump (PostgreSQL); talvex_auto_... for the
// daily copy, talvex_avant-restauration_... for the database set aside by a restoration.
QString nomFichier(Moteur moteur, Sorte sorte, const QDateTime& instant);

// Copies the database in use to a new file of `dossier` (created when missing).
Resultat sauvegarder(TDataModule_TALVEX& module,
                     const QString& dossier,
                     const Progression& progression = {},
                     Sorte sorte = Sorte::Manuelle);

// Checks a backup file of the engine: the checksum written beside it (X.db.sha256, when it
// has one: backups of earlier releases have none), readable, intact, with this program's
// tables and a version it can open.
Resultat verifier(Moteur moteur, const QString& fichier);

// Replaces the database in use by the backup `fichier`, once checked; the database in use
// is first copied to `dossierCopie`. The module is closed meanwhile and reopens on the
// restored data at its next statement. Refused while another program has it open; from
// that check to its end no other program can open the database (it is turned away, or
// waits on SQLite's lock), so that the copy set aside holds everything recorded before.
// The tools it runs die with the program.
Resultat restaurer(TDataModule_TALVEX& module,
                   const QString& fichier,
                   const Progression& progression = {},
                   const QString& dossierCopie = dossierParDefaut());

// Whether `dossier` holds an automatic copy taken on `jour`.
bool automatiqueFaite(Moteur moteur, const QString& dossier, const QDate& jour);

// The daily copy: when none was taken on `jour`, takes one and keeps the last
// AUTOMATIQUES_GARDEES. A success with an empty file name when there was nothing to do.
Resultat sauvegardeAutomatique(TDataModule_TALVEX& module,
                               const QString& dossier,
                               const QDate& jour,
                               const Progression& progression = {});

// Whether a living program is restoring the SQLite database of the folder `dossierBase`.
bool restaurationEnCours(const QString& dossierBase);

// Removes what a killed backup or restoration left in `dossiers`: partial copies (*.partiel)
// and restorations' folders (restauration-*), unless a living program still works on them.
void nettoyerRestes(const QStringList& dossiers);
// The same in the folders of the workstation: the default backup folder and, on SQLite,
// the database's folder. Called at start.
void nettoyerRestes(const ParametresConnexion& parametres);

} // namespace talvex::sauvegarde
