#pragma once

// What the cart windows of the sale and the supply share: their menus and their article
// code field.

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QLineEdit;
class QTableView;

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

} // namespace talvex
