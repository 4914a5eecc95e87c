// The counter's rules without a screen: prices and amounts, the cart, the recording of a
// sale as one whole, and the picker's list read page by page.

#include "core/articles.h"
#include "core/corrections.h"
#include "core/dataaccess.h"
#include "core/errors.h"
#include "core/montants.h"
#include "core/panier.h"
#include "core/recherchearticles.h"
#include "support/basedetest.h"
#include "support/boutiquedetest.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>
#include <optional>

using namespace talvex;
using namespace talvex::test;

// Exercises the counter's rules against a new test database made before each test function and
// data row and dropped after it. Amount and number readers and writers are checked as pairs, so
// that what the program writes reads back as the same value. Cart tests drive TPanier directly
// under QAbstractItemModelTester. Sale tests build a sale with preparerVente, record it with
// enregistrerVenteComptoir, then count rows and stock in the database. Picker tests compare every
// page of TModeleArticles with the data access's own search for the same field, mode and text, and
// the two metatype declarations let QtTest columns hold optionals, where an empty one marks text
// that must be refused.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Builds an article with just the fields the cart and the alerts read; the description is derived
// from the name and the stock defaults to 10.
TArticle article(const QString& code, const QString& nom, double prix, qint32 stock = 10)
{
    TArticle a;
    a.codearticle = code;
    a.nom = nom;
    a.description = nom + " (description)";
    a.prixvente = prix;
    a.cantstock = stock;
    return a;
}

// The codes the data access's search finds, in its order.
QStringList codesTrouves(TDataModule_TALVEX& module, int champ, int mode, const QString& texte)
{
    QStringList codes;
    // The integer field and mode are cast unchanged to the data access's enums, so the same
    // numbers mean the same criteria for the model and for this search.
    for (const auto& a : TAccesDonneesuite(module).chercherArticles(ChampArticle(champ), ModeArticle(mode), texte))
        codes << a->codearticle;
    return codes;
}

// Every code the picker's list holds once all its pages are read.
QStringList codesListes(TModeleArticles& modele)
{
    // The invalid index {} stands for the top level; fetchMore is repeated until the model reports
    // no more pages, so the rows read below are the whole list.
    while (modele.canFetchMore({}))
        modele.fetchMore({});
    QStringList codes;
    for (int i = 0; i < modele.rowCount(); ++i)
        codes << modele.texte(i, TModeleArticles::Code);
    return codes;
}

QString cellule(const TPanier& panier, int ligne, int colonne)
{
    // Reads a cell's display text, the one a view would show.
    return panier.index(ligne, colonne).data().toString();
}

} // namespace

class TestPanier : public QObject
{
    Q_OBJECT

private slots:
    // A new test database per test function and per data row, so no test sees another's rows or
    // stock.
    void init() { m_base = std::make_unique<BaseDeTest>(); }
    void cleanup() { m_base.reset(); }

    void formats_data();
    void formats();
    void lireMontant_data();
    void lireMontant();
    void allerRetour_data();
    void allerRetour();
    void lireEntier_data();
    void lireEntier();
    void panierRegroupeLesCodes();
    void panierTotauxEtSuppression();
    void preparerVente();
    void alerteStock();
    void alertePeremption_data();
    void alertePeremption();
    void enregistrerVente();
    void enregistrerVenteArticleDisparu();
    void listeArticlesParPages();
    void listeArticlesCriteres_data();
    void listeArticlesCriteres();
    void listeParDebutDeCode_data();
    void listeParDebutDeCode();
    void listeEnTapant_data();
    void listeEnTapant();

private:
    TDataModule_TALVEX& module() { return m_base->module(); }
    // The test shop, and one unit of each of these articles in the cart.
    void remplirDeLaBoutique(TPanier& panier, const QStringList& codes)
    {
        // The article found for each code is dereferenced, so every code passed must be one the
        // test shop holds.
        boutiqueDeTest(module());
        const TAccesDonneesuite acces(module());
        for (const QString& code : codes)
            panier.ajouter(*acces.getArticleParCode(code));
    }
    std::unique_ptr<BaseDeTest> m_base;
};

