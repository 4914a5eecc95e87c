#pragma once

#include "reports/rapportsarticles.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace talvex {

class TChampDate;
class TGroupeRadio;

// The article report options (Form_option_art): three tabs that choose one of the nine
// article reports. The window keeps its choices from one opening to the next and stays
// open after a report.
class TForm_option_art : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_option_art(QWidget* parent = nullptr);

    // The article report the choices give.
    VarianteArticles variante() const;
    void sBitBtn_accepterClick();

    QTabWidget& onglets() const { return *m_onglets; }

private:
    void choisirRangStock(int index);
    void choisirCritereExpiration(int index);

    QTabWidget* m_onglets;
    TGroupeRadio* m_liste;
    TGroupeRadio* m_rangStock;
    QGroupBox* m_groupeStock;
    QLineEdit* m_stock;
    TGroupeRadio* m_compare;
    TGroupeRadio* m_expiration;
    QGroupBox* m_groupeDate;
    TChampDate* m_date;
    QPushButton* m_accepter;
    QPushButton* m_annuler;
};

} // namespace talvex
