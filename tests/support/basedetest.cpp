/*
 * Builds and removes the database each test uses. The constructor lowers the password-digest cost,
 * moves into a fresh temporary directory and opens a TDataModule_TALVEX. That module runs on
 * SQLite by default, or, when TALVEX_TEST_ENGINE is "postgresql", on a database created for the
 * test on the server named by TALVEX_TEST_PG. administrerServeurDeTest runs statements over a
 * separate admin connection, both to create that database and to drop it. The destructor undoes
 * the steps in reverse order.
 */
#include "support/basedetest.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

#include <QtGlobal>

#include <stdexcept>

namespace talvex::test {

void administrerServeurDeTest(const QStringList& instructions)
{
    const ParametresConnexion admin = ParametresConnexion::depuisUri(qEnvironmentVariable("TALVEX_TEST_PG"));
    const QString nom = QStringLiteral("talvex-admin");
    {
        // The inner block destroys the QSqlDatabase and QSqlQuery before removeDatabase is called,
        // as Qt requires for the named connection to be released.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nom);
        db.setHostName(admin.hote);
        db.setPort(admin.port);
        db.setDatabaseName(admin.base);
        db.setUserName(admin.utilisateur);
        db.setPassword(admin.motDePasse);
        if (!db.open())
            throw std::runtime_error("PostgreSQL: " + db.lastError().text().toStdString());
        QSqlQuery q(db);
        for (const QString& sql : instructions) {
            if (!q.exec(sql))
                throw std::runtime_error("PostgreSQL: " + q.lastError().text().toStdString());
        }
    }
    QSqlDatabase::removeDatabase(nom);
}

ParametresConnexion compteAvecMotDePasse(const QString& motDePasse, QStringList& aSupprimer)
{
    if (qEnvironmentVariable("TALVEX_TEST_PG").isEmpty())
        return {};
    // Twelve characters of a random UUID make the role and database names unique for each call.
    const QString suffixe = QUuid::createUuid().toString(QUuid::Id128).left(12);
    ParametresConnexion p = ParametresConnexion::depuisUri(qEnvironmentVariable("TALVEX_TEST_PG"));
    p.utilisateur = QStringLiteral("caisse_") + suffixe;
    p.base = QStringLiteral("boutique_") + suffixe;
    p.motDePasse = motDePasse;
    QString motDePasseSql = motDePasse;
    // Single quotes are doubled so the password fits inside the SQL literal.
    motDePasseSql.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The shared role is created only if it is missing: the DO block swallows duplicate_object, so
    // repeated calls succeed.
    administrerServeurDeTest(
        {QStringLiteral("DO $$BEGIN CREATE ROLE avec_mot_de_passe NOLOGIN; EXCEPTION WHEN duplicate_object THEN "
                        "NULL; END$$"),
         QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE avec_mot_de_passe")
             .arg(p.utilisateur, motDePasseSql),
         QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(p.base, p.utilisateur)});
    // The database is dropped before the role, since PostgreSQL refuses to drop a role that still
    // owns a database.
    aSupprimer << QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(p.base)
               << QStringLiteral("DROP ROLE IF EXISTS %1").arg(p.utilisateur);
    return p;
}

Moteur BaseDeTest::moteurDeTest()
{
    return qEnvironmentVariable("TALVEX_TEST_ENGINE") == QLatin1String("postgresql") ? Moteur::PostgreSQL
                                                                                     : Moteur::SQLite;
}

QString BaseDeTest::nomMoteur()
{
    return moteurDeTest() == Moteur::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

BaseDeTest::BaseDeTest()
    : m_coutPrecedent(remplacerCoutEmpreinte(coutEmpreinteMinimal()))
    , m_ancienDossier(QDir::currentPath())
{
    try {
        preparer();
    } catch (const std::exception& e) {
        // Without its database no test can say anything useful: stop loudly.
        qFatal("Cannot prepare the test database: %s", e.what());
    }
}

void BaseDeTest::preparer()
{
    if (!m_dossier.isValid())
        throw std::runtime_error("cannot create a temporary directory");
    // Files written with relative paths during the test land in the temporary directory.
    QDir::setCurrent(m_dossier.path());
    if (moteurDeTest() == Moteur::PostgreSQL) {
        if (qEnvironmentVariable("TALVEX_TEST_PG").isEmpty())
            throw std::runtime_error("TALVEX_TEST_PG is not set: run the tests through scripts/test.sh");
        m_parametres = ParametresConnexion::depuisUri(qEnvironmentVariable("TALVEX_TEST_PG"));
        m_baseCreee = QStringLiteral("talvex_t_") + QUuid::createUuid().toString(QUuid::Id128);
        administrerServeurDeTest(
            {QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_baseCreee)});
        m_parametres.base = m_baseCreee;
    }
    m_module = std::make_unique<TDataModule_TALVEX>(m_parametres);
}

BaseDeTest::~BaseDeTest()
{
    // The module's connection is closed before the drop; FORCE also ends any other session still
    // attached.
    m_module.reset();
    if (!m_baseCreee.isEmpty()) {
        // Errors are swallowed because a destructor must not throw.
        try {
            administrerServeurDeTest({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_baseCreee)});
        } catch (const std::exception&) {
        }
    }
    QDir::setCurrent(m_ancienDossier);
    remplacerCoutEmpreinte(m_coutPrecedent);
}

} // namespace talvex::test
