// The catalogue's reports rendered to PDF and read back: the nine article variants and the
// category list with pdftotext, the bar-code sheet decoded again with zbarimg.

#include "core/etat.h"
#include "core/horloge.h"
#include "reports/feuillecodesbarres.h"
#include "reports/moteurrapports.h"
#include "support/basedetest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace talvex;
using talvex::test::BaseDeTest;

namespace {

// Runs a program, waits up to 120 seconds and returns its standard output as UTF-8. If the program
// cannot start or runs too long, it returns a marker text instead. That marker holds no expected
// code or heading, so the checks that follow fail instead of hanging.
QString sortieDe(const QString& programme, const QStringList& arguments)
{
    QProcess processus;
    processus.start(programme, arguments);
    if (!processus.waitForFinished(120000))
        return QStringLiteral("<%1 a échoué>").arg(programme);
    return QString::fromUtf8(processus.readAllStandardOutput());
}

QString textePdf(const QString& chemin)
{
    // With -layout, the report columns stay on one line each, so an article code starts its line.
    // The "-" argument sends the text to standard output.
    QString texte = sortieDe("pdftotext", {"-layout", chemin, "-"});
    // No-break and narrow no-break spaces are turned into plain spaces. Checks such as "1 250
    // FCFA" can then be written with ordinary spaces.
    return texte.replace(QChar(0x00A0), ' ').replace(QChar(0x202F), ' ');
}

// The codes of the article lines of a report, in order: the first number of each line
// that begins with one of the shop's codes.
QStringList codesListes(const QString& texte, const QStringList& connus)
{
    QStringList codes;
    // Static, so it is compiled once. A number glued to following text, or ending the line,
    // captures nothing, and nothing is never a known code.
    static const QRegularExpression LIGNE(R"(^\s*(\d+)\s)");
    for (const QString& ligne : texte.split('\n')) {
        const QString code = LIGNE.match(ligne).captured(1);
        // Page numbers, totals and dates are dropped because they are not among the known codes.
        // Repeats are kept, so an article printed twice fails the comparison.
        if (connus.contains(code))
            codes << code;
    }
    return codes;
}

} // namespace

class TestRapportsArticles : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    // Only valid between init and cleanup, since each test builds a fresh base and cleanup
    // destroys it.
    TDataModule_TALVEX& m() { return base->module(); }
    // The six codes that init inserts, as text. Only these count as article lines when a report is
    // read back.
    const QStringList CODES {"4006381333931", "12", "977123456789", "5", "2000", "8"};

    // Every row gets purchase price 100, sale price 1250 and a fixed manufacture date. Only code,
    // name, stock, minimum, category and expiry vary.
    void article(qint64 code, const QString& nom, int stock, int min, int categorie, const QString& exp)
    {
        m().executer("INSERT INTO tb_article (codearticle, nom, description, prixachatuniataire, prixventeunitaire, "
                     "categorie, cantstock, cantstockmin, datefab, dateexp) VALUES (?, ?, 'desc', 100, 1250, ?, ?, ?, "
                     "'2024-01-01 00:00:00', ?)",
                     {code, nom, categorie, stock, min, exp});
    }

    // The PDF is named after the report in the test folder. It is rendered for the current company
    // from etat(), then read back as text.
    QString rendre(const QString& rapport, const QVariantHash& valeurs, const QHash<QString, QString>& parametres)
    {
        const QString chemin = QDir(base->dossier()).filePath(rapport + ".pdf");
        rapports::rapportEnPdf({rapport, valeurs, parametres}, etat().societeCourante, m(), chemin);
        return textePdf(chemin);
    }

private slots:
    // The state is reset before the base is built, so each test starts from the same six articles.
    void init()
    {
        reinitialiserEtat();
        base = std::make_unique<BaseDeTest>();
        m().executer("INSERT INTO tb_categorie (description) VALUES ('BOISSONS'), ('SAVONS')");
        // Today is 2026-06-15 for these rows: the first two are expired (one on this very day).
        article(4006381333931, "Eau minérale", 2, 5, 1, "2026-06-15 00:00:00");
        // Stock above minimum (10 > 5), expired the day before.
        article(12, "Bière", 10, 5, 1, "2026-06-14 00:00:00");
        // Stock equals minimum (5 = 5). The stock rows below show equality counts as under the
        // minimum: 977123456789 is in "sous le minimum" but not in "au-dessus".
        article(977123456789, "Jus", 5, 5, 1, "2026-06-16 00:00:00");
        article(5, "Savon", 0, 3, 2, "2027-01-01 00:00:00");
        article(2000, "Lessive", 40, 3, 2, "2026-12-31 00:00:00");
        // Category 9 is not in tb_categorie, so the per-category reports and the category counts
        // leave this article out.
        article(8, "Sans catégorie", 1, 1, 9, "2030-01-01 00:00:00");
    }
    // Dropping the base between tests releases the database that init filled.
    void cleanup() { base.reset(); }

    void variantes_data();
    void variantes();
    void listeCategories();
    void codesBarresDecodes();
    void codesBarresPageEntiere();
    void codesBarresAnnules();
    void formeDesCodes_data();
    void formeDesCodes();
};

