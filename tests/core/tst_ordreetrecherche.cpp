// The order of names, the same on both engines, and the searches read through the indexes
// (order-of-names ranges, trigrams) giving exactly the rows of the plain case-insensitive
// search, over hostile and non-Latin texts.

#include "core/dataaccess.h"
#include "core/errors.h"
#include "core/recherchearticles.h"
#include "support/basedetest.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace talvex;
using talvex::test::BaseDeTest;

namespace {

const QStringList TEXTES = {
    QStringLiteral("Savon de Marseille"),
    QStringLiteral("SAVON noir"),
    QStringLiteral("savon"),
    QStringLiteral("\u017Favon long"),
    QStringLiteral("Sav"),
    QStringLiteral("sav\u0301on"),
    QStringLiteral("\u212Aelvin"),
    QStringLiteral("kelvin"),
    QStringLiteral("ÉLODIE"),
    QStringLiteral("élodie"),
    QStringLiteral("Elodie"),
    QStringLiteral("e\u0301lodie"),
    QStringLiteral("Straße"),
    QStringLiteral("STRASSE"),
    QStringLiteral("Ωμέγα"),
    QStringLiteral("ΩΜΈΓΑ"),
    QStringLiteral("ΣΊΣΥΦΟΣ"),
    QStringLiteral("σίσυφος"),
    QStringLiteral("Привет мир"),
    QStringLiteral("ПРИВЕТ"),
    QStringLiteral("и\u0306ка"),
    QStringLiteral("йод"),
    QStringLiteral("日本語テキスト"),
    QStringLiteral("中文字符"),
    QStringLiteral("עברית"),
    QStringLiteral("العربية"),
    QStringLiteral("ไทย เกม"),
    QStringLiteral("เก"),
    QStringLiteral("😀 smile 😀"),
    QStringLiteral("100% pur"),
    QStringLiteral("a_b c"),
    QStringLiteral("back\\slash"),
    QStringLiteral("quote \"dbl\" 'single'"),
    QStringLiteral("tab\tsep"),
    QStringLiteral("line\nbreak"),
    QStringLiteral("   "),
    QString(),
    QStringLiteral("x").repeated(300),
    QStringLiteral("İstanbul"),
    QStringLiteral("ıi"),
    QStringLiteral("ǅemal"),
    QStringLiteral("ﬁne"),
    QStringLiteral("FINE"),
    QStringLiteral("Riz parfumé"),
    QStringLiteral("riz P"),
    QStringLiteral("abc"),
    QStringLiteral("ABCD"),
    QStringLiteral("zèbre"),
};

const QStringList RECHERCHES = {
    QStringLiteral("sav"),   QStringLiteral("SAVON"),   QStringLiteral("\u017Fa"),  QStringLiteral("kel"),
    QStringLiteral("élo"),   QStringLiteral("ÉLOD"),    QStringLiteral("e\u0301l"), QStringLiteral("stra"),
    QStringLiteral("ωμέ"),   QStringLiteral("σίσ"),     QStringLiteral("ΣΥΦΟΣ"),    QStringLiteral("при"),
    QStringLiteral("йо"),    QStringLiteral("и\u0306"), QStringLiteral("日本"),     QStringLiteral("本語テ"),
    QStringLiteral("ไท"),    QStringLiteral("เก"),      QStringLiteral("😀"),        QStringLiteral("e 😀"),
    QStringLiteral("100%"),  QStringLiteral("a_b"),     QStringLiteral("%"),        QStringLiteral("_"),
    QStringLiteral("\\"),    QStringLiteral("\"dbl\""), QStringLiteral("ine"),      QStringLiteral("ist"),
    QStringLiteral("ǆem"),   QStringLiteral("FINE"),    QStringLiteral("fi"),       QStringLiteral("riz p"),
    QStringLiteral("Riz P"), QStringLiteral("abc"),     QStringLiteral("xxxx"),     QStringLiteral("zzz"),
    QStringLiteral("b%c"),   QStringLiteral("s_v"),     QStringLiteral("   "),      QStringLiteral("ab"),
    QStringLiteral("a\tb"),  QStringLiteral("sep"),     QStringLiteral("x%x%x"),
};

} // namespace

