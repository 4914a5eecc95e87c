#pragma once

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace talvex {

// The category editor (FormActCategorie): the categories in a one-column grid, added,
// renamed and deleted through the navigator; descriptions are typed in capitals. The
// grid can be typed into only while a row is being added or modified.
class TFormActCategorie : public QDialog
{
    Q_OBJECT

public:
    explicit TFormActCategorie(QWidget* parent = nullptr);

    enum class Etat { Consultation, Ajout, Modification };
    Etat etatGrille() const { return m_etat; }
    QTableView& grille() const { return *m_grille; }

    // The navigator's buttons.
    void ajouter();
    void modifier();
    void eliminer();
    // Writes the pending row (a new one gets the next counter value).
    void confirmer();
    void annuler();
    void actualiser();
    void sBitBtn_printClick();

protected:
    void showEvent(QShowEvent* evenement) override;
    void done(int resultat) override;

private:
    void charger(int code = -1);
    void passerA(Etat etat);
    int codeCourant() const;

    Etat m_etat = Etat::Consultation;
    QStandardItemModel* m_modele;
    QTableView* m_grille;
    QPushButton* m_imprimer;
    QPushButton* m_fermer;
};

} // namespace talvex
