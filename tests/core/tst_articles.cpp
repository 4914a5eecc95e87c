// The catalogue's rules and changes: the editor's checks in their order, prices, codes,
// creation, modification (a new code takes the article's lines along), deletion refused
// while sales or supplies use the article, categories, and the paged article list with
// its search.

#include "core/articles.h"
#include "core/errors.h"
#include "core/etat.h"
#include "core/journal.h"
#include "core/modelecatalogue.h"
#include "support/boutiquedetest.h"

#include <memory>

using namespace talvex;
using namespace talvex::test;

// Registered so that these enums can serve as QTest data columns and be read by QFETCH.
Q_DECLARE_METATYPE(talvex::VerifArticle)
Q_DECLARE_METATYPE(talvex::VerifCategorie)
Q_DECLARE_METATYPE(talvex::TModeleCatalogue::Champ)
Q_DECLARE_METATYPE(talvex::TModeleCatalogue::Comparaison)

namespace {

SaisieArticle saisieValide()
{
    // Passes every check: the purchase price 100 is under the sale price 150, the expiry date is
    // after the manufacturing date, and the category is 1. Each data row changes one or two fields
    // of it.
    SaisieArticle s;
    s.code = "6111";
    s.nom = "Savon";
    s.description = "Pain de savon";
    s.prixAchat = "100";
    s.prixVente = "150";
    s.stockMin = "5";
    s.categorie = 1;
    s.dateFab = QDate(2025, 1, 1);
    s.dateExp = QDate(2027, 1, 1);
    return s;
}

using Retouche = std::function<void(SaisieArticle&)>;

} // namespace
// Registered so that a lambda that alters the valid entry can be a data column.
Q_DECLARE_METATYPE(Retouche)

class TestArticles : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    TDataModule_TALVEX& m() { return base->module(); }
    // Built anew on each call over the same module.
    TCatalogue catalogue() { return TCatalogue(m()); }
    // The session row opened by init holds the journal text that the catalogue writes, such as
    // "-Aj art 6111". An empty result means nothing was journaled.
    QString journal() { return colonne::texte(m().valeurUnique("SELECT incident FROM tb_session")); }

    void lignesDeMouvement(qint64 article)
    {
        // Three sale lines spread over sales 1 and 2, plus one supply line.
        // supprimerRefuseAvecMouvements counts 2 sales and 1 supply from them, and
        // nouveauCodeEmporteLesLignes expects 3 sale lines and 1 supply line to move.
        m().executer("INSERT INTO tb_detailvente_art (codearticle, codevente, cantart, prixventeunitaire) "
                     "VALUES (?, 1, 2, 150), (?, 1, 1, 150), (?, 2, 3, 150)",
                     {article, article, article});
        m().executer("INSERT INTO tb_detailapprov_art (codeapprov, codearticle, prixachatunitaire, cantapprov) "
                     "VALUES (7, ?, 100, 10)",
                     {article});
    }

private slots:
    void init()
    {
        // The state is reset before the database is built, and then a session is opened for user
        // 1, whose journal the tests read.
        reinitialiserEtat();
        base = std::make_unique<BaseDeTest>();
        ouvrirSessionCourante("1");
    }
    void cleanup()
    {
        // The database is released first, and then the state is reset, so that no session carries
        // into the next test.
        base.reset();
        reinitialiserEtat();
    }

    void prix_data();
    void prix();
    void verifierCreation_data();
    void verifierCreation();
    void verifierModification_data();
    void verifierModification();
    void creer();
    void creerCodePris();
    void modifier();
    void nouveauCodeEmporteLesLignes();
    void nouveauCodeAnnuleSurErreur();
    void modifierArticleDisparu();
    void supprimerRefuseAvecMouvements();
    void supprimerSansMouvement();
    void categories();
    void categorieRefusee_data();
    void categorieRefusee();
    void caracteresDeControle_data();
    void caracteresDeControle();
    void listePaginee();
    void rechercher_data();
    void rechercher();
};

