// Accounts that resist guessing: salted Argon2id digests, the digests of earlier versions
// replaced at the first login, the rules of a new password, and the wait imposed on an
// account after refused passwords, kept in the database for every workstation.

#include "core/administration.h"
#include "core/authentification.h"
#include "core/empreinte.h"
#include "core/errors.h"
#include "core/horloge.h"
#include "support/boutiquedetest.h"

#include <memory>

Q_DECLARE_METATYPE(talvex::IssueChangementMotDePasse)
Q_DECLARE_METATYPE(talvex::IssueConnexion)

using namespace talvex;
using namespace talvex::test;

class TestConnexion : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    QDateTime maintenant;
    horloge::Source horlogePrecedente;

    TDataModule_TALVEX& m() { return base->module(); }
    TAccesDonneesuite acces() { return TAccesDonneesuite(m()); }

    // Adds an account whose stored digest is `empreinte`; returns its code.
    QString ajouter(const QString& login, const QString& empreinte, const QString& statut = "1")
    {
        m().executer("INSERT INTO tb_utilisateur (nom, prenom, login, pass, config, statut) VALUES (?,?,?,?,?,?)",
                     {"Nom", "Prénom", login, empreinte, 3, statut});
        return colonne::texte(m().valeurUnique("SELECT MAX(codeutilisateur) FROM tb_utilisateur"));
    }
    QString passe(const QString& code)
    {
        return colonne::texte(m().valeurUnique("SELECT pass FROM tb_utilisateur WHERE codeutilisateur=?", {code}));
    }
    IssueConnexion essayer(const QString& login, const QString& motDePasse)
    {
        return verifierConnexion(acces(), login, motDePasse).issue;
    }

private slots:
    void init()
    {
        base = std::make_unique<BaseDeTest>();
        maintenant = QDateTime(QDate(2024, 5, 2), QTime(8, 0, 0));
        horlogePrecedente = horloge::remplacerSource([this] { return maintenant; });
    }
    void cleanup()
    {
        horloge::remplacerSource(std::move(horlogePrecedente));
        base.reset();
    }

    void empreintesSaleesEtReconnues();
    void coutDesEmpreintesDuProgramme();
    void premierResponsableSansMD5();
    void miseANiveauDepuisMD5_data();
    void miseANiveauDepuisMD5();
    void miseANiveauToutOuRien();
    void resetPendantLaConnexionGarde();
    void motDePasseParDefautSignale();
    void nouveauMotDePasse_data();
    void nouveauMotDePasse();
    void dureesDAttente_data();
    void dureesDAttente();
    void ralentissement();
    void autrePosteRalentiAussi();
};

void TestConnexion::empreintesSaleesEtReconnues()
{
    // Two accounts given the default password, as creation and reset give it.
    TAdministrationComptes comptes(m());
    QVERIFY(comptes.creer(nouvelUtilisateur({"Diallo", "Awa", "awa", 0, "1"})));
    QVERIFY(comptes.creer(nouvelUtilisateur({"Sow", "Ali", "ali", 0, "1"})));
    const QString awa
        = colonne::texte(m().valeurUnique("SELECT codeutilisateur FROM tb_utilisateur WHERE login='awa'"));
    const QString ali
        = colonne::texte(m().valeurUnique("SELECT codeutilisateur FROM tb_utilisateur WHERE login='ali'"));
    QCOMPARE(comptes.reinitialiserMotDePasse(ali), IssueCompte::Effectuee);
    const QString a = passe(awa);
    const QString b = passe(ali);
    for (const QString& empreinte : {a, b}) {
        QVERIFY2(empreinte.startsWith("$argon2id$v=19$"), qPrintable(empreinte));
        QCOMPARE(formeEmpreinte(empreinte), FormeEmpreinte::Argon2id);
        QVERIFY(!empreinte.contains(MOT_DE_PASSE_PAR_DEFAUT));
        QVERIFY(motDePasseCorrespond(MOT_DE_PASSE_PAR_DEFAUT, empreinte));
        QVERIFY(!motDePasseCorrespond("60818", empreinte));
        QVERIFY(!motDePasseCorrespond(" 60817", empreinte));
    }
    // Each its own salt: the same password, two different texts, salts included.
    QVERIFY(a != b);
    QVERIFY(a.section('$', 4, 4) != b.section('$', 4, 4));

    // Every character counts, those Windows-1252 lacks included.
    const QString cyrillique = empreinteMotDePasse(QString::fromUtf8("пароль"));
    QVERIFY(!motDePasseCorrespond(QString::fromUtf8("парол?"), cyrillique));
    QVERIFY(motDePasseCorrespond(QString::fromUtf8("пароль"), cyrillique));

    // A stored value of no known form never matches, the empty one included.
    QCOMPARE(formeEmpreinte(""), FormeEmpreinte::Inconnue);
    QVERIFY(!motDePasseCorrespond("", ""));
    QVERIFY(!motDePasseCorrespond("x", "$argon2id$v=19$m=8,t=1,p=1$abc"));
    QCOMPARE(formeEmpreinte(empreinteMD5("x").toUpper()), FormeEmpreinte::Inconnue);
}

