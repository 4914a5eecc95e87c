// The rules of the staff accounts: checks of a new or modified account, and the account
// actions with the last active shop manager kept and the history of an account kept.

#include "core/administration.h"
#include "core/authentification.h"
#include "core/empreinte.h"
#include "core/errors.h"
#include "support/boutiquedetest.h"

#include <memory>

Q_DECLARE_METATYPE(talvex::IssueSaisieUtilisateur)
Q_DECLARE_METATYPE(talvex::IssueCompte)

using namespace talvex;
using namespace talvex::test;

namespace {

// Builds an entry in the order name, first name, login, role choice, state. By libelles, the
// default choice 0 maps to config "3" (Vendeur), and state "1" reads as active.
SaisieUtilisateur
saisie(const QString& nom, const QString& prenom, const QString& login, int choix = 0, const QString& statut = "1")
{
    return {nom, prenom, login, choix, statut};
}

} // namespace

// init builds a new BaseDeTest before each test slot and cleanup releases it, so every slot starts
// from the same database content.
class TestAdministration : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    // Only valid between init and cleanup, while base holds a database.
    TDataModule_TALVEX& m() { return base->module(); }
    // Built anew on each call over the same module, so no account manager is kept between the
    // steps of a test.
    TAdministrationComptes comptes() { return TAdministrationComptes(m()); }

    // Adds an account straight into its table; returns its code.
    QString ajouter(const QString& login, int role, const QString& statut = "1")
    {
        // Goes around the account checks so that a test can set any role and state. The password
        // is stored as the MD5 fingerprint of "secret", so these accounts refuse 60817 until they
        // are reinitialised.
        m().executer("INSERT INTO tb_utilisateur (nom, prenom, login, pass, config, statut) VALUES (?,?,?,?,?,?)",
                     {"Nom " + login, "Prénom", login, empreinteMD5("secret"), role, statut});
        // The highest code is taken as the new account's, which holds while the test is the only
        // writer.
        return colonne::texte(m().valeurUnique("SELECT MAX(codeutilisateur) FROM tb_utilisateur"));
    }
    QString champ(const QString& code, const QString& colonne)
    {
        // The column name is pasted into the SQL text, so it must come from the test itself. The
        // code is sent as a bound value.
        return colonne::texte(
            m().valeurUnique(QString("SELECT %1 FROM tb_utilisateur WHERE codeutilisateur=?").arg(colonne), {code}));
    }
    TUtilisateur compte(const QString& code)
    {
        // An unknown code yields a default TUtilisateur rather than an error, which statut uses
        // for its missing account.
        auto u = TAccesDonneesuite(m()).chercherUtilisateurs(CritereUtilisateur::Numero, code);
        return u.nombre() ? *u.element(1) : TUtilisateur {};
    }
    // A snapshot of every row in code order. It is compared before and after a refused action to
    // show that nothing was written.
    QStringList comptesEnBase() { return lignes(m(), "SELECT * FROM tb_utilisateur ORDER BY codeutilisateur"); }

private slots:
    void init() { base = std::make_unique<BaseDeTest>(); }
    void cleanup() { base.reset(); }

    void libelles();
    void creation_data();
    void creation();
    void nouvelUtilisateurSeConnecte();
    void modification_data();
    void modification();
    void statut_data();
    void statut();
    void suppression_data();
    void suppression();
    void suppressionAnnuleeEnEntier();
    void reinitialisation();
    void textesHostiles_data() { test::textesHostiles(); }
    void textesHostiles();
    void caracteresDeControle_data() { test::caracteresDeControle(); }
    void caracteresDeControle();
};

