// Corrections and deletions of recorded sales and supplies: the stock stays in step, the
// totals follow the lines, each change is journalled, and an error half-way leaves nothing.

#include "core/corrections.h"
#include "core/errors.h"
#include "core/etat.h"
#include "core/journal.h"
#include "core/listemouvements.h"
#include "support/boutiquedetest.h"

#include <memory>

using namespace talvex;
using namespace talvex::test;

// Lets QFETCH and addColumn carry these three types as data columns; without the declarations the
// data-driven tests below would not compile.
Q_DECLARE_METATYPE(GenreMouvement)
Q_DECLARE_METATYPE(IssueCorrection)
Q_DECLARE_METATYPE(ChampApprovisionnement)

namespace {

// Article codes shared by the sale and the supply of the fixture; 6112 reappears in the journal
// texts checked after a line deletion.
constexpr qint64 RIZ = 6111;
constexpr qint64 HUILE = 6112;
constexpr qint64 SAVON = 6113;
// Stock of each article before any correction. remplir writes the movements by plain SQL, so every
// expected stock below counts from this value.
constexpr qint32 STOCK_INITIAL = 50;

// Number 7 of each kind, with three lines: rice 5 at 1000, oil 2 at 2500, soap 1 at 300
// (total 10300); line ids 1, 2, 3.
constexpr qint64 NUMERO = 7;

// Table, key and line columns of each kind, as the tests read them back.
struct Noms
{
    // Each field is spliced into a query by QString::arg, so it must match the schema exactly,
    // spelling included.
    const char* mouvement;
    const char* cle;
    const char* montant;
    const char* lignes;
    const char* id;
    const char* quantite;
    const char* prix;
};

// Any kind other than Vente gets the supply names. The two kinds differ in every column name, so
// each query below takes its names from here rather than writing them out.
Noms noms(GenreMouvement g)
{
    if (g == GenreMouvement::Vente)
        return {"tb_vente", "codevente", "montant", "tb_detailvente_art", "id", "cantart", "prixventeunitaire"};
    return {"tb_approvisionnement",
            "codeapprov",
            "moutantapprov",
            "tb_detailapprov_art",
            "ID",
            "cantapprov",
            "prixachatunitaire"};
}

// The sign of a line's effect on stock: a sale took out, a supply brought in.
int signe(GenreMouvement g)
{
    // E.g. deleting the oil line of 2: for a sale the stock becomes 50 - (-1)*2 = 52, for a supply
    // 50 - 1*2 = 48.
    return g == GenreMouvement::Vente ? -1 : 1;
}

// Declares only the genre column, so a data function can add its own columns after it.
void genres()
{
    QTest::addColumn<GenreMouvement>("genre");
}

// One row per kind, so each test using it runs once for sales and once for supplies.
void deuxGenres()
{
    genres();
    QTest::newRow("vente") << GenreMouvement::Vente;
    QTest::newRow("approvisionnement") << GenreMouvement::Approvisionnement;
}

} // namespace

