#pragma once

#include "sales/fenetresrevue.h"

namespace talvex {

// "Gestion des ventes effectuées": every recorded sale with its lines; corrections,
// deletions, search, and the invoice printed again.
class TForm_Vente_mod : public TFenetreRevue
{
    Q_OBJECT

public:
    explicit TForm_Vente_mod(QWidget* parent = nullptr);

    // Prints the current sale's invoice.
    void sbtn_factClick();
};

// "Ventes" › "Gestion des ventes": shows the sale review modally (made on first need).
void ouvrirGestionVentes(QWidget& principale);

// "Modification de la vente des articles": the quantity and unit price of a sale line.
class TForm_vente_mod_art : public TFenetreCorrectionLigne
{
    Q_OBJECT

public:
    explicit TForm_vente_mod_art(QWidget* parent = nullptr);
};

// "Recherche des ventes": by number or date.
class TForm_Find_Vente : public TFenetreRechercheMouvement
{
    Q_OBJECT

public:
    explicit TForm_Find_Vente(QWidget* parent = nullptr);
};

} // namespace talvex
