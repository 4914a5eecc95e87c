// The catalogue's windows: the article list and its editor in its three modes, the article
// search, the report options and the categories, driven as a user would, on a fresh shop.

#include "support/boutiquedetest.h"
#include "support/fenetresdetest.h"
#include "support/impressions.h"

#include "catalogue/fenetrescatalogue.h"
#include "catalogue/formactcategorie.h"
#include "catalogue/formarticles.h"
#include "catalogue/formfindarticle.h"
#include "catalogue/forminsertarticles.h"
#include "catalogue/formoptionart.h"
#include "core/etat.h"
#include "core/journal.h"
#include "core/modelecatalogue.h"
#include "core/panierapprov.h"
#include "kit/champdate.h"
#include "kit/grouperadio.h"
#include "reports/moteurrapports.h"
#include "shell/formprinc.h"
#include "supplies/formapprov.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// Lets QTest::addColumn and QFETCH store VarianteArticles in a data table.
Q_DECLARE_METATYPE(talvex::VarianteArticles)

using namespace talvex;
using namespace talvex::test;

namespace {

// The editor's fields as a user fills them; a date given as "" is left blank.
struct Saisie
{
    // Prices, stock and code are text, so malformed entries can be typed; the category goes in as
    // edit text, so a name missing from the list can be tried.
    QString code, nom, description, achat, vente, categorie, stockMin;
    QDate fab, exp;
};

} // namespace

// Each test gets a new ProgrammeDeTest from init, with categories BOISSONS and ALIMENTATION
// written first, so they get codes 1 and 2. Article rows default to category 1, BOISSONS.
class TestCatalogueFenetres : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgrammeDeTest> p;

    TForm_Articles& liste() { return *p->principale().fenetre<TForm_Articles>(); }
    // The incident text of the session row; an empty result means no action was journaled, and
    // "-Aj art 6111" is the record of an article creation.
    QString journal() { return colonne::texte(p->module().valeurUnique("SELECT incident FROM tb_session")); }
    // The first value of the query as an integer; used for counts and for single column values
    // alike.
    qint64 compter(const QString& sql, const QVariantList& v = {})
    {
        return colonne::entier(p->module().valeurUnique(sql, v));
    }
    // Writes straight to the table: prices 100 and 150, minimum stock 2, made 2025-01-01 and
    // expiring 2027-01-01. valide() matches these dates and prices.
    void article(qint64 code, const QString& nom, int stock = 0, int categorie = 1)
    {
        p->module().executer("INSERT INTO tb_article (codearticle, nom, description, prixachatuniataire, "
                             "prixventeunitaire, categorie, cantstock, cantstockmin, datefab, dateexp) "
                             "VALUES (?, ?, 'desc', 100, 150, ?, ?, 2, '2025-01-01 00:00:00', '2027-01-01 00:00:00')",
                             {code, nom, categorie, stock});
    }
    void categorie(const QString& description)
    {
        p->module().executer("INSERT INTO tb_categorie (description) VALUES (?)", {description});
    }
    // rafraichir comes before show so the grid reads rows inserted after the window was built;
    // waiting for exposure lets later clicks land.
    void montrerListe()
    {
        liste().rafraichir();
        liste().show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste()));
    }
    TFormActCategorie& fenetreCategories()
    {
        auto& fenetre = *p->principale().fenetre<TFormActCategorie>();
        fenetre.show();
        // QVERIFY returns from its function on failure, which a function returning a reference
        // cannot do; inside this void lambda it can.
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        }();
        return fenetre;
    }
    // "Ajouter" on the navigator: the editor of the new row, which has the focus.
    static QLineEdit* ajouterCategorie(TFormActCategorie& fenetre)
    {
        QTest::mouseClick(FenetresDeTest::dans<QToolButton>(fenetre, "nbInsert"), Qt::LeftButton);
        // Null when the focus did not land on a line edit; callers check with QVERIFY.
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    // Enter in the row being typed; the grid writes it once the key is handled.
    static void entrer(QLineEdit* editeur)
    {
        QTest::keyClick(editeur, Qt::Key_Return);
        // Lets the row write that follows the key run before the test reads the table.
        QCoreApplication::processEvents();
    }
    static QStringList textesGrille(const TFormActCategorie& fenetre)
    {
        QStringList textes;
        // Reads column 0 of every row the grid's model holds.
        const QAbstractItemModel& modele = *fenetre.grille().model();
        for (int ligne = 0; ligne < modele.rowCount(); ++ligne)
            textes << modele.index(ligne, 0).data().toString();
        return textes;
    }
    // Triggers the named QAction directly, without opening the menu.
    void declencher(QWidget& fenetre, const char* action) { FenetresDeTest::dans<QAction>(fenetre, action)->trigger(); }
    static void remplir(QDialog& d, const Saisie& s)
    {
        FenetresDeTest::dans<QLineEdit>(d, "edtcode")->setText(s.code);
        FenetresDeTest::dans<QLineEdit>(d, "edtnom")->setText(s.nom);
        FenetresDeTest::dans<QLineEdit>(d, "edtdescript")->setText(s.description);
        FenetresDeTest::dans<QLineEdit>(d, "edtprixachat")->setText(s.achat);
        FenetresDeTest::dans<QLineEdit>(d, "edtprixvente")->setText(s.vente);
        // setEditText, so a category that is not in the list can be typed.
        FenetresDeTest::dans<QComboBox>(d, "sComboBoxCatego")->setEditText(s.categorie);
        FenetresDeTest::dans<QLineEdit>(d, "edtstockin")->setText(s.stockMin);
        FenetresDeTest::dans<TChampDate>(d, "sDateEditFab")->setDate(s.fab);
        FenetresDeTest::dans<TChampDate>(d, "sDateEditExp")->setDate(s.exp);
    }
    static Saisie valide()
    {
        // Code 6111 is free, sale 150 is not under purchase 100, manufacture comes before expiry,
        // and BOISSONS exists. Each creationRefusee row changes one field from this.
        return {"6111", "Savon", "Pain", "100", "150", "BOISSONS", "3", QDate(2025, 1, 1), QDate(2027, 1, 1)};
    }

private slots:
    void init()
    {
        p = std::make_unique<ProgrammeDeTest>();
        // Opens the current session "1", which gives journal() a session row to read.
        ouvrirSessionCourante("1");
        categorie("BOISSONS");
        categorie("ALIMENTATION");
    }
    // Dropping the program means the next test starts from a fresh shop.
    void cleanup() { p.reset(); }

    void listeEnOrdreDesCodes();
    void creerDepuisLaListe();
    void dateTapeeDansUnChampVide();
    void creationRefusee_data();
    void creationRefusee();
    void modifier();
    void modificationDateEgale();
    void modificationPrixIntacts();
    void modificationArticleDisparu();
    void supprimer();
    void rechercher();
    void creerDepuisApprov();
    void periodeArticle_data();
    void periodeArticle();
    void optionsVariantes_data();
    void optionsVariantes();
    void optionsMessages();
    void categories();
    void categoriesTapeesALaSuite_data();
    void categoriesTapeesALaSuite();
    void categorieRefuseeResteEnSaisie();
    void fermerAvecUneLigneEnSaisie_data();
    void fermerAvecUneLigneEnSaisie();
    void categorieImpressionVide();
    void entreesDuMenu();
};

