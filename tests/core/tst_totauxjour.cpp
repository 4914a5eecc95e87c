// The sums kept per day of sale (tb_totaux_jour) stay those of the sale lines, whatever
// writes the lines, the sales or the articles: each kind of change is compared day by day
// with the line-by-line sums; an error half-way leaves rows and sums as they were; the
// migration fills a database of the previous version.

#include "core/articles.h"
#include "core/corrections.h"
#include "core/errors.h"
#include "core/etat.h"
#include "core/montants.h"
#include "core/panier.h"
#include "core/schema.h"
#include "core/statistiques.h"
#include "support/boutiquedetest.h"

#include <map>
#include <memory>

using namespace talvex;
using namespace talvex::test;

namespace {

// Purchase prices: 500, 150.5 and 1000 (half the sale price).
constexpr qint64 RIZ = 71;
constexpr qint64 HUILE = 72;
constexpr qint64 SAVON = 73;

// A day's figures as the statistics give them.
struct Sommes
{
    double cout = 0;
    double ventes = 0;
    qint64 lignes = 0;
    bool operator==(const Sommes&) const = default;
};

// The figures of every day holding sale lines, summed line by line over the inner joins of
// the statistics (the statement the sums per day replace); a sale without a day falls in
// no period.
std::map<QString, Sommes> sommesLigneALigne(TDataModule_TALVEX& m)
{
    std::map<QString, Sommes> jours;
    m.lecturePartagee("SELECT v.sdatevente, SUM(a.prixachatuniataire * l.cantart), "
                      "SUM(l.prixventeunitaire * l.cantart), COUNT(*) "
                      "FROM tb_vente v INNER JOIN tb_detailvente_art l ON l.codevente = v.codevente "
                      "INNER JOIN tb_article a ON a.codearticle = l.codearticle "
                      "WHERE v.sdatevente IS NOT NULL GROUP BY v.sdatevente",
                      {},
                      [&jours](const QSqlQuery& q) {
                          jours[colonne::texte(q.value(0))]
                              = {colonne::reel(q.value(1)), colonne::reel(q.value(2)), colonne::entier(q.value(3))};
                      });
    return jours;
}

// Where the statistics differ from the line-by-line sums, day by day, over every day of
// either side; empty when they agree to the unit.
QString ecarts(TDataModule_TALVEX& m)
{
    const std::map<QString, Sommes> attendu = sommesLigneALigne(m);
    QStringList jours = lireTextes(m, "SELECT jour FROM tb_totaux_jour");
    for (const auto& [jour, sommes] : attendu)
        jours << jour;
    jours.removeDuplicates();
    QStringList ecarts;
    for (const QString& jour : jours) {
        const TotauxVentes t = totauxVentes(m, jour, jour);
        const Sommes lu {t.cout, t.ventes, compter(m, "SELECT lignes FROM tb_totaux_jour WHERE jour=?", {jour})};
        const auto trouve = attendu.find(jour);
        const Sommes voulu = trouve == attendu.end() ? Sommes {} : trouve->second;
        if (!(lu == voulu) || t.avecLignes != (voulu.lignes > 0) || t.benefice != voulu.ventes - voulu.cout) {
            ecarts << QString("%1: %2/%3/%4 au lieu de %5/%6/%7")
                          .arg(jour)
                          .arg(lu.cout, 0, 'f', 4)
                          .arg(lu.ventes, 0, 'f', 4)
                          .arg(lu.lignes)
                          .arg(voulu.cout, 0, 'f', 4)
                          .arg(voulu.ventes, 0, 'f', 4)
                          .arg(voulu.lignes);
        }
    }
    return ecarts.join("; ");
}

TVente nouvelleVente(const QDate& jour, const QList<std::pair<qint64, std::pair<qint32, double>>>& lignes)
{
    TVente v;
    v.datevente = QDateTime(jour, QTime(10, 0));
    v.codeutilisateur = "1";
    v.codeclient = "1";
    for (const auto& [article, quantitePrix] : lignes) {
        auto d = std::make_unique<TDetailVenteArt>();
        d->codearticle = QString::number(article);
        d->cantart = quantitePrix.first;
        d->prixventeunitaire = quantitePrix.second;
        v.lignes.ajouter(std::move(d));
    }
    v.calculerMontant();
    v.montant_paye = v.montant;
    return v;
}

SaisieArticle saisie(qint64 code, const QString& prixAchat)
{
    SaisieArticle s;
    s.code = QString::number(code);
    s.nom = QString("article %1").arg(code);
    s.description = "pour les sommes";
    s.prixAchat = prixAchat;
    s.prixVente = "2000";
    s.categorie = 1;
    s.dateFab = QDate(2026, 1, 1);
    s.dateExp = QDate(2027, 1, 1);
    return s;
}

enum class Changement {
    VenteEnregistree,
    LigneCorrigee,
    LigneSupprimee,
    SeuleLigneSupprimee,
    VenteSupprimee,
    PrixAchatModifie,
    PrixAchatDeTousLesArticles,
    CodeArticleChange,
    ArticleSupprimeEtRecree,
    VenteDeplacee,
    VenteRenumerotee,
    LignesAvantLeurVente,
    LigneChangeeDeVenteEtDArticle,
    Approvisionnement,
};

} // namespace

