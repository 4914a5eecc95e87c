#include "core/sauvegarde.h"

#include "core/fichiersprives.h"
#include "core/schema.h"
#include "core/sqlitelike.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace talvex::sauvegarde {

namespace {

constexpr int PAGES_PAR_ETAPE = 512;
constexpr int ATTENTE_VERROU_MS = 15000;

const QString PREFIXE = QStringLiteral("talvex_");
const QString SUFFIXE_PARTIEL = QStringLiteral(".partiel");
const QString SUFFIXE_VERROU = QStringLiteral(".verrou");
const QString PREFIXE_RESTAURATION = QStringLiteral("restauration-");

// A piece of work on the disk (a copy being written, a restoration's folder), marked by a
// lock file beside it for as long as a program works on it; the lock is taken before the
// piece exists. Whatever happens, the piece is gone when the work ends (a finished copy has
// been renamed by then); what a killed program left, the clearing at start removes.
class Chantier
{
public:
    explicit Chantier(QString chemin)
        : m_chemin(std::move(chemin))
        , m_verrou(m_chemin + SUFFIXE_VERROU)
    {
        // Stale only when its program is gone (same computer), never by age: a copy may be long.
        m_verrou.setStaleLockTime(0);
        m_tenu = m_verrou.tryLock(0);
    }
    Chantier(const Chantier&) = delete;
    Chantier& operator=(const Chantier&) = delete;
    ~Chantier()
    {
        if (!m_tenu)
            return;
        if (QFileInfo(m_chemin).isDir())
            QDir(m_chemin).removeRecursively();
        else
            QFile::remove(m_chemin);
        m_verrou.unlock();
    }
    // False when another program works on the same piece.
    bool tenu() const { return m_tenu; }
    const QString& chemin() const { return m_chemin; }

private:
    QString m_chemin;
    QLockFile m_verrou;
    bool m_tenu = false;
};

// ---- Checksum -----------------------------------------------------------------------

// Beside each backup, the SHA-256 of its bytes in the form of sha256sum ("<hex>  <name>"),
// so that `sha256sum -c` checks it too.
const QString SUFFIXE_EMPREINTE = QStringLiteral(".sha256");

QString fichierEmpreinte(const QString& sauvegarde)
{
    return sauvegarde + SUFFIXE_EMPREINTE;
}

QByteArray empreinte(const QString& fichier)
{
    QFile f(fichier);
    QCryptographicHash hachage(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hachage.addData(&f))
        return {};
    return hachage.result().toHex();
}

// Writes the checksum of `contenu` for the backup that will be named `sauvegarde`.
bool ecrireEmpreinte(const QString& contenu, const QString& sauvegarde)
{
    const QByteArray valeur = empreinte(contenu);
    const QString chemin = fichierEmpreinte(sauvegarde);
    QFile::remove(chemin);
    QFile f(chemin);
    return !valeur.isEmpty() && fichiersPrives::creerFichier(chemin) && f.open(QIODevice::WriteOnly)
        && f.write(valeur + "  " + QFile::encodeName(QFileInfo(sauvegarde).fileName()) + '\n') > 0 && f.flush();
}

Resultat echec(Issue issue, const QString& detail = {});

// Checks the bytes of `contenu` (the backup or the private copy of it read) against the
// checksum kept beside `sauvegarde`. A backup of an earlier release has none: it passes,
// with the engine's own checks only.
Resultat controlerEmpreinte(const QString& contenu, const QString& sauvegarde)
{
    QFile f(fichierEmpreinte(sauvegarde));
    if (!f.exists())
        return {};
    const QByteArray attendue = f.open(QIODevice::ReadOnly) ? f.read(64).toLower() : QByteArray();
    if (attendue.size() != 64 || attendue != empreinte(contenu))
        return echec(Issue::EmpreinteFausse, f.fileName());
    return {};
}

QString extension(Moteur moteur)
{
    return moteur == Moteur::SQLite ? QStringLiteral(".db") : QStringLiteral(".dump");
}

QString prefixe(Sorte sorte)
{
    switch (sorte) {
    case Sorte::Manuelle:
        return PREFIXE;
    case Sorte::Automatique:
        return PREFIXE + QStringLiteral("auto_");
    case Sorte::AvantRestauration:
        return PREFIXE + QStringLiteral("avant-restauration_");
    }
    return PREFIXE;
}

// The eleven tables of the shop and the schema's version.
QStringList tablesAttendues()
{
    QStringList tables = schema::tables();
    tables << QStringLiteral("tb_schema");
    return tables;
}

Resultat echec(Issue issue, const QString& detail)
{
    return {issue, {}, detail};
}

// A new file name in `dossier`: the name of the instant, with -2, -3... when two copies
// fall in the same second.
QString cheminLibre(const QDir& dossier, Moteur moteur, Sorte sorte, const QDateTime& instant)
{
    const QString nom = nomFichier(moteur, sorte, instant);
    QString chemin = dossier.absoluteFilePath(nom);
    for (int n = 2; QFileInfo::exists(chemin) || QFileInfo::exists(chemin + SUFFIXE_PARTIEL); ++n) {
        chemin = dossier.absoluteFilePath(QFileInfo(nom).completeBaseName() + QStringLiteral("-%1").arg(n)
                                          + extension(moteur));
    }
    return chemin;
}

bool preparerDossier(const QString& dossier)
{
    if (!fichiersPrives::creerDossier(dossier))
        return false;
    // Writable means a file can be created there, which the permission bits alone do not tell.
    QFile essai(QDir(dossier).absoluteFilePath(QStringLiteral(".talvex-essai")));
    const bool ok = essai.open(QIODevice::WriteOnly);
    essai.remove();
    return ok;
}

// ---- SQLite -------------------------------------------------------------------------

// One connection of the engine's own interface, closed on every path.
class Connexion
{
public:
    Connexion() = default;
    Connexion(const Connexion&) = delete;
    Connexion& operator=(const Connexion&) = delete;
    ~Connexion() { sqlite3_close_v2(m_db); }