void TestCatalogueFenetres::listeEnOrdreDesCodes()
{
    // Inserted as 30, 7, 6111000000007. Numeric order gives 7, 30, 6111000000007, whereas text
    // order would put "7" last; the 13-digit code also needs 64-bit integers.
    article(30, "C");
    article(7, "A");
    article(6111000000007, "B");
    montrerListe();
    // The tester checks the model's consistency for as long as it lives.
    QAbstractItemModelTester verif(&liste().modele(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(liste().modele().rowCount(), 3);
    QCOMPARE(liste().modele().code(0), QString("7"));
    QCOMPARE(liste().modele().code(2), QString("6111000000007"));
    QCOMPARE(liste().modele().headerData(9, Qt::Horizontal).toString(), QString("D. EXPIRE."));
    // Dates are shown as dd/MM/yyyy, so 2027-01-01 reads 01/01/2027.
    QCOMPARE(liste().modele().texte(0, TModeleCatalogue::DateExp), QString("01/01/2027"));
    QCOMPARE(liste().windowTitle(), QString("Gestion des articles stockés"));
}

void TestCatalogueFenetres::creerDepuisLaListe()
{
    article(7, "A");
    montrerListe();
    // The first callable opens the modal window; the second acts on that window while it is open.
    p->pendantModal([this] { declencher(liste(), "Ajouter1"); },
                    [&](QDialog& d) {
                        QCOMPARE(d.windowTitle(), QString("Insertion d' un nouvel article"));
                        QCOMPARE(FenetresDeTest::dans<QGroupBox>(d, "sGroupBox1")->title(), QString("Nouvel article"));
                        auto* stock = FenetresDeTest::dans<QLineEdit>(d, "edtstock");
                        QCOMPARE(stock->text(), QString("0"));
                        QVERIFY(stock->isReadOnly());
                        // Categories from Z to A.
                        auto* choix = FenetresDeTest::dans<QComboBox>(d, "sComboBoxCatego");
                        // The categories are listed from Z to A, so BOISSONS comes before
                        // ALIMENTATION.
                        QCOMPARE(choix->itemText(0), QString("BOISSONS"));
                        QCOMPARE(choix->itemText(1), QString("ALIMENTATION"));
                        remplir(d, valide());
                        QTest::mouseClick(FenetresDeTest::dans<QPushButton>(d, "sBitBtn_inserer"), Qt::LeftButton);
                        QVERIFY(!d.isVisible());
                    });
    // A creation asks no confirmation and shows no box.
    QCOMPARE(p->messages().textes(), QStringList {});
    QCOMPARE(compter("SELECT categorie FROM tb_article WHERE codearticle=6111"), 1);
    // The list's current row follows to the article just created.
    QCOMPARE(liste().modele().code(liste().ligneCourante()), QString("6111"));
    QCOMPARE(journal(), QString("-Aj art 6111"));
}

// A blank date field takes a date typed with the keyboard, and Delete blanks it again.
void TestCatalogueFenetres::dateTapeeDansUnChampVide()
{
    auto& editeur = *p->principale().fenetre<TForm_insertArticles>();
    editeur.Load_forme(TForm_insertArticles::Nouveau);
    editeur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editeur));
    auto* fab = FenetresDeTest::dans<TChampDate>(editeur, "sDateEditFab");
    QVERIFY(!fab->date().isValid());
    fab->setFocus();
    // Typed as day, month, year: 15 March 2026.
    QTest::keyClicks(fab, "15032026");
    QCOMPARE(fab->date(), QDate(2026, 3, 15));
    QTest::keyClick(fab, Qt::Key_Delete);
    QVERIFY(!fab->date().isValid());
    // Its calendar opens on today, not on the day that stands for no date.
    QTest::mouseClick(fab, Qt::LeftButton, {}, QPoint(fab->width() - 4, fab->height() / 2));
    QCOMPARE(fab->calendarWidget()->selectedDate(), p->maintenant.date());
    QVERIFY(fab->calendarWidget()->isVisible());
    fab->calendarWidget()->window()->hide();
    // Hiding the popup leaves the field holding the day the calendar showed, today.
    QCOMPARE(fab->date(), p->maintenant.date());
    editeur.reject();
}