Q_DECLARE_METATYPE(Changement)

class TestTotauxJour : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaseDeTest> base;
    TDataModule_TALVEX& m() { return base->module(); }
    TAccesDonneesuite acces() { return TAccesDonneesuite(m()); }

    // Sale 1 on 2026/03/05: rice 5 at 1000, oil 2 at 301 (lines 1, 2); sale 2 on 2026/03/05:
    // soap 1 at 2000 (line 3); sale 3 on 2026/03/06: rice 1 at 1000, soap 3 at 1999 (lines
    // 4, 5); a supply of rice.
    void remplir()
    {
        creerArticle(m(), RIZ, "riz", 100, {}, 1000);
        creerArticle(m(), HUILE, "huile", 100, {}, 301);
        creerArticle(m(), SAVON, "savon", 100, {}, 2000);
        TVente v1 = nouvelleVente(QDate(2026, 3, 5), {{RIZ, {5, 1000}}, {HUILE, {2, 301}}});
        TVente v2 = nouvelleVente(QDate(2026, 3, 5), {{SAVON, {1, 2000}}});
        TVente v3 = nouvelleVente(QDate(2026, 3, 6), {{RIZ, {1, 1000}}, {SAVON, {3, 1999}}});
        for (TVente* v : {&v1, &v2, &v3})
            QVERIFY(acces().enregistrerVente(*v) > 0);
        approvisionner();
    }

    void approvisionner()
    {
        TApprovisionnment a;
        a.dateapprov = QDateTime(QDate(2026, 3, 7), QTime(0, 0));
        a.codeutilisateur = "1";
        a.codefournisseur = "1";
        auto d = std::make_unique<TDetailApprovArt>();
        d->codearticle = QString::number(RIZ);
        d->cantapprov = 10;
        d->prixachatunitaire = 650.5;
        d->dateapprov = "07/03/2026";
        a.lignes.ajouter(std::move(d));
        a.calculerMontant();
        QVERIFY(acces().enregistrerApprovisionnement(a) > 0);
    }

    // The rows a change may touch and the sums, as text.
    QStringList photo()
    {
        return test::photo(m(),
                           {"SELECT * FROM tb_vente ORDER BY 1",
                            "SELECT * FROM tb_detailvente_art ORDER BY 1",
                            "SELECT codearticle, prixachatuniataire, cantstock FROM tb_article ORDER BY 1",
                            "SELECT * FROM tb_totaux_jour ORDER BY 1"});
    }

    void changer(Changement changement);

private slots:
    void init()
    {
        reinitialiserEtat();
        base = std::make_unique<BaseDeTest>();
        remplir();
    }
    void cleanup()
    {
        reinitialiserEtat();
        base.reset();
    }

    void changements_data();
    void changements();
    void erreurEnCours_data();
    void erreurEnCours();
    void migration();
    void sommesAuxBornes();
    void horsBornes();
};

