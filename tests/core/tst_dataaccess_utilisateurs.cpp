// Data access on users, login sessions with their journal, and appearance settings.

#include "support/boutiquedetest.h"
#include "core/errors.h"

#include <memory>

using namespace talvex;
using namespace talvex::test;

namespace {

// Derives the password from the login as "pass-" then the login, so login a_b expects pass-a_b;
// config defaults to "3".
TUtilisateur utilisateur(const QString& nom, const QString& prenom, const QString& login, const QString& config = "3")
{
    TUtilisateur u;
    u.nom = nom;
    u.prenom = prenom;
    u.login = login;
    u.pass = "pass-" + login;
    u.config = config;
    return u;
}

// Only the user code and login instant are set; dateout is left default until a test sets it for
// fermerSession.
TSession session(const QString& codeutil, const QDateTime& datein)
{
    TSession s;
    s.codeutil = codeutil;
    s.datein = datein;
    return s;
}

// The 789 milliseconds are dropped on storage, and sessions read back as 08:30:15.
const QDateTime CONNEXION(QDate(2011, 3, 7), QTime(8, 30, 15, 789));

} // namespace

class TestUtilisateurs : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    TDataModule_TALVEX& m() { return base->module(); }
    TAccesDonneesuite acces() { return TAccesDonneesuite(m()); }

    // User 1 is the first shop manager "admin" of every new database.
    void creerUtilisateurs()
    {
        // These become users 2 to 6. Logins a_b and axb differ only where an underscore wildcard
        // could match, 50% carries a percent sign and dom\awa a backslash, so each lookup shows
        // whether such characters are taken literally.
        for (const TUtilisateur& u : {utilisateur("Diop", "Awa", "awa"),
                                      utilisateur("diallo", "Moussa", "a_b", "2"),
                                      utilisateur("Ba", "Awa", "axb"),
                                      utilisateur("Sy", QString::fromUtf8("Élodie"), "50%"),
                                      utilisateur("Ndiaye", "Fatou", "dom\\awa")})
            QVERIFY(acces().insererUtilisateur(u));
    }
    // Sessions as colon-joined rows in session order; the expected rows read as code, login time,
    // logout time, user, incident.
    QStringList sessions() { return lignes(m(), "SELECT * FROM tb_session ORDER BY codesession"); }

private slots:
    void init() { base = std::make_unique<BaseDeTest>(); }
    void cleanup() { base.reset(); }

    void chercherUtilisateurs_data();
    void chercherUtilisateurs();
    void listerUtilisateurs_data();
    void listerUtilisateurs();
    void getUtilisateurParLogin_data();
    void getUtilisateurParLogin();
    void loginStockeAvecBlancs_data();
    void loginStockeAvecBlancs();
    void ecrireUtilisateur();
    void sessionEtJournal();
    void sessionJamaisOuverte();
    void configuration();
    void codeNonNumerique_data();
    void codeNonNumerique();
    void texteHostile_data() { textesHostiles(); }
    void texteHostile();
};

