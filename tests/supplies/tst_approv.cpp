// The supply window, its confirmation and the supplier choice, driven as the stock keeper
// does: codes typed or scanned, the picker, the quantity and price pop-up, the closing
// question, and the supply written as one whole.

#include "core/dataaccess.h"
#include "core/montants.h"
#include "support/receptiondetest.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <optional>

using namespace talvex;
using namespace talvex::test;

// Each test gets a fresh ReceptionDeTest: init builds it and opens the supply window, and cleanup
// destroys it. std::optional lets the fixture be rebuilt in place between tests.
class TestApprov : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        c.emplace();
        // If the supply window does not open, the test stops here, before any step that depends on
        // it.
        QVERIFY(c->ouvrirApprov());
    }
    void cleanup() { c.reset(); }

    void parCodeDeuxFois();
    void parLeSelecteur();
    void quantiteEtPrix();
    void suppression();
    void fermeture();
    void receptionAuClavierSansFournisseur();
    void fournisseurChoisiAvantModifier();
    void annulationDepuisLaConfirmation();
    void numeroIllisible();
    void articleOuFournisseurDisparu_data();
    void articleOuFournisseurDisparu();

private:
    TForm_Approv& approv() { return c->approv(); }
    QTableView* grille() { return c->dansApprov<QTableView>("StringGrid_liste_approv"); }
    // Returns whether the named button of the supply window is enabled, not the button itself.
    bool bouton(const char* nom) { return c->dansApprov<QPushButton>(nom)->isEnabled(); }
    // Returns one number from a query; it serves both for counts and for single column values such
    // as a supplier code.
    qint64 nombre(const QString& sql) { return test::compter(c->module(), sql); }
    // "&Accepter" of the supply window, then `pendant` in the confirmation.
    bool confirmer(const std::function<void(QDialog&)>& pendant)
    {
        // Clicking "&Accepter" opens the confirmation modally, and pendant then runs inside it;
        // every caller checks the result with QVERIFY.
        return ComptoirDeTest::pendantModal(
            "Form_Conf_Approv",
            [this] { QTest::mouseClick(c->dansApprov<QPushButton>("sbtnAcepter"), Qt::LeftButton); },
            pendant);
    }
    static void cliquer(QDialog& fenetre, const char* nom)
    {
        QTest::mouseClick(ComptoirDeTest::dans<QPushButton>(fenetre, nom), Qt::LeftButton);
    }
    // "&Rechercher" on the supplier page, and a double-click on the supplier listed first.
    void choisirFournisseur(QDialog& confirmation, int rangees)
    {
        QVERIFY(ComptoirDeTest::pendantModal(
            "Form_Fournisseur",
            [&confirmation] { cliquer(confirmation, "sBitBtn_find_provider"); },
            [rangees](QDialog& f) {
                QVERIFY(etat().modeSelectionFournisseur);
                auto* liste = ComptoirDeTest::dans<QTableView>(f, "StringGrid_Fournisseurs");
                QCOMPARE(liste->model()->rowCount(), rangees);
                // Column 1 of the first row, clicked once to select it and then double-clicked to
                // take it.
                const QRect ligne = liste->visualRect(liste->model()->index(0, 1));
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ligne.center());
                QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, ligne.center());
                QVERIFY(!f.isVisible());
            }));
        QVERIFY(!etat().modeSelectionFournisseur);
    }

    std::optional<ReceptionDeTest> c;
};