void TestTotauxJour::changer(Changement changement)
{
    const TCorrectionsMouvements corrections(GenreMouvement::Vente, m());
    switch (changement) {
    case Changement::VenteEnregistree: {
        TVente v = nouvelleVente(QDate(2026, 3, 8), {{HUILE, {4, 300}}, {SAVON, {1, 2500}}, {HUILE, {1, 299}}});
        QCOMPARE(acces().enregistrerVente(v), 4);
        break;
    }
    case Changement::LigneCorrigee:
        QCOMPARE(corrections.corrigerLigne(1, 3, 1100), IssueCorrection::Effectuee);
        break;
    case Changement::LigneSupprimee:
        QCOMPARE(corrections.supprimerLigne(2), IssueCorrection::Effectuee);
        break;
    case Changement::SeuleLigneSupprimee:
        QCOMPARE(corrections.supprimerLigne(3), IssueCorrection::MouvementSupprime);
        break;
    case Changement::VenteSupprimee:
        QCOMPARE(corrections.supprimerMouvement(3), IssueCorrection::Effectuee);
        break;
    case Changement::PrixAchatModifie:
        QCOMPARE(TCatalogue(m()).modifierArticle(saisie(RIZ, "612.25"), QString::number(RIZ)), VerifArticle::Ok);
        break;
    case Changement::PrixAchatDeTousLesArticles:
        m().executer("UPDATE tb_article SET prixachatuniataire = prixachatuniataire * 2 + 0.5");
        break;
    case Changement::CodeArticleChange:
        // The article and its lines take the new code one after the other; its purchase
        // price changes with it.
        QCOMPARE(TCatalogue(m()).modifierArticle(saisie(74, "480"), QString::number(SAVON)), VerifArticle::Ok);
        break;
    case Changement::ArticleSupprimeEtRecree:
        // Deleted by a program that ignores its lines, then created again at another price.
        m().executer("DELETE FROM tb_article WHERE codearticle=?", {RIZ});
        QCOMPARE(ecarts(m()), QString());
        QCOMPARE(TCatalogue(m()).creerArticle(saisie(RIZ, "700")), VerifArticle::Ok);
        break;
    case Changement::VenteDeplacee:
        m().executer("UPDATE tb_vente SET sdatevente='2026/02/28' WHERE codevente=1");
        break;
    case Changement::VenteRenumerotee:
        // The lines count nowhere while their sale has another number, then follow it.
        m().executer("UPDATE tb_vente SET codevente=50 WHERE codevente=3");
        QCOMPARE(ecarts(m()), QString());
        m().executer("UPDATE tb_detailvente_art SET codevente=50 WHERE codevente=3");
        break;
    case Changement::LignesAvantLeurVente:
        m().executer("INSERT INTO tb_detailvente_art (codevente, codearticle, cantart, prixventeunitaire) "
                     "VALUES (60, ?, 2, 1000), (60, ?, 1, 2000)",
                     {RIZ, SAVON});
        QCOMPARE(ecarts(m()), QString());
        m().executer("INSERT INTO tb_vente (codevente, datevente, montant, codeutilisateur, codeclient, "
                     "montant_paye, relicat, sdatevente) VALUES (60, ?, 4000, 1, 1, 4000, 0, '2026/03/09')",
                     {valeur::jour(QDate(2026, 3, 9))});
        break;
    case Changement::LigneChangeeDeVenteEtDArticle:
        m().executer("UPDATE tb_detailvente_art SET codevente=3, codearticle=? WHERE id=1", {HUILE});
        break;
    case Changement::Approvisionnement:
        approvisionner();
        break;
    }
}

void TestTotauxJour::changements_data()
{
    QTest::addColumn<Changement>("changement");
    QTest::addColumn<bool>("sommesChangees");
    using C = Changement;
    QTest::newRow("vente enregistrée") << C::VenteEnregistree << true;
    QTest::newRow("ligne corrigée") << C::LigneCorrigee << true;
    QTest::newRow("ligne supprimée") << C::LigneSupprimee << true;
    QTest::newRow("seule ligne supprimée, sa vente avec") << C::SeuleLigneSupprimee << true;
    QTest::newRow("vente supprimée") << C::VenteSupprimee << true;
    QTest::newRow("prix d'achat modifié dans l'éditeur") << C::PrixAchatModifie << true;
    QTest::newRow("prix d'achat de tous les articles") << C::PrixAchatDeTousLesArticles << true;
    QTest::newRow("code et prix d'article changés") << C::CodeArticleChange << true;
    QTest::newRow("article supprimé puis recréé") << C::ArticleSupprimeEtRecree << true;
    QTest::newRow("vente déplacée à un autre jour") << C::VenteDeplacee << true;
    QTest::newRow("vente renumérotée") << C::VenteRenumerotee << false;
    QTest::newRow("lignes écrites avant leur vente") << C::LignesAvantLeurVente << true;
    QTest::newRow("ligne passée à une autre vente et un autre article") << C::LigneChangeeDeVenteEtDArticle << true;
    QTest::newRow("approvisionnement") << C::Approvisionnement << false;
}

