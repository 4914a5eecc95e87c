/*
 * The article list: a read-only grid over a TModeleCatalogue, with a menu bar, a context menu,
 * navigator buttons and Delete and Close buttons. The model is first read by rafraichir when the
 * window is shown empty. Every change goes through the TForm_insertArticles editor, and when it is
 * accepted the list reads the catalogue again and reselects the saved code through rafraichir and
 * choisir. The search window moves this list's selection through choisir. The movement reports
 * pass the selected code to the callable returned by periodeArticle().
 */
#include "catalogue/formarticles.h"

#include "catalogue/fenetrescatalogue.h"
#include "catalogue/formfindarticle.h"
#include "catalogue/forminsertarticles.h"
#include "core/articles.h"
#include "core/dataaccess.h"
#include "core/modelecatalogue.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grilles.h"
#include "kit/messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvex {

// The model is created in the initialiser list, so it exists before the grid is given it.
TForm_Articles::TForm_Articles(QWidget* parent)
    : QDialog(parent)
    , m_modele(new TModeleCatalogue(this))
{
    setObjectName(QStringLiteral("Form_Articles"));
    setWindowTitle(QStringLiteral("Gestion des articles stockés"));
    fixerTaille(*this, QSize(1202, 639));

    m_grille = nomme(new QTableView(this), "DBGrid_tb_articles");
    m_grille->setModel(m_modele);
    m_grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grille->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid never edits in place. A double-click or Enter (caught by eventFilter) opens the
    // editor window instead.
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grille->setWordWrap(false);
    // Rows of one height and columns of fixed widths: nothing is measured, however many
    // articles the catalogue holds.
    m_grille->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6 pixels, so a 16-pixel font gives 22-pixel rows.
    m_grille->verticalHeader()->setDefaultSectionSize(m_grille->fontMetrics().height() + 6);
    m_grille->verticalHeader()->hide();
    m_grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The loop reads one width per model column, so this array needs at least
    // TModeleCatalogue::NombreColonnes entries.
    const int largeurs[] = {120, 200, 260, 75, 95, 95, 80, 80, 85, 85};
    for (int i = 0; i < TModeleCatalogue::NombreColonnes; ++i)
        m_grille->setColumnWidth(i, largeurs[i]);
    // The filter lets Enter on the grid open the selected article instead of moving down a row.
    m_grille->installEventFilter(this);
    connect(m_grille, &QTableView::doubleClicked, this, &TForm_Articles::ModifierClick);

    m_supprimer = creerBouton("sbtnDelete", QString(), this, QStringLiteral("Cliquez pour effacer l'article choisi"));
    m_supprimer->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_fermer = creerBouton("sbtnFermer", QStringLiteral("&Fermer"), this, QStringLiteral("Cliquez pour fermer "));
    connect(m_supprimer, &QPushButton::clicked, this, &TForm_Articles::EliminerClick);
    connect(m_fermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 0, 6, 0);
    m_menus = new QMenuBar(this);
    colonne->setMenuBar(m_menus);
    // construireMenus attaches the context menu to m_grille and fills m_menus, so both must
    // already exist here.
    construireMenus();
    colonne->addWidget(m_grille, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(construireNavigateur());
    bas->addStretch();
    bas->addWidget(m_supprimer);
    bas->addWidget(m_fermer);
    colonne->addLayout(bas);
    colonne->addWidget(creerBarreAide(*this));
}

TForm_Articles::~TForm_Articles() = default;

// The action is added to the window so that its shortcut works even when it sits in no visible
// menu. WidgetWithChildrenShortcut limits the shortcut to this window and its children.
QAction* TForm_Articles::action(const QString& texte,
                                const char* nom,
                                const QKeySequence& raccourci,
                                void (TForm_Articles::*gestionnaire)())
{
    auto* a = nomme(new QAction(texte, this), nom);
    a->setShortcut(raccourci);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, gestionnaire);
    addAction(a);
    return a;
}

