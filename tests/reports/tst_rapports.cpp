// Reports: the project file and its faults, the invoice, the client card and the client
// list rendered to PDF and read back with poppler's tools, and the engine's two settings
// from one run to the next.

#include "core/errors.h"
#include "core/etat.h"
#include "reports/impression.h"
#include "reports/modeles.h"
#include "reports/moteurrapports.h"
#include "reports/projetrapports.h"
#include "reports/rapports.h"
#include "support/basedetest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

#include <zlib.h>

using namespace talvex;
using namespace talvex::rapports;
using talvex::test::BaseDeTest;

namespace {

// Runs a program and waits up to 60 seconds for it. A timeout, a crash or a non-zero exit returns
// a bracketed marker holding the tool's standard error instead of its output. The assertions that
// follow then fail with that error in their message rather than stopping the test. The output is
// decoded as UTF-8.
QString sortieDe(const QString& programme, const QStringList& arguments)
{
    QProcess processus;
    processus.start(programme, arguments);
    if (!processus.waitForFinished(60000) || processus.exitCode() != 0)
        return QStringLiteral("<%1 a échoué : %2>").arg(programme, QString::fromUtf8(processus.readAllStandardError()));
    return QString::fromUtf8(processus.readAllStandardOutput());
}

// The PDF's text as laid out on the page, no-break spaces read as spaces.
QString textePdf(const QString& chemin)
{
    // "-layout" keeps each table row's columns on one text line, which the \s+ between columns in
    // the test patterns rely on. "-" sends the text to standard output.
    QString texte = sortieDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    // Both the no-break space U+00A0 and the narrow no-break space U+202F are mapped, so a
    // thousands separator written either way matches "1 000" in the patterns.
    return texte.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
}

// Returns pdfinfo's key/value report; the tests read the page count and the page size from it.
QString infoPdf(const QString& chemin)
{
    return sortieDe(QStringLiteral("pdfinfo"), {chemin});
}

int pagesPdf(const QString& chemin)
{
    // If pdfinfo failed, the marker text has no "Pages:" line, the capture is empty and toInt
    // gives 0, so a page-count comparison fails instead of crashing.
    return QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(infoPdf(chemin)).captured(1).toInt();
}

// The pattern is unanchored and compiled on each call. A pattern with a syntax error never
// matches, so a typo shows up as a failed assertion. \s+ also crosses line breaks, which lets one
// pattern span a wrapped cell or consecutive rows.
bool correspond(const QString& texte, const QString& motif)
{
    return QRegularExpression(motif).match(texte).hasMatch();
}

// The company passed to every report run. The address holds a CRLF so reports can be checked to
// split it over two lines, and the fax is left empty.
TSociete societeDeTest()
{
    TSociete s;
    s.nom = QStringLiteral("QUINCAILLERIE DU FLEUVE");
    s.slogan = QStringLiteral("Tout pour bâtir");
    s.adresse = QStringLiteral("12, avenue de la Paix\r\nNiamey");
    s.telephone = QStringLiteral("20 73 45 67");
    s.fax = QString();
    s.email = QStringLiteral("contact@fleuve.ne");
    s.siteweb = QStringLiteral("www.fleuve.ne");
    return s;
}

// A few rows of the shop, inserted with bound statements.
class Boutique
{
public:
    // Holds a reference only, so the module must outlive the Boutique.
    explicit Boutique(TDataModule_TALVEX& m)
        : m_module(m)
    {
    }

    // The purchase price is derived as 80% of the sale price (5500 gives 4400). The article gets
    // category 1, a stock of 100, a minimum of 5, and fixed manufacture and expiry days.
    void article(qint64 code, const QString& nom, double prix)
    {
        m_module.executer(
            QStringLiteral("INSERT INTO tb_article (codearticle, nom, description, prixachatuniataire, "
                           "prixventeunitaire, categorie, datefab, dateexp, reserve, cantstock, "
                           "cantstockmin) VALUES (?, ?, ?, ?, ?, 1, ?, ?, '', 100, 5)"),
            {code, nom, QString(), prix * 0.8, prix, valeur::jour(QDate(2026, 1, 1)), valeur::jour(QDate(2028, 1, 1))});
    }

    // Returns the new client's code by reading MAX(codeclient) after the insert. This holds only
    // while codes grow and nothing else inserts in between. The fresh database already holds
    // client 1, the anonymous client, so the first client added here gets code 2.
    qint64 client(const QString& nom,
                  const QString& prenom,
                  const QString& telephone = {},
                  const QString& adresse = {},
                  double achats = 0)
    {
        m_module.executer(
            QStringLiteral("INSERT INTO tb_client (nom, prenom, adresse, telephone, achat_acc) VALUES (?, ?, ?, ?, ?)"),
            {nom, prenom, adresse, telephone, achats});
        return colonne::entier(m_module.valeurUnique(QStringLiteral("SELECT MAX(codeclient) FROM tb_client")));
    }

    // One line of a sale: an article code, a quantity and a unit sale price.
    struct Ligne
    {
        qint64 article;
        int quantite;
        double prix;
    };

    // Writes the detail rows first and then the sale header. The header's montant is the sum of
    // quantity × price and its relicat is paye − total. For sale 7 in facture: 3×5500 + 12×1250 +
    // 1×12750 = 44250, paid 50000, relicat 5750. User 1 is always recorded as the seller, and the
    // day is also stored as "yyyy/MM/dd" text.
    void vente(qint64 code, const QDate& jour, qint64 client, const QList<Ligne>& lignes, double paye)
    {
        double total = 0;
        for (const Ligne& l : lignes) {
            m_module.executer(QStringLiteral("INSERT INTO tb_detailvente_art (codevente, codearticle, cantart, "
                                             "prixventeunitaire) VALUES (?, ?, ?, ?)"),
                              {code, l.article, l.quantite, l.prix});
            total += l.quantite * l.prix;
        }
        m_module.executer(
            QStringLiteral("INSERT INTO tb_vente (codevente, datevente, montant, codeutilisateur, "
                           "codeclient, montant_paye, relicat, sdatevente) VALUES (?, ?, ?, 1, ?, ?, ?, ?)"),
            {code, valeur::jour(jour), total, client, paye, paye - total, jour.toString(QStringLiteral("yyyy/MM/dd"))});
    }

private:
    TDataModule_TALVEX& m_module;
};

// Records what each run would have shown, in place of the screen.
class Presentations
{
public:
    Presentations()
    {
        // remplacerPresentateur returns the presenter it replaces; it is kept so the destructor
        // can put it back and no test leaves the recorder installed. The lambda copies each
        // document and its settings instead of showing them.
        m_precedent = remplacerPresentateur([this](const DocumentRapport& document, const ReglagesMoteur& reglages) {
            m_documents << document;
            m_reglages << reglages;
        });
    }
    ~Presentations() { remplacerPresentateur(m_precedent); }
    // The installed lambda captures this, so the object must stay in place while it is installed.
    // A copy would also restore the previous presenter twice.
    Presentations(const Presentations&) = delete;
    Presentations& operator=(const Presentations&) = delete;