void TestPanier::formats_data()
{
    struct Cas
    {
        const char* nom;
        double valeur;
        const char* entier;
        const char* groupe;
        const char* total;
    };
    // Each row gives one value in three looks: the bare rounded whole number, the same grouped by
    // threes with a blank, and the sale total grouped with points and followed by the currency.
    // Halves round away from zero (1250.5 gives 1251, -2.5 gives -3), and a value that rounds to
    // zero writes no digits, so 0.4 gives an empty text and a total of just the currency.
    static const Cas CAS[] = {
        {"arrondi haut", 1250.60, "1251", "1 251", "1.251FCFA "},
        {"moitié", 1250.5, "1251", "1 251", "1.251FCFA "},
        {"arrondi bas", 2500.40, "2500", "2 500", "2.500FCFA "},
        {"moitié négative", -2.5, "-3", "-3", "-3FCFA "},
        {"zéro", 0.0, "", "", "FCFA "},
        {"presque zéro", 0.4, "", "", "FCFA "},
        {"milliers", 12500.0, "12500", "12 500", "12.500FCFA "},
        {"millions", -1234567.0, "-1234567", "-1 234 567", "-1.234.567FCFA "},
        {"trois chiffres", 999.0, "999", "999", "999FCFA "},
    };
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("entier");
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<QString>("total");
    for (const Cas& c : CAS) {
        QTest::newRow(c.nom) << c.valeur << QString::fromUtf8(c.entier) << QString::fromUtf8(c.groupe)
                             << QString::fromUtf8(c.total);
    }
}

void TestPanier::formats()
{
    QFETCH(double, valeur);
    QFETCH(QString, entier);
    // The cart's price is the rounded one: it reads back as the same whole number.
    QCOMPARE(texteEntier(arrondirPrix(valeur)), entier);
    // Rounding first or letting texteEntier round gives the same text: 1250.60 becomes 1251 both
    // ways.
    QCOMPARE(texteEntier(valeur), entier);
    // QTEST compares against the data column of that name, so groupe and total need no QFETCH.
    QTEST(texteGroupe(valeur, QLatin1Char(' ')), "groupe");
    QTEST(texteTotalVente(valeur), "total");
}

void TestPanier::lireMontant_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<std::optional<double>>("attendu");
    // An empty optional means the text must be refused; an empty or blank text reads as zero, not
    // as a refusal.
    QTest::newRow("entier") << "20000" << std::optional<double>(20000);
    QTest::newRow("groupé") << "20 000" << std::optional<double>(20000);
    QTest::newRow("virgule") << "12500,5" << std::optional<double>(12500.5);
    QTest::newRow("point") << "12500.5" << std::optional<double>(12500.5);
    QTest::newRow("vide") << "" << std::optional<double>(0);
    QTest::newRow("blancs") << "  " << std::optional<double>(0);
    // No sign: an amount typed is never negative.
    QTest::newRow("négatif") << "-5" << std::optional<double>();
    QTest::newRow("moins zéro") << "-0" << std::optional<double>();
    QTest::newRow("plus") << "+5" << std::optional<double>();
    QTest::newRow("lettres") << "12a" << std::optional<double>();
    QTest::newRow("mot") << "vingt" << std::optional<double>();
    QTest::newRow("deux séparateurs") << "1,2,3" << std::optional<double>();
    QTest::newRow("infini") << "inf" << std::optional<double>();
    // An amount typed as the program shows it reads back as that amount.
    QTest::newRow("total affiché") << texteTotalVente(12500) << std::optional<double>(12500);
    QTest::newRow("milliers point") << "12.500" << std::optional<double>(12500);
    // The comma starts decimals; a point before three digits separates thousands.
    QTest::newRow("virgule décimale") << "12,500" << std::optional<double>(12.5);
    QTest::newRow("trois décimales") << "1,125" << std::optional<double>(1.125);
    QTest::newRow("point de milliers") << "1.125" << std::optional<double>(1125);
    QTest::newRow("cinq décimales") << "1,12345" << std::optional<double>();
    // 0.500 is refused, read neither as a half nor as 500.
    QTest::newRow("zéro puis milliers") << "0.500" << std::optional<double>();
    QTest::newRow("séparateurs mêlés") << "1.250 000" << std::optional<double>();
    QTest::newRow("milliers virgule") << "1,250,000" << std::optional<double>();
    QTest::newRow("millions") << "1.250.000" << std::optional<double>(1250000);
    QTest::newRow("blanc insécable") << QString("12\u00A0500") << std::optional<double>(12500);
    QTest::newRow("blanc fine insécable") << QString("1\u202F250\u202F000") << std::optional<double>(1250000);
    // The currency may follow the digits with or without a blank and in either case, as
    // texteTotalVente writes it.
    QTest::newRow("monnaie") << "12 500FCFA" << std::optional<double>(12500);
    QTest::newRow("monnaie minuscules") << "12.500 fcfa " << std::optional<double>(12500);
    QTest::newRow("groupé groupe de mille") << texteGroupe(1234567, QChar(0x00A0)) << std::optional<double>(1234567);
    QTest::newRow("milliers et fraction") << "12.500,50" << std::optional<double>(12500.5);
    // With fewer than three digits after it the point is a decimal mark; once a point has grouped
    // thousands, a later point is refused, as in 1.500.5.
    QTest::newRow("fraction courte") << "1500.5" << std::optional<double>(1500.5);
    QTest::newRow("groupes inégaux") << "12.50.000" << std::optional<double>();
    QTest::newRow("milliers puis même séparateur") << "1.500.5" << std::optional<double>();
    QTest::newRow("séparateur seul") << "." << std::optional<double>();
    QTest::newRow("exposant") << "1e3" << std::optional<double>();
}

