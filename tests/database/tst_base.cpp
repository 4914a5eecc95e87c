// The database spine: schema, required rows, read and write protocols, transactions,
// search semantics and hostile text, on the engine named by TALVEX_TEST_ENGINE.

#include "core/datamodule.h"
#include "core/empreinte.h"
#include "core/errors.h"
#include "core/schema.h"
#include "support/basedetest.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>

#include <memory>
#include <optional>

using namespace talvex;
using talvex::test::BaseDeTest;

namespace {

QStringList colonnesDe(TDataModule_TALVEX& module, const QString& table)
{
    QStringList noms;
    QSqlQuery q(module.connexion());
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table)))
        return {QStringLiteral("<erreur>")};
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        noms << r.fieldName(i).toLower();
    return noms;
}

QStringList lireTextes(TDataModule_TALVEX& m, const QString& sql, const QVariantList& valeurs = {})
{
    QStringList textes;
    m.lecturePartagee(sql, valeurs, [&textes](const QSqlQuery& q) { textes << colonne::texte(q.value(0)); });
    return textes;
}

} // namespace

class TestBase : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    TDataModule_TALVEX& m() { return base->module(); }

private slots:
    void init() { base = std::make_unique<BaseDeTest>(); }
    void cleanup() { base.reset(); }

    void colonnesDansLOrdre_data();
    void colonnesDansLOrdre();
    void lignesRequises();
    void valeursParDefaut();
    void reouvertureSansDoublon();
    void baseDUneVersionPlusRecente();
    void fichierCreeSousDB();
    void baseImpossibleAOuvrir();
    void baseEnLectureSeuleDiteALOuverture();
    void compagnonsEnLectureSeuleRetablis();
    void validationDurable();
    void erreurDuMoteurExpliquee();
    void adresseDeServeur_data();
    void adresseDeServeur();

    void lectureSansLigneLaisseLaSuivanteTourner();
    void lectureEnFluxCommeLaLecture_data();
    void lectureEnFluxCommeLaLecture();
    void lectureEnFluxQuitteeEnCours_data();
    void lectureEnFluxQuitteeEnCours();
    void ecritureSansLigneTouchee();
    void caractereNulRefuse_data();
    void caractereNulRefuse();
    void erreurDuMoteurPuisReprise();
    void connexionFermeeSeRouvre();
    void transactionAnnuleeParException();
    void transactionsImbriquees();

    void rechercheSansCasse_data();
    void rechercheSansCasse();
    void codeDeTreizeChiffres();
    void jourEtPeriodeDeVente();
    void instantDeSession();
    void texteHostile_data();
    void texteHostile();
};

void TestBase::colonnesDansLOrdre_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("colonnes");
    const auto l = [](const char* s) {
        return QString::fromLatin1(s).split(QLatin1Char(','));
    };
    QTest::newRow("categorie") << "tb_categorie" << l("code,description");
    QTest::newRow("article") << "tb_article"
                             << l("codearticle,nom,description,prixachatuniataire,prixventeunitaire,categorie,"
                                  "datefab,dateexp,reserve,cantstock,cantstockmin");
    QTest::newRow("client") << "tb_client" << l("codeclient,nom,prenom,adresse,telephone,achat_acc");
    QTest::newRow("fournisseur") << "tb_fournisseur" << l("codefournisseur,nom,prenom,adresse,telephone");
    QTest::newRow("utilisateur") << "tb_utilisateur" << l("codeutilisateur,nom,prenom,login,pass,config,statut");
    QTest::newRow("session") << "tb_session" << l("codesession,datein,dateout,codeutil,incident");
    QTest::newRow("vente") << "tb_vente"
                           << l("codevente,datevente,montant,codeutilisateur,codeclient,montant_paye,relicat,"
                                "sdatevente");
    QTest::newRow("detailvente") << "tb_detailvente_art" << l("id,codevente,codearticle,cantart,prixventeunitaire");
    QTest::newRow("approv") << "tb_approvisionnement"
                            << l("codeapprov,dateapprov,moutantapprov,codeutilsateur,codefournisseur");
    QTest::newRow("detailapprov") << "tb_detailapprov_art"
                                  << l("id,codeapprov,codearticle,prixachatunitaire,dateapprov,cantapprov");
    QTest::newRow("configuration") << "tb_configuration" << l("codeutil,apparence,droit1,droit2");
}

