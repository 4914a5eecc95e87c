#include "kit/fenetres.h"

#include <QDialog>
#include <QEvent>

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

} // namespace talvex
