/*
 * Base dialog for searching parties. A parameter group (code, name, first name, telephone) and a
 * mode group (beginning or containing) combine into a CriterePartie; that criterion and the search
 * text go to the subclass's chercher, and the rows found fill a read-only, single-selection grid.
 * Subclasses supply chercher, signalerAucun and the button and menu handlers, while this class
 * wires the buttons, the search box and the grid's context menu with its shortcuts. m_critere is
 * recomputed from the radio groups only on a group click or a search; each non-spontaneous show
 * resets it to the code search and lists everything.
 */
#include "parties/fenetrepersonnes.h"

#include "core/rognage.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grouperadio.h"
#include "parties/fenetrepartie.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace talvex {

TFenetrePersonnes::TFenetrePersonnes(const Textes& textes, QWidget* parent)
    : QDialog(parent)
    , m_modele(new TModelePersonnes(this))
{
    setObjectName(QString::fromLatin1(textes.objet));
    setWindowTitle(textes.titre);
    fixerTaille(*this, textes.taille);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 0);
    // These two calls must come before the layouts below, because they create the radio groups,
    // label, search box, search button and grid that are added there.
    construireRecherche(textes);
    construireGrille(textes);
    m_imprimer = creerBouton("sbtnAcepter", QStringLiteral("&Imprimer"), this, textes.aideImprimer);
    m_nouveau = creerBouton("sbtn_nouveau", QStringLiteral("&Nouveau"), this, textes.aideNouveau);
    m_fermer = creerBouton("sbtnFermer", QStringLiteral("&Fermer"), this, textes.aideFermer);
    connect(m_imprimer, &QPushButton::clicked, this, &TFenetrePersonnes::sbtnAcepterClick);
    connect(m_nouveau, &QPushButton::clicked, this, &TFenetrePersonnes::sbtn_nouveauClick);
    connect(m_fermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* choix = new QHBoxLayout;
    choix->addWidget(m_parametre, 3);
    choix->addWidget(m_mode, 1);
    colonne->addLayout(choix);
    auto* recherche = new QHBoxLayout;
    recherche->addWidget(m_libelle);
    recherche->addWidget(m_recherche, 1);
    recherche->addWidget(m_chercher);
    colonne->addLayout(recherche);
    colonne->addWidget(m_grille, 1);
    m_boutons = new QHBoxLayout;
    m_boutons->addStretch();
    m_boutons->addWidget(m_imprimer);
    m_boutons->addWidget(m_nouveau);
    m_boutons->addWidget(m_fermer);
    colonne->addLayout(m_boutons);
    colonne->addWidget(creerBarreAide(*this, "sStatusBar_help"));
}

TFenetrePersonnes::~TFenetrePersonnes() = default;

void TFenetrePersonnes::ajouterBouton(QPushButton* bouton)
{
    // Inserting at the index of "&Fermer" puts the new button just before it, so "&Fermer" stays
    // last and buttons added one after another keep their order.
    m_boutons->insertWidget(m_boutons->indexOf(m_fermer), bouton);
}

void TFenetrePersonnes::construireRecherche(const Textes& textes)
{
    m_parametre = new TGroupeRadio(
        "sRadioGroup_prm",
        textes.titreParametre,
        {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Prenom"), QStringLiteral("Telephone")},
        4,
        this);
    donnerAide(*m_parametre, textes.aideParametre);
    m_mode = new TGroupeRadio("sRadioGroupCTR",
                              QStringLiteral("Critère"),
                              {QStringLiteral("Commençant"), QStringLiteral("Contenant")},
                              2,
                              this);
    donnerAide(*m_mode, textes.aideCritere);
    // The mode starts disabled because the code search does not use it; sRadioGroupClick enables
    // it for the other parameters.
    m_mode->setEnabled(false);
    connect(m_parametre, &TGroupeRadio::clic, this, &TFenetrePersonnes::sRadioGroupClick);
    connect(m_mode, &TGroupeRadio::clic, this, &TFenetrePersonnes::sRadioGroupClick);

    m_libelle = nomme(new QLabel(textes.libelle, this), "slblCLIENT");
    donnerAide(*m_libelle, textes.aideRecherche);
    m_recherche = nomme(new QLineEdit(this), "sedtFinded");
    donnerAide(*m_recherche, textes.aideRecherche);
    m_libelle->setBuddy(m_recherche);
    m_chercher = creerBouton("sbtnFind", textes.texteChercher, this, textes.aideChercher);
    connect(m_recherche, &QLineEdit::textChanged, this, &TFenetrePersonnes::sedtFindedChange);
    // Enter in the search box clicks "sbtnFind", so it goes through the same empty-text check as
    // the button.
    connect(m_recherche, &QLineEdit::returnPressed, m_chercher, &QPushButton::click);
    connect(m_chercher, &QPushButton::clicked, this, &TFenetrePersonnes::sbtnFindClick);
}

void TFenetrePersonnes::construireGrille(const Textes& textes)
{
    m_grille = nomme(new QTableView(this), textes.nomGrille);
    m_grille->setModel(m_modele);
    m_grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grille->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grille->setWordWrap(false);
    m_grille->verticalHeader()->hide();
    // Rows of one height: the view needs no measuring however many parties are listed.
    m_grille->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6 pixels.
    m_grille->verticalHeader()->setDefaultSectionSize(m_grille->fontMetrics().height() + 6);
    // The loop runs to NombreColonnes, so this array must have at least that many widths; five are
    // given here.
    const int largeurs[] = {61, 172, 188, 139, 155};
    for (int i = 0; i < TModelePersonnes::NombreColonnes; ++i)
        m_grille->setColumnWidth(i, largeurs[i]);
    donnerAide(*m_grille, textes.aideGrille);
    // A double click does the same as the "Modifier" entry; what that means is left to the
    // subclass.
    connect(m_grille, &QTableView::doubleClicked, this, &TFenetrePersonnes::Modifier1Click);

    // With this policy the grid's actions form its context menu, and their shortcuts work with the
    // action's default window-wide context.
    m_grille->setContextMenuPolicy(Qt::ActionsContextMenu);
    entreeMenu(QStringLiteral("Imprimer"),
               "Imprimer1",
               QKeySequence(Qt::CTRL | Qt::Key_P),
               &TFenetrePersonnes::Imprimer1Click);
    entreeMenu(QStringLiteral("Modifier"),
               "Modifier1",
               QKeySequence(Qt::CTRL | Qt::Key_M),
               &TFenetrePersonnes::Modifier1Click);
    entreeMenu(QStringLiteral("Effacer"),
               "Effacer1",
               QKeySequence(Qt::SHIFT | Qt::Key_Delete),
               &TFenetrePersonnes::Effacer1Click);
    entreeMenu(QStringLiteral("Fermer"), "Fermer1", QKeySequence(Qt::ALT | Qt::Key_X), &TFenetrePersonnes::reject);
}

void TFenetrePersonnes::entreeMenu(const QString& texte,
                                   const char* nom,
                                   const QKeySequence& raccourci,
                                   void (TFenetrePersonnes::*gestionnaire)())
{
    // Each entry is owned by the grid. The member pointer lets this one helper connect each entry
    // to a different handler, reject included.
    auto* entree = nomme(new QAction(texte, m_grille), nom);
    entree->setShortcut(raccourci);
    m_grille->addAction(entree);
    connect(entree, &QAction::triggered, this, gestionnaire);
}

void TFenetrePersonnes::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Spontaneous shows come from the window system, for example when a minimized window is
    // restored, and these keep the current list; only shows the program asks for reset the search.
    if (!evenement->spontaneous())
        FormShow();
}

