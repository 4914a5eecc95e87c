#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace talvex {

class TForm_Articles;
class TGroupeRadio;

// The article search (Form_Find_Article): moves the article list to the first article,
// in code order, whose code, name or description begins with, contains or equals a word.
class TForm_Find_Article : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Find_Article(QWidget* parent = nullptr);

    // Shows the window modally for that list.
    void rechercherDans(TForm_Articles& liste);
    void sButtonFindClick();

private:
    TForm_Articles* m_liste = nullptr;
    TGroupeRadio* m_critere;
    TGroupeRadio* m_comparaison;
    QLineEdit* m_mot;
    QPushButton* m_chercher;
};

} // namespace talvex
