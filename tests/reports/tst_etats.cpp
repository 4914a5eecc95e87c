// The sales, supply and journal reports, the period titles and the two period windows, on a
// small shop of known sales and supplies: each run's rows read back from its PDF.

#include "core/dataaccess.h"
#include "core/etat.h"
#include "core/horloge.h"
#include "core/periodesrapports.h"
#include "kit/grouperadio.h"
#include "reports/fenetresrapports.h"
#include "reports/formdateselector.h"
#include "reports/formselectorreporting.h"
#include "reports/formstatistic.h"
#include "reports/impression.h"
#include "reports/moteurrapports.h"
#include "reports/projetrapports.h"
#include "reports/rapports.h"
#include "reports/sortierapport.h"
#include "support/fenetresdetest.h"

#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace talvex;
using namespace talvex::rapports;
using talvex::test::FenetresDeTest;
using talvex::test::MessagesScriptees;

namespace {

// The fixed "today" for every test. init sets the test clock to 10:00 on this day, and the titles
// and period windows receive it as an argument, so sale 104 and every "du jour" or "today" check
// come out the same on any run.
const QDate AUJOURDHUI(2024, 3, 15);

// Runs pdftotext in layout mode with "-" as the output, so the text arrives on standard output.
// The wait's result is not checked, so a slow or failed run yields whatever text was read,
// possibly none. No-break spaces, narrow no-break spaces and the "fi" ligature are turned into
// plain characters, so expectations such as "1 500 FCFA" can be written with ordinary spaces.
QString textePdf(const QString& chemin)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0x00A0), QLatin1Char(' '))
        .replace(QChar(0x202F), QLatin1Char(' '))
        .replace(QChar(0xFB01), QStringLiteral("fi"));
}

// What each run would have shown: the report's name and the text of its pages.
class Presentations
{
public:
    // Installs a presenter that saves each report run as a PDF instead of showing it.
    // remplacerPresentateur hands back the presenter that was in place, which the destructor puts
    // back, so the capture lasts only while this object is in scope. Each test creates it after
    // boutique() and before the runs it inspects.
    Presentations()
    {
        m_precedent = remplacerPresentateur([this](const DocumentRapport& document, const ReglagesMoteur&) {
            // The file number is the count of earlier runs, so the first run writes rapport0.pdf,
            // the second rapport1.pdf, and a later run never overwrites an earlier file.
            const QString chemin = QDir::current().absoluteFilePath(QStringLiteral("rapport%1.pdf").arg(noms.size()));
            enregistrerPdf(document, chemin);
            // The name is appended before the text, and both lists grow once per run, so
            // noms.at(i) and textes.at(i) always describe the same run.
            noms << document.nom;
            // Blanks as a reader sees them: runs of blanks count as one.
            textes << textePdf(chemin).replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
        });
    }
    // Copying is deleted because the installed lambda captures this: a copy would receive no runs,
    // and two destructors would both restore the same presenter.
    ~Presentations() { remplacerPresentateur(m_precedent); }
    Presentations(const Presentations&) = delete;
    Presentations& operator=(const Presentations&) = delete;

    // Each run's DocumentRapport::nom, in run order; an empty list means nothing was presented.
    QStringList noms;
    // Each run's extracted text, with every run of two or more blanks reduced to one.
    QStringList textes;

private:
    // The presenter that was in place before construction, restored on destruction.
    Presentateur m_precedent;
};

} // namespace

// The tests share the report state reached through etat() and one FenetresDeTest per test, made in
// init and dropped in cleanup. Most tests fill the same shop with boutique() before running
// anything.
class TestEtats : public QObject
{
    Q_OBJECT

    std::unique_ptr<FenetresDeTest> fenetres;
    // Valid only between init and cleanup, because cleanup resets the pointer.
    TDataModule_TALVEX& m() { return fenetres->module(); }

    // Adds one article in category 1 with stock 10 and minimum 2. The purchase price is the cost
    // the summaries subtract. For example, Stylo at 60 makes three sold Stylos cost 3 × 60 = 180.
    void article(qint64 code, const QString& nom, double achat, double vente)
    {
        m().executer(QStringLiteral("INSERT INTO tb_article (codearticle, nom, description, prixachatuniataire, "
                                    "prixventeunitaire, categorie, datefab, dateexp, reserve, cantstock, cantstockmin) "
                                    "VALUES (?, ?, '', ?, ?, 1, NULL, NULL, '', 10, 2)"),
                     {code, nom, achat, vente});
    }

    // Records a sale of a single article: one detail line, then the sale header. The amount and
    // the amount paid are both quantite × prix, with nothing left over. For example, sale 102 is 3
    // × 100 = 300. The day is stored both as a value and as text, so reports reading either column
    // see it.
    void vente(qint64 code, const QDate& jour, qint64 vendeur, qint64 article, int quantite, double prix)
    {
        m().executer(
            QStringLiteral("INSERT INTO tb_detailvente_art (codevente, codearticle, cantart, prixventeunitaire) "
                           "VALUES (?, ?, ?, ?)"),
            {code, article, quantite, prix});
        m().executer(QStringLiteral("INSERT INTO tb_vente (codevente, datevente, montant, codeutilisateur, codeclient, "
                                    "montant_paye, relicat, sdatevente) VALUES (?, ?, ?, ?, 1, ?, 0, ?)"),
                     {code, valeur::jour(jour), quantite * prix, vendeur, quantite * prix, dateEnTexte(jour)});
    }

