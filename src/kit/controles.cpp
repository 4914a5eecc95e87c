/*
 * Builds named controls with hints and gives them shared keyboard behaviour. Enter is handled by
 * FiltreEntree, an event filter owned by its control that runs a callback on Return or Enter and
 * swallows the key. boutonFenetre pairs that filter with a button that is not auto-default.
 * creerBarreAide attaches the window's hint bar through relierBarreAide.
 */
#include "kit/controles.h"

#include "kit/barreaide.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>

#include <utility>

namespace talvex {

namespace {

class FiltreEntree : public QObject
{
public:
    // Parented to the control, so the filter and the callback it holds are deleted with the
    // control.
    FiltreEntree(QWidget& controle, std::function<void()> action)
        : QObject(&controle)
        , m_action(std::move(action))
    {
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::KeyPress) {
            const int touche = static_cast<QKeyEvent*>(evenement)->key();
            if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    std::function<void()> m_action;
};

} // namespace

QPushButton* creerBouton(const char* nom, const QString& texte, QWidget* parent, const QString& aide)
{
    auto* bouton = nomme(new QPushButton(texte, parent), nom);
    // In a dialog, an auto-default button becomes the default button when it has the focus, and
    // Enter clicks it; this turns that off.
    bouton->setAutoDefault(false);
    if (!aide.isEmpty())
        donnerAide(*bouton, aide);
    return bouton;
}

QPushButton* boutonFenetre(const char* nom, const QString& texte, const QString& aide, QWidget* parent)
{
    QPushButton* bouton = creerBouton(nom, texte, parent, aide);
    // The filter belongs to the button, so the lambda never outlives the pointer it holds. A
    // disabled button ignores Enter.
    surEntree(*bouton, [bouton] {
        if (bouton->isEnabled())
            bouton->click();
    });
    return bouton;
}

QStatusBar* creerBarreAide(QWidget& fenetre, const char* nom)
{
    auto* barre = nomme(new QStatusBar(&fenetre), nom);
    barre->setSizeGripEnabled(false);
    relierBarreAide(fenetre, *barre);
    return barre;
}

QFont policeGras(int pixels, const QString& famille)
{
    QFont police(famille);
    police.setPixelSize(pixels);
    police.setBold(true);
    return police;
}

QValidator* validateurTouches(Touches touches, QObject* parent)
{
    // QRegularExpressionValidator matches the whole input, and the star accepts an empty field.
    // The amount form adds the point, the comma and three kinds of blank.
    const QString forme
        = touches == Touches::Chiffres ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9.,\\x{20}\\x{a0}\\x{202f}]*");
    return new QRegularExpressionValidator(QRegularExpression(forme), parent);
}

void accepterTouches(QLineEdit& champ, Touches touches)
{
    champ.setValidator(validateurTouches(touches, &champ));
}

void surEntree(QWidget& controle, std::function<void()> action)
{
    // Each call adds another filter. Qt asks the filter installed last first, and it consumes
    // Enter, so only the newest action runs.
    controle.installEventFilter(new FiltreEntree(controle, std::move(action)));
}

} // namespace talvex