void TestAdministration::libelles()
{
    // The choice index runs opposite to config: choice 0 gives "3" and choice 2 gives "1".
    // choixDuConfig reads " 2" despite the leading blank.
    QCOMPARE(configDuChoix(0), "3");
    QCOMPARE(configDuChoix(1), "2");
    QCOMPARE(configDuChoix(2), "1");
    QCOMPARE(choixDuConfig("1"), 2);
    QCOMPARE(choixDuConfig(" 2"), 1);
    QCOMPARE(choixDuConfig("3"), 0);
    QCOMPARE(libelleProfilGrille("1"), "Resp. Bout.");
    QCOMPARE(libelleProfilGrille("2"), "Gest. Stocks");
    QCOMPARE(libelleProfilGrille("3"), "Vendeur");
    QCOMPARE(libelleEtat("1"), "Actif");
    QCOMPARE(libelleEtat("0"), "Inactif");
    // An empty state reads as inactive, the same as "0".
    QCOMPARE(libelleEtat(""), "Inactif");
}

void TestAdministration::creation_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("login");
    QTest::addColumn<IssueSaisieUtilisateur>("attendu");
    using I = IssueSaisieUtilisateur;
    // All three fields are empty and NomVide is reported, which shows that the name is checked
    // before the first name and the login.
    QTest::newRow("tout vide: le nom d'abord") << ""
                                               << ""
                                               << "" << I::NomVide;
    QTest::newRow("prenom vide") << "Diop"
                                 << ""
                                 << "" << I::PrenomVide;
    QTest::newRow("login vide") << "Diop"
                                << "Awa"
                                << "" << I::LoginVide;
    // Blanks name nothing: the texts are stored trimmed ("   " would be a login "").
    QTest::newRow("nom de blancs") << " "
                                   << "Awa"
                                   << "awa" << I::NomVide;
    QTest::newRow("prenom de blancs") << "Diop"
                                      << " \t"
                                      << "awa" << I::PrenomVide;
    QTest::newRow("login de blancs") << "Diop"
                                     << "Awa"
                                     << "   " << I::LoginVide;
    // admin is the seed account with code 1. "  ADMIN\t" matches it once trimmed and compared
    // without case.
    QTest::newRow("login pris, casse et blancs") << "Diop"
                                                 << "Awa"
                                                 << "  ADMIN\t" << I::LoginAttribue;
    // ÉLODIE matches the élodie that creation() adds, so case is ignored beyond ASCII letters too.
    QTest::newRow("login pris non latin") << "Diop"
                                          << "Awa" << QString::fromUtf8("ÉLODIE") << I::LoginAttribue;
    // % and _ would be wildcards in an SQL LIKE, where "adm%" would match admin. These rows expect
    // them to be compared as plain characters.
    QTest::newRow("pourcent: pas un joker") << "Diop"
                                            << "Awa"
                                            << "adm%" << I::Valide;
    QTest::newRow("souligne: pas un joker") << "Diop"
                                            << "Awa"
                                            << "adm_n" << I::Valide;
    // adm is the start of admin yet counts as free, because the whole login is compared.
    QTest::newRow("debut d'un login: libre") << "Diop"
                                             << "Awa"
                                             << "adm" << I::Valide;
}

void TestAdministration::creation()
{
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(QString, login);
    QFETCH(IssueSaisieUtilisateur, attendu);
    // Adds élodie as a seller (role 3) for the non-Latin row. No other row's outcome depends on
    // it.
    ajouter(QString::fromUtf8("élodie"), 3);
    QCOMPARE(comptes().verifierCreation(saisie(nom, prenom, login)), attendu);
}

void TestAdministration::nouvelUtilisateurSeConnecte()
{
    // Choice 1 gives config "2". The spaces and tab around each text are dropped before it is
    // stored.
    const TUtilisateur nouveau = nouvelUtilisateur(saisie("  Diop ", "Awa\t", " awa ", 1));
    QCOMPARE(nouveau.nom, "Diop");
    QCOMPARE(nouveau.prenom, "Awa");
    QCOMPARE(nouveau.login, "awa");
    QCOMPARE(nouveau.config, "2");
    QVERIFY(comptes().creer(nouveau));
    // A new account logs in with 60817, the same password a reset gives (see reinitialisation),
    // and it comes out active.
    const ResultatConnexion r = verifierConnexion(TAccesDonneesuite(m()), "awa", "60817");
    QCOMPARE(r.issue, IssueConnexion::Reussie);
    QCOMPARE(r.utilisateur->config, "2");
    QCOMPARE(r.utilisateur->statut, "1");
}