    // Filled in step with m_reglages: entry i of both lists belongs to the i-th run that reached
    // presentation.
    QList<DocumentRapport> m_documents;
    QList<ReglagesMoteur> m_reglages;

private:
    Presentateur m_precedent;
};

// Writes a project file to the path ProjetRapports::cheminFichier gives, after creating
// GUI/RAPPORTS under the current directory. projetDuDossierDeTravail shows that this file takes
// the place of the built-in project. A failed QVERIFY here returns from this helper only; Qt Test
// still records the failure.
void ecrireProjet(const QByteArray& json)
{
    QDir().mkpath(QStringLiteral("GUI/RAPPORTS"));
    QFile fichier(ProjetRapports::cheminFichier());
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    // The file is closed, and so flushed, when fichier goes out of scope, before the caller opens
    // the project.
    fichier.write(json);
}

} // namespace

class TestRapports : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    TDataModule_TALVEX& m() { return base->module(); }

    // Renders the named report to "<rapport>.pdf" in the current directory with the test company,
    // the given values and an empty third member. It returns the absolute path for reading back;
    // the page count rapportEnPdf returns is not used here.
    QString pdf(const QString& rapport, const QVariantHash& valeurs = {})
    {
        const QString chemin = QDir::current().absoluteFilePath(rapport + QStringLiteral(".pdf"));
        rapportEnPdf({rapport, valeurs, {}}, societeDeTest(), m(), chemin);
        return chemin;
    }

private slots:
    // Each test gets a new database. The global state and the engine settings are then reset, so
    // settings one run changes (see reglagesDUneExecutionALAutre) do not leak into the next test.
    void init()
    {
        base = std::make_unique<BaseDeTest>();
        reinitialiserEtat();
        reinitialiserReglagesMoteur();
    }
    // Destroys the test database after every test.
    void cleanup() { base.reset(); }

    void montants_data();
    void montants();
    void facture();
    void ticket_data();
    void ticket();
    void factureVide_data();
    void factureVide();
    void ficheClient();
    void detailApprovisionnement();
    void ficheEtListeFournisseurs();
    void listeDesClientsSurPlusieursPages();
    void rapportDeNombreusesPages();
    void lignesPlusHautesQueLaPremiere();
    void pagesGardeesParLApercu();
    void textesQuiReviennent();
    void avancementEtArret();
    void projetLivreComplet();
    void rapportAbsent();
    void projetDuDossierDeTravail();
    void projetFautif_data();
    void projetFautif();
    void reglagesDUneExecutionALAutre_data();
    void reglagesDUneExecutionALAutre();
    void codeNonNumerique();
    void compressionHorsRapport();
};

void TestRapports::montants_data()
{
    // Each row pairs an amount with its expected text, using plain spaces. 1234567.5 shows
    // rounding to whole francs (1 234 568), and the minus sign comes straight before the digits.
    QTest::addColumn<double>("montant");
    QTest::addColumn<QString>("texte");
    QTest::newRow("zéro") << 0.0 << "0 FCFA";
    QTest::newRow("trois chiffres") << 999.0 << "999 FCFA";
    QTest::newRow("mille") << 1000.0 << "1 000 FCFA";
    QTest::newRow("courant") << 12500.0 << "12 500 FCFA";
    QTest::newRow("arrondi") << 1234567.5 << "1 234 568 FCFA";
    QTest::newRow("négatif") << -2500.0 << "-2 500 FCFA";
}

void TestRapports::montants()
{
    QFETCH(double, montant);
    QFETCH(QString, texte);
    const QString resultat = formaterMonnaie(montant);
    // A plain space is refused outright: separators must be non-breaking so an amount never splits
    // across two lines.
    QVERIFY2(!resultat.contains(QLatin1Char(' ')), "an amount must not break across lines");
    // Only U+00A0 is mapped back here, so formaterMonnaie must use that character; a narrow
    // no-break space would fail the compare.
    QCOMPARE(QString(resultat).replace(QChar(0x00A0), QLatin1Char(' ')), texte);
}