void TestBase::colonnesDansLOrdre()
{
    QFETCH(QString, table);
    QFETCH(QStringList, colonnes);
    QCOMPARE(colonnesDe(m(), table), colonnes);
    QVERIFY(schema::tables().contains(table));
}

void TestBase::lignesRequises()
{
    QStringList client;
    m().lecturePartagee(QStringLiteral("SELECT codeclient, nom, prenom FROM tb_client"), {}, [&](const QSqlQuery& q) {
        client << colonne::texte(q.value(0)) << q.value(1).toString() << q.value(2).toString();
    });
    QCOMPARE(client, (QStringList {"1", "anonyme", "anonyme"}));

    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT nom FROM tb_fournisseur WHERE prenom = ?"), {"NEANT"}),
             QStringList {"NEANT"});

    QStringList admin;
    m().lecturePartagee(
        QStringLiteral("SELECT login, pass, config, statut FROM tb_utilisateur"), {}, [&](const QSqlQuery& q) {
            for (int i = 0; i < 4; ++i)
                admin << colonne::texte(q.value(i));
        });
    QCOMPARE(admin.size(), 4);
    QCOMPARE(admin.at(0), "admin");
    QCOMPARE((QStringList {admin.at(2), admin.at(3)}), (QStringList {"1", "1"}));
    // The default password, in a digest with its own salt.
    QCOMPARE(formeEmpreinte(admin.at(1)), FormeEmpreinte::Argon2id);
    QVERIFY(motDePasseCorrespond(MOT_DE_PASSE_PAR_DEFAUT, admin.at(1)));

    QCOMPARE(colonne::entier(m().valeurUnique(QStringLiteral("SELECT MAX(version) FROM tb_schema"))),
             qint64(schema::versionCourante()));
}

void TestBase::valeursParDefaut()
{
    m().executer(QStringLiteral("INSERT INTO tb_utilisateur(nom,prenom,login,pass,config) VALUES(?,?,?,?,?)"),
                 {"Diallo", "Awa", "awa", empreinteMD5(QStringLiteral("x")), 3});
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT statut FROM tb_utilisateur WHERE login=?"), {"awa"}),
             QStringList {"1"});

    m().executer(QStringLiteral("INSERT INTO tb_configuration(codeutil,apparence) VALUES(?,?)"), {2, "Office"});
    QStringList droits;
    m().lecturePartagee(QStringLiteral("SELECT droit1, droit2 FROM tb_configuration"), {}, [&](const QSqlQuery& q) {
        droits << q.value(0).toString() << q.value(1).toString();
    });
    QCOMPARE(droits, (QStringList {"0", "0"}));

    m().executer(QStringLiteral("INSERT INTO tb_session(datein,codeutil) VALUES(?,?)"),
                 {valeur::instant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), 1});
    const QVariant incident = m().valeurUnique(QStringLiteral("SELECT incident FROM tb_session"));
    QVERIFY(!incident.isNull());
    QCOMPARE(incident.toString(), QString());
}