// Each test starts from a fresh database filled by remplir, and the shared state is reset on both
// sides of it.
class TestCorrections : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    // Only valid between init and cleanup, since cleanup destroys the database.
    TDataModule_TALVEX& m() { return base->module(); }

    // The shop with one sale 7 and one supply 7 as above, stock 50 of each article.
    void remplir()
    {
        // Three articles at stock 50.
        for (const qint64 code : {RIZ, HUILE, SAVON})
            creerArticle(m(), code, QString("article %1").arg(code), STOCK_INITIAL);
        // Sale 7's total, 10300, matches its lines; paid 11000 and change 700 are checked later to
        // stay as written.
        m().executer("INSERT INTO tb_vente(codevente,sdatevente,datevente,montant,codeutilisateur,codeclient,"
                     "montant_paye,relicat) VALUES(7,'2026/03/05',?,10300,1,1,11000,700)",
                     {valeur::jour(QDate(2026, 3, 5))});
        // The supply header has the same number and total, so each test can run unchanged on
        // either kind.
        m().executer("INSERT INTO tb_approvisionnement(codeapprov,dateapprov,moutantapprov,codeutilsateur,"
                     "codefournisseur) VALUES(7,?,10300,1,1)",
                     {valeur::jour(QDate(2026, 3, 5))});
        // Each row is article, quantity, unit price: 5*1000 + 2*2500 + 1*300 = 10300. Insertion
        // order gives line ids 1 rice, 2 oil, 3 soap in both detail tables.
        const QList<QVariantList> lignes = {{RIZ, 5, 1000}, {HUILE, 2, 2500}, {SAVON, 1, 300}};
        for (const QVariantList& l : lignes) {
            m().executer("INSERT INTO tb_detailvente_art(codevente,codearticle,cantart,prixventeunitaire) "
                         "VALUES(7,?,?,?)",
                         l);
            // The supply detail also takes a date, appended to the same row values.
            m().executer("INSERT INTO tb_detailapprov_art(codeapprov,codearticle,cantapprov,prixachatunitaire,"
                         "dateapprov) VALUES(7,?,?,?,?)",
                         l + QVariantList {valeur::jour(QDate(2026, 3, 5))});
        }
        // Opens the session of user 1 before any correction runs; journal() reads the incident
        // text of tb_session.
        ouvrirSessionCourante("1");
    }

    // First incident text, or an empty string when tb_session has no row.
    QString journal() { return lireTextes(m(), "SELECT incident FROM tb_session").value(0); }

    // Header total of number 7 of the given kind.
    double montant(GenreMouvement g)
    {
        const Noms n = noms(g);
        return colonne::reel(
            m().valeurUnique(QString("SELECT %1 FROM %2 WHERE %3=7").arg(n.montant, n.mouvement, n.cle)));
    }

    // Everything a correction may touch, as text.
    QStringList photo()
    {
        // Equal snapshots before and after a call prove that no stock, header, line or journal
        // entry changed.
        return test::photo(m(),
                           {"SELECT codearticle, cantstock FROM tb_article ORDER BY 1",
                            "SELECT * FROM tb_vente ORDER BY 1",
                            "SELECT * FROM tb_detailvente_art ORDER BY 1",
                            "SELECT * FROM tb_approvisionnement ORDER BY 1",
                            "SELECT * FROM tb_detailapprov_art ORDER BY 1",
                            "SELECT incident FROM tb_session"});
    }

private slots:
    // State is reset before the new database is made, so nothing from the previous test leaks into
    // this one.
    void init()
    {
        reinitialiserEtat();
        base = std::make_unique<BaseDeTest>();
        remplir();
    }
    // Same reset on the way out, then the database is dropped.
    void cleanup()
    {
        reinitialiserEtat();
        base.reset();
    }

    void corrigerLigne_data();
    void corrigerLigne();
    // Data functions that only call deuxGenres: these tests take no other data.
    void supprimerLigne_data() { deuxGenres(); }
    void supprimerLigne();
    void supprimerSeuleLigne_data() { deuxGenres(); }
    void supprimerSeuleLigne();
    void supprimerMouvement_data() { deuxGenres(); }
    void supprimerMouvement();
    void disparuAilleurs_data() { deuxGenres(); }
    void disparuAilleurs();
    void erreurEnCours_data();
    void erreurEnCours();
    void lireCorrection_data();
    void lireCorrection();
    void modifierApprovisionnement_data();
    void modifierApprovisionnement();
    void listeParPages_data() { deuxGenres(); }
    void listeParPages();
};

void TestCorrections::corrigerLigne_data()
{
    genres();
    QTest::addColumn<qint32>("quantite");
    QTest::addColumn<double>("prix");
    QTest::addColumn<qint32>("stockRiz");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("code");
    // The rice line holds 5: a sale from 5 to 3 puts 2 back, 5 to 8 takes 3 more.
    QTest::newRow("vente 5 -> 3") << GenreMouvement::Vente << 3 << 1000.0 << 52 << 8300.0 << "-Mod vte 7";
    QTest::newRow("vente 5 -> 8, prix 900") << GenreMouvement::Vente << 8 << 900.0 << 47 << 12500.0 << "-Mod vte 7";
    // A supply brought the 5 in: 5 to 2 takes 3 out, 5 to 7 brings 2 more.
    QTest::newRow("approvisionnement 5 -> 2")
        << GenreMouvement::Approvisionnement << 2 << 1000.0 << 47 << 7300.0 << "-Mod app7";
    // 7*1500.5 + 5300 = 15803.5, stock 50 + 2 = 52. The journal text differs by kind: "vte 7" with
    // a space, "app7" without.
    QTest::newRow("approvisionnement 5 -> 7 à 1500.5")
        << GenreMouvement::Approvisionnement << 7 << 1500.5 << 52 << 15803.5 << "-Mod app7";
}

