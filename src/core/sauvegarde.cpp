#include "core/sauvegarde.h"

#include "core/sqlitelike.h"

#include "core/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>

namespace talvex::sauvegarde {

namespace {

constexpr int PAGES_PAR_ETAPE = 512;
constexpr int ATTENTE_VERROU_MS = 15000;

const QString PREFIXE = QStringLiteral("talvex_");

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

Resultat echec(Issue issue, const QString& detail = {})
{
    return {issue, {}, detail};
}

// A new file name in `dossier`: the name of the instant, with -2, -3... when two copies
// fall in the same second.
QString cheminLibre(const QDir& dossier, Moteur moteur, Sorte sorte, const QDateTime& instant)
{
    const QString nom = nomFichier(moteur, sorte, instant);
    QString chemin = dossier.absoluteFilePath(nom);
    for (int n = 2; QFileInfo::exists(chemin) || QFileInfo::exists(chemin + QStringLiteral(".partiel")); ++n) {
        chemin = dossier.absoluteFilePath(QFileInfo(nom).completeBaseName() + QStringLiteral("-%1").arg(n)
                                          + extension(moteur));
    }
    return chemin;
}

bool preparerDossier(const QString& dossier)
{
    if (!QDir().mkpath(dossier))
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

// Copies the open connection `source` to a new file `chemin`, as a self-contained
// database (no write-ahead log beside it). Nothing is left at `chemin` on failure.
Resultat copierVers(Connexion& source, const QString& chemin, const Progression& progression, int debut, int fin)
{
    const QString partiel = chemin + QStringLiteral(".partiel");
    QFile::remove(partiel);
    int rc = SQLITE_OK;
    QString detail;
    {
        Connexion destination;
        rc = destination.ouvrir(partiel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (rc == SQLITE_OK)
            rc = copierPages(source, destination, progression, debut, fin);
        if (rc == SQLITE_OK) {
            int lecture = SQLITE_OK;
            const QStringList mode = destination.lire("PRAGMA journal_mode=DELETE", lecture);
            rc = lecture;
        }
        if (rc != SQLITE_OK)
            detail = QString::fromUtf8(sqlite3_errstr(rc));
    }
    if (rc == SQLITE_OK) {
        Resultat controle = verifier(Moteur::SQLite, partiel);
        if (!controle.reussi()) {
            QFile::remove(partiel);
            return echec(Issue::EcritureImpossible, controle.detail);
        }
        if (QFile::rename(partiel, chemin))
            return {Issue::Reussie, chemin, {}};
        detail = QStringLiteral("renommage de « %1 » impossible").arg(partiel);
        rc = SQLITE_CANTOPEN;
    }
    QFile::remove(partiel);
    return echec(issueEcriture(rc), detail);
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

    // The chosen file is read from a private copy: checking it must not touch it.
    const QTemporaryDir temporaire(QFileInfo(actuelle).absolutePath() + QStringLiteral("/restauration-XXXXXX"));
    if (!temporaire.isValid())
        return echec(Issue::EcritureImpossible, temporaire.errorString());
    const QString copieLue = temporaire.filePath(QStringLiteral("copie.db"));
    QFile choisi(fichier);
    if (!choisi.copy(copieLue))
        return echec(Issue::EcritureImpossible, choisi.errorString());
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
    const QString partiel = chemin + QStringLiteral(".partiel");
    const Sortie s = lancer(QStringLiteral("pg_dump"),
                            argumentsConnexion(p) << QStringLiteral("-Fc") << QStringLiteral("-f") << partiel,
                            &p,
                            progression);
    if (s.code != 0) {
        QFile::remove(partiel);
        return echec(issueOutil(s), s.erreurs);
    }
    if (Resultat controle = verifier(Moteur::PostgreSQL, partiel); !controle.reussi()) {
        QFile::remove(partiel);
        return echec(Issue::EcritureImpossible, controle.detail);
    }
    if (!QFile::rename(partiel, chemin)) {
        QFile::remove(partiel);
        return echec(Issue::EcritureImpossible, chemin);
    }
    return {Issue::Reussie, chemin, {}};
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

Resultat restaurerPostgres(TDataModule_TALVEX& module,
                           const QString& fichier,
                           const Progression& progression,
                           const QString& dossierCopie)
{
    // Other sessions on the database: other workstations at work.
    const qint64 autres = colonne::entier(
        module.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                           "AND pid <> pg_backend_pid() AND backend_type = 'client backend'")));
    module.fermer();
    if (autres > 0)
        return echec(Issue::BaseOccupee);
    if (Resultat controle = verifierPostgres(fichier); !controle.reussi())
        return controle;
    if (!preparerDossier(dossierCopie))
        return echec(Issue::DossierInaccessible, dossierCopie);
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
    for (qsizetype i = AUTOMATIQUES_GARDEES; i < copies.size(); ++i)
        d.remove(copies.at(i));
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

} // namespace talvex::sauvegarde
