/*
 * Specialises the generic review, line-correction and movement-search windows for supplies, each
 * built from `DescriptionRevue::approvisionnements()`. The review window adopts the other two as
 * Qt-owned children and adds a Ctrl+P "Imprimer Detail" entry.
 */
#include "supplies/formapprovmod.h"

#include "kit/fenetres.h"
#include "reports/rapports.h"

#include <QKeySequence>

namespace talvex {

TForm_approv_mod::TForm_approv_mod(QWidget* parent)
    : TFenetreRevue(DescriptionRevue::approvisionnements(), parent)
{
    adopter(*new TForm_approv_mod_art(this), *new TForm_Find_approv(this));
    ajouterEntree(
        QStringLiteral("Imprimer Detail"), QKeySequence(QStringLiteral("Ctrl+P")), [this] { imprimerDetail(); });
}

void TForm_approv_mod::imprimerDetail()
{
    // A current number of 0 means there is no current supply, so nothing is printed.
    if (const qint64 numero = numeroCourant())
        rapportDetailApprov(QString::number(numero));
}

void ouvrirGestionApprov(QWidget& principale)
{
    fenetrePartagee<TForm_approv_mod>(principale).exec();
}

TForm_approv_mod_art::TForm_approv_mod_art(QWidget* parent)
    : TFenetreCorrectionLigne(DescriptionRevue::approvisionnements(), parent)
{
}

TForm_Find_approv::TForm_Find_approv(QWidget* parent)
    : TFenetreRechercheMouvement(DescriptionRevue::approvisionnements(), parent)
{
}

} // namespace talvex