class TestOrdreEtRecherche : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    TDataModule_TALVEX& m() { return base->module(); }

    // The articles of the plain case-insensitive search, by the engine alone.
    QSet<qint64> recherchePlaine(const QString& colonne, bool debut, const QString& texte)
    {
        QSet<qint64> codes;
        const QString motif = debut ? m().texteLike(texte) + QLatin1Char('%')
                                    : QLatin1Char('%') + m().texteLike(texte) + QLatin1Char('%');
        m().lecturePartagee(QStringLiteral("SELECT codearticle FROM tb_article WHERE ") + m().like(colonne),
                            {motif},
                            [&codes](const QSqlQuery& q) { codes.insert(colonne::entier(q.value(0))); });
        return codes;
    }

    void insererTextes();

private slots:
    void init() { base = std::make_unique<BaseDeTest>(); }
    void cleanup() { base.reset(); }

    void ordreDesNoms();
    void ordreSurLesOctets();
    void recherchesParIndex();
    void premierContenantParIndex();
    void selecteurDansLOrdre();
    void ngrammesDesTextes();
    void plansDesRecherches();
};

// Lists sort names as a French dictionary does, capitals and accents weighed last, on
// both engines, in SQL and in the lists of the data access.
void TestOrdreEtRecherche::ordreDesNoms()
{
    const QStringList attendus = {QStringLiteral("abricot"),
                                  QStringLiteral("Banane"),
                                  QStringLiteral("citron"),
                                  QStringLiteral("Écran"),
                                  QStringLiteral("éponge"),
                                  QStringLiteral("savon"),
                                  QStringLiteral("SAVON"),
                                  QStringLiteral("Zèbre")};
    const QStringList melanges
        = {attendus[7], attendus[3], attendus[6], attendus[0], attendus[5], attendus[4], attendus[2], attendus[1]};
    for (int i = 0; i < melanges.size(); ++i) {
        m().executer(QStringLiteral("INSERT INTO tb_article (codearticle, nom, description, categorie) "
                                    "VALUES (?, ?, ?, 1)"),
                     {100 + i, melanges[i], melanges[i]});
    }
    QStringList lus;
    m().lecturePartagee(QStringLiteral("SELECT nom FROM tb_article ORDER BY ") + m().texteTrie(QStringLiteral("nom")),
                        {},
                        [&lus](const QSqlQuery& q) { lus << q.value(0).toString(); });
    QCOMPARE(lus, attendus);

    const TListeArticles liste
        = TAccesDonneesuite(m()).chercherArticles(ChampArticle::Description, ModeArticle::Contenant, QString());
    QStringList parDescription;
    for (int i = 1; i <= liste.nombre(); ++i)
        parDescription << liste.element(i)->description;
    QCOMPARE(parDescription, attendus);
}

void TestOrdreEtRecherche::insererTextes()
{
    Transaction t(m());
    for (int i = 0; i < TEXTES.size(); ++i) {
        // The descriptions hold the same texts in another order.
        m().executer(QStringLiteral("INSERT INTO tb_article (codearticle, nom, description, categorie) "
                                    "VALUES (?, ?, ?, 1)"),
                     {1000 + i, TEXTES[i], TEXTES[TEXTES.size() - 1 - i]});
    }
    t.valider();
}