void TestAdministration::modification_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("autreResponsable");
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("choix");
    QTest::addColumn<QString>("statut");
    QTest::addColumn<IssueSaisieUtilisateur>("attendu");
    using I = IssueSaisieUtilisateur;
    // " MOI " equals the account's own login moi once trimmed and compared without case, so it
    // does not count as taken.
    QTest::newRow("garde son login") << 3 << false << " MOI " << 0 << "1" << I::Valide;
    QTest::newRow("login d'un autre") << 3 << false << "Admin" << 0 << "1" << I::LoginAttribue;
    QTest::newRow("login de blancs") << 3 << false << "   " << 0 << "1" << I::LoginVide;
    QTest::newRow("vendeur devient responsable") << 3 << false << "moi" << 2 << "1" << I::Valide;
    QTest::newRow("vendeur desactive") << 3 << false << "moi" << 0 << "0" << I::Valide;
    // Role 1 is the shop manager. With admin made inactive, moi is the last active one, so moving
    // to choice 0 (config "3") or to state "0" is refused.
    QTest::newRow("dernier responsable change de role") << 1 << false << "moi" << 0 << "1" << I::DernierResponsable;
    QTest::newRow("dernier responsable desactive") << 1 << false << "moi" << 2 << "0" << I::DernierResponsable;
    // Choice 2 keeps config "1" and state "1", so there is still an active shop manager.
    QTest::newRow("dernier responsable reste") << 1 << false << "moi" << 2 << "1" << I::Valide;
    // admin stays active here, so moi may give up both the role and the active state.
    QTest::newRow("un autre responsable reste") << 1 << true << "moi" << 0 << "0" << I::Valide;
}

void TestAdministration::modification()
{
    QFETCH(int, role);
    QFETCH(bool, autreResponsable);
    QFETCH(QString, login);
    QFETCH(int, choix);
    QFETCH(QString, statut);
    QFETCH(IssueSaisieUtilisateur, attendu);
    // The first shop manager "admin" stands aside, inactive, unless another one is wanted.
    m().executer("UPDATE tb_utilisateur SET statut=? WHERE codeutilisateur=1", {autreResponsable ? "1" : "0"});
    // moi starts active, because ajouter defaults to state "1".
    const QString code = ajouter("moi", role);
    const SaisieUtilisateur s = saisie("Nom", "Prénom", login, choix, statut);
    // Only the check runs here. The write below is tried for every row, refused ones included.
    QCOMPARE(comptes().verifierModification(s, code), attendu);

    // The write checks the shop manager again, in its own transaction.
    const QStringList avant = comptesEnBase();
    const IssueCompte ecrit = comptes().modifier(utilisateurModifie(s, code));
    using I = IssueSaisieUtilisateur;
    if (attendu == I::DernierResponsable) {
        // A refused write returns DernierResponsable and leaves every row of the table as it was.
        QCOMPARE(ecrit, IssueCompte::DernierResponsable);
        QCOMPARE(comptesEnBase(), avant);
    } else if (attendu == I::Valide) {
        QCOMPARE(ecrit, IssueCompte::Effectuee);
        QCOMPARE(champ(code, "statut"), statut);
        QCOMPARE(champ(code, "config"), configDuChoix(choix));
        // The login is stored trimmed but keeps its case: " MOI " is stored as "MOI".
        QCOMPARE(champ(code, "login"), login.trimmed());
    }
}