void TestRapports::facture()
{
    Boutique b(m());
    b.article(101, QStringLiteral("Ciment CPJ 45"), 5500);
    b.article(102, QStringLiteral("Fer à béton 8 mm"), 1250);
    b.article(103, QStringLiteral("Peinture <Éclat> & blanche"), 12750);
    b.article(104, QStringLiteral("Tôle ondulée"), 4000);
    const qint64 client = b.client(QStringLiteral("Diallo"), QStringLiteral("Aminata"), QStringLiteral("96 11 22 33"));
    // Lines given out of amount order: the invoice lists the largest amounts first.
    b.vente(7, QDate(2026, 3, 5), client, {{102, 12, 1250}, {103, 1, 12750}, {101, 3, 5500}}, 50000);
    // A second sale by the same client on the same day. Its article must not leak into sale 7's
    // invoice.
    b.vente(8, QDate(2026, 3, 5), client, {{104, 2, 4000}}, 8000);

    const QString chemin = pdf(QStringLiteral("Report_fact_new"), {{QStringLiteral("codevente"), 7}});
    const QString texte = textePdf(chemin);

    QVERIFY2(texte.contains(QStringLiteral("QUINCAILLERIE DU FLEUVE")), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Niamey")));
    // \b stops "7" from also accepting a number such as 70 or 77.
    QVERIFY(correspond(texte, QStringLiteral(R"(Facture N°\s+7\b)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Date\s+05/03/2026)")));
    // A sale keeps its day only: no time of day is printed for it.
    QVERIFY2(!correspond(texte, QStringLiteral(R"(05/03/2026\s+\d\d:\d\d)")), qPrintable(texte));
    QVERIFY(correspond(texte, QStringLiteral(R"(Vendeur\s+Principal Administrateur)")));
    QVERIFY(texte.contains(QStringLiteral("Diallo Aminata")));
    QVERIFY(texte.contains(QStringLiteral("96 11 22 33")));
    // One line per article: number, name, quantity, unit price, amount.
    const QStringList lignes = {QStringLiteral(R"(1\s+Ciment CPJ 45\s+3\s+5 500\s+16 500)"),
                                QStringLiteral(R"(2\s+Fer à béton 8 mm\s+12\s+1 250\s+15 000)"),
                                QStringLiteral(R"(3\s+Peinture <Éclat> & blanche\s+1\s+12 750\s+12 750)")};
    for (const QString& ligne : lignes)
        QVERIFY2(correspond(texte, ligne), qPrintable(ligne + QStringLiteral("\n") + texte));
    QVERIFY2(!texte.contains(QStringLiteral("Tôle")), "a line of another sale");
    // 16 500 + 15 000 + 12 750 = 44 250. The payment row shows 50 000, and 50 000 − 44 250 = 5 750
    // is the change.
    QVERIFY(correspond(texte, QStringLiteral(R"(Total\s+44 250 FCFA)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Montant payé\s+50 000 FCFA)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Reliquat \(monnaie rendue\)\s+5 750 FCFA)")));
    QVERIFY(texte.contains(QStringLiteral("Page 1 / 1")));

    const QString info = infoPdf(chemin);
    // A4 is about 595 × 842 points. The pattern allows a fractional part and 841 or 842 to absorb
    // rounding in pdfinfo's report.
    QVERIFY2(correspond(info, QStringLiteral(R"(Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\))")),
             qPrintable(info));
    QCOMPARE(pagesPdf(chemin), 1);
}

void TestRapports::ticket_data()
{
    // largeur is the roll width in millimetres; lignes is the number of articles sold.
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("lignes");
    QTest::newRow("80 mm") << 80 << 3;
    QTest::newRow("58 mm") << 58 << 3;
    // A long sale stays on one strip: a roll has no page breaks.
    QTest::newRow("80 mm, 60 lignes") << 80 << 60;
}

void TestRapports::ticket()
{
    QFETCH(int, largeur);
    QFETCH(int, lignes);
    // ticketEnPdf takes no company argument, so the header's company is set in the global state
    // first.
    etat().societeCourante = societeDeTest();
    Boutique b(m());
    QList<Boutique::Ligne> contenu;
    double total = 0;
    for (int i = 0; i < lignes; ++i) {
        b.article(101 + i, QStringLiteral("Ciment %1").arg(i + 1), 5500);
        // Quantities cycle 1, 2, 3. With 3 lines the total is (1+2+3) × 5500 = 33 000, paid 40
        // 000; with 60 lines it is 20 × 6 × 5500 = 660 000.
        contenu << Boutique::Ligne {101 + i, 1 + i % 3, 5500};
        total += contenu.back().quantite * 5500;
    }
    const double paye = total + 7000;
    // Client 1 is the anonymous client already in the fresh database.
    b.vente(7, QDate(2026, 3, 5), 1, contenu, paye);
    const auto montant = [](double v) {
        return formaterMontant(v).replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    };

    const QString chemin = QDir::current().absoluteFilePath(QStringLiteral("ticket.pdf"));
    // ticketEnPdf returns the page count, which must be 1 even for 60 lines.
    QCOMPARE(ticketEnPdf(QStringLiteral("7"), largeur, chemin), 1);
    QCOMPARE(pagesPdf(chemin), 1);
    const QString info = infoPdf(chemin);
    const QRegularExpressionMatch taille
        = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
    QVERIFY2(taille.hasMatch(), qPrintable(info));
    // Width in points is millimetres × 72 / 25.4: 80 mm gives about 226.8 pt and 58 mm about 164.4
    // pt, within one point.
    QVERIFY2(qAbs(taille.captured(1).toDouble() - largeur * 72 / 25.4) < 1.0, qPrintable(info));
    // As long as its content: longer with more lines, never a sheet of A4 for a short sale.
    const double longueurMm = taille.captured(2).toDouble() * 25.4 / 72;
    QVERIFY2(lignes > 10 ? longueurMm > 297 : longueurMm < 200, qPrintable(info));

    const QString texte = textePdf(chemin);
    QVERIFY2(texte.contains(QStringLiteral("QUINCAILLERIE DU FLEUVE")), qPrintable(texte));
    QVERIFY(correspond(texte, QStringLiteral(R"(Ticket N°\s+7\b)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Date :\s+05/03/2026)")));
    // No HH:MM appears anywhere on the ticket, not only next to the date.
    QVERIFY2(!correspond(texte, QStringLiteral(R"(\d\d:\d\d)")), qPrintable(texte));
    QVERIFY(correspond(texte, QStringLiteral(R"(Vendeur :\s+Principal Administrateur)")));
    QVERIFY2(correspond(texte, QStringLiteral(R"(Ciment 1\s+1\s+5 500)")), qPrintable(texte));
    // The last line's quantity is 1 + (lignes − 1) % 3. That is 3 both for 3 lines and for 60
    // lines (59 % 3 = 2).
    QVERIFY(correspond(texte, QStringLiteral(R"(Ciment %1\s+%2\s+)").arg(lignes).arg(1 + (lignes - 1) % 3)));
    QVERIFY2(correspond(texte, QStringLiteral(R"(Total\s+%1 FCFA)").arg(montant(total))), qPrintable(texte));
    QVERIFY(correspond(texte, QStringLiteral(R"(Payé\s+%1 FCFA)").arg(montant(paye))));
    QVERIFY(correspond(texte, QStringLiteral(R"(Rendu\s+7 000 FCFA)")));
}

void TestRapports::factureVide_data()
{
    QTest::addColumn<qint64>("vente");
    // 999 matches no sale. Sale 5 is recorded for client 42, which is never inserted.
    QTest::newRow("numéro inconnu") << qint64(999);
    QTest::newRow("client disparu") << qint64(5);
}

// A sale that does not exist, or whose client row is gone, gives an empty invoice.
void TestRapports::factureVide()
{
    QFETCH(qint64, vente);
    Boutique b(m());
    b.article(101, QStringLiteral("Ciment CPJ 45"), 5500);
    b.vente(5, QDate(2026, 3, 5), 42, {{101, 1, 5500}}, 5500);

    const QString texte = textePdf(pdf(QStringLiteral("Report_fact_new"), {{QStringLiteral("codevente"), vente}}));
    QVERIFY2(texte.contains(QStringLiteral("QUINCAILLERIE DU FLEUVE")), qPrintable(texte));
    // The header is still drawn, but no article line and no payment block appear.
    QVERIFY(!texte.contains(QStringLiteral("Ciment")));
    QVERIFY(!texte.contains(QStringLiteral("Montant payé")));
}

void TestRapports::ficheClient()
{
    Boutique b(m());
    // A client inserted first, so the card must select by code rather than print the first row.
    // The check on "Personne" confirms it.
    b.client(QStringLiteral("Autre"), QStringLiteral("Personne"));
    const qint64 code = b.client(QStringLiteral("Moussa"),
                                 QStringLiteral("Ibrahim"),
                                 QStringLiteral("90 12 34 56"),
                                 QStringLiteral("Quartier Plateau\r\nRue 14"),
                                 125000);
    const QString texte = textePdf(pdf(QStringLiteral("Report_ficheClient"), {{QStringLiteral("codeclient"), code}}));
    QVERIFY2(correspond(texte, QStringLiteral(R"(Code client\s+%1\b)").arg(code)), qPrintable(texte));
    QVERIFY(correspond(texte, QStringLiteral(R"(Nom\s+Moussa)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Prénom\s+Ibrahim)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Téléphone\s+90 12 34 56)")));
    // The CRLF in the address prints as two lines; \s+ spans the break.
    QVERIFY(correspond(texte, QStringLiteral(R"(Adresse\s+Quartier Plateau\s+Rue 14)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Achats cumulés\s+125 000 FCFA)")));
    QVERIFY(!texte.contains(QStringLiteral("Personne")));
}

void TestRapports::detailApprovisionnement()
{
    Boutique b(m());
    b.article(101, QStringLiteral("Ciment CPJ 45"), 5500);
    b.article(102, QStringLiteral("Fer à béton 8 mm"), 1250);
    b.article(104, QStringLiteral("Tôle ondulée"), 4000);
    // The name holds < > &, which must reach the page as text.
    m().executer(QStringLiteral("INSERT INTO tb_fournisseur (nom, prenom) VALUES ('Sahel <Import> & Fils', 'SARL')"));
    const QVariant fournisseur = m().valeurUnique(QStringLiteral("SELECT MAX(codefournisseur) FROM tb_fournisseur"));
    const QVariant jour = valeur::jour(QDate(2026, 3, 5));
    // Supplies 3 and 4 share the same day, supplier and header amount 16405. Only their detail
    // rows tell them apart.
    for (const qint64 numero : {3, 4})
        m().executer(QStringLiteral("INSERT INTO tb_approvisionnement (codeapprov, dateapprov, moutantapprov, "
                                    "codeutilsateur, codefournisseur) VALUES (?, ?, 16405, 1, ?)"),
                     {numero, jour, fournisseur});
    // Each row is {codeapprov, codearticle, unit purchase price, quantity}; the day is appended on
    // insert.
    const QList<QVariantList> lignes = {{3, 102, 1500.5, 10}, {3, 101, 700, 2}, {4, 104, 3000, 1}};
    for (const QVariantList& l : lignes)
        m().executer(QStringLiteral("INSERT INTO tb_detailapprov_art (codeapprov, codearticle, prixachatunitaire, "
                                    "cantapprov, dateapprov) VALUES (?, ?, ?, ?, ?)"),
                     l + QVariantList {jour});

    const QString texte = textePdf(pdf(QStringLiteral("Report_detail_un_approv"), {{QStringLiteral("codeapprov"), 3}}));
    QVERIFY2(texte.contains(QStringLiteral("QUINCAILLERIE DU FLEUVE")), qPrintable(texte));
    QVERIFY(correspond(texte, QStringLiteral(R"(Approvisionnement N°\s+3\b)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Date\s+05/03/2026)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Fournisseur\s+Sahel <Import> & Fils SARL)")));
    // By article name; a purchase price keeps its decimals.
    QVERIFY2(
        correspond(
            texte,
            QStringLiteral(
                R"(101\s+Ciment CPJ 45\s+2\s+700\s+1 ?400[\s\S]*102\s+Fer à béton 8 mm\s+10\s+1 ?500[.,]5\s+15 ?005)")),
        qPrintable(texte));
    QVERIFY(correspond(texte, QStringLiteral(R"(Total\s+16 ?405)")));
    QVERIFY2(!texte.contains(QStringLiteral("Tôle")), "a line of another supply");
}

// The supplier card shows the supplier asked for, quotes and all; the list every supplier.
void TestRapports::ficheEtListeFournisseurs()
{
    // Inserts a supplier with a fixed two-line address and returns its code, read as
    // MAX(codefournisseur) like Boutique::client does.
    const auto fournisseur = [this](const QString& nom, const QString& prenom, const QString& telephone) {
        m().executer(QStringLiteral("INSERT INTO tb_fournisseur (nom, prenom, adresse, telephone) VALUES (?, ?, ?, ?)"),
                     {nom, prenom, QStringLiteral("Zone industrielle\r\nLot 7"), telephone});
        return colonne::entier(m().valeurUnique(QStringLiteral("SELECT MAX(codefournisseur) FROM tb_fournisseur")));
    };
    fournisseur(QStringLiteral("Autre"), QStringLiteral("Maison"), QString());
    // Single and double quotes in the values must come out on the card unchanged.
    const qint64 code
        = fournisseur(QStringLiteral("O'Neil \"Fer\""), QStringLiteral("d'Arc"), QStringLiteral("90 11 22 33"));
    const QString texte
        = textePdf(pdf(QStringLiteral("Report_fiche_fourn"), {{QStringLiteral("codefournisseur"), code}}));
    QVERIFY2(texte.contains(QStringLiteral("FICHE FOURNISSEUR")), qPrintable(texte));
    QVERIFY2(correspond(texte, QStringLiteral(R"(Code fournisseur\s+%1\b)").arg(code)), qPrintable(texte));
    QVERIFY(correspond(texte, QStringLiteral(R"(Nom\s+O'Neil "Fer")")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Prénom\s+d'Arc)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Téléphone\s+90 11 22 33)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Adresse\s+Zone industrielle\s+Lot 7)")));
    QVERIFY(!texte.contains(QStringLiteral("Maison")));

    const QString liste = textePdf(pdf(QStringLiteral("Report_fournissuersL")));
    // The title wraps in its column, beside the company's name.
    QVERIFY2(correspond(liste, QStringLiteral(R"(LISTE DES\s[\s\S]*FOURNISSEURS)")), qPrintable(liste));
    QVERIFY(correspond(liste, QStringLiteral(R"(\b%1\s+O'Neil "Fer"\s+d'Arc\s+90 11 22 33)").arg(code)));
    QVERIFY(liste.contains(QStringLiteral("Maison")));
    // Two suppliers are inserted here, and a count of 3 means the fresh database already holds
    // one.
    QVERIFY(correspond(liste, QStringLiteral(R"(Nombre de fournisseurs\s+3)")));
}

// The list reads the whole client table (the anonymous client too) and pages it with the
// page header and footer on every page.
void TestRapports::listeDesClientsSurPlusieursPages()
{
    Boutique b(m());
    for (int i = 1; i <= 70; ++i) {
        // Names are padded to three digits (Nom001 … Nom070) so the contains check below cannot
        // let "Nom1" be satisfied by "Nom10". Purchases are i × 1000.
        b.client(QStringLiteral("Nom%1").arg(i, 3, 10, QLatin1Char('0')),
                 QStringLiteral("Prénom%1").arg(i),
                 QStringLiteral("90 00 00 %1").arg(i, 2, 10, QLatin1Char('0')),
                 QString(),
                 i * 1000);
    }
    const QString chemin = pdf(QStringLiteral("Report_ClientsL"));
    const QString texte = textePdf(chemin);
    const int pages = pagesPdf(chemin);
    QVERIFY2(pages > 1, qPrintable(infoPdf(chemin)));
    // The company name appears twice on every page and the title once per page, which ties both
    // counts to the page count.
    QCOMPARE(texte.count(QStringLiteral("QUINCAILLERIE DU FLEUVE")), 2 * pages);
    QCOMPARE(texte.count(QStringLiteral("LISTE DES CLIENTS")), pages);
    QVERIFY(texte.contains(QStringLiteral("Page 1 / %1").arg(pages)));
    QVERIFY(texte.contains(QStringLiteral("Page %1 / %1").arg(pages)));
    // Client 1 is the anonymous client, with both name and first name "anonyme".
    QVERIFY(correspond(texte, QStringLiteral(R"(\b1\s+anonyme\s+anonyme)")));
    // The sixth client inserted gets code 7 (client 1 exists already), phone 06 and purchases 6 ×
    // 1000 = 6 000.
    QVERIFY(correspond(texte, QStringLiteral(R"(\b7\s+Nom006\s+Prénom6\s+90 00 00 06\s+6 000)")));
    for (int i = 1; i <= 70; ++i)
        QVERIFY(texte.contains(QStringLiteral("Nom%1").arg(i, 3, 10, QLatin1Char('0'))));
    // 70 inserted clients plus the anonymous one make 71.
    QVERIFY(correspond(texte, QStringLiteral(R"(Nombre de clients\s+71)")));
}

// A long report is cut into pages as its rows are read: every row once and in order, lines
// that wrap over several text lines included, the table heading and the page header on
// every page, and the page marks right up to the last page; a master band's linked table
// holds its own rows only.
void TestRapports::rapportDeNombreusesPages()
{
    const int nombre = 1200;
    {
        // All 1200 inserts run in one transaction, which valider commits.
        Transaction t(m());
        for (int i = 1; i <= nombre; ++i) {
            // Every 7th address wraps over several lines.
            const QString adresse = i % 7 == 0 ? QStringLiteral("Quartier %1, ").arg(i).repeated(6) : QString();
            m().executer(QStringLiteral("INSERT INTO tb_client (nom, prenom, adresse, telephone, achat_acc) "
                                        "VALUES (?, ?, ?, '', ?)"),
                         {QStringLiteral("Cli%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("P"), adresse, i});
        }
        t.valider();
    }
    m().executer(QStringLiteral("INSERT INTO tb_categorie (description) VALUES (?)"), {QStringLiteral("Outils")});
    m().executer(QStringLiteral("INSERT INTO tb_categorie (description) VALUES (?)"), {QStringLiteral("Peintures")});
    // C skips client 1 (codeclient > 1). L gives each category two rows, its description and "lot
    // <code>", linked to the master K by cat = code.
    ecrireProjet(R"({"rapports": [{
        "nom": "Report_long", "titre": "Long",
        "donnees": [{"nom": "C", "sql": "SELECT * FROM tb_client WHERE codeclient > 1 ORDER BY codeclient"},
                    {"nom": "K", "sql": "SELECT * FROM tb_categorie ORDER BY code"},
                    {"nom": "L", "sql": "SELECT code AS cat, description AS article FROM tb_categorie UNION ALL SELECT code, 'lot ' || code FROM tb_categorie"}],
        "entete_page": [{"texte": "LONGUE LISTE"}],
        "pied_page": [{"texte": "Feuille {page} sur {pages}"}],
        "corps": [
          {"bande": "tableau", "donnees": "C",
           "colonnes": [{"titre": "Nom", "valeur": "{nom}", "largeur": 30}, {"titre": "Adresse", "valeur": "{adresse}", "largeur": 50},
                        {"titre": "Montant", "valeur": "{achat_acc|montant}", "largeur": 20}],
           "totaux": [{"libelle": "Total", "valeur": "{somme.achat_acc|montant}"}, {"libelle": "Nombre", "valeur": "{nombre}"}]},
          {"bande": "maitre", "donnees": "K", "elements": [{"texte": "Catégorie {description}"}],
           "bandes": [{"bande": "tableau", "donnees": "L", "lien": {"champ": "cat", "maitre": "code"},
                       "colonnes": [{"titre": "Article", "valeur": "[{article}]"}]}]}]}]})");
    const QString chemin = QDir::current().absoluteFilePath(QStringLiteral("long.pdf"));
    // rapportEnPdf returns the number of pages it wrote, which must agree with pdfinfo.
    const int pages = rapportEnPdf({QStringLiteral("Report_long"), {}, {}}, societeDeTest(), m(), chemin);
    QCOMPARE(pagesPdf(chemin), pages);
    QVERIFY2(pages > 20, qPrintable(QString::number(pages)));

    const QString texte = textePdf(chemin);
    qsizetype position = 0;
    // Each name must occur exactly once and after the previous one: a row lost, printed twice or
    // moved across a page break fails here.
    for (int i = 1; i <= nombre; ++i) {
        const QString nom = QStringLiteral("Cli%1").arg(i, 5, 10, QLatin1Char('0'));
        QCOMPARE(texte.count(nom), 1);
        const qsizetype ici = texte.indexOf(nom);
        QVERIFY2(ici > position, qPrintable(nom));
        position = ici;
    }
    // One text per page, in page order (pdftotext ends each page with a form feed).
    const QStringList feuilles = texte.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(feuilles.size(), pages);
    for (int p = 1; p <= pages; ++p) {
        const QString& feuille = feuilles.at(p - 1);
        QVERIFY2(feuille.contains(QStringLiteral("LONGUE LISTE")), qPrintable(feuille));
        QVERIFY2(feuille.contains(QStringLiteral("Feuille %1 sur %2").arg(p).arg(pages)), qPrintable(feuille));
    }
    // Checks the table heading on every page except the first and the last, by index 1 to pages −
    // 2.
    for (int p = 1; p < pages - 1; ++p)
        QVERIFY2(correspond(feuilles.at(p), QStringLiteral(R"(Nom\s+Adresse\s+Montant)")), qPrintable(feuilles.at(p)));
    QVERIFY(correspond(texte, QStringLiteral(R"(Total\s+720 600\b)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Nombre\s+1200\b)")));
    // Each category is followed by its own two linked rows only: Outils (code 1) gets [Outils] and
    // [lot 1], never [lot 2].
    QVERIFY(correspond(
        texte,
        QStringLiteral(
            R"(Catégorie Outils\s+Article\s+\[Outils\]\s+\[lot 1\]\s+Catégorie Peintures\s+Article\s+\[Peintures\]\s+\[lot 2\])")));
}

// The first line of a table (the anonymous client, one text line) is shorter than the
// others (addresses over two text lines): the pages are still filled, not cut after a line
// or two, and every client is printed once.
void TestRapports::lignesPlusHautesQueLaPremiere()
{
    const int nombre = 200;
    {
        Transaction t(m());
        for (int i = 1; i <= nombre; ++i) {
            // Every client's address has a newline, so every row except the anonymous first one
            // takes two text lines.
            m().executer(QStringLiteral("INSERT INTO tb_client (nom, prenom, adresse, telephone, achat_acc) "
                                        "VALUES (?, ?, ?, '', 0)"),
                         {QStringLiteral("Cli%1").arg(i, 4, 10, QLatin1Char('0')),
                          QStringLiteral("P"),
                          QStringLiteral("Lot %1, rue du Commerce\nMarcory, Abidjan").arg(i)});
        }
        t.valider();
    }
    const QString chemin = pdf(QStringLiteral("Report_ClientsL"));
    const QString texte = textePdf(chemin);
    const int pages = pagesPdf(chemin);
    // The accepted range of pages: fewer would mean rows were lost or squeezed, more would mean
    // pages were cut early.
    QVERIFY2(pages >= 5 && pages <= 11, qPrintable(QString::number(pages)));
    for (int i = 1; i <= nombre; ++i)
        QCOMPARE(texte.count(QStringLiteral("Cli%1").arg(i, 4, 10, QLatin1Char('0'))), 1);
}

// Every report of the shipped project names its data sets, and each one runs on this
// engine and lays out (here on an empty shop).
// The preview keeps each page in a compact form and draws it again when it is shown: the
// same image as the page drawn as it was cut, on every page (lines that wrap, a line of
// the table's heading repeated, the totals).
void TestRapports::pagesGardeesParLApercu()
{
    Boutique b(m());
    for (int i = 1; i <= 60; ++i)
        b.client(QStringLiteral("Nom%1").arg(i),
                 QStringLiteral("Prénom%1").arg(i),
                 QString(),
                 i % 9 == 0 ? QStringLiteral("Lot %1, rue des Jardins\nQuartier  Plateau,  Abidjan").arg(i) : QString(),
                 i * 1000);
    const DocumentRapport document
        = preparerRapport(ProjetRapports::ouvrir(), {QStringLiteral("Report_ClientsL"), {}, {}}, societeDeTest(), m());
    constexpr int dpi = 150;
    // A 1×1 image serves only as a paint device for measuring, at 150 dpi: 150 / 0.0254 ≈ 5906
    // dots per metre. The layout is measured against its resolution and the page's paint rectangle
    // in pixels at that resolution.
    QImage mesure(1, 1, QImage::Format_RGB32);
    mesure.setDotsPerMeterX(qRound(dpi / 0.0254));
    mesure.setDotsPerMeterY(qRound(dpi / 0.0254));
    const MiseEnPage mise(document, mesure, document.page.paintRectPixels(dpi).size());
    // Draws onto a new white image with the same size and resolution as the measuring device, so
    // the two drawings of a page can be compared pixel for pixel.
    const auto dessin = [&](const std::function<void(QPainter&)>& dessiner) {
        QImage image(document.page.paintRectPixels(dpi).size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(mesure.dotsPerMeterX());
        image.setDotsPerMeterY(mesure.dotsPerMeterY());
        image.fill(Qt::white);
        QPainter peintre(&image);
        dessiner(peintre);
        return image;
    };
    int numero = 0;
    // paginer calls back once per page as it is cut and returns the page count. Each page is drawn
    // twice with the same page number and a fixed total of 9, directly and from its saved bytes.
    const int pages = paginer(document, mise, [&](const PageCorps& p) {
        ++numero;
        const QImage directe = dessin([&](QPainter& peintre) { mise.dessiner(peintre, p, numero, 9); });
        const QByteArray gardee = p.enregistrer();
        // QImage equality compares every pixel, so any drift between the direct drawing and the
        // drawing from enregistrer's bytes fails here.
        QCOMPARE(dessin([&](QPainter& peintre) { mise.dessinerEnregistree(peintre, gardee, numero, 9); }), directe);
    });
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    QCOMPARE(numero, pages);
}

// A text that comes back is drawn from the glyphs kept when it was drawn before: it reads
// back from the PDF as the first time, set left or right, whatever its letters (ligatures,
// accents, other alphabets).
void TestRapports::textesQuiReviennent()
{
    // The names cover a ligature (fi), accented letters and Œ, Cyrillic and Greek text, a degree
    // sign, an en dash and a percent sign.
    const QStringList noms = {QStringLiteral("Confiture affinée"),
                              QStringLiteral("Crème brûlée Œuf"),
                              QStringLiteral("Привет мир"),
                              QStringLiteral("Ελληνικά"),
                              QStringLiteral("Lot n°7 – 12,5 %")};
    // Each name is inserted four times, so every occurrence after the first is drawn from the
    // glyphs kept the first time.
    constexpr int fois = 4;
    {
        Transaction t(m());
        for (int i = 0; i < fois; ++i)
            for (const QString& nom : noms)
                m().executer(QStringLiteral("INSERT INTO tb_client (nom, prenom, adresse, telephone, achat_acc) "
                                            "VALUES (?, '', '', '', 0)"),
                             {nom});
        t.valider();
    }
    // Both columns show the same name, set left and right, so each name is expected 2 × fois = 8
    // times.
    ecrireProjet(R"({"rapports": [{
        "nom": "Report_noms", "titre": "Noms",
        "donnees": [{"nom": "C", "sql": "SELECT nom FROM tb_client WHERE codeclient > 1 ORDER BY codeclient"}],
        "corps": [{"bande": "tableau", "donnees": "C",
                   "colonnes": [{"titre": "Gauche", "valeur": "{nom}", "largeur": 50},
                                {"titre": "Droite", "valeur": "{nom}", "largeur": 50, "alignement": "droite"}]}]}]})");
    const QString chemin = QDir::current().absoluteFilePath(QStringLiteral("noms.pdf"));
    rapportEnPdf({QStringLiteral("Report_noms"), {}, {}}, societeDeTest(), m(), chemin);
    // A ligature reads back as its own character ("ﬁ"), the same on every line.
    const QString texte = textePdf(chemin).normalized(QString::NormalizationForm_KC);
    for (const QString& nom : noms)
        QVERIFY2(texte.count(nom) == 2 * fois, qPrintable(nom + QStringLiteral("\n") + texte));
}

// A report whose footer shows the number of pages tells the pages cut (their number not
// known yet), then each page drawn with the number of pages; stopped while the pages are
// cut, it leaves no file and the next run is whole.
void TestRapports::avancementEtArret()
{
    Boutique b(m());
    {
        Transaction t(m());
        // 3000 clients, enough for a list of more than 50 pages.
        for (int i = 1; i <= 3000; ++i)
            b.client(QStringLiteral("Nom%1").arg(i), QStringLiteral("P"), QString(), QString(), i);
        t.valider();
    }
    const DocumentRapport document
        = preparerRapport(ProjetRapports::ouvrir(), {QStringLiteral("Report_ClientsL"), {}, {}}, societeDeTest(), m());
    const QString chemin = QDir::current().absoluteFilePath(QStringLiteral("clients.pdf"));
    // The callback gets (page, pages), with pages 0 while pages are still being cut. Throwing at
    // the third cut page must abort the run and propagate RapportInterrompu.
    QVERIFY_THROWS_EXCEPTION(RapportInterrompu, enregistrerPdf(document, chemin, [](int page, int pages) {
                                 if (pages == 0 && page >= 3)
                                     throw RapportInterrompu();
                             }));
    // The interrupted run leaves no partial file at the path.
    QVERIFY(!QFile::exists(chemin));

    QList<int> coupees;
    QList<int> dessinees;
    const int pages = enregistrerPdf(document, chemin, [&](int page, int total) {
        if (total == 0)
            coupees << page;
        else
            dessinees << page * 1000 + total;
    });
    QVERIFY2(pages > 50, qPrintable(QString::number(pages)));
    QCOMPARE(pagesPdf(chemin), pages);
    QVERIFY(!coupees.isEmpty());
    // Cut-page reports come in non-decreasing order and never pass the final page count.
    QVERIFY(std::is_sorted(coupees.begin(), coupees.end()));
    QVERIFY(coupees.last() <= pages);
    // Exactly one drawing report per page, in page order, each carrying the final total.
    QCOMPARE(dessinees.size(), pages);
    for (int p = 1; p <= pages; ++p)
        QCOMPARE(dessinees.at(p - 1), p * 1000 + pages);
    QVERIFY(textePdf(chemin).contains(QStringLiteral("Nom3000")));
}

void TestRapports::projetLivreComplet()
{
    const ProjetRapports projet = ProjetRapports::ouvrir();
    // With no project file under the working directory, the built-in project is the one opened.
    QCOMPARE(projet.source(), ProjetRapports::cheminInterne());
    const QList<QPair<QString, QString>> attendus = {
        {QStringLiteral("Report_fact_new"), QStringLiteral("RvDataSetConnection_new_fact")},
        {QStringLiteral("Report_ficheClient"), QStringLiteral("RvDataSetConnection_FicheClient")},
        {QStringLiteral("Report_ClientsL"), QStringLiteral("RvDataSetConnection_ClientL")},
        {QStringLiteral("Report_detail_un_approv"), QStringLiteral("RvDataSetConnection_Detail_appr")},
        {QStringLiteral("Report_fiche_fourn"), QStringLiteral("RvDataSetConnection_FFour")},
        {QStringLiteral("Report_fournissuersL"), QStringLiteral("RvDataSetConnection_FourL")},
    };
    // Each shipped report must define the named data set; jeu returns something tested as a truth
    // value.
    for (const auto& [rapport, connexion] : attendus)
        QVERIFY2(projet.rapport(rapport).jeu(connexion), qPrintable(rapport + QLatin1Char(' ') + connexion));

    for (const QString& nom : projet.noms()) {
        const DefinitionRapport& rapport = projet.rapport(nom);
        QVERIFY2(!rapport.donnees.empty(), qPrintable(nom));
        // Roll reports are not held to A4.
        if (!rapport.rouleau)
            QCOMPARE(rapport.page.pageSize().id(), QPageSize::A4);
        QVariantHash valeurs;
        // Builds a value for every named bound value of every data set, so each query can run on
        // the empty shop.
        for (const DefinitionDonnees& d : rapport.donnees) {
            // Period bounds and expiry limits are dates; every other value is a code or a flag.
            for (const QString& v : d.valeurs)
                valeurs.insert(v,
                               v.startsWith(QLatin1String("debut")) || v.startsWith(QLatin1String("fin"))
                                       || v == QLatin1String("limite")
                                   ? valeur::jour(QDate(2024, 1, 1))
                                   : QVariant(0));
        }
        const DocumentRapport document = preparerRapport(projet, {nom, valeurs, {}}, societeDeTest(), m());
        // A roll report has no separate header, so its company block is looked for in the body's
        // HTML.
        const QString enTete = rapport.rouleau ? document.corps.html() : document.entete;
        // A report given no company parameters prints no company.
        QVERIFY2(enTete.contains(QStringLiteral("QUINCAILLERIE DU FLEUVE")) == rapport.societe, qPrintable(nom));
    }
}

void TestRapports::rapportAbsent()
{
    try {
        preparerRapport(ProjetRapports::ouvrir(), {QStringLiteral("Report_inexistant"), {}, {}}, societeDeTest(), m());
        QFAIL("a report absent from the project ran");
    } catch (const ERapport& e) {
        // The message names both the missing report and the project's built-in path.
        QCOMPARE(e.message(),
                 QStringLiteral("Le rapport « Report_inexistant » n'existe pas dans le projet de rapports « %1 ».")
                     .arg(ProjetRapports::cheminInterne()));
    }
}

// A report is an entry of the project file: the file under the working directory takes
// the place of the built-in one, and a new entry runs without a line of code.
void TestRapports::projetDuDossierDeTravail()
{
    m().executer(QStringLiteral("INSERT INTO tb_categorie (description) VALUES (?)"), {QStringLiteral("Outillage")});
    m().executer(QStringLiteral("INSERT INTO tb_categorie (description) VALUES (?)"), {QStringLiteral("Peinture")});
    // The report declares condition_report as a parameter. The header combines the company name
    // with that parameter, and |majuscules upper-cases the category in the table.
    ecrireProjet(R"({"rapports": [{
        "nom": "Report_list_cat", "titre": "Catégories", "parametres": ["condition_report"],
        "donnees": [{"nom": "RvDataSetConnection_list_cat", "sql": "SELECT * FROM tb_categorie ORDER BY code"}],
        "entete_page": [{"texte": "{nom_entreprise} : {condition_report}"}],
        "pied_page": [{"texte": "Page {page} / {pages}"}],
        "corps": [{"bande": "tableau", "donnees": "RvDataSetConnection_list_cat",
                   "colonnes": [{"titre": "Code", "valeur": "{code}"}, {"titre": "Catégorie", "valeur": "{description|majuscules}"}],
                   "totaux": [{"libelle": "Catégories", "valeur": "{nombre}"}]}]}]})");
    const QString chemin = QDir::current().absoluteFilePath(QStringLiteral("categories.pdf"));
    rapportEnPdf(
        {QStringLiteral("Report_list_cat"), {}, {{QStringLiteral("condition_report"), QStringLiteral("toutes")}}},
        societeDeTest(),
        m(),
        chemin);
    const QString texte = textePdf(chemin);
    // {nom_entreprise} is filled from the company passed to rapportEnPdf.
    QVERIFY2(texte.contains(QStringLiteral("QUINCAILLERIE DU FLEUVE : toutes")), qPrintable(texte));
    QVERIFY2(correspond(texte, QStringLiteral(R"(1\s+OUTILLAGE)")), qPrintable(texte));
    QVERIFY(correspond(texte, QStringLiteral(R"(2\s+PEINTURE)")));
    QVERIFY(correspond(texte, QStringLiteral(R"(Catégories\s+2)")));
    // The working-directory file replaces the built-in project entirely: a shipped report is no
    // longer found.
    QVERIFY_THROWS_EXCEPTION(ERapport, ProjetRapports::ouvrir().rapport(QStringLiteral("Report_fact_new")));
    // A parameter the report does not declare (periode) is refused with ERapport.
    QVERIFY_THROWS_EXCEPTION(
        ERapport,
        preparerRapport(ProjetRapports::ouvrir(),
                        {QStringLiteral("Report_list_cat"), {}, {{QStringLiteral("periode"), QStringLiteral("x")}}},
                        societeDeTest(),
                        m()));
}