void TestBase::reouvertureSansDoublon()
{
    m().executer(QStringLiteral("INSERT INTO tb_categorie(description) VALUES(?)"), {"Boissons"});
    m().fermer();
    TDataModule_TALVEX autre(base->parametres());
    QCOMPARE(colonne::entier(autre.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_client"))), 1);
    QCOMPARE(colonne::entier(autre.valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_utilisateur"))), 1);
    QCOMPARE(lireTextes(autre, QStringLiteral("SELECT description FROM tb_categorie")), QStringList {"Boissons"});
}

void TestBase::baseDUneVersionPlusRecente()
{
    m().executer(QStringLiteral("UPDATE tb_schema SET version=?"), {99});
    m().fermer();
    try {
        m().connexion();
        QFAIL("a database of a later version was opened");
    } catch (const EErreurBase& e) {
        QVERIFY2(e.message().contains(QStringLiteral("plus récente")), qPrintable(e.message()));
    }
}

void TestBase::fichierCreeSousDB()
{
    if (BaseDeTest::moteurDeTest() != Moteur::SQLite)
        QSKIP("file layout of the SQLite engine");
    m().connexion();
    QVERIFY(QFileInfo::exists(QStringLiteral("DB/bd_gestionstock.db")));
    QCOMPARE(lireTextes(m(), QStringLiteral("PRAGMA journal_mode")), QStringList {"wal"});
    // Another program sharing the file waits for a lock instead of failing at once.
    QVERIFY(colonne::entier(m().valeurUnique(QStringLiteral("PRAGMA busy_timeout"))) >= 5000);
}

void TestBase::baseImpossibleAOuvrir()
{
    ParametresConnexion p = base->parametres();
    if (p.moteur == Moteur::SQLite) {
        QDir().mkpath(QStringLiteral("bloque/DB"));
        QFile f(QStringLiteral("bloque/DB/x.db"));
        QVERIFY(QDir().mkpath(QStringLiteral("bloque/DB/x.db"))); // a folder where the file should be
        p.fichier = QStringLiteral("bloque/DB/x.db");
    } else {
        p.port = 1; // nobody listens there
    }
    TDataModule_TALVEX module(p);
    try {
        module.connexion();
        QFAIL("opened an impossible database");
    } catch (const EErreurBase& e) {
        QVERIFY(!e.message().isEmpty());
    }
    QVERIFY(!module.estOuverte());
}

// A base that cannot be written is said when it is opened, with what to do, and the next
// opening once it is writable again works. The test opens the base the way a write-protected
// file or server gives it (SQLite's read-only open, a read-only PostgreSQL session): tests
// run as root, whom file permissions do not stop.
void TestBase::baseEnLectureSeuleDiteALOuverture()
{
    m().connexion(); // the base exists, with its tables
    ParametresConnexion p = base->parametres();
    p.lectureSeule = true;
    {
        TDataModule_TALVEX protegee(p);
        try {
            protegee.connexion();
            QFAIL("a base that cannot be written was opened without a word");
        } catch (const EErreurBase& e) {
            QCOMPARE(e.cause(), CauseErreurBase::LectureSeule);
            QVERIFY2(e.message().startsWith(
                         QStringLiteral("La base de données « %1 » ne peut pas être modifiée").arg(p.description())),
                     qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("relancez TALVEX")));
            QVERIFY(!e.texteMoteur().isEmpty());
            QVERIFY(e.message().endsWith(e.texteMoteur()));
        }
        QVERIFY(!protegee.estOuverte());
    }
    p.lectureSeule = false;
    TDataModule_TALVEX modifiable(p);
    modifiable.executer(QStringLiteral("INSERT INTO tb_categorie(description) VALUES(?)"), {"A"});
    QCOMPARE(lireTextes(modifiable, QStringLiteral("SELECT description FROM tb_categorie")), QStringList {"A"});
}

// A -shm (or -wal) left read-only, as SQLite makes them beside a read-only file, gets the
// file's permissions back when the base is opened: it would make every later sale fail.
void TestBase::compagnonsEnLectureSeuleRetablis()
{
    if (base->parametres().moteur != Moteur::SQLite)
        QSKIP("a file's companions are SQLite's");
    const QString fichier = QDir::current().absoluteFilePath(base->parametres().fichier);
    m().connexion();
    m().fermer();
    QFile compagnon(fichier + QStringLiteral("-shm"));
    QVERIFY2(compagnon.open(QIODevice::WriteOnly), qPrintable(compagnon.fileName() + " " + compagnon.errorString()));
    compagnon.close();
    QVERIFY(QFile::setPermissions(compagnon.fileName(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    m().executer(QStringLiteral("INSERT INTO tb_categorie(description) VALUES(?)"), {"A"});
    QVERIFY(QFile::permissions(compagnon.fileName()) & QFileDevice::WriteOwner);
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT description FROM tb_categorie")), QStringList {"A"});
}

// A commit is on the disk before it returns (SQLite syncs its log at every commit).
void TestBase::validationDurable()
{
    if (base->parametres().moteur != Moteur::SQLite)
        QSKIP("PostgreSQL commits durably by default");
    QCOMPARE(colonne::texte(m().valeurUnique(QStringLiteral("PRAGMA journal_mode"))), QStringLiteral("wal"));
    QCOMPARE(colonne::entier(m().valeurUnique(QStringLiteral("PRAGMA synchronous"))), 2); // FULL
}

// The engine's English error a shop meets comes after a French explanation; nothing of the
// refused change remains and the base takes the next change once writable again.
void TestBase::erreurDuMoteurExpliquee()
{
    const bool sqlite = m().moteur() == Moteur::SQLite;
    m().executerDirect(sqlite ? QStringLiteral("PRAGMA query_only=ON")
                              : QStringLiteral("SET default_transaction_read_only=on"));
    try {
        Transaction t(m());
        m().executer(QStringLiteral("INSERT INTO tb_categorie(description) VALUES(?)"), {"A"});
        t.valider();
        QFAIL("a write passed on a read-only base");
    } catch (const EErreurBase& e) {
        QCOMPARE(e.cause(), CauseErreurBase::LectureSeule);
        QVERIFY2(e.message().startsWith(QStringLiteral("La base de données ne peut pas être modifiée")),
                 qPrintable(e.message()));
        QVERIFY2(e.texteMoteur().contains(sqlite ? QStringLiteral("readonly") : QStringLiteral("read-only")),
                 qPrintable(e.texteMoteur()));
        QVERIFY(e.message().endsWith(e.texteMoteur()));
    }
    m().executerDirect(sqlite ? QStringLiteral("PRAGMA query_only=OFF")
                              : QStringLiteral("SET default_transaction_read_only=off"));
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT description FROM tb_categorie")), QStringList {});
    m().executer(QStringLiteral("INSERT INTO tb_categorie(description) VALUES(?)"), {"B"});
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT description FROM tb_categorie")), QStringList {"B"});
}

void TestBase::adresseDeServeur_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("valide");
    QTest::addColumn<QString>("hote");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("nomBase");
    QTest::addColumn<QString>("utilisateur");
    QTest::addColumn<QString>("motDePasse");
    QTest::newRow("complete") << "postgresql://caisse:s3cr%C3%A9t@10.0.0.5:5433/boutique" << true << "10.0.0.5" << 5433
                              << "boutique"
                              << "caisse" << QStringLiteral("s3crét");
    QTest::newRow("port par defaut") << "postgres://u@serveur/b" << true << "serveur" << 5432 << "b"
                                     << "u"
                                     << "";
    QTest::newRow("sans base") << "postgresql://u@serveur:5432/" << false << "" << 0 << ""
                               << ""
                               << "";
    QTest::newRow("autre schema") << "mysql://u@h/b" << false << "" << 0 << ""
                                  << ""
                                  << "";
    QTest::newRow("charabia") << "n'importe quoi" << false << "" << 0 << ""
                              << ""
                              << "";
}

void TestBase::adresseDeServeur()
{
    QFETCH(QString, uri);
    QFETCH(bool, valide);
    try {
        const ParametresConnexion p = ParametresConnexion::depuisUri(uri);
        QVERIFY(valide);
        QCOMPARE(p.moteur, Moteur::PostgreSQL);
        QTEST(p.hote, "hote");
        QTEST(p.port, "port");
        QTEST(p.base, "nomBase");
        QTEST(p.utilisateur, "utilisateur");
        QTEST(p.motDePasse, "motDePasse");
    } catch (const EErreurBase& e) {
        QVERIFY2(!valide, qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral("invalide")) || e.message().contains(QStringLiteral("sans nom")));
    }
}

void TestBase::lectureSansLigneLaisseLaSuivanteTourner()
{
    const int lignes = m().lecturePartagee(
        QStringLiteral("SELECT * FROM tb_categorie"), {}, [](const QSqlQuery&) { QFAIL("no row expected"); });
    QCOMPARE(lignes, 0);
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT login FROM tb_utilisateur")), QStringList {"admin"});
    // The same statement again, from the statement cache.
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT login FROM tb_utilisateur")), QStringList {"admin"});
}

void TestBase::lectureEnFluxCommeLaLecture_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("valeurs");
    QTest::newRow("textes et nombre") << "SELECT nom, prenom FROM tb_client WHERE nom = ? OR codeclient = ? "
                                         "ORDER BY codeclient"
                                      << QVariantList {"l'Épicier ?", 1};
    QTest::newRow("marque dans un littéral") << "SELECT nom FROM tb_client WHERE nom <> '?' AND nom <> ? "
                                                "ORDER BY codeclient"
                                             << QVariantList {"x"};
    QTest::newRow("valeur nulle") << "SELECT nom FROM tb_client WHERE nom = ? OR nom = ? ORDER BY codeclient"
                                  << QVariantList {QVariant(), "anonyme"};
    // More rows than one batch of the server's cursor, in order.
    QTest::newRow("plusieurs lots") << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                       "SELECT i FROM n ORDER BY i"
                                    << QVariantList {4500};
    QTest::newRow("aucune ligne") << "SELECT nom FROM tb_client WHERE nom = ?" << QVariantList {"personne"};
}

void TestBase::lectureEnFluxCommeLaLecture()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, valeurs);
    m().executer(QStringLiteral("INSERT INTO tb_client (codeclient, nom, prenom) VALUES (?, ?, ?)"),
                 {2, "l'Épicier ?", "Ève"});
    m().executer(QStringLiteral("INSERT INTO tb_client (codeclient, nom, prenom) VALUES (?, ?, ?)"), {3, "?", "x"});
    const auto lignes = [&](auto lecture) {
        QList<QVariantList> resultat;
        const int n = (m().*lecture)(sql, valeurs, [&resultat](const QSqlQuery& q) {
            QVariantList ligne;
            for (int i = 0; i < q.record().count(); ++i)
                ligne << colonne::texte(q.value(i));
            resultat << ligne;
        });
        return std::make_pair(n, resultat);
    };
    const auto attendues = lignes(&TDataModule_TALVEX::lecturePartagee);
    const auto enFlux = lignes(&TDataModule_TALVEX::lectureEnFlux);
    QCOMPARE(enFlux.first, attendues.first);
    QCOMPARE(enFlux.second, attendues.second);
    QVERIFY(!m().enTransaction());
}

void TestBase::lectureEnFluxQuitteeEnCours_data()
{
    QTest::addColumn<bool>("dansUneTransaction");
    QTest::newRow("seule") << false;
    QTest::newRow("dans une transaction") << true;
}

// A long read left at its first row (a report closed at its first page) leaves the
// connection as it found it: nothing pending, the caller's transaction still its own.
void TestBase::lectureEnFluxQuitteeEnCours()
{
    QFETCH(bool, dansUneTransaction);
    struct Assez
    {
    };
    const QString sql
        = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n");
    std::optional<Transaction> transaction;
    if (dansUneTransaction) {
        transaction.emplace(m());
        m().executer(QStringLiteral("INSERT INTO tb_categorie (code, description) VALUES (?, ?)"), {7, "avant"});
    }
    int lues = 0;
    QVERIFY_THROWS_EXCEPTION(Assez, m().lectureEnFlux(sql, {10000}, [&lues](const QSqlQuery&) {
        ++lues;
        throw Assez {};
    }));
    QCOMPARE(lues, 1);
    if (transaction) {
        m().executer(QStringLiteral("INSERT INTO tb_categorie (code, description) VALUES (?, ?)"), {8, "après"});
        transaction->valider();
    }
    const QStringList attendues = dansUneTransaction ? QStringList {"avant", "après"} : QStringList {};
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT description FROM tb_categorie ORDER BY code")), attendues);
    // Read again, whole.
    QCOMPARE(m().lectureEnFlux(sql, {3000}, [](const QSqlQuery&) {}), 3000);
    QVERIFY_THROWS_EXCEPTION(EErreurBase, m().lectureEnFlux(QStringLiteral("SELECT * FROM tb_inexistante"), {}, {}));
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT login FROM tb_utilisateur")), QStringList {"admin"});
}

void TestBase::ecritureSansLigneTouchee()
{
    QVERIFY(!m().ecriturePartagee(QStringLiteral("UPDATE tb_client SET nom=? WHERE codeclient=?"), {"x", 999}));
    QVERIFY(m().ecriturePartagee(QStringLiteral("UPDATE tb_client SET telephone=? WHERE codeclient=?"), {"1", 1}));
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT nom FROM tb_client")), QStringList {"anonyme"});
}

// A NUL typed anywhere (a search, the login window, a field without its own check) is
// refused in French before it reaches either engine, and nothing is written.
void TestBase::caractereNulRefuse_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("recherche") << QStringLiteral("SELECT nom FROM tb_client WHERE nom LIKE ?");
    QTest::newRow("écriture") << QStringLiteral("UPDATE tb_client SET nom=? WHERE codeclient=1");
}