void TestPanier::lireMontant()
{
    QFETCH(QString, texte);
    QFETCH(std::optional<double>, attendu);
    // Both readers must agree: lireMontant returns an empty optional on refusal, montantSaisi
    // throws instead.
    QCOMPARE(talvex::lireMontant(texte), attendu);
    if (attendu) {
        QCOMPARE(montantSaisi(texte), *attendu);
        return;
    }
    try {
        montantSaisi(texte);
        QFAIL("a text that does not read must be refused");
    } catch (const EConvertError& e) {
        // Only the wording of the refusal is checked, not the text it quotes.
        QVERIFY2(e.message().contains("n'est pas un montant valide"), qPrintable(e.message()));
    }
}

void TestPanier::allerRetour_data()
{
    QTest::addColumn<double>("valeur");
    // Values cover zero, fractions down to four decimals, thousands and the top bound MONTANT_MAX.
    for (const double v : {0.0,
                           0.5,
                           1.125,
                           999.999,
                           1000.0,
                           12500.0,
                           1234567.25,
                           0.0001,
                           99'999.9999,
                           MONTANT_MAX - 0.0001,
                           MONTANT_MAX})
        QTest::newRow(qPrintable(QString::number(v, 'f', 4))) << v;
}

// Whatever the program writes into a field reads back as the same value, through every kind
// of amount field: prices and amounts as written (texteMontant), whole amounts in their
// grouped looks, and the readers of the article editor and of both line corrections.
void TestPanier::allerRetour()
{
    QFETCH(double, valeur);
    const QString texte = texteMontant(valeur);
    QCOMPARE(talvex::lireMontant(texte), valeur);
    QCOMPARE(lirePrixArticle(texte), valeur);
    // verifierBorne accepts every value here, MONTANT_MAX included, so the bound is inclusive.
    QCOMPARE(verifierBorne(1, valeur), Borne::Ok);
    if (valeur > 0) {
        // Only positive prices go through the purchase correction here, each with a quantity of 1.
        const CorrectionLigne achat = lireCorrection(GenreMouvement::Approvisionnement, "1", texte);
        QCOMPARE(achat.issue, IssueCorrection::Effectuee);
        QCOMPARE(achat.prix, valeur);
    }
    // The remaining checks hold for whole values only: the grouped looks and the sale correction
    // are tested for values such as 12500, not 1.125.
    if (valeur != std::round(valeur))
        return;
    // Zero goes through here too: texteEntier(0) is empty and texteTotalVente(0) is only the
    // currency, and both read back as 0.
    for (const QString& entier : {texteEntier(valeur),
                                  texteGroupe(valeur, QLatin1Char('.')),
                                  texteGroupe(valeur, QLatin1Char(' ')),
                                  texteGroupe(valeur, QChar(0x00A0)),
                                  texteTotalVente(valeur)})
        QCOMPARE(talvex::lireMontant(entier), valeur);
    if (valeur > 0) {
        const CorrectionLigne vente = lireCorrection(GenreMouvement::Vente, "1", texte);
        QCOMPARE(vente.issue, IssueCorrection::Effectuee);
        QCOMPARE(vente.prix, valeur);
    }
}

