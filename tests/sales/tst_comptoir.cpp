// Whole sales at the counter, driven through the windows by their object names: the sale
// window, the article picker, the quantity pop-up and the payment window.

#include "core/dataaccess.h"
#include "core/montants.h"
#include "core/panier.h"
#include "parties/formclient.h"
#include "sales/formchgcant.h"
#include "sales/formfindappvente.h"
#include "shell/commandes.h"
#include "shell/formprinc.h"
#include "shell/programme.h"
#include "support/comptoirdetest.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <optional>

using namespace talvex;
using namespace talvex::test;

// Holds one fresh counter per test function, so no state, database row or window carries over from
// one function to the next; the private helpers only drive the sale and payment windows by their
// object names.
class TestComptoir : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function: emplace builds the counter in place, which is needed since
    // ComptoirDeTest cannot be copied or moved. It resets the shared state, loads the test shop,
    // fixes the clock at 15 March 2024 10:00 and logs in seller "1".
    void init() { c.emplace(); }
    // Runs after each test function: destroying the counter gives back the clock source it
    // replaced and resets the shared state, so a failed test cannot leave a seller or a sale in
    // progress for the next one.
    void cleanup() { c.reset(); }

    void memeCodeDeuxFois();
    void codesRefuses();
    void quantiteEtAlerteStock();
    void venteHorsBornes();
    void selecteurParCode();
    void selecteurParNom();
    void selecteurLocaliseDansToutLeResultat();
    void selecteurLocaliseUnCodeLointain_data();
    void selecteurLocaliseUnCodeLointain();
    void f5SurLaLigneVideOuvreLeSelecteur();
    void suppression();
    void fermeture();
    void paiementCourtOuIllisible();
    void venteAuClavier();
    void paiementExactApresRenumerotation();
    void factureOkOuvreLesClients();
    void numeroDeFactureIllisible();
    void articleSupprimeAvantLePaiement();
    void baseEnLectureSeuleAuPaiement();
    void annulationDepuisLePaiement();
    void menuFacturer();

private:
    TForm_Vente& vente() { return c->vente(); }
    // Dereferenced without a check, so a dialog named "Form_Vente_conf" must be among the children
    // of principale; numeroDeFactureIllisible relies on this to see that the window stays hidden.
    QDialog& paiement() { return *c->principale.findChild<QDialog*>("Form_Vente_conf"); }
    // Opens the payment window with "&Accepter" and runs `pendant` in it.
    bool payer(const std::function<void(QDialog&)>& pendant)
    {
        // The click on "sbtnAcepter" is made on the sale window itself; pendantModal then waits up
        // to a second for the modal named "Form_Vente_conf" and runs `pendant` in it, rejecting it
        // if `pendant` left it open.
        return ComptoirDeTest::pendantModal(
            "Form_Vente_conf",
            [this] { QTest::mouseClick(c->controle<QPushButton>("sbtnAcepter"), Qt::LeftButton); },
            pendant);
    }
    // selectAll makes the typed amount replace the one already there: after "10000", typing "12a"
    // leaves "12a" and not "1000012a".
    static void taperPaye(QDialog& paiement, const QString& montant)
    {
        QLineEdit* paye = ComptoirDeTest::dans(paiement, "sCurrencyEdit_paye");
        paye->selectAll();
        QTest::keyClicks(paye, montant);
    }
    static void confirmer(QDialog& paiement)
    {
        QTest::mouseClick(ComptoirDeTest::dans<QPushButton>(paiement, "sbtn_confirmer"), Qt::LeftButton);
    }
    // Used both for counts and for single values such as montant or codeclient, so `sql` must
    // select one integer.
    qint64 nombre(const QString& sql, const QVariantList& valeurs = {})
    {
        return test::compter(c->module(), sql, valeurs);
    }

    // Kept empty between test functions; every test reaches the counter through `c` after init has
    // filled it.
    std::optional<ComptoirDeTest> c;
};

void TestComptoir::memeCodeDeuxFois()
{
    QVERIFY(c->ouvrir());
    QCOMPARE(c->controle("sedtNumVente")->text(), "1");
    QCOMPARE(c->controle<QDateEdit>("sDateEditVente")->date(), QDate(2024, 3, 15));
    QVERIFY(!c->controle<QPushButton>("sbtnAcepter")->isEnabled());
    QCOMPARE(vente().windowTitle(), "Vente des articles");

    // The second scan of the same code raises the quantity of the existing line instead of adding
    // a line.
    c->scanner("61");
    c->scanner("61");
    QCOMPARE(vente().panier().nombreLignes(), 1);
    QCOMPARE(c->cellule(0, TPanier::Quantite), "2");
    QCOMPARE(c->cellule(0, TPanier::PrixUnitaire), "1251");
    // The line total 2 × 1251 = 2502 is shown with a space between thousands, while Edit_total
    // groups them with a dot and appends the currency.
    QCOMPARE(c->cellule(0, TPanier::Total), "2 502");
    QCOMPARE(c->controle("Edit_total")->text(), "2.502FCFA ");
    // A code typed with leading zeros is another text: the article is found and gets a
    // second line, with its stored code.
    c->scanner("0061");
    QCOMPARE(vente().panier().nombreLignes(), 2);
    QCOMPARE(c->cellule(0, TPanier::Quantite), "2");
    QCOMPARE(c->cellule(1, TPanier::Code), "61");
    QCOMPARE(c->cellule(1, TPanier::Quantite), "1");
    // The total adds the new line's 1251 to 2502, giving 3753.
    QCOMPARE(c->controle("Edit_total")->text(), "3.753FCFA ");

    // A 13-digit code lands on its own third line; the total going from 3753 to 4053 means that
    // article sells at 300.
    c->scanner("6111000000017");
    QCOMPARE(c->cellule(2, TPanier::Nom), "Eau minérale");
    QCOMPARE(c->controle<QTableView>("StringGrid_liste_Vente")->currentIndex().row(), 2);
    QCOMPARE(c->controle("Edit_total")->text(), "4.053FCFA ");
    QCOMPARE(c->controle("sedtCodeArticle")->text(), QString());
    // After each accepted scan the code field is empty and has a yellow background, ready for the
    // next code.
    QCOMPARE(c->controle("sedtCodeArticle")->palette().color(QPalette::Base), QColor(255, 255, 0));
    QVERIFY(c->controle<QPushButton>("sbtnDelArt")->isEnabled());
    QVERIFY(c->controle<QPushButton>("sbtnAcepter")->isEnabled());
    QVERIFY(c->controle<QLabel>("sLabel_alerte")->isHidden());
    // None of the scans above asked the seller anything, so no message was requested.
    QCOMPARE(c->messages().demandes().size(), 0);
}

