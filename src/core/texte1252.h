#pragma once

#include <QByteArray>
#include <QString>

namespace talvex {

// The Western European single-byte character set of the shop's files and digests.
// Characters it cannot hold become the substitute byte 0x1A. Raises Erreur when the
// converter is missing: an empty text in its place would digest every password alike.
QByteArray versWindows1252(const QString& texte);
QString depuisWindows1252(const QByteArray& octets);

// Whether the character set can be used, checked once at start-up before anything is read
// or digested. `nom` is the converter looked up (another name lets tests see a missing one).
enum class Encodage1252 { Disponible, Indisponible };
Encodage1252 verifierEncodage1252(const char* nom = "windows-1252");

} // namespace talvex
