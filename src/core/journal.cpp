/*
 * Builds the activity log's action codes by appending an article, client, supplier, user, sale,
 * supply or file identifier to a prefix. It also ties logging to the session held in etat().
 * ouvrirSessionCourante records a session and makes it current, journaliserAction writes against
 * it, and fermerSessionCourante stamps its end. Nothing is logged before a session is opened.
 */
#include "core/journal.h"

#include "core/dataaccess.h"
#include "core/etat.h"
#include "core/horloge.h"

namespace talvex {

namespace action {

namespace {
// Two separators: line deletions of a sale use "_art " with a space, the others "_art" without.
const QString ART = QStringLiteral("_art");
const QString ART_BLANC = QStringLiteral("_art ");
} // namespace

QString ajoutArticle(const QString& code)
{
    return AJ_ART + code;
}
QString modificationArticle(const QString& code)
{
    return MOD_ART + code;
}
// Keyed by the article's name, where the other article actions take its code.
QString suppressionArticle(const QString& nom)
{
    return DEL_ART + nom;
}
QString modificationClient(const QString& code)
{
    return MOD_CLT + code;
}
QString suppressionClient(const QString& code)
{
    return DEL_CLT + code;
}
QString modificationFournisseur(const QString& code)
{
    return MOD_FOURN + code;
}
QString suppressionFournisseur(const QString& code)
{
    return DEL_FOURN + code;
}
QString modificationUtilisateur(const QString& code)
{
    return MOD_UTL + code;
}
QString activationUtilisateur(const QString& code)
{
    return ACT_UTL + code;
}
QString desactivationUtilisateur(const QString& code)
{
    return DESACT_UTL + code;
}
QString suppressionUtilisateur(const QString& code)
{
    return DEL_UTL + code;
}
QString reinitialisationMotDePasse(const QString& code)
{
    return MOD_MP_UTL + code;
}
QString modificationConfigApplication()
{
    // No identifier: the code is the prefix alone.
    return MOD_CONFIG_APPL;
}
QString modificationVente(const QString& numero)
{
    return MOD_VTE + numero;
}
QString suppressionVente(const QString& numero)
{
    return DEL_VTE + numero;
}
QString suppressionLigneVente(const QString& numero, const QString& article)
{
    // suppressionLigneVente("V12", "A3") gives DEL_VTE followed by "V12_art A3".
    return DEL_VTE + numero + ART_BLANC + article;
}
QString suppressionDerniereLigneVente(const QString& numero, const QString& article)
{
    return DEL_VTE_DERNIERE + numero + ART + article;
}
QString modificationApprovisionnement(const QString& numero)
{
    return MOD_APP + numero;
}
QString suppressionApprovisionnement(const QString& numero)
{
    return DEL_APP + numero;
}
QString suppressionLigneApprovisionnement(const QString& numero, const QString& article)
{
    // suppressionLigneApprovisionnement("P7", "A3") gives DEL_APP_LIGNE followed by "P7_artA3".
    return DEL_APP_LIGNE + numero + ART + article;
}
QString suppressionDerniereLigneApprovisionnement(const QString& numero, const QString& article)
{
    return DEL_APP_DERNIERE + numero + ART + article;
}

QString sauvegardeBase(const QString& fichier)
{
    return SAUV_BD + fichier;
}

QString restaurationBase(const QString& fichier)
{
    return REST_BD + fichier;
}

} // namespace action

bool journaliserAction(const QString& codeAction)
{
    const auto& session = etat().sessionCourante;
    // With no session nothing is written and false comes back; otherwise TAccesDonneesuite's
    // result is returned.
    return session && TAccesDonneesuite().journaliserAction(*session, codeAction);
}

void ouvrirSessionCourante(const QString& codeUtilisateur)
{
    TSession session;
    session.codeutil = codeUtilisateur;
    session.datein = horloge::maintenant();
    TAccesDonneesuite().ouvrirSession(session);
    // Made current only once ouvrirSession has returned, so if that call raises, the previous
    // current session stays.
    etat().sessionCourante = session;
}

bool fermerSessionCourante()
{
    auto& session = etat().sessionCourante;
    if (!session)
        return false;
    // The session stays current in etat() after closing, now carrying its end time.
    session->dateout = horloge::maintenant();
    return TAccesDonneesuite().fermerSession(*session);
}

} // namespace talvex