void TestComptoir::codesRefuses()
{
    QVERIFY(c->ouvrir());
    QLineEdit* code = c->controle("sedtCodeArticle");
    // Enter on an empty code field only informs the seller and adds nothing to the cart.
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(c->messages().derniere().texte, "Saisissez le code d'un article s'il vous plait");
    QCOMPARE(c->messages().derniere().genre, genre::Information);

    c->scanner("9x9"); // letters never reach the field
    QCOMPARE(c->messages().derniere().texte, "Ce code n'existe pas");
    // The field takes digits only: of "9x9" just "99" is typed in, an unknown code, so the cart
    // stays empty.
    QCOMPARE(code->text(), "99");
    QVERIFY(vente().panier().estVide());
    QVERIFY(!c->controle<QPushButton>("sbtnDelArt")->isEnabled());

    // Text put there by other means than typing is refused the same way.
    code->setText("abc");
    // setText skips the digit filter; "sbtnFind" runs the same lookup as Enter and refuses "abc"
    // with the same message.
    QTest::mouseClick(c->controle<QPushButton>("sbtnFind"), Qt::LeftButton);
    QCOMPARE(c->messages().derniere().texte, "Ce code n'existe pas");
    // Three messages in all: the empty field, the code 99 and the text "abc".
    QCOMPARE(c->messages().demandes().size(), 3);
    QVERIFY(vente().panier().estVide());
}

void TestComptoir::quantiteEtAlerteStock()
{
    QVERIFY(c->ouvrir());
    c->scanner("62"); // 3 in stock
    QVERIFY(c->controle<QLabel>("sLabel_alerte")->isHidden());

    // F5 on the sale window opens the quantity pop-up for the current line, here the one line of
    // article 62.
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_chgCant",
        [this] { QTest::keyClick(&vente(), Qt::Key_F5); },
        [](QDialog& q) {
            QCOMPARE(ComptoirDeTest::dans<QGroupBox>(q, "sGroupBoxChgCant")->title(), "Quantité");
            QLineEdit* champ = ComptoirDeTest::dans(q, "sedtCant");
            QCOMPARE(champ->text(), "1");
            // The current quantity comes selected, so what is typed replaces it instead of being
            // appended.
            QCOMPARE(champ->selectedText(), "1");
            // Letters are filtered out as in the code field: "a5b" leaves "5".
            QTest::keyClicks(champ, "a5b");
            QCOMPARE(champ->text(), "5");
            QTest::keyClick(champ, Qt::Key_Return);
            QVERIFY(!q.isVisible());
        }));
    QCOMPARE(c->cellule(0, TPanier::Quantite), "5");
    // 5 × 5000 = 25000; the alert appears because 5 is more than the 3 in stock.
    QCOMPARE(c->cellule(0, TPanier::Total), "25 000");
    QCOMPARE(c->controle("Edit_total")->text(), "25.000FCFA ");
    QCOMPARE(c->controle<QLabel>("sLabel_alerte")->text(),
             "Le stock disponible de Lait(3) est inferieur à cette demande");
    QVERIFY(!c->controle<QLabel>("sLabel_alerte")->isHidden());

    // The pop-up stays a child of principale after it closes; modeQuantiteVente is checked false
    // both after Return and after Escape.
    auto& quantite = *c->principale.findChild<TForm_chgCant*>();
    QVERIFY(!quantite.modeQuantiteVente);
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_chgCant",
        [this] { QTest::keyClick(&vente(), Qt::Key_F5); },
        [this](QDialog& q) {
            QLineEdit* champ = ComptoirDeTest::dans(q, "sedtCant");
            QTest::keyClicks(champ, "0");
            QTest::keyClick(champ, Qt::Key_Return);
            // A zero quantity is refused with a warning, the field is emptied and the pop-up stays
            // open for a new value.
            QCOMPARE(c->messages().derniere().texte, "La quantité ne peut pas être egale à Zero");
            QCOMPARE(c->messages().derniere().genre, genre::Avertissement);
            QVERIFY(q.isVisible());
            QCOMPARE(champ->text(), QString());
            QTest::keyClicks(champ, "2");
            // Escape cancels the pop-up, so the 2 typed after the refused zero never reaches the
            // line, which keeps 5.
            QTest::keyClick(champ, Qt::Key_Escape);
        }));
    QCOMPARE(c->cellule(0, TPanier::Quantite), "5");
    QVERIFY(!quantite.modeQuantiteVente);

    // Quantity 3 of 3: enough, the alert goes.
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_chgCant",
        [this] { QTest::keyClick(&vente(), Qt::Key_F5); },
        [](QDialog& q) {
            QLineEdit* champ = ComptoirDeTest::dans(q, "sedtCant");
            // 3 is not more than the 3 in stock, so the alert is hidden again.
            QTest::keyClicks(champ, "3");
            QTest::keyClick(champ, Qt::Key_Return);
        }));
    QVERIFY(c->controle<QLabel>("sLabel_alerte")->isHidden());
}

