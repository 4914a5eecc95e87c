/*
 * Declares the statistics dialog, a QDialog of tabbed pages: one for a period between two dates,
 * and one each for months or quarters of a year, chosen in check lists with a year field and a
 * radio group per page. The graphiquer methods chart a period, months or quarters; the bars drawn
 * are kept in m_barres and shown in m_vue. The chart can be copied to the clipboard or saved.
 */
#pragma once

#include "core/statistiquesventes.h"

#include <QDialog>
#include <QList>

class QChart;
class QChartView;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace talvex {

class TGroupeRadio;

// The sales charts: sales, cost and profit of a period, by month or by quarter of a year.
class TForm_statistic : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_statistic(QWidget* parent = nullptr);
    ~TForm_statistic() override;

    // One bar of the chart as drawn.
    struct Barre
    {
        QString libelle;
        double valeur;
        quint32 couleur;
    };
    // The reference points into the dialog, so it follows later charts and is valid only while the
    // dialog lives.
    const QList<Barre>& barres() const { return m_barres; }
    QString titreGraphique() const;
    int largeurGraphique() const;

    // Each accessor dereferences its pointer with no check, and most of those pointers start null,
    // so call one only after its widget is built.
    QTabWidget& sPageControl_stat() const { return *m_pages; }
    QDateEdit& sDateEdit_du() const { return *m_du; }
    QDateEdit& sDateEdit_au() const { return *m_au; }
    QListWidget& sCheckListBox_mois() const { return *m_mois; }
    QListWidget& sCheckListBox_Trim() const { return *m_trimestres; }
    QLineEdit& sEdit_annee() const { return *m_annee; }
    QLineEdit& sEdit_annee_trim() const { return *m_anneeTrim; }
    TGroupeRadio& sRadioGroup_type() const { return *m_type; }
    TGroupeRadio& sRadioGroup_typeTrim() const { return *m_typeTrim; }

    void sBitBtn_graphClick();
    void cocherMois(bool coche);
    void cocherTrimestres(bool coche);
    void graphiquerResume(const QDate& debut, const QDate& fin);
    void graphiquerMois(int figure);
    void graphiquerTrimestres(int figure);
    // The chart on a white background: on the clipboard, or in a PNG or PDF file.
    void copier() const;
    bool enregistrer(const QString& chemin) const;

    void done(int resultat) override;

protected:
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QWidget* construireResume();
    QWidget* construirePage(bool trimestres);
    void graphiquerAnnee(bool trimestres, int figure);
    void redessiner(bool trimestres);
    void dessiner(const QList<Barre>& barres, const QString& titre, int largeur);
    void enregistrerSous();

    QTabWidget* m_pages;
    QDateEdit* m_du = nullptr;
    QDateEdit* m_au = nullptr;
    QListWidget* m_mois = nullptr;
    QListWidget* m_trimestres = nullptr;
    QLineEdit* m_annee = nullptr;
    QLineEdit* m_anneeTrim = nullptr;
    TGroupeRadio* m_type = nullptr;
    TGroupeRadio* m_typeTrim = nullptr;
    QChartView* m_vue;
    QList<Barre> m_barres;
};

} // namespace talvex