void TestArticles::prix_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("attendu"); // -1: refused
    QTest::newRow("entier") << "1500" << 1500.0;
    QTest::newRow("blancs devant") << "  12" << 12.0;
    QTest::newRow("fraction") << "12.5" << 12.5;
    // A dot followed by exactly three digits reads as a thousands separator, so "12.500" gives
    // 12500 while "12.5" gives 12.5.
    QTest::newRow("milliers") << "12.500" << 12500.0;
    // Blanks used as thousands separators and a trailing currency text are dropped: "1 250
    // 000FCFA" gives 1250000.
    QTest::newRow("milliers et monnaie") << "1 250 000FCFA" << 1250000.0;
    QTest::newRow("virgule") << "12,5" << 12.5;
    QTest::newRow("blanc derriere") << "12 " << 12.0;
    // An exponent is refused even though "1e3" is a valid number.
    QTest::newRow("exposant") << "1e3" << -1.0;
    QTest::newRow("vide") << "" << -1.0;
    QTest::newRow("negatif") << "-3" << -1.0;
    QTest::newRow("infini") << "1e400" << -1.0;
    QTest::newRow("trop grand") << "1e13" << -1.0;
    QTest::newRow("lettres") << "12a" << -1.0;
}

void TestArticles::prix()
{
    QFETCH(QString, texte);
    QFETCH(double, attendu);
    const auto lu = lirePrixArticle(texte);
    // value_or turns a refusal into the -1 of the data column. No accepted price can be -1,
    // because "-3" is refused.
    QCOMPARE(lu.value_or(-1.0), attendu);
}

void TestArticles::verifierCreation_data()
{
    QTest::addColumn<Retouche>("retouche");
    QTest::addColumn<VerifArticle>("attendu");
    using V = VerifArticle;
    QTest::newRow("valide") << Retouche([](SaisieArticle&) {}) << V::Ok;
    // The checks in their order: a saisie failing two of them reports the first.
    QTest::newRow("code vide avant nom vide") << Retouche([](SaisieArticle& s) {
        s.code.clear();
        s.nom.clear();
    }) << V::CodeVide;
    QTest::newRow("nom vide") << Retouche([](SaisieArticle& s) { s.nom.clear(); }) << V::NomVide;
    QTest::newRow("description vide") << Retouche([](SaisieArticle& s) { s.description.clear(); })
                                      << V::DescriptionVide;
    // Blanks name nothing: the texts are stored trimmed.
    QTest::newRow("nom de blancs") << Retouche([](SaisieArticle& s) { s.nom = " \t  "; }) << V::NomVide;
    QTest::newRow("description de blancs")
        << Retouche([](SaisieArticle& s) { s.description = "   "; }) << V::DescriptionVide;
    QTest::newRow("code de blancs") << Retouche([](SaisieArticle& s) { s.code = "  "; }) << V::CodeVide;
    QTest::newRow("prix d'achat vide") << Retouche([](SaisieArticle& s) { s.prixAchat.clear(); }) << V::PrixAchatVide;
    QTest::newRow("sans date de fabrication")
        << Retouche([](SaisieArticle& s) { s.dateFab = {}; }) << V::DateFabManquante;
    QTest::newRow("sans date d'expiration")
        << Retouche([](SaisieArticle& s) { s.dateExp = {}; }) << V::DateExpManquante;
    // Equal dates count as inverted, so the expiry date must be strictly after the manufacturing
    // date.
    QTest::newRow("dates egales") << Retouche([](SaisieArticle& s) { s.dateExp = s.dateFab; }) << V::DatesInversees;
    // The purchase price "x" is malformed, yet DatesInversees is reported, so the dates are
    // checked before the prices.
    QTest::newRow("dates inversees avant prix") << Retouche([](SaisieArticle& s) {
        s.dateExp = s.dateFab.addDays(-1);
        s.prixAchat = "x";
    }) << V::DatesInversees;
    QTest::newRow("prix d'achat 12,5,0") << Retouche([](SaisieArticle& s) { s.prixAchat = "12,5,0"; })
                                         << V::PrixAchatMalForme;
    // An empty sale price is reported as malformed, not as empty as for the purchase price.
    QTest::newRow("prix de vente vide") << Retouche([](SaisieArticle& s) { s.prixVente.clear(); })
                                        << V::PrixVenteMalForme;
    QTest::newRow("prix de vente 1e400") << Retouche([](SaisieArticle& s) { s.prixVente = "1e400"; })
                                         << V::PrixVenteMalForme;
    QTest::newRow("vente sous l'achat") << Retouche([](SaisieArticle& s) { s.prixVente = "99"; })
                                        << V::PrixVenteInferieur;
    // The sale price is refused only when it is strictly below the purchase price.
    QTest::newRow("prix egaux") << Retouche([](SaisieArticle& s) { s.prixVente = "100"; }) << V::Ok;
    QTest::newRow("code a lettres") << Retouche([](SaisieArticle& s) { s.code = "61A1"; }) << V::CodeMalForme;
    QTest::newRow("code de 30 chiffres") << Retouche([](SaisieArticle& s) { s.code = QString(30, '9'); })
                                         << V::CodeMalForme;
    // 18 digits pass while 30 are refused, so the length limit for a code lies between the two.
    QTest::newRow("code de 18 chiffres") << Retouche([](SaisieArticle& s) { s.code = QString(18, '9'); }) << V::Ok;
    QTest::newRow("stock minimal negatif")
        << Retouche([](SaisieArticle& s) { s.stockMin = "-2"; }) << V::StockMinMalForme;
    QTest::newRow("description de 10000")
        << Retouche([](SaisieArticle& s) { s.description = QString(10000, 'x'); }) << V::TexteTropLong;
    QTest::newRow("sans categorie") << Retouche([](SaisieArticle& s) { s.categorie.reset(); }) << V::CategorieInconnue;
}

