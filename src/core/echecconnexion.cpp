#include "core/echecconnexion.h"

#include <initializer_list>

namespace talvex {

namespace {

bool contientUn(const QString& texte, std::initializer_list<const char*> motifs)
{
    for (const char* motif : motifs) {
        if (texte.contains(QString::fromUtf8(motif), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

EchecConnexion depuisSqlstate(const QString& code)
{
    if (code == QLatin1String("28P01"))
        return EchecConnexion::MotDePasseRefuse;
    if (code == QLatin1String("3D000"))
        return EchecConnexion::BaseAbsente;
    return EchecConnexion::Aucun;
}

} // namespace

EchecConnexion echecConnexion(const QString& sqlstate, const QString& texteMoteur)
{
    using E = EchecConnexion;
    if (const E selonCode = depuisSqlstate(sqlstate); selonCode != E::Aucun)
        return selonCode;
    const QString& t = texteMoteur;
    if (contientUn(t, {"password authentication failed", "authentification par mot de passe"}))
        return E::MotDePasseRefuse;
    if (contientUn(t, {"no password supplied", "aucun mot de passe"}))
        return E::MotDePasseAbsent;
    // The server names the role or the database between quotes (French: guillemets).
    if (contientUn(t, {"does not exist", "n'existe pas"})) {
        if (contientUn(t, {"role \"", "rôle «"}))
            return E::UtilisateurInconnu;
        if (contientUn(t, {"database \"", "base de données «"}))
            return E::BaseAbsente;
    }
    if (contientUn(t, {"pg_hba.conf"}))
        return E::PosteRefuse;
    if (contientUn(t,
                   {"could not translate host name",
                    "Name or service not known",
                    "Temporary failure in name resolution",
                    "n'a pas pu traduire le nom d'hôte"}))
        return E::HoteIntrouvable;
    if (contientUn(t,
                   {"Connection refused",
                    "Connexion refusée",
                    "No route to host",
                    "Network is unreachable",
                    "Aucun chemin d'accès pour atteindre l'hôte cible",
                    "Le réseau n'est pas accessible"}))
        return E::ServeurInjoignable;
    if (contientUn(
            t,
            {"timeout expired", "timed out", "délai d'attente dépassé", "délai a expiré", "délai d'attente a expiré"}))
        return E::DelaiDepasse;
    if (contientUn(t, {"Driver not loaded"}))
        return E::PiloteAbsent;
    return E::Aucun;
}

} // namespace talvex
