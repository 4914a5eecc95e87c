// Data access on the catalogue: categories, article searches and lookups, stock moves.

#include "support/boutiquedetest.h"
#include "core/errors.h"

#include <memory>

using namespace talvex;
using namespace talvex::test;

// Each test slot runs on its own BaseDeTest. Qt Test calls init before, and cleanup after, every
// test function and every data row. That is why each row can expect new category codes to start at
// 1 and the article table to hold exactly six rows.
class TestCatalogue : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    TDataModule_TALVEX& m() { return base->module(); }
    // A fresh accessor is built on each call over the same module, so no test depends on anything
    // an accessor object keeps between calls.
    TAccesDonneesuite acces() { return TAccesDonneesuite(m()); }

    // The six articles are chosen for the search rows: two names differing in case and length, an
    // underscore in a name, a percent sign and a backslash in descriptions, an accented name, and
    // a 13-digit code sharing the prefix 6111 with a short one. Every expected list in
    // chercherArticles_data assumes exactly this set.
    void creerArticlesDeRecherche()
    {
        creerArticle(m(), 6111, "savon", 3, "pain de savon");
        creerArticle(m(), 1150, "Savonnette", 0, "Lux 100g");
        creerArticle(m(), 2000, "Sucre_fin", 0, "sac 50%");
        creerArticle(m(), 6111000000007, "Lait", 0, "brique");
        creerArticle(m(), 30, QString::fromUtf8("éclair"), 0, "C:\\chemin");
        creerArticle(m(), 40, "Sucre roux", 0, "vrac");
    }

private slots:
    void init() { base = std::make_unique<BaseDeTest>(); }
    void cleanup() { base.reset(); }

    void listerCategories_data();
    void listerCategories();
    void getCategorieParCode();
    void chercherArticles_data();
    void chercherArticles();
    void getArticleParCode();
    void mouvementerStock_data();
    void mouvementerStock();
    void codeNonNumerique_data();
    void codeNonNumerique();
    void texteHostileRetrouve_data() { textesHostiles(); }
    void texteHostileRetrouve();
};

void TestCatalogue::listerCategories_data()
{
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<int>("ordre");
    QTest::addColumn<QStringList>("attendu");
    const QStringList cinq {"Boissons", "alimentation", QString::fromUtf8("Épicerie"), "Zinc", "Boissons"};
    // In French order on both engines (capitals and accents weighed last); equal
    // descriptions by number.
    QTest::newRow("croissant") << cinq << 2 << QStringList {"2", "1", "5", "3", "4"};
    // The tie between the two "Boissons" rows still lists 1 before 5 here, so descending order
    // reverses the descriptions only: 4, 3, then 1 and 5, then 2.
    QTest::newRow("decroissant") << cinq << 1 << QStringList {"4", "3", "1", "5", "2"};
    QTest::newRow("table vide") << QStringList {} << 1 << QStringList {};
    // Order value 3 matches neither row above and yields an empty list rather than an error.
    QTest::newRow("ordre inconnu") << cinq << 3 << QStringList {};
}

void TestCatalogue::listerCategories()
{
    QFETCH(QStringList, descriptions);
    QFETCH(int, ordre);
    QFETCH(QStringList, attendu);
    // No code is given, so the rows get codes 1 upward in list order, which the expected code
    // lists rely on.
    for (const QString& d : descriptions)
        m().executer("INSERT INTO tb_categorie (description) VALUES (?)", {d});
    QStringList obtenu;
    for (const auto& c : acces().listerCategories(OrdreCategories(ordre)))
        obtenu << QString::number(c->code);
    QCOMPARE(obtenu, attendu);
    // The next read of another kind runs normally.
    QCOMPARE(acces().prochainNumero(Numerotation::Ventes), 0);
}

void TestCatalogue::getCategorieParCode()
{
    m().executer("INSERT INTO tb_categorie (description) VALUES (?)", {"Boissons"});
    m().executer("INSERT INTO tb_categorie (description) VALUES (?)", {"Conserves"});
    // The code is passed with blanks around it; the test expects them to be ignored and code 2 to
    // give the second inserted row.
    const TCategorie trouvee = acces().getCategorieParCode(" 2 ");
    QCOMPARE(trouvee.code, 2);
    QCOMPARE(trouvee.description, "Conserves");

    m().executer("DELETE FROM tb_categorie WHERE code=?", {1});
    // A missing code gives a default-built category (code 0, empty description), not an exception;
    // the listing then confirms one row is left.
    const TCategorie effacee = acces().getCategorieParCode("1");
    QCOMPARE(effacee.code, 0);
    QVERIFY(effacee.description.isEmpty());
    QCOMPARE(acces().listerCategories(OrdreCategories::Croissant).nombre(), 1);
}