void TestApprov::parCodeDeuxFois()
{
    QCOMPARE(approv().windowTitle(), "Nouvel approvissionnement");
    // A new supply starts at number 1, with the price and accept buttons disabled because the
    // basket is empty.
    QCOMPARE(c->dansApprov("sedtNumApprov")->text(), "1");
    QVERIFY(!bouton("sbtnChgPrix"));
    QVERIFY(!bouton("sbtnAcepter"));
    c->scannerApprov("61");
    c->scannerApprov("61");
    // The same code scanned twice adds to one line: quantity 2, stock 10 before and 10 + 2 = 12
    // after.
    QCOMPARE(approv().panier().nombreLignes(), 1);
    QCOMPARE(c->celluleApprov(0, TPanierApprov::Quantite), "2");
    QCOMPARE(c->celluleApprov(0, TPanierApprov::StockAnterieur), "10");
    QCOMPARE(c->celluleApprov(0, TPanierApprov::StockActuel), "12");
    QCOMPARE(c->celluleApprov(0, TPanierApprov::PrixAchat), texteMontant(625.3));
    QCOMPARE(grille()->currentIndex().row(), 0);
    QVERIFY(bouton("sbtnChgPrix") && bouton("sbtnDelArt") && bouton("sbtnAcepter"));
    QVERIFY(c->dansApprov("sedtCodeArticle")->text().isEmpty());
    // After a good scan, the code field is emptied and shown with a yellow background.
    QCOMPARE(c->dansApprov("sedtCodeArticle")->palette().color(QPalette::Base), QColor(255, 255, 0));

    c->scannerApprov("99");
    // An unknown code is refused with a Retenter question; the typed code stays in the field and
    // the basket keeps its one line.
    QCOMPARE(c->messages().derniere().texte, "Ce code n'existe pas");
    QCOMPARE(c->messages().derniere().boutons, bouton::Retenter);
    QCOMPARE(c->dansApprov("sedtCodeArticle")->text(), "99");
    QCOMPARE(approv().panier().nombreLignes(), 1);

    // Escape in the code field leaves the window open; Enter on an empty field asks for a code.
    QTest::keyClick(c->dansApprov("sedtCodeArticle"), Qt::Key_Escape);
    QVERIFY(approv().isVisible());
    c->dansApprov("sedtCodeArticle")->clear();
    QTest::keyClick(c->dansApprov("sedtCodeArticle"), Qt::Key_Return);
    QCOMPARE(c->messages().derniere().texte, "Saisissez le code d'un article s'il vous plait");
}

void TestApprov::parLeSelecteur()
{
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Find_AppVente",
        [this] { QTest::keyClick(&approv(), Qt::Key_F7); },
        [](QDialog& p) {
            QLineEdit* champ = ComptoirDeTest::dans(p, "sedtFinded");
            // "Hui" filters the picker down to one article, which is taken with two presses of
            // Return.
            QTest::keyClicks(champ, "Hui");
            auto* liste = ComptoirDeTest::dans<QTableView>(p, "StringGrid_Articles");
            QCOMPARE(liste->model()->rowCount(), 1);
            QTest::keyClick(champ, Qt::Key_Return); // locates the row and goes to the grid
            QTest::keyClick(liste, Qt::Key_Return); // accepts it
            QVERIFY(!p.isVisible());
        }));
    QCOMPARE(c->celluleApprov(0, TPanierApprov::Code), "70");
    // Article 70 has a stock of -2, so one unit taken shows -1 after.
    QCOMPARE(c->celluleApprov(0, TPanierApprov::StockAnterieur), "-2");
    QCOMPARE(c->celluleApprov(0, TPanierApprov::StockActuel), "-1");
    // F5 on the empty row opens the picker by code.
    grille()->setCurrentIndex(approv().panier().index(1, 0));
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Find_AppVente", [this] { QTest::keyClick(&approv(), Qt::Key_F5); }, [](QDialog&) {}));
}

void TestApprov::quantiteEtPrix()
{
    c->scannerApprov("61");
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_chgCant",
        [this] { QTest::keyClick(&approv(), Qt::Key_F5); },
        [this](QDialog& q) {
            // F5 on a line opens the pop-up titled "Quantité", with the line's current quantity of
            // 1.
            QCOMPARE(ComptoirDeTest::dans<QGroupBox>(q, "sGroupBoxChgCant")->title(), "Quantité");
            QLineEdit* champ = ComptoirDeTest::dans(q, "sedtCant");
            QCOMPARE(champ->text(), "1");
            QTest::keyClicks(champ, "0");
            QTest::keyClick(champ, Qt::Key_Return);
            // A zero quantity is refused with a message, and the pop-up stays open for another
            // entry.
            QCOMPARE(c->messages().derniere().texte, "La quantité ne peut pas être egale à Zero");
            QVERIFY(q.isVisible());
            QTest::keyClicks(champ, "10");
            QTest::keyClick(champ, Qt::Key_Return);
            QVERIFY(!q.isVisible());
        }));
    QCOMPARE(c->celluleApprov(0, TPanierApprov::Quantite), "10");
    // Quantity 10 on a stock of 10 gives 20 after.
    QCOMPARE(c->celluleApprov(0, TPanierApprov::StockActuel), "20");

    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_chgCant",
        [this] { QTest::mouseClick(c->dansApprov<QPushButton>("sbtnChgPrix"), Qt::LeftButton); },
        [](QDialog& q) {
            QCOMPARE(ComptoirDeTest::dans<QGroupBox>(q, "sGroupBoxChgCant")->title(), "Nouveau Prix");
            QLineEdit* champ = ComptoirDeTest::dans(q, "sedtCant");
            // The price as the program writes it, and the pop-up reads it back.
            QCOMPARE(champ->text(), "625,3");
            // The price is shown with a decimal comma, but a point typed by the user is also read:
            // 1500.5 is stored as such.
            QTest::keyClicks(champ, "1500.5");
            QTest::keyClick(champ, Qt::Key_Return);
            QVERIFY(!q.isVisible());
        }));
    QCOMPARE(c->celluleApprov(0, TPanierApprov::PrixAchat), texteMontant(1500.5));
    QCOMPARE(approv().panier().ligne(0).prixAchat, 1500.5);
    // Changing the price leaves the quantity as it was.
    QCOMPARE(c->celluleApprov(0, TPanierApprov::Quantite), "10");
}