    // A supply recorded at a time of day: the period reports must still count its day.
    void approv(qint64 code, const QDateTime& quand, qint64 article, int quantite, double prix)
    {
        // The supply header carries the total quantite × prix, with user 2 and supplier 1; the
        // detail line repeats the instant. Supply 8 is 50 × 60 = 3 000, the figure the supply
        // report checks.
        m().executer(QStringLiteral("INSERT INTO tb_approvisionnement (codeapprov, dateapprov, moutantapprov, "
                                    "codeutilsateur, codefournisseur) VALUES (?, ?, ?, 2, 1)"),
                     {code, valeur::instant(quand), quantite * prix});
        m().executer(QStringLiteral("INSERT INTO tb_detailapprov_art (codeapprov, codearticle, prixachatunitaire, "
                                    "dateapprov, cantapprov) VALUES (?, ?, ?, ?, ?)"),
                     {code, article, prix, valeur::instant(quand), quantite});
    }

    // Sales 101 (13 March, admin), 102 and 103 (14 March, Moussa), 104 (today, Moussa);
    // supplies 7 (10 March) and 8 (14 March at 17:45); "Gomme" never sold nor supplied.
    void boutique()
    {
        // Later sales by seller 2 and sessions of user 2 are expected to show "Moussa Diallo", so
        // this row is expected to receive code 2.
        m().executer(QStringLiteral("INSERT INTO tb_utilisateur (nom, prenom, login, pass, config, statut) "
                                    "VALUES ('Diallo', 'Moussa', 'moussa', '', 3, '1')"));
        article(1001, QStringLiteral("Cahier"), 300, 500);
        article(1002, QStringLiteral("Stylo"), 60, 100);
        article(1003, QStringLiteral("Gomme"), 40, 75);
        // Sale amounts are 101 = 2 × 500 = 1 000, 102 = 300, 103 = 500 and 104 = 700. All four
        // total 2 500, while 102 + 103 + 104 = 1 500: the two totals the sales reports check.
        vente(101, QDate(2024, 3, 13), 1, 1001, 2, 500);
        vente(102, QDate(2024, 3, 14), 2, 1002, 3, 100);
        vente(103, QDate(2024, 3, 14), 2, 1001, 1, 500);
        vente(104, AUJOURDHUI, 2, 1002, 7, 100);
        // Supply 7 is 20 × 300 = 6 000 and falls outside an 11–14 March window. Supply 8 is 3 000
        // on 14 March at 17:45, late in the day, so it is counted only if the end date includes
        // the whole day.
        approv(7, QDateTime(QDate(2024, 3, 10), QTime(9, 0)), 1001, 20, 300);
        approv(8, QDateTime(QDate(2024, 3, 14), QTime(17, 45)), 1002, 50, 60);
    }

private slots:
    // Every test gets fresh windows and data, a clock at 10:00 today, and engine settings reset to
    // their defaults. The output dialogue flag is then turned off, so a setting changed in one
    // test cannot leak into the next.
    void init()
    {
        fenetres = std::make_unique<FenetresDeTest>();
        fenetres->maintenant = QDateTime(AUJOURDHUI, QTime(10, 0));
        reinitialiserReglagesMoteur();
        reglagesMoteur().dialogueSortieAutorise = false;
    }
    // After this, m() must not be called until the next init.
    void cleanup() { fenetres.reset(); }