void TestConnexion::coutDesEmpreintesDuProgramme()
{
    // The program's own costs (the tests run at the smallest): libsodium's interactive ones.
    const CoutEmpreinte avant = remplacerCoutEmpreinte(coutEmpreinteInteractif());
    const QString empreinte = empreinteMotDePasse("Boutique-2024");
    QVERIFY2(empreinte.startsWith("$argon2id$v=19$m=65536,t=2,p=1$"), qPrintable(empreinte));
    QVERIFY(!empreinteARenouveler(empreinte));
    // A digest of weaker costs is made again at the next login.
    remplacerCoutEmpreinte(avant);
    QVERIFY(empreinteARenouveler(empreinte));
    QVERIFY(empreinteARenouveler(empreinteMD5("Boutique-2024")));
}

void TestConnexion::premierResponsableSansMD5()
{
    // The first start's shop manager has the default password, in the strong form.
    const QString admin = passe("1");
    QCOMPARE(formeEmpreinte(admin), FormeEmpreinte::Argon2id);
    QVERIFY(motDePasseCorrespond(MOT_DE_PASSE_PAR_DEFAUT, admin));
}

void TestConnexion::miseANiveauDepuisMD5_data()
{
    QTest::addColumn<QString>("statut");
    QTest::addColumn<IssueConnexion>("issue");
    QTest::newRow("actif") << "1" << IssueConnexion::Reussie;
    // The password is right: the digest is replaced all the same.
    QTest::newRow("désactivé") << "0" << IssueConnexion::UtilisateurDesactive;
}

void TestConnexion::miseANiveauDepuisMD5()
{
    QFETCH(QString, statut);
    QFETCH(IssueConnexion, issue);
    const QString code = ajouter("moussa", empreinteMD5("caisse-nord"), statut);
    // A wrong password leaves the old digest as it is.
    QCOMPARE(essayer("moussa", "caisse-sud"), IssueConnexion::MotDePasseIncorrect);
    QCOMPARE(passe(code), empreinteMD5("caisse-nord"));

    const ResultatConnexion r = verifierConnexion(acces(), " MOUSSA ", "  caisse-nord ");
    QCOMPARE(r.issue, issue);
    const QString apres = passe(code);
    QCOMPARE(formeEmpreinte(apres), FormeEmpreinte::Argon2id);
    QVERIFY(motDePasseCorrespond("caisse-nord", apres));
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_utilisateur WHERE pass=?", {empreinteMD5("caisse-nord")}), 0);
    if (r.utilisateur)
        QCOMPARE(r.utilisateur->pass, apres);
    // The run of refusals is over; the next login takes the stored digest as it is.
    QCOMPARE(acces().refusEnCours(code).nombre, 0);
    verifierConnexion(acces(), "moussa", "caisse-nord");
    QCOMPARE(passe(code), apres);
}

void TestConnexion::miseANiveauToutOuRien()
{
    const QString code = ajouter("moussa", empreinteMD5("caisse-nord"));
    QCOMPARE(essayer("moussa", "caisse-sud"), IssueConnexion::MotDePasseIncorrect);
    // The refusals stop counting and the digest changes together, or neither does.
    refuserEvenement(m(), "UPDATE", "tb_utilisateur");
    QVERIFY_THROWS_EXCEPTION(EErreurBase, essayer("moussa", "caisse-nord"));
    QCOMPARE(passe(code), empreinteMD5("caisse-nord"));
    QCOMPARE(acces().refusEnCours(code).nombre, 1);
}