void TestBase::caractereNulRefuse()
{
    QFETCH(QString, sql);
    const QString texte = QStringLiteral("ano") + QChar(u'\0') + QStringLiteral("nyme");
    try {
        m().executer(sql, {texte});
        QFAIL("a NUL character reached the engine");
    } catch (const EErreurBase& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Le texte saisi contient un caractère nul")),
                 qPrintable(e.message()));
        QVERIFY(e.texteMoteur().isEmpty());
    }
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT nom FROM tb_client")), QStringList {"anonyme"});
}

void TestBase::erreurDuMoteurPuisReprise()
{
    QVERIFY_THROWS_EXCEPTION(EErreurBase, m().lecturePartagee(QStringLiteral("SELECT * FROM tb_inexistante"), {}, {}));
    try {
        m().executer(QStringLiteral("INSERT INTO tb_fournisseur(codefournisseur, nom) VALUES(?, ?)"), {1, "doublon"});
        QFAIL("a duplicate key was accepted");
    } catch (const EErreurBase& e) {
        QVERIFY2(!e.message().isEmpty(), "the engine's text is carried");
    }
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT nom FROM tb_fournisseur")), QStringList {"NEANT"});
}

void TestBase::connexionFermeeSeRouvre()
{
    m().connexion();
    m().fermer();
    QVERIFY(!m().estOuverte());
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT login FROM tb_utilisateur")), QStringList {"admin"});
    QVERIFY(m().estOuverte());
}

