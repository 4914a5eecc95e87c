#pragma once

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace talvex {

class TDelegueMajuscules;
enum class VerifCategorie;

// The category editor (FormActCategorie): the categories in a one-column grid, added,
// renamed and deleted through the navigator; descriptions are typed in capitals. Only the
// row being added or modified can be typed into; it is written when the user presses
// Enter, adds another row or moves to another one.
class TFormActCategorie : public QDialog
{
    Q_OBJECT

public:
    explicit TFormActCategorie(QWidget* parent = nullptr);

    enum class Etat { Consultation, Ajout, Modification };
    Etat etatGrille() const { return m_etat; }
    QTableView& grille() const { return *m_grille; }

    // The navigator's buttons. Adding, modifying and refreshing first write the row being
    // typed; deleting while a row is being added abandons that row.
    void ajouter();
    void modifier();
    void eliminer();
    // Writes the row being typed (a new one gets the next counter value).
    void confirmer();
    void annuler();
    void actualiser();
    void sBitBtn_printClick();

protected:
    void showEvent(QShowEvent* evenement) override;
    // A row typed and not written: asks whether to write it first (Annuler keeps the window).
    void done(int code) override;

private:
    void charger(int code = -1);
    // Opens the row `ligne` for typing in the state given.
    void editer(int ligne, Etat etat);
    // Writes the row being typed after its checks, and leaves it. A new row left empty is
    // dropped. False when a check refused it: the message is shown and the row stays open.
    bool enregistrerLigne();
    // Leaves the row being typed without writing it.
    void abandonner();
    // Leaves the row being typed as the grid shows it.
    void terminer();
    // Whether the row being typed differs from what the table holds.
    bool ligneModifiee() const;
    void fermerEditeur();
    // Back to the row being typed, its editor open (after a refusal).
    void reprendreLigne();
    void signaler(VerifCategorie verif);
    int codeCourant() const;

    Etat m_etat = Etat::Consultation;
    // The row being typed and its description as the table holds it (empty for a new row).
    int m_ligne = -1;
    QString m_avant;
    QStandardItemModel* m_modele;
    QTableView* m_grille;
    TDelegueMajuscules* m_delegue;
    QPushButton* m_imprimer;
    QPushButton* m_fermer;
};

} // namespace talvex