// The counter refuses, with its message, an article priced beyond the bounds, and a
// quantity that makes the line's amount 1,000 x 99,999,999,999 FCFA; the cart stays as it was.
void TestComptoir::venteHorsBornes()
{
    // Written straight to the table: article 91 is priced above the bound and article 92 exactly
    // at 99,999,999,999, with 5000 in stock each.
    c->module().executer("INSERT INTO tb_article (codearticle, nom, description, prixachatuniataire, "
                         "prixventeunitaire, categorie, cantstock, cantstockmin) "
                         "VALUES (91, 'Trop cher', '', 1, 999999999999, 1, 5000, 0), "
                         "(92, 'Cher', '', 1, 99999999999, 1, 5000, 0)");
    QVERIFY(c->ouvrir());
    c->scanner("91");
    QCOMPARE(c->messages().derniere().texte, "Le prix ne peut pas dépasser 99.999.999.999 FCFA.");
    QVERIFY(vente().panier().estVide());
    // Without clearing, typing "92" would be appended to the "91" left in the field and give
    // "9192".
    c->controle("sedtCodeArticle")->clear(); // the refused code stays in the field, as an unknown one
    c->scanner("92");
    QCOMPARE(vente().panier().nombreLignes(), 1);
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_chgCant",
        [this] { QTest::keyClick(&vente(), Qt::Key_F5); },
        [](QDialog& q) {
            QLineEdit* champ = ComptoirDeTest::dans(q, "sedtCant");
            QTest::keyClicks(champ, "1000");
            QTest::keyClick(champ, Qt::Key_Return);
        }));
    // 1000 × 99,999,999,999 exceeds the bound, so the line is refused as a whole and keeps
    // quantity 1 and its total.
    QCOMPARE(c->messages().derniere().texte,
             "Le montant d'une ligne (quantité × prix) ne peut pas dépasser 99.999.999.999 FCFA.");
    QCOMPARE(c->cellule(0, TPanier::Quantite), "1");
    QCOMPARE(c->controle("Edit_total")->text(), "99.999.999.999FCFA ");
    // A quantity beyond the bound is refused by the pop-up itself.
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_chgCant",
        [this] { QTest::keyClick(&vente(), Qt::Key_F5); },
        [this](QDialog& q) {
            QLineEdit* champ = ComptoirDeTest::dans(q, "sedtCant");
            // 1,000,000 is more than 999,999, so the pop-up refuses it itself and stays open;
            // Escape then closes it with no change.
            QTest::keyClicks(champ, "1000000");
            QTest::keyClick(champ, Qt::Key_Return);
            QCOMPARE(c->messages().derniere().texte, "La quantité ne peut pas dépasser 999.999.");
            QVERIFY(q.isVisible());
            QTest::keyClick(champ, Qt::Key_Escape);
        }));
    QCOMPARE(c->cellule(0, TPanier::Quantite), "1");
}

void TestComptoir::selecteurParCode()
{
    QVERIFY(c->ouvrir());
    // F6 opens the picker by code: the criterion group is disabled and the first radio of
    // sRadioGroup_prm is checked.
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Find_AppVente",
        [this] { QTest::keyClick(&vente(), Qt::Key_F6); },
        [this](QDialog& p) {
            QVERIFY(!ComptoirDeTest::dans<QGroupBox>(p, "sRadioGroupCTR")->isEnabled());
            QVERIFY(ComptoirDeTest::dans<QRadioButton>(p, "sRadioGroup_prm0")->isChecked());
            auto* grille = ComptoirDeTest::dans<QTableView>(p, "StringGrid_Articles");
            // With an empty field the grid lists 5 rows; typing "6" keeps all 5 because every code
            // of the shop seen here starts with 6.
            QCOMPARE(grille->model()->rowCount(), 5);
            QLineEdit* champ = ComptoirDeTest::dans(p, "sedtFinded");
            QVERIFY(champ->hasFocus());
            // Accepting needs a text: a double-click with an empty field does nothing.
            QTest::keyClick(grille, Qt::Key_Return);
            QVERIFY(p.isVisible());

            QTest::keyClicks(champ, "6");
            QCOMPARE(grille->model()->rowCount(), 5);
            QTest::keyClicks(champ, "4");
            // "64" is the start of 640 only, so one row remains.
            QCOMPARE(grille->model()->rowCount(), 1);
            QTest::keyClicks(champ, "9");
            // "649" matches nothing: a message box says so, the one-row list stays and the whole
            // text is left selected.
            QCOMPARE(c->messages().derniere().texte, "Cet artcle n'exite pas");
            QCOMPARE(c->messages().derniere().sorte, DemandeMessage::Sorte::Boite);
            QCOMPARE(grille->model()->rowCount(), 1); // the list stays
            QCOMPARE(champ->selectedText(), "649");
            // Backspace removes the selected "649" at once, so "64" is then typed into an empty
            // field.
            QTest::keyClick(champ, Qt::Key_Backspace);
            QTest::keyClicks(champ, "64");
            // Enter locates the first match, completes the field to "640" and gives the grid the
            // focus; a second Return, on the grid, accepts and closes the picker.
            QTest::keyClick(champ, Qt::Key_Return); // locates, then the grid has the focus
            QCOMPARE(champ->text(), "640");
            QVERIFY(grille->hasFocus());
            QTest::keyClick(grille, Qt::Key_Return); // accepts
            QVERIFY(!p.isVisible());
        }));
    QCOMPARE(vente().panier().nombreLignes(), 1);
    QCOMPARE(c->cellule(0, TPanier::Code), "640");
    // The accepted article becomes the cart's only line, at 750.
    QCOMPARE(c->controle("Edit_total")->text(), "750FCFA ");
}

