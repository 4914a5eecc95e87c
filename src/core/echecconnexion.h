#pragma once

#include <QString>

namespace talvex {

// Why a connection to a PostgreSQL server failed. The driver hands over libpq's message
// without the server's SQLSTATE when the connection itself fails: the message is read, in
// English or in French as libpq and the server write it, and a SQLSTATE given (an error
// raised once connected) is read first.
enum class EchecConnexion {
    Aucun, // not a failure to connect, or one not recognised
    MotDePasseRefuse, // the server refused the password given
    MotDePasseAbsent, // the server asks for a password and none was given
    UtilisateurInconnu, // no such user (role) on the server
    PosteRefuse, // the server's pg_hba.conf lets nobody in from this workstation so
    BaseAbsente, // no database of that name on the server
    HoteIntrouvable, // the server's name is not known on the network
    ServeurInjoignable, // nothing answers at that address and port
    DelaiDepasse, // the server did not answer in time
    PiloteAbsent, // this workstation has no PostgreSQL driver
};

EchecConnexion echecConnexion(const QString& sqlstate, const QString& texteMoteur);

} // namespace talvex
