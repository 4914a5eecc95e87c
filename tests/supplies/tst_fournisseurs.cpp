// The supplier window: searches that never show "NEANT", new and modified suppliers
// through the shared party windows, deletion handing the supplies to "NEANT", the journal
// codes, and the selection mode lasting one showing.

#include "core/journal.h"
#include "kit/grouperadio.h"
#include "parties/fenetresparties.h"
#include "support/receptiondetest.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <optional>

using namespace talvex;
using namespace talvex::test;

// Drives the supplier window through ReceptionDeTest, a fixture rebuilt before every test function
// and dropped after it, so each case starts from a fresh database with a session opened on code
// "1". The private helpers read the window's model row by row, find the grid by its object name,
// and read the incident column of the newest session, which is where the window writes its journal
// codes. Answers to message boxes are queued with repondre before the action that raises them.
// Modal dialogs go through pendantModal, which takes the action that opens the dialog and the
// steps to run inside it.
class TestFournisseurs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new fixture for each test function, built before the session is opened on it; the
        // optional lets cleanup destroy it so no supplier or session carries over to the next
        // case.
        c.emplace();
        ouvrirSessionCourante(QStringLiteral("1"));
    }
    void cleanup() { c.reset(); }

    void neantJamaisListe();
    void recherches_data();
    void recherches();
    void creation_data();
    void creation();
    void modification();
    void suppression();
    void selectionPourUneSeuleOuverture();

private:
    TForm_Fournisseur& fenetre() { return c->fournisseurs(); }
    QTableView* grille() { return ComptoirDeTest::dans<QTableView>(fenetre(), "StringGrid_Fournisseurs"); }
    // Codes in model row order, so the position of a code in this list is also its model row;
    // suppression relies on that to select a grid row.
    QStringList codesListes()
    {
        QStringList codes;
        for (int i = 0; i < fenetre().modele().rowCount(); ++i)
            codes << fenetre().modele().ligne(i)->code;
        return codes;
    }
    void montrer()
    {
        fenetre().show();
        // QVERIFY in a helper only returns from the helper: the failure is recorded, but the
        // calling test keeps running.
        QVERIFY(ComptoirDeTest::activer(fenetre()));
    }
    QString journal()
    {
        // The session with the highest code is the one opened in init, so this reads what the last
        // modification or deletion wrote; an empty text means nothing was journaled.
        return colonne::texte(c->module().valeurUnique("SELECT incident FROM tb_session ORDER BY codesession DESC"));
    }
    qint64 nombre(const QString& sql) { return test::compter(c->module(), sql); }

    // Empty between test functions; every test body dereferences it, so it depends on init having
    // run first.
    std::optional<ReceptionDeTest> c;
};

// With only NEANT in the table, showing the window lists nothing and raises the not-found message
// with a single Non button, so NEANT is kept out even of the full list.
void TestFournisseurs::neantJamaisListe()
{
    montrer();
    QCOMPARE(c->messages().derniere().texte, "Fournisseur non renconté");
    QCOMPARE(c->messages().derniere().genre, genre::Personnalise);
    QCOMPARE(c->messages().derniere().boutons, bouton::Non);
    QCOMPARE(fenetre().modele().rowCount(), 0);
}

void TestFournisseurs::recherches_data()
{
    QTest::addColumn<int>("parametre");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("critere");
    QTest::addColumn<QStringList>("noms");
    // parametre picks the field button and mode the match button; critere is the criterion number
    // the window must end up with, e.g. field 1 with mode 0 gives 2, and field 1 with mode 1 gives
    // 3.
    QTest::newRow("nom commençant") << 1 << 0 << "di" << 2 << QStringList {"Diallo"};
    QTest::newRow("nom contenant") << 1 << 1 << "o" << 3 << QStringList {"Diallo", "Zongo"};
    QTest::newRow("prénom contenant") << 2 << 1 << "a" << 5 << QStringList {"Zongo", "Diallo"};
    QTest::newRow("téléphone commençant") << 3 << 0 << "77" << 6 << QStringList {"Zongo"};
    // A prefix of NEANT must find nothing rather than the hidden supplier.
    QTest::newRow("ne trouve pas NEANT") << 1 << 0 << "NEA" << 2 << QStringList {};
}