void TestComptoir::selecteurParNom()
{
    QVERIFY(c->ouvrir());
    auto& selecteur = *c->principale.findChild<TForm_Find_AppVente*>();
    // F7 opens the same picker, this time by name; every call below goes through this helper.
    const auto parNom = [this](const std::function<void(QDialog&)>& pendant) {
        return ComptoirDeTest::pendantModal(
            "Form_Find_AppVente", [this] { QTest::keyClick(&vente(), Qt::Key_F7); }, pendant);
    };
    QVERIFY(parNom([](QDialog& p) {
        auto* critere = ComptoirDeTest::dans<QGroupBox>(p, "sRadioGroupCTR");
        QVERIFY(critere->isEnabled());
        QVERIFY(ComptoirDeTest::dans<QRadioButton>(p, "sRadioGroupCTR0")->isChecked());
        QVERIFY(ComptoirDeTest::dans<QRadioButton>(p, "sRadioGroup_prm1")->isChecked());
        // The second criterion radio searches inside names ("Contenant"); "ai" is held only by
        // "Lait", so one row remains.
        QTest::mouseClick(ComptoirDeTest::dans<QRadioButton>(p, "sRadioGroupCTR1"), Qt::LeftButton);
        QLineEdit* champ = ComptoirDeTest::dans(p, "sedtFinded");
        QTest::keyClicks(champ, "ai");
        auto* grille = ComptoirDeTest::dans<QTableView>(p, "StringGrid_Articles");
        QCOMPARE(grille->model()->rowCount(), 1);
        // A click on a row copies its name into the field; a double-click accepts it.
        const QRect ligne = grille->visualRect(grille->model()->index(0, 1));
        // The field is emptied first so that the click on the row is seen to copy the name back
        // into it.
        champ->clear();
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, ligne.center());
        QCOMPARE(champ->text(), "Lait");
        QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, ligne.center());
        QVERIFY(!p.isVisible());
    }));
    QCOMPARE(c->cellule(0, TPanier::Code), "62");
    // The picker object outlives its closing, so its fields still hold the values of the last use
    // and can be read here.
    QCOMPARE(selecteur.modeRecherche, 2);

    // The same criterion next time keeps "Contenant"; "&Fermer" brings back Code and Commençant.
    QVERIFY(parNom([](QDialog& p) {
        QVERIFY(ComptoirDeTest::dans<QRadioButton>(p, "sRadioGroupCTR1")->isChecked());
        // Closing with "sbtnFermer" accepts nothing, so the cart keeps its one line while the
        // picker resets its radios and disables the criterion group.
        QTest::mouseClick(ComptoirDeTest::dans<QPushButton>(p, "sbtnFermer"), Qt::LeftButton);
        QVERIFY(!p.isVisible());
    }));
    QCOMPARE(selecteur.critereRecherche, 2);
    QCOMPARE(selecteur.modeRecherche, 1);
    QVERIFY(ComptoirDeTest::dans<QRadioButton>(selecteur, "sRadioGroup_prm0")->isChecked());
    QVERIFY(!ComptoirDeTest::dans<QGroupBox>(selecteur, "sRadioGroupCTR")->isEnabled());
    QCOMPARE(vente().panier().nombreLignes(), 1);
}

void TestComptoir::selecteurLocaliseDansToutLeResultat()
{
    // Far more articles than the pages read at first, all holding "riz" in another case and
    // all ahead of "Riz" (63) in the order of names.
    QList<ArticleDeTest> articles;
    // Codes 1001 to 2200 named "A riz 0001" to "A riz 1200": the zero padding keeps name order
    // equal to number order, and "A" sorts before "Riz", so article 63 comes after all 1200.
    for (int i = 1; i <= 1200; ++i)
        articles.append({1000 + i, QString("A riz %1").arg(i, 4, 10, QLatin1Char('0')), QString(), 500, 5});
    ajouterArticles(c->module(), articles);
    QVERIFY(c->ouvrir());
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Find_AppVente",
        [this] { QTest::keyClick(&vente(), Qt::Key_F7); },
        [this](QDialog& p) {
            QTest::mouseClick(ComptoirDeTest::dans<QRadioButton>(p, "sRadioGroupCTR1"), Qt::LeftButton);
            QLineEdit* champ = ComptoirDeTest::dans(p, "sedtFinded");
            auto* grille = ComptoirDeTest::dans<QTableView>(p, "StringGrid_Articles");
            QTest::keyClicks(champ, "Riz");
            // Fewer than 1201 rows means the grid holds only the pages read so far, not all the
            // matches.
            QVERIFY(grille->model()->rowCount() < 1201); // the first pages only

            // A text no article holds: the list stays, and Enter on it changes nothing,
            // says nothing and reads no further page.
            QTest::keyClicks(champ, "q");
            QCOMPARE(c->messages().derniere().texte, "Cet artcle n'exite pas");
            const qsizetype demandes = c->messages().demandes().size();
            const int lues = grille->model()->rowCount();
            const int choisie = grille->currentIndex().row();
            // Enter on a text with no match keeps the focus, the selection, the rows read and the
            // message count exactly as they were.
            QTest::keyClick(champ, Qt::Key_Return);
            QCOMPARE(champ->text(), "Rizq");
            QVERIFY(champ->hasFocus());
            QCOMPARE(grille->currentIndex().row(), choisie);
            QCOMPARE(grille->model()->rowCount(), lues);
            QCOMPARE(c->messages().demandes().size(), demandes);

            // Enter finds "Riz" beyond the rows read, lists it again and selects that very article.
            QTest::keyClicks(champ, "Riz"); // in place of the text selected
            QVERIFY(grille->model()->rowCount() < 1201);
            // Enter searches beyond the rows already read, lists the result again and puts the
            // current row on code 63.
            QTest::keyClick(champ, Qt::Key_Return);
            QCOMPARE(champ->text(), "Riz");
            QVERIFY(grille->hasFocus());
            QCOMPARE(grille->model()->index(grille->currentIndex().row(), 0).data().toString(), "63");
            QTest::keyClick(grille, Qt::Key_Return);
            QVERIFY(!p.isVisible());
        }));
    QCOMPARE(vente().panier().nombreLignes(), 1);
    QCOMPARE(c->cellule(0, TPanier::Code), "63");
}

