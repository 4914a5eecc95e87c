#pragma once

#include "supplies/fenetresapprov.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace talvex {

class TPanierApprov;
struct TApprovisionnment;

// The supply window (Form_Approv): the stock keeper records the goods received, by
// scanning or typing article codes or through the article picker, with the quantity
// received and the unit purchase price of each line, and sees each article's stock before
// and after. "&Accepter" hands the supply to its confirmation, which names the supplier.
// Nothing typed here changes the catalogue.
class TForm_Approv : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Approv(QWidget* parent = nullptr);
    ~TForm_Approv() override;

    TPanierApprov& panier() const { return *m_panier; }

    // One more unit of the article with that code: its line's quantity goes up, or a new
    // line is added ("Ce code n'existe pas" when no article has that code).
    void getArticle(const QString& code);
    // A new quantity (>= 1) for the selected line.
    void changerQuantite(qint32 quantite);
    // A new purchase price (> 0) for the selected line.
    void changerPrix(double prix);
    // Empties the cart and the code field.
    void viderApprovisionnement();
    // Writes the supply as one whole (the next free number, its lines, the stock
    // increases), empties the cart, proposes the next number and says so. An error leaves
    // the cart and the database as they were and is raised. Returns the number used, 0
    // when nothing was written.
    qint64 enregistrerApprovisionnement(TApprovisionnment& approvisionnement);

    // What the "Article" button runs (see creerFenetresApprov).
    void installerCreationArticle(CreationArticle creerArticle) { m_creerArticle = std::move(creerArticle); }

    // The buttons' actions, also reached by the menus and keys.
    void sbtnFindClick();
    void sbtnChgCantClick();
    void sbtnChgPrixClick();
    void sbtnFindCodClick();
    void sbtnFindNameClick();
    void sbtnFindDescripClick();
    void sbtnDelArtClick();
    void sbtnNewArticleClick();
    void sbtnAcepterClick();
    void sbtnFermerClick();

    // Closing asks before dropping a cart that holds lines.
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    void construire();
    QWidget* construireEntete();
    QWidget* construireBas();
    void construireMenus();

    void FormActivate();
    void sedtCodeArticleKeyPress();
    void ouvrirRecherche(int critere);
    void ligneChoisie(int ligne);
    void activerBoutons();

    CreationArticle m_creerArticle;
    TPanierApprov* m_panier;
    QLineEdit* m_numero;
    QDateEdit* m_date;
    QLineEdit* m_code;
    QTableView* m_grille;
    QPushButton* m_prix;
    QPushButton* m_supprimer;
    QPushButton* m_accepter;
};

} // namespace talvex
