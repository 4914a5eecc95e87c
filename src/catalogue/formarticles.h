#pragma once

#include "catalogue/fenetrescatalogue.h"

#include <QDialog>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;

namespace talvex {

class TModeleCatalogue;

// The article list (Form_Articles): every article of the catalogue in code order, read a
// page at a time, with adding, modifying, deleting, searching and the two movement
// reports of the selected article.
class TForm_Articles : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Articles(QWidget* parent = nullptr);
    ~TForm_Articles() override;

    // Reads the catalogue again, staying on the article of that code (or the next one).
    void rafraichir(const QString& code = {});
    // Makes the row current and visible.
    void choisir(int ligne);
    int ligneCourante() const;
    TModeleCatalogue& modele() const { return *m_modele; }
    QTableView& grille() const { return *m_grille; }

    void AjouterClick();
    void ModifierClick();
    void EliminerClick();
    void RechercherClick();
    void RentreesClick();
    void SortiesClick();

protected:
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QString codeChoisi() const;
    void construireMenus();
    QWidget* construireNavigateur();
    QAction* action(const QString& texte,
                    const char* nom,
                    const QKeySequence& raccourci,
                    void (TForm_Articles::*gestionnaire)());
    void demanderPeriode(DemandeArticle demande);

    TModeleCatalogue* m_modele;
    QTableView* m_grille;
    QMenuBar* m_menus;
    QAction* m_rentrees = nullptr;
    QAction* m_sorties = nullptr;
    QPushButton* m_supprimer;
    QPushButton* m_fermer;
};

} // namespace talvex