void TestCorrections::corrigerLigne()
{
    QFETCH(GenreMouvement, genre);
    QFETCH(qint32, quantite);
    QFETCH(double, prix);
    QFETCH(qint32, stockRiz);
    QFETCH(double, total);
    QFETCH(QString, code);
    const Noms n = noms(genre);
    // Line id 1 is the rice line in both detail tables.
    QCOMPARE(TCorrectionsMouvements(genre, m()).corrigerLigne(1, quantite, prix), IssueCorrection::Effectuee);
    QCOMPARE(stock(m(), RIZ), stockRiz);
    QCOMPARE(stock(m(), HUILE), STOCK_INITIAL);
    // lignes joins a row's columns with ':', so 1500.5 reads as "7:1500.5" and 1000.0 as "3:1000".
    QCOMPARE(lignes(m(), QString("SELECT %1, %2 FROM %3 WHERE %4=1").arg(n.quantite, n.prix, n.lignes, n.id)),
             QStringList {QString("%1:%2").arg(quantite).arg(prix)});
    QCOMPARE(montant(genre), total);
    // Compared whole: a single correction writes exactly one entry.
    QCOMPARE(journal(), code);
    // What the client paid and got back stays as recorded.
    QCOMPARE(lignes(m(), "SELECT montant_paye, relicat FROM tb_vente"), QStringList {"11000:700"});

    // A second correction counts from what is stored now.
    QCOMPARE(TCorrectionsMouvements(genre, m()).corrigerLigne(1, 5, 1000), IssueCorrection::Effectuee);
    // Going back to 5 at 1000 restores 50 and 10300 only if the delta is taken from the stored
    // quantity, not from the fixture's.
    QCOMPARE(stock(m(), RIZ), STOCK_INITIAL);
    QCOMPARE(montant(genre), 10300.0);
}

void TestCorrections::supprimerLigne()
{
    QFETCH(GenreMouvement, genre);
    const Noms n = noms(genre);
    QCOMPARE(TCorrectionsMouvements(genre, m()).supprimerLigne(2), IssueCorrection::Effectuee);
    QCOMPARE(stock(m(), HUILE), STOCK_INITIAL - signe(genre) * 2);
    QCOMPARE(stock(m(), RIZ), STOCK_INITIAL);
    QCOMPARE(compter(m(), QString("SELECT COUNT(*) FROM %1").arg(n.lignes)), 2);
    QCOMPARE(montant(genre), 5300.0);
    QCOMPARE(journal(), genre == GenreMouvement::Vente ? "-Del vte 7_art 6112" : "-Del app7_art6112");
}

// Deleting the last remaining line takes the header with it and returns MouvementSupprime instead
// of Effectuee.
void TestCorrections::supprimerSeuleLigne()
{
    QFETCH(GenreMouvement, genre);
    const Noms n = noms(genre);
    TCorrectionsMouvements corrections(genre, m());
    QCOMPARE(corrections.supprimerLigne(1), IssueCorrection::Effectuee);
    QCOMPARE(corrections.supprimerLigne(2), IssueCorrection::Effectuee);
    QCOMPARE(corrections.nombreLignes(NUMERO), 1);
    QCOMPARE(corrections.supprimerLigne(3), IssueCorrection::MouvementSupprime);
    QCOMPARE(compter(m(), QString("SELECT COUNT(*) FROM %1").arg(n.mouvement)), 0);
    QCOMPARE(compter(m(), QString("SELECT COUNT(*) FROM %1").arg(n.lignes)), 0);
    // All three lines are undone: for a sale 55, 52, 51; for a supply 45, 48, 49.
    for (const auto& [code, quantite] : {std::pair {RIZ, 5}, {HUILE, 2}, {SAVON, 1}})
        QCOMPARE(stock(m(), code), STOCK_INITIAL - signe(genre) * quantite);
    // endsWith, since the two earlier deletions left their own entries; the last entry starts with
    // "-*".
    QVERIFY2(journal().endsWith(genre == GenreMouvement::Vente ? "-*Del vte 7_art6113" : "-*Del app7_art6113"),
             qPrintable(journal()));
    // The other kind is untouched.
    const GenreMouvement autre
        = genre == GenreMouvement::Vente ? GenreMouvement::Approvisionnement : GenreMouvement::Vente;
    // The other kind's number 7 still has its three lines.
    QCOMPARE(TCorrectionsMouvements(autre, m()).nombreLignes(NUMERO), 3);
}