void TestCatalogue::chercherArticles_data()
{
    QTest::addColumn<int>("champ");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("attendu");
    using L = QStringList;
    // Name order ignores accents and case at first: "éclair" sorts before "Lait", "savon" before
    // "Savonnette", and "Sucre roux" before "Sucre_fin".
    QTest::newRow("nom vide: tout, par nom") << 1 << 1 << "" << L {"30", "6111000000007", "6111", "1150", "40", "2000"};
    QTest::newRow("nom commence, casse ignoree") << 1 << 1 << "sav" << L {"6111", "1150"};
    QTest::newRow("nom contient") << 1 << 2 << "ON" << L {"6111", "1150"};
    QTest::newRow("nom egal en capitales") << 1 << 3 << "SAVON" << L {"6111"};
    QTest::newRow("nom egal accentue") << 1 << 3 << QString::fromUtf8("ÉCLAIR") << L {"30"};
    // Underscore and percent in the typed text act as wildcards: "s_v" matches both soap names
    // with the underscore standing for "a", and in equal mode "su%" matches both sugar rows.
    QTest::newRow("souligne joker") << 1 << 1 << "s_v" << L {"6111", "1150"};
    QTest::newRow("pourcent joker") << 1 << 3 << "su%" << L {"40", "2000"};
    QTest::newRow("souligne au milieu") << 1 << 2 << "e_f" << L {"2000"};
    // Code searches treat the numeric code as text but return rows in numeric code order: 1150,
    // 6111, then the 13-digit code.
    QTest::newRow("code contient 11") << 2 << 2 << "11" << L {"1150", "6111", "6111000000007"};
    QTest::newRow("code commence 11") << 2 << 1 << "11" << L {"1150"};
    QTest::newRow("code commence 6, toutes longueurs") << 2 << 1 << "6" << L {"6111", "6111000000007"};
    QTest::newRow("code commence 61110000") << 2 << 1 << "61110000" << L {"6111000000007"};
    // "_1" as a prefix matches any code whose second digit is 1: 1150, 6111 and 6111000000007, but
    // not 30, 40 or 2000.
    QTest::newRow("code commence par un joker") << 2 << 1 << "_1" << L {"1150", "6111", "6111000000007"};
    // Stored codes have no leading zero, so prefix 0 finds nothing; the 19-digit prefix is longer
    // than every stored code and also finds nothing without raising.
    QTest::newRow("code commence 0") << 2 << 1 << "0" << L {};
    QTest::newRow("code commence, 19 chiffres") << 2 << 1 << "9223372036854775807" << L {};
    QTest::newRow("code vide: tout") << 2 << 1 << "" << L {"30", "40", "1150", "2000", "6111", "6111000000007"};
    QTest::newRow("code egal 11") << 2 << 3 << "11" << L {};
    QTest::newRow("code de 13 chiffres") << 2 << 3 << "6111000000007" << L {"6111000000007"};
    QTest::newRow("description contient 50%") << 3 << 2 << "50%" << L {"2000"};
    QTest::newRow("description barre oblique") << 3 << 1 << "C:\\" << L {"30"};
    QTest::newRow("description egale") << 3 << 3 << "BRIQUE" << L {"6111000000007"};
    // Quote and comment characters are searched as plain text, and the count that follows the
    // search shows the table still holds six articles.
    QTest::newRow("injection") << 1 << 2 << "'; DELETE FROM tb_article; --" << L {};
    QTest::newRow("champ inconnu") << 4 << 1 << "" << L {};
    QTest::newRow("mode inconnu") << 1 << 4 << "" << L {};
}

void TestCatalogue::chercherArticles()
{
    QFETCH(int, champ);
    QFETCH(int, mode);
    QFETCH(QString, texte);
    QFETCH(QStringList, attendu);
    creerArticlesDeRecherche();
    QCOMPARE(codes(acces().chercherArticles(ChampArticle(champ), ModeArticle(mode), texte), &TArticle::codearticle), attendu);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_article"), 6);
}

