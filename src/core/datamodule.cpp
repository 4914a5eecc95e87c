#include "core/datamodule.h"

#include "core/curseurserveur.h"
#include "core/echecconnexion.h"
#include "core/errors.h"
#include "core/fichiersprives.h"
#include "core/sauvegarde.h"
#include "core/schema.h"
#include "core/sqlitelike.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <cmath>

namespace talvex {

namespace {

// The plan cache mode the PostgreSQL session is in (TDataModule_TALVEX::m_plansDesValeurs).
constexpr int MODE_INCONNU = 0;
constexpr int MODE_SERVEUR = 1;
constexpr int MODE_VALEURS = 2;

TDataModule_TALVEX* g_courant = nullptr;

QString texteErreur(const QSqlError& e)
{
    QString texte = e.databaseText().trimmed();
    if (texte.isEmpty())
        texte = e.text().trimmed();
    const QString pilote = e.driverText().trimmed();
    if (!pilote.isEmpty() && !texte.contains(pilote))
        texte = pilote + QStringLiteral(" : ") + texte;
    return texte;
}

// The cause of a failure to connect to the server, or Autre.
CauseErreurBase causeConnexion(const QString& sqlstate, const QString& texte)
{
    switch (echecConnexion(sqlstate, texte)) {
    case EchecConnexion::MotDePasseRefuse:
        return CauseErreurBase::MotDePasseRefuse;
    case EchecConnexion::MotDePasseAbsent:
        return CauseErreurBase::MotDePasseAbsent;
    case EchecConnexion::UtilisateurInconnu:
    case EchecConnexion::PosteRefuse:
        return CauseErreurBase::AccesRefuse;
    case EchecConnexion::BaseAbsente:
        return CauseErreurBase::BaseAbsente;
    case EchecConnexion::HoteIntrouvable:
    case EchecConnexion::ServeurInjoignable:
    case EchecConnexion::DelaiDepasse:
        return CauseErreurBase::ServeurInjoignable;
    case EchecConnexion::PiloteAbsent:
    case EchecConnexion::Aucun:
        break;
    }
    return CauseErreurBase::Autre;
}

// The cause of an engine error, from its code: SQLite's result code (its low byte is the
// primary code) or PostgreSQL's five-character SQLSTATE.
CauseErreurBase causeErreur(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    if (code.size() == 5) {
        if (code == QLatin1String("53100"))
            return CauseErreurBase::DisquePlein;
        if (code == QLatin1String("25006"))
            return CauseErreurBase::LectureSeule;
        if (code == QLatin1String("40P01") || code == QLatin1String("55P03"))
            return CauseErreurBase::Verrou;
        if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
            return CauseErreurBase::ServeurPerdu;
        return causeConnexion(code, {});
    }
    bool numerique = false;
    const int n = code.toInt(&numerique);
    if (numerique) {
        switch (n & 0xff) {
        case 5: // SQLITE_BUSY
        case 6: // SQLITE_LOCKED
            return CauseErreurBase::Verrou;
        case 10: // SQLITE_IOERR
        case 13: // SQLITE_FULL
            return CauseErreurBase::DisquePlein;
        case 8: // SQLITE_READONLY
            return CauseErreurBase::LectureSeule;
        case 14: // SQLITE_CANTOPEN
            return CauseErreurBase::Inaccessible;
        default:
            return CauseErreurBase::Autre;
        }
    }
    // The PostgreSQL driver gives no code when the connection itself fails or is gone: a
    // connection refused at its opening says why, one lost on the way says so.
    const QString texte = texteErreur(e);
    if (e.type() == QSqlError::ConnectionError) {
        if (const CauseErreurBase cause = causeConnexion({}, texte); cause != CauseErreurBase::Autre)
            return cause;
    }
    if (e.type() == QSqlError::ConnectionError || texte.contains(QLatin1String("server closed the connection"))
        || texte.contains(QLatin1String("no connection to the server")))
        return CauseErreurBase::ServeurPerdu;
    return CauseErreurBase::Autre;
}

// What the shop reads first, before the engine's own text.
QString explication(CauseErreurBase cause)
{
    switch (cause) {
    case CauseErreurBase::Verrou:
        return QStringLiteral("La base de données est occupée par un autre poste : rien n'a été enregistré. "
                              "Réessayez dans un instant.");
    case CauseErreurBase::DisquePlein:
        return QStringLiteral("Le disque de la base de données est plein ou en défaut : rien n'a été enregistré. "
                              "Libérez de la place sur ce disque (ou faites-le vérifier), puis réessayez.");
    case CauseErreurBase::LectureSeule:
        return QStringLiteral("La base de données ne peut pas être modifiée (fichier, dossier ou disque en lecture "
                              "seule) : rien n'a été enregistré. Rendez le fichier de la base et son dossier "
                              "modifiables, puis relancez TALVEX.");
    case CauseErreurBase::Inaccessible:
        return QStringLiteral("Le fichier de la base de données ne peut être ni ouvert ni créé (chemin occupé par "
                              "un dossier, droits insuffisants, disque en lecture seule) : rien n'a été enregistré. "
                              "Vérifiez le fichier de la base et son dossier, puis relancez TALVEX.");
    case CauseErreurBase::ServeurPerdu:
        return QStringLiteral("La liaison avec le serveur de base de données est perdue : rien n'a été enregistré. "
                              "Vérifiez le réseau et le serveur, puis réessayez.");
    case CauseErreurBase::Restauration:
        return QStringLiteral("Une restauration est en cours sur le serveur : rien n'a été enregistré. "
                              "Réessayez dans un instant, une fois la restauration terminée.");
    case CauseErreurBase::MotDePasseRefuse:
        return QStringLiteral("Le serveur de base de données a refusé le mot de passe de l'utilisateur de la base : "
                              "rien n'a été enregistré. Vérifiez ce mot de passe, puis réessayez.");
    case CauseErreurBase::MotDePasseAbsent:
        return QStringLiteral("Le serveur de base de données demande un mot de passe pour l'utilisateur de la base, "
                              "et aucun n'a été donné : rien n'a été enregistré. Indiquez ce mot de passe, puis "
                              "réessayez.");
    case CauseErreurBase::ServeurInjoignable:
        return QStringLiteral("Le serveur de base de données ne répond pas à cette adresse (serveur arrêté, nom ou "
                              "port erroné, réseau coupé) : rien n'a été enregistré. Vérifiez le serveur, son "
                              "adresse et le réseau, puis réessayez.");
    case CauseErreurBase::BaseAbsente:
        return QStringLiteral("La base de données demandée n'existe pas sur le serveur : rien n'a été enregistré. "
                              "Vérifiez son nom, ou faites-la créer sur le serveur, puis réessayez.");
    case CauseErreurBase::AccesRefuse:
        return QStringLiteral("Le serveur de base de données ne laisse pas entrer cet utilisateur depuis ce poste "
                              "(utilisateur inconnu du serveur, ou poste non autorisé) : rien n'a été enregistré. "
                              "Demandez l'accès à l'administrateur du serveur.");
    case CauseErreurBase::Autre:
        break;
    }
    return {};
}

// The French explanation first when the cause is one a shop meets, then the engine's text.
QString messageErreur(const QString& explicationFrancaise, const QString& texteMoteur)
{
    if (explicationFrancaise.isEmpty())
        return texteMoteur;
    return explicationFrancaise + QStringLiteral("\n\nMessage de la base de données : ") + texteMoteur;
}

[[noreturn]] void leverErreur(const QSqlError& e)
{
    const CauseErreurBase cause = causeErreur(e);
    const QString texte = texteErreur(e);
    throw EErreurBase(messageErreur(explication(cause), texte), cause, texte);
}

// How long the opening of a database shared with other programs waits for their locks.
constexpr int ATTENTE_VERROU_MS = 15000;

// PostgreSQL: the shop's lock ("TALVEX" in ASCII), an advisory lock of the database. Each
// session of the program holds it shared from its opening to its end; a restoration holds
// it alone, so that no session of the program opens the database while it is replaced.
constexpr qint64 VERROU_BOUTIQUE = 0x54414C564558;

// A SQLite file's companions (-wal, -shm) take the file's permissions when SQLite creates
// them. Made while the file was read-only, they stay read-only once it is writable again
// and would make every later write fail: they get the file's permissions back.
void retablirCompagnons(const QString& fichier)
{
    const QFileDevice::Permissions droits = QFile::permissions(fichier);
    if (!(droits & QFileDevice::WriteOwner))
        return;
    for (const char* suffixe : {"-wal", "-shm"}) {
        const QString compagnon = fichier + QLatin1String(suffixe);
        if (QFileInfo::exists(compagnon) && !(QFile::permissions(compagnon) & QFileDevice::WriteOwner))
            QFile::setPermissions(compagnon, QFile::permissions(compagnon) | droits);
    }
}

// An empty text is stored as an empty text, never as NULL: a record's empty field must
// read back the same and compare equal to "". A text holding a NUL character is refused
// here, whatever field or search it comes from: PostgreSQL's driver refuses it with an
// English error and SQLite would store or search it, so both engines say the same thing.
QVariant valeurLiee(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString texte = v.toString();
    if (texte.isNull())
        return QString(QLatin1String(""));
    if (texte.contains(QChar(u'\0'))) {
        throw EErreurBase(QStringLiteral("Le texte saisi contient un caractère nul (un caractère invisible) : "
                                         "rien n'a été enregistré ni cherché. Effacez-le puis recommencez."));
    }
    return v;
}

} // namespace

ParametresConnexion ParametresConnexion::depuisEnvironnement()
{
    const QString uri = qEnvironmentVariable("TALVEX_DB").trimmed();
    if (uri.isEmpty())
        return {};
    return depuisUri(uri);
}

ParametresConnexion ParametresConnexion::depuisUri(const QString& uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || (schema != QLatin1String("postgresql") && schema != QLatin1String("postgres"))) {
        throw EErreurBase(QStringLiteral("Adresse de base de données invalide : « %1 ». Forme attendue : "
                                         "postgresql://utilisateur:motdepasse@hote:port/base")
                              .arg(uri));
    }
    ParametresConnexion p;
    p.moteur = Moteur::PostgreSQL;
    p.hote = url.host().isEmpty() ? QStringLiteral("127.0.0.1") : url.host();
    p.port = url.port(5432);
    p.base = url.path().mid(1);
    p.utilisateur = url.userName();
    p.motDePasse = url.password();
    if (p.base.isEmpty())
        throw EErreurBase(QStringLiteral("Adresse de base de données sans nom de base : « %1 ».").arg(uri));
    return p;
}

