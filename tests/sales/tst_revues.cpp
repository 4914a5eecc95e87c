// The review windows of recorded sales and supplies, through their controls: listing,
// corrections and deletions with the stock and totals in step, their journal codes and
// messages, refusals, search, the supplies grid edited in place, a sale deleted elsewhere.

#include "core/journal.h"
#include "kit/grouperadio.h"
#include "sales/formventemod.h"
#include "supplies/formapprovmod.h"
#include "support/boutiquedetest.h"
#include "support/fenetresdetest.h"
#include "support/lignesdetest.h"

#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>

using namespace talvex;
using namespace talvex::test;

Q_DECLARE_METATYPE(GenreMouvement)

namespace {

// The three article codes that remplir creates, each starting with STOCK units; every expected
// stock in the tests is counted from STOCK.
constexpr qint64 RIZ = 6111;
constexpr qint64 HUILE = 6112;
constexpr qint64 SAVON = 6113;
constexpr qint32 STOCK = 50;

bool estVente(GenreMouvement g)
{
    return g == GenreMouvement::Vente;
}

// The stock change a line of `quantite` made when it was recorded.
qint32 effet(GenreMouvement g, qint32 quantite)
{
    // A sale took stock out and a supply brought it in, so effet(Vente, 2) is -2 and
    // effet(Approvisionnement, 2) is +2; undoing a line moves stock the other way, hence the
    // expected values written as STOCK - effet(...).
    return estVente(g) ? -quantite : quantite;
}

// Shared data for the tests that run once per kind: a single "genre" column with one sale row and
// one supply row.
void deuxGenres()
{
    // QTest can hold GenreMouvement in a column only because of the Q_DECLARE_METATYPE above.
    QTest::addColumn<GenreMouvement>("genre");
    QTest::newRow("ventes") << GenreMouvement::Vente;
    QTest::newRow("approvisionnements") << GenreMouvement::Approvisionnement;
}

} // namespace

// Each test function, and each of its data rows, gets a fresh window set and database from init;
// cleanup tears them down again.
class TestRevues : public QObject
{
    Q_OBJECT

    std::unique_ptr<FenetresDeTest> fenetres;
    // Parent of every review window that ouvrir creates, so resetting it in cleanup deletes those
    // windows; it is reset before fenetres.
    std::unique_ptr<QWidget> principale;
    TDataModule_TALVEX& m() { return fenetres->module(); }
    MessagesScriptees& messages() { return fenetres->messages(); }

    // Header table and key column for each kind; total and nombre build their queries from these
    // two.
    const char* table(GenreMouvement g) { return estVente(g) ? "tb_vente" : "tb_approvisionnement"; }
    const char* cle(GenreMouvement g) { return estVente(g) ? "codevente" : "codeapprov"; }

    // Number 7 of each kind: rice 10 at 1000, oil 2 at 2500, soap 1 at 300 (15300);
    // number 12: soap 4 at 300, on 2026-03-06; number 13 the same day: soap 1 at 300.
    void remplir()
    {
        // Each article is created with the name "article <code>" and the description "desc <code>"
        // that ouverture reads back, and with STOCK units.
        for (const qint64 code : {RIZ, HUILE, SAVON})
            ajouterArticles(m(), {{code, QString("article %1").arg(code), QString("desc %1").arg(code), 1000, STOCK}});
        // Each header is number, date, total: 15300 for number 7 is 10×1000 + 2×2500 + 1×300, and
        // 1200 for number 12 is 4×300.
        const QList<QVariantList> mouvements
            = {{7, QDate(2026, 3, 5), 15300}, {12, QDate(2026, 3, 6), 1200}, {13, QDate(2026, 3, 6), 300}};
        const QList<QVariantList> lignes
            = {{7, RIZ, 10, 1000}, {7, HUILE, 2, 2500}, {7, SAVON, 1, 300}, {12, SAVON, 4, 300}, {13, SAVON, 1, 300}};
        // The same numbers, dates and totals are written both as a sale and as a supply, so each
        // test can run on either kind with the same expectations.
        for (const QVariantList& v : mouvements) {
            const QVariant jour = valeur::jour(v.at(1).toDate());
            // The sale header keeps its date twice: as "yyyy/MM/dd" text and as the day value.
            m().executer("INSERT INTO tb_vente(codevente,sdatevente,datevente,montant,codeutilisateur,codeclient,"
                         "montant_paye,relicat) VALUES(?,?,?,?,1,1,20000,0)",
                         {v.at(0), v.at(1).toDate().toString("yyyy/MM/dd"), jour, v.at(2)});
            m().executer("INSERT INTO tb_approvisionnement(codeapprov,dateapprov,moutantapprov,codeutilsateur,"
                         "codefournisseur) VALUES(?,?,?,1,1)",
                         {v.at(0), jour, v.at(2)});
        }
        // Each line goes into both detail tables; every supply line carries the date of number 7,
        // whatever its number.
        for (const QVariantList& l : lignes) {
            m().executer("INSERT INTO tb_detailvente_art(codevente,codearticle,cantart,prixventeunitaire) "
                         "VALUES(?,?,?,?)",
                         l);
            m().executer("INSERT INTO tb_detailapprov_art(codeapprov,codearticle,cantapprov,prixachatunitaire,"
                         "dateapprov) VALUES(?,?,?,?,?)",
                         l + QVariantList {valeur::jour(QDate(2026, 3, 5))});
        }
        // Opens the current session, whose incident column journal() reads back.
        ouvrirSessionCourante("1");
    }

