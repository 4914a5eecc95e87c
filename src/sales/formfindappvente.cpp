/*
 * An article picker: one radio group chooses the field searched (code, name, description) and the
 * other chooses starts-with or contains. Typing relists through TModeleArticles, Enter locates the
 * first article containing the text, and accepting hands the current row's code to a receiver
 * once. choisirArticle stores the criterion and receiver before exec, and showEvent then resets
 * the window to that criterion. critereRecherche and modeRecherche are shared by the listing, the
 * radio handlers and the column whose value is copied and searched.
 */
#include "sales/formfindappvente.h"

#include "core/recherchearticles.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grilles.h"
#include "kit/grouperadio.h"
#include "kit/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace talvex {

namespace {

// Items of "Parametre de recherche", in order, and the criterion each one stands for.
constexpr int CRITERE_DE_L_ITEM[] = {2, 1, 3};

// Reverse of CRITERE_DE_L_ITEM: criterion 2 gives item 0, 1 gives item 1, and 3 gives item 2. Any
// unknown criterion falls back to item 0.
int itemDuCritere(int critere)
{
    for (int item = 0; item < 3; ++item) {
        if (CRITERE_DE_L_ITEM[item] == critere)
            return item;
    }
    return 0;
}

} // namespace

TForm_Find_AppVente::TForm_Find_AppVente(QWidget* parent)
    : QDialog(parent)
    , m_modele(new TModeleArticles(this))
{
    setObjectName(QStringLiteral("Form_Find_AppVente"));
    setWindowTitle(QStringLiteral("Recherche des articles"));
    fixerTaille(*this, QSize(763, 404));
    setFont(policeGras(13));

    m_parametre = new TGroupeRadio("sRadioGroup_prm",
                                   QStringLiteral("Parametre de recherche"),
                                   {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Description")},
                                   3,
                                   this);
    donnerAide(*m_parametre, QStringLiteral("Clique pour changer parametre de recherche des articles"));
    m_critere = new TGroupeRadio("sRadioGroupCTR",
                                 QStringLiteral("Critère"),
                                 {QStringLiteral("Commençant"), QStringLiteral("Contenant")},
                                 2,
                                 this);
    donnerAide(*m_critere, QStringLiteral("cliquez pour changer le critère de recherche des article"));
    // Starts disabled, the state appliquerCritere gives the code criterion.
    m_critere->setEnabled(false);
    connect(m_parametre, &TGroupeRadio::clic, this, &TForm_Find_AppVente::sRadioGroup_prmClick);
    connect(m_critere, &TGroupeRadio::clic, this, &TForm_Find_AppVente::sRadioGroupCTRClick);

    m_recherche = nomme(new QLineEdit(this), "sedtFinded");
    donnerAide(*m_recherche, QStringLiteral("Saisissez le code ou le nom ou la description d'un article à chercher"));
    // textEdited fires only on user typing, not on setText, so the text filled in by localiser and
    // by row clicks does not relist by itself.
    connect(m_recherche, &QLineEdit::textEdited, this, [this] { relister(); });
    surEntree(*m_recherche, [this] { localiser(); });
    auto* chercher = boutonFenetre("sbtnFind", QStringLiteral("&Chercher"), {}, this);
    connect(chercher, &QPushButton::clicked, this, &TForm_Find_AppVente::sbtnFindClick);

    m_grille = nomme(new QTableView(this), "StringGrid_Articles");
    m_grille->setModel(m_modele);
    preparerGrille(*m_grille, {123, 210, 185, 108, 90}, TModeleArticles::Stock);
    donnerAide(*m_grille, QStringLiteral("Double clique sur un article pour le selectionner"));
    surClicGrille(*m_grille, [this] { StringGrid_ArticlesClick(); });
    connect(m_grille, &QTableView::doubleClicked, this, &TForm_Find_AppVente::accepter);
    surEntree(*m_grille, [this] { accepter(); });

    auto* accepterBouton = boutonFenetre("sbtnAcepter", QStringLiteral("&Accepter"), {}, this);
    auto* fermer = boutonFenetre(
        "sbtnFermer", QStringLiteral("&Fermer"), QStringLiteral("cliquez pour fernemr et annuler la recherche"), this);
    connect(accepterBouton, &QPushButton::clicked, this, &TForm_Find_AppVente::accepter);
    connect(fermer, &QPushButton::clicked, this, &TForm_Find_AppVente::sbtnFermerClick);
    QStatusBar* barre = creerBarreAide(*this, "sStatusBar_help");

    auto* groupes = new QHBoxLayout;
    groupes->addWidget(m_parametre, 3);
    groupes->addWidget(m_critere, 2);
    auto* ligneRecherche = new QHBoxLayout;
    ligneRecherche->addWidget(nomme(new QLabel(QStringLiteral("Article:"), this), "slblArticle"));
    ligneRecherche->addWidget(m_recherche, 1);
    ligneRecherche->addWidget(chercher);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(accepterBouton);
    boutons->addWidget(fermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(8, 6, 8, 0);
    colonne->addLayout(groupes);
    colonne->addLayout(ligneRecherche);
    colonne->addWidget(m_grille, 1);
    colonne->addLayout(boutons);
    colonne->addWidget(barre);
}

void TForm_Find_AppVente::choisirArticle(int critere, Receveur recevoir)
{
    // Set before exec because FormActivate, run from showEvent, selects the radio item from it.
    critereRecherche = critere;
    m_recevoir = std::move(recevoir);
    exec();
}

void TForm_Find_AppVente::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    if (!evenement->spontaneous())
        FormActivate();
}

void TForm_Find_AppVente::FormActivate()
{
    m_modele->vider();
    m_recherche->clear();
    // The radio item is changed only when it differs, because appliquerCritere resets the match
    // mode to "Commençant" for name and description.
    const int item = itemDuCritere(critereRecherche);
    if (m_parametre->itemIndex() != item) {
        m_parametre->setItemIndex(item);
        appliquerCritere(item);
    }
    lister({});
    m_recherche->setFocus();
}

int TForm_Find_AppVente::colonneRecherchee() const
{
    return TModeleArticles::colonneDuChamp(critereRecherche);
}

void TForm_Find_AppVente::appliquerCritere(int item)
{
    // Example: item 1 gives criterion 1 (Nom), which enables the mode group and resets it to
    // "Commençant", so modeRecherche becomes 1.
    critereRecherche = CRITERE_DE_L_ITEM[item];
    if (critereRecherche == 2) {
        // The code search keeps whatever mode was set; the group only shows it.
        m_critere->setEnabled(false);
        return;
    }
    m_critere->setEnabled(true);
    m_critere->setItemIndex(0);
    modeRecherche = 1;
}

void TForm_Find_AppVente::sRadioGroup_prmClick(int item)
{
    // Indexes outside the three items are ignored, which keeps the array lookup in range.
    if (item < 0 || item > 2)
        return;
    appliquerCritere(item);
    // The code criterion restarts through FormActivate, which empties the model and the field
    // before relisting.
    if (critereRecherche == 2) {
        FormActivate();
        return;
    }
    lister({});
    m_recherche->clear();
    m_recherche->setFocus();
}

void TForm_Find_AppVente::sRadioGroupCTRClick(int item)
{
    if (item < 0 || item > 1)
        return;
    // Item 0 ("Commençant") gives mode 1, and item 1 ("Contenant") gives mode 2.
    modeRecherche = item + 1;
    lister({});
    m_recherche->clear();
    m_recherche->setFocus();
}

void TForm_Find_AppVente::lister(const QString& texte)
{
    // When the listing fails, the grid's current row is left as it was, and the text is selected
    // for retyping.
    if (!m_modele->lister(critereRecherche, modeRecherche, texte)) {
        afficherBoite(QStringLiteral("Cet artcle n'exite pas"));
        m_recherche->setFocus();
        m_recherche->selectAll();
        return;
    }
    choisirLigne(*m_grille, 0);
}

void TForm_Find_AppVente::relister()
{
    lister(m_recherche->text().trimmed());
}

void TForm_Find_AppVente::sbtnFindClick()
{
    // A click on the button takes the focus and lists nothing; its key while typing does.
    if (m_recherche->hasFocus())
        relister();
}

void TForm_Find_AppVente::localiser()
{
    const QString texte = m_recherche->text().trimmed();
    const int colonne = colonneRecherchee();
    // Searched in the whole listing, not only in the rows read so far.
    const auto trouve = m_modele->premierContenant(colonne, texte);
    if (!trouve)
        return;
    const QString code = trouve->code;
    // setText does not fire textEdited, so the listing for the found text is read explicitly on
    // the next line.
    m_recherche->setText(trouve->texte);
    relister();
    // The article found, wherever the new listing puts it; never another one.
    const int choisie
        = m_modele->premiereLigne([&](int ligne) { return m_modele->texte(ligne, TModeleArticles::Code) == code; });
    // If the found code is not in the new listing, no row is left current, so accepter refuses
    // until one is chosen.
    if (choisie >= 0)
        choisirLigne(*m_grille, choisie);
    else
        m_grille->setCurrentIndex({});
    m_grille->setFocus();
}

void TForm_Find_AppVente::StringGrid_ArticlesClick()
{
    const int ligne = ligneCourante(*m_grille);
    if (ligne >= 0)
        m_recherche->setText(m_modele->texte(ligne, colonneRecherchee()));
}

void TForm_Find_AppVente::accepter()
{
    const int ligne = ligneCourante(*m_grille);
    // Accepting needs some typed text, at least one row and a current row; otherwise the window
    // stays open.
    if (m_recherche->text().isEmpty() || m_modele->rowCount() == 0 || ligne < 0)
        return;
    const QString code = m_modele->texte(ligne, TModeleArticles::Code).trimmed();
    // Taken first: the receiver may not be called twice, whatever it does.
    const Receveur recevoir = std::exchange(m_recevoir, {});
    if (recevoir)
        recevoir(code);
    accept();
}

void TForm_Find_AppVente::sbtnFermerClick()
{
    // Closing with "Fermer" puts the window back to the Code criterion and "Commençant"; the
    // receiver is then dropped by done.
    m_parametre->setItemIndex(0);
    appliquerCritere(0);
    m_critere->setItemIndex(0);
    modeRecherche = 1;
    reject();
}

void TForm_Find_AppVente::done(int code)
{
    // Every close forgets the receiver, so an opening not made through choisirArticle calls
    // nobody.
    m_recevoir = {};
    QDialog::done(code);
}

} // namespace talvex
