#pragma once

#include "core/datamodule.h"
#include "core/empreinte.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace talvex::test {

// Runs the statements, in order, on the test server's maintenance database (TALVEX_TEST_PG);
// throws std::runtime_error with the server's message at the first one that fails.
void administrerServeurDeTest(const QStringList& instructions);

// A user of the test server who must give its password `motDePasse` (a member of the role
// avec_mot_de_passe, which the test cluster's pg_hba.conf holds to it), with a database of
// its own; `aSupprimer` receives the statements that drop both. Empty parameters when
// there is no test server (TALVEX_TEST_PG).
ParametresConnexion compteAvecMotDePasse(const QString& motDePasse, QStringList& aSupprimer);

// A fresh working directory and a fresh, empty shop database for one test. While it lives,
// password digests are made at Argon2id's smallest costs, so that the many accounts and
// logins of the tests stay quick (a test that looks at the costs sets them itself).
// The engine comes from TALVEX_TEST_ENGINE ("sqlite", the default, or "postgresql");
// PostgreSQL needs TALVEX_TEST_PG, the URI of a server's maintenance database, where a
// throw-away database is created for the test and dropped after it.
class BaseDeTest
{
public:
    BaseDeTest();
    BaseDeTest(const BaseDeTest&) = delete;
    BaseDeTest& operator=(const BaseDeTest&) = delete;
    ~BaseDeTest();

    static Moteur moteurDeTest();
    static QString nomMoteur();

    const ParametresConnexion& parametres() const { return m_parametres; }
    TDataModule_TALVEX& module() { return *m_module; }
    QString dossier() const { return m_dossier.path(); }

private:
    void preparer();

    CoutEmpreinte m_coutPrecedent;
    QTemporaryDir m_dossier;
    QString m_ancienDossier;
    ParametresConnexion m_parametres;
    QString m_baseCreee;
    std::unique_ptr<TDataModule_TALVEX> m_module;
};

} // namespace talvex::test