    // Variants 1–4 are cast to VarianteVentes. Titles are compared character for character, so the
    // double blanks, accents and spellings must stay exactly as written. Variants 1 and 2 ignore
    // the dates. Variants 3 and 4 say "du jour" when both dates are today, name the single day
    // when both dates are the same other day (14/03, row "un autre jour"), and give the range
    // otherwise.
    void titresDesVentes_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QString>("titre");
        const QDate hier = AUJOURDHUI.addDays(-1);
        QTest::newRow("toutes, simplifié") << 1 << hier << AUJOURDHUI << "Toutes  les  ventes";
        QTest::newRow("toutes, détaillé") << 2 << hier << AUJOURDHUI << "Toutes  les  ventes";
        QTest::newRow("aujourd'hui, simplifié") << 3 << AUJOURDHUI << AUJOURDHUI << "Les ventes du jour(Simplifié)";
        QTest::newRow("aujourd'hui, détaillé") << 4 << AUJOURDHUI << AUJOURDHUI << "Les ventes du jour(Detaillé)";
        QTest::newRow("un autre jour") << 3 << hier << hier << "Les ventes du 14/03/2024";
        QTest::newRow("une période") << 4 << QDate(2024, 2, 1) << hier
                                     << "Les  ventes  de  la  periode  du  01/02/2024  au  14/03/2024";
    }
    void titresDesVentes()
    {
        QFETCH(int, variante);
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(QString, titre);
        // Today is passed in rather than read from the clock, so the title depends only on these
        // four values.
        QCOMPARE(titreVentes(static_cast<VarianteVentes>(variante), debut, fin, AUJOURDHUI), titre);
    }

    // A 5 January start shows zero padding, and 29 February (2024 is a leap year) must print as
    // given. ParArticleTous ignores both dates, and a summary over a single-day period still
    // prints as a range.
    void autresTitres()
    {
        const QDate a(2024, 1, 5), b(2024, 2, 29);
        QCOMPARE(titrePeriodeDoubleBlanc(a, b), QStringLiteral("Du  05/01/2024  au  29/02/2024"));
        QCOMPARE(titreApprov(VarianteApprov::ParArticleTous, a, b), QStringLiteral("Tous les approvisionnements"));
        QCOMPARE(titreApprov(VarianteApprov::ParArticlePeriode, a, b), QStringLiteral("Du 05/01/2024 au 29/02/2024"));
        QCOMPARE(titreResumeJour(a), QStringLiteral("Résumé des ventes du 05/01/2024"));
        QCOMPARE(titreResumePeriode(a, a), QStringLiteral("Résumé des ventes du 05/01/2024 au 05/01/2024"));
    }

    // Empty dates become today, and an end after today is pulled back to today. For example,
    // 14/03–16/03 becomes 14/03–15/03. A start after today is kept even when it passes the end,
    // and a range wholly in the past is left alone.
    void activationDeLaFenetreDePeriode_data()
    {
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QDate>("debutAttendu");
        QTest::addColumn<QDate>("finAttendue");
        const QDate demain = AUJOURDHUI.addDays(1), hier = AUJOURDHUI.addDays(-1);
        QTest::newRow("vides") << QDate() << QDate() << AUJOURDHUI << AUJOURDHUI;
        QTest::newRow("fin future") << hier << demain << hier << AUJOURDHUI;
        QTest::newRow("début futur gardé") << demain << hier << demain << hier;
        QTest::newRow("passé gardé") << hier.addDays(-5) << hier << hier.addDays(-5) << hier;
    }
    void activationDeLaFenetreDePeriode()
    {
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(QDate, debutAttendu);
        QFETCH(QDate, finAttendue);
        const DatesPeriode dates = corrigerALaActivation(debut, fin, AUJOURDHUI);
        QCOMPARE(dates.debut, debutAttendu);
        QCOMPARE(dates.fin, finAttendue);
    }

    // Every variant number runs its own report.
    void variantesVersLeursRapports()
    {
        // No shop data is loaded, so only the report chosen for each variant is checked, never its
        // content.
        Presentations vues;
        // Both report dates are set to today, so the period variants have a range to work with.
        etat().debutRapport = etat().finRapport = AUJOURDHUI;
        for (int v = 1; v <= 4; ++v)
            rapportVentes(static_cast<VarianteVentes>(v));
        for (int v = 1; v <= 4; ++v)
            rapportVentesParEmploye(static_cast<VarianteVentesEmploye>(v));
        for (int v = 1; v <= 8; ++v)
            rapportApprovisionnements(static_cast<VarianteApprov>(v));
        // 4 + 4 + 8 = 16 names in run order. The sales variants alternate simple and detailed, and
        // the employee variants give two "pers_DS" then two "pers". The eight supply variants come
        // in pairs, so variants 2k−1 and 2k share a report.
        QCOMPARE(vues.noms,
                 QStringList({"Report_vente_simple",
                              "Report_vente_detaille",
                              "Report_vente_simple",
                              "Report_vente_detaille",
                              "Report_vente_pers_DS",
                              "Report_vente_pers_DS",
                              "Report_vente_pers",
                              "Report_vente_pers",
                              "Report_AppSimplie",
                              "Report_AppSimplie",
                              "Report_ApprovDetail",
                              "Report_ApprovDetail",
                              "Report_approv_par_Art",
                              "Report_approv_par_Art",
                              "Report_appro_vendeur",
                              "Report_appro_vendeur"}));
    }

    void ventesDUnePeriode()
    {
        boutique();
        Presentations vues;
        // A 14–15 March period keeps 102, 103 and 104 and drops 101 of 13 March, for a total of
        // 300 + 500 + 700 = 1 500 FCFA.
        etat().debutRapport = QDate(2024, 3, 14);
        etat().finRapport = AUJOURDHUI;
        rapportVentes(VarianteVentes::PeriodeSimplifie);
        // ToutesDetaille ignores the dates just set, so all four sales appear, totalling 2 500
        // FCFA, including Cahier from sale 101.
        rapportVentes(VarianteVentes::ToutesDetaille);
        const QString periode = vues.textes.at(0);
        // The title is single-spaced here, although titreVentes returns double blanks, because
        // Presentations collapses runs of blanks.
        QVERIFY2(periode.contains(QStringLiteral("Les ventes de la periode du 14/03/2024 au 15/03/2024")),
                 qPrintable(periode));
        for (const char* n : {"102", "103", "104"})
            QVERIFY2(periode.contains(QLatin1String(n)), n);
        QVERIFY(!periode.contains(QStringLiteral("101")));
        QVERIFY(periode.contains(QStringLiteral("Moussa Diallo")));
        QVERIFY2(periode.contains(QStringLiteral("1 500 FCFA")), qPrintable(periode));
        const QString toutes = vues.textes.at(1);
        QVERIFY(toutes.contains(QStringLiteral("Toutes les ventes")));
        QVERIFY(toutes.contains(QStringLiteral("101")) && toutes.contains(QStringLiteral("Cahier")));
        QVERIFY2(toutes.contains(QStringLiteral("2 500 FCFA")), qPrintable(toutes));
    }

    void ventesDuJourParLeMenu()
    {
        boutique();
        Presentations vues;
        QWidget principale;
        // Only sale 104 is dated today, so it must appear while 103 of the day before must not.
        ouvrirVentesDuJour(principale, false);
        QVERIFY2(vues.textes.at(0).contains(QStringLiteral("Les ventes du jour(Simplifié)")),
                 qPrintable(vues.textes.at(0)));
        QVERIFY(vues.textes.at(0).contains(QStringLiteral("104")));
        QVERIFY(!vues.textes.at(0).contains(QStringLiteral("103")));
    }

    // Under each article, its sale lines newest first (number, date, quantity, unit price,
    // amount) and its own totals; every article, also one never sold, or only those sold in
    // the period and only their lines of the period; the totals of the whole report last.
    void ventesParArticle_data()
    {
        // Each list is searched in order inside its article's part of the text. Cahier lists 103
        // before 101, newest first: 1 × 500 and 2 × 500 = 1 000, quantity 3, total 1 500. Stylo
        // over all sales gives 7 + 3 = 10 and 700 + 300 = 1 000. In the period row, an empty Gomme
        // list means its heading must be absent. The totals become 2 articles and 1 500 + 300 = 1
        // 800.
        QTest::addColumn<bool>("surPeriode");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QStringList>("cahier");
        QTest::addColumn<QStringList>("stylo");
        QTest::addColumn<QStringList>("gomme");
        QTest::addColumn<QStringList>("fin");
        // Shared by both rows because both Cahier sales fall on 13 and 14 March, inside the
        // period.
        const QStringList cahier {"103 14/03/2024 1 500 500",
                                  "101 13/03/2024 2 500 1 000",
                                  "Quantité vendue 3",
                                  "Total de l'article 1 500 FCFA"};
        QTest::newRow("toutes") << false << "Toutes les ventes" << cahier
                                << QStringList {"104 15/03/2024 7 100 700",
                                                "102 14/03/2024 3 100 300",
                                                "Quantité vendue 10",
                                                "Total de l'article 1 000 FCFA"}
                                << QStringList {"Aucune vente", "Quantité vendue 0", "Total de l'article 0 FCFA"}
                                << QStringList {"Nombre d'articles : 3", "Total des ventes : 2 500 FCFA"};
        QTest::newRow("période") << true << "Du 13/03/2024 au 14/03/2024" << cahier
                                 << QStringList {"102 14/03/2024 3 100 300",
                                                 "Quantité vendue 3",
                                                 "Total de l'article 300 FCFA"}
                                 << QStringList {}
                                 << QStringList {"Nombre d'articles : 2", "Total des ventes : 1 800 FCFA"};
    }
    void ventesParArticle()
    {
        QFETCH(bool, surPeriode);
        QFETCH(QString, titre);
        QFETCH(QStringList, cahier);
        QFETCH(QStringList, stylo);
        QFETCH(QStringList, gomme);
        QFETCH(QStringList, fin);
        boutique();
        Presentations vues;
        // The dates matter only when surPeriode is set: the "toutes" row still expects sale 104 of
        // 15 March.
        etat().debutRapport = QDate(2024, 3, 13);
        etat().finRapport = QDate(2024, 3, 14);
        rapportVentesParArticle(surPeriode);
        const QString t = vues.textes.at(0);
        QVERIFY2(t.contains(titre), qPrintable(t));
        // Each article's part runs from its heading to the next one's, in the order of names.
        const QStringList entetes {QStringLiteral("Cahier — code 1001"),
                                   QStringLiteral("Gomme — code 1003"),
                                   QStringLiteral("Stylo — code 1002"),
                                   QStringLiteral("Nombre d'articles")};
        // Returns the text from a heading up to the nearest later heading, or to the end. Because
        // "Nombre d'articles" is among the headings, the last article's part stops before the
        // report totals. A missing heading gives an empty string.
        const auto partie = [&](const QString& entete) {
            const qsizetype debut = t.indexOf(entete);
            qsizetype suite = t.size();
            for (const QString& autre : entetes) {
                const qsizetype i = t.indexOf(autre);
                if (i > debut && i < suite)
                    suite = i;
            }
            return debut < 0 ? QString() : t.mid(debut, suite - debut);
        };
        // An article with expected lines must have a part, and one with none must have no part.
        // Each line is searched from the end of the previous match, so two lines given in the
        // wrong order fail even if both are present.
        const auto verifier = [&](const QString& entete, const QStringList& lignes) {
            const QString p = partie(entete);
            QCOMPARE(p.isEmpty(), lignes.isEmpty());
            qsizetype apres = 0;
            for (const QString& ligne : lignes) {
                const qsizetype i = p.indexOf(ligne, apres);
                QVERIFY2(i >= 0, qPrintable(ligne + QStringLiteral(" sous ") + entete + QStringLiteral("\n") + t));
                apres = i + ligne.size();
            }
        };
        verifier(entetes.at(0), cahier);
        verifier(entetes.at(1), gomme);
        verifier(entetes.at(2), stylo);
        verifier(entetes.at(3), fin);
        // Sale 104 of 15 March must appear in the all-sales run and must be absent from the 13–14
        // March run.
        QVERIFY2(surPeriode != t.contains(QStringLiteral("104")), "a sale of another day");
    }

    // Names in a dictionary's order on both engines, case and accents set aside first.
    void ventesParArticleEnOrdreDesNoms()
    {
        // Three unsold articles test the ordering. In plain character-code order, "Zèbre" would
        // come before "abricot", and "éponge" would come after every other name. The expected
        // order ignores case and accents.
        boutique();
        article(1004, QStringLiteral("éponge"), 100, 150);
        article(1005, QStringLiteral("abricot sec"), 100, 150);
        article(1006, QStringLiteral("Zèbre en peluche"), 100, 150);
        Presentations vues;
        rapportVentesParArticle(false);
        const QString t = vues.textes.at(0);
        const QStringList ordre {QStringLiteral("abricot sec"),
                                 QStringLiteral("Cahier"),
                                 QStringLiteral("éponge"),
                                 QStringLiteral("Gomme"),
                                 QStringLiteral("Stylo"),
                                 QStringLiteral("Zèbre en peluche")};
        // Each name must be found, and its first occurrence must come before the next name's first
        // occurrence.
        for (qsizetype i = 1; i < ordre.size(); ++i)
            QVERIFY2(t.indexOf(ordre.at(i - 1)) >= 0 && t.indexOf(ordre.at(i - 1)) < t.indexOf(ordre.at(i)),
                     qPrintable(ordre.at(i - 1) + QStringLiteral(" avant ") + ordre.at(i)));
    }

    void ventesParEmploye()
    {
        boutique();
        Presentations vues;
        // On 14 March, both sales (102 and 103) belong to seller 2. So only Moussa Diallo is
        // expected, the administrator must not appear, and the detailed variant lists both Stylo
        // and Cahier.
        etat().debutRapport = etat().finRapport = QDate(2024, 3, 14);
        rapportVentesParEmploye(VarianteVentesEmploye::PeriodeDetaille);
        const QString t = vues.textes.at(0);
        QVERIFY(t.contains(QStringLiteral("Du 14/03/2024 au 14/03/2024")));
        QVERIFY(t.contains(QStringLiteral("Moussa Diallo")));
        QVERIFY(!t.contains(QStringLiteral("Administrateur")));
        QVERIFY(t.contains(QStringLiteral("Stylo")) && t.contains(QStringLiteral("Cahier")));
    }

    void resumes()
    {
        boutique();
        Presentations vues;
        // There is no sale on 12 March, so the call returns false and presents nothing. For 14
        // March, sales are 300 + 500 = 800, cost is 180 + 300 = 480, and the margin is 320. The
        // 13–15 March summary counts sales 101 to 104: four invoices.
        QVERIFY(!resumeVentesJour(QDate(2024, 3, 12)));
        QVERIFY(vues.noms.isEmpty());
        QVERIFY(resumeVentesJour(QDate(2024, 3, 14)));
        QVERIFY(resumeVentesPeriode(QDate(2024, 3, 13), AUJOURDHUI));
        const QString jour = vues.textes.at(0);
        QVERIFY(jour.contains(QStringLiteral("Résumé des ventes du 14/03/2024")));
        // 102: 3 × 100 (cost 3 × 60); 103: 1 × 500 (cost 300)
        QVERIFY2(jour.contains(QStringLiteral("800 FCFA")) && jour.contains(QStringLiteral("480 FCFA"))
                     && jour.contains(QStringLiteral("320 FCFA")),
                 qPrintable(jour));
        QVERIFY(vues.textes.at(1).contains(QStringLiteral("Résumé des ventes du 13/03/2024 au 15/03/2024")));
        QVERIFY2(vues.textes.at(1).contains(QRegularExpression(QStringLiteral("Nombre de factures\\s+4"))),
                 qPrintable(vues.textes.at(1)));
    }

    void approvisionnementsDUnePeriode()
    {
        boutique();
        Presentations vues;
        // An 11–14 March window keeps supply 8 (3 000) and drops supply 7 of 10 March (6 000).
        // Supply 8, recorded at 17:45 on the last day, is therefore counted.
        etat().debutRapport = QDate(2024, 3, 11);
        etat().finRapport = QDate(2024, 3, 14);
        rapportApprovisionnements(VarianteApprov::SimplifiesPeriode);
        // Only Stylo was supplied in the window. DetaillesTous then ignores the dates and lists
        // both articles.
        rapportApprovisionnements(VarianteApprov::ParArticlePeriode);
        rapportApprovisionnements(VarianteApprov::DetaillesTous);
        const QString simple = vues.textes.at(0);
        QVERIFY(simple.contains(QStringLiteral("Du 11/03/2024 au 14/03/2024")));
        QVERIFY2(simple.contains(QStringLiteral("NEANT")), "a supply of the last day, recorded at 17:45");
        QVERIFY(simple.contains(QStringLiteral("3 000 FCFA")));
        QVERIFY(!simple.contains(QStringLiteral("6 000")));
        QVERIFY(vues.textes.at(1).contains(QStringLiteral("Stylo")));
        QVERIFY(!vues.textes.at(1).contains(QStringLiteral("Cahier")));
        QVERIFY(vues.textes.at(2).contains(QStringLiteral("Tous les approvisionnements")));
        QVERIFY(vues.textes.at(2).contains(QStringLiteral("Cahier"))
                && vues.textes.at(2).contains(QStringLiteral("Stylo")));
    }

    void sortiesEtRentreesDUnArticle()
    {
        boutique();
        Presentations vues;
        // These two reports read debutPeriode and finPeriode, not the report dates.
        etat().debutPeriode = QDate(2024, 3, 1);
        etat().finPeriode = QDate(2024, 3, 14);
        rapportSortiesArticle(QStringLiteral("1001"));
        rapportRentreesArticle(QStringLiteral("1001"));
        QVERIFY(vues.textes.at(0).contains(QStringLiteral("Du 01/03/2024 au 14/03/2024")));
        // Cahier (1001) left the shop in sales 101 and 103; sale 102 sold Stylo. It came in
        // through supply 7, 20 × 300 = 6 000 FCFA.
        QVERIFY(vues.textes.at(0).contains(QStringLiteral("101")) && vues.textes.at(0).contains(QStringLiteral("103")));
        QVERIFY(!vues.textes.at(0).contains(QStringLiteral("102")));
        QVERIFY(vues.textes.at(1).contains(QStringLiteral("6 000 FCFA")));
        // A code holding a quote and extra words must make the call throw a std::exception instead
        // of producing a report.
        QVERIFY_THROWS_EXCEPTION(std::exception, rapportSortiesArticle(QStringLiteral("10' OR 1=1")));
    }

    // The sessions of one user, under the company's header like every other report.
    void sessionsDUnUtilisateur()
    {
        boutique();
        // The company details are set before the run, and every header line must then appear above
        // the session rows.
        etat().societeCourante.nom = QStringLiteral("LIBRAIRIE DU MARCHÉ");
        etat().societeCourante.adresse = QStringLiteral("Rue des écoles, Niamey");
        etat().societeCourante.telephone = QStringLiteral("20 72 11 11");
        // One session for user 2, from 08:00 to 12:00 today, with an incident text.
        m().executer(QStringLiteral("INSERT INTO tb_session (datein, dateout, codeutil, incident) VALUES (?, ?, 2, ?)"),
                     {valeur::instant(QDateTime(AUJOURDHUI, QTime(8, 0))),
                      valeur::instant(QDateTime(AUJOURDHUI, QTime(12, 0))),
                      QStringLiteral("-Aj art Gomme")});
        Presentations vues;
        rapportSessionsUtilisateur(QStringLiteral("2"));
        const QString t = vues.textes.at(0);
        // The expected strings contain É and é, so they are decoded from UTF-8 before searching. A
        // failure prints the missing string followed by the whole text.
        for (const char* attendu : {"LIBRAIRIE DU MARCHÉ",
                                    "Rue des écoles, Niamey",
                                    "Tél. : 20 72 11 11",
                                    "SESSIONS DE L'UTILISATEUR",
                                    "moussa — Diallo Moussa",
                                    "15/03/2024 08:00",
                                    "-Aj art Gomme",
                                    "Page 1 / 1"})
            QVERIFY2(t.contains(QString::fromUtf8(attendu)), qPrintable(QString::fromUtf8(attendu) + u'\n' + t));
        QVERIFY2(t.indexOf(QStringLiteral("LIBRAIRIE")) < t.indexOf(QStringLiteral("-Aj art Gomme")), qPrintable(t));
    }

    void journalDuSysteme()
    {
        boutique();
        m().executer(QStringLiteral("INSERT INTO tb_session (datein, dateout, codeutil, incident) VALUES (?, ?, 2, ?)"),
                     {valeur::instant(QDateTime(AUJOURDHUI, QTime(8, 0))),
                      valeur::instant(QDateTime(AUJOURDHUI, QTime(12, 0))),
                      QStringLiteral("-Aj art Gomme")});
        Presentations vues;
        rapportJournalSysteme();
        const QString t = vues.textes.at(0);
        // Users are listed as full name with login in brackets. "Aucune session" must also appear,
        // so at least one listed user has no session row.
        QVERIFY(t.contains(QStringLiteral("Moussa Diallo (moussa)")));
        QVERIFY(t.contains(QStringLiteral("-Aj art Gomme")));
        QVERIFY(t.contains(QStringLiteral("Aucune session")));
    }

    // The preview opens at a size a person can read over the small sale window, in its
    // normal state and maximised, with no window manager to size it.
    void apercuLisible_data()
    {
        QTest::addColumn<bool>("maximise");
        QTest::newRow("normal") << false;
        QTest::newRow("maximisé") << true;
    }
    // A small 771 × 109 sale window is shown and activated first. The preview is then opened from
    // it as a modal dialog. The first callable shows the preview, and the second inspects the
    // dialog while it is open.
    void apercuLisible()
    {
        QFETCH(bool, maximise);
        QWidget vente;
        vente.setGeometry(40, 40, 771, 109);
        vente.show();
        QVERIFY(FenetresDeTest::activer(vente));
        // Report_ClientsL is prepared from the opened project with empty arguments, using the
        // current company and this test's data module.
        const DocumentRapport document = preparerRapport(
            ProjetRapports::ouvrir(), {QStringLiteral("Report_ClientsL"), {}, {}}, etat().societeCourante, m());
        ReglagesMoteur reglages;
        reglages.dialogueSortieAutorise = false;
        reglages.apercuMaximise = maximise;
        QRect vue;
        QSize contenu;
        QVERIFY(FenetresDeTest::pendantModal([&] { presenterAEcran(document, reglages); },
                                             [&](QDialog& apercu) {
                                                 // When maximised, the whole frame is compared with
                                                 // the screen; otherwise the client geometry is
                                                 // compared, which must stay inside the screen's
                                                 // usable area.
                                                 vue = maximise ? apercu.frameGeometry() : apercu.geometry();
                                                 contenu = apercu.minimumSizeHint();
                                                 QCOMPARE(apercu.isMaximized(), maximise);
                                                 QVERIFY(apercu.width() >= contenu.width());
                                                 QVERIFY(apercu.height() >= contenu.height());
                                             }));
        // Both sizes are printed with any failure below, to show how far off the preview was.
        const QString vu = QDebug::toString(vue) + QDebug::toString(contenu);
        const QRect zone = vente.screen()->availableGeometry();
        if (maximise) {
            QCOMPARE(vue, zone);
        } else {
            QVERIFY2(zone.contains(vue), qPrintable(vu));
            // When not maximised, the preview must cover at least 80% of the usable area in each
            // direction. For example, a 1920 × 1040 area needs at least 1536 × 832. Its centre
            // must also lie within 1 pixel of the area's centre.
            QVERIFY2(vue.width() >= zone.width() * 0.8 && vue.height() >= zone.height() * 0.8, qPrintable(vu));
            QVERIFY2(qAbs(vue.center().x() - zone.center().x()) <= 1, qPrintable(vu));
            QVERIFY2(qAbs(vue.center().y() - zone.center().y()) <= 1, qPrintable(vu));
        }
    }

    void fenetreDePeriode()
    {
        boutique();
        Presentations vues;
        MessagesScriptees& messages = fenetres->messages();
        QWidget principale;
        // The window is owned by principale and deleted with it when the test ends.
        auto& fenetre = *new TForm_Date_Selector(&principale);
        // With this flag set, accepting a period runs a sales summary.
        etat().demandeResume = true;
        fenetre.show();
        fenetre.sDateEdit_depuis().setDate(AUJOURDHUI);
        fenetre.sDateEdit_juska().setDate(QDate(2024, 3, 13));
        // A 15 March start after a 13 March end shows the message and runs nothing.
        fenetre.sBitBtn_acepterClick();
        QCOMPARE(messages.textes(),
                 QStringList {"La date du commencement ne peut pas être anterieure à celle de la fin"});
        QVERIFY(vues.noms.isEmpty());
        // Two periods in a row without closing: two summaries.
        fenetre.sDateEdit_depuis().setDate(QDate(2024, 3, 13));
        fenetre.sBitBtn_acepterClick();
        fenetre.sDateEdit_juska().setDate(AUJOURDHUI);
        // Each accept with a valid range runs one summary, first 13–13 March and then 13–15 March.
        // The last range accepted is kept in debutPeriode and finPeriode.
        fenetre.sBitBtn_acepterClick();
        QCOMPARE(vues.noms.size(), 2);
        QCOMPARE(etat().debutPeriode, QDate(2024, 3, 13));
        QCOMPARE(etat().finPeriode, AUJOURDHUI);
        // Closing the window clears the summary request.
        fenetre.reject();
        QVERIFY(!etat().demandeResume);
    }

    void fenetreDeSelection()
    {
        boutique();
        Presentations vues;
        MessagesScriptees& messages = fenetres->messages();
        QWidget principale;
        auto& fenetre = *new TForm_selector_reporting(&principale);
        fenetre.show();
        // The date group appears only once the second choice of marge is clicked.
        QVERIFY(!fenetre.GroupBox_date().isVisible());
        fenetre.sRadioGroup_marge().bouton(1)->click();
        QVERIFY(fenetre.GroupBox_date().isVisible());
        fenetre.sDateEdit_au().setDate(AUJOURDHUI.addDays(3));
        // An end date three days after today reads back as today.
        QCOMPARE(fenetre.sDateEdit_au().date(), AUJOURDHUI);

        etat().demandeVentes = true;
        fenetre.sDateEdit_du().setDate(AUJOURDHUI);
        fenetre.sDateEdit_au().setDate(QDate(2024, 3, 14));
        fenetre.sBitBtn_okClick();
        // The refused click still leaves finRapport at 14 March and presents nothing.
        QCOMPARE(messages.textes(), QStringList {"Le debut ne peut pas être une date antérieur à la fin"});
        QCOMPARE(etat().finRapport, QDate(2024, 3, 14));
        QVERIFY(vues.noms.isEmpty());

        fenetre.sDateEdit_du().setDate(QDate(2024, 3, 14));
        // The second type choice runs the detailed report. A single-day range of 14 March gives
        // "Les ventes du 14/03/2024".
        fenetre.sRadioGroup_type().bouton(1)->click();
        fenetre.sBitBtn_okClick();
        QCOMPARE(vues.noms, QStringList {"Report_vente_detaille"});
        QVERIFY(vues.textes.at(0).contains(QStringLiteral("Les ventes du 14/03/2024")));
        // "Tout(e)" leaves the dates aside.
        fenetre.sRadioGroup_marge().bouton(0)->click();
        fenetre.sBitBtn_okClick();
        QVERIFY(vues.textes.at(1).contains(QStringLiteral("Toutes les ventes")));
        QVERIFY(vues.textes.at(1).contains(QStringLiteral("101")));
        fenetre.reject();
        QVERIFY(!etat().demandeVentes);
    }

    // January and 28 February 2023 sold, March not: the bars, their labels and colours.
    void graphiqueParMois()
    {
        boutique();
        // Sale 201 brings 1 000 with a cost of 600, a margin of 400. Sale 202 brings 400 with a
        // cost of 240, a margin of 160. March has no sale in 2023.
        vente(201, QDate(2023, 1, 10), 1, 1001, 2, 500); // cost 600
        vente(202, QDate(2023, 2, 28), 1, 1002, 4, 100); // cost 240
        MessagesScriptees& messages = fenetres->messages();
        QWidget principale;
        auto& fenetre = *new TForm_statistic(&principale);
        fenetre.show();
        fenetre.sPageControl_stat().setCurrentIndex(1);
        // All months are unticked, then January to March are ticked. Before the first chart, this
        // draws no bars.
        fenetre.cocherMois(false);
        for (int i = 0; i < 3; ++i)
            fenetre.sCheckListBox_mois().item(i)->setCheckState(Qt::Checked);
        QVERIFY2(fenetre.barres().isEmpty(), "before the first chart, ticking draws nothing");
        fenetre.sEdit_annee().setText(QStringLiteral("2023"));
        // With type index 2, each bar holds the month's margin: 400 for January, 160 for February
        // and 0 for March.
        fenetre.sRadioGroup_type().setItemIndex(2);
        fenetre.sBitBtn_graphClick();
        const auto& barres = fenetre.barres();
        QCOMPARE(barres.size(), 3);
        QCOMPARE(barres[0].libelle, QStringLiteral("Janvier"));
        QCOMPARE(barres[0].valeur, 400.0);
        QCOMPARE(barres[0].couleur, 0x800000u);
        QCOMPARE(barres[1].libelle, QStringLiteral("Février"));
        QCOMPARE(barres[1].valeur, 160.0);
        QCOMPARE(barres[1].couleur, 0x008000u);
        QCOMPARE(barres[2].libelle, QStringLiteral("Mars"));
        QCOMPARE(barres[2].valeur, 0.0);
        QCOMPARE(fenetre.titreGraphique(),
                 QStringLiteral("Statistique sur les bénéfices réalisés sur les ventes par mois de l'année 2023"));
        QCOMPARE(fenetre.largeurGraphique(), 950);
        // Once drawn, the choices redraw at once.
        fenetre.sCheckListBox_mois().item(0)->setCheckState(Qt::Unchecked);
        // After the first chart, unticking January redraws at once, leaving February and March.
        // Switching to type 0 makes the first bar February's sales of 4 × 100 = 400.
        QCOMPARE(fenetre.barres().size(), 2);
        fenetre.sRadioGroup_type().bouton(0)->click();
        QCOMPARE(fenetre.barres().at(0).valeur, 400.0);
        QVERIFY(messages.textes().isEmpty());
        // Quarters: the first holds both sales.
        fenetre.sPageControl_stat().setCurrentIndex(2);
        fenetre.sEdit_annee_trim().setText(QStringLiteral("2023"));
        fenetre.sBitBtn_graphClick();
        QCOMPARE(fenetre.barres().size(), 4);
        QCOMPARE(fenetre.barres().at(0).libelle, QStringLiteral("1er Trim"));
        // The quarter page uses its own year field. Type 0 is still selected, so the first quarter
        // holds 1 000 + 400 = 1 400.
        QCOMPARE(fenetre.barres().at(0).valeur, 1400.0);
        QCOMPARE(fenetre.largeurGraphique(), 615);
        // Saving must write a file that loads back as an image.
        QVERIFY(fenetre.enregistrer(QDir::current().absoluteFilePath(QStringLiteral("graphique.png"))));
        QVERIFY(!QImage(QStringLiteral("graphique.png")).isNull());
    }

    void graphiqueResumeEtMessages()
    {
        boutique();
        MessagesScriptees& messages = fenetres->messages();
        QWidget principale;
        auto& fenetre = *new TForm_statistic(&principale);
        fenetre.show();
        fenetre.sDateEdit_du().setDate(QDate(2024, 3, 14));
        fenetre.sDateEdit_au().setDate(QDate(2024, 3, 14));
        // On the first page, the 14 March range gives three bars: cost 480, sales 800 and margin
        // 320. These are the same figures as the 14 March summary.
        fenetre.sBitBtn_graphClick();
        QCOMPARE(fenetre.titreGraphique(), QStringLiteral("Statistique sur les ventes éffectuées du 14/03/2024"));
        QCOMPARE(fenetre.barres().size(), 3);
        QCOMPARE(fenetre.barres().at(0).valeur, 480.0);
        QCOMPARE(fenetre.barres().at(1).valeur, 800.0);
        QCOMPARE(fenetre.barres().at(2).libelle, QStringLiteral("Bénefice"));
        QCOMPARE(fenetre.barres().at(2).valeur, 320.0);
        fenetre.sDateEdit_du().setDate(QDate(2024, 3, 15));
        // A 15 March start after a 14 March end shows the message.
        fenetre.sBitBtn_graphClick();
        QCOMPARE(messages.textes(), QStringList {"La date de la fin ne peut pas être antérieur à la date du début"});
        fenetre.sPageControl_stat().setCurrentIndex(1);
        fenetre.sEdit_annee().setText(QStringLiteral("23"));
        // A two-digit year is refused with a message, and the three bars drawn before are kept.
        fenetre.sBitBtn_graphClick();
        QCOMPARE(messages.textes().last(), QStringLiteral("Tapez la l'année correctement (par exemple:2009"));
        QCOMPARE(fenetre.barres().size(), 3);
    }

    // Only digits reach the year fields; the two years follow each other.
    void anneesQuiSeSuivent()
    {
        QWidget principale;
        auto& fenetre = *new TForm_statistic(&principale);
        fenetre.show();
        fenetre.sEdit_annee().clear();
        // Letters and the dash are dropped as they are typed, leaving "2019". The quarter year
        // does not follow while typing, only once Return is pressed.
        QTest::keyClicks(&fenetre.sEdit_annee(), QStringLiteral("2a0-19"));
        QCOMPARE(fenetre.sEdit_annee().text(), QStringLiteral("2019"));
        QVERIFY(fenetre.sEdit_annee_trim().text() != QStringLiteral("2019"));
        QTest::keyClick(&fenetre.sEdit_annee(), Qt::Key_Return);
        QCOMPARE(fenetre.sEdit_annee_trim().text(), QStringLiteral("2019"));
    }
};

// QTEST_MAIN runs each private slot, with init and cleanup around each one. The moc include is
// needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestEtats)
#include "tst_etats.moc"
