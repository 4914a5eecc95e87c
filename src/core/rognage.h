#pragma once

#include <QString>

namespace talvex {

// The text without its leading and trailing characters of code 32 or below: the form in
// which typed values are stored, searched and digested.
QString rogner(const QString& texte);

// Whether a typed text is empty once trimmed as it would be stored: "   " names nothing.
bool estBlanc(const QString& texte);

// Whether a typed field may break lines (an address) or holds one line (a name).
enum class Lignes { Une, Plusieurs };

// Whether a typed text can be stored, alike on every engine, once trimmed (rogner): it then
// holds no control character (NUL, the other codes below 32, DEL, the codes 128 to 159) and
// no half of a surrogate pair; a field of several lines may hold line breaks (CR, LF) and
// tabs.
bool texteAdmissible(const QString& texte, Lignes lignes = Lignes::Une);

} // namespace talvex
