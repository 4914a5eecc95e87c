#include "core/sqlitelike.h"

#include "core/errors.h"

#include <QChar>
#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVarLengthArray>
#include <QVariant>

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace talvex {

namespace {

// The code point at s[i] (UTF-8), case-folded; moves i past it. ASCII takes the short road.
inline char32_t pointPlie(const unsigned char* s, int n, int& i)
{
    const unsigned char c = s[i++];
    if (c < 0x80)
        return static_cast<char32_t>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    char32_t cp = 0;
    int suite = 0;
    if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        suite = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        suite = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        suite = 3;
    } else {
        cp = 0xFFFD;
    }
    for (int k = 0; k < suite && i < n; ++k, ++i)
        cp = (cp << 6) | (s[i] & 0x3F);
    return QChar::toCaseFolded(cp);
}

// Decodes a whole text into case-folded code points (the pattern, once per statement).
void plier(const unsigned char* s, int n, std::u32string& sortie)
{
    sortie.clear();
    sortie.reserve(static_cast<std::size_t>(n));
    int i = 0;
    while (i < n)
        sortie.push_back(pointPlie(s, n, i));
}

// Classic wildcard match with one back-tracking point for the last '%'. The text is read
// in place, one code point at a time, so that a row that fails on its first characters
// (most rows of a "begins with" search) costs almost nothing.
bool correspond(const std::u32string& motif, const unsigned char* texte, int n, char32_t echappement)
{
    std::size_t p = 0;
    int t = 0;
    std::size_t etoile = std::u32string::npos;
    int reprise = 0;
    while (t < n) {
        if (p < motif.size()) {
            char32_t m = motif[p];
            if (m == U'%' && m != echappement) {
                etoile = p++;
                reprise = t;
                continue;
            }
            bool litteral = false;
            if (echappement && m == echappement && p + 1 < motif.size()) {
                m = motif[p + 1];
                litteral = true;
            }
            int suivant = t;
            const char32_t c = pointPlie(texte, n, suivant);
            if ((!litteral && m == U'_') || m == c) {
                p += litteral ? 2 : 1;
                t = suivant;
                continue;
            }
        }
        if (etoile == std::u32string::npos)
            return false;
        p = etoile + 1;
        pointPlie(texte, n, reprise);
        t = reprise;
    }
    while (p < motif.size() && motif[p] == U'%' && motif[p] != echappement)
        ++p;
    return p == motif.size();
}

struct MotifPlie
{
    std::u32string points;
};

void like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return; // NULL result
    char32_t echappement = 0;
    if (argc == 3) {
        std::u32string e;
        const auto* es = sqlite3_value_text(argv[2]);
        plier(es, sqlite3_value_bytes(argv[2]), e);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        echappement = e[0];
    }
    const auto* texte = sqlite3_value_text(argv[1]);
    const int octets = sqlite3_value_bytes(argv[1]);
    auto* motif = static_cast<MotifPlie*>(sqlite3_get_auxdata(ctx, 0));
    if (!motif) {
        auto nouveau = std::make_unique<MotifPlie>();
        const auto* ps = sqlite3_value_text(argv[0]);
        plier(ps, sqlite3_value_bytes(argv[0]), nouveau->points);
        const bool resultat = correspond(nouveau->points, texte, octets, echappement);
        // SQLite keeps the folded pattern for the next rows of the statement, or frees it at once.
        sqlite3_set_auxdata(ctx, 0, nouveau.release(), [](void* p) { delete static_cast<MotifPlie*>(p); });
        sqlite3_result_int(ctx, resultat ? 1 : 0);
        return;
    }
    sqlite3_result_int(ctx, correspond(motif->points, texte, octets, echappement) ? 1 : 0);
}

// talvex_plier(texte): the text with each code point case-folded as the LIKE above folds
// it; what the trigram index of the names and descriptions holds.
void plierTexte(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const QString plie = plierCasse(
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0])));
    const QByteArray utf8 = plie.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// A stored text as the collator reads it: well-formed UTF-8 is decoded into the object's
