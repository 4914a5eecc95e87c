#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QTableView;

namespace talvex {

class TGroupeRadio;
class TModeleArticles;

// The article picker (Form_Find_AppVente), shared by the sale and the supply windows:
// lists the catalogue's articles whose code, name or description begins with or contains
// the text typed, live, and hands the chosen article's code to the window that opened it,
// through the receiver that window gives when it opens the picker. Its settings keep their
// values between openings.
class TForm_Find_AppVente : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Find_AppVente(QWidget* parent = nullptr);

    // What receives the chosen article's trimmed code.
    using Receveur = std::function<void(const QString& code)>;

    // Shows the picker modally on criterion `critere`; on acceptance `recevoir` gets the
    // chosen code (once), then the picker closes. Returns when it is closed.
    void choisirArticle(int critere, Receveur recevoir);

    // 1 name, 2 code, 3 description: set by choisirArticle at each opening.
    int critereRecherche = 2;
    // 1 beginning with, 2 containing.
    int modeRecherche = 1;

    TModeleArticles& modele() const { return *m_modele; }

    void sRadioGroup_prmClick(int item);
    void sRadioGroupCTRClick(int item);
    void sbtnFindClick();
    void sbtnFermerClick();
    // Enter in the search field: the first row holding the text in the searched column.
    void localiser();
    // Double-click, Enter in the grid, "&Accepter": hands the selected article over.
    void accepter();

    // Closing forgets the receiver.
    void done(int code) override;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    void FormActivate();
    void appliquerCritere(int item);
    void lister(const QString& texte);
    void relister();
    void StringGrid_ArticlesClick();
    int colonneRecherchee() const;

    TModeleArticles* m_modele;
    Receveur m_recevoir;
    TGroupeRadio* m_parametre;
    TGroupeRadio* m_critere;
    QLineEdit* m_recherche;
    QTableView* m_grille;
};

} // namespace talvex