void TestAdministration::statut_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("cible");
    QTest::addColumn<IssueCompte>("attendu");
    QTest::newRow("desactiver un vendeur") << 3 << "1"
                                           << "0" << IssueCompte::Effectuee;
    QTest::newRow("activer un vendeur") << 3 << "0"
                                        << "1" << IssueCompte::Effectuee;
    QTest::newRow("activer un responsable") << 1 << "0"
                                            << "1" << IssueCompte::Effectuee;
    // A second shop manager may go inactive, because admin is still active in this test.
    QTest::newRow("desactiver un second responsable") << 1 << "1"
                                                      << "0" << IssueCompte::Effectuee;
}

void TestAdministration::statut()
{
    QFETCH(int, role);
    QFETCH(QString, avant);
    QFETCH(QString, cible);
    QFETCH(IssueCompte, attendu);
    const QString code = ajouter("moi", role, avant);
    // changerStatut receives the account as read from the table and sets the target state on it.
    QCOMPARE(comptes().changerStatut(compte(code), cible), attendu);
    QCOMPARE(champ(code, "statut"), cible);
    QCOMPARE(champ(code, "nom"), "Nom moi");

    // The first shop manager, left alone, stays active.
    if (role == 1)
        QCOMPARE(comptes().changerStatut(compte(code), "0"), IssueCompte::Effectuee);
    const QStringList comptesAvant = comptesEnBase();
    // Code 1 is admin. In the role-1 rows moi has just been made inactive, so in every row admin
    // is the only active shop manager and cannot be deactivated.
    QCOMPARE(comptes().changerStatut(compte("1"), "0"), IssueCompte::DernierResponsable);
    QCOMPARE(comptesEnBase(), comptesAvant);

    TUtilisateur parti = compte(code);
    // 99 names no account, so the change finds nothing to update and reports AucunChangement
    // rather than failing.
    parti.codeutilisateur = "99";
    QCOMPARE(comptes().changerStatut(parti, "0"), IssueCompte::AucunChangement);
}

void TestAdministration::suppression_data()
{
    QTest::addColumn<QString>("historique");
    QTest::addColumn<IssueCompte>("attendu");
    QTest::newRow("sans historique") << "" << IssueCompte::Effectuee;
    // Each statement takes the account's code as its single bound value. One row in any of the
    // three tables is enough history to refuse the deletion.
    QTest::newRow("une vente") << "INSERT INTO tb_vente (codevente, datevente, codeutilisateur, sdatevente) "
                                  "VALUES (1, '2024-01-02 10:00:00', ?, '2024/01/02')"
                               << IssueCompte::HistoriquePresent;
    QTest::newRow("un approvisionnement") << "INSERT INTO tb_approvisionnement (codeapprov, dateapprov, "
                                             "codeutilsateur, codefournisseur) VALUES (1, '2024-01-02 10:00:00', ?, 1)"
                                          << IssueCompte::HistoriquePresent;
    QTest::newRow("une session") << "INSERT INTO tb_session (datein, codeutil) VALUES ('2024-01-02 10:00:00', ?)"
                                 << IssueCompte::HistoriquePresent;
}

void TestAdministration::suppression()
{
    QFETCH(QString, historique);
    QFETCH(IssueCompte, attendu);
    const QString code = ajouter("moi", 3);
    // A configuration row for the account. A deletion must remove it along with the account, and a
    // refusal must keep it.
    m().executer("INSERT INTO tb_configuration (codeutil, apparence) VALUES (?, 'Office')", {code});
    if (!historique.isEmpty())
        m().executer(historique, {code.toInt()});
    QCOMPARE(comptes().supprimer(code), attendu);
    const bool supprime = attendu == IssueCompte::Effectuee;
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_utilisateur WHERE codeutilisateur=?", {code}), supprime ? 0 : 1);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_configuration WHERE codeutil=?", {code}), supprime ? 0 : 1);
    // A second deletion finds nothing after a success. After a refusal it is refused again for the
    // same reason.
    QCOMPARE(comptes().supprimer(code), supprime ? IssueCompte::AucunChangement : attendu);
    // The only active shop manager goes before any history is looked at.
    QCOMPARE(comptes().supprimer("1"), IssueCompte::DernierResponsable);
}