QString ParametresConnexion::description() const
{
    if (moteur == Moteur::SQLite)
        return QDir::current().absoluteFilePath(fichier);
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(utilisateur, hote).arg(port).arg(base);
}

TDataModule_TALVEX::TDataModule_TALVEX(ParametresConnexion parametres)
    : m_parametres(std::move(parametres))
    , m_nomConnexion(QStringLiteral("talvex-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    g_courant = this;
}

TDataModule_TALVEX::~TDataModule_TALVEX()
{
    fermer();
    if (g_courant == this)
        g_courant = nullptr;
}

TDataModule_TALVEX& TDataModule_TALVEX::courant()
{
    if (!g_courant)
        throw EErreurBase(QStringLiteral("Le module de données n'est pas créé."));
    return *g_courant;
}

void TDataModule_TALVEX::changerConnexion(const ParametresConnexion& parametres)
{
    fermer();
    m_parametres = parametres;
}

bool TDataModule_TALVEX::estOuverte() const
{
    return m_base.isValid() && m_base.isOpen();
}

QSqlDatabase& TDataModule_TALVEX::connexion()
{
    if (!estOuverte())
        ouvrir();
    return m_base;
}

namespace {

// A connection named `nom` with the parameters, not yet open. Each value is one option of
// the driver, which quotes it: nothing typed is pasted into a connection string.
QSqlDatabase connexionNommee(const ParametresConnexion& p, const QString& nom)
{
    QSqlDatabase base;
    if (p.moteur == Moteur::SQLite) {
        const QFileInfo fichier(p.fichier);
        if (!fichiersPrives::creerDossier(fichier.absolutePath()))
            throw EErreurBase(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(fichier.absolutePath()));
        // A new database is its owner's only; its log and index files take its rights. A
        // file that cannot be created here is reported by the driver's own opening.
        if (!p.lectureSeule)
            fichiersPrives::creerFichier(fichier.absoluteFilePath());
        base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
        base.setDatabaseName(fichier.absoluteFilePath());
        // Several programs may share the file: wait for a lock rather than fail at once. The
        // driver sets the timeout as it opens the file, before any statement runs.
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(ATTENTE_VERROU_MS);
        if (p.lectureSeule)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        base.setConnectOptions(options);
    } else {
        base = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nom);
        base.setHostName(p.hote);
        base.setPort(p.port);
        base.setDatabaseName(p.base);
        base.setUserName(p.utilisateur);
        base.setPassword(p.motDePasse);
        base.setConnectOptions(p.lectureSeule
                                   ? QStringLiteral("connect_timeout=10;options='-c default_transaction_read_only=on'")
                                   : QStringLiteral("connect_timeout=10"));
    }
    return base;
}

} // namespace