void TestOrdreEtRecherche::recherchesParIndex()
{
    insererTextes();
    // A renamed article is found by its new name only.
    m().executer(QStringLiteral("UPDATE tb_article SET nom = ? WHERE codearticle = ?"),
                 {QStringLiteral("Savonnette renommée"), 1000 + TEXTES.indexOf(QStringLiteral("abc"))});
    const TAccesDonneesuite acces(m());
    for (const QString& texte : RECHERCHES) {
        for (const ChampArticle champ : {ChampArticle::Nom, ChampArticle::Description}) {
            const QString colonne = champ == ChampArticle::Nom ? QStringLiteral("nom") : QStringLiteral("description");
            for (const ModeArticle mode : {ModeArticle::Commencant, ModeArticle::Contenant}) {
                const bool commence = mode == ModeArticle::Commencant;
                const QSet<qint64> attendus = recherchePlaine(colonne, commence, texte);
                const QString cas
                    = QStringLiteral("%1 %2 « %3 »")
                          .arg(colonne, commence ? QStringLiteral("commence par") : QStringLiteral("contient"), texte);
                const TListeArticles liste = acces.chercherArticles(champ, mode, texte);
                QSet<qint64> trouves;
                for (int i = 1; i <= liste.nombre(); ++i)
                    trouves.insert(liste.element(i)->codearticle.toLongLong());
                QCOMPARE(liste.nombre(), trouves.size());
                QVERIFY2(trouves == attendus, qPrintable(QStringLiteral("chercherArticles ") + cas));

                TModeleArticles modele;
                QSet<qint64> listes;
                if (modele.lister(static_cast<int>(champ), static_cast<int>(mode), texte)) {
                    while (modele.canFetchMore({}))
                        modele.fetchMore({});
                    for (int r = 0; r < modele.rowCount(); ++r)
                        listes.insert(modele.texte(r, TModeleArticles::Code).toLongLong());
                    QCOMPARE(modele.rowCount(), listes.size());
                }
                QVERIFY2(listes == attendus, qPrintable(QStringLiteral("sélecteur ") + cas));
            }
        }
    }
}

// SQLite's order of names reads each stored text as QString::fromUtf8 does, well-formed or
// not: the same order as the collator over the decoded texts, ties broken by the bytes.
void TestOrdreEtRecherche::ordreSurLesOctets()
{
    if (m().moteur() != Moteur::SQLite)
        QSKIP("SQLite's own collation");
    m().executerDirect(QStringLiteral("CREATE TEMP TABLE t (x TEXT)"));
    for (const QString& texte : TEXTES)
        m().executer(QStringLiteral("INSERT INTO t VALUES (?)"), {texte});
    // Cut, overlong, surrogate and past-the-end sequences, a byte order mark, noncharacters.
    for (const char* octets : {"C3",
                               "6162C328",
                               "C0AF",
                               "E08080",
                               "EDA080",
                               "F4908080",
                               "F09F9880",
                               "EFBBBF61",
                               "EFBFBE",
                               "EFB790",
                               "C3A9",
                               "65CC81",
                               "FF61",
                               "61E282"}) {
        m().executer(QStringLiteral("INSERT INTO t VALUES (CAST(? AS TEXT))"),
                     {QByteArray::fromHex(QByteArray(octets))});
    }
    QList<QByteArray> lus;
    m().lecturePartagee(QStringLiteral("SELECT CAST(x AS BLOB) FROM t ORDER BY ") + m().texteTrie(QStringLiteral("x")),
                        {},
                        [&lus](const QSqlQuery& q) { lus << q.value(0).toByteArray(); });
    QCollator collateur(QLocale(QLocale::French, QLocale::France));
    collateur.setCaseSensitivity(Qt::CaseSensitive);
    QList<QByteArray> attendus = lus;
    std::stable_sort(attendus.begin(), attendus.end(), [&](const QByteArray& a, const QByteArray& b) {
        const int r = collateur.compare(QString::fromUtf8(a), QString::fromUtf8(b));
        return r != 0 ? r < 0 : a < b;
    });
    QCOMPARE(lus, attendus);
}

// Enter in the picker finds the first listed article whose name or description holds the
// text with its letter case, through the index's candidates: the same article as a look
// through every row of the listing, or none.
void TestOrdreEtRecherche::premierContenantParIndex()
{
    insererTextes();
    TModeleArticles modele;
    QVERIFY(modele.lister(1, 2, QString()));
    while (modele.canFetchMore({}))
        modele.fetchMore({});
    for (const QString& texte : RECHERCHES + QStringList {QStringLiteral("Savon"), QStringLiteral("~#~q")}) {
        for (const int colonne : {int(TModeleArticles::Nom), int(TModeleArticles::Description)}) {
            std::optional<QString> attendu;
            for (int r = 0; r < modele.rowCount() && !attendu; ++r) {
                if (modele.texte(r, colonne).contains(texte, Qt::CaseSensitive))
                    attendu = modele.texte(r, TModeleArticles::Code);
            }
            const auto trouve = modele.premierContenant(colonne, texte);
            QVERIFY2(trouve.has_value() == attendu.has_value(), qPrintable(texte));
            if (trouve) {
                QCOMPARE(trouve->code, *attendu);
                QVERIFY(trouve->texte.contains(texte));
            }
        }
    }
}

