/*
 * Turns the connection window's typed server, base and user into connection parameters, explains a
 * refused connection in French built from the engine's text, and keeps the chosen connection for
 * this workstation. Host, port, base and user go to a QSettings group; the password goes only to
 * the system keyring, and only in builds with TALVEX_AVEC_TROUSSEAU, under a key naming user,
 * host, port and base. installerConnexion tries the parameters before switching the module and
 * switches back when the module then fails. ouvrirConnexionDuPoste retries for as long as the
 * server refuses or requires a password and the caller supplies one.
 */
#include "core/configurationbase.h"

#include "core/echecconnexion.h"
#include "core/errors.h"
#include "core/fichiersprives.h"
#include "core/rognage.h"

#include <QSettings>
#include <QSqlDatabase>

#ifdef TALVEX_AVEC_TROUSSEAU
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>
#endif

#include <algorithm>
#include <memory>

namespace talvex {

namespace {

constexpr int PORT_POSTGRESQL = 5432;

const QString GROUPE = QStringLiteral("BaseDeDonnees");
const QString CLE_HOTE = QStringLiteral("serveur");
const QString CLE_PORT = QStringLiteral("port");
const QString CLE_BASE = QStringLiteral("base");
const QString CLE_UTILISATEUR = QStringLiteral("utilisateur");
const QString SERVICE_TROUSSEAU = QStringLiteral("TALVEX");

struct Serveur
{
    QString hote;
    int port = PORT_POSTGRESQL;
    bool valide = true;
};

// Returns 0 for anything but a port, which callers read as invalid: "5433" gives 5433, "+5433"
// (which toInt accepts) and "70000" give 0.
int lirePort(const QString& texte)
{
    bool ok = false;
    const int port = texte.toInt(&ok);
    const bool chiffres = !texte.isEmpty() && std::all_of(texte.begin(), texte.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return ok && chiffres && port >= 1 && port <= 65535 ? port : 0;
}

// "host", "host:port", "[v6 address]:port", or a bare v6 address (several colons).
Serveur lireServeur(const QString& saisie)
{
    const QString texte = rogner(saisie);
    Serveur s;
    QString port;
    // Bracketed form: "[::1]:5433" gives host "::1" and port 5433; "[::1]" keeps the default port;
    // a missing ']' or text after it not beginning with ':' is invalid.
    if (texte.startsWith(QLatin1Char('['))) {
        const qsizetype fin = texte.indexOf(QLatin1Char(']'));
        if (fin < 0)
            return {texte, PORT_POSTGRESQL, false};
        s.hote = texte.mid(1, fin - 1);
        const QString reste = texte.mid(fin + 1);
        if (!reste.isEmpty()) {
            if (!reste.startsWith(QLatin1Char(':')))
                s.valide = false;
            port = reste.mid(1);
            s.valide = s.valide && lirePort(port) > 0;
        }
    } else if (texte.count(QLatin1Char(':')) == 1) {
        const qsizetype deuxPoints = texte.indexOf(QLatin1Char(':'));
        s.hote = rogner(texte.left(deuxPoints));
        port = rogner(texte.mid(deuxPoints + 1));
        s.valide = lirePort(port) > 0;
    } else {
        s.hote = texte;
    }
    // An invalid port leaves s.port at the default, with valide false telling the caller.
    if (!port.isEmpty() && s.valide)
        s.port = lirePort(port);
    return s;
}

QString cleTrousseau(const ParametresConnexion& p)
{
    // Any change of user, host, port or base makes another key, which is why memoriserConnexion
    // erases the former entry before saving.
    return QStringLiteral("%1@%2:%3/%4").arg(p.utilisateur, p.hote).arg(p.port).arg(p.base);
}

#ifdef TALVEX_AVEC_TROUSSEAU
// Runs a keyring job to its end (or five seconds) and says whether it succeeded; the
// job's result goes to `lu` for a read.
bool executerTravail(QKeychain::Job* travail, QString* lu = nullptr)
{
    struct Fin
    {
        bool termine = false;
        bool reussi = false;
        QString motDePasse;
    };
    // The state the finished signal writes is shared with the lambda rather than kept only on this
    // stack frame.
    auto fin = std::make_shared<Fin>();
    QEventLoop boucle;
    QObject::connect(travail, &QKeychain::Job::finished, &boucle, [fin, &boucle](QKeychain::Job* j) {
        fin->termine = true;
        fin->reussi = j->error() == QKeychain::NoError;
        if (auto* lecture = qobject_cast<QKeychain::ReadPasswordJob*>(j))
            fin->motDePasse = lecture->textData();
        boucle.quit();
    });
    // After five seconds the loop quits anyway; termine then stays false and the job counts as
    // failed.
    QTimer::singleShot(5000, &boucle, &QEventLoop::quit);
    // The job deletes itself once finished, so callers allocate it with new and never free it.
    travail->setAutoDelete(true);
    travail->start();
    // A job that finished during start() needs no loop.
    if (!fin->termine)
        boucle.exec();
    if (lu)
        *lu = fin->motDePasse;
    return fin->termine && fin->reussi;
}
#endif

bool garderMotDePasse(const ParametresConnexion& p)
{
#ifdef TALVEX_AVEC_TROUSSEAU
    auto* ecriture = new QKeychain::WritePasswordJob(SERVICE_TROUSSEAU);
    ecriture->setKey(cleTrousseau(p));
    ecriture->setTextData(p.motDePasse);
    return executerTravail(ecriture);
#else
    Q_UNUSED(p);
    return false;
#endif
}

QString motDePasseGarde(const ParametresConnexion& p)
{
#ifdef TALVEX_AVEC_TROUSSEAU
    auto* lecture = new QKeychain::ReadPasswordJob(SERVICE_TROUSSEAU);
    lecture->setKey(cleTrousseau(p));
    QString motDePasse;
    // A failed or timed-out read gives an empty password.
    return executerTravail(lecture, &motDePasse) ? motDePasse : QString();
#else
    Q_UNUSED(p);
    return {};
#endif
}

void effacerMotDePasse(const ParametresConnexion& p)
{
#ifdef TALVEX_AVEC_TROUSSEAU
    auto* effacement = new QKeychain::DeletePasswordJob(SERVICE_TROUSSEAU);
    effacement->setKey(cleTrousseau(p));
    executerTravail(effacement);
#else
    Q_UNUSED(p);
#endif
}

// Each settings access goes through preparerReglages first.
QSettings reglages()
{
    fichiersPrives::preparerReglages();
    return QSettings(QStringLiteral("QRVNORD"), QStringLiteral("TALVEX"));
}

} // namespace

IssueSaisieBase verifierSaisieBase(const SaisieBase& saisie)
{
    using I = IssueSaisieBase;
    // Emptiness is tested on the texts as typed, so blanks pass here; the server text is parsed
    // last, and a missing ']' is also reported as PortInvalide.
    if (saisie.serveur.isEmpty())
        return I::ServeurVide;
    if (saisie.base.isEmpty())
        return I::BaseVide;
    if (saisie.utilisateur.isEmpty())
        return I::UtilisateurVide;
    if (!lireServeur(saisie.serveur).valide)
        return I::PortInvalide;
    return I::Valide;
}

ParametresConnexion parametresDepuisSaisie(const SaisieBase& saisie)
{
    const Serveur serveur = lireServeur(saisie.serveur);
    ParametresConnexion p;
    p.moteur = Moteur::PostgreSQL;
    p.hote = serveur.hote;
    p.port = serveur.port;
    p.base = rogner(saisie.base);
    p.utilisateur = rogner(saisie.utilisateur);
    p.motDePasse = rogner(saisie.motDePasse);
    return p;
}

// The inverse of lireServeur: ("::1", 5433) gives "[::1]:5433", ("srv", 5432) gives "srv"; any
// other engine gives an empty text.
QString serveurDeSaisie(const ParametresConnexion& parametres)
{
    if (parametres.moteur != Moteur::PostgreSQL)
        return {};
    const QString hote
        = parametres.hote.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(parametres.hote) : parametres.hote;
    return parametres.port == PORT_POSTGRESQL ? hote : QStringLiteral("%1:%2").arg(hote).arg(parametres.port);
}

QString raisonEchecConnexion(const ParametresConnexion& p, const QString& texteMoteur)
{
    const QString& t = texteMoteur;
    QString raison;
    // The failure is classified from the engine's text alone, the first argument left empty.
    switch (echecConnexion({}, t)) {
    case EchecConnexion::MotDePasseRefuse:
        raison = QStringLiteral("le serveur a refusé le mot de passe de l'utilisateur « %1 ».").arg(p.utilisateur);
        break;
    case EchecConnexion::MotDePasseAbsent:
        raison = QStringLiteral("le serveur demande un mot de passe pour l'utilisateur « %1 ».").arg(p.utilisateur);
        break;
    case EchecConnexion::UtilisateurInconnu:
        raison = QStringLiteral("l'utilisateur « %1 » n'existe pas sur le serveur.").arg(p.utilisateur);
        break;
    case EchecConnexion::BaseAbsente:
        raison = QStringLiteral("la base de données « %1 » n'existe pas sur le serveur.").arg(p.base);
        break;
    case EchecConnexion::HoteIntrouvable:
        raison = QStringLiteral("le serveur « %1 » est introuvable sur le réseau.").arg(p.hote);
        break;
    case EchecConnexion::ServeurInjoignable:
        raison = QStringLiteral("aucun serveur PostgreSQL ne répond sur « %1 », port %2.").arg(p.hote).arg(p.port);
        break;
    case EchecConnexion::DelaiDepasse:
        raison = QStringLiteral("le serveur « %1 » ne répond pas (délai dépassé).").arg(p.hote);
        break;
    case EchecConnexion::PosteRefuse:
        raison = QStringLiteral("le serveur n'accepte pas les connexions de ce poste (voir son fichier pg_hba.conf).");
        break;
    case EchecConnexion::PiloteAbsent:
        raison = QStringLiteral("le pilote PostgreSQL n'est pas installé sur ce poste (paquet libqt6sql6-psql).");
        break;
    case EchecConnexion::Aucun:
        raison = QStringLiteral("le serveur n'a pas accepté la connexion.");
        break;
    }
    QString texte = QStringLiteral("Connexion impossible : ") + raison;
    // The engine's words are appended only when they are not blank.
    if (!rogner(t).isEmpty())
        texte += QStringLiteral("\nRéponse du serveur : ") + rogner(t);
    return texte;
}

namespace {

// The engine's own words of a failed connection, without the program's explanation.
QString texteServeur(const EErreurBase& e)
{
    // The engine's text when there is one, otherwise the error's message.
    return e.texteMoteur().isEmpty() ? e.message() : e.texteMoteur();
}

} // namespace

void essayerConnexion(const ParametresConnexion& parametres)
{
    try {
        TDataModule_TALVEX::essayer(parametres);
    } catch (const EErreurBase& e) {
        // Rethrown with the explained reason, keeping the original cause and engine text.
        throw EConnexionRefusee(raisonEchecConnexion(parametres, texteServeur(e)), e.cause(), e.texteMoteur());
    }
}

void installerConnexion(TDataModule_TALVEX& module, const ParametresConnexion& parametres)
{
    essayerConnexion(parametres);
    // Kept so a failure below restores the module's former connection.
    const ParametresConnexion ancienne = module.parametres();
    module.changerConnexion(parametres);
    try {
        module.connexion();
    } catch (const EErreurBase& e) {
        module.changerConnexion(ancienne);
        throw EConnexionRefusee(raisonEchecConnexion(parametres, texteServeur(e)), e.cause(), e.texteMoteur());
    }
}

QString descriptionConnexion(TDataModule_TALVEX& module)
{
    const QSqlDatabase& base = module.connexion();
    if (module.moteur() == Moteur::SQLite)
        return QStringLiteral("Pilote=%1;Fichier=%2").arg(base.driverName(), base.databaseName());
    QString texte = QStringLiteral("Pilote=%1;Serveur=%2;Port=%3;Base=%4;Utilisateur=%5;Mot de passe=%6")
                        .arg(base.driverName(), base.hostName())
                        .arg(base.port())
                        .arg(base.databaseName(),
                             base.userName(),
                             base.password().isEmpty() ? QString() : QStringLiteral("********"));
    if (!base.connectOptions().isEmpty())
        texte += QLatin1Char(';') + base.connectOptions();
    return texte;
}

bool trousseauDisponible()
{
#ifdef TALVEX_AVEC_TROUSSEAU
    return true;
#else
    return false;
#endif
}

GardeMotDePasse memoriserConnexion(const ParametresConnexion& parametres)
{
    // The former entry's keyring password is erased while its parameters can still be read to
    // build its key.
    if (const auto ancienne = connexionMemorisee())
        effacerMotDePasse(*ancienne);
    QSettings r = reglages();
    r.beginGroup(GROUPE);
    r.setValue(CLE_HOTE, parametres.hote);
    r.setValue(CLE_PORT, parametres.port);
    r.setValue(CLE_BASE, parametres.base);
    r.setValue(CLE_UTILISATEUR, parametres.utilisateur);
    r.endGroup();
    r.sync();
    // An empty password writes nothing to the keyring; otherwise the result says whether the
    // keyring kept it.
    if (parametres.motDePasse.isEmpty())
        return GardeMotDePasse::SansMotDePasse;
    return garderMotDePasse(parametres) ? GardeMotDePasse::Trousseau : GardeMotDePasse::NonGarde;
}

std::optional<ParametresConnexion> connexionMemorisee()
{
    QSettings r = reglages();
    r.beginGroup(GROUPE);
    // The base key alone decides whether a connection was remembered.
    if (!r.contains(CLE_BASE))
        return std::nullopt;
    ParametresConnexion p;
    p.moteur = Moteur::PostgreSQL;
    p.hote = r.value(CLE_HOTE).toString();
    p.port = r.value(CLE_PORT, PORT_POSTGRESQL).toInt();
    p.base = r.value(CLE_BASE).toString();
    p.utilisateur = r.value(CLE_UTILISATEUR).toString();
    p.motDePasse = motDePasseGarde(p);
    return p;
}

void oublierConnexion()
{
    if (const auto ancienne = connexionMemorisee())
        effacerMotDePasse(*ancienne);
    QSettings r = reglages();
    r.remove(GROUPE);
    r.sync();
}

ParametresConnexion parametresDuPoste()
{
    // A non-blank TALVEX_DB environment variable takes precedence over the remembered connection;
    // with neither, default parameters are returned.
    if (!qEnvironmentVariable("TALVEX_DB").trimmed().isEmpty())
        return ParametresConnexion::depuisEnvironnement();
    if (auto memorisee = connexionMemorisee())
        return *memorisee;
    return {};
}

void ouvrirConnexionDuPoste(TDataModule_TALVEX& module, const DemandeMotDePasse& demander)
{
    for (;;) {
        try {
            module.connexion();
            return;
        } catch (const EErreurBase& e) {
            // Only a missing or refused password is retried; any other failure is rethrown.
            if (e.cause() != CauseErreurBase::MotDePasseAbsent && e.cause() != CauseErreurBase::MotDePasseRefuse)
                throw;
            ParametresConnexion parametres = module.parametres();
            const std::optional<QString> motDePasse = demander(parametres, e.cause());
            // When the caller gives no password, the server's error is rethrown as caught.
            if (!motDePasse)
                throw;
            // The typed password is trimmed and the loop tries again with it.
            parametres.motDePasse = rogner(*motDePasse);
            module.changerConnexion(parametres);
        }
    }
}

} // namespace talvex