void TestRapports::projetFautif_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("explication");
    // A valid data set with one ? and one named value. It is reused so that each row below has
    // exactly one fault.
    const QByteArray jeu
        = R"("donnees": [{"nom": "J", "sql": "SELECT * FROM tb_client WHERE codeclient = ?", "valeurs": ["code"]}])";
    QTest::newRow("illisible") << QByteArray(R"({"rapports": [)") << "est illisible";
    // The band reads data set X, which the report never defines.
    QTest::newRow("jeu absent")
        << (R"({"rapports": [{"nom": "R", )" + jeu
            + R"(, "corps": [{"bande": "tableau", "donnees": "X", "colonnes": [{"valeur": "{nom}"}]}]}]})")
        << "la bande lit « X »";
    // The SQL has one ? but the data set names no values to bind to it.
    QTest::newRow("valeurs à lier") << QByteArray(
        R"({"rapports": [{"nom": "R", "donnees": [{"nom": "J", "sql": "SELECT * FROM tb_client WHERE codeclient = ?"}]}]})")
                                    << "1 valeurs à lier mais en nomme 0";
    QTest::newRow("format inconnu") << (R"({"rapports": [{"nom": "R", )" + jeu
                                        + R"(, "corps": [{"elements": [{"texte": "{x|euros}"}]}]}]})")
                                    << "Format « euros » inconnu";
    QTest::newRow("bloc inconnu") << QByteArray(R"({"rapports": [{"nom": "R", "entete_page": [{"bloc": "societe"}]}]})")
                                  << "bloc « societe » inconnu";
    QTest::newRow("rapport en double") << QByteArray(R"({"rapports": [{"nom": "R"}, {"nom": "R"}]})")
                                       << "le rapport « R » est décrit deux fois";
}