void TestCatalogueFenetres::creationRefusee_data()
{
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row gives the field changed from valide(), its new value, the only message expected and
    // the object name of the field that must end with the focus.
    QTest::newRow("code vide") << "code"
                               << ""
                               << "Saisir le code de l'article s'il vous plait"
                               << "edtcode";
    QTest::newRow("code a lettres") << "code"
                                    << "61A"
                                    << "Le code de l'article ne doit contenir que des chiffres, 18 au plus"
                                    << "edtcode";
    // Thirty digits, beyond the eighteen allowed.
    QTest::newRow("code de 30 chiffres") << "code" << QString(30, '1')
                                         << "Le code de l'article ne doit contenir que des chiffres, 18 au plus"
                                         << "edtcode";
    QTest::newRow("code pris") << "code"
                               << "7"
                               << "Ce code est déjà attribué à un autre article"
                               << "edtcode";
    // Two separators, a value that overflows a double, and a negative value all count as a bad
    // format.
    QTest::newRow("prix 12,5,0") << "achat"
                                 << "12,5,0"
                                 << "Le format du prix d'achat n'est pas correct"
                                 << "edtprixachat";
    QTest::newRow("prix 1e400") << "vente"
                                << "1e400"
                                << "Le format du prix de vente n'est pas correct"
                                << "edtprixvente";
    QTest::newRow("prix -3") << "achat"
                             << "-3"
                             << "Le format du prix d'achat n'est pas correct"
                             << "edtprixachat";
    QTest::newRow("prix au-delà de la borne") << "achat"
                                              << "100.000.000.000"
                                              << "Le prix ne peut pas dépasser 99.999.999.999 FCFA."
                                              << "edtprixachat";
    // A sale price of 90 is under the purchase price of 100.
    QTest::newRow("vente sous achat") << "vente"
                                      << "90"
                                      << "Le prix de vente ne doit pas être inferieur au prix d'achat"
                                      << "edtprixvente";
    // Expiry equal to the 2025-01-01 manufacture date is refused as well.
    QTest::newRow("dates egales") << "exp"
                                  << "2025-01-01"
                                  << "La date de fabrication ne doit pas être postérieure à la date d'expiration"
                                  << "sDateEditExp";
    QTest::newRow("categorie inconnue") << "categorie"
                                        << "INCONNUE"
                                        << "Choisissez la catégorie de l'article dans la liste"
                                        << "sComboBoxCatego";
    // An overlong description puts the focus on the name field, not on the description.
    QTest::newRow("description de 10000")
        << "description" << QString(10000, 'x') << "Le nom et la description ne doivent pas dépasser 255 caractères"
        << "edtnom";
    // A name of blanks would be stored empty.
    QTest::newRow("nom de blancs") << "nom"
                                   << "   "
                                   << "Saisissez le nom de l'article s'il vous plait"
                                   << "edtnom";
    QTest::newRow("description avec un NUL")
        << "description" << QString("Pa") + QChar(0) + "in" << texteCaractereControle() << "edtdescript";
}

void TestCatalogueFenetres::creationRefusee()
{
    QFETCH(QString, champ);
    QFETCH(QString, valeur);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    article(7, "A");
    montrerListe();
    Saisie s = valide();
    // Maps the row's field name onto one member of the entry; "exp" is parsed as an ISO date.
    if (champ == "code")
        s.code = valeur;
    else if (champ == "achat")
        s.achat = valeur;
    else if (champ == "vente")
        s.vente = valeur;
    else if (champ == "exp")
        s.exp = QDate::fromString(valeur, Qt::ISODate);
    else if (champ == "categorie")
        s.categorie = valeur;
    else if (champ == "description")
        s.description = valeur;
    else if (champ == "nom")
        s.nom = valeur;
    p->pendantModal([this] { declencher(liste(), "Ajouter1"); },
                    [&](QDialog& d) {
                        remplir(d, s);
                        QTest::mouseClick(FenetresDeTest::dans<QPushButton>(d, "sBitBtn_inserer"), Qt::LeftButton);
                        // The editor stays open, the right field has the focus, and the name is
                        // left as it was entered.
                        QVERIFY(d.isVisible());
                        QCOMPARE(d.focusWidget() ? d.focusWidget()->objectName() : QString(), focus);
                        QCOMPARE(FenetresDeTest::dans<QLineEdit>(d, "edtnom")->text(), s.nom);
                    });
    QCOMPARE(p->messages().textes(), QStringList {message});
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_article"), 1);
    // Nothing is written or journaled: article 7 is still the only row.
    QCOMPARE(journal(), QString());
}

