#pragma once

#include "core/corrections.h"
#include "core/listemouvements.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QIcon;
class QKeySequence;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace talvex {

class TGroupeRadio;

// The review of recorded sales and the review of recorded supplies are twins: the same
// windows over the same kind of tables, told apart by the texts and the few rules below.

// A question asked before a deletion: its text, kind and buttons, and the answer that
// goes ahead.
struct QuestionRevue
{
    QString texte;
    int genre;
    quint16 boutons;
    quint16 accord;
};

struct DescriptionRevue
{
    GenreMouvement genre;
    // Review window.
    const char* objet;
    QString titre;
    QSize taille;
    QString groupeMouvements;
    const char* grilleMouvements;
    QString aideGrilleMouvements;
    QList<int> largeursMouvements;
    QStringList aidesNavigateurMouvements; // first, prior, next, last, refresh
    const char* boutonSupprimerMouvement;
    QString aideSupprimerMouvement;
    const char* boutonChercher;
    QString aideChercher;
    QString groupeLignes;
    QStringList colonnesLignes;
    QList<int> largeursLignes;
    QString aideGrilleLignes;
    QStringList aidesNavigateurLignes; // first, prior, next, last, edit, cancel, refresh
    QString aideSupprimerLigne;
    // The article's price the panel shows: purchase ("Prix Achat:") or sale ("Prix Vente:").
    QString libellePrixArticle;
    bool panneauPrixVente;
    QString menuChercher;
    QString menuSupprimerMouvement;
    // Deletions: %1 is the number.
    QuestionRevue supprimerMouvement;
    QuestionRevue supprimerSeuleLigne;
    QuestionRevue supprimerLigne;
    // Shown once a whole sale or supply is deleted; none when empty.
    QString mouvementSupprime;
    // Line correction window.
    const char* objetCorrection;
    QString titreCorrection;
    QSize tailleCorrection;
    QString groupeCorrection;
    QString texteEnregistrer;
    QString quantiteManquante;
    QString prixManquant;
    QString correctionFaite;
    // Search window.
    const char* objetRecherche;
    QString titreRecherche;
    QSize tailleRecherche;
    QString numeroManquant;
    QString introuvable;
    // The same ones, as the sale and supply windows use them.
    static const DescriptionRevue& ventes();
    static const DescriptionRevue& approvisionnements();
};

// French message for a correction refused or impossible (a value that does not read, a
// sale or supply deleted meanwhile).
QString messageCorrection(const DescriptionRevue& description, IssueCorrection issue, const QString& saisi = {});

// The list of sales or supplies: "N°", "Date", "Utilisateur", "Montant total", rows read a
// page at a time. The supplies' date, user and amount may be changed in place: each value
// is checked and stored at once; one that does not read is refused through `refus`.
class TModeleMouvements : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Colonne { Numero, Date, Utilisateur, Montant, NombreColonnes };

    TModeleMouvements(GenreMouvement genre, QObject* parent = nullptr);

    TListeMouvements& liste() { return *m_liste; }
    void recharger();
    // Reads row `ligne` again (its total changed).
    void relire(int ligne);

    std::function<void(IssueCorrection, const QString&)> refus;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& valeur, int role = Qt::EditRole) override;

private:
    std::unique_ptr<TListeMouvements> m_liste;
};

// The lines of the current sale or supply: "Code", quantity, unit price, "Prix total".
class TModeleLignesMouvement : public QAbstractTableModel
{
    Q_OBJECT

public:
    TModeleLignesMouvement(QStringList entetes, QObject* parent = nullptr);

    void remplir(QList<RangeeLigne> lignes);
    const RangeeLigne* ligne(int i) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_entetes;
    QList<RangeeLigne> m_lignes;
};

// What the line correction window starts from.
struct LigneACorriger
{
    qint64 id = 0;
    QString code;
    QString nom;
    QString description;
    QString categorie;
    QString quantite;
    QString prix;
};

// The line correction window: the article's facts, the quantity and the unit price.
class TFenetreCorrectionLigne : public QDialog
{
    Q_OBJECT

public:
    TFenetreCorrectionLigne(const DescriptionRevue& description, QWidget* parent);

