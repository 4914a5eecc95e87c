/*
 * Declares PostgreSQL server-side cursors by reaching under the Qt SQL driver to its libpq
 * connection and sending DECLARE with values bound by the server. connexionServeur takes the
 * PGconn from the driver's handle; parametre turns each QVariant into text plus a type number;
 * parametresNumerotes rewrites `?` marks as $n; declarer joins these and turns a libpq failure
 * into a QSqlError. When the handle is not a PGconn, declarer reports a connection error and
 * dansUneTransaction returns false.
 */
#include "core/curseurserveur.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>

#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace talvex::curseur {

namespace {

PGconn* connexionServeur(const QSqlDatabase& base)
{
    // A database without a driver gives an empty QVariant, whose type name matches neither form,
    // so the result is nullptr.
    const QVariant poignee = base.driver() ? base.driver()->handle() : QVariant();
    // The driver names the type through libpq's typedef or its structure.
    const char* const type = poignee.typeName();
    if (qstrcmp(type, "PGconn*") != 0 && qstrcmp(type, "pg_conn*") != 0)
        return nullptr;
    // The QVariant stores the pointer itself; constData points at that pointer, and dereferencing
    // it gives the PGconn.
    return *static_cast<PGconn* const*>(poignee.constData());
}

// Type numbers of the server's catalogue for the values that are not text.
constexpr Oid TYPE_BOOL = 16;
constexpr Oid TYPE_INT8 = 20;
constexpr Oid TYPE_FLOAT8 = 701;

// A bound value as the server reads it in text form, and its type (0: inferred from the
// statement, as for a quoted literal).
struct Parametre
{
    // The buffer must outlive the call: declarer keeps the vector alive while textes points into
    // these arrays.
    QByteArray texte;
    Oid type = 0;
    bool nul = false;
};

// Null becomes SQL NULL. Integers go as decimal int8 and doubles as 17 significant digits so the
// value survives the round trip (0.1 goes as "0.10000000000000001"). Dates and timestamps go as
// untyped ISO text; anything else goes as untyped UTF-8 text.
Parametre parametre(const QVariant& v)
{
    if (v.isNull())
        return {{}, 0, true};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return {v.toBool() ? "t" : "f", TYPE_BOOL};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return {v.toString().toLatin1(), TYPE_INT8};
    case QMetaType::Double:
    case QMetaType::Float:
        return {QByteArray::number(v.toDouble(), 'g', 17), TYPE_FLOAT8};
    case QMetaType::QDate:
        return {v.toDate().toString(Qt::ISODate).toLatin1()};
    case QMetaType::QDateTime:
        return {v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1()};
    default:
        return {v.toString().toUtf8()};
    }
}

} // namespace

QString parametresNumerotes(const QString& sql)
{
    QString resultat;
    resultat.reserve(sql.size() + 16);
    QChar guillemet;
    int numero = 0;
    // A quote character opens a region that the same character closes; any `?` inside it is copied
    // unchanged. "a=? AND b='?'" becomes "a=$1 AND b='?'". A doubled quote closes and reopens the
    // region, so it stays quoted.
    for (const QChar c : sql) {
        if (!guillemet.isNull()) {
            if (c == guillemet)
                guillemet = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            guillemet = c;
        } else if (c == QLatin1Char('?')) {
            resultat += QLatin1Char('$') + QString::number(++numero);
            continue;
        }
        resultat += c;
    }
    return resultat;
}

bool dansUneTransaction(const QSqlDatabase& base)
{
    PGconn* const connexion = connexionServeur(base);
    // Any status other than idle counts, including an active command or a failed transaction.
    return connexion && PQtransactionStatus(connexion) != PQTRANS_IDLE;
}

QSqlError declarer(const QSqlDatabase& base, const QString& nom, const QString& sql, const QVariantList& valeurs)
{
    PGconn* const connexion = connexionServeur(base);
    if (!connexion)
        return QSqlError(
            QStringLiteral("Curseur"), QStringLiteral("pas de connexion au serveur"), QSqlError::ConnectionError);
    std::vector<Parametre> parametres;
    parametres.reserve(static_cast<std::size_t>(valeurs.size()));
    for (const QVariant& v : valeurs)
        parametres.push_back(parametre(v));
    std::vector<Oid> types;
    std::vector<const char*> textes;
    for (const Parametre& p : parametres) {
        types.push_back(p.type);
        textes.push_back(p.nul ? nullptr : p.texte.constData());
    }
    const QByteArray commande
        = (QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(nom) + parametresNumerotes(sql)).toUtf8();
    // The unique_ptr calls PQclear on every path; a null result (no memory, or the connection
    // lost) is handled below.
    const std::unique_ptr<PGresult, decltype(&PQclear)> resultat(PQexecParams(connexion,
                                                                              commande.constData(),
                                                                              static_cast<int>(textes.size()),
                                                                              types.data(),
                                                                              textes.data(),
                                                                              nullptr,
                                                                              nullptr,
                                                                              0),
                                                                 &PQclear);
    if (resultat && PQresultStatus(resultat.get()) == PGRES_COMMAND_OK)
        return {};
    // A SQLSTATE only exists with a result; without one, the message comes from the connection and
    // the code is empty.
    const char* const etat = resultat ? PQresultErrorField(resultat.get(), PG_DIAG_SQLSTATE) : nullptr;
    return QSqlError(
        QStringLiteral("Curseur"),
        QString::fromUtf8(resultat ? PQresultErrorMessage(resultat.get()) : PQerrorMessage(connexion)).trimmed(),
        QSqlError::StatementError,
        QString::fromLatin1(etat ? etat : ""));
}

} // namespace talvex::curseur