void TestApprov::suppression()
{
    c->scannerApprov("61");
    c->scannerApprov("62");
    grille()->setFocus();
    grille()->setCurrentIndex(approv().panier().index(0, 0));
    // One answer is queued just before each deletion question, since each question consumes one.
    c->messages().repondre(resultat::Non);
    QTest::keyClick(grille(), Qt::Key_Delete);
    QCOMPARE(c->messages().derniere().texte, "Voulez-vous supprimer cet article de la liste d'apprivisionnement?");
    QCOMPARE(approv().panier().nombreLignes(), 2);
    c->messages().repondre(resultat::Oui);
    QTest::keyClick(grille(), Qt::Key_Delete);
    QCOMPARE(approv().panier().nombreLignes(), 1);
    // Removing row 0 moves article 62 up to row 0.
    QCOMPARE(c->celluleApprov(0, TPanierApprov::Code), "62");
    c->messages().repondre(resultat::Oui);
    QTest::mouseClick(c->dansApprov<QPushButton>("sbtnDelArt"), Qt::LeftButton);
    QVERIFY(approv().panier().estVide());
    // Deleting the last line disables the three buttons that need a line.
    QVERIFY(!bouton("sbtnDelArt") && !bouton("sbtnAcepter") && !bouton("sbtnChgPrix"));
}

void TestApprov::fermeture()
{
    c->scannerApprov("61");
    grille()->setFocus();
    c->messages().repondre(resultat::Non);
    // Escape in the grid asks, in the Personnalise genre, whether to cancel the supply; Non keeps
    // the window and its line.
    QTest::keyClick(grille(), Qt::Key_Escape);
    QCOMPARE(c->messages().derniere().texte, "Voulez-vous annuler cet approvisionnement?");
    QCOMPARE(c->messages().derniere().genre, genre::Personnalise);
    QVERIFY(approv().isVisible());
    QCOMPARE(approv().panier().nombreLignes(), 1);
    c->messages().repondre(resultat::Oui);
    QTest::keyClick(grille(), Qt::Key_Escape);
    QVERIFY(!approv().isVisible());
    QVERIFY(approv().panier().estVide());
    // Cancelling closes the window, empties the basket and writes no supply.
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_approvisionnement"), 0);
}