// Deleting a whole movement undoes every line's stock and removes header and lines.
void TestCorrections::supprimerMouvement()
{
    QFETCH(GenreMouvement, genre);
    const Noms n = noms(genre);
    // Goods of a supply partly sold meanwhile: the stock may go below zero.
    m().executer("UPDATE tb_article SET cantstock=1 WHERE codearticle=?", {RIZ});
    QCOMPARE(TCorrectionsMouvements(genre, m()).supprimerMouvement(NUMERO), IssueCorrection::Effectuee);
    // From 1: a supply's 5 taken out leaves -4, a sale's 5 put back gives 6.
    QCOMPARE(stock(m(), RIZ), 1 - signe(genre) * 5);
    QCOMPARE(stock(m(), HUILE), STOCK_INITIAL - signe(genre) * 2);
    QCOMPARE(stock(m(), SAVON), STOCK_INITIAL - signe(genre) * 1);
    QCOMPARE(compter(m(), QString("SELECT COUNT(*) FROM %1").arg(n.mouvement)), 0);
    QCOMPARE(compter(m(), QString("SELECT COUNT(*) FROM %1").arg(n.lignes)), 0);
    QCOMPARE(journal(), genre == GenreMouvement::Vente ? "-Del vte 7" : "-Del app 7");
}

// Another workstation deleted the sale or supply, or the line, under review: nothing moves.
void TestCorrections::disparuAilleurs()
{
    // The first deletion removes number 7 and its lines; every later call on them must fail and
    // change nothing.
    QFETCH(GenreMouvement, genre);
    TCorrectionsMouvements corrections(genre, m());
    QCOMPARE(corrections.supprimerMouvement(NUMERO), IssueCorrection::Effectuee);
    const QStringList avant = photo();
    // A line of a vanished movement reports LigneIntrouvable, not MouvementIntrouvable.
    QCOMPARE(corrections.corrigerLigne(1, 3, 1000), IssueCorrection::LigneIntrouvable);
    QCOMPARE(corrections.supprimerLigne(2), IssueCorrection::LigneIntrouvable);
    QCOMPARE(corrections.supprimerMouvement(NUMERO), IssueCorrection::MouvementIntrouvable);
    QCOMPARE(photo(), avant);
}

void TestCorrections::erreurEnCours_data()
{
    genres();
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("evenement");
    // Each refusal comes after the stock has already moved.
    for (const auto& [nom, genre] : {std::pair {"vente", GenreMouvement::Vente},
                                     std::pair {"approvisionnement", GenreMouvement::Approvisionnement}}) {
        const QString mouvement = noms(genre).mouvement;
        const QString detail = noms(genre).lignes;
        // The header UPDATE refused is the total's, made after the line and the stock.
        QTest::addRow("%s correction, total refusé", nom) << genre << 0 << mouvement << "UPDATE";
        QTest::addRow("%s correction, journal refusé", nom) << genre << 0 << "tb_session"
                                                            << "UPDATE";
        QTest::addRow("%s ligne, suppression refusée", nom) << genre << 1 << detail << "DELETE";
        QTest::addRow("%s ligne, journal refusé", nom) << genre << 1 << "tb_session"
                                                       << "UPDATE";
        // Here deleting the last line reaches the header DELETE, which is refused.
        QTest::addRow("%s seule ligne, en-tête refusé", nom) << genre << 2 << mouvement << "DELETE";
        QTest::addRow("%s entière, en-tête refusé", nom) << genre << 3 << mouvement << "DELETE";
        QTest::addRow("%s entière, journal refusé", nom) << genre << 3 << "tb_session"
                                                         << "UPDATE";
    }
}

