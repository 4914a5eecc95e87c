/*
 * Makes and checks password digests. New ones are libsodium's Argon2id text form, made with costs
 * held in one process-wide value. The older unsalted MD5 form is only recognised and compared.
 * formeEmpreinte picks each check's path from the stored text. empreinteARenouveler tells a caller
 * when a matched digest should be made again through empreinteMotDePasse.
 */
#include "core/empreinte.h"

#include "core/errors.h"
#include "core/texte1252.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <sodium.h>

#include <utility>

namespace talvex {

namespace {

const QLatin1String PREFIXE_ARGON2ID("$argon2id$");

// libsodium picks its fastest code for this processor once, before its first use.
void initialiserSodium()
{
    // sodium_init runs once, on first use; a failure is remembered, so every later call raises
    // again.
    static const bool pret = sodium_init() >= 0;
    if (!pret)
        throw Erreur(QStringLiteral("La bibliothèque de chiffrement n'a pas pu être initialisée."));
}

CoutEmpreinte& coutCourant()
{
    // Read both when making a digest and when judging whether one must be renewed.
    static CoutEmpreinte cout = coutEmpreinteInteractif();
    return cout;
}

// The stored digest as the C text libsodium reads; empty when it cannot be one (too long,
// or not ASCII).
QByteArray texteArgon2(const QString& empreinte)
{
    // crypto_pwhash_STRBYTES counts the terminating zero, so the text must be shorter.
    if (empreinte.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return {};
    for (const QChar c : empreinte) {
        // A zero would cut the C text short, and anything past 0x7E cannot be in libsodium's text
        // form.
        if (c.unicode() == 0 || c.unicode() > 0x7E)
            return {};
    }
    return empreinte.toLatin1();
}

} // namespace

FormeEmpreinte formeEmpreinte(const QString& empreinte)
{
    static const QRegularExpression MD5(QStringLiteral("^[0-9a-f]{32}$"));
    // Tested before MD5. Anything else, upper-case hexadecimal for instance, is Inconnue.
    if (empreinte.startsWith(PREFIXE_ARGON2ID))
        return FormeEmpreinte::Argon2id;
    if (MD5.match(empreinte).hasMatch())
        return FormeEmpreinte::MD5;
    return FormeEmpreinte::Inconnue;
}

QString empreinteMotDePasse(const QString& motDePasse)
{
    initialiserSodium();
    const QByteArray octets = motDePasse.toUtf8();
    const CoutEmpreinte cout = coutCourant();
    // libsodium writes a zero-terminated ASCII text here, which fromLatin1 reads up to the zero.
    char resultat[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(
            resultat, octets.constData(), static_cast<unsigned long long>(octets.size()), cout.operations, cout.memoire)
        != 0)
        throw Erreur(QStringLiteral("Le mot de passe n'a pas pu être chiffré : la mémoire manque."));
    return QString::fromLatin1(resultat);
}

bool motDePasseCorrespond(const QString& motDePasse, const QString& empreinte)
{
    switch (formeEmpreinte(empreinte)) {
    case FormeEmpreinte::MD5:
        return empreinteMD5(motDePasse) == empreinte;
    case FormeEmpreinte::Argon2id: {
        initialiserSodium();
        const QByteArray stockee = texteArgon2(empreinte);
        const QByteArray octets = motDePasse.toUtf8();
        // A stored text that cannot be passed to libsodium fails the match without calling it.
        return !stockee.isEmpty()
            && crypto_pwhash_str_verify(
                   stockee.constData(), octets.constData(), static_cast<unsigned long long>(octets.size()))
            == 0;
    }
    case FormeEmpreinte::Inconnue:
        break;
    }
    return false;
}

bool empreinteARenouveler(const QString& empreinte)
{
    if (formeEmpreinte(empreinte) != FormeEmpreinte::Argon2id)
        return true;
    initialiserSodium();
    const QByteArray stockee = texteArgon2(empreinte);
    const CoutEmpreinte cout = coutCourant();
    // A nonzero answer means other costs or a text libsodium cannot read; either way the digest is
    // made again.
    return stockee.isEmpty() || crypto_pwhash_str_needs_rehash(stockee.constData(), cout.operations, cout.memoire) != 0;
}

QString empreinteMD5(const QString& motDePasse)
{
    // Windows-1252 bytes rather than UTF-8, so "é" gives the digest the earlier form stored.
    return QString::fromLatin1(QCryptographicHash::hash(versWindows1252(motDePasse), QCryptographicHash::Md5).toHex());
}

CoutEmpreinte coutEmpreinteInteractif()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

CoutEmpreinte coutEmpreinteMinimal()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

CoutEmpreinte remplacerCoutEmpreinte(CoutEmpreinte cout)
{
    // Returns the previous costs so that a caller can put them back afterwards.
    return std::exchange(coutCourant(), cout);
}

} // namespace talvex
