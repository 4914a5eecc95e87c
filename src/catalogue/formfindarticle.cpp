/*
 * The article search: two radio groups choose the field and the kind of match, and a line edit
 * holds the word. rechercherDans binds the target list only for the length of its modal run. A
 * click or Enter then asks that list's model for a row. A match selects that row in the list and
 * closes the window; no match leaves the window open for another try.
 */
#include "catalogue/formfindarticle.h"

#include "catalogue/formarticles.h"
#include "core/modelecatalogue.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grouperadio.h"
#include "kit/messages.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex {

TForm_Find_Article::TForm_Find_Article(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Find_Article"));
    setWindowTitle(QStringLiteral("Recherche d'articles"));
    fixerTaille(*this, QSize(467, 159));
    m_critere
        = new TGroupeRadio("sRadioGroupCritere",
                           QStringLiteral("Critère"),
                           {QStringLiteral("Par Code"), QStringLiteral("Par Nom"), QStringLiteral("Par Description")},
                           3,
                           this);
    m_comparaison
        = new TGroupeRadio("sRadioGroupCritere2",
                           QString(),
                           {QStringLiteral("Commençant"), QStringLiteral("Contenant"), QStringLiteral("Coincidant")},
                           3,
                           this);
    // The first choice of each group is the default.
    m_critere->setItemIndex(0);
    m_comparaison->setItemIndex(0);
    m_mot = nomme(new QLineEdit(this), "edtFinded");
    m_chercher = creerBouton("sButtonFind", QStringLiteral("Rec&hercher"), this);
    connect(m_mot, &QLineEdit::returnPressed, this, &TForm_Find_Article::sButtonFindClick);
    connect(m_chercher, &QPushButton::clicked, this, &TForm_Find_Article::sButtonFindClick);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(m_critere);
    colonne->addWidget(m_comparaison);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(m_mot, 1);
    ligne->addWidget(m_chercher);
    colonne->addLayout(ligne);
}

void TForm_Find_Article::rechercherDans(TForm_Articles& liste)
{
    m_liste = &liste;
    m_mot->setFocus();
    exec();
    // The list is released after the run, so a search triggered outside rechercherDans stops at
    // the check below.
    m_liste = nullptr;
}

void TForm_Find_Article::sButtonFindClick()
{
    if (m_mot->text().isEmpty()) {
        afficherMessage(QStringLiteral("Saisissez le mot à chercher s'il vous plait"), genre::Information, bouton::Ok);
        m_mot->setFocus();
        return;
    }
    if (!m_liste)
        return;
    TModeleCatalogue& modele = m_liste->modele();
    // Radio indexes are cast straight to the model's enums, so the order of the button labels must
    // match the order of Champ and Comparaison. The word is trimmed, so a word made only of spaces
    // passes the emptiness check and is searched as an empty text.
    const int ligne = modele.rechercher(static_cast<TModeleCatalogue::Champ>(m_critere->itemIndex()),
                                        static_cast<TModeleCatalogue::Comparaison>(m_comparaison->itemIndex()),
                                        m_mot->text().trimmed());
    if (ligne >= 0) {
        m_liste->choisir(ligne);
        accept();
        return;
    }
    // On a miss the list is moved to its last row, and the window stays open.
    m_liste->choisir(modele.rowCount() - 1);
    afficherMessage(QStringLiteral("Cet article n'existe pas. Veuillez recommencer la recherche avec d'autre critère"),
                    genre::Avertissement,
                    bouton::Retenter);
}

} // namespace talvex