void TestCatalogueFenetres::modifier()
{
    article(7, "A", 12);
    article(8, "B");
    // A sale line on article 7, which must follow the article when its code changes to 70.
    p->module().executer("INSERT INTO tb_detailvente_art (codearticle, codevente, cantart, prixventeunitaire) "
                         "VALUES (7, 1, 2, 150)");
    montrerListe();
    liste().choisir(0);
    // Answers the next confirmation in advance. The messages below show that the modification
    // editor confirms before it checks the name, so a second answer is queued for the second try.
    p->messages().repondre(resultat::Oui);
    p->pendantModal([this] { declencher(liste(), "Modifier1"); },
                    [&](QDialog& d) {
                        QCOMPARE(d.windowTitle(), QString("Modification de l'article"));
                        QCOMPARE(FenetresDeTest::dans<QLineEdit>(d, "edtnom")->text(), QString("A"));
                        QCOMPARE(FenetresDeTest::dans<QComboBox>(d, "sComboBoxCatego")->currentText(),
                                 QString("BOISSONS"));
                        QCOMPARE(FenetresDeTest::dans<QLineEdit>(d, "edtstock")->text(), QString("12"));
                        // Stock cannot be edited in modification.
                        QVERIFY(!FenetresDeTest::dans<QLineEdit>(d, "edtstock")->isEnabled());
                        // A blank name is refused, then a new code and name are kept.
                        FenetresDeTest::dans<QLineEdit>(d, "edtnom")->setText("  ");
                        QTest::mouseClick(FenetresDeTest::dans<QPushButton>(d, "sBitBtn_inserer"), Qt::LeftButton);
                        QVERIFY(d.isVisible());
                        p->messages().repondre(resultat::Oui);
                        FenetresDeTest::dans<QLineEdit>(d, "edtnom")->setText("Nouveau");
                        FenetresDeTest::dans<QLineEdit>(d, "edtcode")->setText("70");
                        QTest::mouseClick(FenetresDeTest::dans<QPushButton>(d, "sBitBtn_inserer"), Qt::LeftButton);
                        QVERIFY(!d.isVisible());
                    });
    QCOMPARE(p->messages().textes(),
             (QStringList {"Voulez-vous guarder les modifications?",
                           "Saisissez le nom de l'article s'il vous plait",
                           "Voulez-vous guarder les modifications?"}));
    // Stock 12 stays with the article under its new code, and the sale line moves with it.
    QCOMPARE(compter("SELECT cantstock FROM tb_article WHERE codearticle=70 AND nom='Nouveau'"), 12);
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_detailvente_art WHERE codearticle=70"), 1);
    QCOMPARE(liste().modele().code(liste().ligneCourante()), QString("70"));
    QCOMPARE(journal(), QString("-mod art 70"));
}

// Prices with decimals, shown in the editor and saved untouched, are stored as they were.
void TestCatalogueFenetres::modificationPrixIntacts()
{
    article(7, "A");
    p->module().executer("UPDATE tb_article SET prixachatuniataire=?, prixventeunitaire=? WHERE codearticle=7",
                         {1.125, 1234567.25});
    montrerListe();
    liste().choisir(0);
    p->messages().repondre(resultat::Oui);
    p->pendantModal([this] { declencher(liste(), "Modifier1"); },
                    [&](QDialog& d) {
                        // Decimals are shown with a comma, and the three decimals of 1.125 are
                        // kept.
                        QCOMPARE(FenetresDeTest::dans<QLineEdit>(d, "edtprixachat")->text(), QString("1,125"));
                        QCOMPARE(FenetresDeTest::dans<QLineEdit>(d, "edtprixvente")->text(), QString("1234567,25"));
                        QTest::mouseClick(FenetresDeTest::dans<QPushButton>(d, "sBitBtn_inserer"), Qt::LeftButton);
                        QVERIFY(!d.isVisible());
                    });
    // Saving without edits writes the prices back unrounded.
    QCOMPARE(colonne::reel(p->module().valeurUnique("SELECT prixachatuniataire FROM tb_article")), 1.125);
    QCOMPARE(colonne::reel(p->module().valeurUnique("SELECT prixventeunitaire FROM tb_article")), 1234567.25);
}

void TestCatalogueFenetres::modificationDateEgale()
{
    article(7, "A");
    montrerListe();
    liste().choisir(0);
    p->messages().repondre(resultat::Oui);
    p->pendantModal([this] { declencher(liste(), "Modifier1"); },
                    [&](QDialog& d) {
                        // Setting expiry to the manufacture date must be refused, and the stored
                        // expiry must stay after 2026.
                        FenetresDeTest::dans<TChampDate>(d, "sDateEditExp")->setDate(QDate(2025, 1, 1));
                        QTest::mouseClick(FenetresDeTest::dans<QPushButton>(d, "sBitBtn_inserer"), Qt::LeftButton);
                        QVERIFY(d.isVisible());
                    });
    QCOMPARE(p->messages().derniere().texte,
             QString("La date de fabrication ne doit pas être postérieure à la date d'expiration"));
    QCOMPARE(p->messages().derniere().sorte, DemandeMessage::Sorte::Dialogue);
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_article WHERE dateexp > '2026-01-01'"), 1);
}

void TestCatalogueFenetres::modificationArticleDisparu()
{
    article(7, "A");
    article(8, "B");
    montrerListe();
    liste().choisir(0);
    p->messages().repondre(resultat::Oui);
    QVERIFY(p->pendantModal([this] { declencher(liste(), "Modifier1"); },
                            [&](QDialog& d) {
                                // Another workstation deletes it meanwhile.
                                p->module().executer("DELETE FROM tb_article WHERE codearticle=7");
                                FenetresDeTest::dans<QLineEdit>(d, "edtnom")->setText("Nouveau");
                                QTest::mouseClick(FenetresDeTest::dans<QPushButton>(d, "sBitBtn_inserer"),
                                                  Qt::LeftButton);
                                // After the confirmation, the editor closes on the "n'existe plus"
                                // message, nothing is journaled, and the list is refreshed to the
                                // one row left.
                                QVERIFY(!d.isVisible());
                            }));
    QCOMPARE(
        p->messages().textes(),
        (QStringList {"Voulez-vous guarder les modifications?", "Cet article n'existe plus dans la base de données"}));
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_article"), 1);
    QCOMPARE(journal(), QString());
    QCOMPARE(liste().modele().rowCount(), 1);
}

