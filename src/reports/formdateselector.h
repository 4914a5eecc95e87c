#pragma once

#include <QDialog>

class QDateEdit;

namespace talvex {

// "Periode à selectionner": the period of the summary, sales-by-article, per-article and
// supply reports. The opener sets its request in etat() first; "&Accepter" runs every
// request set and the window stays open for another period; closing clears the requests.
class TForm_Date_Selector : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Date_Selector(QWidget* parent = nullptr);

    QDateEdit& sDateEdit_depuis() const { return *m_depuis; }
    QDateEdit& sDateEdit_juska() const { return *m_juska; }

    void sBitBtn_acepterClick();
    void done(int resultat) override;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    QDateEdit* m_depuis;
    QDateEdit* m_juska;
};

} // namespace talvex