void TestConnexion::resetPendantLaConnexionGarde()
{
    const QString code = ajouter("moussa", empreinteMD5("caisse-nord"));
    // The digest read at login was replaced meanwhile (a reset from another workstation):
    // the new digest of the old password does not overwrite it.
    const QString reinitialise = empreinteMotDePasse(MOT_DE_PASSE_PAR_DEFAUT);
    acces().modifierMotDePasse(code, reinitialise);
    QVERIFY(!acces().accepterMotDePasse(code, empreinteMD5("caisse-nord"), empreinteMotDePasse("caisse-nord")));
    QCOMPARE(passe(code), reinitialise);
}

void TestConnexion::motDePasseParDefautSignale()
{
    const ResultatConnexion admin = verifierConnexion(acces(), "admin", " 60817 ");
    QCOMPARE(admin.issue, IssueConnexion::Reussie);
    QVERIFY(admin.motDePasseParDefaut);
    ajouter("awa", empreinteMotDePasse("Marché-2024"));
    const ResultatConnexion awa = verifierConnexion(acces(), "awa", "Marché-2024");
    QCOMPARE(awa.issue, IssueConnexion::Reussie);
    QVERIFY(!awa.motDePasseParDefaut);
}

void TestConnexion::nouveauMotDePasse_data()
{
    QTest::addColumn<QString>("actuel");
    QTest::addColumn<QString>("nouveau");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<IssueChangementMotDePasse>("issue");
    using I = IssueChangementMotDePasse;
    QTest::newRow("valide") << "60817"
                            << " Boutique-24 "
                            << "Boutique-24" << I::Valide;
    QTest::newRow("six caractères") << "60817"
                                    << "abcdef"
                                    << "abcdef" << I::Valide;
    QTest::newRow("cinq caractères") << "60817"
                                     << "abcde"
                                     << "abcde" << I::TropCourt;
    QTest::newRow("six caractères avec les blancs") << "60817"
                                                    << " abcd "
                                                    << " abcd " << I::TropCourt;
    QTest::newRow("le mot de passe par défaut") << "60817"
                                                << " 60817 "
                                                << "60817" << I::ParDefaut;
    QTest::newRow("le login") << "60817"
                              << "Gerant"
                              << "Gerant" << I::EgalAuLogin;
    QTest::newRow("le login en capitales") << "60817"
                                           << "GERANT"
                                           << "GERANT" << I::EgalAuLogin;
    // The checks of before come first.
    QTest::newRow("actuel faux") << "60818"
                                 << "abc"
                                 << "abc" << I::ActuelIncorrect;
    QTest::newRow("confirmation différente") << "60817"
                                             << "60817"
                                             << "6081" << I::ConfirmationDifferente;
}

void TestConnexion::nouveauMotDePasse()
{
    QFETCH(QString, actuel);
    QFETCH(QString, nouveau);
    QFETCH(QString, confirmation);
    QFETCH(IssueChangementMotDePasse, issue);
    for (const QString& empreinte : {empreinteMotDePasse("60817"), empreinteMD5("60817")})
        QCOMPARE(verifierChangementMotDePasse(actuel, nouveau, confirmation, empreinte, " gerant"), issue);
}

void TestConnexion::dureesDAttente_data()
{
    QTest::addColumn<int>("refus");
    QTest::addColumn<qint64>("attente");
    QTest::newRow("aucun") << 0 << qint64(0);
    QTest::newRow("quatre") << 4 << qint64(0);
    QTest::newRow("cinq") << 5 << qint64(2);
    QTest::newRow("six") << 6 << qint64(4);
    QTest::newRow("sept") << 7 << qint64(8);
    QTest::newRow("douze") << 12 << qint64(256);
    QTest::newRow("treize: le plafond") << 13 << qint64(300);
    QTest::newRow("mille") << 1000 << qint64(300);
}