void TestComptoir::selecteurLocaliseUnCodeLointain_data()
{
    // Each row types `liste` to filter the grid, then sets `texte` without filtering and presses
    // Enter, and expects `code` to be selected.
    QTest::addColumn<QString>("liste"); // typed: the listing searched
    QTest::addColumn<QString>("texte"); // then put in the field without listing, and Enter
    QTest::addColumn<QString>("code");
    // No listing filter: the first code holding "2199" among the codes 1001 to 2200 is 2199
    // itself.
    QTest::newRow("tout le catalogue") << QString() << "2199"
                                       << "2199";
    // Listing codes that start with "1" keeps 1001 to 1999; the first holding "199" is 1199, ahead
    // of 1990 to 1999.
    QTest::newRow("codes commençant par 1") << "1"
                                            << "199"
                                            << "1199";
    // In the same listing "999" is held only by 1999, the last code of it.
    QTest::newRow("fin de code") << "1"
                                 << "999"
                                 << "1999";
}

void TestComptoir::selecteurLocaliseUnCodeLointain()
{
    QFETCH(QString, liste);
    QFETCH(QString, texte);
    QFETCH(QString, code);
    QList<ArticleDeTest> articles;
    // The same 1200 codes, 1001 to 2200, named "Article 1" to "Article 1200".
    for (int i = 1; i <= 1200; ++i)
        articles.append({1000 + i, QString("Article %1").arg(i), QString(), 100, 1});
    ajouterArticles(c->module(), articles);
    QVERIFY(c->ouvrir());
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Find_AppVente",
        [this] { QTest::keyClick(&vente(), Qt::Key_F6); },
        [&](QDialog& p) {
            QLineEdit* champ = ComptoirDeTest::dans(p, "sedtFinded");
            auto* grille = ComptoirDeTest::dans<QTableView>(p, "StringGrid_Articles");
            QTest::keyClicks(champ, liste);
            // Fewer than 500 rows read, so the expected code is beyond what the grid holds before
            // Enter.
            QVERIFY(grille->model()->rowCount() < 500);
            // setText changes the field without typing, so the listing filtered by `liste` is kept
            // for the Enter that follows.
            champ->setText(texte);
            QTest::keyClick(champ, Qt::Key_Return);
            // The first code holding the text in the listing's order, listed again and selected.
            QCOMPARE(champ->text(), code);
            QVERIFY(grille->hasFocus());
            QCOMPARE(grille->model()->index(grille->currentIndex().row(), 0).data().toString(), code);
        }));
}

void TestComptoir::f5SurLaLigneVideOuvreLeSelecteur()
{
    QVERIFY(c->ouvrir());
    c->scanner("61");
    auto* grille = c->controle<QTableView>("StringGrid_liste_Vente");
    // After one scanned line, row 1 is the empty row below it.
    QTest::mouseClick(
        grille->viewport(), Qt::LeftButton, {}, grille->visualRect(grille->model()->index(1, 0)).center());
    QCOMPARE(grille->currentIndex().row(), 1);
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Find_AppVente",
        [this] { QTest::keyClick(&vente(), Qt::Key_F5); },
        [](QDialog& p) { QCOMPARE(static_cast<TForm_Find_AppVente&>(p).critereRecherche, 2); }));
}

void TestComptoir::suppression()
{
    QVERIFY(c->ouvrir());
    c->scanner("62");
    c->scanner("62");
    c->scanner("62");
    // Four of article 62 make quantity 4 against 3 in stock; article 63 then goes on row 1, which
    // the click makes current.
    c->scanner("62"); // 4 of 3: the alert shows
    c->scanner("63");
    auto* grille = c->controle<QTableView>("StringGrid_liste_Vente");
    QTest::mouseClick(
        grille->viewport(), Qt::LeftButton, {}, grille->visualRect(grille->model()->index(1, 0)).center());
    grille->setFocus();
    // The answer is queued before Delete, so the confirmation question gets Non and the line
    // stays.
    c->messages().repondre(resultat::Non);
    QTest::keyClick(grille, Qt::Key_Delete);
    QCOMPARE(c->messages().derniere().texte, "Voulez-vous supprimer cet article de la liste de vente?");
    QCOMPARE(vente().panier().nombreLignes(), 2);

    c->messages().repondre(resultat::Oui);
    QTest::keyClick(grille, Qt::Key_Delete);
    QCOMPARE(vente().panier().nombreLignes(), 1);
    // With article 63 gone, the total is 4 × 5000 = 20000.
    QCOMPARE(c->controle("Edit_total")->text(), "20.000FCFA ");
    QCOMPARE(grille->currentIndex().row(), 1); // the empty last row: Del does nothing there
    QTest::keyClick(grille, Qt::Key_Delete);
    // Delete on the empty last row asks nothing: still only the two questions of the two earlier
    // deletions.
    QCOMPARE(c->messages().demandes().size(), 2);

    QTest::mouseClick(
        grille->viewport(), Qt::LeftButton, {}, grille->visualRect(grille->model()->index(0, 0)).center());
    const QString alerte = c->controle<QLabel>("sLabel_alerte")->text();
    QCOMPARE(alerte, "Le stock disponible de Lait(3) est inferieur à cette demande");
    c->messages().repondre(resultat::Oui);
    QTest::mouseClick(c->controle<QPushButton>("sbtnDelArt"), Qt::LeftButton);
    QVERIFY(vente().panier().estVide());
    // With the cart empty the total field shows only the currency, and both delete and accept are
    // disabled.
    QCOMPARE(c->controle("Edit_total")->text(), "FCFA ");
    QVERIFY(!c->controle<QPushButton>("sbtnDelArt")->isEnabled());
    QVERIFY(!c->controle<QPushButton>("sbtnAcepter")->isEnabled());
    QCOMPARE(c->controle<QLabel>("sLabel_alerte")->text(), alerte); // left as it was
}