    int ouvrir(const QString& chemin, int options)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(chemin).constData(), &m_db, options, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(m_db, 1);
            // The collation and function of the names' indexes and the articles' trigger:
            // the integrity check reads those indexes.
            installerFonctionsSqlite(m_db);
        }
        return rc;
    }
    sqlite3* db() const { return m_db; }
    QString erreur() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }
    int executer(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    // The first column of each row of `sql`; rc is the statement's outcome.
    QStringList lire(const char* sql, int& rc)
    {
        QStringList valeurs;
        sqlite3_stmt* instruction = nullptr;
        rc = sqlite3_prepare_v2(m_db, sql, -1, &instruction, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(instruction);
            if (rc == SQLITE_ROW)
                valeurs << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(instruction, 0)));
        }
        sqlite3_finalize(instruction);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
        return valeurs;
    }

private:
    sqlite3* m_db = nullptr;
};

// Copies `source` into `destination` page by page; the destination's change is one
// transaction, rolled back on failure.
int copierPages(Connexion& source, Connexion& destination, const Progression& progression, int debut, int fin)
{
    sqlite3_backup* copie = sqlite3_backup_init(destination.db(), "main", source.db(), "main");
    if (!copie)
        return sqlite3_extended_errcode(destination.db());
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(copie, PAGES_PAR_ETAPE);
        const int total = sqlite3_backup_pagecount(copie);
        if (progression && total > 0)
            progression(debut + (fin - debut) * (total - sqlite3_backup_remaining(copie)) / total);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    const int fini = sqlite3_backup_finish(copie);
    return rc == SQLITE_DONE ? fini : rc;
}

