#pragma once

#include "core/etat.h"
#include "core/panier.h"
#include "parties/formclient.h"
#include "sales/fenetresvente.h"
#include "sales/formvente.h"
#include "support/boutiquedetest.h"
#include "support/fenetresdetest.h"

#include <QLineEdit>
#include <QtTest>

namespace talvex::test {

// The counter for one test: the test shop, a seller logged in, and the windows of selling
// under a stand-in for the main window.
class ComptoirDeTest : public FenetresDeTest
{
public:
    ComptoirDeTest()
    {
        maintenant = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        boutiqueDeTest(module());
        TUtilisateur vendeur;
        vendeur.codeutilisateur = "1";
        vendeur.login = "admin";
        etat().utilisateurCourant = vendeur;
        // As the program does, the invoice goes to the client window, here only when the
        // test made one.
        creerFenetresVente(principale, [this](const QString& codeVente) {
            if (auto* clients = principale.findChild<TForm_client*>())
                clients->facturer(codeVente);
        });
    }

    TForm_Vente& vente() { return *principale.findChild<TForm_Vente*>(); }

    template<typename Widget = QLineEdit>
    Widget* controle(const char* nom)
    {
        return dans<Widget>(vente(), nom);
    }

    // Opens the sale window (modeless here, so that the test can drive it) and makes it active.
    bool ouvrir() { return montrer(vente()); }
    // A code typed (or scanned) in the code field, then Enter.
    void scanner(const QString& code) { scannerDans(vente(), code); }
    QString cellule(int ligne, int colonne) { return vente().panier().index(ligne, colonne).data().toString(); }

    // The same for any cart window.
    static bool montrer(QWidget& fenetre)
    {
        fenetre.show();
        return activer(fenetre);
    }
    static void scannerDans(QWidget& fenetre, const QString& code)
    {
        QLineEdit* champ = dans(fenetre, "sedtCodeArticle");
        QTest::keyClicks(champ, code);
        QTest::keyClick(champ, Qt::Key_Return);
    }

    // Last, so that the windows go before the database.
    QWidget principale;
};

} // namespace talvex::test