// Criteria here: 0 number, 1 to 3 name begins, contains or equals, 4 to 6 the same on the first
// name, 7 to 9 on the login, 10 all. Results come in code order.
void TestUtilisateurs::chercherUtilisateurs_data()
{
    QTest::addColumn<int>("critere");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("attendu");
    using L = QStringList;
    QTest::newRow("numero") << 0 << "3" << L {"3"};
    QTest::newRow("numero absent") << 0 << "9" << L {};
    QTest::newRow("nom commence") << 1 << "d" << L {"2", "3"};
    QTest::newRow("nom contient") << 2 << "i" << L {"1", "2", "3", "6"};
    QTest::newRow("nom egal, casse ignoree") << 3 << "BA" << L {"4"};
    QTest::newRow("prenom commence") << 4 << "aw" << L {"2", "4"};
    QTest::newRow("prenom contient") << 5 << "lod" << L {"5"};
    QTest::newRow("prenom egal") << 6 << "awa" << L {"2", "4"};
    QTest::newRow("login commence") << 7 << "a" << L {"1", "2", "3", "4"};
    // "%" acts as a wildcard in the contains search, so it matches all six logins, not only 50%.
    QTest::newRow("login contient pourcent") << 8 << "%" << L {"1", "2", "3", "4", "5", "6"};
    QTest::newRow("login egal en capitales") << 9 << "ADMIN" << L {"1"};
    // In an equal search the underscore matches any one character, so a_b finds both a_b and axb;
    // 50% finds only user 5, the one login beginning with 50.
    QTest::newRow("souligne joker") << 9 << "a_b" << L {"3", "4"};
    QTest::newRow("pourcent joker") << 9 << "50%" << L {"5"};
    // The backslash is an ordinary character, matched without regard to case.
    QTest::newRow("barre oblique ordinaire") << 9 << "DOM\\AWA" << L {"6"};
    QTest::newRow("tous") << 10 << "" << L {"1", "2", "3", "4", "5", "6"};
    QTest::newRow("critere inconnu") << 11 << "" << L {};
}

void TestUtilisateurs::chercherUtilisateurs()
{
    QFETCH(int, critere);
    QFETCH(QString, texte);
    QFETCH(QStringList, attendu);
    creerUtilisateurs();
    const TListeUtilisateur trouves = acces().chercherUtilisateurs(CritereUtilisateur(critere), texte);
    QCOMPARE(codes(trouves, &TUtilisateur::codeutilisateur), attendu);
    // Search results carry the stored password, unlike listerUtilisateurs below.
    for (const auto& u : trouves)
        QVERIFY(u->pass.size() > 4);
}

void TestUtilisateurs::listerUtilisateurs_data()
{
    // listerUtilisateurs numbers its criteria differently: 0 lists all, 1 number begins, then
    // name, first name and login each as begins, contains, equals. Results follow the searched
    // column instead of the code.
    QTest::addColumn<int>("critere");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("attendu");
    using L = QStringList;
    QTest::newRow("tous") << 0 << "" << L {"1", "2", "3", "4", "5", "6"};
    QTest::newRow("numero vide") << 1 << "" << L {"1", "2", "3", "4", "5", "6"};
    QTest::newRow("numero commence") << 1 << "3" << L {"3"};
    // Name order ignores case: user 3's lower-case name sorts before user 2's.
    QTest::newRow("nom commence") << 2 << "d" << L {"3", "2"};
    QTest::newRow("nom contient, par nom") << 3 << "a" << L {"1", "4", "3", "6"};
    QTest::newRow("nom egal") << 4 << "DIOP" << L {"2"};
    QTest::newRow("prenom commence") << 5 << "Awa" << L {"2", "4"};
    QTest::newRow("prenom contient, par prenom") << 6 << "o" << L {"5", "6", "3"};
    QTest::newRow("prenom egal") << 7 << "awa" << L {"2", "4"};
    // In login order, a_b sorts before admin, awa and axb.
    QTest::newRow("login commence, par login") << 8 << "a" << L {"3", "1", "2", "4"};
    QTest::newRow("login contient") << 9 << "b" << L {"3", "4"};
    QTest::newRow("login egal") << 10 << "AWA" << L {"2"};
    QTest::newRow("critere inconnu") << 11 << "" << L {};
}

void TestUtilisateurs::listerUtilisateurs()
{
    QFETCH(int, critere);
    QFETCH(QString, texte);
    QFETCH(QStringList, attendu);
    creerUtilisateurs();
    const TListeUtilisateur trouves = acces().listerUtilisateurs(CritereListeUtilisateurs(critere), texte);
    QCOMPARE(codes(trouves, &TUtilisateur::codeutilisateur), attendu);
    // Listed users carry no password but do carry their login and a statut of "1".
    for (const auto& u : trouves) {
        QVERIFY(u->pass.isEmpty());
        QVERIFY(!u->login.isEmpty());
        QCOMPARE(u->statut, "1");
    }
}