// own buffer, anything else (invalid bytes, a byte order mark, a noncharacter) as
// QString::fromUtf8 decodes it. A sort compares each name many times: no allocation for
// the common case.
class TexteCompare
{
public:
    TexteCompare(const char* s, int n)
    {
        if (decoder(reinterpret_cast<const unsigned char*>(s), n)) {
            m_vue = QStringView(m_tampon.constData(), m_taille);
        } else {
            m_decode = QString::fromUtf8(s, n);
            m_vue = m_decode;
        }
    }
    TexteCompare(const TexteCompare&) = delete;
    TexteCompare& operator=(const TexteCompare&) = delete;
    // Valid while the object lives.
    QStringView vue() const { return m_vue; }

private:
    // False when the text is not plain well-formed UTF-8. UTF-16 never takes more units
    // than UTF-8 takes bytes.
    bool decoder(const unsigned char* s, int n)
    {
        if (n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF)
            return false;
        m_tampon.resize(n);
        char16_t* sortie = m_tampon.data();
        const unsigned char* const fin = s + n;
        while (s < fin) {
            // Eight ASCII bytes at a time.
            while (fin - s >= 8) {
                std::uint64_t huit;
                std::memcpy(&huit, s, 8);
                if (huit & 0x8080808080808080ULL)
                    break;
                for (int k = 0; k < 8; ++k)
                    sortie[k] = s[k];
                sortie += 8;
                s += 8;
            }
            if (s == fin)
                break;
            const unsigned char c = *s;
            if (c < 0x80) {
                *sortie++ = c;
                ++s;
                continue;
            }
            int suite = 0;
            char32_t cp = 0;
            unsigned char min = 0x80;
            unsigned char max = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                suite = 1;
                cp = c & 0x1F;
            } else if (c >= 0xE0 && c <= 0xEF) {
                suite = 2;
                cp = c & 0x0F;
                min = c == 0xE0 ? 0xA0 : 0x80; // no overlong form
                max = c == 0xED ? 0x9F : 0xBF; // no surrogate
            } else if (c >= 0xF0 && c <= 0xF4) {
                suite = 3;
                cp = c & 0x07;
                min = c == 0xF0 ? 0x90 : 0x80;
                max = c == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
            } else {
                return false;
            }
            if (fin - s <= suite)
                return false;
            for (int k = 1; k <= suite; ++k) {
                const unsigned char o = s[k];
                if (o < (k == 1 ? min : 0x80) || o > (k == 1 ? max : 0xBF))
                    return false;
                cp = (cp << 6) | (o & 0x3F);
            }
            if ((cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE)
                return false;
            if (cp >= 0x10000) {
                *sortie++ = QChar::highSurrogate(cp);
                *sortie++ = QChar::lowSurrogate(cp);
            } else {
                *sortie++ = static_cast<char16_t>(cp);
            }
            s += suite + 1;
        }
        m_taille = sortie - m_tampon.data();
        return true;
    }

    QVarLengthArray<char16_t, 128> m_tampon;
    qsizetype m_taille = 0;
    QString m_decode;
    QStringView m_vue;
};

// The French order of the ICU collation, ties broken by code points (as PostgreSQL's
// deterministic collations do), so that both engines list the same names in the same order.
int comparerFrancais(void* collateur, int n1, const void* s1, int n2, const void* s2)
{
    const auto* a = static_cast<const char*>(s1);
    const auto* b = static_cast<const char*>(s2);
    const int r
        = static_cast<const QCollator*>(collateur)->compare(TexteCompare(a, n1).vue(), TexteCompare(b, n2).vue());
    if (r != 0)
        return r;
    const int commun = std::memcmp(a, b, static_cast<std::size_t>(qMin(n1, n2)));
    return commun != 0 ? commun : n1 - n2;
}

} // namespace

QString plierCasse(const QString& texte)
{
    QString resultat;
    resultat.reserve(texte.size());
    for (const char32_t c : texte.toUcs4())
        resultat.append(QChar::fromUcs4(QChar::toCaseFolded(c)));
    return resultat;
}

void installerFonctionsSqlite(sqlite3* db)
{
    const int drapeaux = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (int arite : {2, 3}) {
        if (sqlite3_create_function_v2(db, "like", arite, drapeaux, nullptr, &like, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            throw EErreurBase(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    if (sqlite3_create_function_v2(db, "talvex_plier", 1, drapeaux, nullptr, &plierTexte, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw EErreurBase(QString::fromUtf8(sqlite3_errmsg(db)));
    auto collateur = std::make_unique<QCollator>(QLocale(QLocale::French, QLocale::France));
    collateur->setCaseSensitivity(Qt::CaseSensitive);
    collateur->setNumericMode(false);
    collateur->setIgnorePunctuation(false);
    if (sqlite3_create_collation_v2(db,
                                    COLLATION_NOMS,
                                    SQLITE_UTF8,
                                    collateur.get(),
                                    &comparerFrancais,
                                    [](void* c) { delete static_cast<QCollator*>(c); })
        != SQLITE_OK)
        throw EErreurBase(QString::fromUtf8(sqlite3_errmsg(db)));
    collateur.release(); // SQLite owns it now
}

void installerLikeSqlite(QSqlDatabase& base)
{
    const QVariant poignee = base.driver()->handle();
    if (!poignee.isValid() || qstrcmp(poignee.typeName(), "sqlite3*") != 0)
        throw EErreurBase(QStringLiteral("Pilote SQLite inattendu : impossible d'installer la recherche."));
    installerFonctionsSqlite(*static_cast<sqlite3* const*>(poignee.constData()));
}

} // namespace talvex
