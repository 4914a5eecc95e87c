/*
 * Sends status tips to a chosen status bar. An event filter on the window shows each status-tip
 * event that reaches the window in the bar and consumes it. donnerAide sets one hint as both the
 * tooltip and the status tip.
 */
#include "kit/barreaide.h"

#include <QEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWidget>

namespace talvex {

namespace {

class AfficheurAide : public QObject
{
public:
    // Parented to the window, so the filter is deleted along with it.
    AfficheurAide(QWidget& fenetre, QStatusBar& barre)
        : QObject(&fenetre)
        , m_barre(barre)
    {
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::StatusTip) {
            m_barre.showMessage(static_cast<QStatusTipEvent*>(evenement)->tip());
            // Consumed so that no later handler acts on the same tip. An empty tip clears the
            // bar's message.
            return true;
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    QStatusBar& m_barre;
};

} // namespace

void relierBarreAide(QWidget& fenetre, QStatusBar& barre)
{
    fenetre.installEventFilter(new AfficheurAide(fenetre, barre));
}

void donnerAide(QWidget& controle, const QString& aide)
{
    controle.setToolTip(aide);
    controle.setStatusTip(aide);
}

} // namespace talvex