void TestCatalogueFenetres::supprimer()
{
    article(7, "Savon");
    article(8, "Sucre");
    p->module().executer("INSERT INTO tb_detailvente_art (codearticle, codevente, cantart, prixventeunitaire) "
                         "VALUES (7, 1, 2, 150), (7, 2, 1, 150)");
    p->module().executer("INSERT INTO tb_detailapprov_art (codeapprov, codearticle, prixachatunitaire, cantapprov) "
                         "VALUES (4, 7, 100, 10)");
    montrerListe();
    liste().choisir(0);
    p->messages().repondre(resultat::Oui);
    declencher(liste(), "Eliminer1");
    // Savon has two sales and one supply, so the refusal names both counts and nothing is deleted.
    QCOMPARE(p->messages().textes(),
             (QStringList {"Voulez-vous supprimer cet article Savon?",
                           "L'article Savon ne peut pas être supprimé : il figure dans 2 vente(s) et 1 "
                           "approvisionnement(s)."}));
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_article"), 2);

    // oublier forgets the recorded messages, so the next comparisons count only new ones.
    p->messages().oublier();
    liste().choisir(1);
    // The list's delete button goes through the same confirmation: Non keeps Sucre, Oui deletes
    // it.
    p->messages().repondre(resultat::Non);
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(liste(), "sbtnDelete"), Qt::LeftButton);
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_article"), 2);
    p->messages().repondre(resultat::Oui);
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(liste(), "sbtnDelete"), Qt::LeftButton);
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_article"), 1);
    QCOMPARE(liste().modele().rowCount(), 1);
    // Deletion is journaled with the article's name, where creation and modification use its code.
    QCOMPARE(journal(), QString("-Del art Sucre"));
}

void TestCatalogueFenetres::rechercher()
{
    article(30, QString::fromUtf8("éclair"));
    article(1150, "Savonnette");
    article(6111, "savon");
    montrerListe();
    // critere and comparaison are indexes of the two radio groups; the result is the code of the
    // list's current row once the dialog closed.
    auto cherche = [&](int critere, int comparaison, const QString& mot) {
        p->pendantModal([this] { declencher(liste(), "Rechercher1"); },
                        [&](QDialog& d) {
                            QCOMPARE(d.windowTitle(), QString("Recherche d'articles"));
                            FenetresDeTest::dans<TGroupeRadio>(d, "sRadioGroupCritere")->setItemIndex(critere);
                            FenetresDeTest::dans<TGroupeRadio>(d, "sRadioGroupCritere2")->setItemIndex(comparaison);
                            auto* champ = FenetresDeTest::dans<QLineEdit>(d, "edtFinded");
                            champ->clear();
                            QTest::keyClicks(champ, mot);
                            QTest::keyClick(champ, Qt::Key_Return);
                        });
        return liste().modele().code(liste().ligneCourante());
    };
    // "SAVON" lands on 6111 named "savon", not on 1150 "Savonnette".
    QCOMPARE(cherche(1, 2, "SAVON"), QString("6111"));
    QCOMPARE(cherche(0, 0, "11"), QString("1150"));
    // Every article has the description "desc", so "esc" matches all three, and the first in code
    // order, 30, is chosen.
    QCOMPARE(cherche(2, 1, "esc"), QString("30"));
    p->messages().oublier();
    QCOMPARE(cherche(1, 0, QString::fromUtf8("ÉCLAIR")), QString("6111")); // none: the last row
    QCOMPARE(p->messages().textes(),
             QStringList {"Cet article n'existe pas. Veuillez recommencer la recherche avec d'autre critère"});
    p->messages().oublier();
    // An empty word is refused with its own message.
    cherche(1, 0, "");
    QCOMPARE(p->messages().textes(), QStringList {"Saisissez le mot à chercher s'il vous plait"});
}

// The supply window's "Article" button: the editor for a new article; its code then waits
// in the code field for Enter, the cart untouched until then.
void TestCatalogueFenetres::creerDepuisApprov()
{
    article(7, "A", 4);
    auto& approv = *p->principale().fenetre<TForm_Approv>();
    approv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&approv));
    auto* code = FenetresDeTest::dans<QLineEdit>(approv, "sedtCodeArticle");
    auto* bouton = FenetresDeTest::dans<QPushButton>(approv, "sbtnNewArticle");
    const auto cliquer = [bouton] {
        QTest::mouseClick(bouton, Qt::LeftButton);
    };

    // Waits for the dialog named Form_insertArticles; rejecting it leaves the code field empty.
    QVERIFY(p->pendantModal("Form_insertArticles", cliquer, [](QDialog& d) { d.reject(); }));
    QCOMPARE(code->text(), QString());
    QVERIFY(p->pendantModal("Form_insertArticles", cliquer, [&](QDialog& d) {
        QCOMPARE(FenetresDeTest::dans<QGroupBox>(d, "sGroupBox1")->title(), QString("Nouvel article"));
        QCOMPARE(FenetresDeTest::dans<QLineEdit>(d, "edtstock")->text(), QString("0"));
        remplir(d, valide());
        QTest::mouseClick(FenetresDeTest::dans<QPushButton>(d, "sBitBtn_inserer"), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }));
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_article WHERE codearticle=6111"), 1);
    QCOMPARE(journal(), QString("-Aj art 6111"));
    QCOMPARE(code->text(), QString("6111"));
    // The code is selected, so the next scan types over it.
    QCOMPARE(code->selectedText(), QString("6111"));
    QVERIFY(approv.panier().estVide());

    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(approv.panier().nombreLignes(), 1);
    QCOMPARE(approv.panier().ligne(0).codearticle, QString("6111"));
    // The new article entered the cart with stock 0; no line was added before Enter.
    QCOMPARE(approv.panier().ligne(0).stockAnterieur, 0);
    // A code scanned over the one waiting replaces it.
    QVERIFY(p->pendantModal("Form_insertArticles", cliquer, [&](QDialog& d) {
        Saisie s = valide();
        s.code = "6112";
        remplir(d, s);
        QTest::mouseClick(FenetresDeTest::dans<QPushButton>(d, "sBitBtn_inserer"), Qt::LeftButton);
    }));
    // Typing "7" replaces the selected "6112", so the cart gets article 7 with its stock of 4.
    QTest::keyClicks(code, "7");
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(approv.panier().nombreLignes(), 2);
    QCOMPARE(approv.panier().ligne(1).codearticle, QString("7"));
    QCOMPARE(approv.panier().ligne(1).stockAnterieur, 4);
    QCOMPARE(p->messages().textes(), QStringList {});
    // Empties the cart and hides the window, so nothing stays open for later tests.
    approv.viderApprovisionnement();
    approv.hide();
}