// Each row gives a report, its values, the heading it must print and the exact order of codes. Row
// 1 sorts codes numerically: 5, 8, 12, 2000 and so on. Row 2 groups BOISSONS then SAVONS, names in
// alphabetical order.
void TestRapportsArticles::variantes_data()
{
    // With the limit on the 16th, only the 14th and 15th count as expired. The Jus article,
    // expiring on the 16th itself, is not earlier than the limit and stays out.
    const QVariant demain = valeur::jour(QDate(2026, 6, 16));
    QTest::addColumn<QString>("rapport");
    QTest::addColumn<QVariantHash>("valeurs");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("1 tous") << "Report_liste_articles" << QVariantHash {} << ""
                            << QStringList {"5", "8", "12", "2000", "977123456789", "4006381333931"};
    QTest::newRow("2 par categorie") << "Report_art_par_categ" << QVariantHash {{"expires", 0}, {"limite", demain}}
                                     << "liste de tous les articles tirés par catégorie"
                                     << QStringList {"12", "4006381333931", "977123456789", "2000", "5"};
    QTest::newRow("3 sous le minimum") << "Report_art_stock" << QVariantHash {{"variante", 3}, {"seuil", 0}}
                                       << "Dont le stock actuel est inférieur au stock minimum"
                                       << QStringList {"4006381333931", "977123456789", "8", "5"};
    QTest::newRow("4 au-dessus du minimum")
        << "Report_art_stock" << QVariantHash {{"variante", 4}, {"seuil", 0}}
        << "Dont le stock actuel est supérieur au stock minimum" << QStringList {"12", "2000"};
    QTest::newRow("5 sous 5") << "Report_art_stock" << QVariantHash {{"variante", 5}, {"seuil", 5}}
                              << "Dont le stock actuel est inférieur à 5"
                              << QStringList {"4006381333931", "977123456789", "8", "5"};
    QTest::newRow("6 au-dessus de 5") << "Report_art_stock" << QVariantHash {{"variante", 6}, {"seuil", 5}}
                                      << "Dont le stock actuel est supérieur à 5" << QStringList {"12", "2000"};
    QTest::newRow("7 expires") << "Report_art_date_exp" << QVariantHash {{"limite", demain}}
                               << "Tous les articles périmés" << QStringList {"12", "4006381333931"};
    // Dates compared as dates: 31/12/2026 is before 01/01/2027 though "31" > "01" as text.
    QTest::newRow("8 avant le 01/01/2027")
        << "Report_art_date_exp" << QVariantHash {{"limite", valeur::jour(QDate(2027, 1, 1))}}
        << "La date d'expiration comparée au 01/01/2027" << QStringList {"12", "4006381333931", "977123456789", "2000"};
    QTest::newRow("9 expires par categorie")
        << "Report_art_par_categ" << QVariantHash {{"expires", 1}, {"limite", demain}}
        << "liste des articles expirés par catégorie" << QStringList {"12", "4006381333931"};
}

void TestRapportsArticles::variantes()
{
    QFETCH(QString, rapport);
    QFETCH(QVariantHash, valeurs);
    QFETCH(QString, condition);
    QFETCH(QStringList, codes);
    QHash<QString, QString> parametres;
    // The full list takes a "utilisateur" parameter. The others print their condition as a
    // heading. Row 1 has an empty condition, so the contains check at the end always holds for it.
    if (rapport == "Report_liste_articles")
        parametres.insert("utilisateur", "15/06/2026");
    else
        parametres.insert("condition_report", condition);
    const QString texte = rendre(rapport, valeurs, parametres);
    // On failure, prints the codes found and the whole text to show what the report produced.
    QVERIFY2(codesListes(texte, CODES) == codes, qPrintable(codesListes(texte, CODES).join(" ") + "\n" + texte));
    QVERIFY2(texte.contains(condition), qPrintable(texte));
}

void TestRapportsArticles::listeCategories()
{
    const QString texte = rendre("Report_list_cat", {}, {});
    QVERIFY(texte.contains("LISTE DES CATÉGORIES"));
    // Each line holds the id, the name and the article count: BOISSONS has 3 (two expired plus
    // Jus) and SAVONS has 2. Article 8's category 9 appears nowhere.
    QVERIFY(QRegularExpression(R"(1\s+BOISSONS\s+3)").match(texte).hasMatch());
    QVERIFY(QRegularExpression(R"(2\s+SAVONS\s+2)").match(texte).hasMatch());
}

