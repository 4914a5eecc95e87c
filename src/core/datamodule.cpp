#include "core/datamodule.h"

#include "core/errors.h"
#include "core/schema.h"
#include "core/sqlitelike.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QUuid>

#include <cmath>

namespace talvex {

namespace {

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

[[noreturn]] void leverErreur(const QSqlError& e)
{
    throw EErreurBase(texteErreur(e));
}

// An empty text is stored as an empty text, never as NULL: a record's empty field must
// read back the same and compare equal to "".
QVariant valeurLiee(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QString(QLatin1String(""));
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
        if (!QDir().mkpath(fichier.absolutePath()))
            throw EErreurBase(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(fichier.absolutePath()));
        base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
        base.setDatabaseName(fichier.absoluteFilePath());
        // Several programs may share the file: wait for a lock rather than fail at once.
        base.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    } else {
        base = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nom);
        base.setHostName(p.hote);
        base.setPort(p.port);
        base.setDatabaseName(p.base);
        base.setUserName(p.utilisateur);
        base.setPassword(p.motDePasse);
        base.setConnectOptions(QStringLiteral("connect_timeout=10"));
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
    m_base = connexionNommee(m_parametres, m_nomConnexion);
    if (!m_base.open()) {
        const QSqlError erreur = m_base.lastError();
        fermer();
        leverErreur(erreur);
    }
    try {
        if (m_parametres.moteur == Moteur::SQLite) {
            installerLikeSqlite(m_base);
            executerDirect(QStringLiteral("PRAGMA journal_mode=WAL"));
            executerDirect(QStringLiteral("PRAGMA synchronous=NORMAL"));
            // Reads from the mapped file instead of one system call per page.
            executerDirect(QStringLiteral("PRAGMA mmap_size=268435456"));
        } else {
            executerDirect(QStringLiteral("SET client_min_messages TO WARNING"));
        }
        schema::preparer(*this);
    } catch (...) {
        fermer();
        throw;
    }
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

QString TDataModule_TALVEX::likeNombre(const QString& colonne) const
{
    return like(QStringLiteral("CAST(%1 AS TEXT)").arg(colonne));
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
QDateTime dateFixe(QStringView t)
{
    if (t.size() != 19 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':')
        return {};
    const QDate jour(chiffres(t, 0, 4), chiffres(t, 5, 2), chiffres(t, 8, 2));
    const QTime heure(chiffres(t, 11, 2), chiffres(t, 14, 2), chiffres(t, 17, 2));
    if (!jour.isValid() || !heure.isValid())
        return {};
    return QDateTime(jour, heure);
}

} // namespace

QDateTime date(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime) {
        // PostgreSQL's TIMESTAMP holds the shop's wall-clock time, which the driver hands
        // back as UTC: keep the wall clock, as SQLite's text gives it.
        const QDateTime dt = v.toDateTime();
        return dt.timeSpec() == Qt::LocalTime ? dt : QDateTime(dt.date(), dt.time());
    }
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString t = v.toString().trimmed();
    QDateTime dt = dateFixe(t);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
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