void TestTotauxJour::changements()
{
    QFETCH(Changement, changement);
    QFETCH(bool, sommesChangees);
    QCOMPARE(ecarts(m()), QString());
    const auto avant = sommesLigneALigne(m());
    QCOMPARE(avant.size(), std::size_t(2));
    changer(changement);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ecarts(m()), QString());
    QCOMPARE(sommesLigneALigne(m()) != avant, sommesChangees);
    // A day whose lines all went keeps nothing but zeros.
    QCOMPARE(
        compter(m(), "SELECT COUNT(*) FROM tb_totaux_jour WHERE lignes=0 AND (cout_x10000<>0 OR ventes_x10000<>0)"), 0);
    // The whole history and a month, as the statistics window reads them.
    const auto historique = totauxVentes(m(), {{"0000/00/00", "9999/99/99"}, {"2026/03/01", "2026/03/31"}});
    double ventes = 0;
    for (const auto& [jour, sommes] : sommesLigneALigne(m()))
        ventes += sommes.ventes;
    QCOMPARE(historique.at(0).ventes, ventes);
}

void TestTotauxJour::erreurEnCours_data()
{
    QTest::addColumn<Changement>("changement");
    QTest::addColumn<QString>("evenement");
    QTest::addColumn<QString>("table");
    using C = Changement;
    // Each refusal comes after lines, sales or articles, and so the sums, have changed.
    QTest::newRow("vente, sa dernière ligne refusée") << C::VenteEnregistree << "INSERT"
                                                      << "tb_detailvente_art";
    QTest::newRow("correction, total refusé") << C::LigneCorrigee << "UPDATE"
                                              << "tb_vente";
    QTest::newRow("vente supprimée, en-tête refusé") << C::VenteSupprimee << "DELETE"
                                                     << "tb_vente";
    QTest::newRow("code d'article, lignes d'approvisionnement refusées") << C::CodeArticleChange << "UPDATE"
                                                                         << "tb_detailapprov_art";
}

void TestTotauxJour::erreurEnCours()
{
    QFETCH(Changement, changement);
    QFETCH(QString, evenement);
    QFETCH(QString, table);
    if (changement == Changement::CodeArticleChange) // the supply line must follow the code
        m().executer("UPDATE tb_detailapprov_art SET codearticle=?", {SAVON});
    const QStringList avant = photo();
    if (changement == Changement::VenteEnregistree) {
        // Only the third line is refused: the first two and their sums are written by then.
        refuserArticle(m(), table);
        creerArticle(m(), ARTICLE_REFUSE, "refusé", 10);
        TVente v = nouvelleVente(QDate(2026, 3, 5), {{RIZ, {1, 1000}}, {HUILE, {1, 301}}, {ARTICLE_REFUSE, {1, 5}}});
        QVERIFY_THROWS_EXCEPTION(EErreurBase, acces().enregistrerVente(v));
        m().executer("DELETE FROM tb_article WHERE codearticle=?", {ARTICLE_REFUSE});
    } else {
        refuserEvenement(m(), evenement, table);
        QVERIFY_THROWS_EXCEPTION(EErreurBase, changer(changement));
    }
    QVERIFY(!m().enTransaction());
    QCOMPARE(photo(), avant);
}

