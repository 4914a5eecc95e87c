#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QDialog;

namespace talvex {

// The one window of kind `Fenetre` that the program shares: a direct child of the owner
// of every window (the main window, the top of `depuis`'s parents), made there on first
// need. `depuis` is that owner or any window under it; a window standing alone (tests)
// is its own owner.
template<typename Fenetre>
Fenetre& fenetrePartagee(QWidget& depuis)
{
    QWidget* proprietaire = &depuis;
    while (proprietaire->parentWidget())
        proprietaire = proprietaire->parentWidget();
    if (auto* existante = proprietaire->findChild<Fenetre*>(QString(), Qt::FindDirectChildrenOnly))
        return *existante;
    return *new Fenetre(proprietaire);
}

// The frame of a window of fixed size.
enum class Cadre {
    Titre, // a title bar with the close box only
    Aucun, // no title bar and no border (the pop-ups)
};

// The frame of a dialog; its size follows its layout.
void fixerCadre(QDialog& fenetre, Cadre cadre = Cadre::Titre);

// A dialog whose client area has that fixed size, centred on its owner when shown. The
// size is a floor: content that needs more room (larger fonts of the desktop) gets it.
void fixerTaille(QDialog& fenetre, QSize taille, Cadre cadre = Cadre::Titre);

// Places a large window before it is shown, with or without a window manager: in its
// normal state it takes most of its screen's free area, centred; `agrandie`, all of it
// (maximised). Never smaller than its content needs.
void placerEnGrand(QWidget& fenetre, bool agrandie);

} // namespace talvex