void TestFournisseurs::recherches()
{
    QFETCH(int, parametre);
    QFETCH(int, mode);
    QFETCH(QString, texte);
    QFETCH(QStringList, noms);
    c->ajouterFournisseur("Diallo", "Awa", "699 00 11");
    c->ajouterFournisseur("Zongo", "Ali", "77 12");
    montrer();
    // Both added suppliers are listed before any search, and NEANT is not among them.
    QCOMPARE(codesListes().size(), 2);
    ComptoirDeTest::dans<TGroupeRadio>(fenetre(), "sRadioGroup_prm")->bouton(parametre)->click();
    ComptoirDeTest::dans<TGroupeRadio>(fenetre(), "sRadioGroupCTR")->bouton(mode)->click();
    QLineEdit* champ = ComptoirDeTest::dans(fenetre(), "sedtFinded");
    QTest::keyClicks(champ, texte);
    // Messages raised while the window opened are forgotten, so the empty-result case sees only
    // the message of this search.
    c->messages().oublier();
    QTest::keyClick(champ, Qt::Key_Return);
    // QTEST compares against the critere column of the current data row.
    QTEST(static_cast<int>(fenetre().critere()), "critere");
    if (noms.isEmpty()) {
        QCOMPARE(c->messages().textes(), QStringList {"Fournisseur non renconté"});
        return;
    }
    QStringList lus;
    for (int i = 0; i < fenetre().modele().rowCount(); ++i)
        lus << fenetre().modele().ligne(i)->nom;
    QCOMPARE(lus, noms);
}

void TestFournisseurs::creation_data()
{
    QTest::addColumn<QString>("nom");
    QTest::newRow("guillemets") << "O'Neil \"Fer\"";
    QTest::newRow("10 000 caractères") << QString(10000, QLatin1Char('x'));
}

void TestFournisseurs::creation()
{
    QFETCH(QString, nom);
    montrer();
    // Queued before the click because the click runs modally, and the test cannot answer once it
    // has started.
    c->messages().repondre(resultat::Oui); // add it
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_insCliente",
        [this] { QTest::mouseClick(ComptoirDeTest::dans<QPushButton>(fenetre(), "sbtn_nouveau"), Qt::LeftButton); },
        [&nom](QDialog& d) {
            QCOMPARE(d.windowTitle(), "Nouveau Fournisseur");
            ComptoirDeTest::dans(d, "sedt_nom")->setText(nom);
            ComptoirDeTest::dans(d, "sedt_prenom")->setText("Awa");
            QTest::mouseClick(ComptoirDeTest::dans<QPushButton>(d, "sbtn_acepeter"), Qt::LeftButton);
            // The name field is empty again once the supplier has been accepted.
            QVERIFY(ComptoirDeTest::dans(d, "sedt_nom")->text().isEmpty());
        }));
    QVERIFY(c->messages().textes().contains("Les données du fournisseur ont été guardées avec succès"));
    // The name is read back whole, so quotes and a 10000-character name must reach the table
    // unchanged.
    QCOMPARE(colonne::texte(c->module().valeurUnique("SELECT nom FROM tb_fournisseur WHERE prenom='Awa'")), nom);
    // The list shows it at once; creating is not journaled.
    QCOMPARE(codesListes().size(), 1);
    QCOMPARE(journal(), QString());
}

void TestFournisseurs::modification()
{
    const qint64 code = c->ajouterFournisseur("Diallo", "Awa");
    montrer();
    c->messages().repondre(resultat::Ok);
    // Double-clicking the grid's current index opens the modification dialog; with one supplier
    // listed, that index is its row.
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_mod_pers",
        [this] { emit grille()->doubleClicked(grille()->currentIndex()); },
        [](QDialog& d) {
            QCOMPARE(d.windowTitle(), "Modification des données du fournisseur");
            QLineEdit* nom = ComptoirDeTest::dans(d, "sedt_nom");
            QCOMPARE(nom->text(), "Diallo");
            nom->setText("Diallo-Ba");
            QTest::mouseClick(ComptoirDeTest::dans<QPushButton>(d, "sbtn_acepeter"), Qt::LeftButton);
        }));
    QCOMPARE(colonne::texte(c->module().valeurUnique("SELECT nom FROM tb_fournisseur WHERE codefournisseur=?", {code})),
             "Diallo-Ba");
    // The journal holds the prefix followed by the supplier's code, e.g. code 5 gives "-Mod
    // fourn.5".
    QCOMPARE(journal(), QString("-Mod fourn.%1").arg(code));
    // The window's model shows the new name without the window being reopened.
    QCOMPARE(fenetre().modele().ligne(0)->nom, "Diallo-Ba");
}