void TestCorrections::erreurEnCours()
{
    QFETCH(GenreMouvement, genre);
    QFETCH(int, operation);
    QFETCH(QString, table);
    QFETCH(QString, evenement);
    TCorrectionsMouvements corrections(genre, m());
    // Done before the snapshot, so the snapshot holds the single-line state the refused call must
    // return to.
    if (operation == 2) { // leave a single line
        corrections.supprimerLigne(2);
        corrections.supprimerLigne(3);
    }
    const QStringList avant = photo();
    // SQLite aborts from the trigger body; PostgreSQL needs a plpgsql function called by a row
    // trigger. The trigger is created after the snapshot and no snapshot query reads triggers.
    if (m().moteur() == Moteur::SQLite) {
        m().executerDirect(QString("CREATE TRIGGER refus BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refusé'); END")
                               .arg(evenement, table));
    } else {
        m().executerDirect("CREATE OR REPLACE FUNCTION refus() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$BEGIN RAISE EXCEPTION 'refusé'; END$$");
        m().executerDirect(QString("CREATE TRIGGER refus BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION refus()")
                               .arg(evenement, table));
    }
    // Each operation must throw EErreurBase when its write is refused.
    switch (operation) {
    case 0:
        QVERIFY_THROWS_EXCEPTION(EErreurBase, corrections.corrigerLigne(1, 9, 1200));
        break;
    case 1:
    case 2:
        QVERIFY_THROWS_EXCEPTION(EErreurBase, corrections.supprimerLigne(1));
        break;
    default:
        QVERIFY_THROWS_EXCEPTION(EErreurBase, corrections.supprimerMouvement(NUMERO));
    }
    // The stock already moved when the refusal came is rolled back as well.
    QCOMPARE(photo(), avant);
    // No transaction may stay open after the error, or the statements that follow would run inside
    // it.
    QVERIFY(!m().enTransaction());
}

// Sale prices must be whole; supply prices take decimals with a point or a comma. Signs, zero,
// empty text and values too large for their type are refused.
void TestCorrections::lireCorrection_data()
{
    genres();
    QTest::addColumn<QString>("quantite");
    QTest::addColumn<QString>("prix");
    QTest::addColumn<IssueCorrection>("issue");
    QTest::addColumn<double>("prixLu");
    using G = GenreMouvement;
    using I = IssueCorrection;
    QTest::newRow("vente") << G::Vente << " 3 "
                           << "1250" << I::Effectuee << 1250.0;
    QTest::newRow("vente quantité vide") << G::Vente << ""
                                         << "1250" << I::QuantiteInvalide << 0.0;
    QTest::newRow("vente quantité 0") << G::Vente << "0"
                                      << "1250" << I::QuantiteInvalide << 0.0;
    QTest::newRow("vente quantité +3") << G::Vente << "+3"
                                       << "1250" << I::QuantiteInvalide << 0.0;
    QTest::newRow("vente quantité -0") << G::Vente << "-0"
                                       << "1250" << I::QuantiteInvalide << 0.0;
    QTest::newRow("approvisionnement trois décimales") << G::Approvisionnement << "3"
                                                       << "1,125" << I::Effectuee << 1.125;
    // Thirty nines do not fit a qint32 quantity, so the row is refused rather than cut down.
    QTest::newRow("vente quantité de 30 chiffres")
        << G::Vente << QString(30, '9') << "1250" << I::QuantiteInvalide << 0.0;
    QTest::newRow("vente prix vide") << G::Vente << "3"
                                     << "" << I::PrixInvalide << 0.0;
    QTest::newRow("vente prix 0") << G::Vente << "3"
                                  << "0" << I::PrixInvalide << 0.0;
    QTest::newRow("vente prix décimal") << G::Vente << "3"
                                        << "1250.5" << I::PrixNonEntier << 0.0;
    QTest::newRow("vente prix en lettres") << G::Vente << "3"
                                           << "abc" << I::PrixNonEntier << 0.0;
    QTest::newRow("approvisionnement décimal") << G::Approvisionnement << "3"
                                               << "1500.5" << I::Effectuee << 1500.5;
    QTest::newRow("approvisionnement prix 0.0") << G::Approvisionnement << "3"
                                                << "0.0" << I::PrixInvalide << 0.0;
    QTest::newRow("approvisionnement deux points") << G::Approvisionnement << "3"
                                                   << "1.500.5" << I::PrixNonNombre << 0.0;
    QTest::newRow("approvisionnement point seul") << G::Approvisionnement << "3"
                                                  << "." << I::PrixNonNombre << 0.0;
    // 1e400 overflows a double and is refused as not a number.
    QTest::newRow("approvisionnement 1e400") << G::Approvisionnement << "3"
                                             << "1e400" << I::PrixNonNombre << 0.0;
}