void TestBase::transactionAnnuleeParException()
{
    try {
        Transaction t(m());
        m().executer(QStringLiteral("INSERT INTO tb_categorie(description) VALUES(?)"), {"A"});
        m().executer(QStringLiteral("INSERT INTO tb_inexistante VALUES(1)"));
        t.valider();
        QFAIL("the failing statement passed");
    } catch (const EErreurBase&) {
    }
    QVERIFY(!m().enTransaction());
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT description FROM tb_categorie")), QStringList {});

    {
        Transaction t(m());
        m().executer(QStringLiteral("INSERT INTO tb_categorie(description) VALUES(?)"), {"B"});
        t.valider();
    }
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT description FROM tb_categorie")), QStringList {"B"});
}

void TestBase::transactionsImbriquees()
{
    {
        Transaction exterieure(m());
        {
            Transaction interieure(m());
            m().executer(QStringLiteral("INSERT INTO tb_categorie(description) VALUES(?)"), {"C"});
            interieure.valider();
        }
        QVERIFY(m().enTransaction());
        // Leaving the outer guard without valider() undoes the inner work too.
    }
    QVERIFY(!m().enTransaction());
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT description FROM tb_categorie")), QStringList {});
}

void TestBase::rechercheSansCasse_data()
{
    QTest::addColumn<QString>("motif");
    QTest::addColumn<QStringList>("trouves");
    QTest::newRow("accents en minuscules") << "élodie" << QStringList {"ÉLODIE"};
    QTest::newRow("commence par") << "él%" << QStringList {"ÉLODIE", "Éléonore"};
    QTest::newRow("contient") << "%LO%" << QStringList {"ÉLODIE", "Gloria"};
    QTest::newRow("joker d'un caractère") << "_lodie" << QStringList {"ÉLODIE"};
    QTest::newRow("cyrillique") << "%ольга%" << QStringList {"ОЛЬГА Петрова"};
    QTest::newRow("tout") << "%" << QStringList {"ÉLODIE", "Éléonore", "Gloria", "ОЛЬГА Петрова", "o'Brien \"Bob\""};
    QTest::newRow("guillemets") << "%'brien \"bob\"" << QStringList {"o'Brien \"Bob\""};
    QTest::newRow("aucun") << "zzz%" << QStringList {};
}