void TestComptoir::fermeture()
{
    QVERIFY(c->ouvrir());
    // Escape closes the sale window without a question when the cart is empty.
    QTest::keyClick(&vente(), Qt::Key_Escape); // empty cart: no question
    QVERIFY(!vente().isVisible());
    QCOMPARE(c->messages().demandes().size(), 0);

    QVERIFY(c->ouvrir());
    c->scanner("61");
    c->messages().repondre(resultat::Non);
    // With one line in the cart, Escape in the code field asks Oui/Non; Non keeps the window and
    // its line.
    QTest::keyClick(c->controle("sedtCodeArticle"), Qt::Key_Escape);
    QCOMPARE(c->messages().derniere().texte, "Voulez-vous annuler cette vente?");
    QCOMPARE(c->messages().derniere().boutons, bouton::Oui | bouton::Non);
    QVERIFY(vente().isVisible());
    QCOMPARE(vente().panier().nombreLignes(), 1);

    c->messages().repondre(resultat::Oui);
    // "sbtnFermer" asks the same question; Oui hides the window and empties the cart.
    QTest::mouseClick(c->controle<QPushButton>("sbtnFermer"), Qt::LeftButton);
    QVERIFY(!vente().isVisible());
    QVERIFY(vente().panier().estVide());
    QVERIFY(!c->controle<QPushButton>("sbtnAcepter")->isEnabled());
}

void TestComptoir::paiementCourtOuIllisible()
{
    QVERIFY(c->ouvrir());
    c->scanner("62");
    c->scanner("62");
    c->scanner("640");
    QVERIFY(payer([this](QDialog& p) {
        QCOMPARE(p.windowTitle(), "Paiement");
        // The total 10750 is 2 × 5000 for article 62 plus 750 for article 640; the change field
        // starts empty until something is paid.
        QCOMPARE(ComptoirDeTest::dans(p, "sCurrencyEdit_total")->text(), "10750");
        QLineEdit* reliquat = ComptoirDeTest::dans(p, "sCurrencyEdit_Relicat");
        QCOMPARE(reliquat->text(), QString());
        QVERIFY(ComptoirDeTest::dans(p, "sCurrencyEdit_paye")->hasFocus());

        taperPaye(p, "10000");
        // The change is the paid amount minus the total: 10000 − 10750 = −750.
        QCOMPARE(reliquat->text(), "-750");
        // A short payment is refused with information and the payment window stays open.
        confirmer(p);
        QCOMPARE(c->messages().derniere().texte, "Le montant à payer est supperieur à la somme que vous avez reçu");
        QCOMPARE(c->messages().derniere().genre, genre::Information);
        QVERIFY(p.isVisible());

        taperPaye(p, "12a");
        // An unreadable amount clears the change field, and confirming names the text in the
        // message.
        QCOMPARE(reliquat->text(), QString());
        confirmer(p);
        QCOMPARE(c->messages().derniere().texte, "« 12a » n'est pas un montant valide : tapez le montant en chiffres.");
        QVERIFY(p.isVisible());

        ComptoirDeTest::dans(p, "sCurrencyEdit_paye")->clear();
        // An empty paid field counts as zero: change −10750.
        QCOMPARE(reliquat->text(), "-10750");
        // "sbtn_modifier" closes the payment window and empties its total; nothing is written and
        // the sale window keeps its two lines.
        QTest::mouseClick(ComptoirDeTest::dans<QPushButton>(p, "sbtn_modifier"), Qt::LeftButton);
        QVERIFY(!p.isVisible());
        QCOMPARE(ComptoirDeTest::dans(p, "sCurrencyEdit_total")->text(), QString());
    }));
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_vente"), 0);
    QCOMPARE(vente().panier().nombreLignes(), 2);
    QVERIFY(vente().isVisible());
}

void TestComptoir::venteAuClavier()
{
    QVERIFY(c->ouvrir());
    c->scanner("62");
    c->scanner("62");
    c->scanner("63");
    // Queued first so that the invoice question asked after payment gets Non.
    c->messages().repondre(resultat::Non); // no invoice
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Vente_conf",
        [this] { QTest::keyClick(&vente(), Qt::Key_A, Qt::AltModifier); },
        [](QDialog& p) {
            QLineEdit* paye = ComptoirDeTest::dans(p, "sCurrencyEdit_paye");
            QTest::keyClicks(paye, "20000");
            // 12500 total (2 × 5000 + 2500) paid with 20000 leaves 7500 change.
            QCOMPARE(ComptoirDeTest::dans(p, "sCurrencyEdit_Relicat")->text(), "7500");
            // Return in the paid field moves the focus to "sbtn_confirmer", and Return there
            // confirms.
            QTest::keyClick(paye, Qt::Key_Return);
            auto* confirmer = ComptoirDeTest::dans<QPushButton>(p, "sbtn_confirmer");
            QVERIFY(confirmer->hasFocus());
            QTest::keyClick(confirmer, Qt::Key_Return);
            QVERIFY(!p.isVisible());
        }));
    QCOMPARE(c->messages().derniere().texte, "Voulez-vous imprimer la facture?");
    QCOMPARE(c->messages().derniere().boutons, bouton::Non | bouton::Ok);
    QCOMPARE(nombre("SELECT montant FROM tb_vente WHERE codevente=1"), 12500);
    QCOMPARE(nombre("SELECT montant_paye FROM tb_vente WHERE codevente=1"), 20000);
    QCOMPARE(nombre("SELECT relicat FROM tb_vente WHERE codevente=1"), 7500);
    QCOMPARE(nombre("SELECT codeclient FROM tb_vente WHERE codevente=1"), 1);
    QCOMPARE(nombre("SELECT codeutilisateur FROM tb_vente WHERE codevente=1"), 1);
    // The sale date comes from the fixed clock and is stored as "2024/03/15".
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_vente WHERE sdatevente='2024/03/15'"), 1);
    QCOMPARE(nombre("SELECT SUM(cantart * prixventeunitaire) FROM tb_detailvente_art WHERE codevente=1"), 12500);
    // Stock of 62 goes from 3 to 1 after the 2 sold; 63 drops by the one sold to 99.
    QCOMPARE(stock(c->module(), 62), 1);
    QCOMPARE(stock(c->module(), 63), 99);
    // Ready for the next sale; the invoice question answered Non leaves the client alone.
    QVERIFY(vente().isVisible());
    QVERIFY(vente().panier().estVide());
    QCOMPARE(c->controle("sedtNumVente")->text(), "2");
    QVERIFY(!etat().modeFacture);
    QVERIFY(!c->controle<QPushButton>("sbtnAcepter")->isEnabled());
    // The recorded sale stays in the shared state after the window is cleared for sale 2.
    QCOMPARE(etat().venteEnCours->montant_paye, 20000.0);
}