void TestConnexion::dureesDAttente()
{
    QFETCH(int, refus);
    QFETCH(qint64, attente);
    QCOMPARE(attenteApresRefus(refus), attente);
    const QDateTime t(QDate(2024, 5, 2), QTime(8, 0, 0));
    QCOMPARE(attenteRestante({refus, t}, t), attente);
    QCOMPARE(attenteRestante({refus, t}, t.addSecs(1)), std::max<qint64>(attente - 1, 0));
    QCOMPARE(attenteRestante({refus, t}, t.addSecs(attente)), qint64(0));
    // A refusal stamped ahead by another workstation's clock waits no longer than its length.
    QCOMPARE(attenteRestante({refus, t.addSecs(3600)}, t), attente);
}

void TestConnexion::ralentissement()
{
    const QString code = ajouter("awa", empreinteMotDePasse("Marché-2024"));
    for (int i = 1; i <= 4; ++i) {
        const ResultatConnexion r = verifierConnexion(acces(), "awa", "faux");
        QCOMPARE(r.issue, IssueConnexion::MotDePasseIncorrect);
        QCOMPARE(r.attente, qint64(0));
        maintenant = maintenant.addSecs(1);
    }
    qint64 attendu = 2;
    for (int refus = 5; refus <= 14; ++refus) {
        const ResultatConnexion r = verifierConnexion(acces(), " AWA ", "faux");
        QCOMPARE(r.issue, IssueConnexion::MotDePasseIncorrect);
        QCOMPARE(r.attente, attendu);
        // Meanwhile even the right password is refused, without being looked at or counted.
        maintenant = maintenant.addSecs(attendu - 1);
        const ResultatConnexion pendant = verifierConnexion(acces(), "awa", "Marché-2024");
        QCOMPARE(pendant.issue, IssueConnexion::Attente);
        QCOMPARE(pendant.attente, qint64(1));
        QCOMPARE(acces().refusEnCours(code).nombre, refus);
        maintenant = maintenant.addSecs(1);
        attendu = std::min<qint64>(attendu * 2, 300);
    }
    // Another account is not slowed.
    QCOMPARE(essayer("admin", "60817"), IssueConnexion::Reussie);

    // Every refusal is kept with its login as typed, instant and workstation.
    const QStringList journal = lignes(m(), "SELECT login, poste, encours FROM tb_refus_connexion ORDER BY coderefus");
    QCOMPARE(journal.size(), 14);
    QCOMPARE(journal.first(), QString("awa:%1:1").arg(QSysInfo::machineHostName()));
    QCOMPARE(journal.last(), QString("AWA:%1:1").arg(QSysInfo::machineHostName()));
    QCOMPARE(colonne::date(m().valeurUnique("SELECT MIN(moment) FROM tb_refus_connexion")),
             QDateTime(QDate(2024, 5, 2), QTime(8, 0, 0)));

    // Once the wait is over, the right password logs in and ends the run; the journal stays.
    QCOMPARE(essayer("awa", "Marché-2024"), IssueConnexion::Reussie);
    QCOMPARE(acces().refusEnCours(code).nombre, 0);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_refus_connexion WHERE encours=0"), 14);
    const ResultatConnexion nouveau = verifierConnexion(acces(), "awa", "faux");
    QCOMPARE(nouveau.attente, qint64(0));
    QCOMPARE(essayer("awa", "Marché-2024"), IssueConnexion::Reussie);
}

void TestConnexion::autrePosteRalentiAussi()
{
    ajouter("awa", empreinteMotDePasse("Marché-2024"));
    for (int i = 0; i < REFUS_SANS_ATTENTE; ++i)
        QCOMPARE(essayer("awa", "faux"), IssueConnexion::MotDePasseIncorrect);
    // Another workstation, on its own connection, meets the same wait.
    TDataModule_TALVEX autre(base->parametres());
    const ResultatConnexion r = verifierConnexion(TAccesDonneesuite(autre), "awa", "Marché-2024");
    QCOMPARE(r.issue, IssueConnexion::Attente);
    QCOMPARE(r.attente, qint64(2));
}

QTEST_GUILESS_MAIN(TestConnexion)
#include "tst_connexion.moc"