    // Fills the fields and shows the window modally; true when the line was corrected.
    bool corriger(const LigneACorriger& ligne);

    // "&Enregistrer" / "&Accepter".
    void sbtn_acepterClick();

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    QLineEdit* champ(const char* nom, bool modifiable);

    const DescriptionRevue& m_description;
    qint64 m_id = 0;
    QLineEdit* m_code;
    QLineEdit* m_nom;
    QLineEdit* m_description_;
    QLineEdit* m_categorie;
    QLineEdit* m_quantite;
    QLineEdit* m_prix;
    QPushButton* m_accepter;
    QPushButton* m_fermer;
};

// The search window: by number or by date.
class TFenetreRechercheMouvement : public QDialog
{
    Q_OBJECT

public:
    TFenetreRechercheMouvement(const DescriptionRevue& description, QWidget* parent);

    // Makes the first match current in the review: by number (the key as typed) or by date.
    std::function<bool(bool parNumero, const QString& cle)> trouver;

    void sbtnFindClick();

private:
    const DescriptionRevue& m_description;
    TGroupeRadio* m_parametre;
    QLineEdit* m_numero;
    QDateEdit* m_date;
};

// The review window: the sales or supplies, the lines of the current one, the article of
// the current line; corrections, deletions, search.
class TFenetreRevue : public QDialog
{
    Q_OBJECT

public:
    TFenetreRevue(const DescriptionRevue& description, QWidget* parent);

    TModeleMouvements& mouvements() { return *m_mouvements; }
    TModeleLignesMouvement& lignes() { return *m_lignes; }
    QTableView& grilleMouvements() { return *m_grilleMouvements; }
    QTableView& grilleLignes() { return *m_grilleLignes; }

    // The current sale or supply's number, 0 when none.
    qint64 numeroCourant() const;
    // Makes a row current, its lines and article following.
    void choisirMouvement(int ligne);
    void choisirLigne(int ligne);

    // The window's actions.
    void supprimerMouvement();
    void chercher();
    void modifierLigne();
    void supprimerLigne();
    // Number (exactly as typed) or date ("dd/mm/yyyy"); false when none matches, and the
    // last row is left current.
    bool trouverMouvement(bool parNumero, const QString& cle);
    // Reads every table again, keeping the current number when it is still there.
    void actualiser();
    void afficherArticle(const QString& code);

    TFenetreCorrectionLigne& fenetreCorrection() { return *m_correction; }
    TFenetreRechercheMouvement& fenetreRecherche() { return *m_recherche; }

protected:
    void showEvent(QShowEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    // The line correction and search windows of the kind, made by the subclass.
    void adopter(TFenetreCorrectionLigne& correction, TFenetreRechercheMouvement& recherche);
    // A button beside the delete and search buttons of the top group.
    QPushButton* ajouterBouton(const char* nom, const QString& aide, const QIcon& icone);
    // An entry of the "Racourcis" menu (and of the pop-up menu).
    QAction* ajouterEntree(const QString& libelle, const QKeySequence& raccourci, std::function<void()> action);
    const DescriptionRevue& description() const { return m_description; }

private:
    void construire();
    void mouvementChange();
    void ligneChangee();
    void apresChangement(qint64 numero);
    // The sale or supply deleted meanwhile: says so and reads the tables again.
    void signalerDisparu(IssueCorrection issue);

    const DescriptionRevue& m_description;
    TModeleMouvements* m_mouvements;
    TModeleLignesMouvement* m_lignes;
    QTableView* m_grilleMouvements;
    QTableView* m_grilleLignes;
    QHBoxLayout* m_rangeeBoutons;
    QMenu* m_racourcis;
    QMenu* m_popup;
    QAction* m_fermerPopup;
    QLineEdit* m_nom;
    QLineEdit* m_descriptionArticle;
    QLineEdit* m_categorie;
    QLineEdit* m_prix;
    QLineEdit* m_stock;
    QLineEdit* m_stockMin;
    TFenetreCorrectionLigne* m_correction = nullptr;
    TFenetreRechercheMouvement* m_recherche = nullptr;
    qint64 m_numeroAffiche = -1;
};

} // namespace talvex