void TestBase::rechercheSansCasse()
{
    QFETCH(QString, motif);
    QFETCH(QStringList, trouves);
    for (const char* nom : {"ÉLODIE", "Éléonore", "Gloria", "ОЛЬГА Петрова", "o'Brien \"Bob\""})
        m().executer(QStringLiteral("INSERT INTO tb_fournisseur(nom) VALUES(?)"), {QString::fromUtf8(nom)});
    QStringList noms = lireTextes(
        m(), QStringLiteral("SELECT nom FROM tb_fournisseur WHERE %1 AND nom<>'NEANT'").arg(m().like("nom")), {motif});
    noms.sort();
    trouves.sort();
    QCOMPARE(noms, trouves);
}

void TestBase::codeDeTreizeChiffres()
{
    const QString code = QStringLiteral("6111000000017");
    for (const QString& c : {code, QStringLiteral("1150"), QStringLiteral("6111")})
        m().executer(QStringLiteral("INSERT INTO tb_article(codearticle, nom) VALUES(?, ?)"), {valeur::code(c), c});
    QCOMPARE(
        lireTextes(m(), QStringLiteral("SELECT codearticle FROM tb_article WHERE codearticle=?"), {valeur::code(code)}),
        QStringList {code});
    // A numeric code matches as its decimal text.
    const QString sql = QStringLiteral("SELECT codearticle FROM tb_article WHERE %1 ORDER BY codearticle")
                            .arg(m().likeNombre(QStringLiteral("codearticle")));
    QCOMPARE(lireTextes(m(), sql, {"%11%"}), (QStringList {"1150", "6111", code}));
    QCOMPARE(lireTextes(m(), sql, {"11%"}), QStringList {"1150"});
    QCOMPARE(lireTextes(m(), sql, {"%0017"}), QStringList {code});
}

