#pragma once

#include "sales/fenetresrevue.h"

namespace talvex {

// "Gestion des approvisionnements": every recorded supply with its lines; corrections,
// deletions, search, the supply's detail printed, and the supplies grid edited in place.
class TForm_approv_mod : public TFenetreRevue
{
    Q_OBJECT

public:
    explicit TForm_approv_mod(QWidget* parent = nullptr);

    // "Imprimer Detail": the current supply's detail report.
    void imprimerDetail();
};

// "Gestion d'Approvisionnements" › "Consulter": shows the supply review modally.
void ouvrirGestionApprov(QWidget& principale);

// The quantity and purchase price of a supply line.
class TForm_approv_mod_art : public TFenetreCorrectionLigne
{
    Q_OBJECT

public:
    explicit TForm_approv_mod_art(QWidget* parent = nullptr);
};

// "Recherche d'approvisionnement": by number or date.
class TForm_Find_approv : public TFenetreRechercheMouvement
{
    Q_OBJECT

public:
    explicit TForm_Find_approv(QWidget* parent = nullptr);
};

} // namespace talvex