// A database of the previous version, with sales of several days, a line whose article is
// gone and a sale without a day, gets its sums from the rows when it is opened.
void TestTotauxJour::migration()
{
    m().executer("INSERT INTO tb_detailvente_art (codevente, codearticle, cantart, prixventeunitaire) "
                 "VALUES (1, 999999, 4, 10)");
    m().executer("INSERT INTO tb_vente (codevente, datevente, montant, codeutilisateur, codeclient, montant_paye, "
                 "relicat) VALUES (70, ?, 10, 1, 1, 10, 0)",
                 {valeur::jour(QDate(2026, 3, 5))});
    m().executer("INSERT INTO tb_detailvente_art (codevente, codearticle, cantart, prixventeunitaire) "
                 "VALUES (70, ?, 1, 10)",
                 {RIZ});
    // Back to the previous version: the sums' triggers and table gone.
    if (m().moteur() == Moteur::SQLite) {
        for (const QString& nom :
             lireTextes(m(), "SELECT name FROM sqlite_master WHERE type='trigger' AND name LIKE 'tr_totaux_jour%'"))
            m().executerDirect("DROP TRIGGER " + nom);
    } else {
        for (const QString& nom : lireTextes(m(), "SELECT proname FROM pg_proc WHERE proname LIKE 'tr_totaux_jour%'"))
            m().executerDirect("DROP FUNCTION " + nom + "() CASCADE");
    }
    m().executerDirect("DROP TABLE tb_totaux_jour");
    // A base of that version has none of the later versions' tables either.
    m().executerDirect("DROP TABLE tb_refus_connexion");
    m().executer("UPDATE tb_schema SET version=2");
    // Changes the triggers no longer follow.
    m().executer("UPDATE tb_article SET prixachatuniataire=333.25 WHERE codearticle=?", {RIZ});
    m().executer("UPDATE tb_vente SET sdatevente='2026/03/04' WHERE codevente=2");

    schema::preparer(m());
    QCOMPARE(compter(m(), "SELECT version FROM tb_schema"), qint64(schema::versionCourante()));
    QCOMPARE(compter(m(), "SELECT COUNT(*) FROM tb_totaux_jour"), 3);
    QCOMPARE(ecarts(m()), QString());
    // And the sums are kept from then on.
    TVente v = nouvelleVente(QDate(2026, 3, 4), {{HUILE, {3, 301}}});
    QVERIFY(acces().enregistrerVente(v) > 0);
    QCOMPARE(ecarts(m()), QString());
}

namespace {

// Articles priced at the bounds: one unit of BORNE, or QUANTITE_MAX of FIN (four decimals),
// is as much as a line may count.
constexpr qint64 BORNE = 81;
constexpr qint64 FIN = 82;
constexpr double PRIX_FIN = 99'999.9999;

void creerArticleAuxBornes(TDataModule_TALVEX& m)
{
    for (const auto& [code, prix] : {std::pair {BORNE, MONTANT_MAX}, std::pair {FIN, PRIX_FIN}})
        m.executer("INSERT INTO tb_article (codearticle, nom, description, prixachatuniataire, prixventeunitaire, "
                   "categorie, cantstock, cantstockmin) VALUES (?, 'aux bornes', '', ?, ?, 1, 0, 0)",
                   {code, prix, prix});
}

// The sums of one day as stored, and on SQLite whether each is still a whole number.
QStringList sommesDuJour(TDataModule_TALVEX& m, const QString& jour)
{
    const QString types = m.moteur() == Moteur::SQLite ? QStringLiteral(", typeof(cout_x10000), typeof(ventes_x10000)")
                                                       : QStringLiteral(", 'integer', 'integer'");
    return lignes(m, "SELECT cout_x10000, ventes_x10000, lignes" + types + " FROM tb_totaux_jour WHERE jour=?", {jour});
}

} // namespace

// Sales of lines at the bounds, many on one day, keep the day's sums whole and exact on both
// engines; once they are all deleted the day holds exactly nothing.
void TestTotauxJour::sommesAuxBornes()
{
    creerArticleAuxBornes(m());
    QCOMPARE(verifierBorne(1, MONTANT_MAX), Borne::Ok);
    QCOMPARE(verifierBorne(QUANTITE_MAX, PRIX_FIN), Borne::Ok);
    const QDate jour(2026, 4, 1);
    constexpr int VENTES = 40;
    QList<qint64> numeros;
    for (int i = 0; i < VENTES; ++i) {
        TVente v = nouvelleVente(jour, {{BORNE, {1, MONTANT_MAX}}, {FIN, {QUANTITE_MAX, PRIX_FIN}}});
        numeros << enregistrerVenteComptoir(m(), v);
    }
    const qint64 ligne = static_cast<qint64>(MONTANT_MAX) * 10'000 + qint64(999'999'999) * QUANTITE_MAX;
    const QString attendu = QString("%1:%1:%2:integer:integer").arg(VENTES * ligne).arg(VENTES * 2);
    QCOMPARE(sommesDuJour(m(), "2026/04/01"), QStringList {attendu});
    const TCorrectionsMouvements corrections(GenreMouvement::Vente, m());
    for (const qint64 numero : numeros)
        QCOMPARE(corrections.supprimerMouvement(numero), IssueCorrection::Effectuee);
    QCOMPARE(sommesDuJour(m(), "2026/04/01"), QStringList {"0:0:0:integer:integer"});
}

