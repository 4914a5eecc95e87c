/*
 * Decides logins and password changes from the typed texts and the stored account, and turns a run
 * of refused passwords into a wait in seconds. verifierConnexion asks the data access for the
 * account and its current run of refusals, works out the remaining wait before it looks at the
 * password, then either records the refusal or hands the right password to accepter. The role
 * helpers read the account's trimmed config text as a number.
 */
#include "core/authentification.h"

#include "core/dataaccess.h"
#include "core/empreinte.h"
#include "core/horloge.h"
#include "core/rognage.h"

#include <QSysInfo>

#include <algorithm>

namespace talvex {

namespace {

// The account's password is right: its refusals stop counting, and a digest of an earlier
// form or of other costs is made again.
void accepter(const TAccesDonneesuite& acces, TUtilisateur& utilisateur, const QString& motDePasse, int refus)
{
    // The digest is made again from the trimmed password only when empreinteARenouveler flags the
    // stored one; otherwise nouvelle stays empty.
    const QString nouvelle = empreinteARenouveler(utilisateur.pass) ? empreinteMotDePasse(motDePasse) : QString();
    // With no refusals to clear and no new digest, there is nothing to write, so the usual login
    // touches the database no further.
    if (refus == 0 && nouvelle.isEmpty())
        return;
    // The record's digest changes only when the data access reports the write succeeded, so the
    // caller never holds a digest that was not stored.
    if (acces.accepterMotDePasse(utilisateur.codeutilisateur, utilisateur.pass, nouvelle))
        utilisateur.pass = nouvelle;
}

} // namespace

ResultatConnexion verifierConnexion(const TAccesDonneesuite& acces, const QString& login, const QString& motDePasse)
{
    ResultatConnexion resultat;
    if (login.isEmpty())
        return resultat;
    if (motDePasse.isEmpty()) {
        resultat.issue = IssueConnexion::MotDePasseVide;
        return resultat;
    }
    auto utilisateur = acces.getUtilisateurParLogin(rogner(login));
    if (!utilisateur) {
        resultat.issue = IssueConnexion::UtilisateurInconnu;
        return resultat;
    }
    const QDateTime maintenant = horloge::maintenant();
    const TRefusEnCours refus = acces.refusEnCours(utilisateur->codeutilisateur);
    // The wait is decided before the password is compared, so an account that must still wait is
    // refused even with the right password.
    resultat.attente = attenteRestante(refus, maintenant);
    if (resultat.attente > 0) {
        resultat.issue = IssueConnexion::Attente;
        return resultat;
    }
    const QString passe = rogner(motDePasse);
    if (!motDePasseCorrespond(passe, utilisateur->pass)) {
        acces.noterRefusConnexion(utilisateur->codeutilisateur, rogner(login), maintenant, QSysInfo::machineHostName());
        resultat.issue = IssueConnexion::MotDePasseIncorrect;
        // The count includes this refusal: the fifth refusal in a row (REFUS_SANS_ATTENTE 5)
        // reports a 2-second wait, the sixth 4 seconds.
        resultat.attente = attenteApresRefus(refus.nombre + 1);
        return resultat;
    }
    // This runs before the status check, so a deactivated account with the right password also has
    // its refusals cleared and its digest renewed.
    accepter(acces, *utilisateur, passe, refus.nombre);
    if (utilisateur->statut != QLatin1String("1")) {
        resultat.issue = IssueConnexion::UtilisateurDesactive;
        return resultat;
    }
    resultat.issue = IssueConnexion::Reussie;
    resultat.motDePasseParDefaut = passe == MOT_DE_PASSE_PAR_DEFAUT;
    resultat.utilisateur = std::move(utilisateur);
    return resultat;
}

// For example, 4 refusals give 0; 5 give 2^1 = 2 s; 8 give 2^4 = 16 s; 13 and more give 2^9 = 512,
// cut to 300 s.
qint64 attenteApresRefus(int refus)
{
    if (refus < REFUS_SANS_ATTENTE)
        return 0;
    // 2^9 s already passes the ceiling: no need to shift further.
    const int doublements = std::min(refus - REFUS_SANS_ATTENTE + 1, 9);
    return std::min<qint64>(qint64(1) << doublements, ATTENTE_MAXIMALE);
}

qint64 attenteRestante(const TRefusEnCours& refus, const QDateTime& maintenant)
{
    const qint64 duree = attenteApresRefus(refus.nombre);
    if (duree == 0 || !refus.dernier.isValid())
        return 0;
    // secsTo is negative when the refusal is recorded after maintenant; the clamp keeps the result
    // within 0 and duree. Example: duree 8, refused 3 s ago, gives 5; refused 20 s ago gives 0.
    return std::clamp<qint64>(duree - refus.dernier.secsTo(maintenant), 0, duree);
}

int roleUtilisateur(const TUtilisateur& utilisateur)
{
    // toInt gives 0 for a text that is not a number, which libelleRole turns into an empty label.
    return rogner(utilisateur.config).toInt();
}

QString libelleRole(const QString& config)
{
    switch (rogner(config).toInt()) {
    case 1:
        return QStringLiteral("Responsable de Boutique");
    case 2:
        return QStringLiteral("Gestionnaire de stocks");
    case 3:
        return QStringLiteral("Vendeur");
    default:
        return {};
    }
}

IssueChangementMotDePasse verifierChangementMotDePasse(const QString& actuel,
                                                       const QString& nouveau,
                                                       const QString& confirmation,
                                                       const QString& empreinteActuelle,
                                                       const QString& login)
{
    using I = IssueChangementMotDePasse;
    if (actuel.isEmpty())
        return I::ActuelVide;
    if (nouveau.isEmpty())
        return I::NouveauVide;
    if (confirmation.isEmpty())
        return I::ConfirmationVide;
    if (!motDePasseCorrespond(rogner(actuel), empreinteActuelle))
        return I::ActuelIncorrect;
    const QString neuf = rogner(nouveau);
    if (neuf != rogner(confirmation))
        return I::ConfirmationDifferente;
    if (neuf == MOT_DE_PASSE_PAR_DEFAUT)
        return I::ParDefaut;
    // A new password equal to the login in any letter case is refused, as the login window ignores
    // case.
    if (neuf.compare(rogner(login), Qt::CaseInsensitive) == 0)
        return I::EgalAuLogin;
    // toUcs4 counts code points, so a character outside the basic plane counts once, not as the
    // two UTF-16 units size() would count.
    if (neuf.toUcs4().size() < LONGUEUR_MINIMALE_MOT_DE_PASSE)
        return I::TropCourt;
    return I::Valide;
}

} // namespace talvex
