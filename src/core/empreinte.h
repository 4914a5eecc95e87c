#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace talvex {

// Password digests. A new digest is Argon2id in libsodium's text form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"): a random salt of its own, the costs it was
// made with, and the password's UTF-8 bytes. The digests of earlier versions are MD5 of the
// password's Windows-1252 bytes, 32 lower-case hexadecimal digits without salt: a login still
// accepts them and replaces them at once. The stored text tells which form it is.

enum class FormeEmpreinte {
    Argon2id,
    MD5,
    Inconnue,
};

FormeEmpreinte formeEmpreinte(const QString& empreinte);

// A new Argon2id digest of the password (taken as given: callers trim it), with the costs
// in force. Raises Erreur when the system cannot give the memory it needs.
QString empreinteMotDePasse(const QString& motDePasse);

// Whether the password is the one the digest, of either form, was made from. False for a
// text of no known form.
bool motDePasseCorrespond(const QString& motDePasse, const QString& empreinte);

// Whether a stored digest should be made again once its password is known: the MD5 form,
// or Argon2id with other costs than those in force.
bool empreinteARenouveler(const QString& empreinte);

// MD5 digest of the password's Windows-1252 bytes, as 32 lower-case hexadecimal digits:
// the form of earlier versions, read, never written.
QString empreinteMD5(const QString& motDePasse);

// The costs of a new digest: passes over the memory, and the memory in bytes.
struct CoutEmpreinte
{
    std::uint64_t operations;
    std::size_t memoire;
};

// libsodium's costs for an interactive login (2 passes over 64 MiB): on a shop's workstation
// a login already takes a noticeable part of a second with them.
CoutEmpreinte coutEmpreinteInteractif();
// The smallest costs Argon2id accepts.
CoutEmpreinte coutEmpreinteMinimal();
// Replaces the costs of the digests made from now on (tests take the smallest, to run fast);
// returns those that were in force.
CoutEmpreinte remplacerCoutEmpreinte(CoutEmpreinte cout);

// The password a new user starts with, and the first shop manager's.
inline const QString MOT_DE_PASSE_PAR_DEFAUT = QStringLiteral("60817");

} // namespace talvex