void TestCorrections::lireCorrection()
{
    QFETCH(GenreMouvement, genre);
    QFETCH(QString, quantite);
    QFETCH(QString, prix);
    QFETCH(IssueCorrection, issue);
    QFETCH(double, prixLu);
    // Returns the issue and, only when Effectuee, the read values; " 3 " is read as 3 despite the
    // blanks.
    const CorrectionLigne lu = talvex::lireCorrection(genre, quantite, prix);
    QCOMPARE(lu.issue, issue);
    if (issue == IssueCorrection::Effectuee) {
        QCOMPARE(lu.quantite, 3);
        QCOMPARE(lu.prix, prixLu);
    }
}

void TestCorrections::modifierApprovisionnement_data()
{
    QTest::addColumn<ChampApprovisionnement>("champ");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<IssueCorrection>("issue");
    QTest::addColumn<QString>("attendu");
    using C = ChampApprovisionnement;
    using I = IssueCorrection;
    // The header as remplir wrote it, as code:date:total:user; every refused text must leave it
    // so.
    const QString intact = "7:2026-03-05 00:00:00:10300:1";
    QTest::newRow("date") << C::Date << "28/02/2026" << I::Effectuee << "7:2026-02-28 00:00:00:10300:1";
    // Day and month need not have two digits.
    QTest::newRow("date courte") << C::Date << "1/2/2026" << I::Effectuee << "7:2026-02-01 00:00:00:10300:1";
    QTest::newRow("date impossible") << C::Date << "31/02/2026" << I::DateInvalide << intact;
    QTest::newRow("date en lettres") << C::Date << "hier" << I::DateInvalide << intact;
    QTest::newRow("montant") << C::Montant << "9999.5" << I::Effectuee << "7:2026-03-05 00:00:00:9999.5:1";
    QTest::newRow("montant en lettres") << C::Montant << "12a" << I::MontantInvalide << intact;
    QTest::newRow("montant vide") << C::Montant << "" << I::MontantInvalide << intact;
    QTest::newRow("utilisateur") << C::Utilisateur << "4" << I::Effectuee << "7:2026-03-05 00:00:00:10300:4";
    QTest::newRow("utilisateur en lettres") << C::Utilisateur << "x" << I::UtilisateurInvalide << intact;
    // No sign in a number field.
    QTest::newRow("montant négatif") << C::Montant << "-5" << I::MontantInvalide << intact;
    QTest::newRow("montant plus") << C::Montant << "+5" << I::MontantInvalide << intact;
    QTest::newRow("utilisateur plus") << C::Utilisateur << "+4" << I::UtilisateurInvalide << intact;
    QTest::newRow("utilisateur moins zéro") << C::Utilisateur << "-0" << I::UtilisateurInvalide << intact;
    // Written as the grid shows it, read back the same.
    QTest::newRow("montant à la virgule")
        << C::Montant << "1234567,25" << I::Effectuee << "7:2026-03-05 00:00:00:1234567.25:1";
    // Read as a number but refused for its size, a different issue from malformed text.
    QTest::newRow("montant au-delà de la borne") << C::Montant << "100.000.000.000" << I::TotalTropGrand << intact;
}