void TestFournisseurs::suppression()
{
    c->ajouterFournisseur("Zongo", "Ali");
    const qint64 code = c->ajouterFournisseur("Diallo", "Awa");
    // A supply recorded against the supplier that is about to be deleted, so the deletion has
    // something to hand over to NEANT.
    c->module().executer("INSERT INTO tb_approvisionnement (codeapprov, dateapprov, moutantapprov, codeutilsateur, "
                         "codefournisseur) VALUES (1, ?, 500, 1, ?)",
                         {valeur::jour(QDate(2024, 3, 1)), code});
    // The same supplier is also the choice of a supply awaiting confirmation, so deleting it must
    // clear that choice.
    TFournisseur choisi;
    choisi.codefournisseur = QString::number(code);
    etat().fournisseurChoisi = choisi;
    montrer();
    grille()->setCurrentIndex(grille()->model()->index(codesListes().indexOf(QString::number(code)), 0));

    // A Non answer to the confirmation leaves both suppliers listed.
    c->messages().repondre(resultat::Non);
    fenetre().Effacer1Click();
    QCOMPARE(c->messages().derniere().texte, "Voulez-vous suprimer le fournisseur selectionné?");
    QCOMPARE(codesListes().size(), 2);

    c->messages().repondre(resultat::Ok);
    fenetre().Effacer1Click();
    QCOMPARE(c->messages().derniere().texte, "Fournisseur supprimé avec succès");
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_fournisseur WHERE nom='Diallo'"), 0);
    // compter reads a whole number; here it is the supplier code the supply now points to.
    QCOMPARE(nombre("SELECT codefournisseur FROM tb_approvisionnement WHERE codeapprov=1"), c->codeNeant());
    QCOMPARE(journal(), QString("-Del Fourn.%1").arg(code));
    QCOMPARE(codesListes().size(), 1);
    // The supply waiting for its confirmation no longer names it.
    QVERIFY(!etat().fournisseurChoisi);

    // Without "NEANT", nothing is deleted.
    c->module().executer("DELETE FROM tb_fournisseur WHERE nom='NEANT'");
    c->messages().repondre(resultat::Ok);
    // Once NEANT is gone, the remaining supplier cannot be deleted, even though it has no supplies
    // of its own.
    grille()->setCurrentIndex(grille()->model()->index(0, 0));
    fenetre().Effacer1Click();
    QCOMPARE(c->messages().derniere().texte,
             "Ce fournisseur ne peut pas être supprimé car ses approvisionnements vont se perdre");
    QCOMPARE(nombre("SELECT COUNT(*) FROM tb_fournisseur"), 1);
}

// selectionner opens the window modally in selection mode. A double-click passes the row's
// supplier to the callback, stores it as the chosen supplier, hides the window and ends selection
// mode.
void TestFournisseurs::selectionPourUneSeuleOuverture()
{
    c->ajouterFournisseur("Diallo", "Awa");
    std::optional<QString> remis;
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Fournisseur",
        [this, &remis] { fenetre().selectionner([&remis](const TFournisseur& f) { remis = f.nom; }); },
        [this](QDialog& f) {
            QVERIFY(etat().modeSelectionFournisseur);
            emit grille()->doubleClicked(grille()->currentIndex());
            // The double-click has already hidden the window before this lambda returns.
            QVERIFY(!f.isVisible());
        }));
    QCOMPARE(remis, QString("Diallo"));
    QCOMPARE(etat().fournisseurChoisi->nom, "Diallo");
    QVERIFY(!etat().modeSelectionFournisseur);

    // From the menu, the same double-click opens the supplier for modification.
    QVERIFY(ComptoirDeTest::pendantModal(
        "Form_Fournisseur",
        [this] { ouvrirFournisseurs(c->principale); },
        [this](QDialog&) {
            // A nested modal: opened from the menu, the same double-click brings up the
            // modification dialog instead of selecting.
            QVERIFY(ComptoirDeTest::pendantModal(
                "Form_mod_pers", [this] { emit grille()->doubleClicked(grille()->currentIndex()); }, [](QDialog&) {}));
        }));
}

QTEST_MAIN(TestFournisseurs)
#include "tst_fournisseurs.moc"
