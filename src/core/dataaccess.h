#pragma once

#include "core/records.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace talvex {

class TDataModule_TALVEX;

// One article's share of a stock move of several articles (mouvementerStocks).
struct MouvementStock
{
    QString codeArticle;
    qint32 quantite = 0;
};

// The numbers the windows, reports and stored settings pass to the data access, named.
// Their values are the numbers the shop's screens have always used.

// listerCategories: by description, Z to A or A to Z.
enum class OrdreCategories { Decroissant = 1, Croissant = 2 };
// chercherArticles: the field searched and how the text matches it.
enum class ChampArticle { Nom = 1, Code = 2, Description = 3 };
enum class ModeArticle { Commencant = 1, Contenant = 2, Egal = 3 };
// mouvementerStock: into the stock (a supply, a sale line given back) or out of it.
enum class SensStock { Entree = 1, Sortie = 2 };
// prochainNumero: which numbering.
enum class Numerotation { Approvisionnements = 1, Ventes = 2 };
// chercherVentes.
enum class CritereVente { Numero = 0, Jour = 1, Vendeur = 2, Client = 3, Periode = 11 };
// chercherClients and chercherFournisseurs.
enum class CriterePartie {
    CodeCommencant = 1,
    NomCommencant = 2,
    NomContenant = 3,
    PrenomCommencant = 4,
    PrenomContenant = 5,
    TelephoneCommencant = 6,
    TelephoneContenant = 7,
    AdresseContenant = 8,
};
// What deleting a client or a supplier, its movements moved to the placeholder party (the
// anonymous client, the "NEANT" supplier), did.
enum class IssueSuppressionPartie {
    Supprimee, // movements moved, party deleted
    SansRemplacant, // no placeholder to take the movements, or the placeholder itself: nothing changed
    Absente, // no such party: nothing changed
};
// chercherUtilisateurs.
enum class CritereUtilisateur {
    Numero = 0,
    NomCommencant = 1,
    NomContenant = 2,
    NomEgal = 3,
    PrenomCommencant = 4,
    PrenomContenant = 5,
    PrenomEgal = 6,
    LoginCommencant = 7,
    LoginContenant = 8,
    LoginEgal = 9,
    Tous = 10,
};
// listerUtilisateurs.
enum class CritereListeUtilisateurs {
    Tous = 0,
    NumeroCommencant = 1,
    NomCommencant = 2,
    NomContenant = 3,
    NomEgal = 4,
    PrenomCommencant = 5,
    PrenomContenant = 6,
    PrenomEgal = 7,
    LoginCommencant = 8,
    LoginContenant = 9,
    LoginEgal = 10,
};

// The refused passwords of an account that still count towards its wait: how many, and
// the instant of the last one (invalid when none).
struct TRefusEnCours
{
    int nombre = 0;
    QDateTime dernier;
};

// An article as its bar-code label shows it; `numero` is its code as a number.
struct TArticleEtiquette
{
    qint64 numero = 0;
    QString code;
    QString nom;
    double prix = 0;
};

class TAccesDonnees
{
};

// Every statement of the program on its business tables. The object holds no state:
// windows create one when they need it. Values are always bound, never pasted into the
// SQL text; a code argument that is not a whole number raises EConvertError before any
// statement runs; engine errors raise EErreurBase.
class TAccesDonneesuite : public TAccesDonnees
{
public:
    // Runs on the program's data module (TDataModule_TALVEX::courant()) unless given one.
    TAccesDonneesuite();
    explicit TAccesDonneesuite(TDataModule_TALVEX& module);

    // --- Catalogue ------------------------------------------------------------------
    TListeCategorie listerCategories(OrdreCategories ordre) const;
    // '%' and '_' typed by the user act as wildcards; letter case is ignored.
    TListeArticles chercherArticles(ChampArticle champ, ModeArticle mode, const QString& texte) const;
    std::unique_ptr<TArticle> getArticleParCode(const QString& code) const;
    // An empty category (code 0) when none has that number.
    TCategorie getCategorieParCode(const QString& code) const;
    // True when an article changed.
    bool mouvementerStock(SensStock sens, const QString& codeArticle, qint32 quantite) const;
    // Moves the stock of several articles in the order of their codes, whatever the order
    // given: every writer takes the articles' rows in that one order, so that two of them
    // wait for each other in turn and never in a circle.
    void mouvementerStocks(SensStock sens, const std::vector<MouvementStock>& mouvements) const;
    // How many articles the catalogue holds.
    qint64 nombreArticles() const;
    // At most `nombre` articles in the order of their codes, from the one after `apres`
    // (from the first without it): the bar-code sheet reads the catalogue a batch at a time.
    std::vector<TArticleEtiquette> articlesEtiquettes(std::optional<qint64> apres, int nombre) const;