void TestUtilisateurs::getUtilisateurParLogin_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("attendu");
    // Lookup by login trims blanks and ignores case but matches the whole login literally: a_b
    // gives 3, not axb's 4; a%, 5_%, a prefix and an empty login find nothing.
    QTest::newRow("capitales et blancs") << " ADMIN\t"
                                         << "1";
    QTest::newRow("souligne litteral") << "a_b"
                                       << "3";
    QTest::newRow("souligne en capitales") << "A_B"
                                           << "3";
    QTest::newRow("sans souligne") << "axb"
                                   << "4";
    QTest::newRow("pourcent litteral") << "50%"
                                       << "5";
    QTest::newRow("pourcent ne complete pas") << "a%"
                                              << "";
    QTest::newRow("souligne ne remplace pas") << "5_%"
                                              << "";
    QTest::newRow("barre oblique") << "DOM\\AWA"
                                   << "6";
    QTest::newRow("debut seulement") << "adm"
                                     << "";
    QTest::newRow("vide") << ""
                          << "";
}

// A login stored with a tab or a line break at either end is found again, typed with or
// without them: the program and the database trim the same characters.
void TestUtilisateurs::loginStockeAvecBlancs_data()
{
    QTest::addColumn<QString>("stocke");
    QTest::addColumn<QString>("tape");
    QTest::newRow("tabulation devant") << "\tmoussa"
                                       << "moussa";
    QTest::newRow("retour à la ligne derrière") << "moussa\n"
                                                << "moussa";
    QTest::newRow("fin de ligne Windows et blanc") << " moussa\r\n"
                                                   << "MOUSSA";
    QTest::newRow("tapé avec tabulation") << "moussa"
                                          << "moussa\t";
    QTest::newRow("des deux côtés") << "\t\vmoussa\f"
                                    << "\nmoussa\r";
}

void TestUtilisateurs::loginStockeAvecBlancs()
{
    QFETCH(QString, stocke);
    QFETCH(QString, tape);
    QVERIFY(acces().insererUtilisateur(utilisateur("diallo", "Moussa", stocke)));
    const auto u = acces().getUtilisateurParLogin(tape);
    QVERIFY(u);
    // The login comes back as stored, blanks included: " moussa\r\n" is returned as is even when
    // MOUSSA was typed.
    QCOMPARE(u->login, stocke);
}

void TestUtilisateurs::getUtilisateurParLogin()
{
    QFETCH(QString, login);
    QFETCH(QString, attendu);
    creerUtilisateurs();
    const auto u = acces().getUtilisateurParLogin(login);
    // A miss is compared as a null QString against the empty expected code, and QString treats
    // null and empty as equal.
    QCOMPARE(u ? u->codeutilisateur : QString(), attendu);
    if (u && attendu == "3") {
        QCOMPARE(u->nom, "diallo");
        QCOMPARE(u->prenom, "Moussa");
        QCOMPARE(u->login, "a_b");
        QCOMPARE(u->pass, "pass-a_b");
        QCOMPARE(u->config, "2");
        QCOMPARE(u->statut, "1");
        // The address stays empty because the helper never sets it.
        QVERIFY(u->adresse.isEmpty());
    }
}