void TDataModule_TALVEX::essayer(const ParametresConnexion& parametres)
{
    const QString nom = QStringLiteral("talvex-essai-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlError erreur;
    {
        QSqlDatabase base = connexionNommee(parametres, nom);
        if (!base.isValid() || !base.open())
            erreur = base.lastError();
        base.close();
    }
    QSqlDatabase::removeDatabase(nom);
    if (erreur.isValid())
        leverErreur(erreur);
}

void TDataModule_TALVEX::ouvrir()
{
    fermer();
    if (m_parametres.moteur == Moteur::SQLite)
        retablirCompagnons(QFileInfo(m_parametres.fichier).absoluteFilePath());
    m_base = connexionNommee(m_parametres, m_nomConnexion);
    if (!m_base.open()) {
        const QSqlError erreur = m_base.lastError();
        fermer();
        leverErreur(erreur);
    }
    try {
        preparerConnexion();
    } catch (const EErreurBase& e) {
        fermer();
        // The file stayed locked all the wait long: a restoration holds it, said as such.
        if (e.cause() == CauseErreurBase::Verrou && m_parametres.moteur == Moteur::SQLite
            && sauvegarde::restaurationEnCours(QFileInfo(m_parametres.fichier).absolutePath()))
            throw EErreurBase(
                explication(CauseErreurBase::Restauration), CauseErreurBase::Restauration, e.texteMoteur());
        if (e.cause() != CauseErreurBase::LectureSeule && e.cause() != CauseErreurBase::Inaccessible)
            throw;
        // Said now, with what to do, rather than at the first sale.
        throw EErreurBase(
            QStringLiteral("La base de données « %1 » ne peut pas être modifiée : le fichier, son dossier, le disque "
                           "ou le serveur n'accepte que la lecture, et aucune vente ne pourrait être enregistrée.\n"
                           "Rendez le fichier de la base et son dossier modifiables (droit d'écriture, disque non "
                           "protégé) ou demandez-le à l'administrateur du serveur, puis relancez TALVEX.")
                    .arg(m_parametres.description())
                + QStringLiteral("\n\nMessage de la base de données : ") + e.texteMoteur(),
            CauseErreurBase::LectureSeule,
            e.texteMoteur());
    } catch (...) {
        fermer();
        throw;
    }
}

void TDataModule_TALVEX::preparerConnexion()
{
    if (m_parametres.moteur == Moteur::SQLite) {
        installerLikeSqlite(m_base);
        reessayerSousVerrou([this] { passerEnWal(); });
        // A commit is on the disk before it returns: a sale recorded (and its invoice
        // printed) survives a power cut. NORMAL would sync the log only at checkpoints.
        executerDirect(QStringLiteral("PRAGMA synchronous=FULL"));
        // The file is read a page at a time, not mapped: a page of a mapped file costs a
        // fault the first time the program touches it, far dearer here than the system call
        // of a read. A search that reads 2,700 scattered articles of a catalogue of a million
        // took 60 to 69 ms the first time mapped, 28 ms read; the whole-table readings it
        // slows stay in their bounds (the sale review's 1.5 million numbers: 140 to 195 ms).
        executerDirect(QStringLiteral("PRAGMA mmap_size=0"));
    } else {
        // First of all, before the schema is read or migrated: a restoration under way turns
        // the session away before it reads or writes anything.
        if (!valeurUnique(QStringLiteral("SELECT pg_try_advisory_lock_shared(?)"), {VERROU_BOUTIQUE}).toBool())
            throw EErreurBase(explication(CauseErreurBase::Restauration), CauseErreurBase::Restauration);
        executerDirect(QStringLiteral("SET client_min_messages TO WARNING"));
        // The searches ask for plans made for their values (PlansDesValeurs), the changes for
        // the server's (commencerTransaction); the session's mode is not known yet.
        m_modePlans = colonne::entier(valeurUnique(QStringLiteral("SELECT current_setting('server_version_num')::int")))
            >= 120000;
        m_plansDesValeurs = MODE_INCONNU;
    }
    reessayerSousVerrou([this] { schema::preparer(*this); });
    // The trigrams the index holds, with the number of rows of each, for the picker's
    // texts of one or two characters (core/indexrecherche.cpp); this connection's own.
    if (m_parametres.moteur == Moteur::SQLite)
        executerDirect(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS temp.tb_article_trigrammes_termes "
                                      "USING fts5vocab(main, tb_article_trigrammes, col)"));
    m_collation = QString::fromLatin1(COLLATION_NOMS);
    if (m_parametres.moteur == Moteur::PostgreSQL
        && colonne::entier(
               valeurUnique(QStringLiteral("SELECT COUNT(*) FROM pg_collation WHERE collname=?"), {m_collation}))
            == 0)
        m_collation = QStringLiteral("\"C\"");
    verifierEcriture();
}

