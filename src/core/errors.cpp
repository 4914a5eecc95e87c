/*
 * Constructors only: each error keeps its French text as a QString and, through
 * std::runtime_error, as UTF-8 bytes for what().
 */
#include "core/errors.h"

namespace talvex {

Erreur::Erreur(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

EErreurBase::EErreurBase(const QString& message, CauseErreurBase cause, const QString& texteMoteur)
    : Erreur(message)
    , m_cause(cause)
    , m_texteMoteur(texteMoteur)
{
}

EInOutError::EInOutError(const QString& message, int code)
    : Erreur(message)
    , m_code(code)
{
}

} // namespace talvex