void TestCatalogue::getArticleParCode()
{
    // The row is written with raw SQL, so the read is checked against known column values: a
    // negative stock, a fractional purchase price and a 13-digit code that needs 64 bits.
    m().executer("INSERT INTO tb_article (codearticle, nom, description, prixachatuniataire, prixventeunitaire, "
                 "categorie, datefab, dateexp, reserve, cantstock, cantstockmin) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {Q_INT64_C(6111000000007),
                  "Lait",
                  "brique 1L",
                  1200.5,
                  1500,
                  7,
                  valeur::jour(QDate(2010, 1, 2)),
                  valeur::jour(QDate(2012, 12, 31)),
                  "ignoré",
                  -4,
                  10});
    const auto a = acces().getArticleParCode("6111000000007");
    QVERIFY(a);
    QCOMPARE(a->codearticle, "6111000000007");
    QCOMPARE(a->nom, "Lait");
    QCOMPARE(a->description, "brique 1L");
    QCOMPARE(a->prixachat, 1200.5);
    QCOMPARE(a->prixvente, 1500.0);
    // The integer category 7 comes back as the string "7", just as the integer sale price 1500
    // came back as the double 1500.0.
    QCOMPARE(a->categorie, "7");
    QCOMPARE(a->datefab.date(), QDate(2010, 1, 2));
    QCOMPARE(a->dateexp.date(), QDate(2012, 12, 31));
    QCOMPARE(a->cantstock, -4);
    QCOMPARE(a->cantstockmin, 10);

    QVERIFY(!acces().getArticleParCode("6111000000008"));
    QVERIFY(acces().getArticleParCode("6111000000007"));
}

void TestCatalogue::mouvementerStock_data()
{
    QTest::addColumn<int>("sens");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("quantite");
    QTest::addColumn<int>("initial");
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("final");
    QTest::newRow("entree") << 1 << "6111" << 5 << 3 << true << 8;
    // Outflow is not floored at zero: stock 8 minus 10 gives -2, and the call reports a change.
    QTest::newRow("sortie sous zero") << 2 << "6111" << 10 << 8 << true << -2;
    // A missing article or an unknown direction returns false and leaves article 6111 at its
    // initial 8.
    QTest::newRow("article absent") << 2 << "77" << 10 << 8 << false << 8;
    QTest::newRow("sens inconnu") << 3 << "6111" << 10 << 8 << false << 8;
}

void TestCatalogue::mouvementerStock()
{
    QFETCH(int, sens);
    QFETCH(QString, code);
    QFETCH(int, quantite);
    QFETCH(int, initial);
    QFETCH(bool, change);
    QFETCH(int, final);
    creerArticle(m(), 6111, "savon", initial);
    QCOMPARE(acces().mouvementerStock(SensStock(sens), code, quantite), change);
    QCOMPARE(stock(m(), 6111), final);
}

void TestCatalogue::codeNonNumerique_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("vide") << "";
    QTest::newRow("lettres") << "12a";
    // Blanks around a code were accepted by getCategorieParCode, but a decimal such as "1.5" is
    // rejected just like letters.
    QTest::newRow("decimal") << "1.5";
    QTest::newRow("injection") << "6111 OR 1=1";
}

void TestCatalogue::codeNonNumerique()
{
    QFETCH(QString, code);
    creerArticle(m(), 6111, "savon", 3);
    // Each call is expected to throw EConvertError. The stock check at the end shows that the
    // Sortie of 1 was not applied, so article 6111 stays at 3.
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().getArticleParCode(code));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().getCategorieParCode(code));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().mouvementerStock(SensStock::Sortie, code, 1));
    QVERIFY_THROWS_EXCEPTION(EConvertError, acces().chercherVentes(CritereVente::Numero, code));
    QCOMPARE(stock(m(), 6111), 3);
}

void TestCatalogue::texteHostileRetrouve()
{
    QFETCH(QString, texte);
    // The text is stored as both name and description of article 1; article 2 checks that an equal
    // search does not return every row.
    creerArticle(m(), 1, texte, 0, texte);
    creerArticle(m(), 2, "autre", 0, "autre");
    // Fields 1 and 3 are name and description. Each equal search must return only article 1 with
    // both texts unchanged; element(1) reads that single entry, so the list is indexed from 1.
    for (int champ : {1, 3}) {
        const TListeArticles trouves = acces().chercherArticles(ChampArticle(champ), ModeArticle::Egal, texte);
        QCOMPARE(codes(trouves, &TArticle::codearticle), QStringList {"1"});
        QCOMPARE(trouves.element(1)->nom, texte);
        QCOMPARE(trouves.element(1)->description, texte);
    }
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_dataaccess_catalogue.moc"
