#pragma once

// The test shop and small fixtures shared by the tests of the data and of the carts: rows
// written straight into the tables, figures read back, hostile texts, and a statement made
// to fail on demand. Core only: no widgets.

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "support/basedetest.h"
#include "support/lignesdetest.h"

#include <QSqlRecord>
#include <QStringList>
#include <QTest>

namespace talvex::test {

// A whole number read from the database (0 for none).
inline qint64 compter(TDataModule_TALVEX& m, const QString& sql, const QVariantList& valeurs = {})
{
    return colonne::entier(m.valeurUnique(sql, valeurs));
}

inline QStringList lireTextes(TDataModule_TALVEX& m, const QString& sql, const QVariantList& valeurs = {})
{
    QStringList textes;
    m.lecturePartagee(sql, valeurs, [&textes](const QSqlQuery& q) { textes << colonne::texte(q.value(0)); });
    return textes;
}

inline void creerArticle(TDataModule_TALVEX& m,
                         qint64 code,
                         const QString& nom,
                         qint32 stock = 0,
                         const QString& description = QString(),
                         double prixVente = 1000)
{
    m.executer("INSERT INTO tb_article (codearticle, nom, description, prixachatuniataire, prixventeunitaire, "
               "categorie, cantstock, cantstockmin) VALUES (?, ?, ?, ?, ?, 1, ?, 0)",
               {code, nom, description, prixVente / 2, prixVente, stock});
}

inline qint64 stock(TDataModule_TALVEX& m, qint64 code)
{
    return compter(m, "SELECT cantstock FROM tb_article WHERE codearticle=?", {code});
}

// A few articles of a small shop, written in one transaction.
struct ArticleDeTest
{
    qint64 code;
    QString nom;
    QString description;
    double prix;
    qint32 stock;
};

inline void ajouterArticles(TDataModule_TALVEX& m, const QList<ArticleDeTest>& articles)
{
    Transaction transaction(m);
    for (const ArticleDeTest& a : articles)
        creerArticle(m, a.code, a.nom, a.stock, a.description, a.prix);
    transaction.valider();
}

// The shop of the cart and counter tests: prices that round up and down, one short stock.
inline void boutiqueDeTest(TDataModule_TALVEX& m)
{
    ajouterArticles(m,
                    {{61, "Savon", "Savon de Marseille 300 g", 1250.60, 10},
                     {62, "Lait", "Lait concentré sucré", 5000, 3},
                     {63, "Riz", "Riz parfumé 5 kg", 2500.40, 100},
                     {640, "Sardines", "Sardines à l'huile", 750, 20},
                     {6111000000017, "Eau minérale", "Eau minérale 1,5 l", 300, 48}});
}

// Codes of a list's records, in the list's order.
template<typename Liste, typename Champ>
QStringList codes(const Liste& liste, Champ champ)
{
    QStringList resultat;
    for (const auto& r : liste)
        resultat << QString((*r).*champ);
    return resultat;
}

// Texts a user may type anywhere: each must be stored and read back unchanged.
inline void textesHostiles()
{
    QTest::addColumn<QString>("texte");
    QTest::newRow("guillemets") << "L'\"ami\" d'O'Brien";
    QTest::newRow("jokers") << "50% _de_ remise";
    QTest::newRow("injection") << "x'); DELETE FROM tb_client; --";
    QTest::newRow("barres obliques") << "C:\\dossier\\n\\\\fin\\";
    QTest::newRow("lignes") << "rue 1\r\nquartier 2\nville\t3";
    QTest::newRow("non latin") << QString::fromUtf8("Ωμέγα Москва 東京 ﷺ 😀 Élodie");
    QTest::newRow("long") << QString(10000, QLatin1Char('x')) + "fin";
    QTest::newRow("espaces") << "  autour  ";
}

// Texts holding control characters, and whether a field of one line and a field of
// several lines (an address) take them. NUL is the one PostgreSQL cannot store at all.
inline void caracteresDeControle()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("uneLigne");
    QTest::addColumn<bool>("plusieurs");
    const auto avec = [](char16_t c) {
        return QString("Sa") + QChar(c) + "von";
    };
    QTest::newRow("nul") << avec(0) << false << false;
    QTest::newRow("echappement") << avec(0x1b) << false << false;
    QTest::newRow("effacement") << avec(0x7f) << false << false;
    QTest::newRow("commande C1") << avec(0x85) << false << false;
    QTest::newRow("demi-paire") << avec(0xd800) << false << false;
    QTest::newRow("saut de ligne") << "rue 1\r\nquartier 2\nville" << false << true;
    QTest::newRow("tabulation") << "rue\t1" << false << true;
    QTest::newRow("lettres") << QString::fromUtf8("Œuvre Élodie ß Ωμέγα 東京 😀") << true << true;
}

// The article that refuserArticle makes the engine refuse.
constexpr qint64 ARTICLE_REFUSE = 999;

// Makes every insert of article ARTICLE_REFUSE into `table` fail inside the engine, so
// that a multi-statement write stops half-way.
inline void refuserArticle(TDataModule_TALVEX& m, const QString& table)
{
    if (m.moteur() == Moteur::SQLite) {
        m.executerDirect(QString("CREATE TRIGGER refus_%1 BEFORE INSERT ON %1 WHEN NEW.codearticle = 999 "
                                 "BEGIN SELECT RAISE(ABORT, 'article refusé'); END")
                             .arg(table));
    } else {
        m.executerDirect(QString("ALTER TABLE %1 ADD CONSTRAINT refus_%1 CHECK (codearticle <> 999)").arg(table));
    }
}

// Makes every `evenement` ("INSERT", "UPDATE" or "DELETE") on `table` fail inside the engine.
inline void refuserEvenement(TDataModule_TALVEX& m, const QString& evenement, const QString& table)
{
    if (m.moteur() == Moteur::SQLite) {
        m.executerDirect(QString("CREATE TRIGGER refus_%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refusé'); END")
                             .arg(table, evenement));
    } else {
        m.executerDirect("CREATE OR REPLACE FUNCTION refus() RETURNS trigger LANGUAGE plpgsql AS "
                         "$$BEGIN RAISE EXCEPTION 'refusé'; END$$");
        m.executerDirect(QString("CREATE TRIGGER refus_%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION refus()")
                             .arg(table, evenement));
    }
}

// Makes every delete on `table` fail inside the engine.
inline void refuserSuppression(TDataModule_TALVEX& m, const QString& table)
{
    refuserEvenement(m, "DELETE", table);
}

} // namespace talvex::test
