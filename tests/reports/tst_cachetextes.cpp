#include "reports/cachetextes.h"

#include <QTest>

using talvex::rapports::CacheTextes;

class TestCacheTextes : public QObject
{
    Q_OBJECT

private slots:
    void valeursGardeesEtBornees();
    void valeurRepriseQuandLaMoitieNeuveEstPleine();
};

namespace {

// A value long enough to live on the heap, told apart from any other.
QString valeurDe(const QString& texte)
{
    return texte.repeated(40);
}

// One text for each letter.
QStringList lettres(QStringView suite)
{
    QStringList textes;
    for (const QChar c : suite)
        textes << QString(c);
    return textes;
}

} // namespace

// A text met again is not computed again while it is kept; the cache keeps at most two
// halves, so the texts met long ago are computed again.
void TestCacheTextes::valeursGardeesEtBornees()
{
    CacheTextes<QString> cache(3);
    int calculs = 0;
    const auto obtenir = [&](const QString& texte) {
        return cache.obtenir(texte, [&] {
            ++calculs;
            return valeurDe(texte);
        });
    };
    for (const QString& t : lettres(u"abacb"))
        QCOMPARE(obtenir(t), valeurDe(t));
    QCOMPARE(calculs, 3);
    QVERIFY(cache.chercher(QStringLiteral("z")) == nullptr);
    for (int i = 0; i < 12; ++i)
        obtenir(QString::number(i));
    calculs = 0;
    QCOMPARE(obtenir(QStringLiteral("a")), valeurDe(QStringLiteral("a")));
    QCOMPARE(calculs, 1);
}

// A text found in the older half when the newer one is full: the older half is dropped as
// the text comes back to the newer one, with its value intact.
void TestCacheTextes::valeurRepriseQuandLaMoitieNeuveEstPleine()
{
    CacheTextes<QString> cache(2);
    for (const QString& t : lettres(u"abcd"))
        cache.obtenir(t, [&] { return valeurDe(t); });
    // "a" and "b" are the older half, "c" and "d" fill the newer one: "a" comes back as
    // "c" and "d" become the older half, then "c" comes back too, and "b" is gone.
    for (const QString& t : lettres(u"ac")) {
        const QString* v = cache.chercher(t);
        QVERIFY2(v, qPrintable(t));
        QCOMPARE(*v, valeurDe(t));
    }
    QVERIFY(!cache.chercher(QStringLiteral("b")));
    QCOMPARE(cache.obtenir(QStringLiteral("a"), [] { return QString(); }), valeurDe(QStringLiteral("a")));
}

QTEST_APPLESS_MAIN(TestCacheTextes)
#include "tst_cachetextes.moc"
