#include "kit/fenetres.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace talvex {

namespace {

// Before each showing, the window takes its size again, grown to what its content needs.
class TailleFixe : public QObject
{
public:
    TailleFixe(QWidget& fenetre, QSize taille)
        : QObject(&fenetre)
        , m_fenetre(fenetre)
        , m_taille(taille)
    {
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (objet == &m_fenetre && evenement->type() == QEvent::Show && !evenement->spontaneous()) {
            const QSize voulue = m_taille.expandedTo(m_fenetre.minimumSizeHint());
            if (m_fenetre.size() != voulue || m_fenetre.minimumSize() != voulue)
                m_fenetre.setFixedSize(voulue);
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    QWidget& m_fenetre;
    QSize m_taille;
};

// The free area of the screen the window will appear on: its owner's, else its own.
QRect zoneLibre(const QWidget& fenetre)
{
    const QWidget& reference = fenetre.parentWidget() ? *fenetre.parentWidget()->window() : fenetre;
    const QScreen* ecran = reference.screen();
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The share of the free area a large window takes in its normal state.
constexpr double PART_NORMALE = 0.9;

} // namespace

void fixerCadre(QDialog& fenetre, Cadre cadre)
{
    if (cadre == Cadre::Aucun) {
        fenetre.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    } else {
        fenetre.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                               | Qt::MSWindowsFixedSizeDialogHint);
    }
}

void fixerTaille(QDialog& fenetre, QSize taille, Cadre cadre)
{
    fixerCadre(fenetre, cadre);
    fenetre.setFixedSize(taille);
    fenetre.installEventFilter(new TailleFixe(fenetre, taille));
}

void placerEnGrand(QWidget& fenetre, bool agrandie)
{
    const QRect zone = zoneLibre(fenetre);
    const QSize taille = (agrandie ? zone.size() : zone.size() * PART_NORMALE).expandedTo(fenetre.minimumSizeHint());
    // Content wider or taller than the screen keeps its title bar on the screen.
    QRect place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, taille, zone);
    place.moveTopLeft(QPoint(qMax(place.left(), zone.left()), qMax(place.top(), zone.top())));
    // The geometry is set first: without a window manager the state alone changes nothing.
    fenetre.setGeometry(place);
    if (agrandie)
        fenetre.setWindowState(fenetre.windowState() | Qt::WindowMaximized);
    else
        fenetre.setWindowState(fenetre.windowState() & ~Qt::WindowMaximized);
}

} // namespace talvex
