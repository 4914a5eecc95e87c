#pragma once

#include <QDialog>

class QDateEdit;
class QGroupBox;

namespace talvex {

class TGroupeRadio;

// "Selection des paramètres": simplified or detailed, every sale or a period, for the
// sales and sales-by-employee reports. The opener sets its request in etat() first;
// "Accepter" runs it and the window stays open; closing clears the requests.
class TForm_selector_reporting : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_selector_reporting(QWidget* parent = nullptr);

    TGroupeRadio& sRadioGroup_type() const { return *m_type; }
    TGroupeRadio& sRadioGroup_marge() const { return *m_marge; }
    QGroupBox& GroupBox_date() const { return *m_groupeDates; }
    QDateEdit& sDateEdit_du() const { return *m_du; }
    QDateEdit& sDateEdit_au() const { return *m_au; }

    void sBitBtn_okClick();
    void done(int resultat) override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void sRadioGroup_margeClick(int index);
    void sDateEdit_auChange();

    TGroupeRadio* m_type;
    TGroupeRadio* m_marge;
    QGroupBox* m_groupeDates;
    QDateEdit* m_du;
    QDateEdit* m_au;
};

} // namespace talvex