void TestRapports::projetFautif()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, explication);
    try {
        // The source name is passed so every error message can cite it; both the name and the
        // explanation are checked.
        ProjetRapports::depuisJson(json, QStringLiteral("essai.json"));
        QFAIL("a faulty project was read");
    } catch (const ERapport& e) {
        QVERIFY2(e.message().contains(QStringLiteral("essai.json")) && e.message().contains(explication),
                 qPrintable(e.message()));
    }
}

void TestRapports::reglagesDUneExecutionALAutre_data()
{
    QTest::addColumn<QStringList>("executions");
    QTest::addColumn<QString>("attendus"); // per run: D when the output options show, M when maximised
    // Trace of the first row. The first fiche shows the output options and is not maximised
    // ("D."). The fiche's change applies only after it, so the second fiche and the list run
    // without the dialog and maximised (".M"). In the second row the list removes the dialog from
    // its own run on, and maximising appears only after a fiche. In the third row the invoice
    // applies both changes to its own run.
    QTest::newRow("la fiche n'agit qu'après") << QStringList {"fiche", "fiche", "liste"} << "D.,.M,.M";
    QTest::newRow("la liste coupe le dialogue seul") << QStringList {"liste", "fiche", "liste"} << "..,..,.M";
    QTest::newRow("la facture agit avant") << QStringList {"facture", "liste", "fiche"} << ".M,.M,.M";
}

