// Sales sums of periods: the months and quarters of a year in one statement, with the
// purchase price of today, February's text bounds and empty periods.

#include "core/statistiques.h"
#include "support/basedetest.h"

#include <QTest>

#include <memory>

using namespace talvex;
using talvex::test::BaseDeTest;

class TestStatistiques : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    TDataModule_TALVEX& m() { return base->module(); }
    int m_vente = 0;

    void article(qint64 code, double achat)
    {
        m().executer(QStringLiteral("INSERT INTO tb_article (codearticle, nom, prixachatuniataire, prixventeunitaire) "
                                    "VALUES (?, ?, ?, ?)"),
                     {code, QStringLiteral("A%1").arg(code), achat, achat * 2});
    }

    // A sale of one line on a day text.
    void vente(const QString& jour, qint64 article, int quantite, double prix)
    {
        ++m_vente;
        m().executer(QStringLiteral("INSERT INTO tb_vente (codevente, datevente, montant, codeutilisateur, codeclient, "
                                    "montant_paye, relicat, sdatevente) VALUES (?, ?, ?, 1, 1, ?, 0, ?)"),
                     {m_vente, QStringLiteral("2011-01-01 00:00:00"), quantite * prix, quantite * prix, jour});
        m().executer(QStringLiteral("INSERT INTO tb_detailvente_art (codevente, codearticle, cantart, "
                                    "prixventeunitaire) VALUES (?, ?, ?, ?)"),
                     {m_vente, article, quantite, prix});
    }

private slots:
    void init()
    {
        base = std::make_unique<BaseDeTest>();
        m_vente = 0;
    }
    void cleanup() { base.reset(); }

    void moisEtTrimestres();
    void periodesQuelconques();
};

void TestStatistiques::moisEtTrimestres()
{
    article(1, 100);
    article(2, 30);
    vente(QStringLiteral("2011/01/01"), 1, 2, 250); // January: cost 200, sales 500
    vente(QStringLiteral("2011/01/31"), 2, 1, 50); // January: cost 30, sales 50
    vente(QStringLiteral("2011/02/28"), 1, 1, 120); // last day of February of a common year
    vente(QStringLiteral("2011/04/30"), 2, 10, 40); // April
    vente(QStringLiteral("2010/12/31"), 1, 5, 999); // another year
    vente(QStringLiteral("2012/01/01"), 1, 5, 999);

    std::vector<PeriodeVentes> periodes;
    for (int i = 1; i <= 16; ++i)
        periodes.push_back(periodeStatistique(i, QStringLiteral("2011")));
    QCOMPARE(periodes[1].dernierJour, QStringLiteral("2011/02/29"));
    QCOMPARE(periodes[13].premierJour, QStringLiteral("2011/04/01"));

    // The purchase price of today counts, not the one of the day of the sale.
    m().executer(QStringLiteral("UPDATE tb_article SET prixachatuniataire = 110 WHERE codearticle = 1"));
    const std::vector<TotauxVentes> t = totauxVentes(m(), periodes);
    QCOMPARE(t.size(), std::size_t(16));
    QCOMPARE(t[0].cout, 250.0);
    QCOMPARE(t[0].ventes, 550.0);
    QCOMPARE(t[0].benefice, 300.0);
    QVERIFY(t[1].avecLignes);
    QCOMPARE(t[1].cout, 110.0);
    QCOMPARE(t[1].ventes, 120.0);
    QVERIFY(!t[2].avecLignes); // March: no sale, zeros
    QCOMPARE(t[2].cout, 0.0);
    QCOMPARE(t[2].ventes, 0.0);
    QCOMPARE(t[3].cout, 300.0);
    QCOMPARE(t[3].ventes, 400.0);
    for (int i = 4; i < 12; ++i)
        QVERIFY(!t[i].avecLignes);
    QCOMPARE(t[12].cout, 360.0); // first quarter
    QCOMPARE(t[12].ventes, 670.0);
    QCOMPARE(t[13].ventes, 400.0);
    QVERIFY(!t[14].avecLignes && !t[15].avecLignes);
}

// Periods that overlap or hold nothing, a single day, and the whole history.
void TestStatistiques::periodesQuelconques()
{
    article(7, 10);
    vente(QStringLiteral("2020/06/15"), 7, 3, 25);
    vente(QStringLiteral("2020/06/16"), 7, 1, 25);
    const std::vector<TotauxVentes> t = totauxVentes(m(),
                                                     {{QStringLiteral("2020/06/15"), QStringLiteral("2020/06/15")},
                                                      {QStringLiteral("0000/00/00"), QStringLiteral("9999/99/99")},
                                                      {QStringLiteral("2020/06/17"), QStringLiteral("2020/06/14")},
                                                      {QStringLiteral("2020/06/01"), QStringLiteral("2020/06/30")}});
    QCOMPARE(t[0].ventes, 75.0);
    QCOMPARE(t[1].ventes, 100.0);
    QCOMPARE(t[1].cout, 40.0);
    QVERIFY(!t[2].avecLignes);
    QCOMPARE(t[3].benefice, 60.0);
    QCOMPARE(totauxVentes(m(), QDate(2020, 6, 16), QDate(2020, 6, 16)).ventes, 25.0);
    QVERIFY(totauxVentes(m(), std::vector<PeriodeVentes> {}).empty());
}

QTEST_MAIN(TestStatistiques)
#include "tst_statistiques.moc"
