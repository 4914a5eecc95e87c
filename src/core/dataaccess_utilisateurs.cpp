// Users, their sessions and their appearance.

#include "core/dataaccess.h"

#include "core/dataaccess_commun.h"
#include "core/errors.h"
#include "core/rognage.h"

namespace talvex {

using namespace acces;

namespace {

const Table TABLE_UTILISATEUR = {"tb_utilisateur", "codeutilisateur"};

std::unique_ptr<TUtilisateur> lireUtilisateurSansPass(const QSqlQuery& q)
{
    auto u = std::make_unique<TUtilisateur>();
    u->codeutilisateur = texte(q, 0);
    u->nom = texte(q, 1);
    u->prenom = texte(q, 2);
    u->login = texte(q, 3);
    u->config = texte(q, 5);
    u->statut = texte(q, 6);
    return u;
}

std::unique_ptr<TUtilisateur> lireUtilisateur(const QSqlQuery& q)
{
    auto u = lireUtilisateurSansPass(q);
    u->pass = texte(q, 4);
    return u;
}

std::unique_ptr<TConfig_usr> lireConfiguration(const QSqlQuery& q)
{
    auto c = std::make_unique<TConfig_usr>();
    c->codeutil = texte(q, 0);
    c->apparence = texte(q, 1);
    c->droit1 = texte(q, 2);
    c->droit2 = texte(q, 3);
    return c;
}

// chercherUtilisateurs, criteria 0 to 10, by user number.
const Critere CRITERES_CHERCHER_UTILISATEURS[] = {
    {Filtre::Code},
    {Filtre::Texte, "nom", Forme::Debut},
    {Filtre::Texte, "nom", Forme::Contient},
    {Filtre::Texte, "nom", Forme::Egal},
    {Filtre::Texte, "prenom", Forme::Debut},
    {Filtre::Texte, "prenom", Forme::Contient},
    {Filtre::Texte, "prenom", Forme::Egal},
    {Filtre::Texte, "login", Forme::Debut},
    {Filtre::Texte, "login", Forme::Contient},
    {Filtre::Texte, "login", Forme::Egal},
    {Filtre::Aucun},
};

// listerUtilisateurs, criteria 0 to 10.
const Critere CRITERES_LISTER_UTILISATEURS[] = {
    {Filtre::Aucun},
    {Filtre::Nombre, nullptr, Forme::Debut},
    {Filtre::Texte, "nom", Forme::Debut, "nom"},
    {Filtre::Texte, "nom", Forme::Contient, "nom"},
    {Filtre::Texte, "nom", Forme::Egal},
    {Filtre::Texte, "prenom", Forme::Debut, "prenom"},
    {Filtre::Texte, "prenom", Forme::Contient, "prenom"},
    {Filtre::Texte, "prenom", Forme::Egal, "prenom"},
    {Filtre::Texte, "login", Forme::Debut, "login"},
    {Filtre::Texte, "login", Forme::Contient, "login"},
    {Filtre::Texte, "login", Forme::Egal, "login"},
};

// The characters rogner() takes off the ends of a text, codes 1 to 32 (a text in the
// database never holds code 0).
QString caracteresRognes()
{
    QString caracteres;
    for (char16_t c = 1; c <= 32; ++c)
        caracteres += QChar(c);
    return caracteres;
}

// A text matched literally by LIKE ... ESCAPE '\'.
QString litteral(QString texte)
{
    texte.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    texte.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    texte.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return texte;
}

} // namespace

TListeUtilisateur TAccesDonneesuite::chercherUtilisateurs(CritereUtilisateur critere, const QString& texte) const
{
    const Critere* c = critereNumero(CRITERES_CHERCHER_UTILISATEURS, critere, CritereUtilisateur::Numero);
    if (!c)
        return {};
    return lireListe<TListeUtilisateur>(m_module, selection(m_module, TABLE_UTILISATEUR, *c, texte), lireUtilisateur);
}

TListeUtilisateur TAccesDonneesuite::listerUtilisateurs(CritereListeUtilisateurs critere, const QString& texte) const
{
    const Critere* c = critereNumero(CRITERES_LISTER_UTILISATEURS, critere, CritereListeUtilisateurs::Tous);
    if (!c)
        return {};
    return lireListe<TListeUtilisateur>(
        m_module, selection(m_module, TABLE_UTILISATEUR, *c, texte), lireUtilisateurSansPass);
}

namespace {

// The users whose login is `login`, as the login window matches it, by number.
const QString& selectionParLogin(const TDataModule_TALVEX& module)
{
    // The engine trims the stored login of the same characters as rogner() the typed one.
    static const QString SQLITE = QStringLiteral(
        "SELECT * FROM tb_utilisateur WHERE (TRIM(login, ?) LIKE ? ESCAPE '\\') ORDER BY codeutilisateur");
    static const QString POSTGRESQL = QStringLiteral(
        "SELECT * FROM tb_utilisateur WHERE (BTRIM(login, ?) ILIKE ? ESCAPE '\\') ORDER BY codeutilisateur");
    return module.moteur() == Moteur::PostgreSQL ? POSTGRESQL : SQLITE;
}

} // namespace

std::unique_ptr<TUtilisateur> TAccesDonneesuite::getUtilisateurParLogin(const QString& login) const
{
    return lirePremier(
        m_module, selectionParLogin(m_module), {caracteresRognes(), litteral(rogner(login))}, lireUtilisateur);
}

bool TAccesDonneesuite::utilisateurActif(qint64 code) const
{
    return colonne::entier(m_module.valeurUnique(
               QStringLiteral("SELECT COUNT(*) FROM tb_utilisateur WHERE codeutilisateur = ? AND statut = '1'"),
               {code}))
        > 0;
}

bool TAccesDonneesuite::loginAttribue(const QString& login, const QString& saufCode) const
{
    const qint64 sauf = saufCode.isEmpty() ? 0 : valeur::code(saufCode);
    bool attribue = false;
    m_module.lecturePartagee(selectionParLogin(m_module),
                             {caracteresRognes(), litteral(rogner(login))},
                             [&](const QSqlQuery& q) { attribue = attribue || colonne::entier(q.value(0)) != sauf; });
    return attribue;
}

bool TAccesDonneesuite::insererUtilisateur(const TUtilisateur& utilisateur) const
{
    static const QString SQL
        = QStringLiteral("INSERT INTO tb_utilisateur(nom,prenom,login,pass,config) VALUES(?,?,?,?,?)");
    const qint64 config = valeur::code(utilisateur.config);
    return m_module.ecriturePartagee(
        SQL, {utilisateur.nom, utilisateur.prenom, utilisateur.login, utilisateur.pass, config});
}

bool TAccesDonneesuite::modifierUtilisateur(const TUtilisateur& utilisateur, const QString& code) const
{
    static const QString SQL = QStringLiteral(
        "UPDATE tb_utilisateur SET nom=?,prenom=?,login=?,statut=?,config=? WHERE (codeutilisateur=?)");
    const qint64 config = valeur::code(utilisateur.config);
    const qint64 numero = valeur::code(code);
    return m_module.ecriturePartagee(
        SQL, {utilisateur.nom, utilisateur.prenom, utilisateur.login, utilisateur.statut, config, numero});
}

bool TAccesDonneesuite::modifierMotDePasse(const QString& code, const QString& empreinte) const
{
    static const QString SQL = QStringLiteral("UPDATE tb_utilisateur SET pass=? WHERE (codeutilisateur=?)");
    const qint64 numero = valeur::code(code);
    return m_module.ecriturePartagee(SQL, {empreinte, numero});
}

bool TAccesDonneesuite::supprimerUtilisateur(const QString& code) const
{
    static const QString SQL = QStringLiteral("DELETE FROM tb_utilisateur WHERE (codeutilisateur=?)");
    return m_module.ecriturePartagee(SQL, {valeur::code(code)});
}

bool TAccesDonneesuite::ouvrirSession(const TSession& session) const
{
    static const QString SQL = QStringLiteral("INSERT INTO tb_session (datein,codeutil,incident) VALUES(?,?,?)");
    const qint64 utilisateur = valeur::code(session.codeutil);
    return m_module.ecriturePartagee(SQL, {valeur::instant(session.datein), utilisateur, QString(QLatin1String(""))});
}

bool TAccesDonneesuite::fermerSession(const TSession& session) const
{
    static const QString SQL = QStringLiteral("UPDATE tb_session SET dateout=? WHERE (datein=? AND codeutil=?)");
    const qint64 utilisateur = valeur::code(session.codeutil);
    return m_module.ecriturePartagee(SQL,
                                     {valeur::instant(session.dateout), valeur::instant(session.datein), utilisateur});
}

bool TAccesDonneesuite::journaliserAction(const TSession& session, const QString& codeAction) const
{
    static const QString SQL
        = QStringLiteral("UPDATE tb_session SET incident=COALESCE(incident,'')||? WHERE (datein=? AND codeutil=?)");
    const qint64 utilisateur = valeur::code(session.codeutil);
    return m_module.ecriturePartagee(SQL,
                                     {QLatin1Char('-') + codeAction, valeur::instant(session.datein), utilisateur});
}

bool TAccesDonneesuite::insererConfiguration(const TConfig_usr& configuration) const
{
    static const QString SQL = QStringLiteral("INSERT INTO tb_configuration(codeutil,apparence) VALUES(?,?)");
    const qint64 utilisateur = valeur::code(configuration.codeutil);
    return m_module.ecriturePartagee(SQL, {utilisateur, configuration.apparence});
}

bool TAccesDonneesuite::modifierConfiguration(const TConfig_usr& configuration) const
{
    static const QString SQL
        = QStringLiteral("UPDATE tb_configuration SET apparence=?,droit1=?,droit2=? WHERE (codeutil=?)");
    const qint64 utilisateur = valeur::code(configuration.codeutil);
    return m_module.ecriturePartagee(
        SQL, {configuration.apparence, configuration.droit1, configuration.droit2, utilisateur});
}

std::unique_ptr<TConfig_usr> TAccesDonneesuite::getConfiguration(const QString& codeUtilisateur) const
{
    static const QString SQL = QStringLiteral("SELECT * FROM tb_configuration WHERE (codeutil=?)");
    return lirePremier(m_module, SQL, {valeur::code(codeUtilisateur)}, lireConfiguration);
}

} // namespace talvex