void TForm_Articles::construireMenus()
{
    QAction* ajouter = action(
        QStringLiteral("Ajouter"), "Ajouter1", QKeySequence(Qt::CTRL | Qt::Key_N), &TForm_Articles::AjouterClick);
    QAction* modifier = action(
        QStringLiteral("Modifier"), "Modifier1", QKeySequence(Qt::CTRL | Qt::Key_M), &TForm_Articles::ModifierClick);
    QAction* eliminer = action(QStringLiteral("Eliminer"),
                               "Eliminer1",
                               QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                               &TForm_Articles::EliminerClick);
    QAction* rechercher = action(QStringLiteral("Rechercher"),
                                 "Rechercher1",
                                 QKeySequence(Qt::CTRL | Qt::Key_F),
                                 &TForm_Articles::RechercherClick);
    // Kept as a member because showEvent enables or disables it. It appears only in the context
    // menu, not in the Articles menu.
    m_rentrees = action(QStringLiteral("Les Rentrées"),
                        "LesRentres1",
                        QKeySequence(Qt::CTRL | Qt::Key_R),
                        &TForm_Articles::RentreesClick);
    m_sorties = action(QStringLiteral("Les sorties"),
                       "Lessorties1",
                       QKeySequence(Qt::CTRL | Qt::Key_V),
                       &TForm_Articles::SortiesClick);
    QAction* fermer
        = action(QStringLiteral("Fermer"), "Fermer1", QKeySequence(Qt::CTRL | Qt::Key_X), &TForm_Articles::reject);

    QMenu* articles = m_menus->addMenu(QStringLiteral("Articles"));
    articles->setObjectName(QStringLiteral("Articles1"));
    articles->addActions({ajouter, modifier, eliminer, rechercher});
    articles->addSeparator();
    articles->addAction(m_sorties);
    // Fermer sits directly on the menu bar rather than inside a menu.
    m_menus->addAction(fermer);

    // The context menu of the window and of the grid.
    auto* contexte = new QMenu(this);
    contexte->setObjectName(QStringLiteral("PopupMenu1"));
    contexte->addActions({ajouter, modifier, eliminer, rechercher});
    contexte->addSeparator();
    contexte->addAction(m_rentrees);
    contexte->addSeparator();
    contexte->addAction(m_sorties);
    contexte->addSeparator();
    contexte->addAction(fermer);
    // The window and the grid share one menu. Each lambda captures its own widget, so the click
    // point is mapped from the widget that asked.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_grille)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [w, contexte](const QPoint& ou) {
            contexte->popup(w->mapToGlobal(ou));
        });
    }
}

// Each tool button either moves the selection through choisir or calls the add or modify handler.
QWidget* TForm_Articles::construireNavigateur()
{
    auto* navigateur = nomme(new QWidget(this), "sDBNavigator1");
    auto* ligne = new QHBoxLayout(navigateur);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(1);
    struct Bouton
    {
        const char* nom;
        const char* aide;
        QStyle::StandardPixmap icone;
        std::function<void()> action;
    };
    const Bouton boutons[] = {
        {"nbFirst",
         "Premier",
         QStyle::SP_MediaSkipBackward,
         [this] {
             choisir(0);
         }},
        {"nbPrior",
         "Anterieur",
         QStyle::SP_MediaSeekBackward,
         [this] {
             // The row is clamped at 0, so Previous on the first row stays there.
             choisir(std::max(0, ligneCourante() - 1));
         }},
        {"nbNext",
         "Suivant",
         QStyle::SP_MediaSeekForward,
         [this] {
             // On the last of 5 rows (index 4), min(4, 5) keeps index 4. On an empty model this
             // gives -1, which choisir ignores.
             choisir(std::min(m_modele->rowCount() - 1, ligneCourante() + 1));
         }},
        {"nbLast",
         "Dernier",
         QStyle::SP_MediaSkipForward,
         [this] {
             // An empty model gives -1, which choisir ignores.
             choisir(m_modele->rowCount() - 1);
         }},
        {"nbInsert",
         "Ajouter",
         QStyle::SP_FileDialogNewFolder,
         [this] {
             AjouterClick();
         }},
        {"nbEdit",
         "Modifier",
         QStyle::SP_FileDialogDetailedView,
         [this] {
             ModifierClick();
         }},
    };
    for (const Bouton& b : boutons) {
        auto* bouton = nomme(new QToolButton(navigateur), b.nom);
        bouton->setIcon(style()->standardIcon(b.icone));
        donnerAide(*bouton, QString::fromUtf8(b.aide));
        connect(bouton, &QToolButton::clicked, this, b.action);
        ligne->addWidget(bouton);
    }
    return navigateur;
}

void TForm_Articles::showEvent(QShowEvent* evenement)
{
    // These are checked on every showing, so the reports become available only if periodeArticle()
    // holds a callable when the window appears.
    m_rentrees->setEnabled(static_cast<bool>(periodeArticle()));
    m_sorties->setEnabled(static_cast<bool>(periodeArticle()));
    // The catalogue is read only while the model is empty, so reopening the window keeps the
    // previous rows and selection.
    if (m_modele->rowCount() == 0)
        rafraichir();
    m_grille->setFocus();
    QDialog::showEvent(evenement);
}