// "Les Rentrées" and "Les sorties" of the selected article: the period window, then the
// article's supplies or sales over that period.
void TestCatalogueFenetres::periodeArticle_data()
{
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QString>("rapport");
    // Each row gives the object name of the list's menu entry and the report expected.
    QTest::newRow("rentrees") << "LesRentres1"
                              << "Report_approv_unArt";
    QTest::newRow("sorties") << "Lessorties1"
                             << "Report_venteUnArticle";
}

void TestCatalogueFenetres::periodeArticle()
{
    QFETCH(QString, entree);
    QFETCH(QString, rapport);
    article(7, "A");
    article(30, "C");
    montrerListe();
    // Row 1 in code order is article 30, so the report is about "30".
    liste().choisir(1);
    auto* action = FenetresDeTest::dans<QAction>(liste(), entree.toLatin1().constData());
    QVERIFY(action->isEnabled());
    // Records the names of the reports printed while it lives.
    Impressions impressions;
    QVERIFY(p->pendantModal(
        "Form_Date_Selector",
        [action] { action->trigger(); },
        [](QDialog& d) {
            QTest::mouseClick(FenetresDeTest::dans<QPushButton>(d, "sBitBtn_acepter"), Qt::LeftButton);
        }));
    QCOMPARE(etat().articleRapport, QString("30"));
    QCOMPARE(impressions.noms(), QStringList {rapport});
    // Given up: no report.
    QVERIFY(p->pendantModal(
        "Form_Date_Selector", [action] { action->trigger(); }, [](QDialog& d) { d.reject(); }));
    QCOMPARE(impressions.noms(), QStringList {rapport});
}

void TestCatalogueFenetres::optionsVariantes_data()
{
    QTest::addColumn<int>("onglet");
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<int>("choix");
    QTest::addColumn<int>("compare");
    QTest::addColumn<VarianteArticles>("variante");
    QTest::addColumn<QString>("rapport");
    // Each row gives the tab, the radio group, the choice clicked, the sRadioGroup_compare index,
    // the variant expected and the report. Four stock variants share Report_art_stock, and both
    // category variants share Report_art_par_categ.
    QTest::newRow("tous") << 0 << "sRadioGroupCritereListe" << 0 << 0 << VarianteArticles::Tous
                          << "Report_liste_articles";
    QTest::newRow("par categorie") << 0 << "sRadioGroupCritereListe" << 1 << 0 << VarianteArticles::ParCategorie
                                   << "Report_art_par_categ";
    QTest::newRow("inferieur au min") << 1 << "sRadioGroup_OpStock" << 0 << 0 << VarianteArticles::SousMinimum
                                      << "Report_art_stock";
    QTest::newRow("superieur au min") << 1 << "sRadioGroup_OpStock" << 1 << 0 << VarianteArticles::AuDessusMinimum
                                      << "Report_art_stock";
    QTest::newRow("compare inferieur") << 1 << "sRadioGroup_OpStock" << 2 << 0 << VarianteArticles::SousSeuil
                                       << "Report_art_stock";
    QTest::newRow("compare superieur") << 1 << "sRadioGroup_OpStock" << 2 << 1 << VarianteArticles::AuDessusSeuil
                                       << "Report_art_stock";
    QTest::newRow("expires") << 2 << "sRadioGroupCritere" << 0 << 0 << VarianteArticles::Expires
                             << "Report_art_date_exp";
    QTest::newRow("expires par categorie")
        << 2 << "sRadioGroupCritere" << 1 << 0 << VarianteArticles::ExpiresParCategorie << "Report_art_par_categ";
    QTest::newRow("expiration a") << 2 << "sRadioGroupCritere" << 2 << 0 << VarianteArticles::ExpirantAvant
                                  << "Report_art_date_exp";
}

void TestCatalogueFenetres::optionsVariantes()
{
    QFETCH(int, onglet);
    QFETCH(QString, groupe);
    QFETCH(int, choix);
    QFETCH(int, compare);
    QFETCH(VarianteArticles, variante);
    QFETCH(QString, rapport);
    article(7, "A", 1);
    Impressions impressions;
    auto& options = *p->principale().fenetre<TForm_option_art>();
    options.show();
    options.onglets().setCurrentIndex(onglet);
    // A real click rather than setItemIndex, so the group's click handling runs, such as enabling
    // the comparison box.
    FenetresDeTest::dans<TGroupeRadio>(options, groupe.toLatin1().constData())->bouton(choix)->click();
    FenetresDeTest::dans<TGroupeRadio>(options, "sRadioGroup_compare")->setItemIndex(compare);
    if (variante == VarianteArticles::SousSeuil || variante == VarianteArticles::AuDessusSeuil)
        QTest::keyClicks(FenetresDeTest::dans<QLineEdit>(options, "sEdit_stock"), "10");
    QCOMPARE(options.variante(), variante);
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(options, "sBitBtn_accepter"), Qt::LeftButton);
    QCOMPARE(impressions.noms(), QStringList {rapport});
    // Printing leaves the options window open.
    QVERIFY(options.isVisible());
    if (variante == VarianteArticles::SousSeuil || variante == VarianteArticles::AuDessusSeuil)
        QCOMPARE(etat().seuilStock, QString("10"));
    if (variante == VarianteArticles::ExpirantAvant)
        QCOMPARE(etat().dateLimiteExpiration, p->maintenant.date().toString("dd/MM/yyyy"));
}