void TestCorrections::modifierApprovisionnement()
{
    QFETCH(ChampApprovisionnement, champ);
    QFETCH(QString, texte);
    QFETCH(IssueCorrection, issue);
    QFETCH(QString, attendu);
    TCorrectionsMouvements corrections(GenreMouvement::Approvisionnement, m());
    // Each call changes one field; comparing the whole row proves the others are untouched.
    QCOMPARE(corrections.modifierApprovisionnement(NUMERO, champ, texte), issue);
    QCOMPARE(lignes(m(), "SELECT codeapprov, dateapprov, moutantapprov, codeutilsateur FROM tb_approvisionnement"),
             QStringList {attendu});
    // Checked only with accepted texts, so the answer comes from the missing number 99 and not
    // from the text.
    if (issue == IssueCorrection::Effectuee)
        QCOMPARE(corrections.modifierApprovisionnement(99, champ, texte), IssueCorrection::MouvementIntrouvable);
}

// The review grids' list: numbers in order, rows read by pages, positions, the first of a day.
void TestCorrections::listeParPages()
{
    // Runs for both kinds against the same list class.
    QFETCH(GenreMouvement, genre);
    const Noms n = noms(genre);
    // Besides number 7: numbers 10, 12, ... 1008 (500 rows, more than two pages), one per day
    // from 2026-01-01; number 1008 also on 2026-01-01.
    {
        // The 500 inserts go in one transaction, committed by valider.
        Transaction transaction(m());
        for (int k = 0; k < 500; ++k) {
            // Number 10+2k on day k, amount 100k, user 3; k=499 gives number 1008, back on
            // 2026-01-01, amount 49900.
            const QDate jour = k == 499 ? QDate(2026, 1, 1) : QDate(2026, 1, 1).addDays(k);
            m().executer(QString("INSERT INTO %1(%2,%3,%4,%5) VALUES(?,?,?,?)")
                             .arg(n.mouvement,
                                  n.cle,
                                  genre == GenreMouvement::Vente ? "datevente" : "dateapprov",
                                  n.montant,
                                  genre == GenreMouvement::Vente ? "codeutilisateur" : "codeutilsateur"),
                         {10 + 2 * k, valeur::jour(jour), 100 * k, 3});
        }
        transaction.valider();
    }
    TListeMouvements liste(genre, m());
    liste.lire();
    // 500 rows added plus number 7.
    QCOMPARE(liste.nombre(), 501);
    // Rows are in number order, so 7 comes before 10 despite its later date.
    QCOMPARE(liste.rangee(0).numero, 7);
    QCOMPARE(liste.rangee(0).montant, 10300.0);
    QCOMPARE(liste.rangee(0).utilisateur, 1);
    // Row 450 is k=449: number 10 + 898 = 908, day 449.
    QCOMPARE(liste.rangee(450).numero, 908);
    QCOMPARE(liste.rangee(450).date.date(), QDate(2026, 1, 1).addDays(449));
    QCOMPARE(liste.rangee(500).numero, 1008);
    // Row 201 is k=200: amount 100*200 = 20000.
    QCOMPARE(liste.rangee(201).montant, 20000.0);
    // 7 is at 0, 10 at 1, 12 at 2; 11 was never inserted, so -1.
    QCOMPARE(liste.position(12), 2);
    QCOMPARE(liste.position(11), -1);
    // Rows 1 (number 10) and 500 (number 1008) share 2026-01-01; the first in number order wins.
    QCOMPARE(liste.premierDuJour(QDate(2026, 1, 1)), 1);
    // 2026-01-03 is k=2, row 3 (number 14).
    QCOMPARE(liste.premierDuJour(QDate(2026, 1, 3)), 3);
    QCOMPARE(liste.premierDuJour(QDate(2030, 1, 1)), -1);
    // Lines of number 7 in their order; the article code comes back as text.
    const QList<RangeeLigne> l = liste.lignes(NUMERO);
    QCOMPARE(l.size(), 3);
    QCOMPARE(l.at(1).article, "6112");
    // Oil, 2 at 2500.
    QCOMPARE(l.at(1).sousTotal(), 5000.0);

    // A row deleted elsewhere after the numbers were read stays listed, empty.
    TCorrectionsMouvements(genre, m()).supprimerMouvement(12);
    liste.oublier(2);
    QCOMPARE(liste.rangee(2).numero, 12);
    QVERIFY(!liste.rangee(2).date.isValid());
    // The neighbouring row keeps its place and number.
    QCOMPARE(liste.rangee(3).numero, 14);
}

// No GUI application is made; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_GUILESS_MAIN(TestCorrections)
#include "tst_corrections.moc"
