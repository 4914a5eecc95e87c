// The supply cart's rules without a screen: lines by code, quantities and prices, the
// pending supply, and its recording as one whole.

#include "core/dataaccess.h"
#include "core/errors.h"
#include "core/montants.h"
#include "core/panierapprov.h"
#include "support/basedetest.h"
#include "support/boutiquedetest.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

using namespace talvex;
using namespace talvex::test;

namespace {

// Exercises TPanierApprov as a plain item model over the test shop, without widgets. Codes are
// scanned through TAccesDonneesuite to add or grow lines, quantities and prices are edited along
// with their refusals, the lines are turned into a TApprovisionnment, and enregistrerReception
// records it so that either everything is written or nothing is. Each test function gets a fresh
// BaseDeTest, the articles of boutiqueDeTest, and an extra article 70 whose stock starts at -2.
// cellule reads one cell as display text, which is what most comparisons check.
QString cellule(const TPanierApprov& panier, int ligne, int colonne)
{
    return panier.index(ligne, colonne).data().toString();
}

} // namespace

class TestPanierApprov : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_base = std::make_unique<BaseDeTest>();
        boutiqueDeTest(module());
        // Sale price 1800, so creerArticle stores a purchase price of 900; the stock of -2 is
        // below zero on purpose.
        ajouterArticles(module(), {{70, "Huile", "Huile d'arachide 1 l", 1800, -2}});
    }
    void cleanup() { m_base.reset(); }

    void lignesParCode();
    void quantitesEtPrix();
    void preparerApprovisionnement();
    void enregistrer();
    void enregistrerRefuse_data();
    void enregistrerRefuse();

private:
    TDataModule_TALVEX& module() { return m_base->module(); }
    std::unique_ptr<TApprovisionnment> preparer(TPanierApprov& panier)
    {
        // Supply number "1", a fixed date and user "1"; each call builds a new supply from the
        // cart's current lines.
        return panier.preparerApprovisionnement("1", QDate(2024, 3, 15), "1");
    }
    std::unique_ptr<BaseDeTest> m_base;
};