void TestCatalogueFenetres::optionsMessages()
{
    Impressions impressions;
    auto& options = *p->principale().fenetre<TForm_option_art>();
    options.show();
    options.onglets().setCurrentIndex(1);
    // Comparison chosen with no quantity typed; then, below, an expiry limit whose date was
    // emptied.
    FenetresDeTest::dans<TGroupeRadio>(options, "sRadioGroup_OpStock")->bouton(2)->click();
    QVERIFY(FenetresDeTest::dans<QGroupBox>(options, "sGroupBoxCompStock")->isEnabled());
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(options, "sBitBtn_accepter"), Qt::LeftButton);
    options.onglets().setCurrentIndex(2);
    FenetresDeTest::dans<TGroupeRadio>(options, "sRadioGroupCritere")->bouton(2)->click();
    QCOMPARE(FenetresDeTest::dans<TChampDate>(options, "sDateEdit_dateexp")->date(), p->maintenant.date());
    FenetresDeTest::dans<TChampDate>(options, "sDateEdit_dateexp")->vider();
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(options, "sBitBtn_accepter"), Qt::LeftButton);
    QCOMPARE(p->messages().textes(),
             (QStringList {"Entrez la quanité à comparé", "Saisissez une date de comparaison"}));
    // These boxes carry their own title, and nothing is printed.
    QCOMPARE(p->messages().derniere().titre, QString("TALVEX-QRV NORD"));
    QCOMPARE(impressions.noms(), QStringList {});
}

void TestCatalogueFenetres::categories()
{
    auto& fenetre = *p->principale().fenetre<TFormActCategorie>();
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTest::mouseClick(FenetresDeTest::dans<QToolButton>(fenetre, "nbInsert"), Qt::LeftButton);
    QCOMPARE(fenetre.etatGrille(), TFormActCategorie::Etat::Ajout);
    auto* editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editeur);
    // Typed lowercase, stored uppercase, accented letters included; with BOISSONS and ALIMENTATION
    // already present, it gets code 3.
    FenetresDeTest::taper(editeur, QString::fromUtf8("épices fines"));
    QCOMPARE(editeur->text(), QString::fromUtf8("ÉPICES FINES"));
    QTest::mouseClick(FenetresDeTest::dans<QToolButton>(fenetre, "nbPost"), Qt::LeftButton);
    QCOMPARE(fenetre.etatGrille(), TFormActCategorie::Etat::Consultation);
    QCOMPARE(colonne::texte(p->module().valeurUnique("SELECT description FROM tb_categorie WHERE code=3")),
             QString::fromUtf8("ÉPICES FINES"));

    // Deleting a category in use names how many articles carry it; they keep its number.
    article(7, "A", 0, 1);
    fenetre.grille().setCurrentIndex(fenetre.grille().model()->index(0, 0));
    p->messages().repondre(resultat::Oui);
    QTest::mouseClick(FenetresDeTest::dans<QToolButton>(fenetre, "nbDelete"), Qt::LeftButton);
    QVERIFY(p->messages().derniere().texte.contains("1 article(s) la portent"));
    // Three categories become two, while the article keeps category number 1.
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_categorie"), 2);
    QCOMPARE(compter("SELECT categorie FROM tb_article"), 1);

    Impressions impressions;
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(fenetre, "sBitBtn_print"), Qt::LeftButton);
    QCOMPARE(impressions.noms(), QStringList {"Report_list_cat"});
}

void TestCatalogueFenetres::categoriesTapeesALaSuite_data()
{
    // How the user leaves each row: Enter, or the next "Ajouter" straight away.
    QTest::addColumn<bool>("entree");
    QTest::newRow("Entree") << true;
    QTest::newRow("Ajouter") << false;
}