void TestComptoir::paiementExactApresRenumerotation()
{
    QVERIFY(c->ouvrir());
    QCOMPARE(c->controle("sedtNumVente")->text(), "1");
    c->scanner("63");
    // Meanwhile another workstation records sale 1.
    TPanier ailleurs;
    ailleurs.ajouter(*TAccesDonneesuite().getArticleParCode("61"));
    TVente autre = std::move(*ailleurs.preparerVente("1", QDate(2024, 3, 15), "1"));
    QCOMPARE(TAccesDonneesuite().enregistrerVente(autre), 1);

    // Ok asks for an invoice; no TForm_client exists here, so the callback given in ComptoirDeTest
    // finds none and nothing opens.
    c->messages().repondre(resultat::Ok); // an invoice, but this program has no client window
    QVERIFY(payer([](QDialog& p) {
        // 2500 paid for the 2500 of article 63 leaves change 0.
        taperPaye(p, "2500");
        QCOMPARE(ComptoirDeTest::dans(p, "sCurrencyEdit_Relicat")->text(), "0");
        confirmer(p);
        QVERIFY(!p.isVisible());
    }));
    // The window's sale is stored as 2, after the other sale 1, and the number field moves on to
    // 3.
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_vente"), 2);
    QCOMPARE(nombre("SELECT relicat FROM tb_vente WHERE codevente=2"), 0);
    QCOMPARE(nombre("SELECT codearticle FROM tb_detailvente_art WHERE codevente=2"), 63);
    QCOMPARE(etat().venteEnCours->codevente, "2");
    QVERIFY(etat().modeFacture);
    QCOMPARE(etat().venteAFacturer, "2");
    QCOMPARE(c->controle("sedtNumVente")->text(), "3");
}

void TestComptoir::factureOkOuvreLesClients()
{
    // Owned by principale and destroyed with it; its presence is what lets the invoice callback
    // find a client window.
    new TForm_client(&c->principale);
    QVERIFY(c->ouvrir());
    c->scanner("62");
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_chgCant",
        [this] { QTest::keyClick(&vente(), Qt::Key_F5); },
        [](QDialog& q) {
            QTest::keyClicks(ComptoirDeTest::dans(q, "sedtCant"), "5");
            QTest::keyClick(ComptoirDeTest::dans(q, "sedtCant"), Qt::Key_Return);
        }));
    // Quantity 5 against 3 in stock shows the alert, and payment still goes ahead.
    QVERIFY(!c->controle<QLabel>("sLabel_alerte")->isHidden()); // it never prevents the sale

    std::optional<std::pair<bool, QString>> vuParLesClients;
    QVERIFY(payer([&](QDialog& p) {
        taperPaye(p, "25000");
        c->messages().repondre(resultat::Ok);
        // Confirming closes the payment window and then opens the client window as a modal; the
        // inner pendantModal captures the invoice state while that window is up.
        QVERIFY(ComptoirDeTest::pendantModal(
            "Form_client",
            [&] { confirmer(p); },
            [&](QDialog&) {
                vuParLesClients.emplace(etat().modeFacture, etat().venteAFacturer);
                QVERIFY(!p.isVisible());
            }));
    }));
    QVERIFY(vuParLesClients);
    QCOMPARE(vuParLesClients->first, true);
    QCOMPARE(vuParLesClients->second, "1");
    // Invoice mode is on while the client window is shown and off again once it closes.
    QVERIFY(!etat().modeFacture); // the client window, closed, leaves no invoice mode behind
    // 3 in stock minus 5 sold gives −2: stock is allowed to go below zero.
    QCOMPARE(stock(c->module(), 62), -2);
    QCOMPARE(nombre("SELECT codeclient FROM tb_vente WHERE codevente=1"), 1);
}

void TestComptoir::numeroDeFactureIllisible()
{
    QVERIFY(c->ouvrir());
    c->scanner("61");
    // setText bypasses the field's input, putting a number that cannot be read as an integer.
    c->controle("sedtNumVente")->setText("12a");
    QTest::mouseClick(c->controle<QPushButton>("sbtnAcepter"), Qt::LeftButton);
    QCOMPARE(c->messages().derniere().texte, "Le numéro de facture « 12a » n'est pas un nombre entier valide.");
    QCOMPARE(c->messages().derniere().genre, genre::Avertissement);
    // Accepting is refused with a warning before the payment window opens, and no sale is put in
    // progress.
    QVERIFY(!paiement().isVisible());
    QCOMPARE(vente().panier().nombreLignes(), 1);
    QVERIFY(!etat().venteEnCours);
}