void TestPanier::lireEntier_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<std::optional<qint64>>("attendu");
    // Blanks around the digits are trimmed, so " 42 " gives 42, while a blank between digits
    // refuses the text.
    QTest::newRow("chiffres") << " 42 " << std::optional<qint64>(42);
    QTest::newRow("zéro") << "0" << std::optional<qint64>(0);
    QTest::newRow("moins") << "-5" << std::optional<qint64>();
    QTest::newRow("moins zéro") << "-0" << std::optional<qint64>();
    QTest::newRow("plus") << "+5" << std::optional<qint64>();
    QTest::newRow("blanc dedans") << "4 2" << std::optional<qint64>();
    QTest::newRow("vide") << "" << std::optional<qint64>();
    QTest::newRow("décimales") << "4,5" << std::optional<qint64>();
    // Only ASCII digits count: digits of other scripts are refused although Unicode calls them
    // digits.
    QTest::newRow("chiffres arabes") << QString("\u0664\u0662") << std::optional<qint64>();
}

// One rule for every whole-number field: digits only. The fields that read one refuse a sign.
void TestPanier::lireEntier()
{
    QFETCH(QString, texte);
    QFETCH(std::optional<qint64>, attendu);
    QCOMPARE(talvex::lireEntier(texte), attendu);
    if (attendu)
        return;
    // A text refused here must also be refused as a sale correction's quantity and by the invoice
    // number reader, which throws.
    QCOMPARE(lireCorrection(GenreMouvement::Vente, texte, "1000").issue, IssueCorrection::QuantiteInvalide);
    QVERIFY_THROWS_EXCEPTION(EConvertError, numeroSaisi(texte, "de facture"));
}