void TestRapports::reglagesDUneExecutionALAutre()
{
    QFETCH(QStringList, executions);
    QFETCH(QString, attendus);
    etat().societeCourante = societeDeTest();
    Boutique b(m());
    b.article(101, QStringLiteral("Ciment CPJ 45"), 5500);
    const qint64 client = b.client(QStringLiteral("Moussa"), QStringLiteral("Ibrahim"));
    b.vente(3, QDate(2026, 3, 5), client, {{101, 2, 5500}}, 11000);

    Presentations presentations;
    // Each run goes through the application's own entry point; the recorder takes the place of the
    // screen.
    for (const QString& execution : executions) {
        if (execution == QLatin1String("fiche"))
            rapportFiche(GenreFiche::Client, QString::number(client));
        else if (execution == QLatin1String("liste"))
            rapportListeClients();
        else
            imprimerFacture(QStringLiteral("3"));
    }
    QStringList obtenus;
    for (const ReglagesMoteur& r : presentations.m_reglages)
        obtenus << QString(r.dialogueSortieAutorise ? u'D' : u'.') + QString(r.apercuMaximise ? u'M' : u'.');
    QCOMPARE(obtenus.join(QLatin1Char(',')), attendus);
    for (const DocumentRapport& d : presentations.m_documents) {
        QVERIFY(d.entete.contains(QStringLiteral("QUINCAILLERIE DU FLEUVE")));
        // The invoice, the card and the list all show the client's name in their body.
        QVERIFY2(d.corps.contains(QStringLiteral("Moussa")), qPrintable(d.nom));
    }
}