// The picker lists, in the order of names, exactly the rows of the plain search, whichever
// way it reads them: along the first names when they fill its first page, from the index
// when few articles hold the text, along the names checked against the text or against the
// index when many do but none among the first names; and each text typed after the last
// one starts there.
void TestOrdreEtRecherche::selecteurDansLOrdre()
{
    {
        // 4,200 first names hold no "lait", then 3,100 do; "lait 7" is held by a few. Then
        // 8,000 names hold none, and 3,100 more do, each holding "datte": further than the
        // walk along the names goes, shortened here.
        Transaction t(m());
        for (int i = 0; i < 10400; ++i) {
            const QString nom = i < 4200 ? QStringLiteral("Abricot %1").arg(i, 4, 10, QLatin1Char('0'))
                : i < 7300               ? QStringLiteral("Beurre au lait %1").arg(i % 1000 * 7)
                                         : QStringLiteral("Datte au lait %1").arg(i);
            m().executer(QStringLiteral("INSERT INTO tb_article (codearticle, nom, description, categorie) "
                                        "VALUES (?, ?, ?, 1)"),
                         {10000 + (i * 7919) % 10400, nom, QString()});
        }
        // A name too long for the small letters the index keeps of it holds "lait" past them.
        m().executer(QStringLiteral("INSERT INTO tb_article (codearticle, nom, description, categorie) "
                                    "VALUES (?, ?, ?, 1)"),
                     {9999,
                      QStringLiteral("Abricot ") + QString(300, QLatin1Char('z')) + QStringLiteral(" au LAIT"),
                      QString()});
        m().executer(QStringLiteral("INSERT INTO tb_article (codearticle, nom, description, categorie) "
                                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 7999) "
                                    "SELECT 100000 + i, 'Cerise ' || i, '', 1 FROM n"),
                     {});
        t.valider();
    }
    const auto ordonnes = [this](const QString& texte) {
        QStringList codes;
        m().lecturePartagee(QStringLiteral("SELECT codearticle FROM tb_article WHERE %1 ORDER BY %2 NULLS FIRST, "
                                           "codearticle")
                                .arg(m().like(QStringLiteral("nom")), m().texteTrie(QStringLiteral("nom"))),
                            {QLatin1Char('%') + m().texteLike(texte) + QLatin1Char('%')},
                            [&codes](const QSqlQuery& q) { codes << q.value(0).toString(); });
        return codes;
    };
    // The walk shortened, then at its own bound once the table's statistics are known: more
    // rows than the table holds, which PostgreSQL bounds by half of them, the "datte" names
    // lying beyond.
    for (const int borne : {6000, int(TModeleArticles::LIGNES_PARCOURUES)}) {
        if (borne == TModeleArticles::LIGNES_PARCOURUES)
            m().executerDirect(QStringLiteral("ANALYZE tb_article"));
        TModeleArticles modele;
        modele.setLignesParcourues(borne);
        for (const QString& texte : {QStringLiteral("lait"),
                                     QStringLiteral("abricot 01"),
                                     QStringLiteral("l"),
                                     QStringLiteral("la"),
                                     QStringLiteral("lai"),
                                     QStringLiteral("lait"),
                                     QStringLiteral("lait 7"),
                                     QStringLiteral("datte au lait"),
                                     QStringLiteral("~"),
                                     QStringLiteral("t 49")}) {
            const QStringList attendus = ordonnes(texte);
            QCOMPARE(modele.lister(1, 2, texte), !attendus.isEmpty());
            if (attendus.isEmpty())
                continue;
            while (modele.canFetchMore({}))
                modele.fetchMore({});
            QStringList listes;
            for (int r = 0; r < modele.rowCount(); ++r)
                listes << modele.texte(r, TModeleArticles::Code);
            QVERIFY2(listes == attendus, qPrintable(texte + QStringLiteral(" / ") + QString::number(borne)));
        }
    }
}

