#pragma once

#include <QDialog>

class QDate;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace talvex {

class TForm_Approv;
struct TApprovisionnment;
struct TFournisseur;

// The supply confirmation (Form_Conf_Approv): the pending supply's number, article count,
// amount, date and user on one page; on the other the supplier, chosen through the
// supplier window. "&Accepter" has the supply window write the supply, against the
// supplier chosen or else "NEANT"; "&Modifier" goes back to the cart; "A&nnuler" offers to
// drop it.
class TForm_Conf_Approv : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Conf_Approv(QWidget* parent = nullptr);

    // Before showing: the supply window it confirms for, the pending supply and its date.
    void preparer(TForm_Approv& approv, const TApprovisionnment& approvisionnement, const QDate& date);
    // Shows the supplier on the supplier page.
    void remplirFournisseur(const TFournisseur& fournisseur);

    void sBitBtn_find_providerClick();
    void sbtnAcepterClick();
    void sbtn_modifierClick();
    void sbtn_annulerClick();

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    QWidget* pageApprovisionnement();
    QWidget* pageFournisseur();
    QLineEdit* champ(const char* nom, const QString& aide, QWidget* parent);

    TForm_Approv* m_approv = nullptr;
    QTabWidget* m_pages;
    QLineEdit* m_numero;
    QLineEdit* m_nombre;
    QLineEdit* m_montant;
    QLineEdit* m_date;
    QLineEdit* m_utilisateur;
    QLineEdit* m_nom;
    QLineEdit* m_prenom;
    QLineEdit* m_telephone;
    QPlainTextEdit* m_adresse;
};

} // namespace talvex
