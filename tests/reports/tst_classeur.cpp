// Reports to an Excel workbook: the workbook of a small report read back from its sheets
// (cell values, cell types and number formats), the top block of the company and the
// parameters, the output choice that offers it, and a file that cannot be written.

#include "core/etat.h"
#include "reports/moteurrapports.h"
#include "reports/projetrapports.h"
#include "reports/sortierapport.h"
#include "support/basedetest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace talvex;
using namespace talvex::rapports;
using talvex::test::BaseDeTest;

namespace {

// A sales report streamed from one statement, with a parameter, added to the project
// built into the program.
const char* const RAPPORT_VENTES = R"re({
    "nom": "Report_ventes_classeur",
    "titre": "Ventes de la période",
    "parametres": ["periode"],
    "donnees": [{
        "nom": "Ventes",
        "requete": "ADOQuery_ventes",
        "sql": ["SELECT tb_vente.codevente, tb_vente.datevente, tb_vente.montant, tb_client.nom, tb_vente.sdatevente",
                "FROM tb_vente INNER JOIN tb_client ON tb_client.codeclient = tb_vente.codeclient",
                "WHERE tb_vente.datevente >= ? ORDER BY tb_vente.codevente"],
        "valeurs": ["debut"]
    }],
    "entete_page": [{"texte": "{periode}"}],
    "corps": [{
        "bande": "tableau",
        "donnees": "Ventes",
        "colonnes": [
            {"titre": "N°", "valeur": "{codevente}"},
            {"titre": "Date", "valeur": "{datevente|date}"},
            {"titre": "Client", "valeur": "{nom}"},
            {"titre": "Montant", "valeur": "{montant|montant}"}
        ]
    }]
})re";

// Runs unzip with the given arguments and returns only its standard output, waiting up to 60
// seconds. With "-p" unzip writes one archive member to that output, so the bytes returned are the
// member's raw XML. Standard error is not read, and if the process does not start or finish,
// whatever was read is returned, possibly nothing.
QByteArray sortieDe(const QStringList& arguments)
{
    QProcess processus;
    processus.start(QStringLiteral("unzip"), arguments);
    processus.waitForFinished(60000);
    return processus.readAllStandardOutput();
}

