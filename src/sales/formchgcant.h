#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QGroupBox;
class QLineEdit;
class QValidator;

namespace talvex {

// The quantity pop-up (Form_chgCant): a small frameless box asking for a new quantity of
// a cart line (sale or supply) or a new purchase price of a supply line. The window that
// opens it gives the initial text and a receiver: the pop-up hands it at most one value
// greater than zero, then closes.
class TForm_chgCant : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_chgCant(QWidget* parent = nullptr);

    // Whose cart line the quantity is for.
    enum class Panier { Vente, Approvisionnement };

    // Shows the pop-up modally for a new quantity of a line of that cart, starting from
    // `initiale`; `recevoir` gets the quantity accepted. Returns when it is closed.
    void demanderQuantite(Panier panier, const QString& initiale, std::function<void(qint32)> recevoir);
    // The same for a new purchase price of a supply line.
    void demanderPrix(const QString& initial, std::function<void(double)> recevoir);

    // The mode of the opening in progress: exactly one is set while the pop-up is shown.
    bool modeQuantiteVente = false;
    bool modeQuantiteApprov = false;
    bool modePrixApprov = false;
    QString quantiteInitiale;
    QString prixInitial;

    // Enter in the field.
    void sedtCantKeyPress();
    // Closing forgets the mode and the receiver.
    void done(int code) override;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    // Says why the value typed is refused, and clears the field for another.
    void refuser(const QString& texte);

    std::function<void(qint32)> m_recevoirQuantite;
    std::function<void(double)> m_recevoirPrix;

    QGroupBox* m_groupe;
    QLineEdit* m_champ;
    QValidator* m_touchesQuantite;
    QValidator* m_touchesPrix;
};

} // namespace talvex