void TestRapportsArticles::codesBarresDecodes()
{
    const QString pdf = QDir(base->dossier()).filePath("codes.pdf");
    QList<int> avancement;
    // The callback returns true to keep going. It records each progress count it is given, and the
    // last count must equal the six labels.
    const int pages = feuilleCodesBarresEnPdf(m(), pdf, [&avancement](int faits, int) {
        avancement << faits;
        return true;
    });
    QCOMPARE(pages, 1);
    QCOMPARE(avancement.last(), 6);
    // The page as a scanner sees it: an image, read by zbarimg.
    const QString image = QDir(base->dossier()).filePath("page");
    // At 300 dpi the bars are wide enough to decode. -singlefile writes page.png without a
    // page-number suffix, hence image + ".png" below.
    sortieDe("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, image});
    const QString lu = sortieDe("zbarimg", {"--quiet", image + ".png"});
    // zbarimg prints one "TYPE:data" line per symbol in page order. Sorting both lists makes the
    // check independent of label layout.
    QStringList decodes = lu.split('\n', Qt::SkipEmptyParts);
    decodes.sort();
    QStringList attendus {
        "EAN-13:4006381333931", "CODE-128:12", "EAN-13:0977123456789", "CODE-128:5", "CODE-128:2000", "CODE-128:8"};
    attendus.sort();
    QCOMPARE(decodes, attendus);
    // Each label carries the name and the sale price.
    const QString texte = textePdf(pdf);
    // The sale price 1250 must appear with a thousands separator and the currency.
    QVERIFY2(texte.contains(QString::fromUtf8("Eau minérale")) && texte.contains("1 250 FCFA"), qPrintable(texte));
}

// A full page of labels, long codes included: every symbol keeps its quiet zones and reads.
void TestRapportsArticles::codesBarresPageEntiere()
{
    m().executer("DELETE FROM tb_article");
    QStringList attendus;
    const auto ajouter = [&](qint64 code, const QString& lu) {
        article(code, "Article", 1, 1, 1, "2030-01-01 00:00:00");
        attendus << lu;
    };
    // 16 + 4 + 4 = 24 labels, which the check below requires to be exactly one page. It mixes
    // 3-digit, 9-digit and 18-digit codes with EANs.
    for (qint64 i = 0; i < 8; ++i) {
        ajouter(100 + i, QString("CODE-128:%1").arg(100 + i));
        ajouter(618120021 + i, QString("CODE-128:%1").arg(618120021 + i));
    }
    for (qint64 i = 0; i < 4; ++i)
        ajouter(123456789012345670 + i, QString("CODE-128:%1").arg(123456789012345670 + i));
    for (const char* ean : {"4006381333931", "5901234123457", "9780201379624", "0977123456789"})
        ajouter(QByteArray(ean).toLongLong(), QString("EAN-13:%1").arg(ean));
    QCOMPARE(attendus.size(), LIGNES_PAR_PAGE * ETIQUETTES_PAR_LIGNE);

    const QString pdf = QDir(base->dossier()).filePath("page.pdf");
    QCOMPARE(feuilleCodesBarresEnPdf(m(), pdf), 1);
    const QString image = QDir(base->dossier()).filePath("page");
    sortieDe("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, image});
    QStringList decodes = sortieDe("zbarimg", {"--quiet", image + ".png"}).split('\n', Qt::SkipEmptyParts);
    decodes.sort();
    attendus.sort();
    QCOMPARE(decodes, attendus);
}

void TestRapportsArticles::codesBarresAnnules()
{
    const QString pdf = QDir(base->dossier()).filePath("annule.pdf");
    // A callback that refuses at once cancels the sheet. The result is -1 and no partial PDF may
    // be left on disk.
    QCOMPARE(feuilleCodesBarresEnPdf(m(), pdf, [](int, int) { return false; }), -1);
    QVERIFY(!QFile::exists(pdf));
}

void TestRapportsArticles::formeDesCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ean13");
    QTest::addColumn<QString>("donnees");
    QTest::newRow("ean valide") << "4006381333931" << true << "4006381333931";
    // A wrong check digit keeps the code out of EAN-13, and the data stays as given.
    QTest::newRow("ean mauvaise cle") << "4006381333932" << false << "4006381333932";
    // A 12-digit code whose zero-padded form has a valid check digit becomes an EAN-13 again.
    QTest::newRow("zero de tete perdu") << "977123456789" << true << "0977123456789";
    QTest::newRow("court") << "12" << false << "12";
    QTest::newRow("18 chiffres") << "123456789012345678" << false << "123456789012345678";
}

void TestRapportsArticles::formeDesCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, ean13);
    QFETCH(QString, donnees);
    // The ean13 flag picks the symbology. The page tests show that codes without it are decoded as
    // Code 128.
    const CodeBarre cb = codeBarreArticle(code);
    QCOMPARE(cb.ean13, ean13);
    QCOMPARE(cb.donnees, donnees);
}

QTEST_MAIN(TestRapportsArticles)
#include "tst_rapports_articles.moc"