// talvex_ngrammes gives the characters and pairs of characters of a text in small letters,
// as the former body did (every character and pair taken with substr, without repeats),
// over hostile texts, repeats, the empty text, and a text of 10,000 characters checked
// against the same sets made here.
void TestOrdreEtRecherche::ngrammesDesTextes()
{
    if (m().moteur() != Moteur::PostgreSQL)
        QSKIP("PostgreSQL's index of characters and pairs");
    const auto ensemble = [this](const QString& sql, const QString& texte) {
        QSet<QString> termes;
        m().lecturePartagee(sql, {texte}, [&termes](const QSqlQuery& q) { termes.insert(q.value(0).toString()); });
        return termes;
    };
    const QString nouveaux = QStringLiteral("SELECT unnest(talvex_ngrammes(?))");
    const QString anciens = QStringLiteral(
        "SELECT unnest(array_agg(DISTINCT substr(t.l, i, n))) FROM (SELECT lower(?) AS l) AS t, "
        "generate_series(1, length(t.l)) AS i, (VALUES (1), (2)) AS v(n) WHERE i + n - 1 <= length(t.l)");
    for (const QString& texte : TEXTES
             + QStringList {QString(),
                            QStringLiteral(""),
                            QStringLiteral("aaaa"),
                            QStringLiteral("ÉéÉé"),
                            QStringLiteral("é"),
                            QStringLiteral("abab abab"),
                            QStringLiteral("\u0001a\u0001")}) {
        QCOMPARE(ensemble(nouveaux, texte), ensemble(anciens, texte));
        QCOMPARE(m().valeurUnique(QStringLiteral("SELECT talvex_ngrammes(?) IS NULL"), {texte}).toBool(),
                 texte.isEmpty());
    }

    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzàâçéèêëîïôûùüÿœ ABCÉÈÀÇŒ0123456789'-");
    QString long_;
    for (int i = 0; i < 10000; ++i)
        long_ += alphabet[(i * 7919 + i / 97) % alphabet.size()];
    const QString minuscules = long_.toLower();
    QSet<QString> attendus;
    for (int i = 0; i < minuscules.size(); ++i) {
        attendus.insert(minuscules.mid(i, 1));
        if (i + 1 < minuscules.size())
            attendus.insert(minuscules.mid(i, 2));
    }
    QCOMPARE(ensemble(nouveaux, long_), attendus);
}

// The searches have their statements planned for their values on PostgreSQL; a change (a
// sale's statements and its sums triggers) keeps the plans the server makes once.
void TestOrdreEtRecherche::plansDesRecherches()
{
    if (m().moteur() != Moteur::PostgreSQL)
        QSKIP("PostgreSQL's plan cache");
    const auto mode = [this] {
        return m().valeurUnique(QStringLiteral("SELECT current_setting('plan_cache_mode')")).toString();
    };
    const QString serveur = QStringLiteral("auto");
    const QString valeurs = QStringLiteral("force_custom_plan");
    QCOMPARE(mode(), serveur);
    {
        Transaction t(m());
        QCOMPARE(mode(), serveur);
    }
    {
        const PlansDesValeurs plans(m());
        QCOMPARE(mode(), valeurs);
        const PlansDesValeurs imbrique(m());
        QCOMPARE(mode(), valeurs);
    }
    {
        Transaction t(m());
        QCOMPARE(mode(), serveur);
        t.valider();
    }
    {
        // Set within a transaction that fails: the rollback gives the former mode back, and
        // the next search sets it again.
        Transaction t(m());
        const PlansDesValeurs plans(m());
        QCOMPARE(mode(), valeurs);
        QVERIFY_THROWS_EXCEPTION(EErreurBase, m().valeurUnique(QStringLiteral("SELECT 1/0")));
    }
    QCOMPARE(mode(), serveur);
    {
        const PlansDesValeurs plans(m());
        QCOMPARE(mode(), valeurs);
    }
    // A connection opened within a search plans for the values.
    m().fermer();
    {
        const PlansDesValeurs plans(m());
        QCOMPARE(mode(), valeurs);
    }
    // A search, then a change.
    insererTextes();
    QVERIFY(TAccesDonneesuite(m())
                .chercherArticles(ChampArticle::Nom, ModeArticle::Contenant, QStringLiteral("sav"))
                .nombre()
            > 0);
    QCOMPARE(mode(), valeurs);
    Transaction t(m());
    QCOMPARE(mode(), serveur);
}

QTEST_MAIN(TestOrdreEtRecherche)
#include "tst_ordreetrecherche.moc"