void TDataModule_TALVEX::reessayerSousVerrou(const std::function<void()>& etape)
{
    // SQLite answers "database is locked" at once, without waiting, when waiting could
    // deadlock: two programs creating the same new file, or switching it to WAL together.
    // The step runs again until the others are done, as long as any statement would wait.
    QDeadlineTimer limite(ATTENTE_VERROU_MS);
    for (int essai = 0;; ++essai) {
        try {
            etape();
            return;
        } catch (const EErreurBase& e) {
            if (e.cause() != CauseErreurBase::Verrou || limite.hasExpired() || enTransaction())
                throw;
        }
        QThread::msleep(5 + (QRandomGenerator::global()->bounded(20) + essai));
    }
}

void TDataModule_TALVEX::passerEnWal()
{
    // A file that cannot be written keeps its mode: the write check that follows says why.
    executerDirect(QStringLiteral("PRAGMA journal_mode=WAL"));
}

void TDataModule_TALVEX::verifierEcriture()
{
    // A statement that changes nothing but needs the right to write, rolled back: a base
    // that cannot be written is said now, not at the first sale.
    Transaction essai(*this);
    executer(QStringLiteral("UPDATE tb_schema SET version=version WHERE version<>version"));
}

bool TDataModule_TALVEX::prendreSeul()
{
    if (m_parametres.moteur != Moteur::PostgreSQL)
        return true;
    connexion();
    valeurUnique(QStringLiteral("SELECT pg_advisory_unlock_shared(?)"), {VERROU_BOUTIQUE});
    if (valeurUnique(QStringLiteral("SELECT pg_try_advisory_lock(?)"), {VERROU_BOUTIQUE}).toBool())
        return true;
    fermer();
    return false;
}

