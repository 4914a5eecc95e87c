/*
 * Sets up the sales review window on the shared review framework, described by
 * DescriptionRevue::ventes(). It adopts its line-correction and search windows as children and
 * adds a button that prints the invoice of the sale under review.
 */
#include "sales/formventemod.h"

#include "kit/fenetres.h"
#include "reports/rapports.h"

#include <QPushButton>
#include <QStyle>

namespace talvex {

TForm_Vente_mod::TForm_Vente_mod(QWidget* parent)
    : TFenetreRevue(DescriptionRevue::ventes(), parent)
{
    adopter(*new TForm_vente_mod_art(this), *new TForm_Find_Vente(this));
    auto* facture = ajouterBouton("sbtn_fact",
                                  QStringLiteral("Cliquez pour imprimer la facture correspondante"),
                                  style()->standardIcon(QStyle::SP_FileIcon));
    connect(facture, &QPushButton::clicked, this, &TForm_Vente_mod::sbtn_factClick);
}

void TForm_Vente_mod::sbtn_factClick()
{
    // A current number of 0 means no sale is shown, and nothing is printed.
    if (const qint64 numero = numeroCourant())
        imprimerFacture(QString::number(numero));
}

void ouvrirGestionVentes(QWidget& principale)
{
    // One shared instance, shown modally.
    fenetrePartagee<TForm_Vente_mod>(principale).exec();
}

TForm_vente_mod_art::TForm_vente_mod_art(QWidget* parent)
    : TFenetreCorrectionLigne(DescriptionRevue::ventes(), parent)
{
}

TForm_Find_Vente::TForm_Find_Vente(QWidget* parent)
    : TFenetreRechercheMouvement(DescriptionRevue::ventes(), parent)
{
}

} // namespace talvex