bool TForm_Articles::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == m_grille && evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        // Return and Enter both open the selected article, and are consumed. Other keys go on to
        // the normal handling.
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            ModifierClick();
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void TForm_Articles::rafraichir(const QString& code)
{
    // The current code is taken before ouvrir reloads the rows, while the selection still points
    // at the old ones.
    const QString garde = code.isEmpty() ? codeChoisi() : code;
    m_modele->ouvrir();
    // An empty catalogue leaves nothing selected.
    if (m_modele->rowCount() == 0)
        return;
    // A code that lireCodeArticle cannot read selects row 0. A code that ligneDuCode places at a
    // negative row selects the last row.
    const auto numero = lireCodeArticle(garde);
    const int ligne = numero ? m_modele->ligneDuCode(*numero) : 0;
    choisir(ligne < 0 ? m_modele->rowCount() - 1 : ligne);
}

void TForm_Articles::choisir(int ligne)
{
    // Out-of-range rows, including the -1 that callers compute on an empty model, are ignored.
    if (ligne >= 0 && ligne < m_modele->rowCount())
        choisirLigne(*m_grille, ligne);
}

int TForm_Articles::ligneCourante() const
{
    return talvex::ligneCourante(*m_grille);
}

QString TForm_Articles::codeChoisi() const
{
    // An empty code means no article is selected. Every caller checks for this before acting.
    return m_modele->code(ligneCourante());
}

void TForm_Articles::AjouterClick()
{
    auto& editeur = fenetrePartagee<TForm_insertArticles>(*this);
    editeur.Load_Categorie();
    editeur.Load_forme(TForm_insertArticles::Nouveau);
    // On acceptance the list is read again and placed on the code the editor saved.
    if (editeur.exec() == QDialog::Accepted)
        rafraichir(editeur.codeEnregistre());
}

void TForm_Articles::ModifierClick()
{
    const QString code = codeChoisi();
    if (code.isEmpty())
        return;
    // The article is read again from the database rather than taken from the grid, so the editor
    // starts from its current values.
    auto article = TAccesDonneesuite().getArticleParCode(code);
    if (!article) {
        // Deleted from another workstation since the list was read.
        afficherMessage(
            QStringLiteral("Cet article n'existe plus dans la base de données"), genre::Information, bouton::Ok);
        rafraichir();
        return;
    }
    auto& editeur = fenetrePartagee<TForm_insertArticles>(*this);
    // The article must be handed over before Load_forme(Modification), which fills the fields only
    // when it holds one. The categories must be loaded before it too, because Load_forme looks up
    // the category's description among the combo items.
    editeur.modifier(std::move(article));
    editeur.Load_Categorie();
    editeur.Load_forme(TForm_insertArticles::Modification);
    if (editeur.exec() == QDialog::Accepted)
        rafraichir(editeur.codeEnregistre());
    else if (!TAccesDonneesuite().getArticleParCode(code))
        rafraichir(); // deleted meanwhile from another workstation
}

void TForm_Articles::EliminerClick()
{
    const int ligne = ligneCourante();
    const QString code = m_modele->code(ligne);
    if (code.isEmpty())
        return;
    const QString nom = m_modele->texte(ligne, TModeleCatalogue::Nom);
    if (afficherMessage(QStringLiteral("Voulez-vous supprimer cet article ") + nom + QStringLiteral("?"),
                        genre::Confirmation,
                        bouton::Oui | bouton::Non)
        != resultat::Oui)
        return;
    // The deletion reports how many sales and supplies use the article. Any count other than none
    // means nothing was deleted.
    const MouvementsArticle mouvements = TCatalogue().supprimerArticle(code);
    if (!mouvements.aucun()) {
        // Past invoices, statistics and reports read the article of each line.
        afficherMessage(QStringLiteral("L'article %1 ne peut pas être supprimé : il figure dans %2 vente(s) et "
                                       "%3 approvisionnement(s).")
                            .arg(nom)
                            .arg(mouvements.ventes)
                            .arg(mouvements.approvisionnements),
                        genre::Information,
                        bouton::Ok);
        return;
    }
    // The list stays on the same row index, clamped to the new last row. Deleting row 4 of 5
    // selects row 3, and an emptied list gives -1, which choisir ignores.
    m_modele->ouvrir();
    choisir(std::min(ligne, m_modele->rowCount() - 1));
}

void TForm_Articles::RechercherClick()
{
    // The search window is given this list, so a match moves this grid's selection.
    fenetrePartagee<TForm_Find_Article>(*this).rechercherDans(*this);
}

void TForm_Articles::RentreesClick()
{
    demanderPeriode(DemandeArticle::Rentrees);
}

void TForm_Articles::SortiesClick()
{
    demanderPeriode(DemandeArticle::Sorties);
}

void TForm_Articles::demanderPeriode(DemandeArticle demande)
{
    const QString code = codeChoisi();
    // Nothing happens when no article is selected or no report callable is set.
    if (code.isEmpty() || !periodeArticle())
        return;
    // The callable receives this window as parent, the kind of report and the article's code.
    periodeArticle()(*this, demande, code);
}

} // namespace talvex