void TestArticles::verifierCreation()
{
    QFETCH(Retouche, retouche);
    QFETCH(VerifArticle, attendu);
    SaisieArticle s = saisieValide();
    retouche(s);
    // Each row starts from the valid entry and applies its own changes.
    QCOMPARE(talvex::verifierCreation(s), attendu);
}

void TestArticles::verifierModification_data()
{
    QTest::addColumn<Retouche>("retouche");
    QTest::addColumn<VerifArticle>("attendu");
    using V = VerifArticle;
    // Unlike creation, a modification needs neither a description nor dates.
    QTest::newRow("description et dates vides") << Retouche([](SaisieArticle& s) {
        s.description.clear();
        s.dateFab = {};
        s.dateExp = {};
    }) << V::Ok;
    QTest::newRow("nom blanc") << Retouche([](SaisieArticle& s) { s.nom = "   "; }) << V::NomVide;
    // On modification an empty purchase price counts as malformed, not as PrixAchatVide.
    QTest::newRow("prix vides") << Retouche([](SaisieArticle& s) { s.prixAchat.clear(); }) << V::PrixAchatMalForme;
    QTest::newRow("dates egales") << Retouche([](SaisieArticle& s) { s.dateExp = s.dateFab; }) << V::DatesInversees;
    // A single date is accepted. Only two dates in the wrong order are refused.
    QTest::newRow("une seule date") << Retouche([](SaisieArticle& s) { s.dateExp = {}; }) << V::Ok;
    QTest::newRow("code a lettres") << Retouche([](SaisieArticle& s) { s.code = "abc"; }) << V::CodeMalForme;
}

void TestArticles::verifierModification()
{
    QFETCH(Retouche, retouche);
    QFETCH(VerifArticle, attendu);
    SaisieArticle s = saisieValide();
    retouche(s);
    QCOMPARE(talvex::verifierModification(s), attendu);
}

void TestArticles::creer()
{
    SaisieArticle s = saisieValide();
    // The blanks around code, name and description are dropped before storing.
    s.code = " 6111 ";
    s.nom = "  Savon\t";
    s.description = " Pain de savon ";
    QCOMPARE(catalogue().creerArticle(s), VerifArticle::Ok);
    // The stock starts at 0, and each date is stored with a midnight time.
    QCOMPARE(lignes(m(),
                    "SELECT codearticle, nom, description, categorie, prixachatuniataire, prixventeunitaire, "
                    "cantstock, cantstockmin, datefab, dateexp FROM tb_article"),
             QStringList {"6111:Savon:Pain de savon:1:100:150:0:5:2025-01-01 00:00:00:2027-01-01 00:00:00"});
    QCOMPARE(journal(), QString("-Aj art 6111"));

    // Without a minimum stock typed, the column keeps its default.
    s.code = "7";
    s.stockMin.clear();
    QCOMPARE(catalogue().creerArticle(s), VerifArticle::Ok);
    // The cleared minimum stock is stored as 0.
    QCOMPARE(compter(m(), "SELECT cantstockmin FROM tb_article WHERE codearticle=7"), 0);
}