void TestBase::jourEtPeriodeDeVente()
{
    const auto vendre = [this](int numero, const QDate& jour) {
        m().executer(QStringLiteral("INSERT INTO tb_vente(codevente,sdatevente,datevente,montant,codeutilisateur,"
                                    "codeclient,montant_paye,relicat) VALUES(?,?,?,?,?,?,?,?)"),
                     {numero, jour.toString(QStringLiteral("yyyy/MM/dd")), valeur::jour(jour), 1500, 1, 1, 2000, 500});
    };
    vendre(1, QDate(2011, 2, 28));
    vendre(2, QDate(2011, 3, 1));
    vendre(3, QDate(2011, 3, 7));
    vendre(4, QDate(2011, 3, 31));
    vendre(5, QDate(2011, 4, 1));
    QCOMPARE(lireTextes(m(), QStringLiteral("SELECT codevente FROM tb_vente WHERE sdatevente=?"), {"2011/03/07"}),
             QStringList {"3"});
    QCOMPARE(
        lireTextes(m(),
                   QStringLiteral("SELECT codevente FROM tb_vente WHERE sdatevente BETWEEN ? AND ? ORDER BY codevente"),
                   {"2011/03/01", "2011/03/31"}),
        (QStringList {"2", "3", "4"}));
    QCOMPARE(
        lireTextes(m(),
                   QStringLiteral("SELECT codevente FROM tb_vente WHERE datevente BETWEEN ? AND ? ORDER BY codevente"),
                   {valeur::jour(QDate(2011, 3, 1)), valeur::jour(QDate(2011, 3, 31))}),
        (QStringList {"2", "3", "4"}));
    const QDateTime lu
        = colonne::date(m().valeurUnique(QStringLiteral("SELECT datevente FROM tb_vente WHERE codevente=?"), {3}));
    QCOMPARE(lu, QDateTime(QDate(2011, 3, 7), QTime(0, 0)));
}