// Undoes the four XML entities the workbook parts use. "&amp;" is replaced last so that "&amp;lt;"
// becomes "&lt;" and not "<". Example: "Ciment &amp; sable &lt;CPA&gt;" becomes "Ciment & sable
// <CPA>", the article name the invoice row checks.
QString decoder(QString xml)
{
    return xml.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// One cell as the file holds it: its text (a string's, or a number's digits), whether it
// is a string, and the format code of its style ("" for the general one).
struct Cellule
{
    QString valeur;
    bool chaine = false;
    // Empty both for the general format id 0 and for any id missing from the codes table, since
    // QHash::value returns an empty QString there.
    QString format;
};

// A workbook read back with unzip: each sheet's cells by reference ("B7").
class ClasseurLu
{
public:
    // Loads the shared strings and the cell styles once. The order matters: a "t=\"s\"" cell's <v>
    // is an index into m_chaines, and a cell's s attribute is an index into m_formats. Each partie
    // call starts a separate unzip process.
    explicit ClasseurLu(const QString& chemin)
        : m_chemin(chemin)
    {
        // Non-greedy, so only the first <t> of each <si> is kept. Without DotMatchesEverything the
        // entry must sit on one line.
        static const QRegularExpression chaine(QStringLiteral(R"re(<si>.*?<t[^>]*>(.*?)</t>.*?</si>)re"));
        for (auto it = chaine.globalMatch(partie(QStringLiteral("xl/sharedStrings.xml"))); it.hasNext();)
            m_chaines << decoder(it.next().captured(1));
        // Read once and searched twice, for the custom formats and for the cellXfs list.
        const QString styles = partie(QStringLiteral("xl/styles.xml"));
        // The built-in formats the file names by number only.
        QHash<QString, QString> codes {{QStringLiteral("1"), QStringLiteral("0")},
                                       {QStringLiteral("3"), QStringLiteral("#,##0")}};
        // Matches only when numFmtId comes before formatCode. Custom codes overwrite the built-in
        // entries on equal ids.
        static const QRegularExpression numFmt(QStringLiteral(R"re(<numFmt numFmtId="(\d+)" formatCode="([^"]*)")re"));
        for (auto it = numFmt.globalMatch(styles); it.hasNext();) {
            const auto m = it.next();
            codes.insert(m.captured(1), decoder(m.captured(2)));
        }
        // Keeps only the text between "<cellXfs" and "</cellXfs>". "<cellStyleXfs" does not
        // contain "<cellXfs", so its <xf> entries are skipped, and cell style indexes then count
        // from the first cellXfs entry.
        const QString xfs = styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
        // Requires numFmtId as the first attribute of each <xf>; an <xf> without it is skipped and
        // shifts every later index.
        static const QRegularExpression xf(QStringLiteral(R"re(<xf numFmtId="(\d+)")re"));
        for (auto it = xf.globalMatch(xfs); it.hasNext();)
            m_formats << codes.value(it.next().captured(1));
    }

    // The trailing space keeps "<sheets>" from being counted.
    int feuilles() const
    {
        return static_cast<int>(partie(QStringLiteral("xl/workbook.xml")).count(QStringLiteral("<sheet ")));
    }

    // numero is 1-based, as in sheet1.xml, sheet2.xml. A missing sheet gives an empty hash.
    QHash<QString, Cellule> feuille(int numero) const
    {
        QHash<QString, Cellule> cellules;
        // Requires r as the first attribute. Group 3 is empty for a self-closing cell, which then
        // gets an empty value.
        static const QRegularExpression cellule(QStringLiteral(R"re(<c r="([A-Z]+\d+)"([^>]*?)(?:/>|>(.*?)</c>))re"));
        static const QRegularExpression style(QStringLiteral(R"re(s="(\d+)")re"));
        static const QRegularExpression valeur(QStringLiteral(R"re(<v>(.*?)</v>|<t[^>]*>(.*?)</t>)re"));
        const QString xml = partie(QStringLiteral("xl/worksheets/sheet%1.xml").arg(numero));
        for (auto it = cellule.globalMatch(xml); it.hasNext();) {
            const auto m = it.next();
            const QString attributs = m.captured(2);
            // Takes a <v> value or an inline <t> text. The group that did not match is empty, so
            // concatenating both on the value line yields whichever one was found.
            const auto v = valeur.match(m.captured(3));
            Cellule c;
            c.chaine = attributs.contains(QStringLiteral("t=\"s\""))
                || attributs.contains(QStringLiteral("t=\"inlineStr\""));
            // A shared string index outside m_chaines gives an empty value.
            c.valeur = attributs.contains(QStringLiteral("t=\"s\"")) ? m_chaines.value(v.captured(1).toInt())
                                                                     : decoder(v.captured(1) + v.captured(2));
            // A cell without s yields an empty capture, toInt gives 0, and so the first cellXfs
            // format applies.
            c.format = m_formats.value(style.match(attributs).captured(1).toInt());
            cellules.insert(m.captured(1), c);
        }
        return cellules;
    }

private:
    QString partie(const QString& nom) const
    {
        return QString::fromUtf8(sortieDe({QStringLiteral("-p"), m_chemin, nom}));
    }

    QString m_chemin;
    QStringList m_chaines;
    QStringList m_formats;
};

// The reference of field `champ` at row `ligne`: the column whose heading it is.
QString reference(const QHash<QString, Cellule>& cellules, const QString& champ, int ligne)
{
    // Splits a reference like "D5" into its column "D" and its row "5".
    static const QRegularExpression ref(QStringLiteral(R"re(^([A-Z]+)(\d+)$)re"));
    // Looks for a string cell equal to champ on a row above ligne, taken as the column heading,
    // and returns its column at ligne. For example, a heading "montant" in D5 with ligne 6 gives
    // "D6". QHash order is arbitrary, so if the same text appears above in several places, which
    // one wins is not fixed. If nothing matches, champ itself is returned, and the contains check
    // in cellules fails, printing it.
    for (auto it = cellules.cbegin(); it != cellules.cend(); ++it) {
        const auto m = ref.match(it.key());
        if (it->chaine && it->valeur == champ && m.captured(2).toInt() < ligne)
            return m.captured(1) + QString::number(ligne);
    }
    return champ;
}

// The day count from 1899-12-30. This is the serial number a workbook stores for dates from March
// 1900 on.
QString jourExcel(const QDate& jour)
{
    return QString::number(QDate(1899, 12, 30).daysTo(jour));
}

} // namespace

// Each test function gets a fresh BaseDeTest from init, and cleanup releases it.
class TestClasseur : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    // Valid only between init and cleanup, while base is set.
    TDataModule_TALVEX& m() { return base->module(); }

    // Adds one sale of article 7 to client `client`. The detail line has quantity 5 at montant/5,
    // so the line total equals montant: 12500 gives 5 × 2500.
    void vente(qint64 code, const QDate& jour, qint64 client, double montant)
    {
        m().executer(QStringLiteral("INSERT INTO tb_detailvente_art (codevente, codearticle, cantart, "
                                    "prixventeunitaire) VALUES (?, 7, 5, ?)"),
                     {code, montant / 5});
        // The sale is fully paid with no change due. The text date uses yyyy/MM/dd, for example
        // "2026/03/15", which the "date en texte" row expects.
        m().executer(QStringLiteral("INSERT INTO tb_vente (codevente, datevente, montant, codeutilisateur, "
                                    "codeclient, montant_paye, relicat, sdatevente) VALUES (?, ?, ?, 1, ?, ?, 0, ?)"),
                     {code, valeur::jour(jour), montant, client, montant, jour.toString(QStringLiteral("yyyy/MM/dd"))});
    }

private slots:
    void init()
    {
        base = std::make_unique<BaseDeTest>();
        reinitialiserEtat();
        reinitialiserReglagesMoteur();
        // The '&' and '<>' in the name test escaping on the write side and decoder on the read
        // side, in the "facture: article" row.
        m().executer(
            QStringLiteral("INSERT INTO tb_article (codearticle, nom, description, prixachatuniataire, "
                           "prixventeunitaire, categorie, datefab, dateexp, reserve, cantstock, "
                           "cantstockmin) VALUES (7, 'Ciment & sable <CPA>', '', 2000, 2500, 1, ?, ?, '', 100, 5)"),
            {valeur::jour(QDate(2026, 1, 1)), valeur::jour(QDate(2028, 1, 1))});
        m().executer(QStringLiteral("INSERT INTO tb_client (codeclient, nom, prenom, adresse, telephone, achat_acc) "
                                    "VALUES (3, 'DIALLO', 'Awa', '', '', 0)"));
        // Both sales fall after the 2026-01-01 start used by cellules, so the sales report lists
        // two rows. ORDER BY codevente puts sale 1 on row 6 and sale 2, dated 28 February, on row
        // 7.
        vente(1, QDate(2026, 3, 15), 3, 12500);
        vente(2, QDate(2026, 2, 28), 3, 1234567);
        // The built-in project with one more report.
        QFile interne(ProjetRapports::cheminInterne());
        QVERIFY(interne.open(QIODevice::ReadOnly));
        QJsonObject projet = QJsonDocument::fromJson(interne.readAll()).object();
        QJsonArray rapports = projet.value(QStringLiteral("rapports")).toArray();
        rapports.append(QJsonDocument::fromJson(RAPPORT_VENTES).object());
        projet.insert(QStringLiteral("rapports"), rapports);
        QDir().mkpath(QStringLiteral("GUI/RAPPORTS"));
        QFile fichier(ProjetRapports::cheminFichier());
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(QJsonDocument(projet).toJson());
    }
    void cleanup() { base.reset(); }

    void cellules_data()
    {
        QTest::addColumn<QString>("rapport");
        QTest::addColumn<int>("feuille");
        // "B3", or "field:row" for the field's column at that row
        QTest::addColumn<QString>("cellule");
        QTest::addColumn<bool>("chaine");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("valeur");

        const QString ventes = QStringLiteral("Report_ventes_classeur");
        const QString facture = QStringLiteral("Report_fact_new");
        const QString societe = QStringLiteral("QUINCAILLERIE DU FLEUVE");
        const QString jour = QStringLiteral("dd/mm/yyyy");
        const QString montant = QStringLiteral("#,##0");
        // The company name set in cellules is expected in A1 of every report.
        QTest::newRow("société") << ventes << 1 << "A1" << true << "" << societe;
        QTest::newRow("titre") << ventes << 1 << "A2" << true << ""
                               << "Ventes de la période";
        QTest::newRow("nom du paramètre") << ventes << 1 << "A3" << true << ""
                                          << "periode";
        // The doubled spaces must come back unchanged, so the parameter text is stored as given.
        QTest::newRow("paramètre") << ventes << 1 << "B3" << true << ""
                                   << "Les  ventes  de  la  periode";
        QTest::newRow("en-tête") << ventes << 1 << "A5" << true << ""
                                 << "codevente";
        QTest::newRow("code") << ventes << 1 << "codevente:6" << false << ""
                              << "1";
        // A date is stored as a number, its serial day, with the dd/mm/yyyy format, and not as a
        // string.
        QTest::newRow("date") << ventes << 1 << "datevente:6" << false << jour << jourExcel(QDate(2026, 3, 15));
        QTest::newRow("28 février") << ventes << 1 << "datevente:7" << false << jour << jourExcel(QDate(2026, 2, 28));
        QTest::newRow("montant") << ventes << 1 << "montant:6" << false << montant << "12500";
        QTest::newRow("grand montant") << ventes << 1 << "montant:7" << false << montant << "1234567";
        QTest::newRow("nom") << ventes << 1 << "nom:6" << true << ""
                             << "DIALLO";
        QTest::newRow("date en texte") << ventes << 1 << "sdatevente:6" << true << ""
                                       << "2026/03/15";
        QTest::newRow("facture: société") << facture << 1 << "A1" << true << "" << societe;
        QTest::newRow("facture: vente") << facture << 1 << "codevente:5" << false << ""
                                        << "1";
        QTest::newRow("facture: date") << facture << 1 << "datevente:5" << false << jour
                                       << jourExcel(QDate(2026, 3, 15));
        QTest::newRow("facture: payé") << facture << 1 << "montant_paye:5" << false << montant << "12500";
        QTest::newRow("facture: article") << facture << 2 << "nom:5" << true << ""
                                          << "Ciment & sable <CPA>";
        // Format "0" comes from built-in id 1 in the ClasseurLu codes table, because the file
        // names it by number only.
        QTest::newRow("facture: quantité") << facture << 2 << "cantart:5" << false << "0"
                                           << "5";
        QTest::newRow("facture: ligne") << facture << 2 << "montant_art:5" << false << montant << "12500";
    }

    // The sales sheet streamed row by row, and the invoice's two data sets on two sheets.
    void cellules()
    {
        QFETCH(QString, rapport);
        QFETCH(int, feuille);
        QFETCH(QString, cellule);
        QFETCH(bool, chaine);
        QFETCH(QString, format);
        QFETCH(QString, valeur);

        TSociete societe;
        societe.nom = QStringLiteral("QUINCAILLERIE DU FLEUVE");
        const QString chemin = QDir::current().absoluteFilePath(QStringLiteral("rapport.xlsx"));
        QHash<QString, QString> parametres;
        // Only the sales report declares "periode". The invoice runs without parameters.
        if (rapport != QLatin1String("Report_fact_new"))
            parametres.insert(QStringLiteral("periode"), QStringLiteral("Les  ventes  de  la  periode"));
        // codevente 1 selects the invoice's sale; debut fills the "?" of the sales statement. Both
        // reports are expected to return 2.
        const qint64 lignes = rapportEnClasseur(
            {rapport,
             {{QStringLiteral("codevente"), 1}, {QStringLiteral("debut"), valeur::jour(QDate(2026, 1, 1))}},
             parametres},
            societe,
            m(),
            chemin);
        const ClasseurLu classeur(chemin);
        // The invoice's two data sets give two sheets, and the sales report gives one.
        QCOMPARE(classeur.feuilles(), rapport == QLatin1String("Report_fact_new") ? 2 : 1);
        QCOMPARE(lignes, 2);
        const QHash<QString, Cellule> cellules = classeur.feuille(feuille);
        const QStringList champ = cellule.split(QLatin1Char(':'));
        // "montant:6" is split into field "montant" and row 6, and is then resolved through its
        // heading; a plain reference like "B3" is used as is.
        const QString ref = champ.size() == 2 ? reference(cellules, champ.at(0), champ.at(1).toInt()) : cellule;
        QVERIFY2(cellules.contains(ref), qPrintable(ref));
        QCOMPARE(cellules.value(ref).valeur, valeur);
        QCOMPARE(cellules.value(ref).chaine, chaine);
        QCOMPARE(cellules.value(ref).format, format);
    }

    // A set without rows still gets its sheet, saying so; an unwritable file is an error
    // and leaves nothing behind.
    void sansLignesEtFichierImpossible()
    {
        // A start in 2027 excludes both sales, so the count is 0 and A5, where the headings would
        // go, holds "Aucune ligne". An empty TSociete is passed.
        const QString chemin = QDir::current().absoluteFilePath(QStringLiteral("vide.xlsx"));
        QCOMPARE(rapportEnClasseur({QStringLiteral("Report_ventes_classeur"),
                                    {{QStringLiteral("debut"), valeur::jour(QDate(2027, 1, 1))}},
                                    {}},
                                   {},
                                   m(),
                                   chemin),
                 0);
        QCOMPARE(ClasseurLu(chemin).feuille(1).value(QStringLiteral("A5")).valeur, QStringLiteral("Aucune ligne"));

        // The "absent" directory is not created, so the write must throw ERapport and leave no
        // file at that path.
        const QString impossible = QDir::current().absoluteFilePath(QStringLiteral("absent/rapport.xlsx"));
        QVERIFY_THROWS_EXCEPTION(ERapport,
                                 rapportEnClasseur({QStringLiteral("Report_ventes_classeur"),
                                                    {{QStringLiteral("debut"), valeur::jour(QDate(2026, 1, 1))}},
                                                    {}},
                                                   {},
                                                   m(),
                                                   impossible));
        QVERIFY(!QFile::exists(impossible));
    }

    // The output dialog defaults to preview, and checking the "radioClasseurExcel" button switches
    // its choice to the workbook.
    void choixDeSortie()
    {
        TDialogueSortie dialogue;
        auto* excel = dialogue.findChild<QRadioButton*>(QStringLiteral("radioClasseurExcel"));
        QVERIFY(excel);
        QCOMPARE(excel->text(), QStringLiteral("Classeur Excel"));
        QCOMPARE(dialogue.sortie(), Sortie::Apercu);
        excel->setChecked(true);
        QCOMPARE(dialogue.sortie(), Sortie::ClasseurExcel);
    }
};

// QTEST_MAIN, unlike QTEST_APPLESS_MAIN, creates the application object that the TDialogueSortie
// widget in choixDeSortie needs.
QTEST_MAIN(TestClasseur)
#include "tst_classeur.moc"