void TestArticles::creerCodePris()
{
    creerArticle(m(), 6111, "Ancien");
    // The existing article keeps its name, and the refusal writes no journal line.
    QCOMPARE(catalogue().creerArticle(saisieValide()), VerifArticle::CodeDejaAttribue);
    QCOMPARE(lireTextes(m(), "SELECT nom FROM tb_article"), QStringList {"Ancien"});
    QCOMPARE(journal(), QString());
}

void TestArticles::modifier()
{
    // 12 is the starting stock, which the modification must leave unchanged.
    creerArticle(m(), 6111, "Ancien", 12);
    creerArticle(m(), 8000, "Autre");
    m().executer("UPDATE tb_article SET cantstockmin=4");
    SaisieArticle s = saisieValide();
    s.nom = "Nouveau";
    s.stockMin.clear(); // kept as stored
    s.dateFab = {}; // no date: none stored
    QCOMPARE(catalogue().modifierArticle(s, "6111"), VerifArticle::Ok);
    // "Nouveau:12:4:" shows the stock and the minimum stock kept as they were, and an empty
    // manufacturing date.
    QCOMPARE(lignes(m(), "SELECT nom, cantstock, cantstockmin, datefab FROM tb_article WHERE codearticle=6111"),
             QStringList {"Nouveau:12:4:"});
    QCOMPARE(journal(), QString("-mod art 6111"));

    s.code = "8000"; // another article's code
    // Taking another article's code is refused, and that article is left as it was.
    QCOMPARE(catalogue().modifierArticle(s, "6111"), VerifArticle::CodeDejaAttribue);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_article WHERE nom='Autre'"), 1);
}

void TestArticles::nouveauCodeEmporteLesLignes()
{
    creerArticle(m(), 6111, "Savon", 12);
    lignesDeMouvement(6111);
    SaisieArticle s = saisieValide();
    s.code = "6112";
    // Changing code 6111 to 6112 moves the 3 sale lines and the 1 supply line, removes the old row
    // and keeps the stock of 12.
    QCOMPARE(catalogue().modifierArticle(s, "6111"), VerifArticle::Ok);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_detailvente_art WHERE codearticle=6112"), 3);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_detailapprov_art WHERE codearticle=6112"), 1);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_article WHERE codearticle=6111"), 0);
    QCOMPARE(stock(m(), 6112), 12);
}

