#pragma once

#include <QString>
#include <stdexcept>

namespace talvex {

// Root of every error the program raises for the user to read. The text is French and
// is shown as it stands by the default error display.
class Erreur : public std::runtime_error
{
public:
    explicit Erreur(const QString& message);
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// What a shop can do about a database error: most have one cause it can act on.
enum class CauseErreurBase {
    Autre,
    Verrou, // another workstation holds the database: try again
    DisquePlein, // no room (or a failing disk) where the database lives
    LectureSeule, // the file, its folder or the server refuses every write
    Inaccessible, // the file cannot be opened or created where it is
    ServeurPerdu, // the connection to the server is gone
    Restauration, // a restoration holds the database: try again once it is done
    // Opening a connection to the server:
    MotDePasseRefuse, // the server refused the password given
    MotDePasseAbsent, // the server asks for a password and none was given
    ServeurInjoignable, // no server answers at that address (name, port, network)
    BaseAbsente, // the server has no database of that name
    AccesRefuse, // the server does not know the user or does not let this workstation in
};

// An error reported by the database engine. Its message is the engine's own text, after
// a French explanation for the causes a shop meets.
class EErreurBase : public Erreur
{
public:
    explicit EErreurBase(const QString& message,
                         CauseErreurBase cause = CauseErreurBase::Autre,
                         const QString& texteMoteur = {});
    CauseErreurBase cause() const noexcept { return m_cause; }
    // The engine's own text, as it gave it (empty for the program's own errors).
    const QString& texteMoteur() const noexcept { return m_texteMoteur; }

private:
    CauseErreurBase m_cause;
    QString m_texteMoteur;
};

// An input/output failure on a file, carrying the system's error code (errno).
class EInOutError : public Erreur
{
public:
    EInOutError(const QString& message, int code);
    int code() const noexcept { return m_code; }

private:
    int m_code;
};

// A value that cannot be converted (a code that is not a whole number, an amount with letters).
class EConvertError : public Erreur
{
public:
    using Erreur::Erreur;
};

} // namespace talvex