void TestUtilisateurs::ecrireUtilisateur()
{
    QVERIFY(acces().insererUtilisateur(utilisateur("Diop", "Awa", "awa")));
    // A new user is active: statut takes its default.
    QCOMPARE(lignes(m(), "SELECT * FROM tb_utilisateur WHERE codeutilisateur=2"),
             QStringList {"2:Diop:Awa:awa:pass-awa:3:1"});

    TUtilisateur modifie = utilisateur("Diop", "Awa Marie", "awa.diop", "2");
    // modifierUtilisateur does not store this password, only the other fields with statut "0" and
    // config "2"; the next line is what changes the password.
    modifie.pass = "ignoré";
    modifie.statut = "0";
    QVERIFY(acces().modifierUtilisateur(modifie, "2"));
    // The new password value is stored exactly as passed.
    QVERIFY(acces().modifierMotDePasse("2", "9dc6fac304032b726558428eb0e31d5a"));
    QCOMPARE(lignes(m(), "SELECT * FROM tb_utilisateur WHERE codeutilisateur=2"),
             QStringList {"2:Diop:Awa Marie:awa.diop:9dc6fac304032b726558428eb0e31d5a:2:0"});

    // Absent code 7 makes both updates return false; a second delete of user 2 is false too,
    // leaving only user 1.
    QVERIFY(!acces().modifierUtilisateur(modifie, "7"));
    QVERIFY(!acces().modifierMotDePasse("7", "x"));
    QVERIFY(acces().supprimerUtilisateur("2"));
    QVERIFY(!acces().supprimerUtilisateur("2"));
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_utilisateur"), 1);
}

void TestUtilisateurs::sessionEtJournal()
{
    const TSession s = session("2", CONNEXION);
    QVERIFY(acces().ouvrirSession(s));
    QVERIFY(acces().ouvrirSession(session("3", CONNEXION)));
    // Each opened session gets the next code, and logout and incident start empty.
    QCOMPARE(sessions(), (QStringList {"1:2011-03-07 08:30:15::2:", "2:2011-03-07 08:30:15::3:"}));

    // Each logged action is appended to the incident column after a hyphen: actions 12 then 3 give
    // -12-3.
    QVERIFY(acces().journaliserAction(s, "12"));
    // The same login instant without its milliseconds finds the same row.
    QVERIFY(acces().journaliserAction(session("2", QDateTime(CONNEXION.date(), QTime(8, 30, 15))), "3"));
    TSession fin = s;
    fin.dateout = QDateTime(QDate(2011, 3, 7), QTime(18, 5, 0, 999));
    // Closing stores the logout time without milliseconds and touches only user 2's session; user
    // 3's stays open.
    QVERIFY(acces().fermerSession(fin));
    QCOMPARE(sessions(),
             (QStringList {"1:2011-03-07 08:30:15:2011-03-07 18:05:00:2:-12-3", "2:2011-03-07 08:30:15::3:"}));
}

void TestUtilisateurs::sessionJamaisOuverte()
{
    QVERIFY(acces().ouvrirSession(session("2", CONNEXION)));
    const QStringList avant = sessions();
    // The same user one second later matches no session's login instant, so closing and logging
    // fail. A session of user 4 fails too, and the rows still match the snapshot.
    TSession autre = session("2", CONNEXION.addSecs(1));
    autre.dateout = CONNEXION.addSecs(60);
    QVERIFY(!acces().fermerSession(autre));
    QVERIFY(!acces().journaliserAction(autre, "5"));
    const TSession autreUtilisateur = session("4", CONNEXION);
    QVERIFY(!acces().journaliserAction(autreUtilisateur, "5"));
    QCOMPARE(sessions(), avant);
}

void TestUtilisateurs::configuration()
{
    // A user with no settings row gets an empty result.
    QVERIFY(!acces().getConfiguration("2"));
    TConfig_usr c;
    c.codeutil = "2";
    c.apparence = "Office 2007";
    // Only the user code and appearance are set; droit1 and droit2 read back as "0".
    QVERIFY(acces().insererConfiguration(c));
    auto lue = acces().getConfiguration("2");
    QVERIFY(lue);
    QCOMPARE((QStringList {lue->codeutil, lue->apparence, lue->droit1, lue->droit2}),
             (QStringList {"2", "Office 2007", "0", "0"}));

    c.apparence = "Nuit";
    c.droit1 = "-12";
    c.droit2 = "7";
    // Updates locate the row by codeutil. User 3 has no row, so the update returns false and does
    // not create one.
    QVERIFY(acces().modifierConfiguration(c));
    lue = acces().getConfiguration("2");
    QCOMPARE((QStringList {lue->codeutil, lue->apparence, lue->droit1, lue->droit2}),
             (QStringList {"2", "Nuit", "-12", "7"}));
    c.codeutil = "3";
    QVERIFY(!acces().modifierConfiguration(c));
    QVERIFY(!acces().getConfiguration("3"));
}