void TestComptoir::articleSupprimeAvantLePaiement()
{
    QVERIFY(c->ouvrir());
    c->scanner("61");
    c->scanner("62");
    // The article is deleted after it went into the cart, so only payment finds it missing.
    c->module().executer("DELETE FROM tb_article WHERE codearticle=61");
    QVERIFY(payer([this](QDialog& p) {
        taperPaye(p, "10000");
        confirmer(p);
        // The sale is refused with a message naming the article, and the payment window stays
        // open.
        QVERIFY(c->messages().derniere().texte.startsWith("L'article 61 n'existe plus dans le catalogue"));
        QVERIFY(p.isVisible());
    }));
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_vente"), 0);
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_detailvente_art"), 0);
    // Nothing is written: no sale, no detail line, and article 62 keeps its 3 in stock.
    QCOMPARE(stock(c->module(), 62), 3);
    QCOMPARE(vente().panier().nombreLignes(), 2);
    QCOMPARE(c->controle("sedtNumVente")->text(), "1");

    // Clicking the line tells the same in the alert.
    auto* grille = c->controle<QTableView>("StringGrid_liste_Vente");
    QTest::mouseClick(
        grille->viewport(), Qt::LeftButton, {}, grille->visualRect(grille->model()->index(0, 0)).center());
    QCOMPARE(c->controle<QLabel>("sLabel_alerte")->text(), "L'article 61 n'existe plus dans le catalogue");
}

// The amount paid typed as the sale window shows the total; the base refuses the write: the
// seller reads why in French before the engine's text, nothing is written and the cart stays,
// so that the same payment records the sale once the base takes writes again.
void TestComptoir::baseEnLectureSeuleAuPaiement()
{
    QVERIFY(c->ouvrir());
    c->scanner("61");
    c->scanner("62");
    const bool sqlite = c->module().moteur() == Moteur::SQLite;
    c->module().executerDirect(sqlite ? "PRAGMA query_only=ON" : "SET default_transaction_read_only=on");
    QVERIFY(payer([this](QDialog& p) {
        // 6251 is 1251 + 5000, typed in the same form as the sale window shows its total, so the
        // change is 0.
        taperPaye(p, texteTotalVente(6251));
        QCOMPARE(ComptoirDeTest::dans(p, "sCurrencyEdit_Relicat")->text(), "0");
        confirmer(p);
        const QString texte = c->messages().derniere().texte;
        // The message begins in French and then carries the engine's own text after its label.
        QVERIFY2(texte.startsWith("La base de données ne peut pas être modifiée"), qPrintable(texte));
        QVERIFY2(texte.contains("Message de la base de données : "), qPrintable(texte));
        QVERIFY(p.isVisible());
        QTest::mouseClick(ComptoirDeTest::dans<QPushButton>(p, "sbtn_modifier"), Qt::LeftButton);
    }));
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_vente"), 0);
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_detailvente_art"), 0);
    QCOMPARE(stock(c->module(), 62), 3);
    QCOMPARE(vente().panier().nombreLignes(), 2);

    // Writes are allowed again on the same session before the same cart is paid a second time.
    c->module().executerDirect(sqlite ? "PRAGMA query_only=OFF" : "SET default_transaction_read_only=off");
    c->messages().repondre(resultat::Non); // no invoice
    QVERIFY(payer([](QDialog& p) {
        // The amount typed with a space between thousands is read as 6251 too.
        taperPaye(p, "6 251");
        confirmer(p);
        QVERIFY(!p.isVisible());
    }));
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_vente"), 1);
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_detailvente_art"), 2);
    // Only the second payment was recorded: one sale with two detail lines, and 62 goes from 3 to
    // 2.
    QCOMPARE(stock(c->module(), 62), 2);
    QCOMPARE(vente().panier().nombreLignes(), 0);
}

void TestComptoir::annulationDepuisLePaiement()
{
    QVERIFY(c->ouvrir());
    c->scanner("61");
    // Each call queues two answers before "sbtn_cancel": Ok for the payment window's question,
    // then `reponseVente` for the second question; capturing by reference holds since payer runs
    // at once.
    const auto annuler = [this](quint16 reponseVente) {
        return payer([&](QDialog& p) {
            c->messages().repondre(resultat::Ok);
            c->messages().repondre(reponseVente);
            QTest::mouseClick(ComptoirDeTest::dans<QPushButton>(p, "sbtn_cancel"), Qt::LeftButton);
            QVERIFY(!p.isVisible());
        });
    };
    QVERIFY(annuler(resultat::Non));
    // Both questions have the same text; the first offers Ok and Annuler.
    QCOMPARE(c->messages().textes().mid(0, 2),
             QStringList({"Voulez-vous annuler cette vente?", "Voulez-vous annuler cette vente?"}));
    QCOMPARE(c->messages().demandes().at(0).boutons, bouton::Ok | bouton::Annuler);
    QVERIFY(vente().isVisible());
    // Non to the second question closes only the payment window; the sale window and its line
    // stay.
    QCOMPARE(vente().panier().nombreLignes(), 1);

    QVERIFY(annuler(resultat::Oui));
    // Oui cancels the whole sale: the sale window hides, the cart empties and nothing is recorded.
    QVERIFY(!vente().isVisible());
    QVERIFY(vente().panier().estVide());
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_vente"), 0);
}

void TestComptoir::menuFacturer()
{
    // The program's own windows: "Ventes" › "Facturer" of the main window opens the sale window.
    Programme programme([] {});
    // The real main window of the program; its sale window already exists among its children
    // before any command runs.
    TForm_princ& principale = programme.principale();
    QVERIFY(principale.findChild<TForm_Vente*>());
    // Run from the main window's command, the sale window comes up modal, unlike the modeless one
    // opened by ouvrir, and pendantModal rejects it after the number is checked.
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Vente",
        [&] { principale.executer(Commande::Facturer); },
        [](QDialog& v) { QCOMPARE(ComptoirDeTest::dans(v, "sedtNumVente")->text(), "1"); }));
}

TALVEX_TEST_FENETRES(TestComptoir)

#include "tst_comptoir.moc"