// Each showing starts from the code search and the whole list. The radio groups keep the
// user's last choice: "Re&chercher" and a change of group search by them again.
void TFenetrePersonnes::FormShow()
{
    reinitialiserGrille();
    // The criterion is set directly rather than read from the radio groups, which keep the user's
    // last choice; the next search or group click reads them again.
    m_critere = CriterePartie::CodeCommencant;
    lister({});
    m_recherche->setFocus();
}

ParametreRecherche TFenetrePersonnes::parametre() const
{
    // A negative index, meaning no option is checked, is taken as 0, the first option.
    return static_cast<ParametreRecherche>(qMax(0, m_parametre->itemIndex()));
}

void TFenetrePersonnes::calculerCritere()
{
    // The mode index is clamped the same way, so no checked mode counts as the first one.
    m_critere = critereRecherche(parametre(), static_cast<ModeRecherche>(qMax(0, m_mode->itemIndex())));
}

void TFenetrePersonnes::reinitialiserGrille()
{
    m_modele->vider();
    // The blocker stops clear() from emitting textChanged, which would make sedtFindedChange list
    // a second time; callers list for themselves afterwards.
    const QSignalBlocker silence(m_recherche);
    m_recherche->clear();
}

void TFenetrePersonnes::lister(const QString& texte)
{
    QList<LignePersonne> lignes = chercher(m_critere, texte);
    // When nothing is found the model is left as it was: empty after reinitialiserGrille, but
    // still showing the earlier rows when called from rafraichir or a search.
    if (lignes.isEmpty()) {
        signalerAucun();
        return;
    }
    m_modele->remplir(std::move(lignes));
    // Selecting the first row gives personneChoisie and the menu shortcuts a party to act on
    // without a click.
    m_grille->setCurrentIndex(m_modele->index(0, 0));
}

void TFenetrePersonnes::rafraichir()
{
    lister(rogner(m_recherche->text()));
}

void TFenetrePersonnes::sRadioGroupClick()
{
    // The mode applies to every parameter except the code.
    m_mode->setEnabled(parametre() != ParametreRecherche::Code);
    // The criterion is computed before the list is made, so lister searches with the choice just
    // made; the search box is emptied on the way.
    calculerCritere();
    reinitialiserGrille();
    lister({});
    m_recherche->setFocus();
}

void TFenetrePersonnes::sedtFindedChange(const QString& texte)
{
    // Emptying the box by hand lists all parties again with the criterion in force; any other edit
    // waits for the search button.
    if (texte.isEmpty())
        lister({});
}

void TFenetrePersonnes::sbtnFindClick()
{
    // The criterion is read again from the radio groups on every search, even when they have not
    // changed.
    calculerCritere();
    // With no text there is no search; the user gets an invitation that names the current
    // parameter.
    if (m_recherche->text().isEmpty()) {
        informer(invitationRecherche(parametre()));
        m_recherche->setFocus();
        return;
    }
    rafraichir();
}

std::optional<LignePersonne> TFenetrePersonnes::personneChoisie() const
{
    // No party is returned when the model gives no row for the current index, or when the row's
    // code is empty.
    const LignePersonne* ligne = m_modele->ligne(m_grille->currentIndex().row());
    if (!ligne || ligne->code.isEmpty())
        return std::nullopt;
    return *ligne;
}

} // namespace talvex
