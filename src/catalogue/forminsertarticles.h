#pragma once

#include "core/articles.h"
#include "core/records.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace talvex {

class TChampDate;

// The article editor (Form_insertArticles): a new article (modes 1 and 3) or the one
// being modified (mode 2). Saving checks the fields in their order, tells the first fault
// and keeps the editor open on its field; a save that passes writes the article, journals
// it and closes the editor (accepted).
class TForm_insertArticles : public QDialog
{
    Q_OBJECT

public:
    enum Mode : quint8 { Nouveau = 1, Modification = 2, NouveauDepuisApprov = 3 };

    explicit TForm_insertArticles(QWidget* parent = nullptr);
    ~TForm_insertArticles() override;

    // The category choice, Z to A; left as it was when there is no category.
    void Load_Categorie();
    // Empties the fields for a new article, or fills them from the article being modified.
    void Load_forme(quint8 mode);
    // The article being modified (fetched by getArticleParCode); none when it is gone.
    void modifier(std::unique_ptr<TArticle> article);

    // The code of the article written by the last save that passed.
    const QString& codeEnregistre() const { return m_codeEnregistre; }

    // What GetCategorie reads and gives.
    enum class SensCategorie : quint8 { DescriptionDuCode = 1, CodeDeLaDescription = 2 };
    // A category's description from its code or its code from its description, the last
    // entry of the choice that matches winning; empty when none does.
    QString GetCategorie(const QString& texte, SensCategorie sens) const;

    void sBitBtn_insererClick();

protected:
    void done(int resultat) override;

private:
    SaisieArticle saisie() const;
    bool Inserer_New_Article();
    bool Modifier_Article();
    // Tells the fault and puts the focus in its field.
    void signaler(VerifArticle verif, bool creation);
    QWidget* champDe(VerifArticle verif) const;

    std::unique_ptr<TArticle> m_article;
    QString m_codeEnregistre;
    QGroupBox* m_groupe;
    QTabWidget* m_onglets;
    QLineEdit* m_code;
    QLineEdit* m_nom;
    QLineEdit* m_description;
    QLineEdit* m_prixAchat;
    QLineEdit* m_prixVente;
    QComboBox* m_categorie;
    QLineEdit* m_stock;
    QLineEdit* m_stockMin;
    TChampDate* m_dateFab;
    TChampDate* m_dateExp;
    QPushButton* m_enregistrer;
    QPushButton* m_annuler;
};

} // namespace talvex
