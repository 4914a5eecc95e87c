/*
 * Holds one replaceable source of "now", empty by default so that maintenant reads the system
 * clock.
 */
#include "core/horloge.h"

#include <QtGlobal>

#include <utility>

namespace talvex::horloge {

namespace {
Source& sourceCourante()
{
    static Source source;
    return source;
}
} // namespace

QDateTime maintenant()
{
    const Source& source = sourceCourante();
    return source ? source() : QDateTime::currentDateTime();
}

Source remplacerSource(Source source)
{
    return std::exchange(sourceCourante(), std::move(source));
}

void fuseauLuUneFois()
{
    // A TZ already set is kept; only an unset or empty one is replaced.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace talvex::horloge