void TestArticles::nouveauCodeAnnuleSurErreur()
{
    creerArticle(m(), 6111, "Savon");
    lignesDeMouvement(6111);
    // The supply lines refuse the change: the article and its sale lines keep the old code.
    if (m().moteur() == Moteur::SQLite) {
        // On SQLite the trigger aborts any update of a supply line. On PostgreSQL the check
        // refuses code 6112 there. Either way, moving the lines fails.
        m().executerDirect("CREATE TRIGGER refus BEFORE UPDATE ON tb_detailapprov_art "
                           "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    } else {
        m().executerDirect("ALTER TABLE tb_detailapprov_art ADD CONSTRAINT refus CHECK (codearticle <> 6112)");
    }
    SaisieArticle s = saisieValide();
    s.code = "6112";
    // The failure comes out as an exception, not as a VerifArticle.
    QVERIFY_THROWS_EXCEPTION(EErreurBase, catalogue().modifierArticle(s, "6111"));
    QCOMPARE(lireTextes(m(), "SELECT nom FROM tb_article WHERE codearticle=6111"), QStringList {"Savon"});
    // The sale lines still carry 6111, so the whole change was undone.
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_detailvente_art WHERE codearticle=6111"), 3);
    QCOMPARE(journal(), QString());
}

// Deleted from another workstation while its editor was open: nothing is written, nothing
// journaled, and the caller is told.
void TestArticles::modifierArticleDisparu()
{
    creerArticle(m(), 7, "Autre");
    SaisieArticle s = saisieValide();
    // ArticleDisparu is reported both when the code is kept and when a new one is given.
    QCOMPARE(catalogue().modifierArticle(s, "6111"), VerifArticle::ArticleDisparu);
    s.code = "6112";
    QCOMPARE(catalogue().modifierArticle(s, "6111"), VerifArticle::ArticleDisparu);
    QCOMPARE(lireTextes(m(), "SELECT nom FROM tb_article"), QStringList {"Autre"});
    QCOMPARE(journal(), QString());
}

void TestArticles::supprimerRefuseAvecMouvements()
{
    creerArticle(m(), 6111, "Savon");
    lignesDeMouvement(6111);
    // The refusal comes back as counts: 2 distinct sales although there are 3 sale lines, and 1
    // supply.
    const MouvementsArticle mv = catalogue().supprimerArticle("6111");
    QCOMPARE(mv.ventes, 2);
    QCOMPARE(mv.approvisionnements, 1);
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_article"), 1);
    QCOMPARE(journal(), QString());
}

void TestArticles::supprimerSansMouvement()
{
    creerArticle(m(), 6111, "Savon");
    creerArticle(m(), 7, "Autre");
    // aucun() is true when no movement was found, and the article is then deleted.
    QVERIFY(catalogue().supprimerArticle("6111").aucun());
    QCOMPARE(lireTextes(m(), "SELECT nom FROM tb_article"), QStringList {"Autre"});
    // Unlike creation and modification, the deletion's journal line names the article rather than
    // its code.
    QCOMPARE(journal(), QString("-Del art Savon"));
}

void TestArticles::categories()
{
    const TCatalogue c = catalogue();
    qint32 boissons = 0;
    // " boissons é " is stored as "BOISSONS É", in capitals and trimmed. The next category takes
    // the next code.
    QCOMPARE(c.creerCategorie(enCapitales(QString::fromUtf8(" boissons é ")), &boissons), VerifCategorie::Ok);
    qint32 epices = 0;
    QCOMPARE(c.creerCategorie("EPICES", &epices), VerifCategorie::Ok);
    QCOMPARE(epices, boissons + 1);
    QCOMPARE(lireTextes(m(), "SELECT description FROM tb_categorie ORDER BY code"),
             (QStringList {QString::fromUtf8("BOISSONS É"), "EPICES"}));
    QCOMPARE(c.renommerCategorie(epices, "EPICERIE"), VerifCategorie::Ok);
    // Renaming a category to its own description with a leading blank is accepted, because its own
    // description does not count as taken.
    QCOMPARE(c.renommerCategorie(epices, " EPICERIE"), VerifCategorie::Ok);
    creerArticle(m(), 6111, "Savon");
    m().executer("UPDATE tb_article SET categorie=?", {epices});
    QCOMPARE(c.articlesDeCategorie(epices), 1);
    QVERIFY(c.supprimerCategorie(epices));
    // Only BOISSONS is left after EPICES is deleted.
    QCOMPARE(c.nombreCategories(), 1);
    // The article keeps the number of its deleted category.
    QCOMPARE(compter(m(), "SELECT categorie FROM tb_article"), epices);
    // Renaming a deleted category reports CategorieDisparue.
    QCOMPARE(c.renommerCategorie(epices, "EPICES"), VerifCategorie::CategorieDisparue);
}

void TestArticles::categorieRefusee_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<VerifCategorie>("attendu");
    QTest::newRow("vide") << "" << VerifCategorie::DescriptionVide;
    QTest::newRow("blancs") << " \t " << VerifCategorie::DescriptionVide;
    QTest::newRow("trop longue") << QString(LONGUEUR_TEXTE_MAX + 1, 'X') << VerifCategorie::TexteTropLong;
    // The article editor chooses a category by its description.
    QTest::newRow("prise") << "BOISSONS" << VerifCategorie::DescriptionPrise;
    // A description counts as taken after trimming, so " BOISSONS " collides with BOISSONS.
    QTest::newRow("prise, blancs autour") << " BOISSONS " << VerifCategorie::DescriptionPrise;
}

