// Clients and suppliers, and the placeholder rows that receive a deleted party's movements.

#include "core/dataaccess.h"

#include "core/dataaccess_commun.h"
#include "core/errors.h"

namespace talvex {

using namespace acces;

namespace {

// The placeholder rows that receive the sales and supplies of a deleted party.
const QString NOM_CLIENT_ANONYME = QStringLiteral("anonyme");
// Matched on the nom column; see numeroParNom for how a name finds its row.
const QString NOM_FOURNISSEUR_NEANT = QStringLiteral("NEANT");

// Both keys keep the default 32-bit ceiling of Table.
const Table TABLE_CLIENT = {"tb_client", "codeclient"};
const Table TABLE_FOURNISSEUR = {"tb_fournisseur", "codefournisseur"};

// Positions 1 to 4 of tb_client and tb_fournisseur.
void lirePersonne(const QSqlQuery& q, TPersonne& p)
{
    p.nom = texte(q, 1);
    p.prenom = texte(q, 2);
    p.adresse = texte(q, 3);
    p.telephone = texte(q, 4);
}

// Returns null for code "1"; lireListe drops null records, so the anonymous client never reaches a
// search result.
std::unique_ptr<TClient> lireClient(const QSqlQuery& q)
{
    auto c = std::make_unique<TClient>();
    c->codeclient = texte(q, 0);
    if (c->codeclient == QLatin1String("1"))
        return {}; // the anonymous client
    lirePersonne(q, *c);
    return c;
}

// Filters on the name at position 1, not on the code, so any supplier named "NEANT" is left out of
// the list.
std::unique_ptr<TFournisseur> lireFournisseur(const QSqlQuery& q)
{
    if (texte(q, 1) == NOM_FOURNISSEUR_NEANT)
        return {}; // the placeholder supplier
    auto f = std::make_unique<TFournisseur>();
    f->codefournisseur = texte(q, 0);
    lirePersonne(q, *f);
    return f;
}

// Criteria 1 to 8 of the client and supplier searches.
const Critere CRITERES_PERSONNES[] = {
    {Filtre::Nombre, nullptr, Forme::Debut},
    {Filtre::Texte, "nom", Forme::Debut, "nom"},
    {Filtre::Texte, "nom", Forme::Contient, "nom"},
    {Filtre::Texte, "prenom", Forme::Debut, "prenom"},
    {Filtre::Texte, "prenom", Forme::Contient, "prenom"},
    {Filtre::Texte, "telephone", Forme::Debut, "telephone"},
    {Filtre::Texte, "telephone", Forme::Contient, "telephone"},
    {Filtre::Texte, "adresse", Forme::Contient, "adresse"},
};

// A kind of party and the movements attached to it: clients with their sales, suppliers
// with their supplies. A deleted party's movements go to its placeholder row.
struct Partie
{
    // The party's own table; its key name also names the column of the movements table that points
    // to the party.
    Table table;
    // DELETE of one party by key.
    QString supprimer;
    // The party's keys whose nom and prenom both equal the bound values, lowest key first.
    QString parNom;
    // Repoints every movement from one party's number (second value) to another (first value).
    QString transferer;
    // The name of the placeholder row.
    QString nomAttente;
};

// %1 is the table and %2 the key; the transfer statement puts the movements table in %1. For
// clients this gives "UPDATE tb_vente SET codeclient=? WHERE codeclient=?".
Partie definirPartie(const Table& table, const char* mouvements, const QString& nomAttente)
{
    const QString nom = latin1(table.nom);
    const QString cle = latin1(table.cle);
    return {table,
            QStringLiteral("DELETE FROM %1 WHERE (%2=?)").arg(nom, cle),
            QStringLiteral("SELECT %2 FROM %1 WHERE nom=? AND prenom=? ORDER BY %2").arg(nom, cle),
            QStringLiteral("UPDATE %1 SET %2=? WHERE %2=?").arg(latin1(mouvements), cle),
            nomAttente};
}

// Built on the first call, then shared by every later one.
const Partie& clients()
{
    static const Partie p = definirPartie(TABLE_CLIENT, "tb_vente", NOM_CLIENT_ANONYME);
    return p;
}

const Partie& fournisseurs()
{
    static const Partie p = definirPartie(TABLE_FOURNISSEUR, "tb_approvisionnement", NOM_FOURNISSEUR_NEANT);
    return p;
}

// The criterion number is offset from CodeCommencant; a number outside the table gives an empty
// list without a statement. For example, NomContenant (3) becomes index 2: a "contains" LIKE on
// nom, sorted on nom and then on the key.
template<typename Liste, typename Lecteur>
Liste chercherPersonnes(
    TDataModule_TALVEX& module, const Partie& p, CriterePartie critere, const QString& texte, Lecteur lire)
{
    const Critere* c = critereNumero(CRITERES_PERSONNES, critere, CriterePartie::CodeCommencant);
    if (!c)
        return {};
    const PlansDesValeurs plans(module);
    return lireListe<Liste>(module, selection(module, p.table, *c, texte), lire);
}

// nom, prenom, adresse, telephone: the values every write of a party starts with.
QVariantList valeursPersonne(const TPersonne& p)
{
    // The order matches the first four placeholders of each party insert and update; callers
    // append their own values after these.
    return {p.nom, p.prenom, p.adresse, p.telephone};
}

bool supprimerPartie(TDataModule_TALVEX& module, const Partie& p, const QString& code)
{
    return module.ecriturePartagee(p.supprimer, {valeur::code(code)});
}

qint64 numeroParNom(TDataModule_TALVEX& module, const Partie& p, const QString& nom)
{
    // The same name is bound to both nom and prenom, so only a row whose first and last names both
    // equal it matches. A result of 0 is read by supprimerEtTransferer as no such row.
    return colonne::entier(module.valeurUnique(p.parNom, {nom, nom}));
}

bool transfererMouvements(TDataModule_TALVEX& module, const Partie& p, const QString& code, const QString& nom)
{
    // The old code is converted before the lookup, so a non-numeric code raises before any
    // statement.
    const qint64 ancien = valeur::code(code);
    return module.ecriturePartagee(p.transferer, {numeroParNom(module, p, nom), ancien});
}

// All three steps share one transaction, which is validated only on the path that writes. The
// early return leaves without validating. The transfer's result is ignored; the outcome depends
// only on whether the DELETE changed a row.
IssueSuppressionPartie supprimerEtTransferer(TDataModule_TALVEX& module, const Partie& p, const QString& code)
{
    const qint64 numero = valeur::code(code);
    Transaction transaction(module);
    // The placeholder row receives the others' movements: without it, or to delete it,
    // the movements would be orphaned.
    const qint64 attente = numeroParNom(module, p, p.nomAttente);
    // Deleting the placeholder itself would leave its movements with nowhere to go, so that case
    // is refused like a missing placeholder.
    if (attente == 0 || numero == attente)
        return IssueSuppressionPartie::SansRemplacant;
    transfererMouvements(module, p, code, p.nomAttente);
    const bool supprime = supprimerPartie(module, p, code);
    transaction.valider();
    return supprime ? IssueSuppressionPartie::Supprimee : IssueSuppressionPartie::Absente;
}

} // namespace

TListeClient TAccesDonneesuite::chercherClients(CriterePartie critere, const QString& texte) const
{
    return chercherPersonnes<TListeClient>(m_module, clients(), critere, texte, lireClient);
}

bool TAccesDonneesuite::insererClient(const TClient& client) const
{
    static const QString SQL
        = QStringLiteral("INSERT INTO tb_client(nom,prenom,adresse,telephone,achat_acc) VALUES(?,?,?,?,?)");
    // achat_acc is the fifth value, after the four personal fields.
    return m_module.ecriturePartagee(SQL, valeursPersonne(client) << client.achat_acc);
}

bool TAccesDonneesuite::modifierClient(const TClient& client, const QString& code) const
{
    // achat_acc is added to the stored amount, and COALESCE counts a null as 0. For example,
    // stored null plus 5 gives 5, and stored 10 plus 5 gives 15.
    static const QString SQL = QStringLiteral("UPDATE tb_client SET nom=?,prenom=?,adresse=?,telephone=?,"
                                              "achat_acc=COALESCE(achat_acc,0)+? WHERE (codeclient=?)");
    const qint64 numero = valeur::code(code);
    return m_module.ecriturePartagee(SQL, valeursPersonne(client) << client.achat_acc << numero);
}

bool TAccesDonneesuite::supprimerClient(const QString& code) const
{
    return supprimerPartie(m_module, clients(), code);
}

qint64 TAccesDonneesuite::getClientParNom(const QString& nom) const
{
    return numeroParNom(m_module, clients(), nom);
}

bool TAccesDonneesuite::transfererVentes(const QString& codeClient, const QString& nom) const
{
    return transfererMouvements(m_module, clients(), codeClient, nom);
}

IssueSuppressionPartie TAccesDonneesuite::supprimerClientEtTransfererVentes(const QString& code) const
{
    return supprimerEtTransferer(m_module, clients(), code);
}

TListeFournisseur TAccesDonneesuite::chercherFournisseurs(CriterePartie critere, const QString& texte) const
{
    return chercherPersonnes<TListeFournisseur>(m_module, fournisseurs(), critere, texte, lireFournisseur);
}

bool TAccesDonneesuite::insererFournisseur(const TFournisseur& fournisseur) const
{
    static const QString SQL
        = QStringLiteral("INSERT INTO tb_fournisseur(nom,prenom,adresse,telephone) VALUES(?,?,?,?)");
    return m_module.ecriturePartagee(SQL, valeursPersonne(fournisseur));
}

bool TAccesDonneesuite::modifierFournisseur(const TFournisseur& fournisseur, const QString& code) const
{
    static const QString SQL
        = QStringLiteral("UPDATE tb_fournisseur SET nom=?,prenom=?,adresse=?,telephone=? WHERE (codefournisseur=?)");
    const qint64 numero = valeur::code(code);
    return m_module.ecriturePartagee(SQL, valeursPersonne(fournisseur) << numero);
}

bool TAccesDonneesuite::supprimerFournisseur(const QString& code) const
{
    return supprimerPartie(m_module, fournisseurs(), code);
}

qint64 TAccesDonneesuite::getFournisseurParNom(const QString& nom) const
{
    return numeroParNom(m_module, fournisseurs(), nom);
}

std::unique_ptr<TFournisseur> TAccesDonneesuite::getFournisseurParCode(const QString& code) const
{
    // Read under a share lock on PostgreSQL: inside a transaction, nobody deletes the row
    // before it ends (SQLite's writing transaction holds the whole file already).
    static const QString SQL = QStringLiteral("SELECT * FROM tb_fournisseur WHERE codefournisseur=?");
    static const QString SQL_VERROU = SQL + QStringLiteral(" FOR SHARE");
    // Unlike lireFournisseur, this reader does not filter the placeholder, so "NEANT" can be
    // returned.
    return lirePremier(m_module,
                       m_module.moteur() == Moteur::PostgreSQL ? SQL_VERROU : SQL,
                       {valeur::code(code)},
                       [](const QSqlQuery& q) {
                           auto f = std::make_unique<TFournisseur>();
                           f->codefournisseur = texte(q, 0);
                           lirePersonne(q, *f);
                           return f;
                       });
}

bool TAccesDonneesuite::transfererApprovisionnements(const QString& codeFournisseur, const QString& nom) const
{
    return transfererMouvements(m_module, fournisseurs(), codeFournisseur, nom);
}

IssueSuppressionPartie TAccesDonneesuite::supprimerFournisseurEtTransfererApprovisionnements(const QString& code) const
{
    return supprimerEtTransferer(m_module, fournisseurs(), code);
}

} // namespace talvex