    // The review window of the kind, shown (modeless, so that the test drives it) and active.
    TFenetreRevue& ouvrir(GenreMouvement g)
    {
        // The window is parented to principale and is destroyed with it; callers get a reference
        // and never delete it.
        TFenetreRevue* fenetre = nullptr;
        if (estVente(g))
            fenetre = new TForm_Vente_mod(principale.get());
        else
            fenetre = new TForm_approv_mod(principale.get());
        fenetre->show();
        // Window shortcuts fire only in the active window, and raccourci relies on them.
        FenetresDeTest::activer(*fenetre);
        return *fenetre;
    }

    // Each change leaves its code here, such as "-Mod vte 7"; an empty string means that nothing
    // was recorded. This assumes tb_session holds a single row.
    QString journal() { return colonne::texte(m().valeurUnique("SELECT incident FROM tb_session")); }
    QStringList lignes(const QString& sql) { return talvex::test::lignes(m(), sql); }
    // Sales keep their total in montant and supplies in moutantapprov.
    double total(GenreMouvement g, qint64 numero)
    {
        return colonne::reel(m().valeurUnique(
            QString("SELECT %1 FROM %2 WHERE %3=?").arg(estVente(g) ? "montant" : "moutantapprov", table(g), cle(g)),
            {numero}));
    }
    // The count of headers with that number: 1 while it exists and 0 once it is deleted.
    qint64 nombre(GenreMouvement g, qint64 numero)
    {
        return talvex::test::compter(
            m(), QString("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(table(g), cle(g)), {numero});
    }
    // Reads the display text through the model, so it sees what the grid shows, with its
    // formatting.
    static QString cellule(QTableView& grille, int ligne, int colonne)
    {
        return grille.model()->index(ligne, colonne).data().toString();
    }
    // Runs a "Racourcis" entry by its shortcut.
    static void raccourci(TFenetreRevue& fenetre, const QKeySequence& touches)
    {
        // The keys go to the window itself, so they reach its shortcuts whichever child has focus.
        QTest::keySequence(&fenetre, touches);
    }

    // Opens the line correction window on line `ligne` (Ctrl+M), types the quantity and
    // price (a null price: the price as the window shows it) and saves.
    bool corriger(
        TFenetreRevue& fenetre, int ligne, const QString& quantite, const QString& prix, bool* resteOuverte = nullptr)
    {
        // The line must be selected first, because Ctrl+M corrects the selected line.
        fenetre.choisirLigne(ligne);
        // The dialog's object name depends on the kind of the listed movements.
        const char* nom = estVente(fenetre.mouvements().liste().genre()) ? "Form_vente_mod_art" : "Form_approv_mod_art";
        // pendantModal runs the first lambda and, while the named dialog is up, the second;
        // callers check the result with QVERIFY.
        return FenetresDeTest::pendantModal(
            nom,
            [&] { raccourci(fenetre, QKeySequence("Ctrl+M")); },
            [&](QDialog& correction) {
                auto* champQuantite = FenetresDeTest::dans(correction, "sedt_cant");
                // The field is cleared first so that the typed quantity replaces the shown one; an
                // empty quantite leaves it empty.
                champQuantite->clear();
                QTest::keyClicks(champQuantite, quantite);
                // The price as stored (a sale price with decimals cannot be typed).
                auto* champPrix = FenetresDeTest::dans(correction, "sedt_prixachat");
                if (!prix.isNull()) {
                    // setText does not emit textEdited, so the signal is emitted by hand to make
                    // the window react as it would to typing.
                    champPrix->setText(prix);
                    emit champPrix->textEdited(prix);
                }
                QTest::mouseClick(FenetresDeTest::dans<QPushButton>(correction, "sbtn_acepter"), Qt::LeftButton);
                // Read after the click: a refused correction keeps the dialog visible.
                if (resteOuverte)
                    *resteOuverte = correction.isVisible();
            });
    }

private slots:
    // The order matters: the windows come first, and remplir then fills their module's database.
    void init()
    {
        fenetres = std::make_unique<FenetresDeTest>();
        principale = std::make_unique<QWidget>();
        remplir();
    }
    void cleanup()
    {
        // The review windows go first, before the module they were built on.
        principale.reset();
        fenetres.reset();
    }

    // Tests with a _data function run once per row; deuxGenres gives them one run per kind.
    void ouverture_data() { deuxGenres(); }
    void ouverture();
    void correction_data();
    void correction();
    void correctionRefusee_data();
    void correctionRefusee();
    void suppressionLigne_data() { deuxGenres(); }
    void suppressionLigne();
    void suppressionSeuleLigne_data() { deuxGenres(); }
    void suppressionSeuleLigne();
    void suppressionMouvement_data() { deuxGenres(); }
    void suppressionMouvement();
    void recherche_data();
    void recherche();
    void grilleEnPlace_data();
    void grilleEnPlace();
    void supprimeeAilleurs_data() { deuxGenres(); }
    void supprimeeAilleurs();
    void prixDecimalIntact();
};

void TestRevues::ouverture()
{
    QFETCH(GenreMouvement, genre);
    TFenetreRevue& f = ouvrir(genre);
    QCOMPARE(f.windowTitle(), estVente(genre) ? "Gestion des ventes effectuées" : "Gestion des approvisionnements");
    // Three movements, numbers 7, 12 and 13, listed in that order.
    QCOMPARE(f.mouvements().rowCount(), 3);
    QCOMPARE(cellule(f.grilleMouvements(), 0, 0), "7");
    // The grid shows dates as dd/MM/yyyy.
    QCOMPARE(cellule(f.grilleMouvements(), 0, 1), "05/03/2026");
    QCOMPARE(cellule(f.grilleMouvements(), 0, 3), "15300");
    QCOMPARE(f.numeroCourant(), 7);
    // The lines of the first one, and the article of its first line.
    QCOMPARE(f.lignes().rowCount(), 3);
    // Row 1 is the oil line; column 3 is its amount, 2 × 2500 = 5000.
    QCOMPARE(cellule(f.grilleLignes(), 1, 0), "6112");
    QCOMPARE(cellule(f.grilleLignes(), 1, 3), "5000");
    // The article fields show the article of the first line (rice) and its stock of 50.
    QCOMPARE(FenetresDeTest::dans(f, "sedt_nom")->text(), "article 6111");
    QCOMPARE(FenetresDeTest::dans(f, "sedtstock")->text(), "50");
    // Moving to another one shows its lines and article.
    QTest::keyClick(&f.grilleMouvements(), Qt::Key_Down);
    QCOMPARE(f.numeroCourant(), 12);
    QCOMPARE(f.lignes().rowCount(), 1);
    QCOMPARE(FenetresDeTest::dans(f, "sedt_nom")->text(), "article 6113");
    QCOMPARE(FenetresDeTest::dans(f, "sedt_desc")->text(), "desc 6113");
    // Menus: the shortcuts of "Racourcis", and Escape closes.
    QStringList entrees;
    // Each entry is kept as "text|shortcut" so that QVERIFY2 can print the whole list when one is
    // missing.
    for (QAction* a : f.findChild<QMenuBar*>()->actions().first()->menu()->actions())
        entrees << a->text() + "|" + a->shortcut().toString();
    QVERIFY2(entrees.contains("Modifier detail article|Ctrl+M"), qPrintable(entrees.join(',')));
    QVERIFY(entrees.contains("Supprimer article|Ctrl+Del"));
    QVERIFY(entrees.contains(estVente(genre) ? "Supprimer Vente|Shift+Del" : "Supprimer approvisionnement|Shift+Del"));
    // Escape pressed in the lines grid closes the whole window.
    QTest::keyClick(&f.grilleLignes(), Qt::Key_Escape);
    QVERIFY(!f.isVisible());
}

void TestRevues::correction_data()
{
    QTest::addColumn<GenreMouvement>("genre");
    QTest::addColumn<QString>("quantite");
    QTest::addColumn<QString>("prix");
    QTest::addColumn<qint32>("stock");
    QTest::addColumn<double>("montant");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    const QString vente = "Modification éffectuée avec succès";
    const QString approv = "Modification effectuée avec succès";
    // The rice line holds 10.
    QTest::newRow("vente 10 -> 4") << GenreMouvement::Vente << "4"
                                   << "1000" << 56 << 9300.0 << "-Mod vte 7" << vente;
    // 12 at 900 takes 2 more: 50 - 2 = 48; total 15300 - 10000 + 10800 = 16100.
    QTest::newRow("vente 10 -> 12 à 900") << GenreMouvement::Vente << "12"
                                          << "900" << 48 << 16100.0 << "-Mod vte 7" << vente;
    // The supply drops from 10 to 4, taking back 6: 44; the total is 9300, as for the sale.
    QTest::newRow("approvisionnement 10 -> 4") << GenreMouvement::Approvisionnement << "4"
                                               << "1000" << 44 << 9300.0 << "-Mod app7" << approv;
    // 12 at 1500.5 adds 2: 52; total 15300 - 10000 + 12×1500.5 = 23306.
    QTest::newRow("approvisionnement 10 -> 12 à 1500.5") << GenreMouvement::Approvisionnement << "12"
                                                         << "1500.5" << 52 << 23306.0 << "-Mod app7" << approv;
}

void TestRevues::correction()
{
    QFETCH(GenreMouvement, genre);
    QFETCH(QString, quantite);
    QFETCH(QString, prix);
    QFETCH(qint32, stock);
    QFETCH(double, montant);
    QFETCH(QString, code);
    QFETCH(QString, message);
    TFenetreRevue& f = ouvrir(genre);
    // Row 0 is the rice line.
    QVERIFY(corriger(f, 0, quantite, prix));
    QCOMPARE(messages().textes(), QStringList {message});
    QCOMPARE(talvex::test::stock(m(), RIZ), stock);
    QCOMPARE(total(genre, 7), montant);
    QCOMPARE(journal(), code);
    // The grids show the change at once.
    QCOMPARE(cellule(f.grilleMouvements(), 0, 3), texteMontant(montant));
    QCOMPARE(cellule(f.grilleLignes(), 0, 1), quantite);
    // The typed price is read with lireMontant and reformatted, so "1500.5" is compared in the
    // grid's form.
    QCOMPARE(cellule(f.grilleLignes(), 0, 2), texteMontant(*lireMontant(prix)));
    QCOMPARE(FenetresDeTest::dans(f, "sedtstock")->text(), QString::number(stock));
}

void TestRevues::correctionRefusee_data()
{
    QTest::addColumn<GenreMouvement>("genre");
    QTest::addColumn<QString>("quantite");
    QTest::addColumn<QString>("prix");
    QTest::addColumn<QString>("message");
    using G = GenreMouvement;
    // Each refusal row gives the quantity, the price and the one message expected.
    QTest::newRow("vente quantité 0") << G::Vente << "0"
                                      << "1000"
                                      << "Saisissez la quantité de l'article s'il vous plait";
    QTest::newRow("vente prix 0") << G::Vente << "4"
                                  << "0"
                                  << "Saisissez le prix de vente unitaire s'il vous plait";
    QTest::newRow("vente prix décimal")
        << G::Vente << "4"
        << "1000.5"
        << "Le prix de vente unitaire « 1000.5 » n'est pas un nombre entier de FCFA : tapez-le sans décimales.";
    // An empty quantity: the field is left cleared by corriger.
    QTest::newRow("approvisionnement quantité vide") << G::Approvisionnement << ""
                                                     << "1000"
                                                     << "Saisissez la quantité d'approvisionnement s'il vous plait";
    QTest::newRow("approvisionnement prix 0")
        << G::Approvisionnement << "4"
        << "0"
        << "Saisissez le prix d'achat unitaire d'approvisionnement s'il vous plait";
    QTest::newRow("approvisionnement prix illisible")
        << G::Approvisionnement << "4"
        << "1.500.5"
        << "Le prix d'achat unitaire « 1.500.5 » n'est pas un nombre : tapez-le en chiffres, avec une virgule avant "
           "les décimales (par exemple 1500,5).";
    // The bounds of a line, the same in both reviews.
    const QString prixMax = "Le prix ne peut pas dépasser 99.999.999.999 FCFA.";
    const QString ligneMax = "Le montant d'une ligne (quantité × prix) ne peut pas dépasser 99.999.999.999 FCFA.";
    const QString quantiteMax = "La quantité ne peut pas dépasser 999.999.";
    // The same four bound rows for each kind, the message being the same in both.
    for (const G g : {G::Vente, G::Approvisionnement}) {
        const QString nom = estVente(g) ? "vente " : "approvisionnement ";
        // The price is far over the price bound.
        QTest::newRow(qPrintable(nom + "prix 3e20")) << g << "4"
                                                     << "300000000000000000000" << prixMax;
        // The price alone is over its bound, and that message comes instead of the line one.
        QTest::newRow(qPrintable(nom + "1000 x 999999999999")) << g << "1000"
                                                               << "999999999999" << prixMax;
        // The price is within its bound, but 1000 × 99999999999 is over the line bound.
        QTest::newRow(qPrintable(nom + "1000 x prix maximal")) << g << "1000"
                                                               << "99999999999" << ligneMax;
        // A price of 1 keeps the line within bounds, so only the quantity bound applies.
        QTest::newRow(qPrintable(nom + "quantité 1000000")) << g << "1000000"
                                                            << "1" << quantiteMax;
    }
}

void TestRevues::correctionRefusee()
{
    QFETCH(GenreMouvement, genre);
    QFETCH(QString, quantite);
    QFETCH(QString, prix);
    QFETCH(QString, message);
    TFenetreRevue& f = ouvrir(genre);
    // A snapshot of every stock and both detail tables; a refusal must leave all of them as they
    // were.
    const QStringList avant = lignes("SELECT codearticle, cantstock FROM tb_article ORDER BY 1")
        + lignes("SELECT * FROM tb_detailvente_art ORDER BY 1")
        + lignes("SELECT * FROM tb_detailapprov_art ORDER BY 1");
    bool resteOuverte = false;
    QVERIFY(corriger(f, 0, quantite, prix, &resteOuverte));
    // A refused correction keeps its dialog open.
    QVERIFY(resteOuverte);
    QCOMPARE(messages().textes(), QStringList {message});
    QCOMPARE(lignes("SELECT codearticle, cantstock FROM tb_article ORDER BY 1")
                 + lignes("SELECT * FROM tb_detailvente_art ORDER BY 1")
                 + lignes("SELECT * FROM tb_detailapprov_art ORDER BY 1"),
             avant);
    // No journal code is written.
    QCOMPARE(journal(), "");
}

void TestRevues::suppressionLigne()
{
    QFETCH(GenreMouvement, genre);
    TFenetreRevue& f = ouvrir(genre);
    f.choisirLigne(1); // oil, 2
    // Cancelled: nothing changes.
    messages().repondre(estVente(genre) ? resultat::Annuler : resultat::Non);
    raccourci(f, QKeySequence("Ctrl+Del"));
    QCOMPARE(f.lignes().rowCount(), 3);
    QCOMPARE(talvex::test::stock(m(), HUILE), STOCK);
    // Confirmed.
    messages().repondre(resultat::Ok);
    // The second attempt goes through the button, so both ways of deleting are covered; each one
    // asks, hence the two identical questions.
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(f, "sbtn_del_art"), Qt::LeftButton);
    QCOMPARE(messages().textes(),
             QStringList(2,
                         estVente(genre) ? "Voulez-vous supprimer cet article?"
                                         : "Voulez-vous supprimer cet article de l'approisionnement ?"));
    // Deleting the oil line of 2 gives a sale's stock back (52) or takes back a supply (48).
    QCOMPARE(talvex::test::stock(m(), HUILE), STOCK - effet(genre, 2));
    // 15300 - 2×2500 = 10300.
    QCOMPARE(total(genre, 7), 10300.0);
    QCOMPARE(journal(), estVente(genre) ? "-Del vte 7_art 6112" : "-Del app7_art6112");
    QCOMPARE(f.lignes().rowCount(), 2);
    QCOMPARE(cellule(f.grilleMouvements(), 0, 3), "10300");
}

void TestRevues::suppressionSeuleLigne()
{
    QFETCH(GenreMouvement, genre);
    TFenetreRevue& f = ouvrir(genre);
    // Moves to number 12, whose single soap line makes the deletion remove the whole movement.
    QVERIFY(f.trouverMouvement(true, "12"));
    messages().repondre(resultat::Ok);
    raccourci(f, QKeySequence("Ctrl+Del"));
    QCOMPARE(messages().textes(),
             QStringList {estVente(genre) ? "Si vous supprimez cet article, cette vente sera supprimé aussi!"
                                          : "Si vous supprimez cet article cet approvisionnement sera supprimé aussi"});
    QCOMPARE(nombre(genre, 12), 0);
    // The soap 4 is undone: 54 after a sale, 46 after a supply.
    QCOMPARE(talvex::test::stock(m(), SAVON), STOCK - effet(genre, 4));
    QCOMPARE(journal(), estVente(genre) ? "-*Del vte 12_art6113" : "-*Del app12_art6113");
    QCOMPARE(f.mouvements().rowCount(), 2);
}

void TestRevues::suppressionMouvement()
{
    QFETCH(GenreMouvement, genre);
    TFenetreRevue& f = ouvrir(genre);
    // Both kinds refuse with Non, and number 7 stays.
    messages().repondre(estVente(genre) ? resultat::Non : resultat::Non);
    raccourci(f, QKeySequence("Shift+Del"));
    QCOMPARE(nombre(genre, 7), 1);
    // The confirming answer differs: Oui for sales, Ok for supplies.
    messages().repondre(estVente(genre) ? resultat::Oui : resultat::Ok);
    QTest::mouseClick(FenetresDeTest::dans<QPushButton>(f, estVente(genre) ? "sbtnDelete_vente" : "sbtnDelete_appr"),
                      Qt::LeftButton);
    const QString question
        = estVente(genre) ? "Voulez-vous eliminer la vente n° 7?" : "Voulez-vous eliminer l'approvisionnement 7?";
    // The question is asked at each of the two attempts; only the supply window then reports
    // success.
    QStringList attendus {question, question};
    if (!estVente(genre))
        attendus << "Approvisionnement éliminé avec succès";
    QCOMPARE(messages().textes(), attendus);
    QCOMPARE(nombre(genre, 7), 0);
    // Every line of 7 is undone: rice 60/40, oil 52/48, soap 51/49 (sale/supply).
    QCOMPARE(talvex::test::stock(m(), RIZ), STOCK - effet(genre, 10));
    QCOMPARE(talvex::test::stock(m(), HUILE), STOCK - effet(genre, 2));
    QCOMPARE(talvex::test::stock(m(), SAVON), STOCK - effet(genre, 1));
    QCOMPARE(journal(), estVente(genre) ? "-Del vte 7" : "-Del app 7");
    QCOMPARE(f.mouvements().rowCount(), 2);
    // The next movement, 12, becomes current and shows its single line.
    QCOMPARE(f.numeroCourant(), 12);
    QCOMPARE(f.lignes().rowCount(), 1);
}

void TestRevues::recherche_data()
{
    QTest::addColumn<GenreMouvement>("genre");
    QTest::addColumn<int>("parametre");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<qint64>("courant");
    QTest::addColumn<QString>("message");
    for (const auto g : {GenreMouvement::Vente, GenreMouvement::Approvisionnement}) {
        const char* n = estVente(g) ? "vente" : "approvisionnement";
        const QString introuvable = estVente(g) ? "Vente non trouvée" : "Approvisionnement non trouvé";
        // parametre 0 searches by number and 1 by date, as the branches in recherche show.
        QTest::addRow("%s 12", n) << g << 0 << "12" << qint64(12) << "";
        QTest::addRow("%s 012", n) << g << 0 << "012" << qint64(13) << introuvable;
        // An empty number is refused, and 7 stays current.
        QTest::addRow("%s vide", n) << g << 0 << "" << qint64(7)
                                    << (estVente(g) ? "Saisissez le numero d'une vente s'il vous plait"
                                                    : "Saisissez le numero d'un approvisionnement s'il vous plait");
        // Two movements, 12 and 13, share that date; 12 is expected as current.
        QTest::addRow("%s date de deux", n) << g << 1 << "06/03/2026" << qint64(12) << "";
        QTest::addRow("%s date sans", n) << g << 1 << "07/03/2026" << qint64(13) << introuvable;
    }
}

void TestRevues::recherche()
{
    QFETCH(GenreMouvement, genre);
    QFETCH(int, parametre);
    QFETCH(QString, cle);
    QFETCH(qint64, courant);
    QFETCH(QString, message);
    TFenetreRevue& f = ouvrir(genre);
    bool resteOuverte = false;
    // The search dialog is driven while it is modal; its name depends on the kind.
    QVERIFY(FenetresDeTest::pendantModal(
        estVente(genre) ? "Form_Find_Vente" : "Form_Find_approv",
        [&] { raccourci(f, QKeySequence("Ctrl+F")); },
        [&](QDialog& recherche) {
            auto* groupe = recherche.findChild<TGroupeRadio*>("sRadioGroup_parm");
            // The radio button chooses whether the number field or the date field is used.
            groupe->bouton(parametre)->click();
            if (parametre == 0) {
                QTest::keyClicks(FenetresDeTest::dans(recherche, "sedt_num"), cle);
                // Return in the number field starts the search; the date path clicks sbtnFind
                // instead.
                QTest::keyClick(FenetresDeTest::dans(recherche, "sedt_num"), Qt::Key_Return);
            } else {
                recherche.findChild<QDateEdit*>("sDateEdit_date")->setDate(QDate::fromString(cle, "dd/MM/yyyy"));
                QTest::mouseClick(FenetresDeTest::dans<QPushButton>(recherche, "sbtnFind"), Qt::LeftButton);
            }
            // The dialog still being visible at the end marks a refusal, checked against whether a
            // message is expected.
            resteOuverte = recherche.isVisible();
        }));
    QCOMPARE(resteOuverte, !message.isEmpty());
    QCOMPARE(messages().textes(), message.isEmpty() ? QStringList() : QStringList {message});
    QCOMPARE(f.numeroCourant(), courant);
    // Number 7 has three lines; 12 and 13 have one each.
    QCOMPARE(f.lignes().rowCount(), courant == 7 ? 3 : 1);
}

void TestRevues::grilleEnPlace_data()
{
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("stocke");
    QTest::addColumn<QString>("message");
    // The row as lignes renders codeapprov, dateapprov, codeutilsateur and moutantapprov joined by
    // ":" (the date's own colons included); every refused edit must leave it so.
    const QString intact = "7:2026-03-05 00:00:00:1:15300";
    QTest::newRow("date") << 1 << "28/02/2026"
                          << "7:2026-02-28 00:00:00:1:15300"
                          << "";
    // February has no 31st, so nothing is stored.
    QTest::newRow("date impossible") << 1 << "31/02/2026" << intact
                                     << "« 31/02/2026 » n'est pas une date : tapez-la sous la forme jj/mm/aaaa. Rien "
                                        "n'a été enregistré.";
    QTest::newRow("utilisateur") << 2 << "3"
                                 << "7:2026-03-05 00:00:00:3:15300"
                                 << "";
    QTest::newRow("montant") << 3 << "15000"
                             << "7:2026-03-05 00:00:00:1:15000"
                             << "";
    QTest::newRow("montant en lettres")
        << 3 << "douze" << intact << "« douze » n'est pas un montant : tapez-le en chiffres. Rien n'a été enregistré.";
    // No sign in a number: the field's own message, nothing stored.
    for (const char* signe : {"-5", "+5", "-0"}) {
        QTest::newRow(qPrintable(QString("montant %1").arg(signe)))
            << 3 << signe << intact
            << QString("« %1 » n'est pas un montant : tapez-le en chiffres. Rien n'a été enregistré.").arg(signe);
        QTest::newRow(qPrintable(QString("utilisateur %1").arg(signe)))
            << 2 << signe << intact
            << QString("« %1 » n'est pas un code d'utilisateur : tapez un nombre entier. Rien n'a été enregistré.")
                   .arg(signe);
    }
    // Written with dots between thousands, this is one over 99.999.999.999.
    QTest::newRow("montant au-delà des bornes") << 3 << "100.000.000.000" << intact
                                                << "Le montant ne peut pas dépasser 99.999.999.999 FCFA. Rien n'a été "
                                                   "enregistré.";
}

// The supplies grid takes a date, a user code or an amount typed in its cells.
void TestRevues::grilleEnPlace()
{
    QFETCH(int, colonne);
    QFETCH(QString, texte);
    QFETCH(QString, stocke);
    QFETCH(QString, message);
    TFenetreRevue& f = ouvrir(GenreMouvement::Approvisionnement);
    QTableView& grille = f.grilleMouvements();
    // The cell must be current before edit() can open its editor on it.
    grille.setCurrentIndex(grille.model()->index(0, colonne));
    grille.edit(grille.currentIndex());
    // The delegate's editor is a QLineEdit created inside the viewport.
    auto* editeur = grille.viewport()->findChild<QLineEdit*>();
    QVERIFY(editeur);
    // selectAll makes the typed text replace the cell's text instead of adding to it.
    editeur->selectAll();
    QTest::keyClicks(editeur, texte);
    QTest::keyClick(editeur, Qt::Key_Return);
    // The view commits what its editor holds once back in the event loop.
    QVERIFY(QTest::qWaitFor([editeur = QPointer<QLineEdit>(editeur)] { return !editeur; }));
    QCOMPARE(lignes("SELECT codeapprov, dateapprov, codeutilsateur, moutantapprov FROM tb_approvisionnement "
                    "WHERE codeapprov=7"),
             QStringList {stocke});
    QCOMPARE(messages().textes(), message.isEmpty() ? QStringList() : QStringList {message});
    // Only an accepted edit shows the typed text back in the cell.
    if (message.isEmpty())
        QCOMPARE(cellule(grille, 0, colonne), texte);
    // The sales grid is read-only.
    TFenetreRevue& ventes = ouvrir(GenreMouvement::Vente);
    // Checked for the same column as the row, on a sales window opened beside the supply one.
    QVERIFY(!(ventes.mouvements().flags(ventes.mouvements().index(0, colonne)) & Qt::ItemIsEditable));
}

// Another workstation deletes the sale or supply under review: a correction or deletion
// on it says so, moves no stock, and the list is read again.
void TestRevues::supprimeeAilleurs()
{
    QFETCH(GenreMouvement, genre);
    TFenetreRevue& f = ouvrir(genre);
    QCOMPARE(f.numeroCourant(), 7);
    // Deletes number 7 through TCorrectionsMouvements, outside the open window, which still lists
    // it.
    TCorrectionsMouvements(genre, m()).supprimerMouvement(7);
    // The stocks after that deletion are the reference: the failed correction must not move them.
    QStringList stocks = lignes("SELECT codearticle, cantstock FROM tb_article ORDER BY 1");
    const QString disparu = estVente(genre)
        ? "Cette vente ou cette ligne n'existe plus : elle a été supprimée depuis un autre poste. "
          "La liste des ventes est actualisée."
        : "Cet approvisionnement ou cette ligne n'existe plus : il a été supprimé depuis un autre "
          "poste. La liste des approvisionnements est actualisée.";
    QVERIFY(corriger(f, 0, "3", "1000"));
    QCOMPARE(messages().textes(), QStringList {disparu});
    // The list is read again: 12 and 13 remain, and 12 becomes current.
    QCOMPARE(f.mouvements().rowCount(), 2);
    QCOMPARE(f.numeroCourant(), 12);
    QCOMPARE(lignes("SELECT codearticle, cantstock FROM tb_article ORDER BY 1"), stocks);

    // The same from a deletion of the whole one.
    TCorrectionsMouvements(genre, m()).supprimerMouvement(12);
    stocks = lignes("SELECT codearticle, cantstock FROM tb_article ORDER BY 1");
    // The messages are cleared so that the indices below count only this attempt.
    messages().oublier();
    messages().repondre(estVente(genre) ? resultat::Oui : resultat::Ok);
    raccourci(f, QKeySequence("Shift+Del"));
    // Message 0 is the confirmation question; message 1 is the one saying the movement is gone.
    QCOMPARE(messages().textes().value(1), disparu);
    // Only 13 remains listed.
    QCOMPARE(f.mouvements().rowCount(), 1);
    QCOMPARE(lignes("SELECT codearticle, cantstock FROM tb_article ORDER BY 1"), stocks);
}

// A purchase price with three decimals, shown in the correction window and saved again with
// only the quantity changed, is stored as it was (never a thousand times larger).
void TestRevues::prixDecimalIntact()
{
    // A rice price with three decimals, written straight into the detail table.
    m().executer("UPDATE tb_detailapprov_art SET prixachatunitaire=? WHERE codeapprov=7 AND codearticle=?",
                 {1.125, RIZ});
    TFenetreRevue& f = ouvrir(GenreMouvement::Approvisionnement);
    // The grid shows the decimals with a comma.
    QCOMPARE(cellule(f.grilleLignes(), 0, 2), "1,125");
    // A null price leaves the price field as the window filled it, so only the quantity changes.
    QVERIFY(corriger(f, 0, "12", QString()));
    QCOMPARE(colonne::reel(m().valeurUnique(
                 "SELECT prixachatunitaire FROM tb_detailapprov_art WHERE codeapprov=7 AND codearticle=?", {RIZ})),
             1.125);
    // 12 × 1.125 = 13.5, plus oil 5000 and soap 300, gives 5313.5.
    QCOMPARE(total(GenreMouvement::Approvisionnement, 7), 12 * 1.125 + 5000 + 300);
    // The supplies grid's amount, shown with its decimals, reads back the same.
    QCOMPARE(cellule(f.grilleMouvements(), 0, 3), "5313,5");
    QCOMPARE(lireMontant(cellule(f.grilleMouvements(), 0, 3)), 5313.5);
}

// Creates the application and runs every private slot as a test.
QTEST_MAIN(TestRevues)
#include "tst_revues.moc"