void TestAdministration::suppressionAnnuleeEnEntier()
{
    const QString code = ajouter("moi", 3);
    m().executer("INSERT INTO tb_configuration (codeutil, apparence) VALUES (?, 'Office')", {code});
    // Deleting from tb_utilisateur is made to fail. The counts that follow expect the
    // configuration row to be kept as well, so both deletions are undone together.
    refuserSuppression(m(), "tb_utilisateur");
    // A database failure comes out as an EErreurBase exception, not as an IssueCompte.
    QVERIFY_THROWS_EXCEPTION(EErreurBase, comptes().supprimer(code));
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_configuration WHERE codeutil=?", {code}), 1);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_utilisateur WHERE codeutilisateur=?", {code}), 1);
}

void TestAdministration::reinitialisation()
{
    const QString code = ajouter("moi", 3);
    const TAccesDonneesuite acces(m());
    // Accounts from ajouter hold "secret", so 60817 is refused before the reset.
    QCOMPARE(verifierConnexion(acces, "moi", "60817").issue, IssueConnexion::MotDePasseIncorrect);
    QCOMPARE(comptes().reinitialiserMotDePasse(code), IssueCompte::Effectuee);
    QCOMPARE(verifierConnexion(acces, "moi", "60817").issue, IssueConnexion::Reussie);
    // After the reset the old password no longer works.
    QCOMPARE(verifierConnexion(acces, "moi", "secret").issue, IssueConnexion::MotDePasseIncorrect);
    // Code 99 names no account, so the reset changes nothing.
    QCOMPARE(comptes().reinitialiserMotDePasse("99"), IssueCompte::AucunChangement);
}

void TestAdministration::textesHostiles()
{
    QFETCH(QString, texte);
    // The same text serves as name, first name and login, with choice 2 (config "1").
    const SaisieUtilisateur s = saisie(texte, texte, texte, 2);
    // A name or login holds one line.
    if (texte.contains('\n')) {
        QCOMPARE(comptes().verifierCreation(s), IssueSaisieUtilisateur::CaractereControle);
        return;
    }
    QCOMPARE(comptes().verifierCreation(s), IssueSaisieUtilisateur::Valide);
    QVERIFY(comptes().creer(nouvelUtilisateur(s)));
    // Once created, the same entry's login counts as taken.
    QCOMPARE(comptes().verifierCreation(s), IssueSaisieUtilisateur::LoginAttribue);
    const QString code = colonne::texte(m().valeurUnique("SELECT MAX(codeutilisateur) FROM tb_utilisateur"));
    QCOMPARE(champ(code, "nom"), texte.trimmed());
    // Checking a modification of the account with its own login is valid, because the account's
    // own login does not count as taken.
    QCOMPARE(comptes().verifierModification(s, code), IssueSaisieUtilisateur::Valide);
    // The hostile text also works as a login, with the password a new account gets.
    const ResultatConnexion r = verifierConnexion(TAccesDonneesuite(m()), texte, "60817");
    QCOMPARE(r.issue, IssueConnexion::Reussie);
}

void TestAdministration::caracteresDeControle()
{
    QFETCH(QString, texte);
    QFETCH(bool, uneLigne);
    const auto attendu = uneLigne ? IssueSaisieUtilisateur::Valide : IssueSaisieUtilisateur::CaractereControle;
    const QString code = ajouter("moi", 3);
    // The text goes into each field in turn while the others stay valid. Creation and modification
    // of moi must give the same outcome; the login awa is free in both.
    for (const SaisieUtilisateur& s :
         {saisie(texte, "Awa", "awa"), saisie("Diop", texte, "awa"), saisie("Diop", "Awa", texte)}) {
        QCOMPARE(comptes().verifierCreation(s), attendu);
        QCOMPARE(comptes().verifierModification(s, code), attendu);
    }
}

QTEST_GUILESS_MAIN(TestAdministration)
#include "tst_administration.moc"