void TestPanierApprov::lignesParCode()
{
    TPanierApprov panier;
    // The tester checks every signal and row count the cart emits while the test runs, and fails
    // the test on any inconsistency.
    QAbstractItemModelTester testeur(&panier, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const TAccesDonneesuite acces(module());
    // An empty cart still reports one row, so rowCount is not the number of lines; nombreLignes
    // is.
    QCOMPARE(panier.rowCount(), 1);
    QCOMPARE(panier.headerData(TPanierApprov::StockActuel, Qt::Horizontal).toString(), "Stock Act.");

    // The surrounding spaces are dropped, so " 61 " finds article 61.
    const ResultatScan premier = panier.scanner(" 61 ", acces);
    QCOMPARE(premier.issue, IssueScan::LigneAjoutee);
    QVERIFY(premier.article);
    // The same article typed again with leading zeros: a code of another text, so a line
    // of its own, holding the stored code.
    const ResultatScan zeros = panier.scanner("0061", acces);
    QCOMPARE(zeros.issue, IssueScan::LigneAjoutee);
    QCOMPARE(zeros.ligne, 1);
    QCOMPARE(cellule(panier, 1, TPanierApprov::Code), "61");
    QCOMPARE(cellule(panier, 1, TPanierApprov::Quantite), "1");
    // Typed as stored: the first line grows.
    const ResultatScan second = panier.scanner("61", acces);
    QCOMPARE(second.issue, IssueScan::LigneAugmentee);
    QCOMPARE(second.ligne, premier.ligne);
    QCOMPARE(panier.nombreLignes(), 2);
    QCOMPARE(cellule(panier, 0, TPanierApprov::Quantite), "2");
    // Previous stock 10 comes from the shop; current stock is 10 + quantity 2 = 12.
    QCOMPARE(cellule(panier, 0, TPanierApprov::StockAnterieur), "10");
    QCOMPARE(cellule(panier, 0, TPanierApprov::StockActuel), "12");
    QCOMPARE(cellule(panier, 0, TPanierApprov::Nom), "Savon");
    QCOMPARE(panier.index(0, TPanierApprov::PrixAchat).data(Qt::TextAlignmentRole).value<Qt::Alignment>()
                 & Qt::AlignRight,
             Qt::AlignRight);

    // An unknown number, a non-number and empty text all report CodeInconnu and add no line.
    for (const char* inconnu : {"99", "abc", ""})
        QCOMPARE(panier.scanner(QString::fromLatin1(inconnu), acces).issue, IssueScan::CodeInconnu);
    QCOMPARE(panier.nombreLignes(), 2);
}

void TestPanierApprov::quantitesEtPrix()
{
    TPanierApprov panier;
    QAbstractItemModelTester testeur(&panier, QAbstractItemModelTester::FailureReportingMode::QtTest);
    TArticle article;
    article.codearticle = "5";
    article.prixachat = 1200;
    article.cantstock = 7;
    panier.ajouter(article);
    panier.changerQuantite(0, 10);
    // Quantity 10 on a stock of 7 gives 7 + 10 = 17.
    QCOMPARE(cellule(panier, 0, TPanierApprov::StockActuel), "17");
    panier.changerQuantite(0, 0); // refused
    QCOMPARE(cellule(panier, 0, TPanierApprov::Quantite), "10");

    panier.changerPrix(0, 1500.5);
    QCOMPARE(panier.ligne(0).prixAchat, 1500.5);
    // The cell shows texteMontant of the price, which writes 1500.5 as "1500,5".
    QCOMPARE(cellule(panier, 0, TPanierApprov::PrixAchat), texteMontant(1500.5));
    QCOMPARE(texteMontant(panier.ligne(0).prixAchat), "1500,5");
    // Zero, a negative price and NaN are each ignored, leaving 1500.5.
    for (double refuse : {0.0, -3.0, std::nan("")})
        panier.changerPrix(0, refuse);
    QCOMPARE(panier.ligne(0).prixAchat, 1500.5);

    panier.supprimer(0);
    QVERIFY(panier.estVide());
    // Removing the only line empties the cart, and rowCount goes back to 1.
    QCOMPARE(panier.rowCount(), 1);
}

void TestPanierApprov::preparerApprovisionnement()
{
    TPanierApprov panier;
    const TAccesDonneesuite acces(module());
    panier.scanner("61", acces);
    panier.scanner("62", acces);
    panier.changerQuantite(1, 4);
    // Article 62 goes to quantity 4; article 61 keeps quantity 1 and gets price 1000.5.
    panier.changerPrix(0, 1000.5);

    // The number is trimmed, so " 7 " becomes "7". The supplier stays "0" until the caller sets
    // one.
    const auto approvisionnement = panier.preparerApprovisionnement(" 7 ", QDate(2024, 3, 5), "2");
    QCOMPARE(approvisionnement->codeapprov, "7");
    QCOMPARE(approvisionnement->codefournisseur, "0");
    QCOMPARE(approvisionnement->codeutilisateur, "2");
    QCOMPARE(approvisionnement->dateapprov.date(), QDate(2024, 3, 5));
    QCOMPARE(approvisionnement->lignes.nombre(), 2);
    // element(2) returns the line of article 62, the second one scanned.
    const TDetailApprovArt& lait = *approvisionnement->lignes.element(2);
    QCOMPARE(lait.codearticle, "62");
    QCOMPARE(lait.cantapprov, 4);
    // Article 62 sells at 5000, so its stored purchase price is 2500 and the line keeps it.
    QCOMPARE(lait.prixachatunitaire, 2500.0);
    QCOMPARE(lait.dateapprov, "05/03/2024");
    // Total: 1 × 1000.5 + 4 × 2500 = 11000.5.
    QCOMPARE(approvisionnement->moutantapprov, 1000.5 + 4 * 2500.0);

    // Letters, empty text, a trailing letter and an eleven-digit number are each refused with
    // EConvertError.
    for (const char* numero : {"abc", "", "12a", "99999999999"}) {
        try {
            panier.preparerApprovisionnement(QString::fromLatin1(numero), QDate(2024, 3, 5), "2");
            QFAIL(numero);
        } catch (const EConvertError& e) {
            QVERIFY2(e.message().startsWith("Le numéro d'approvisionnement"), qPrintable(e.message()));
        }
    }
    // With no lines, a bad number does not throw: the supply comes back empty.
    QVERIFY(TPanierApprov().preparerApprovisionnement("abc", QDate(2024, 3, 5), "2")->lignes.estVide());
}

void TestPanierApprov::enregistrer()
{
    TPanierApprov panier;
    const TAccesDonneesuite acces(module());
    panier.scanner("70", acces);
    panier.changerQuantite(0, 10);
    panier.scanner("61", acces);
    auto approvisionnement = preparer(panier);
    approvisionnement->codefournisseur = QString::number(acces.getFournisseurParNom("NEANT"));

    // Another workstation recorded supply 1 meanwhile: this one takes the next number.
    auto autre = preparer(panier);
    autre->codefournisseur = "0";
    QCOMPARE(enregistrerReception(module(), *autre), 1);
    QCOMPARE(enregistrerReception(module(), *approvisionnement), 2);
    QCOMPARE(approvisionnement->codeapprov, "2");
    QCOMPARE(compter(module(), "SELECT COUNT(*) FROM tb_detailapprov_art WHERE codeapprov=2"), 2);
    QCOMPARE(compter(module(), "SELECT codefournisseur FROM tb_approvisionnement WHERE codeapprov=2"),
             acces.getFournisseurParNom("NEANT"));
    // -2 in stock, twice 10 received.
    QCOMPARE(stock(module(), 70), 18);
    // Article 61 starts at 10 and receives 1 in each of the two supplies: 12.
    QCOMPARE(stock(module(), 61), 12);
    // The purchase price written is the line's; the article's own is unchanged.
    QCOMPARE(compter(module(), "SELECT prixachatuniataire FROM tb_article WHERE codearticle=70"), 900);
}

void TestPanierApprov::enregistrerRefuse_data()
{
    QTest::addColumn<QString>("defaut");
    QTest::addColumn<QString>("message");
    // The article case deletes article 61 after the supply is prepared; the supplier case deletes
    // the chosen supplier. The message column is the start of the expected error.
    QTest::newRow("article supprimé") << "article"
                                      << "L'article 61 n'existe plus dans le catalogue";
    QTest::newRow("fournisseur supprimé") << "fournisseur"
                                          << "Le fournisseur choisi (code";
}

void TestPanierApprov::enregistrerRefuse()
{
    QFETCH(QString, defaut);
    QFETCH(QString, message);
    const TAccesDonneesuite acces(module());
    TFournisseur fournisseur;
    fournisseur.nom = "Diallo";
    fournisseur.prenom = "Awa";
    QVERIFY(acces.insererFournisseur(fournisseur));
    // The new supplier's code is taken as the largest code in the table.
    const qint64 code = compter(module(), "SELECT MAX(codefournisseur) FROM tb_fournisseur");
    QVERIFY(acces.getFournisseurParCode(QString::number(code)));
    // NEANT must be found both by name and by code, since deleting a supplier hands its supplies
    // over to NEANT.
    QCOMPARE(acces.getFournisseurParCode(QString::number(acces.getFournisseurParNom("NEANT")))->nom, "NEANT");

    TPanierApprov panier;
    panier.scanner("70", acces);
    panier.scanner("61", acces);
    auto approvisionnement = preparer(panier);
    approvisionnement->codefournisseur = QString::number(code);
    if (defaut == "article")
        module().executer("DELETE FROM tb_article WHERE codearticle=61");
    else
        QCOMPARE(acces.supprimerFournisseurEtTransfererApprovisionnements(QString::number(code)),
                 IssueSuppressionPartie::Supprimee);

    // enregistrerReception must throw an Erreur; returning normally fails the test.
    try {
        enregistrerReception(module(), *approvisionnement);
        QFAIL("the supply must be refused");
    } catch (const Erreur& e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
    // Nothing is left behind: no supply, no detail line, article 70 still at -2 although its own
    // line was valid, and no transaction left open.
    QCOMPARE(compter(module(), "SELECT COUNT(*) FROM tb_approvisionnement"), 0);
    QCOMPARE(compter(module(), "SELECT COUNT(*) FROM tb_detailapprov_art"), 0);
    QCOMPARE(stock(module(), 70), -2);
    QVERIFY(!module().enTransaction());
}

QTEST_GUILESS_MAIN(TestPanierApprov)
#include "tst_panierapprov.moc"