void TestArticles::categorieRefusee()
{
    QFETCH(QString, description);
    QFETCH(VerifCategorie, attendu);
    const TCatalogue c = catalogue();
    qint32 boissons = 0;
    QCOMPARE(c.creerCategorie("BOISSONS", &boissons), VerifCategorie::Ok);
    qint32 epices = 0;
    QCOMPARE(c.creerCategorie("EPICES", &epices), VerifCategorie::Ok);
    // The creation and the renaming of EPICES must give the same outcome. For the "prise" rows,
    // the renaming collides with the other category.
    QCOMPARE(c.creerCategorie(description), attendu);
    QCOMPARE(c.renommerCategorie(epices, description), attendu);
    // Neither refusal wrote anything, and both categories keep their descriptions.
    QCOMPARE(lireTextes(m(), "SELECT description FROM tb_categorie ORDER BY code"),
             (QStringList {"BOISSONS", "EPICES"}));
}

void TestArticles::caracteresDeControle_data()
{
    test::caracteresDeControle();
}

void TestArticles::caracteresDeControle()
{
    QFETCH(QString, texte);
    QFETCH(bool, uneLigne);
    const VerifArticle verif = uneLigne ? VerifArticle::Ok : VerifArticle::CaractereControle;
    SaisieArticle s = saisieValide();
    // The text goes first into the name of 6111, then into the description of 7, and then into a
    // modification of article 8, whose stored description is "Ancienne".
    s.nom = texte;
    QCOMPARE(catalogue().creerArticle(s), verif);
    s = saisieValide();
    s.code = "7";
    s.description = texte;
    QCOMPARE(catalogue().creerArticle(s), verif);
    creerArticle(m(), 8, "Huit", 0, "Ancienne");
    s.code = "8";
    QCOMPARE(catalogue().modifierArticle(s, "8"), verif);
    const QStringList articles
        = lireTextes(m(), "SELECT nom || '|' || description FROM tb_article ORDER BY codearticle DESC");
    // When accepted, article 8 takes the name "Savon" and the text as its description, 7 has the
    // text as its description, and 6111 has the text as its name. When refused, only Huit is left.
    const QStringList attendus = uneLigne ? QStringList {texte + "|Pain de savon", "Savon|" + texte, "Savon|" + texte}
                                          : QStringList {"Huit|Ancienne"};
    QCOMPARE(articles, attendus);

    const VerifCategorie categorie = uneLigne ? VerifCategorie::Ok : VerifCategorie::CaractereControle;
    qint32 code = 0;
    QCOMPARE(catalogue().creerCategorie("EPICES", &code), VerifCategorie::Ok);
    QCOMPARE(catalogue().renommerCategorie(code, texte), categorie);
    QCOMPARE(catalogue().creerCategorie(texte + "2"), categorie);
    // Renaming adds no row, so the count is 2 only when the category created from the text was
    // accepted.
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_categorie"), uneLigne ? 2 : 1);
}

void TestArticles::listePaginee()
{
    // Five rows beyond three full pages, so the last page is only partly filled.
    const int n = TModeleCatalogue::TAILLE_PAGE * 3 + 5;
    // All inserts run in one transaction, which valider commits.
    Transaction t(m());
    for (int i = 1; i <= n; ++i)
        creerArticle(m(), i * 10, QString("Article %1").arg(i));
    t.valider();
    TModeleCatalogue modele(m());
    modele.ouvrir();
    QCOMPARE(modele.rowCount(), n);
    // Every row in code order, whichever way the view reaches it: from the end, by a jump,
    // then walking back and forth across page boundaries.
    const QList<int> ordre {n - 1, 200, 0, 129, 128, 127, 383, 384, 385, 256, 255, n - 6};
    for (int ligne : ordre)
        QCOMPARE(modele.code(ligne), QString::number((ligne + 1) * 10));
    QCOMPARE(modele.texte(5, TModeleCatalogue::Nom), QString("Article 6"));
    // A first jump beyond the middle: the page's rank counted from the end.
    TModeleCatalogue saut(m());
    // A new model, so its first access, at row 300, is a jump with nothing loaded yet.
    saut.ouvrir();
    QCOMPARE(saut.code(300), QString::number(3010));
    QCOMPARE(saut.code(256), QString::number(2570));
    // A missing code inside the range gives the row of the next higher code (3001 gives 300, which
    // holds 3010). A code past the last one gives -1.
    QCOMPARE(modele.ligneDuCode(3000), 299);
    QCOMPARE(modele.ligneDuCode(3001), 300);
    QCOMPARE(modele.ligneDuCode(99999), -1);
}