void TestApprov::receptionAuClavierSansFournisseur()
{
    // A quantity of 10 on article 70 takes its stock from -2 to 8.
    c->scannerApprov("70"); // -2 in stock
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_chgCant",
        [this] { QTest::keyClick(&approv(), Qt::Key_F5); },
        [](QDialog& q) {
            QTest::keyClicks(ComptoirDeTest::dans(q, "sedtCant"), "10");
            QTest::keyClick(ComptoirDeTest::dans(q, "sedtCant"), Qt::Key_Return);
        }));
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Conf_Approv",
        [this] { QTest::keyClick(&approv(), Qt::Key_A, Qt::AltModifier); },
        [](QDialog& f) {
            QCOMPARE(ComptoirDeTest::dans<QTabWidget>(f, "sPageControl_Conf_Approv")->currentIndex(), 0);
            QCOMPARE(ComptoirDeTest::dans(f, "sedtNumApp")->text(), "1");
            // sedtCantArt counts basket lines, not units: one line of 10 units shows 1. The amount
            // of 9000 for 10 units is 900 each.
            QCOMPARE(ComptoirDeTest::dans(f, "sedtCantArt")->text(), "1");
            QCOMPARE(ComptoirDeTest::dans(f, "sedtMontant")->text(), texteMontant(9000));
            QCOMPARE(ComptoirDeTest::dans(f, "sDateEdit_App")->text(), "15/03/2024");
            QCOMPARE(ComptoirDeTest::dans(f, "sedtUser")->text(), "1");
            QVERIFY(ComptoirDeTest::dans(f, "sedtNumApp")->hasFocus());
            // Tab to "&Accepter", Enter.
            auto* accepter = ComptoirDeTest::dans<QPushButton>(f, "sbtnAcepter");
            // Tabs at most 12 times, so a broken tab order fails the check below instead of
            // looping forever.
            for (int i = 0; i < 12 && !accepter->hasFocus(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(accepter->hasFocus());
            QTest::keyClick(accepter, Qt::Key_Return);
            QVERIFY(!f.isVisible());
        }));
    QCOMPARE(c->messages().derniere().texte, "Approvisionnement ajouté avec succès");
    QCOMPARE(stock(c->module(), 70), 8);
    // No supplier was chosen, so the supply is filed under the NEANT supplier code.
    QCOMPARE(nombre("SELECT codefournisseur FROM tb_approvisionnement WHERE codeapprov=1"), c->codeNeant());
    QCOMPARE(nombre("SELECT moutantapprov FROM tb_approvisionnement WHERE codeapprov=1"), 9000);
    QCOMPARE(nombre("SELECT cantapprov FROM tb_detailapprov_art WHERE codeapprov=1 AND codearticle=70"), 10);
    QVERIFY(approv().isVisible());
    QVERIFY(approv().panier().estVide());
    // After a save the window stays open and empty, the next number is 2, and the in-progress flag
    // is cleared.
    QCOMPARE(c->dansApprov("sedtNumApprov")->text(), "2");
    QVERIFY(!bouton("sbtnAcepter") && !bouton("sbtnChgPrix"));
    QVERIFY(!etat().approvisionnementEnCours);
}

void TestApprov::fournisseurChoisiAvantModifier()
{
    const qint64 diallo = c->ajouterFournisseur("Diallo", "Awa", "699 00 11");
    c->ajouterFournisseur("Zongo", "Ali");
    c->scannerApprov("61");
    QVERIFY(confirmer([this](QDialog& f) {
        // The picker lists two suppliers; choosing one fills the name, phone and address fields.
        choisirFournisseur(f, 2); // "NEANT" is not listed
        QCOMPARE(ComptoirDeTest::dans(f, "sedt_nom")->text(), "Diallo");
        QCOMPARE(ComptoirDeTest::dans(f, "sedt_tel")->text(), "699 00 11");
        QCOMPARE(ComptoirDeTest::dans<QPlainTextEdit>(f, "sMemoAdresse")->toPlainText(), "Marché central");
        // "sbtn_modifier" leaves the confirmation without saving, but the chosen supplier is kept
        // in the shared state.
        cliquer(f, "sbtn_modifier");
    }));
    QVERIFY(etat().fournisseurChoisi);
    QCOMPARE(approv().panier().nombreLignes(), 1);
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_approvisionnement"), 0);

    QVERIFY(confirmer([](QDialog& f) {
        // Each showing empties the supplier page; the choice is kept all the same.
        QCOMPARE(ComptoirDeTest::dans(f, "sedt_nom")->text(), QString());
        cliquer(f, "sbtnAcepter");
    }));
    // The second confirmation saves under the supplier chosen earlier, and the choice is then
    // cleared.
    QCOMPARE(nombre("SELECT codefournisseur FROM tb_approvisionnement WHERE codeapprov=1"), diallo);
    QVERIFY(!etat().fournisseurChoisi);
}

void TestApprov::annulationDepuisLaConfirmation()
{
    c->scannerApprov("61");
    c->messages().repondre(resultat::Non);
    // "sbtn_annuler" asks the same cancel question as Escape; Non returns to the supply window
    // with the basket kept.
    QVERIFY(confirmer([](QDialog& f) { cliquer(f, "sbtn_annuler"); }));
    QCOMPARE(c->messages().derniere().texte, "Voulez-vous annuler cet approvisionnement?");
    QVERIFY(approv().isVisible());
    QCOMPARE(approv().panier().nombreLignes(), 1);
    c->messages().repondre(resultat::Oui);
    QVERIFY(confirmer([](QDialog& f) { cliquer(f, "sbtn_annuler"); }));
    // Oui closes both windows, empties the basket and writes nothing.
    QVERIFY(!approv().isVisible());
    QVERIFY(approv().panier().estVide());
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_approvisionnement"), 0);
}