void TestRapports::codeNonNumerique()
{
    Presentations presentations;
    // A sale code that is not a number, or an empty client code, throws EConvertError before any
    // document is presented.
    QVERIFY_THROWS_EXCEPTION(EConvertError, imprimerFacture(QStringLiteral("3 OR 1=1")));
    QVERIFY_THROWS_EXCEPTION(EConvertError, rapportFiche(GenreFiche::Client, QString()));
    QVERIFY(presentations.m_documents.isEmpty());
    // The failed runs leave the output dialog allowed, as it was after init's reset.
    QVERIFY(reglagesMoteur().dialogueSortieAutorise);
}

// Reports are packed at zlib's fastest level through the program's own zlib entry point;
// every other caller in the process still gets the level it asks for.
void TestRapports::compressionHorsRapport()
{
    QByteArray donnees;
    // 4000 lines shaped like PDF text operators, varying from line to line.
    for (int i = 0; i < 4000; ++i)
        donnees += QByteArray::number(i * 7919 % 1000) + " 0 Td <00" + QByteArray::number(i % 97) + "> Tj\n";
    const auto paquet = [&](bool parDefaut) {
        z_stream flux {};
        // deflateInit2 with window MAX_WBITS, memory level 8 and the default strategy spells out
        // the settings deflateInit uses. So at the same level both calls must give the same bytes.
        const int pret = parDefaut
            ? deflateInit(&flux, Z_BEST_COMPRESSION)
            : deflateInit2(&flux, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        if (pret != Z_OK)
            return QByteArray();
        // deflateBound gives an upper bound for the output, so one deflate call with Z_FINISH can
        // finish the stream.
        QByteArray sortie(static_cast<qsizetype>(deflateBound(&flux, static_cast<uLong>(donnees.size()))), '\0');
        flux.next_in = reinterpret_cast<Bytef*>(donnees.data());
        flux.avail_in = static_cast<uInt>(donnees.size());
        flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
        flux.avail_out = static_cast<uInt>(sortie.size());
        const bool fini = deflate(&flux, Z_FINISH) == Z_STREAM_END;
        sortie.resize(static_cast<qsizetype>(flux.total_out));
        deflateEnd(&flux);
        // An empty result marks any failure; the non-empty check below turns that into a test
        // failure.
        return fini ? sortie : QByteArray();
    };
    const QByteArray attendu = paquet(false);
    QVERIFY(!attendu.isEmpty());
    // Equal bytes show that deflateInit called from outside a report still compresses at the level
    // it asks for.
    QCOMPARE(paquet(true), attendu);
}

// Creates the application and runs every private slot, with init before and cleanup after each
// test. The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRapports)
#include "tst_rapports.moc"