void TestUtilisateurs::codeNonNumerique_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("vide") << "";
    QTest::newRow("lettres") << "admin";
    QTest::newRow("injection") << "1); DELETE FROM tb_utilisateur; --";
}

void TestUtilisateurs::codeNonNumerique()
{
    QFETCH(QString, code);
    // A session for user 1 is opened first, so the snapshot includes a session row that a failing
    // call could alter.
    QVERIFY(acces().ouvrirSession(session("1", CONNEXION)));
    const QStringList avant = lignes(m(), "SELECT * FROM tb_utilisateur") + sessions();
    TUtilisateur u = utilisateur("X", "Y", "z");
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().modifierUtilisateur(u, code));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().modifierMotDePasse(code, "x"));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().supprimerUtilisateur(code));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().chercherUtilisateurs(CritereUtilisateur::Numero, code));
    // Insertion converts a code too: the user's config field, set here to the bad text, must make
    // insererUtilisateur throw.
    u.config = code;
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().insererUtilisateur(u));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().ouvrirSession(session(code, CONNEXION)));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().fermerSession(session(code, CONNEXION)));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().journaliserAction(session(code, CONNEXION), "1"));
    TConfig_usr c;
    c.codeutil = code;
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().insererConfiguration(c));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().modifierConfiguration(c));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().getConfiguration(code));
    // Users and sessions are unchanged, and no settings row was created.
    QCOMPARE(lignes(m(), "SELECT * FROM tb_utilisateur") + sessions(), avant);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_configuration"), 0);
}

void TestUtilisateurs::texteHostile()
{
    QFETCH(QString, texte);
    // The text serves as both name and login; the password gets a "#" suffix so it cannot pass for
    // the login.
    TUtilisateur u = utilisateur(texte, texte + "p", texte);
    u.pass = texte + "#";
    QVERIFY(acces().insererUtilisateur(u));
    const auto lu = acces().getUtilisateurParLogin(texte);
    QVERIFY(lu);
    QCOMPARE(lu->codeutilisateur, "2");
    QCOMPARE((QStringList {lu->nom, lu->prenom, lu->login, lu->pass}),
             (QStringList {texte, texte + "p", texte, texte + "#"}));
    QCOMPARE(codes(acces().chercherUtilisateurs(CritereUtilisateur::LoginEgal, texte), &TUtilisateur::codeutilisateur),
             QStringList {"2"});
    // statut accepts any text and stores it verbatim, not only "0" or "1".
    u.statut = texte;
    QVERIFY(acces().modifierUtilisateur(u, "2"));
    QCOMPARE(lireTextes(m(), "SELECT statut FROM tb_utilisateur WHERE codeutilisateur=2"), QStringList {texte});

    TConfig_usr c;
    c.codeutil = "2";
    c.apparence = texte;
    QVERIFY(acces().insererConfiguration(c));
    QCOMPARE(acces().getConfiguration("2")->apparence, texte);
    c.droit1 = texte + "1";
    c.droit2 = texte + "2";
    QVERIFY(acces().modifierConfiguration(c));
    const auto lue = acces().getConfiguration("2");
    QCOMPARE((QStringList {lue->apparence, lue->droit1, lue->droit2}), (QStringList {texte, texte + "1", texte + "2"}));

    const TSession s = session("2", CONNEXION);
    QVERIFY(acces().ouvrirSession(s));
    QVERIFY(acces().journaliserAction(s, texte));
    // A single action logged on a fresh session leaves a hyphen followed by the text in incident.
    QCOMPARE(lireTextes(m(), "SELECT incident FROM tb_session"), QStringList {"-" + texte});
}

QTEST_GUILESS_MAIN(TestUtilisateurs)
#include "tst_dataaccess_utilisateurs.moc"