Issue issueEcriture(int rc)
{
    return (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_CANTOPEN
        ? Issue::EcritureImpossible
        : Issue::EchecOutil;
}

// The last step of every backup: the copy written in `partiel` is checked, its checksum
// is written beside the final name, then it takes that name.
Resultat publier(Moteur moteur, const QString& partiel, const QString& chemin)
{
    if (Resultat controle = verifier(moteur, partiel); !controle.reussi())
        return echec(Issue::EcritureImpossible, controle.detail);
    if (!ecrireEmpreinte(partiel, chemin))
        return echec(Issue::EcritureImpossible, fichierEmpreinte(chemin));
    if (!QFile::rename(partiel, chemin)) {
        QFile::remove(fichierEmpreinte(chemin));
        return echec(Issue::EcritureImpossible, QStringLiteral("renommage de « %1 » impossible").arg(partiel));
    }
    return {Issue::Reussie, chemin, {}};
}

// The file a backup is written into until it is whole, created its owner's only.
bool creerPartiel(const Chantier& partiel)
{
    if (!partiel.tenu())
        return false;
    QFile::remove(partiel.chemin());
    return fichiersPrives::creerFichier(partiel.chemin());
}

// Copies the open connection `source` to a new file `chemin`, as a self-contained
// database (no write-ahead log beside it). Nothing is left at `chemin` on failure.
Resultat copierVers(Connexion& source, const QString& chemin, const Progression& progression, int debut, int fin)
{
    const Chantier partiel(chemin + SUFFIXE_PARTIEL);
    int rc = SQLITE_CANTOPEN;
    {
        Connexion destination;
        if (creerPartiel(partiel))
            rc = destination.ouvrir(partiel.chemin(), SQLITE_OPEN_READWRITE);
        if (rc == SQLITE_OK)
            rc = copierPages(source, destination, progression, debut, fin);
        if (rc == SQLITE_OK) {
            int lecture = SQLITE_OK;
            const QStringList mode = destination.lire("PRAGMA journal_mode=DELETE", lecture);
            rc = lecture;
        }
    }
    if (rc != SQLITE_OK)
        return echec(issueEcriture(rc), QString::fromUtf8(sqlite3_errstr(rc)));
    return publier(Moteur::SQLite, partiel.chemin(), chemin);
}

Resultat sauvegarderA(TDataModule_TALVEX& module,
                      const QString& dossier,
                      const Progression& progression,
                      Sorte sorte,
                      const QDateTime& instant);

QString fichierSqlite(const TDataModule_TALVEX& module)
{
    return QFileInfo(module.parametres().fichier).absoluteFilePath();
}

Resultat sauvegarderSqlite(TDataModule_TALVEX& module, const QString& chemin, const Progression& progression)
{
    module.connexion(); // the file exists, with its schema
    Connexion source;
    if (source.ouvrir(fichierSqlite(module), SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return echec(Issue::EchecOutil, source.erreur());
    sqlite3_busy_timeout(source.db(), ATTENTE_VERROU_MS);
    // One read transaction for the whole copy: it is the state of the moment it began,
    // whatever other programs record meanwhile.
    int rc = source.executer("BEGIN");
    if (rc == SQLITE_OK)
        source.lire("SELECT COUNT(*) FROM sqlite_master", rc);
    if (rc != SQLITE_OK)
        return echec(Issue::EchecOutil, source.erreur());
    Resultat resultat = copierVers(source, chemin, progression, 0, 100);
    source.executer("COMMIT");
    return resultat;
}

Resultat verifierSqlite(const QString& fichier)
{
    Connexion base;
    if (base.ouvrir(fichier, SQLITE_OPEN_READONLY) != SQLITE_OK)
        return echec(Issue::FichierIllisible, base.erreur());
    int rc = SQLITE_OK;
    const QStringList controle = base.lire("PRAGMA integrity_check", rc);
    if ((rc & 0xff) == SQLITE_NOTADB)
        return echec(Issue::FichierIllisible, base.erreur());
    if (rc != SQLITE_OK)
        return echec(Issue::FichierEndommage, base.erreur());
    if (controle != QStringList {QStringLiteral("ok")})
        return echec(Issue::FichierEndommage, controle.mid(0, 3).join(QLatin1Char('\n')));
    const QStringList tables = base.lire("SELECT name FROM sqlite_master WHERE type='table'", rc);
    for (const QString& table : tablesAttendues()) {
        if (!tables.contains(table))
            return echec(Issue::AutreProgramme, table);
    }
    const QStringList version = base.lire("SELECT MAX(version) FROM tb_schema", rc);
    const int numero = version.value(0).toInt();
    if (rc != SQLITE_OK || numero < 1 || numero > schema::versionCourante())
        return echec(Issue::VersionInconnue, version.value(0));
    return {};
}

Resultat restaurerSqlite(TDataModule_TALVEX& module,
                         const QString& fichier,
                         const Progression& progression,
                         const QString& dossierCopie)
{
    const QString actuelle = fichierSqlite(module);
    module.fermer();
    // An exclusive lock on the database in use: refused while any other program holds it
    // open (each one keeps a shared lock), and held until the restoration is done so that
    // none opens it meanwhile.
    Connexion verrou;
    if (verrou.ouvrir(actuelle, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return echec(Issue::EchecOutil, verrou.erreur());
    int rc = verrou.executer("PRAGMA locking_mode=EXCLUSIVE");
    if (rc == SQLITE_OK)
        verrou.lire("SELECT COUNT(*) FROM sqlite_master", rc);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        return echec(Issue::BaseOccupee);
    if (rc != SQLITE_OK)
        return echec(Issue::EchecOutil, verrou.erreur());

    // The chosen file is read from a private copy: checking it must not touch it, and what
    // is checked is what is restored.
    const Chantier lecture(QFileInfo(actuelle).absoluteDir().absoluteFilePath(
        PREFIXE_RESTAURATION + QString::number(QRandomGenerator::global()->generate64(), 36)));
    if (!lecture.tenu() || !fichiersPrives::creerDossier(lecture.chemin()))
        return echec(Issue::EcritureImpossible, lecture.chemin());
    const QString copieLue = QDir(lecture.chemin()).filePath(QStringLiteral("copie.db"));
    QFile choisi(fichier);
    if (!choisi.copy(copieLue))
        return echec(Issue::EcritureImpossible, choisi.errorString());
    QFile::setPermissions(copieLue, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (Resultat controle = controlerEmpreinte(copieLue, fichier); !controle.reussi())
        return controle;
    if (Resultat controle = verifierSqlite(copieLue); !controle.reussi())
        return controle;

    if (!preparerDossier(dossierCopie))
        return echec(Issue::DossierInaccessible, dossierCopie);
    const QString cote
        = cheminLibre(QDir(dossierCopie), Moteur::SQLite, Sorte::AvantRestauration, QDateTime::currentDateTime());
    Resultat aside = copierVers(verrou, cote, progression, 0, 40);
    if (!aside.reussi())
        return aside;

    Connexion source;
    if (source.ouvrir(copieLue, SQLITE_OPEN_READONLY) != SQLITE_OK)
        return echec(Issue::FichierIllisible, source.erreur());
    // A rollback journal while the pages are replaced: the copy of another page size
    // could not go through the write-ahead log, and a failure rolls back the whole of it.
    verrou.lire("PRAGMA journal_mode=DELETE", rc);
    if (rc == SQLITE_OK)
        rc = copierPages(source, verrou, progression, 40, 100);
    if (rc != SQLITE_OK)
        return echec(issueEcriture(rc), QString::fromUtf8(sqlite3_errstr(rc)));
    verrou.lire("PRAGMA journal_mode=WAL", rc);
    return {Issue::Reussie, cote, {}};
}

// ---- PostgreSQL ---------------------------------------------------------------------

struct Sortie
{
    bool lance = false;
    int code = -1;
    QByteArray sortie;
    QString erreurs;
};

// The tool is killed when the program dies, whatever kills it: a pg_restore left alone
// would finish a restoration nobody watches, a pg_dump would write on.
void terminerAvecLeProgramme(QProcess& processus)
{
    const pid_t programme = ::getpid();
    processus.setChildProcessModifier([programme] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The program died between the fork and the line above: no signal will come.
        if (::getppid() != programme)
            ::_exit(127);
    });
}

// Runs a client tool of PostgreSQL, reporting an unknown length of progress meanwhile.
Sortie lancer(const QString& outil,
              const QStringList& arguments,
              const ParametresConnexion* p,
              const Progression& progression,
              bool garderSortie = false)
{
    Sortie s;
    const QString programme = QStandardPaths::findExecutable(outil);
    if (programme.isEmpty())
        return s;
    QProcess processus;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    if (p && !p->motDePasse.isEmpty())
        environnement.insert(QStringLiteral("PGPASSWORD"), p->motDePasse);
    environnement.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    environnement.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    processus.setProcessEnvironment(environnement);
    if (!garderSortie)
        processus.setStandardOutputFile(QProcess::nullDevice());
    terminerAvecLeProgramme(processus);
    processus.start(programme, arguments);
    if (!processus.waitForStarted())
        return s;
    s.lance = true;
    while (!processus.waitForFinished(100)) {
        if (processus.state() == QProcess::NotRunning)
            break;
        if (garderSortie)
            s.sortie += processus.readAllStandardOutput();
        if (progression)
            progression(-1);
    }
    if (garderSortie)
        s.sortie += processus.readAllStandardOutput();
    s.erreurs = QString::fromLocal8Bit(processus.readAllStandardError()).trimmed();
    s.code = processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1;
    // A tool done quickly still ends the progress bar.
    if (progression && s.code == 0)
        progression(100);
    return s;
}

QStringList argumentsConnexion(const ParametresConnexion& p)
{
    return {QStringLiteral("-h"),
            p.hote,
            QStringLiteral("-p"),
            QString::number(p.port),
            QStringLiteral("-U"),
            p.utilisateur,
            QStringLiteral("-d"),
            p.base,
            QStringLiteral("-w")};
}

Issue issueOutil(const Sortie& s)
{
    if (!s.lance)
        return Issue::OutilAbsent;
    return s.erreurs.contains(QLatin1String("No space left"), Qt::CaseInsensitive) ? Issue::EcritureImpossible
                                                                                   : Issue::EchecOutil;
}

Resultat sauvegarderPostgres(const ParametresConnexion& p, const QString& chemin, const Progression& progression)
{
    const Chantier partiel(chemin + SUFFIXE_PARTIEL);
    if (!creerPartiel(partiel))
        return echec(Issue::EcritureImpossible, partiel.chemin());
    const Sortie s = lancer(QStringLiteral("pg_dump"),
                            argumentsConnexion(p) << QStringLiteral("-Fc") << QStringLiteral("-f") << partiel.chemin(),
                            &p,
                            progression);
    if (s.code != 0)
        return echec(issueOutil(s), s.erreurs);
    return publier(Moteur::PostgreSQL, partiel.chemin(), chemin);
}

Resultat verifierPostgres(const QString& fichier)
{
    // The table of contents: readable only in an archive of pg_dump.
    const Sortie contenu = lancer(QStringLiteral("pg_restore"), {QStringLiteral("-l"), fichier}, nullptr, {}, true);
    if (!contenu.lance)
        return echec(Issue::OutilAbsent);
    if (contenu.code != 0)
        return echec(Issue::FichierIllisible, contenu.erreurs);
    const QString toc = QString::fromUtf8(contenu.sortie);
    for (const QString& table : tablesAttendues()) {
        const QRegularExpression entree(QStringLiteral("TABLE DATA \\S+ %1 ").arg(table));
        if (!toc.contains(entree))
            return echec(Issue::AutreProgramme, table);
    }
    // Every block read through: a truncated or damaged archive fails here.
    const Sortie lecture
        = lancer(QStringLiteral("pg_restore"), {QStringLiteral("-f"), QProcess::nullDevice(), fichier}, nullptr, {});
    if (lecture.code != 0)
        return echec(Issue::FichierEndommage, lecture.erreurs);
    const Sortie version = lancer(QStringLiteral("pg_restore"),
                                  {QStringLiteral("-a"),
                                   QStringLiteral("-t"),
                                   QStringLiteral("tb_schema"),
                                   QStringLiteral("-f"),
                                   QStringLiteral("-"),
                                   fichier},
                                  nullptr,
                                  {},
                                  true);
    const QStringList lignes = QString::fromUtf8(version.sortie).split(QLatin1Char('\n'));
    const auto copie = std::find_if(lignes.begin(), lignes.end(), [](const QString& l) {
        return l.startsWith(QLatin1String("COPY ")) && l.contains(QLatin1String("tb_schema"));
    });
    const QString valeur = copie != lignes.end() && copie + 1 != lignes.end() ? (copie + 1)->trimmed() : QString();
    const int numero = valeur.toInt();
    if (numero < 1 || numero > schema::versionCourante())
        return echec(Issue::VersionInconnue, valeur);
    return {};
}

// Closes the module's connection when the work ends, giving back the lock it held.
struct Fermeture
{
    TDataModule_TALVEX& module;
    ~Fermeture() { module.fermer(); }
};

Resultat restaurerPostgres(TDataModule_TALVEX& module,
                           const QString& fichier,
                           const Progression& progression,
                           const QString& dossierCopie)
{
    module.fermer();
    if (Resultat controle = verifier(Moteur::PostgreSQL, fichier); !controle.reussi())
        return controle;
    if (!preparerDossier(dossierCopie))
        return echec(Issue::DossierInaccessible, dossierCopie);
    // From the check of the other sessions to the end of pg_restore the database is this
    // connection's alone: any session of the program that opens it meanwhile is turned
    // away, and whatever was recorded before is in the copy set aside.
    const Fermeture fermeture {module};
    if (!module.prendreSeul())
        return echec(Issue::BaseOccupee);
    // Sessions that take no lock: another program, a workstation of an earlier release.
    const qint64 autres = colonne::entier(
        module.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                           "AND pid <> pg_backend_pid() AND backend_type = 'client backend'")));
    if (autres > 0)
        return echec(Issue::BaseOccupee);
    const ParametresConnexion& p = module.parametres();
    const QString cote
        = cheminLibre(QDir(dossierCopie), Moteur::PostgreSQL, Sorte::AvantRestauration, QDateTime::currentDateTime());
    Resultat aside = sauvegarderPostgres(p, cote, progression);
    if (!aside.reussi())
        return aside;
    // One transaction: a failure half-way leaves the database as it was.
    const Sortie s = lancer(QStringLiteral("pg_restore"),
                            argumentsConnexion(p) << QStringLiteral("--clean") << QStringLiteral("--if-exists")
                                                  << QStringLiteral("--no-owner") << QStringLiteral("--no-privileges")
                                                  << QStringLiteral("--single-transaction")
                                                  << QStringLiteral("--exit-on-error") << fichier,
                            &p,
                            progression);
    if (s.code != 0)
        return echec(issueOutil(s), s.erreurs);
    return {Issue::Reussie, cote, {}};
}

QString motifJour(Moteur moteur, const QDate& jour)
{
    return prefixe(Sorte::Automatique) + jour.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_*")
        + extension(moteur);
}

// Removes the oldest automatic copies beyond the number kept.
void conserverDernieres(Moteur moteur, const QString& dossier)
{
    QDir d(dossier);
    const QStringList copies = d.entryList({prefixe(Sorte::Automatique) + QStringLiteral("*") + extension(moteur)},
                                           QDir::Files,
                                           QDir::Name | QDir::Reversed);
    for (qsizetype i = AUTOMATIQUES_GARDEES; i < copies.size(); ++i) {
        d.remove(copies.at(i));
        d.remove(fichierEmpreinte(copies.at(i)));
    }
}

// Removes the piece of work `chemin` (and SQLite's journal of it) when no living program
// holds its lock, then the lock.
void nettoyer(const QString& chemin)
{
    const Chantier abandonne(chemin);
    if (abandonne.tenu())
        QFile::remove(chemin + QStringLiteral("-journal"));
}

} // namespace

QString dossierParDefaut()
{
    return QStringLiteral("SAUVEGARDES");
}

QString nomFichier(Moteur moteur, Sorte sorte, const QDateTime& instant)
{
    return prefixe(sorte) + instant.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + extension(moteur);
}

Resultat sauvegarder(TDataModule_TALVEX& module, const QString& dossier, const Progression& progression, Sorte sorte)
{
    return sauvegarderA(module, dossier, progression, sorte, QDateTime::currentDateTime());
}

namespace {

Resultat sauvegarderA(TDataModule_TALVEX& module,
                      const QString& dossier,
                      const Progression& progression,
                      Sorte sorte,
                      const QDateTime& instant)
{
    if (!preparerDossier(dossier))
        return echec(Issue::DossierInaccessible, dossier);
    const QString chemin = cheminLibre(QDir(dossier), module.moteur(), sorte, instant);
    if (module.moteur() == Moteur::SQLite)
        return sauvegarderSqlite(module, chemin, progression);
    return sauvegarderPostgres(module.parametres(), chemin, progression);
}

} // namespace

Resultat verifier(Moteur moteur, const QString& fichier)
{
    if (!QFileInfo(fichier).isFile())
        return echec(Issue::FichierIntrouvable, fichier);
    if (Resultat controle = controlerEmpreinte(fichier, fichier); !controle.reussi())
        return controle;
    return moteur == Moteur::SQLite ? verifierSqlite(fichier) : verifierPostgres(fichier);
}

Resultat restaurer(TDataModule_TALVEX& module,
                   const QString& fichier,
                   const Progression& progression,
                   const QString& dossierCopie)
{
    if (!QFileInfo(fichier).isFile())
        return echec(Issue::FichierIntrouvable, fichier);
    if (module.moteur() == Moteur::SQLite)
        return restaurerSqlite(module, fichier, progression, dossierCopie);
    return restaurerPostgres(module, fichier, progression, dossierCopie);
}

bool automatiqueFaite(Moteur moteur, const QString& dossier, const QDate& jour)
{
    return !QDir(dossier).entryList({motifJour(moteur, jour)}, QDir::Files).isEmpty();
}

Resultat sauvegardeAutomatique(TDataModule_TALVEX& module,
                               const QString& dossier,
                               const QDate& jour,
                               const Progression& progression)
{
    if (automatiqueFaite(module.moteur(), dossier, jour))
        return {};
    Resultat resultat
        = sauvegarderA(module, dossier, progression, Sorte::Automatique, QDateTime(jour, QTime::currentTime()));
    if (resultat.reussi())
        conserverDernieres(module.moteur(), dossier);
    return resultat;
}

bool restaurationEnCours(const QString& dossierBase)
{
    const QDir d(dossierBase);
    const QStringList verrous = d.entryList({PREFIXE_RESTAURATION + QStringLiteral("*") + SUFFIXE_VERROU}, QDir::Files);
    return std::any_of(verrous.begin(), verrous.end(), [&d](const QString& nom) {
        // Only looked at: a lock of a program that is gone is let go, its folder stays for
        // the clearing at start.
        QLockFile verrou(d.absoluteFilePath(nom));
        verrou.setStaleLockTime(0);
        if (!verrou.tryLock(0))
            return true;
        verrou.unlock();
        return false;
    });
}

void nettoyerRestes(const QStringList& dossiers)
{
    for (const QString& dossier : dossiers) {
        const QDir d(dossier);
        QStringList pieces;
        for (QString nom : d.entryList({QStringLiteral("*") + SUFFIXE_PARTIEL,
                                        QStringLiteral("*") + SUFFIXE_PARTIEL + SUFFIXE_VERROU,
                                        PREFIXE_RESTAURATION + QStringLiteral("*")},
                                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (nom.endsWith(SUFFIXE_VERROU))
                nom.chop(SUFFIXE_VERROU.size());
            if (!pieces.contains(nom))
                pieces << nom;
        }
        for (const QString& nom : pieces)
            nettoyer(d.absoluteFilePath(nom));
    }
}

void nettoyerRestes(const ParametresConnexion& parametres)
{
    QStringList dossiers {QDir(dossierParDefaut()).absolutePath()};
    if (parametres.moteur == Moteur::SQLite)
        dossiers << QFileInfo(parametres.fichier).absolutePath();
    nettoyerRestes(dossiers);
}

} // namespace talvex::sauvegarde
