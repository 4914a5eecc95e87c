/*
 * Converts text to and from Windows-1252 through Qt's converters. It checks at start-up that the
 * converter exists and gives the expected bytes. A missing converter raises Erreur rather than
 * returning an empty result.
 */
#include "core/texte1252.h"

#include "core/errors.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace talvex {

namespace {

const char* const NOM_1252 = "windows-1252";

[[noreturn]] void leverEncodeurAbsent()
{
    throw Erreur(QStringLiteral("Le jeu de caractères Windows-1252 n'est pas disponible."));
}

} // namespace

QByteArray versWindows1252(const QString& texte)
{
    // With the default flags, characters the set cannot hold are replaced rather than failing the
    // conversion.
    QStringEncoder encodeur(NOM_1252, QStringConverter::Flag::Default);
    if (!encodeur.isValid())
        leverEncodeurAbsent();
    QByteArray octets = encodeur.encode(texte);
    return octets;
}

QString depuisWindows1252(const QByteArray& octets)
{
    QStringDecoder decodeur(NOM_1252);
    if (!decodeur.isValid())
        leverEncodeurAbsent();
    return decodeur.decode(octets);
}

Encodage1252 verifierEncodage1252(const char* nom)
{
    // Valid is not enough: the converter must give the bytes the stored digests were made of.
    QStringEncoder encodeur(nom, QStringConverter::Flag::Default);
    if (!encodeur.isValid())
        return Encodage1252::Indisponible;
    // A fixed two-character sample is encoded and compared with its expected bytes; any other
    // output counts as unavailable.
    const QByteArray octets = encodeur.encode(QStringLiteral("é€"));
    return octets == QByteArray("\xE9\x80") ? Encodage1252::Disponible : Encodage1252::Indisponible;
}

} // namespace talvex