// Beyond the bounds nothing is written, on either engine: a sale of 1,000 x 999,999,999,999
// FCFA, a correction at 3 x 10^20, a quantity whose cost at the purchase price is too much,
// and a purchase price that would make a past line cost too much.
void TestTotauxJour::horsBornes()
{
    creerArticleAuxBornes(m());
    m().executer("UPDATE tb_article SET prixventeunitaire=999999999999 WHERE codearticle=?", {BORNE});
    const QStringList avant = photo();

    // At the counter: the cart refuses the article's price and then the line's amount.
    TPanier panier;
    ResultatScan scan = panier.scanner(QString::number(BORNE), acces());
    QCOMPARE(scan.issue, IssueScan::HorsBornes);
    QCOMPARE(scan.borne, Borne::PrixTropGrand);
    QVERIFY(panier.estVide());
    scan = panier.scanner(QString::number(FIN), acces());
    QCOMPARE(scan.issue, IssueScan::LigneAjoutee);
    QCOMPARE(panier.changerQuantite(0, QUANTITE_MAX + 1), Borne::QuantiteTropGrande);
    QCOMPARE(panier.changerQuantite(0, QUANTITE_MAX), Borne::Ok);
    QCOMPARE(panier.augmenter(0), Borne::QuantiteTropGrande);
    QCOMPARE(panier.ligne(0).quantite, QUANTITE_MAX);
    // The recording refuses it too, whatever built the sale.
    TVente v = nouvelleVente(QDate(2026, 4, 2), {{RIZ, {1, 1000}}, {BORNE, {1000, 999'999'999'999.0}}});
    QVERIFY_THROWS_EXCEPTION(EHorsBornes, enregistrerVenteComptoir(m(), v));
    QVERIFY(!m().enTransaction());
    QCOMPARE(photo(), avant);

    // Corrections: the price, the line's amount, the cost at the article's purchase price.
    QCOMPARE(lireCorrection(GenreMouvement::Vente, "1", "300000000000000000000").issue, IssueCorrection::PrixTropGrand);
    QCOMPARE(lireCorrection(GenreMouvement::Approvisionnement, "1000", "99999999999").issue,
             IssueCorrection::MontantTropGrand);
    QCOMPARE(lireCorrection(GenreMouvement::Vente, "1000000", "1").issue, IssueCorrection::QuantiteTropGrande);
    const TCorrectionsMouvements corrections(GenreMouvement::Vente, m());
    QCOMPARE(corrections.corrigerLigne(1, 1, 3e20), IssueCorrection::PrixTropGrand);
    m().executer("UPDATE tb_detailvente_art SET codearticle=? WHERE id=1", {BORNE});
    const QStringList surBorne = photo();
    QCOMPARE(corrections.corrigerLigne(1, 2, 1), IssueCorrection::MontantTropGrand);
    QCOMPARE(photo(), surBorne);
    QCOMPARE(corrections.corrigerLigne(1, 1, 1), IssueCorrection::Effectuee);

    // The editor: once FIN is sold by QUANTITE_MAX, its purchase price may not rise to 100,001
    // (the line would cost 100,000,899,999 FCFA).
    TVente fin = nouvelleVente(QDate(2026, 4, 2), {{FIN, {QUANTITE_MAX, PRIX_FIN}}});
    QVERIFY(enregistrerVenteComptoir(m(), fin) > 0);
    SaisieArticle s = saisie(FIN, "100001");
    s.prixVente = "100001";
    const QStringList avantPrix = photo();
    QCOMPARE(TCatalogue(m()).modifierArticle(s, QString::number(FIN)), VerifArticle::CoutTropGrand);
    QCOMPARE(photo(), avantPrix);
    s.prixAchat = "99999,9999";
    QCOMPARE(TCatalogue(m()).modifierArticle(s, QString::number(FIN)), VerifArticle::Ok);
}

QTEST_GUILESS_MAIN(TestTotauxJour)
#include "tst_totauxjour.moc"