void TDataModule_TALVEX::fermer()
{
    m_requetes.clear();
    m_profondeur = 0;
    if (m_base.isValid()) {
        m_base.close();
        m_base = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nomConnexion);
    }
}

QSqlQuery& TDataModule_TALVEX::requete(const QString& sql)
{
    auto& q = m_requetes[sql];
    if (!q) {
        auto nouvelle = std::make_shared<QSqlQuery>(connexion());
        nouvelle->setForwardOnly(true);
        if (!nouvelle->prepare(sql)) {
            const QSqlError erreur = nouvelle->lastError();
            m_requetes.remove(sql);
            leverErreur(erreur);
        }
        q = std::move(nouvelle);
    }
    return *q;
}

QSqlQuery& TDataModule_TALVEX::executerRequete(const QString& sql, const QVariantList& valeurs)
{
    connexion();
    QSqlQuery& q = requete(sql);
    for (int i = 0; i < valeurs.size(); ++i)
        q.bindValue(i, valeurLiee(valeurs.at(i)));
    if (!q.exec()) {
        const QSqlError erreur = q.lastError();
        q.finish();
        leverErreur(erreur);
    }
    return q;
}

int TDataModule_TALVEX::lecturePartagee(const QString& sql, const QVariantList& valeurs, const LecteurLigne& ligne)
{
    QSqlQuery& q = executerRequete(sql, valeurs);
    int lignes = 0;
    try {
        while (q.next()) {
            ++lignes;
            ligne(q);
        }
    } catch (...) {
        q.finish();
        throw;
    }
    const QSqlError erreur = q.lastError();
    q.finish();
    if (erreur.isValid())
        leverErreur(erreur);
    return lignes;
}

