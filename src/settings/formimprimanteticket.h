#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace talvex {

// "Imprimante de tickets": this workstation's receipt printer and its roll (80 or 58 mm),
// kept in the user's settings. "Aucune" keeps the A4 invoice. A test receipt of the last
// sale can be written to a PDF file to check the layout without paper.
class TForm_imprimanteTicket : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_imprimanteTicket(QWidget* parent = nullptr);

    void sBitBtn_okClick();
    void sBitBtn_essaiClick();

private:
    int largeurChoisie() const;

    QComboBox* m_imprimante;
    QRadioButton* m_rouleau80;
    QRadioButton* m_rouleau58;
};

} // namespace talvex