void TestBase::instantDeSession()
{
    const QDateTime entree(QDate(2026, 12, 11), QTime(8, 30, 15, 678));
    m().executer(QStringLiteral("INSERT INTO tb_session(datein,codeutil) VALUES(?,?)"), {valeur::instant(entree), 1});
    QVERIFY(m().ecriturePartagee(
        QStringLiteral("UPDATE tb_session SET incident=incident || ? WHERE datein=? AND codeutil=?"),
        {"-Ins art", valeur::instant(entree), 1}));
    QVERIFY(!m().ecriturePartagee(
        QStringLiteral("UPDATE tb_session SET incident=incident || ? WHERE datein=? AND codeutil=?"),
        {"-x", valeur::instant(entree.addSecs(1)), 1}));
    QCOMPARE(colonne::date(m().valeurUnique(QStringLiteral("SELECT datein FROM tb_session"))),
             QDateTime(QDate(2026, 12, 11), QTime(8, 30, 15)));
    QCOMPARE(m().valeurUnique(QStringLiteral("SELECT incident FROM tb_session")).toString(),
             QStringLiteral("-Ins art"));
}

void TestBase::texteHostile_data()
{
    QTest::addColumn<QString>("texte");
    QTest::newRow("apostrophes et guillemets") << QStringLiteral("l'épicerie \"Chez Awa\" ''\"\"");
    QTest::newRow("jokers") << QStringLiteral("100% _pur_ %_%");
    QTest::newRow("injection") << QStringLiteral("x\"); DROP TABLE tb_client; --");
    QTest::newRow("barres obliques") << QStringLiteral("C:\\DB\\bd\\\\ \\' \\\"");
    QTest::newRow("sauts de ligne") << QStringLiteral("Quartier Plateau\r\nBP 1234\nDakar\r\n");
    QTest::newRow("autres alphabets") << QStringLiteral("東京 مرحبا Ωμέγα 😀 €");
    QTest::newRow("dix mille caractères") << QString(10000, QChar(u'é'));
    QTest::newRow("vide") << QString();
    QTest::newRow("point-virgule") << QStringLiteral(";;;");
}

void TestBase::texteHostile()
{
    QFETCH(QString, texte);
    const QString colonnes[]
        = {QStringLiteral("nom"), QStringLiteral("prenom"), QStringLiteral("adresse"), QStringLiteral("telephone")};
    for (const QString& c : colonnes) {
        m().executer(QStringLiteral("INSERT INTO tb_fournisseur(%1) VALUES(?)").arg(c), {texte});
        const QString lu = m().valeurUnique(QStringLiteral("SELECT %1 FROM tb_fournisseur WHERE codefournisseur="
                                                           "(SELECT MAX(codefournisseur) FROM tb_fournisseur)")
                                                .arg(c))
                               .toString();
        QCOMPARE(lu, texte);
    }
    // The text found again through a search on itself.
    const QVariant n = m().valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_fournisseur WHERE nom=?"), {texte});
    QCOMPARE(colonne::entier(n), texte.isEmpty() ? 1 : 1);
    QCOMPARE(colonne::entier(m().valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_client"))), 1);
}

QTEST_GUILESS_MAIN(TestBase)
#include "tst_base.moc"
