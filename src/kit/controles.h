#pragma once

#include <QFont>
#include <QString>

#include <functional>

class QLineEdit;
class QObject;
class QPushButton;
class QStatusBar;
class QValidator;
class QWidget;

namespace talvex {

// A new control under its object name.
template<typename Controle>
Controle* nomme(Controle* controle, const char* nom)
{
    controle->setObjectName(QString::fromLatin1(nom));
    return controle;
}

// A push button that Enter does not click by itself (each window says what Enter does),
// with its hint when given.
QPushButton* creerBouton(const char* nom, const QString& texte, QWidget* parent, const QString& aide = {});

// The same, clicked by Enter while it has the focus (and is enabled).
QPushButton* boutonFenetre(const char* nom, const QString& texte, const QString& aide, QWidget* parent);

// The status bar at the foot of a dialog, showing the hint of the control under the pointer.
QStatusBar* creerBarreAide(QWidget& fenetre, const char* nom = "sStatusBar1");

// Bold "MS Sans Serif" (or the closest font of the desktop) at that pixel size.
QFont policeGras(int pixels, const QString& famille = QStringLiteral("MS Sans Serif"));

// The keys a number field takes, the same in every window and grid: digits only (codes,
// quantities, numbers), or an amount as the program writes and reads it (digits, the
// decimal comma, points and blanks between thousands: core/montants.h). Never a sign.
enum class Touches { Chiffres, Montant };
QValidator* validateurTouches(Touches touches, QObject* parent);
// Gives the field that validator.
void accepterTouches(QLineEdit& champ, Touches touches);

// Runs `action` on each press of Enter (either key) in the control; the key goes no further.
void surEntree(QWidget& controle, std::function<void()> action);

} // namespace talvex