void TestApprov::numeroIllisible()
{
    c->scannerApprov("61");
    QLineEdit* numero = c->dansApprov("sedtNumApprov");
    // A number that is not a whole number is refused before the confirmation opens.
    numero->setText("1a");
    QTest::mouseClick(c->dansApprov<QPushButton>("sbtnAcepter"), Qt::LeftButton);
    QVERIFY(c->messages().derniere().texte.startsWith("Le numéro d'approvisionnement « 1a »"));
    QVERIFY(!c->confirmation().isVisible());

    // A number already used: the supply takes the next free one, and says so.
    c->module().executer("INSERT INTO tb_approvisionnement (codeapprov, dateapprov, moutantapprov, codeutilsateur, "
                         "codefournisseur) VALUES (5, ?, 0, 1, 1)",
                         {valeur::jour(QDate(2024, 3, 1))});
    // Number 5 is already taken, so the supply is saved as 6, one past the highest recorded, and
    // the field moves on to 7.
    numero->setText("5");
    QVERIFY(confirmer([](QDialog& f) { cliquer(f, "sbtnAcepter"); }));
    QCOMPARE(c->messages().derniere().texte,
             "Approvisionnement ajouté avec succès sous le numéro 6, le suivant des approvisionnements enregistrés");
    QCOMPARE(numero->text(), "7");
    // The detail lines follow the number actually used, 6.
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_detailapprov_art WHERE codeapprov=6"), 1);
}

void TestApprov::articleOuFournisseurDisparu_data()
{
    QTest::addColumn<bool>("fournisseur");
    QTest::newRow("article supprimé") << false;
    QTest::newRow("fournisseur supprimé") << true;
}

void TestApprov::articleOuFournisseurDisparu()
{
    QFETCH(bool, fournisseur);
    // Between choosing the supplier and accepting, either the supplier or article 61 is deleted,
    // as another workstation would do.
    const qint64 diallo = c->ajouterFournisseur("Diallo", "Awa");
    c->scannerApprov("70");
    c->scannerApprov("61");
    QVERIFY(confirmer([this](QDialog& f) {
        choisirFournisseur(f, 1);
        cliquer(f, "sbtn_modifier");
    }));
    // Another workstation deletes meanwhile.
    if (fournisseur)
        QCOMPARE(
            TAccesDonneesuite(c->module()).supprimerFournisseurEtTransfererApprovisionnements(QString::number(diallo)),
            IssueSuppressionPartie::Supprimee);
    else
        c->module().executer("DELETE FROM tb_article WHERE codearticle=61");

    QVERIFY(confirmer([](QDialog& f) { cliquer(f, "sbtnAcepter"); }));
    // Accepting then fails with a warning and writes nothing: no supply, no detail line, and
    // article 70 keeps its stock of -2.
    QCOMPARE(c->messages().derniere().genre, genre::Avertissement);
    QVERIFY2(
        c->messages().derniere().texte.startsWith(fournisseur ? "Le fournisseur choisi" : "L'article 61 n'existe plus"),
        qPrintable(c->messages().derniere().texte));
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_approvisionnement"), 0);
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_detailapprov_art"), 0);
    QCOMPARE(stock(c->module(), 70), -2);
    // The basket keeps both lines, and the supplier choice is kept only when the article, not the
    // supplier, was deleted.
    QCOMPARE(approv().panier().nombreLignes(), 2);
    QCOMPARE(bool(etat().fournisseurChoisi), !fournisseur);
    // Only the supplier case is accepted a second time.
    if (!fournisseur)
        return;
    // Accepted again: the supply goes to "NEANT".
    QVERIFY(confirmer([](QDialog& f) { cliquer(f, "sbtnAcepter"); }));
    QCOMPARE(nombre("SELECT codefournisseur FROM tb_approvisionnement WHERE codeapprov=1"), c->codeNeant());
    // The supply then goes to NEANT, and article 70 goes from -2 to -1.
    QCOMPARE(stock(c->module(), 70), -1);
}

QTEST_MAIN(TestApprov)
#include "tst_approv.moc"