    // --- Sales and supplies ---------------------------------------------------------
    bool insererVente(const TVente& vente) const;
    bool insererDetailVente(const TDetailVenteArt& ligne) const;
    bool insererApprovisionnement(const TApprovisionnment& approvisionnement) const;
    bool insererDetailApprov(const TDetailApprovArt& ligne) const;
    // The highest number in use, 0 for an empty table.
    qint64 prochainNumero(Numerotation numerotation) const;
    // Takes, until the end of the transaction, the lock that every writer of recorded sales
    // and supplies (recording, correction, deletion) takes first: on PostgreSQL, whose BEGIN
    // locks nothing, they run one after the other as on SQLite, whose writing transaction
    // already holds the whole base.
    void verrouillerMouvements() const;
    // A day is "yyyy/mm/dd"; a period runs from `texte` to `fin` (both "yyyy/mm/dd", both
    // ends included).
    TListeVente chercherVentes(CritereVente critere, const QString& texte, const QString& fin = {}) const;
    bool changerClientVente(const QString& codeVente, const QString& codeClient) const;

    // Records a sale with its lines and their stock decreases in one transaction. The sale
    // takes the next free number, taken under the write lock, when the number it carries is
    // not that one (another workstation recorded meanwhile); its lines follow. Returns the
    // number used, or 0 for a sale without lines (nothing written). On error nothing of the
    // sale remains.
    qint64 enregistrerVente(TVente& vente) const;
    // The same for a supply and its stock increases.
    qint64 enregistrerApprovisionnement(TApprovisionnment& approvisionnement) const;

    // --- Clients and suppliers ------------------------------------------------------
    // Client 1 (the anonymous client) is never returned.
    TListeClient chercherClients(CriterePartie critere, const QString& texte) const;
    bool insererClient(const TClient& client) const;
    bool modifierClient(const TClient& client, const QString& code) const;
    bool supprimerClient(const QString& code) const;
    qint64 getClientParNom(const QString& nom) const;
    bool transfererVentes(const QString& codeClient, const QString& nom) const;
    // Moves the client's sales to the anonymous client, then deletes the client, in one
    // transaction.
    IssueSuppressionPartie supprimerClientEtTransfererVentes(const QString& code) const;

    // The same criteria; the "NEANT" supplier is never returned.
    TListeFournisseur chercherFournisseurs(CriterePartie critere, const QString& texte) const;
    bool insererFournisseur(const TFournisseur& fournisseur) const;
    bool modifierFournisseur(const TFournisseur& fournisseur, const QString& code) const;
    bool supprimerFournisseur(const QString& code) const;
    qint64 getFournisseurParNom(const QString& nom) const;
    // The supplier with that number, "NEANT" included; none when there is no such row.
    std::unique_ptr<TFournisseur> getFournisseurParCode(const QString& code) const;
    bool transfererApprovisionnements(const QString& codeFournisseur, const QString& nom) const;
    // Moves the supplier's supplies to "NEANT", then deletes the supplier, in one transaction.
    IssueSuppressionPartie supprimerFournisseurEtTransfererApprovisionnements(const QString& code) const;

    // --- Users, sessions, appearance ------------------------------------------------
    TListeUtilisateur chercherUtilisateurs(CritereUtilisateur critere, const QString& texte) const;
    TListeUtilisateur listerUtilisateurs(CritereListeUtilisateurs critere, const QString& texte) const;
    // The user whose login equals `login` exactly, ignoring letter case and the characters
    // rogner() takes off both ends (blanks, tabs, line breaks), on the typed text and on the
    // stored one alike; '%' and '_' are ordinary characters here. None when no user has it.
    std::unique_ptr<TUtilisateur> getUtilisateurParLogin(const QString& login) const;
    // True when the user of that number exists and is active.
    bool utilisateurActif(qint64 code) const;
    // Whether a user other than `saufCode` (any user when empty) has the login, matched as
    // getUtilisateurParLogin matches it.
    bool loginAttribue(const QString& login, const QString& saufCode = {}) const;
    bool insererUtilisateur(const TUtilisateur& utilisateur) const;
    bool modifierUtilisateur(const TUtilisateur& utilisateur, const QString& code) const;
    bool modifierMotDePasse(const QString& code, const QString& empreinte) const;
    bool supprimerUtilisateur(const QString& code) const;

    // --- Refused passwords, shared by every workstation -------------------------------
    TRefusEnCours refusEnCours(const QString& codeUtilisateur) const;
    // Keeps a refused password of the account: the login as typed (trimmed), the instant
    // and the workstation.
    bool noterRefusConnexion(const QString& codeUtilisateur,
                             const QString& login,
                             const QDateTime& moment,
                             const QString& poste) const;
    // A right password: the account's refusals stop counting and, when `nouvelleEmpreinte`
    // is not empty, it replaces the stored digest if that is still `empreinteLue` (a reset
    // made meanwhile stays); in one transaction. True when the digest was replaced.
    bool accepterMotDePasse(const QString& codeUtilisateur,
                            const QString& empreinteLue,
                            const QString& nouvelleEmpreinte) const;

    bool ouvrirSession(const TSession& session) const;
    bool fermerSession(const TSession& session) const;
    // Appends "-" + code to the journal of the session's row.
    bool journaliserAction(const TSession& session, const QString& codeAction) const;

    bool insererConfiguration(const TConfig_usr& configuration) const;
    bool modifierConfiguration(const TConfig_usr& configuration) const;
    std::unique_ptr<TConfig_usr> getConfiguration(const QString& codeUtilisateur) const;

private:
    TDataModule_TALVEX& m_module;
};

// A date as the day text "yyyy/mm/dd" of tb_vente.sdatevente.
QString dateEnTexte(const QDate& date);

} // namespace talvex
