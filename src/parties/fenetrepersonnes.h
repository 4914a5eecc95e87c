#pragma once

#include "parties/modelepersonnes.h"
#include "parties/saisiepartie.h"

#include <QDialog>
#include <QSize>

#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace talvex {

class TGroupeRadio;

// What the client and supplier windows share: the search by code, name, first name or
// telephone (beginning with or containing the text), the grid of parties found, its
// context menu ("Imprimer", "Modifier", "Effacer", "Fermer") and the buttons "&Imprimer",
// "&Nouveau" and "&Fermer". Each showing starts from the code search and the whole list.
class TFenetrePersonnes : public QDialog
{
    Q_OBJECT

public:
    ~TFenetrePersonnes() override;

    // The criterion of the search in force (1 to 7).
    CriterePartie critere() const { return m_critere; }
    const TModelePersonnes& modele() const { return *m_modele; }

    void sbtnFindClick();
    // "&Imprimer": the list of the parties.
    virtual void sbtnAcepterClick() = 0;
    virtual void sbtn_nouveauClick() = 0;
    // The grid's context menu.
    virtual void Imprimer1Click() = 0;
    virtual void Modifier1Click() = 0;
    virtual void Effacer1Click() = 0;

protected:
    // The texts that name the kind of party.
    struct Textes
    {
        const char* objet;
        QString titre;
        QSize taille;
        QString titreParametre;
        QString aideParametre;
        QString aideCritere;
        QString libelle;
        QString aideRecherche;
        QString texteChercher;
        QString aideChercher;
        const char* nomGrille;
        QString aideGrille;
        QString aideImprimer;
        QString aideNouveau;
        QString aideFermer;
    };

    TFenetrePersonnes(const Textes& textes, QWidget* parent);

    // The parties found with the criterion and the text, in their order.
    virtual QList<LignePersonne> chercher(CriterePartie critere, const QString& texte) const = 0;
    // Tells that a search found nothing.
    virtual void signalerAucun() = 0;

    // Buttons the kind of party adds before "&Fermer".
    void ajouterBouton(QPushButton* bouton);
    // The party of the selected row; none without a row holding a code.
    std::optional<LignePersonne> personneChoisie() const;
    void lister(const QString& texte);
    // The list again with the criterion in force and the window's own search text.
    void rafraichir();
    // As a change of the radio groups: the whole list with the criterion they show.
    void sRadioGroupClick();
    QLineEdit& champRecherche() const { return *m_recherche; }
    QPushButton& boutonImprimer() const { return *m_imprimer; }

    void showEvent(QShowEvent* evenement) override;
    virtual void FormShow();

private:
    void construireRecherche(const Textes& textes);
    void construireGrille(const Textes& textes);
    void entreeMenu(const QString& texte,
                    const char* nom,
                    const QKeySequence& raccourci,
                    void (TFenetrePersonnes::*gestionnaire)());
    void sedtFindedChange(const QString& texte);
    ParametreRecherche parametre() const;
    void calculerCritere();
    void reinitialiserGrille();

    CriterePartie m_critere = CriterePartie::CodeCommencant;
    TModelePersonnes* m_modele;
    TGroupeRadio* m_parametre;
    TGroupeRadio* m_mode;
    QLabel* m_libelle;
    QLineEdit* m_recherche;
    QPushButton* m_chercher;
    QTableView* m_grille;
    QPushButton* m_imprimer;
    QPushButton* m_nouveau;
    QPushButton* m_fermer;
    QHBoxLayout* m_boutons;
};

} // namespace talvex
