#pragma once

// What the cart windows of the sale and the supply share: their menus and their article
// code field.

#include "kit/grilles.h"
#include "kit/messages.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QDateEdit;
class QDialog;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace talvex {

// One entry of a window's menus; an entry without a name stands for a separator.
struct EntreeMenu
{
    const char* nom = nullptr;
    QString texte;
    QKeySequence raccourci;
    std::function<void()> action;
};

// The menus of a cart window (sale, supply): a menu bar "MainMenu1" holding the menu
// `titre` (object name `nomMenu`) with the entries, then "Fermer" ("Fermer1"); the grid's
// pop-up menu "PopupMenu1" with the same entries, then "Fermer" ("Fermer2", Ctrl+X while
// the grid has the focus). Both "Fermer" run `fermer`. The window has its layout already.
void construireMenusPanier(QDialog& fenetre,
                           QTableView& grille,
                           const char* nomMenu,
                           const QString& titre,
                           const QList<EntreeMenu>& entrees,
                           const std::function<void()>& fermer);

// What Escape does in a cart window's code field.
enum class EchapCode {
    FermeLaFenetre, // as elsewhere in the window
    SansEffet, // the window stays open
};

// The article code field of a cart window: digits only; Del while it is empty goes on to
// "Eliminer de la liste".
void preparerChampCode(QLineEdit& champ, EchapCode echap);
// Enter in the code field: its background turns yellow, and stays so.
void marquerChampCode(QLineEdit& champ);

// What names the head of a cart window.
struct TextesEntetePanier
{
    const char* nomEtiquetteNumero; // its label's object name
    QString etiquetteNumero;
    const char* nomNumero;
    const char* nomDate;
    EchapCode echap;
    QString aideCode;
    QString aideChercher;
};

// The head of a cart window: the number and its label, "Date: ", "Code d'article:" with
// the code field (preparerChampCode) and "&Rechercher".
struct EntetePanier
{
    QWidget* entete;
    QLineEdit* numero;
    QDateEdit* date;
    QLineEdit* code;
    QPushButton* chercher;
};
EntetePanier construireEntetePanier(QWidget& fenetre, const TextesEntetePanier& textes);

// "&Sup" and "Eliminer de la liste": after `question` answered Oui, the selected line leaves
// the cart and the line now in its place is selected. True when a line left.
template<typename Panier>
bool supprimerLigneChoisie(QTableView& grille, Panier& panier, const QString& question)
{
    const int ligne = ligneCourante(grille);
    if (panier.estVide() || !panier.estLigne(ligne))
        return false;
    if (afficherMessage(question, genre::Confirmation, bouton::Oui | bouton::Non) != resultat::Oui)
        return false;
    const ChoixParProgramme garde(grille);
    panier.supprimer(ligne);
    choisirLigne(grille, ligne);
    return true;
}

} // namespace talvex