void TestCatalogueFenetres::categoriesTapeesALaSuite()
{
    QFETCH(bool, entree);
    TFormActCategorie& fenetre = fenetreCategories();
    // Four names with accents and lowercase, written as their uppercase forms after the two from
    // init.
    const QStringList noms = {QString::fromUtf8("hygiène"), "savons", QString::fromUtf8("épicerie fine"), "lait"};
    for (const QString& nom : noms) {
        QLineEdit* editeur = ajouterCategorie(fenetre);
        QVERIFY(editeur);
        FenetresDeTest::taper(editeur, nom);
        if (entree)
            entrer(editeur);
    }
    if (!entree) {
        // The last row is left for another one: it is written all the same.
        QTest::mouseClick(FenetresDeTest::dans<QToolButton>(fenetre, "nbFirst"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QCOMPARE(fenetre.etatGrille(), TFormActCategorie::Etat::Consultation);
    const QStringList attendues = {
        "BOISSONS", "ALIMENTATION", QString::fromUtf8("HYGIÈNE"), "SAVONS", QString::fromUtf8("ÉPICERIE FINE"), "LAIT"};
    // The table in code order and the grid must show the same six names.
    QCOMPARE(lireTextes(p->module(), "SELECT description FROM tb_categorie ORDER BY code"), attendues);
    QCOMPARE(textesGrille(fenetre), attendues);
    QCOMPARE(p->messages().textes(), QStringList {});
    // Closing asks nothing: every row is written.
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(fenetre, "sBitBtn_close"), Qt::LeftButton);
    QVERIFY(!fenetre.isVisible());
    QCOMPARE(p->messages().textes(), QStringList {});
}

void TestCatalogueFenetres::categorieRefuseeResteEnSaisie()
{
    TFormActCategorie& fenetre = fenetreCategories();
    QLineEdit* editeur = ajouterCategorie(fenetre);
    // "boissons" becomes BOISSONS, a duplicate, so the row is refused and stays open for
    // correction.
    QTest::keyClicks(editeur, "boissons");
    entrer(editeur);
    QCOMPARE(p->messages().textes(), QStringList {"Cette catégorie existe déjà"});
    // The row stays open to be corrected, and is written once it is.
    QCOMPARE(fenetre.etatGrille(), TFormActCategorie::Etat::Ajout);
    editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editeur);
    QCOMPARE(editeur->text(), "BOISSONS");
    QTest::keyClick(editeur, Qt::Key_End);
    // Typed lowercase but stored as BOISSONS FRAICHES.
    QTest::keyClicks(editeur, " fraiches");
    entrer(editeur);
    QCOMPARE(fenetre.etatGrille(), TFormActCategorie::Etat::Consultation);
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_categorie WHERE description='BOISSONS FRAICHES'"), 1);

    // Blanks name nothing; a control character is refused as well.
    p->messages().oublier();
    editeur = ajouterCategorie(fenetre);
    QTest::keyClicks(editeur, "   ");
    entrer(editeur);
    editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editeur);
    // setText rather than typing, so the NUL reaches the editor.
    editeur->setText(QString("EAU") + QChar(0) + "X");
    entrer(editeur);
    QCOMPARE(p->messages().textes(),
             (QStringList {"Saisissez la description de la catégorie s'il vous plait", texteCaractereControle()}));
    // Only BOISSONS FRAICHES was added to the two categories from init.
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_categorie"), 3);
}

void TestCatalogueFenetres::fermerAvecUneLigneEnSaisie_data()
{
    // Oui writes the row and closes, Non closes without writing, and Annuler keeps the window and
    // the row open.
    QTest::addColumn<quint16>("reponse");
    QTest::addColumn<bool>("ecrite");
    QTest::addColumn<bool>("fermee");
    QTest::newRow("Oui") << resultat::Oui << true << true;
    QTest::newRow("Non") << resultat::Non << false << true;
    QTest::newRow("Annuler") << resultat::Annuler << false << false;
}

void TestCatalogueFenetres::fermerAvecUneLigneEnSaisie()
{
    QFETCH(quint16, reponse);
    QFETCH(bool, ecrite);
    QFETCH(bool, fermee);
    TFormActCategorie& fenetre = fenetreCategories();
    QTest::keyClicks(ajouterCategorie(fenetre), "lait");
    p->messages().repondre(reponse);
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(fenetre, "sBitBtn_close"), Qt::LeftButton);
    QCOMPARE(p->messages().textes(),
             QStringList {"La catégorie « LAIT » n'est pas enregistrée. Voulez-vous l'enregistrer ?"});
    // The question offers all three answers.
    QCOMPARE(p->messages().derniere().boutons, quint16(bouton::Oui | bouton::Non | bouton::Annuler));
    QCOMPARE(compter("SELECT COUNT(*) FROM tb_categorie WHERE description='LAIT'"), ecrite ? 1 : 0);
    QCOMPARE(fenetre.isVisible(), !fermee);
    if (!fermee) {
        // Still being typed: Enter writes it.
        QCOMPARE(fenetre.etatGrille(), TFormActCategorie::Etat::Ajout);
        auto* editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editeur);
        entrer(editeur);
        QCOMPARE(compter("SELECT COUNT(*) FROM tb_categorie WHERE description='LAIT'"), 1);
    } else {
        // Opened again, the window shows the table as it is.
        fenetre.show();
        // Reopened, the grid shows two rows, or three when LAIT was written.
        QCOMPARE(textesGrille(fenetre).size(), ecrite ? 3 : 2);
    }
}

void TestCatalogueFenetres::categorieImpressionVide()
{
    // Empties the table, so printing finds nothing to list.
    p->module().executer("DELETE FROM tb_categorie");
    auto& fenetre = *p->principale().fenetre<TFormActCategorie>();
    fenetre.show();
    Impressions impressions;
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(fenetre, "sBitBtn_print"), Qt::LeftButton);
    QCOMPARE(p->messages().textes(), QStringList {"Pas de catégorie dans la base de données "});
    QCOMPARE(impressions.noms(), QStringList {});
}

void TestCatalogueFenetres::entreesDuMenu()
{
    // Logs in as admin before the main window's menu entries are used.
    p->seConnecter("admin", MOT_DE_PASSE_ADMIN);
    article(7, "A");
    p->pendantModal([this] { p->entree("AjouterModifier2")->trigger(); },
                    [](QDialog& d) {
                        QVERIFY(qobject_cast<TForm_Articles*>(&d));
                        // The article list opens already filled with the one article.
                        QCOMPARE(qobject_cast<TForm_Articles*>(&d)->modele().rowCount(), 1);
                    });
    p->pendantModal([this] { p->entree("Categorie1")->trigger(); },
                    [](QDialog& d) { QVERIFY(qobject_cast<TFormActCategorie*>(&d)); });
    p->pendantModal([this] { p->entree("Articles3")->trigger(); },
                    [](QDialog& d) { QVERIFY(qobject_cast<TForm_option_art*>(&d)); });
}

TALVEX_TEST_FENETRES(TestCatalogueFenetres)
#include "tst_catalogue.moc"