int TDataModule_TALVEX::lectureEnFlux(const QString& sql, const QVariantList& valeurs, const LecteurLigne& ligne)
{
    if (m_parametres.moteur != Moteur::PostgreSQL)
        return lecturePartagee(sql, valeurs, ligne);
    // A cursor lives in a transaction: a read of its own when there is none. The driver
    // first ends what an earlier read left pending on the connection (its last result not
    // yet collected), so that the server's state is known.
    executerDirect(QStringLiteral("SELECT 1"));
    const bool propre = !curseur::dansUneTransaction(connexion());
    if (propre)
        executerDirect(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    const QString nom = QStringLiteral("talvex_flux_%1").arg(++m_curseurs);
    constexpr int LOT = 2000;
    int lignes = 0;
    try {
        QVariantList liees;
        for (const QVariant& v : valeurs)
            liees << valeurLiee(v);
        const QSqlError erreur = curseur::declarer(connexion(), nom, sql, liees);
        if (erreur.isValid())
            leverErreur(erreur);
        // Each batch is received whole (never row by row), so that leaving in the middle of
        // one leaves nothing pending on the connection.
        QSqlQuery lot(connexion());
        lot.setForwardOnly(false);
        const QString suite = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(LOT).arg(nom);
        for (int recues = LOT; recues == LOT;) {
            if (!lot.exec(suite))
                leverErreur(lot.lastError());
            for (recues = 0; lot.next(); ++recues, ++lignes)
                ligne(lot);
            lot.finish();
        }
        executerDirect(QStringLiteral("CLOSE ") + nom);
    } catch (...) {
        // Left before its end (a report closed at its first page) or failed: the cursor goes
        // with its transaction, or is closed in the caller's.
        try {
            executerDirect(propre ? QStringLiteral("ROLLBACK") : QStringLiteral("CLOSE ") + nom);
        } catch (...) {
        }
        throw;
    }
    if (propre)
        executerDirect(QStringLiteral("COMMIT"));
    return lignes;
}

QSqlRecord TDataModule_TALVEX::colonnesDe(const QString& sql, const QVariantList& valeurs)
{
    QSqlQuery& q = executerRequete(QStringLiteral("SELECT * FROM (%1) colonnes WHERE 1 = 0").arg(sql), valeurs);
    const QSqlRecord colonnes = q.record();
    q.finish();
    return colonnes;
}

void TDataModule_TALVEX::executerDirect(const QString& sql)
{
    QSqlQuery q(connexion());
    if (!q.exec(sql))
        leverErreur(q.lastError());
}

int TDataModule_TALVEX::executer(const QString& sql, const QVariantList& valeurs)
{
    QSqlQuery& q = executerRequete(sql, valeurs);
    const int affectees = q.numRowsAffected();
    q.finish();
    return affectees;
}

bool TDataModule_TALVEX::ecriturePartagee(const QString& sql, const QVariantList& valeurs)
{
    return executer(sql, valeurs) > 0;
}

QVariant TDataModule_TALVEX::valeurUnique(const QString& sql, const QVariantList& valeurs)
{
    QVariant resultat;
    lecturePartagee(sql, valeurs, [&resultat](const QSqlQuery& q) {
        if (!resultat.isValid())
            resultat = q.value(0);
    });
    return resultat;
}

QString TDataModule_TALVEX::like(const QString& colonne) const
{
    // SQLite's LIKE is replaced at connection time by a Unicode-aware, case-insensitive one.
    if (m_parametres.moteur == Moteur::SQLite)
        return colonne + QStringLiteral(" LIKE ?");
    return colonne + QStringLiteral(" ILIKE ?");
}

QString TDataModule_TALVEX::texteTrie(const QString& colonne) const
{
    return colonne + QStringLiteral(" COLLATE ")
        + (m_collation.isEmpty() ? QString::fromLatin1(COLLATION_NOMS) : m_collation);
}

QString TDataModule_TALVEX::likeNombre(const QString& colonne) const
{
    return like(QStringLiteral("CAST(%1 AS TEXT)").arg(colonne));
}

QString TDataModule_TALVEX::contient(const QString& colonne) const
{
    if (m_parametres.moteur == Moteur::SQLite)
        return QStringLiteral("instr(%1, ?) > 0").arg(colonne);
    return QStringLiteral("strpos(%1, ?) > 0").arg(colonne);
}

QString TDataModule_TALVEX::texteLike(QString texte) const
{
    if (m_parametres.moteur == Moteur::PostgreSQL)
        texte.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return texte;
}

void TDataModule_TALVEX::commencerTransaction()
{
    connexion(); // opening resets the depth: open first
    if (m_profondeur++ > 0)
        return;
    try {
        // A change's statements (a sale's lines and their sums triggers) keep the plans the
        // server makes once; set outside the transaction, so that no rollback undoes it.
        if (m_parametres.moteur == Moteur::PostgreSQL && m_modePlans && m_plansDesValeurs != MODE_SERVEUR) {
            executerDirect(QStringLiteral("SET plan_cache_mode = auto"));
            m_plansDesValeurs = MODE_SERVEUR;
        }
        // IMMEDIATE takes the write lock at once, so that two workstations never both read
        // then fail to upgrade; the busy timeout makes the second one wait its turn.
        executerDirect(m_parametres.moteur == Moteur::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                             : QStringLiteral("BEGIN"));
    } catch (...) {
        m_profondeur = 0;
        throw;
    }
}

void TDataModule_TALVEX::validerTransaction()
{
    if (m_profondeur == 0 || --m_profondeur > 0)
        return;
    try {
        executerDirect(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            executerDirect(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}

void TDataModule_TALVEX::annulerTransaction()
{
    if (m_profondeur == 0)
        return;
    m_profondeur = 0;
    if (!estOuverte())
        return;
    // A mode set within the transaction is undone with it.
    m_plansDesValeurs = MODE_INCONNU;
    for (auto& q : m_requetes)
        q->finish();
    executerDirect(QStringLiteral("ROLLBACK"));
}

Transaction::Transaction(TDataModule_TALVEX& module)
    : m_module(module)
{
    m_module.commencerTransaction();
}

Transaction::~Transaction()
{
    if (m_valide)
        return;
    try {
        m_module.annulerTransaction();
    } catch (...) {
        // The connection is gone: the engine has dropped the transaction with it.
    }
}

void Transaction::valider()
{
    m_valide = true;
    m_module.validerTransaction();
}

PlansDesValeurs::PlansDesValeurs(TDataModule_TALVEX& module)
    : m_module(module)
{
    if (m_module.moteur() != Moteur::PostgreSQL)
        return;
    m_module.connexion();
    // The mode stays until a change asks for the server's plans: a keystroke after a
    // keystroke costs no round trip.
    if (m_module.m_modePlans && m_module.m_plansDesValeurs != MODE_VALEURS) {
        m_module.executerDirect(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
        m_module.m_plansDesValeurs = MODE_VALEURS;
    }
}

PlansDesValeurs::~PlansDesValeurs() = default;

namespace colonne {

QString texte(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return v.toString();
    }
}

double reel(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

qint64 entier(const QVariant& v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    return static_cast<qint64>(std::llround(v.toDouble()));
}

namespace {

int chiffres(QStringView t, qsizetype debut, qsizetype n)
{
    int valeur = 0;
    for (qsizetype i = debut; i < debut + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        valeur = valeur * 10 + (c - u'0');
    }
    return valeur;
}

// The form the program writes, "yyyy-MM-dd HH:mm:ss", read by hand: a search lists
// thousands of articles with two dates each, and the general parser is slow.
JourHeure dateFixe(QStringView t)
{
    if (t.size() != 19 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':')
        return {};
    const QDate jour(chiffres(t, 0, 4), chiffres(t, 5, 2), chiffres(t, 8, 2));
    const QTime heure(chiffres(t, 11, 2), chiffres(t, 14, 2), chiffres(t, 17, 2));
    if (!jour.isValid() || !heure.isValid())
        return {};
    return {jour, heure};
}

} // namespace

JourHeure jourHeure(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime) {
        // PostgreSQL's TIMESTAMP holds the shop's wall-clock time, which the driver hands
        // back as UTC: keep the wall clock, as SQLite's text gives it.
        const QDateTime dt = v.toDateTime();
        return {dt.date(), dt.time()};
    }
    if (v.typeId() == QMetaType::QDate)
        return {v.toDate(), QTime(0, 0)};
    const QString t = v.toString().trimmed();
    JourHeure h = dateFixe(t);
    if (h.jour.isValid())
        return h;
    if (const QDateTime dt = QDateTime::fromString(t, Qt::ISODate); dt.isValid())
        return {dt.date(), dt.time()};
    if (const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")); d.isValid())
        return {d, QTime(0, 0)};
    return {};
}

QDateTime date(const QVariant& v)
{
    const JourHeure h = jourHeure(v);
    if (!h.jour.isValid())
        return {};
    return QDateTime(h.jour, h.heure);
}

} // namespace colonne

namespace valeur {

QVariant instant(const QDateTime& dt)
{
    if (!dt.isValid())
        return QVariant(QMetaType::fromType<QDateTime>());
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant jour(const QDate& d)
{
    if (!d.isValid())
        return QVariant(QMetaType::fromType<QDateTime>());
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

qint64 code(const QString& texte)
{
    bool ok = false;
    const QString t = texte.trimmed();
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("« %1 » n'est pas un nombre entier valide.").arg(texte));
    return n;
}

} // namespace valeur

} // namespace talvex
