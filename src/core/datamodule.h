#pragma once

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace talvex {

enum class Moteur { SQLite, PostgreSQL };

// Where the shop's database lives: a SQLite file (the default) or a PostgreSQL server
// named by a connection URI in the environment variable TALVEX_DB.
struct ParametresConnexion
{
    Moteur moteur = Moteur::SQLite;
    QString fichier = QStringLiteral("DB/bd_gestionstock.db");
    QString hote;
    int port = 5432;
    QString base;
    QString utilisateur;
    QString motDePasse;
    // Opens the base for reading only (SQLite's read-only open, a read-only PostgreSQL
    // session): what a write-protected file or server gives, for tests.
    bool lectureSeule = false;

    static ParametresConnexion depuisEnvironnement();
    // postgresql://user:password@host:port/dbname (postgres:// too); throws EErreurBase when malformed.
    static ParametresConnexion depuisUri(const QString& uri);
    QString description() const;
};

// Owns the one connection of the program, opened on first need, and runs every statement
// with its values bound. Engine errors are raised as EErreurBase with the engine's text.
class TDataModule_TALVEX
{
public:
    explicit TDataModule_TALVEX(ParametresConnexion parametres = ParametresConnexion::depuisEnvironnement());
    TDataModule_TALVEX(const TDataModule_TALVEX&) = delete;
    TDataModule_TALVEX& operator=(const TDataModule_TALVEX&) = delete;
    ~TDataModule_TALVEX();

    // The data module of the program (DataModule_TALVEX); throws when none exists.
    static TDataModule_TALVEX& courant();

    const ParametresConnexion& parametres() const { return m_parametres; }
    Moteur moteur() const { return m_parametres.moteur; }
    // Opens and closes a connection of its own with `parametres`, leaving the program's
    // connection as it is; raises EErreurBase with the engine's text when it cannot.
    static void essayer(const ParametresConnexion& parametres);
    // Closes the connection; the next statement opens it with the new parameters.
    void changerConnexion(const ParametresConnexion& parametres);

    // Opens the connection when it is closed, creating or migrating the schema.
    QSqlDatabase& connexion();
    bool estOuverte() const;
    // Closes the connection; on PostgreSQL it gives back the shop's lock it held.
    void fermer();
    // PostgreSQL: takes the shop's lock for this connection alone and keeps it until
    // fermer(); meanwhile any other session of the program is refused at its opening
    // (CauseErreurBase::Restauration). False, with the connection closed, when another
    // session holds the database open. Always true on SQLite, whose file has its own lock.
    bool prendreSeul();

    using LecteurLigne = std::function<void(const QSqlQuery&)>;
    // Read protocol: runs a SELECT and hands each row to `ligne`; returns the number of rows.
    int lecturePartagee(const QString& sql, const QVariantList& valeurs, const LecteurLigne& ligne);
    // The same for a long read whose rows are used as they come (a report drawn while read):
    // on PostgreSQL through a server cursor read a batch at a time, so that the first rows
    // come at once and the client never holds the whole result.
    int lectureEnFlux(const QString& sql, const QVariantList& valeurs, const LecteurLigne& ligne);
    // Write protocol: true when at least one row was affected.
    bool ecriturePartagee(const QString& sql, const QVariantList& valeurs = {});
    // Runs a write and returns the number of rows affected.
    int executer(const QString& sql, const QVariantList& valeurs = {});
    // Runs a statement that carries no value and cannot be prepared on every engine
    // (table creation, transaction control, session settings).
    void executerDirect(const QString& sql);
    // The columns of a statement's result (names and types), read without its rows.
    QSqlRecord colonnesDe(const QString& sql, const QVariantList& valeurs = {});
    // The first column of the first row, or an invalid value when there is no row.
    QVariant valeurUnique(const QString& sql, const QVariantList& valeurs = {});

    // Dialect: a case-insensitive LIKE of `colonne` against one bound pattern.
    QString like(const QString& colonne) const;
    // Dialect: the same on a numeric column, matched as its decimal text.
    QString likeNombre(const QString& colonne) const;
    // Dialect: `colonne` holds one bound text, letter case included.
    QString contient(const QString& colonne) const;
    // Dialect: a text column as lists sort and compare it: French order, the same on both
    // engines (collation talvex_fr; byte order on a PostgreSQL server without ICU).
    QString texteTrie(const QString& colonne) const;
    // True when that order is the French one (always on SQLite).
    bool collationFrancaise() const { return !m_collation.startsWith(QLatin1Char('"')); }
    // Dialect: a text typed by the user, ready to go into a LIKE pattern: '%' and '_'
    // stay wildcards, a backslash stays an ordinary character (PostgreSQL's LIKE would
    // read it as an escape).
    QString texteLike(QString texte) const;

    // Transactions (use the Transaction guard rather than these).
    void commencerTransaction();
    void validerTransaction();
    void annulerTransaction();
    bool enTransaction() const { return m_profondeur > 0; }

private:
    friend class Transaction;
    friend class PlansDesValeurs;
    QSqlQuery& requete(const QString& sql);
    QSqlQuery& executerRequete(const QString& sql, const QVariantList& valeurs);
    void ouvrir();
    // Runs a step of the opening again while another program holds the lock it needs.
    void reessayerSousVerrou(const std::function<void()>& etape);
    void passerEnWal();
    // The settings, the schema and the write check of a connection just opened.
    void preparerConnexion();
    // Raises EErreurBase (LectureSeule) when the base cannot be written.
    void verifierEcriture();

    ParametresConnexion m_parametres;
    QString m_nomConnexion;
    QSqlDatabase m_base;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_requetes;
    QString m_collation;
    int m_profondeur = 0;
    int m_curseurs = 0;
    // PostgreSQL 12 and later: plan_cache_mode can be set; the session's mode (datamodule.cpp).
    bool m_modePlans = false;
    int m_plansDesValeurs = 0;
};

// The statements run while it lives are planned for their bound values (PostgreSQL): a
// search whose best plan depends on the text (a range of names, the trigram index, a walk
// along the names) must not get the plan the server makes once for any value after five
// runs of a prepared statement. A change (a Transaction) goes back to the server's plans: a
// sale line's sums triggers planned again for every line cost a sale twice the engine's own
// time. The mode is set only when it changes (one round trip); nothing on SQLite.
class PlansDesValeurs
{
public:
    explicit PlansDesValeurs(TDataModule_TALVEX& module = TDataModule_TALVEX::courant());
    PlansDesValeurs(const PlansDesValeurs&) = delete;
    PlansDesValeurs& operator=(const PlansDesValeurs&) = delete;
    ~PlansDesValeurs();

private:
    TDataModule_TALVEX& m_module;
};

// A multi-statement change: commits on valider(), rolls back when left without it
// (an exception, an early return). Guards nest: only the outermost one commits.
class Transaction
{
public:
    explicit Transaction(TDataModule_TALVEX& module = TDataModule_TALVEX::courant());
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void valider();

private:
    TDataModule_TALVEX& m_module;
    bool m_valide = false;
};

// Conversions of column values, the same on both engines.
namespace colonne {
// Text form of a value: empty for null, shortest decimal form for a number.
QString texte(const QVariant& v);
double reel(const QVariant& v);
qint64 entier(const QVariant& v);
// A date column's wall-clock day and time; the day is invalid for a null or unreadable value.
struct JourHeure
{
    QDate jour;
    QTime heure;
};
JourHeure jourHeure(const QVariant& v);
// The same as a local date-time (placing it in the time zone has a cost: a report that
// only shows the value reads jourHeure).
QDateTime date(const QVariant& v);
} // namespace colonne

// Values bound for date columns, the same on both engines.
namespace valeur {
// A date-time value with one-second resolution ("yyyy-MM-dd HH:mm:ss").
QVariant instant(const QDateTime& dt);
// A date at midnight.
QVariant jour(const QDate& d);
// A code typed or carried as text: a whole number, or EConvertError with a French message.
qint64 code(const QString& texte);
} // namespace valeur

} // namespace talvex
