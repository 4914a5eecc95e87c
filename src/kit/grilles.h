#pragma once

#include <QColor>
#include <QList>

#include <functional>

class QTableView;

namespace talvex {

// The views over the program's grid models (core/grilles.h): how a grid looks, which row
// is current, and who moved it.

// Sets up a grid of the cart and picker windows: whole-row single selection, read-only, fixed row
// height 23, no row header, the given column widths, a bold centred header and the cells
// drawn by TDessinCellules with `colonneVerte` in green.
void preparerGrille(QTableView& grille, const QList<int>& largeurs, int colonneVerte);
// The same with other columns drawn in their own colour.
struct EncreColonne
{
    int colonne;
    QColor encre;
};
void preparerGrille(QTableView& grille, const QList<int>& largeurs, const QList<EncreColonne>& encres);

// The row of the grid's current cell; -1 when none.
int ligneCourante(const QTableView& grille);
// Makes the row current and selected, and scrolls to it, as the program (not the user) does.
void choisirLigne(QTableView& grille, int ligne);

// While it lives, moves of the grid's current row are the program's, not the user's.
class ChoixParProgramme
{
public:
    explicit ChoixParProgramme(QTableView& grille);
    ChoixParProgramme(const ChoixParProgramme&) = delete;
    ChoixParProgramme& operator=(const ChoixParProgramme&) = delete;
    ~ChoixParProgramme();

private:
    QTableView& m_grille;
    bool m_avant;
};

// Runs `action` when the user picks a row: a click, or a move of the keyboard. Call it
// once the grid has its model.
void surClicGrille(QTableView& grille, std::function<void()> action);

} // namespace talvex