void TestArticles::rechercher_data()
{
    using C = TModeleCatalogue::Champ;
    using K = TModeleCatalogue::Comparaison;
    QTest::addColumn<C>("champ");
    QTest::addColumn<K>("comparaison");
    QTest::addColumn<QString>("mot");
    QTest::addColumn<QString>("code"); // "" when nothing matches
    QTest::newRow("code commence") << C::Code << K::Commencant << "11"
                                   << "1150";
    QTest::newRow("code contient") << C::Code << K::Contenant << "11"
                                   << "1150";
    // Coincidant needs the whole code to match, so "11" matches nothing.
    QTest::newRow("code egal partiel") << C::Code << K::Coincidant << "11"
                                       << "";
    QTest::newRow("code egal") << C::Code << K::Coincidant << "6111"
                               << "6111";
    // Letters in a code search match no article.
    QTest::newRow("code a lettres") << C::Code << K::Commencant << "1a"
                                    << "";
    // The first code among every letter case of the text.
    QTest::newRow("nom en minuscules") << C::Nom << K::Coincidant << "savon"
                                       << "700";
    QTest::newRow("nom commence") << C::Nom << K::Commencant << "SAV"
                                  << "700";
    QTest::newRow("nom egal a un debut") << C::Nom << K::Coincidant << "savo"
                                         << "";
    // Accents are not dropped when comparing, so ECLAIR does not match éclair.
    QTest::newRow("nom egal sans son accent") << C::Nom << K::Coincidant << "ECLAIR"
                                              << "";
    QTest::newRow("description commence") << C::Description << K::Commencant << "PAIN DE"
                                          << "6111";
    // Case is ignored for the plain letters only: É does not match é, while éCLAIR matches éclair.
    QTest::newRow("accent different") << C::Nom << K::Commencant << QString::fromUtf8("Éclair") << "";
    QTest::newRow("accent tel quel") << C::Nom << K::Commencant << QString::fromUtf8("éCLAIR") << "30";
    // The % in "50%" matches the literal character in "sac 50%", as a plain character rather than
    // a wildcard.
    QTest::newRow("description contient") << C::Description << K::Contenant << "50%"
                                          << "2000";
    QTest::newRow("absent") << C::Nom << K::Contenant << "zzz"
                            << "";
}

void TestArticles::rechercher()
{
    QFETCH(TModeleCatalogue::Champ, champ);
    QFETCH(TModeleCatalogue::Comparaison, comparaison);
    QFETCH(QString, mot);
    QFETCH(QString, code);
    // savon and SAVON share a name under different codes, so the name rows show which one is
    // returned.
    creerArticle(m(), 6111, "savon", 3, "pain de savon");
    creerArticle(m(), 700, "SAVON", 0, "Pain");
    creerArticle(m(), 1150, "Savonnette", 0, "Lux 100g");
    creerArticle(m(), 2000, "Sucre_fin", 0, "sac 50%");
    creerArticle(m(), 30, QString::fromUtf8("éclair"), 0, "C:\\chemin");
    TModeleCatalogue modele(m());
    modele.ouvrir();
    const int ligne = modele.rechercher(champ, comparaison, mot);
    // rechercher gives a row, or a negative number when nothing matches. That row is turned into
    // its code to compare with the data column.
    QCOMPARE(ligne < 0 ? QString() : modele.code(ligne), code);
}

QTEST_GUILESS_MAIN(TestArticles)
#include "tst_articles.moc"