void TestPanier::panierRegroupeLesCodes()
{
    TPanier panier;
    // The tester checks every row, column and signal the cart gives during the test and fails the
    // test through QtTest on any inconsistency.
    QAbstractItemModelTester testeur(&panier, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(panier.rowCount(), 1); // the empty row where the next line goes

    const int savon = panier.ajouter(article("61", "Savon", 1250.60));
    // The search trims blanks around the code before comparing.
    QCOMPARE(panier.chercher(" 61 "), savon);
    // A scanned code with leading zeros is another text: no line holds it yet.
    QCOMPARE(panier.chercher("0061"), -1);
    // Adding the same code again goes through augmenter on the line found, so one line holds 2
    // units instead of two lines of 1.
    panier.augmenter(panier.chercher("61"));
    QCOMPARE(panier.nombreLignes(), 1);
    QCOMPARE(panier.rowCount(), 2);
    QCOMPARE(cellule(panier, 0, TPanier::Quantite), "2");
    // The unit price shows rounded: 1250.60 gives 1251, and the line total 2 × 1251 = 2502 is
    // grouped with a blank.
    QCOMPARE(cellule(panier, 0, TPanier::PrixUnitaire), "1251");
    QCOMPARE(cellule(panier, 0, TPanier::Total), "2 502");
    // Row 1 is the trailing empty row: nombreLignes counts 1 line while rowCount counts 2.
    QCOMPARE(cellule(panier, 1, TPanier::Code), QString());
    QCOMPARE(panier.total(), 2502.0);

    const int lettres = panier.ajouter(article("AB-1", "Objet", 10));
    // Codes with letters are found whatever their case.
    QCOMPARE(panier.chercher("ab-1"), lettres);
    QCOMPARE(panier.chercher("62"), -1);
}

void TestPanier::panierTotauxEtSuppression()
{
    TPanier panier;
    QAbstractItemModelTester testeur(&panier, QAbstractItemModelTester::FailureReportingMode::QtTest);
    panier.ajouter(article("61", "Savon", 1250.60));
    panier.ajouter(article("62", "Lait", 5000));
    panier.ajouter(article("63", "Riz", 2500.40));
    panier.changerQuantite(1, 2);
    panier.changerQuantite(2, 0); // refused: a quantity is at least 1
    QCOMPARE(panier.total(), 1251.0 + 10000 + 2500);
    QCOMPARE(cellule(panier, 1, TPanier::Total), "10 000");

    panier.supprimer(1);
    QCOMPARE(panier.nombreLignes(), 2);
    QCOMPARE(cellule(panier, 1, TPanier::Code), "63");
    panier.supprimer(2); // the empty last row cannot be removed
    QCOMPARE(panier.rowCount(), 3);
    panier.vider();
    QVERIFY(panier.estVide());
    // Emptying leaves only the trailing empty row, and a zero total writes as the bare currency.
    QCOMPARE(panier.rowCount(), 1);
    QCOMPARE(texteTotalVente(panier.total()), "FCFA ");
}

void TestPanier::preparerVente()
{
    TPanier panier;
    panier.ajouter(article("61", "Savon", 1250.60));
    panier.ajouter(article("62", "Lait", 5000));
    panier.changerQuantite(1, 2);

    // The invoice number is trimmed and kept as text on the sale, while each line carries it as
    // the integer 41.
    const auto vente = panier.preparerVente(" 41 ", QDate(2024, 3, 15), "2");
    QCOMPARE(vente->codevente, "41");
    // The day becomes midnight of that date; the client is 1 and the user is the one passed.
    QCOMPARE(vente->datevente, QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    QCOMPARE(vente->codeclient, "1");
    QCOMPARE(vente->codeutilisateur, "2");
    // The sale amount uses the rounded unit prices: 1251 + 2 × 5000 = 11251.
    QCOMPARE(vente->montant, 1251.0 + 10000);
    QCOMPARE(vente->lignes.nombre(), 2);
    // Lines are numbered from 1, in the order they were added to the cart.
    QCOMPARE(vente->lignes.element(1)->codevente, 41);
    QCOMPARE(vente->lignes.element(1)->prixventeunitaire, 1251.0);
    QCOMPARE(vente->lignes.element(2)->cantart, 2);

    // Non-digits, an empty text and an eleven-digit number are all refused with the same message
    // prefix.
    for (const char* numero : {"abc", "", "12a", "99999999999"}) {
        try {
            panier.preparerVente(QString::fromLatin1(numero), QDate(2024, 3, 15), "2");
            QFAIL(numero);
        } catch (const EConvertError& e) {
            QVERIFY(e.message().startsWith("Le numéro de facture"));
        }
    }
    // An empty cart gives a sale without lines, whatever the number holds.
    QVERIFY(TPanier().preparerVente("abc", QDate(2024, 3, 15), "2")->lignes.estVide());
}

void TestPanier::alerteStock()
{
    const TArticle lait = article("62", "Lait", 5000, 3);
    // No alert when the request equals the stock (3 of 3); above it the message names the article
    // and its stock.
    QCOMPARE(texteAlerteStock(&lait, "62", 3), QString());
    QCOMPARE(texteAlerteStock(&lait, "62", 5), "Le stock disponible de Lait(3) est inferieur à cette demande");
    // A missing article gives a message naming the code with its blanks trimmed.
    QVERIFY(texteAlerteStock(nullptr, " 62 ", 1).contains("62 n'existe plus"));
}

void TestPanier::alertePeremption_data()
{
    QTest::addColumn<QDateTime>("expiration");
    QTest::addColumn<QString>("alerte");
    const QDate jour(2026, 3, 1);
    // Only a date before the given day alerts; the time of day is ignored, so 23:59 the day before
    // still alerts and midnight of the day itself does not.
    QTest::newRow("hier") << jour.addDays(-1).startOfDay() << "L'article Lait est périmé depuis le 28/02/2026";
    QTest::newRow("hier soir") << QDateTime(jour.addDays(-1), QTime(23, 59))
                               << "L'article Lait est périmé depuis le 28/02/2026";
    QTest::newRow("l'an passé") << QDate(2025, 12, 31).startOfDay() << "L'article Lait est périmé depuis le 31/12/2025";
    QTest::newRow("aujourd'hui") << jour.startOfDay() << QString();
    QTest::newRow("demain") << jour.addDays(1).startOfDay() << QString();
    // An article without an expiry date never alerts.
    QTest::newRow("sans date") << QDateTime() << QString();
}

void TestPanier::alertePeremption()
{
    QFETCH(QDateTime, expiration);
    QFETCH(QString, alerte);
    TArticle lait = article("62", "Lait", 5000, 3);
    lait.dateexp = expiration;
    QCOMPARE(texteAlertePeremption(&lait, QDate(2026, 3, 1)), alerte);
    // A null article gives no alert whatever the day.
    QCOMPARE(texteAlertePeremption(nullptr, QDate(2026, 3, 1)), QString());
}

void TestPanier::enregistrerVente()
{
    TPanier panier;
    remplirDeLaBoutique(panier, {"62", "61"});
    // Row 0 is article 62, which the test shop stocks at 3, so this asks for more than the stock
    // and the sale is still recorded.
    panier.changerQuantite(0, 5); // 5 units of an article with 3 in stock
    auto vente = panier.preparerVente("1", QDate(2024, 3, 15), "1");
    vente->montant_paye = 30000;
    // The change given back is 30000 - 26251 = 3749, 26251 being this cart's amount as the relicat
    // check below expects.
    vente->relicat = 30000 - vente->montant;

    // Another workstation recorded sale 1 after this one was numbered.
    auto autre = panier.preparerVente("1", QDate(2024, 3, 15), "1");
    // Both sales were prepared with number 1 from the same cart, so this one also takes 5 of 62
    // and 1 of 61.
    QCOMPARE(enregistrerVenteComptoir(module(), *autre), 1);

    // Number 1 is taken, so recording moves this sale to 2, returns that number and writes it back
    // into codevente.
    QCOMPARE(enregistrerVenteComptoir(module(), *vente), 2);
    QCOMPARE(vente->codevente, "2");
    QCOMPARE(compter(module(), "SELECT COUNT(*) FROM tb_detailvente_art WHERE codevente=2"), 2);
    QCOMPARE(compter(module(), "SELECT relicat FROM tb_vente WHERE codevente=2"), qint64(30000 - 26251));
    // Both sales took stock: 62 goes from 3 to 3 - 5 - 5 = -7, so stock may go below zero, and 61
    // loses one unit per sale.
    QCOMPARE(stock(module(), 62), -7);
    QCOMPARE(stock(module(), 61), 8);
}

void TestPanier::enregistrerVenteArticleDisparu()
{
    TPanier panier;
    remplirDeLaBoutique(panier, {"61", "62"});
    auto vente = panier.preparerVente("1", QDate(2024, 3, 15), "1");
    // Deleting 61 after the sale is prepared leaves a line naming an article the base no longer
    // holds.
    module().executer("DELETE FROM tb_article WHERE codearticle=61");

    try {
        enregistrerVenteComptoir(module(), *vente);
        QFAIL("a sale naming a deleted article must be refused");
    } catch (const EArticleAbsent& e) {
        QVERIFY2(e.message().startsWith("L'article 61 n'existe plus"), qPrintable(e.message()));
    }
    // The sale is recorded whole or not at all: no sale row, no line, 62's stock still 3, and no
    // transaction left open.
    QCOMPARE(compter(module(), "SELECT COUNT(*) FROM tb_vente"), 0);
    QCOMPARE(compter(module(), "SELECT COUNT(*) FROM tb_detailvente_art"), 0);
    QCOMPARE(stock(module(), 62), 3);
    QVERIFY(!module().enTransaction());
}

void TestPanier::listeArticlesParPages()
{
    // More than two pages of articles whose names share their first letters.
    const int nombreArticles = 2 * TModeleArticles::TAILLE_PAGE + 17;
    QList<ArticleDeTest> articles {{7, "Zèbre en peluche", "jouet", 1500, 2}};
    for (int i = 0; i < nombreArticles; ++i)
        articles.append({1000 + i, QString("Article %1").arg(nombreArticles - i, 4, 10, QChar('0')), "", 10.5, i});
    ajouterArticles(module(), articles);
    TModeleArticles modele;
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Field 1 with mode 1 lists names beginning with the text, case ignored, and only the first
    // page is read at first.
    QVERIFY(modele.lister(1, 1, "art"));
    QCOMPARE(modele.rowCount(), TModeleArticles::PREMIERE_PAGE);
    QVERIFY(modele.canFetchMore({}));
    QCOMPARE(codesListes(modele).size(), nombreArticles);
    // Ordered by name: the last code has the smallest name.
    QCOMPARE(modele.texte(0, TModeleArticles::Nom), "Article 0001");
    QCOMPARE(modele.texte(0, TModeleArticles::Code), QString::number(1000 + nombreArticles - 1));
    QCOMPARE(modele.texte(nombreArticles - 1, TModeleArticles::Nom),
             QString("Article %1").arg(nombreArticles, 4, 10, QChar('0')));
    // Prices show through texteMontant, not the rounded whole-number look the cart uses.
    QCOMPARE(modele.index(0, TModeleArticles::PrixVente).data().toString(), texteMontant(10.5));

    // No match: false, and the list stays as it was.
    QVERIFY(!modele.lister(1, 1, "introuvable"));
    QCOMPARE(modele.rowCount(), nombreArticles);
    // Field 1 with mode 2 lists names containing the text, which finds only the Zèbre; a single
    // row leaves no more pages.
    QVERIFY(modele.lister(1, 2, "peluche"));
    QCOMPARE(modele.rowCount(), 1);
    QVERIFY(!modele.canFetchMore({}));
    QCOMPARE(modele.texte(0, TModeleArticles::Stock), "2");
    modele.vider();
    QCOMPARE(modele.rowCount(), 0);
}

void TestPanier::listeArticlesCriteres_data()
{
    QTest::addColumn<int>("champ");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("codes");
    // Fields are 1 for name, 2 for code and 3 for description; modes are 1 for beginning with and
    // 2 for containing, as the row names show. The expected codes are in listing order.
    QTest::newRow("code commençant") << 2 << 1 << "6" << QStringList {"61", "62", "63", "640", "6111000000017"};
    QTest::newRow("code contenant") << 2 << 2 << "4" << QStringList {"640"};
    QTest::newRow("nom commençant, casse ignorée") << 1 << 1 << "sa" << QStringList {"640", "61"};
    QTest::newRow("nom contenant") << 1 << 2 << "i" << QStringList {"6111000000017", "62", "63", "640"};
    QTest::newRow("description contenant") << 3 << 2 << "sucré" << QStringList {"62"};
    // An empty text with mode 1 lists every article of the test shop.
    QTest::newRow("tout") << 3 << 1 << "" << QStringList {"6111000000017", "62", "63", "640", "61"};
    // The underscore stands for any one character, so _a finds names whose second letter is a.
    QTest::newRow("joker") << 1 << 1 << "_a" << QStringList {"6111000000017", "62", "640", "61"};
    QTest::newRow("aucun") << 1 << 1 << "zz" << QStringList {};
}

void TestPanier::listeArticlesCriteres()
{
    QFETCH(int, champ);
    QFETCH(int, mode);
    QFETCH(QString, texte);
    QFETCH(QStringList, codes);
    boutiqueDeTest(module());
    TModeleArticles modele;
    // lister returns true exactly when something is found.
    QCOMPARE(modele.lister(champ, mode, texte), !codes.isEmpty());
    const QStringList lus = codesListes(modele);
    QCOMPARE(lus, codes);
    // The same articles, in the same order, as the data access's search.
    QCOMPARE(lus, codesTrouves(module(), champ, mode, texte));
}

void TestPanier::listeParDebutDeCode_data()
{
    QTest::addColumn<QString>("texte");
    QTest::newRow("un chiffre") << "7";
    QTest::newRow("deux chiffres") << "71";
    QTest::newRow("code exact et plus longs") << "7100";
    QTest::newRow("aucun") << "9";
    QTest::newRow("zéro en tête") << "07";
    QTest::newRow("joker") << "7_";
    QTest::newRow("trop long") << "71234567890123456789";
}

void TestPanier::listeParDebutDeCode()
{
    // Codes of every length beginning with 7, around the ends of the ranges read and
    // of the pages, and codes near them that must not come.
    QList<ArticleDeTest> articles;
    // The codes put 7 followed by zeros or nines at several lengths next to 8, 69 and 800000,
    // which begin otherwise and must not be listed.
    for (qint64 code : {qint64(7),
                        qint64(69),
                        qint64(8),
                        qint64(799999),
                        qint64(800000),
                        qint64(7000000000000),
                        qint64(7999999999999),
                        qint64(8000000000000),
                        qint64(710000000000000000)})
        articles.append({code, "Article", "", 1, 1});
    for (int i = 0; i < 10; ++i)
        articles.append({70 + i, "Article", "", 1, 1});
    // 300 codes from 7000 to 7897, three apart.
    for (int i = 0; i < 300; ++i)
        articles.append({7000 + 3 * i, "Article", "", 1, 1});
    ajouterArticles(module(), articles);
    QFETCH(QString, texte);
    TModeleArticles modele;
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The expected list is the data access's own search, whatever it finds for a leading zero, a
    // joker or an over-long text.
    const QStringList attendus = codesTrouves(module(), 2, 1, texte);
    QCOMPARE(modele.lister(2, 1, texte), !attendus.isEmpty());
    QCOMPARE(codesListes(modele), attendus);
}

void TestPanier::listeEnTapant_data()
{
    QTest::addColumn<int>("champ");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("frappes");
    QTest::newRow("description contenant")
        << 3 << 2 << QStringList {"m", "ma", "mar", "mars", "marse", "mars", "ma", "a"};
    // Each row types, lengthens, shortens and changes case, so each search follows another on the
    // same model.
    QTest::newRow("nom commençant") << 1 << 1 << QStringList {"s", "sa", "sav", "sa", "sar", "s", "S", "Sa%"};
    QTest::newRow("code contenant") << 2 << 2 << QStringList {"1", "11", "111", "11", "1"};
}

void TestPanier::listeEnTapant()
{
    // Each keystroke lists what the data access's search finds, whatever was typed before.
    boutiqueDeTest(module());
    QList<ArticleDeTest> articles;
    // Seven name stems in mixed case; each article appends its index, so i = 3 gives SAVON noir3
    // with code 1100 + 37 × 3 = 1211.
    const QStringList noms = {"Savon", "savonnette", "Sardines", "SAVON noir", "Sac", "Marmelade", "Sauce"};
    for (int i = 0; i < 120; ++i) {
        const QString nom = noms.at(i % noms.size()) + QString::number(i);
        // Indices divisible by 3 get marmite when odd and Crème when even, the others Savon de
        // Marseille, each followed by i % 11, so i = 3 gives marmite3.
        const QString description = i % 3 ? "Savon de Marseille" : (i % 2 ? "marmite" : "Crème");
        articles.append({1100 + 37 * i, nom, description + QString::number(i % 11), 10, 1});
    }
    ajouterArticles(module(), articles);
    QFETCH(int, champ);
    QFETCH(int, mode);
    QFETCH(QStringList, frappes);
    TModeleArticles modele;
    // The model starts empty, and every keystroke lists again over what the one before left.
    modele.vider();
    for (const QString& texte : frappes) {
        const QStringList attendus = codesTrouves(module(), champ, mode, texte);
        QCOMPARE(modele.lister(champ, mode, texte), !attendus.isEmpty());
        // When nothing is found only the false return is checked, since a failed listing keeps the
        // rows it had.
        if (!attendus.isEmpty())
            QCOMPARE(codesListes(modele), attendus);
    }
}

// Runs the tests with a core application only, without a GUI; the moc file is included because
// TestPanier declares Q_OBJECT in this source.
QTEST_GUILESS_MAIN(TestPanier)
#include "tst_panier.moc"
