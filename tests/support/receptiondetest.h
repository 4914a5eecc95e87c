#pragma once

#include "core/panierapprov.h"
#include "kit/fenetres.h"
#include "parties/formfournisseur.h"
#include "supplies/fenetresapprov.h"
#include "supplies/formapprov.h"
#include "support/comptoirdetest.h"

#include <QTableView>

namespace talvex::test {

// The counter of the tests (test shop, user 1 logged in, fixed clock, scripted messages)
// with the windows of receiving supplies beside the sale windows.
class ReceptionDeTest : public ComptoirDeTest
{
public:
    ReceptionDeTest()
    {
        ajouterArticles(module(), {{70, "Huile", "Huile d'arachide 1 l", 1800, -2}});
        creerFenetresApprov(principale);
        fenetrePartagee<TForm_Fournisseur>(principale);
    }

    TForm_Approv& approv() { return *principale.findChild<TForm_Approv*>(); }
    TForm_Fournisseur& fournisseurs() { return *principale.findChild<TForm_Fournisseur*>(); }
    QDialog& confirmation() { return *principale.findChild<QDialog*>(QStringLiteral("Form_Conf_Approv")); }

    template<typename Widget = QLineEdit>
    Widget* dansApprov(const char* nom)
    {
        return dans<Widget>(approv(), nom);
    }

    bool ouvrirApprov() { return montrer(approv()); }
    void scannerApprov(const QString& code) { scannerDans(approv(), code); }

    QString celluleApprov(int ligne, int colonne) { return approv().panier().index(ligne, colonne).data().toString(); }

    // A supplier written straight into the database; returns its code.
    qint64 ajouterFournisseur(const QString& nom, const QString& prenom, const QString& telephone = {})
    {
        module().executer(QStringLiteral("INSERT INTO tb_fournisseur (nom, prenom, adresse, telephone) "
                                         "VALUES (?, ?, 'Marché central', ?)"),
                          {nom, prenom, telephone});
        return compter(module(), QStringLiteral("SELECT MAX(codefournisseur) FROM tb_fournisseur"));
    }
    qint64 codeNeant() { return compter(module(), "SELECT codefournisseur FROM tb_fournisseur WHERE nom='NEANT'"); }
};

} // namespace talvex::test
