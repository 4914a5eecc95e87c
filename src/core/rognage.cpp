/*
 * Trims typed text of characters at or below code 32 at both ends, then tests the trimmed text for
 * emptiness or for control characters and broken surrogate pairs.
 */
#include "core/rognage.h"

#include <algorithm>

namespace talvex {

QString rogner(const QString& texte)
{
    const auto blanc = [](QChar c) {
        return c.unicode() <= 32;
    };
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && blanc(texte.at(debut)))
        ++debut;
    while (fin > debut && blanc(texte.at(fin - 1)))
        --fin;
    return texte.mid(debut, fin - debut);
}

bool estBlanc(const QString& texte)
{
    return rogner(texte).isEmpty();
}

bool texteAdmissible(const QString& texte, Lignes lignes)
{
    const auto refuse = [lignes](QChar c) {
        // The keys Enter and Tab type these in a field of several lines.
        if (lignes == Lignes::Plusieurs && (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')))
            return false;
        // Other_Control is Unicode's Cc category (codes 0 to 31 and 127 to 159), so the line
        // breaks and tabs allowed above would otherwise be refused.
        return c.category() == QChar::Other_Control;
    };
    // Only the trimmed text is checked, so "Jean\n" passes even for Lignes::Une.
    const QString garde = rogner(texte);
    return garde.isValidUtf16() && std::none_of(garde.cbegin(), garde.cend(), refuse);
}

} // namespace talvex
