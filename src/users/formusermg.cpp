/*
 * Runs the staff-account dialog: a searched column and a match mode become a numeric criterion for
 * listerUtilisateurs. The result fills a TModeleUtilisateurs shown in a read-only grid that
 * selects one row at a time. A context menu, whose shortcuts also work while it is closed, traces,
 * modifies, activates or deactivates, resets the password of, or deletes the current row's
 * account. Account changes go through executerAction: confirmation, the TAdministrationComptes
 * call, then either a success box, a log entry and a relist, or the refusal text. choisirLigne
 * sets m_utilisateurSelectionne for these actions.
 */
#include "users/formusermg.h"

#include "core/dataaccess.h"
#include "core/journal.h"
#include "core/rognage.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grouperadio.h"
#include "kit/messages.h"
#include "reports/rapports.h"
#include "users/formuserins.h"
#include "users/formusrmod.h"
#include "users/modeleutilisateurs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace talvex {

namespace {

// The searched column, as "Parametre de recherche" orders it.
enum class Parametre { Code, Nom, Prenom, Login };

// The criteria of listerUtilisateurs: [parameter][begins with, contains].
constexpr std::array<std::array<int, 2>, 4> CRITERES = {{{1, 1}, {2, 3}, {5, 6}, {8, 9}}};

// Indexed like Parametre. sbtnFindClick puts the searched column's name into its prompt, so index
// 2 gives "Prénom".
const std::array<QString, 4> LIBELLES_RECHERCHE
    = {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Nom d'utilisateur")};

// Enter in the grid modifies the account of the row.
class FiltreEntreeGrille : public QObject
{
public:
    FiltreEntreeGrille(TForm_user_mg& fenetre, QObject* parent)
        : QObject(parent)
        , m_fenetre(fenetre)
    {
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::KeyPress) {
            const int touche = static_cast<QKeyEvent*>(evenement)->key();
            // Return and Enter are consumed by returning true, so the view does not act on them
            // itself; every other event goes on as usual.
            if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
                m_fenetre.Modifier1Click();
                return true;
            }
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    TForm_user_mg& m_fenetre;
};

} // namespace

// Only the two refusals have a text. Effectuee and AucunChangement give an empty string, which
// executerAction takes as nothing to show.
QString texteRefusCompte(IssueCompte issue, const QString& login)
{
    switch (issue) {
    case IssueCompte::DernierResponsable:
        return QStringLiteral("Impossible : l'utilisateur %1 est le seul responsable de boutique actif. "
                              "Activez ou créez d'abord un autre responsable de boutique.")
            .arg(login);
    case IssueCompte::HistoriquePresent:
        return QStringLiteral("Impossible d'éliminer l'utilisateur %1 : il a déjà enregistré des ventes, des "
                              "approvisionnements ou des sessions, que les états et le journal doivent garder. "
                              "Désactivez plutôt son compte.")
            .arg(login);
    case IssueCompte::Effectuee:
    case IssueCompte::AucunChangement:
        break;
    }
    return {};
}

TForm_user_mg::TForm_user_mg(QWidget* parent)
    : QDialog(parent)
    , m_modele(new TModeleUtilisateurs(this))
{
    setObjectName(QStringLiteral("Form_user_mg"));
    setWindowTitle(QStringLiteral("Gestion des utilisateurs"));
    fixerTaille(*this, QSize(760, 411));

    // These build the search widgets and the grid that the layout below places, so they must run
    // first.
    construireRecherche();
    construireGrille();
    m_nouveau = creerBouton("sbtn_nouveau",
                            QStringLiteral("&Nouveau"),
                            this,
                            QStringLiteral("Cliquez pour ajouter un nouveau utilisateur"));
    m_fermer = creerBouton(
        "sbtnFermer", QStringLiteral("&Fermer"), this, QStringLiteral("cliquez pour fermer et annuler la recherche"));
    connect(m_nouveau, &QPushButton::clicked, this, &TForm_user_mg::sbtn_nouveauClick);
    connect(m_fermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 0);
    auto* choix = new QHBoxLayout;
    choix->addWidget(m_parametre, 3);
    choix->addWidget(m_critereRecherche, 1);
    colonne->addLayout(choix);
    auto* recherche = new QHBoxLayout;
    recherche->addWidget(m_libelle);
    recherche->addWidget(m_recherche, 1);
    recherche->addWidget(m_chercher);
    colonne->addLayout(recherche);
    colonne->addWidget(m_grille, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(m_nouveau);
    boutons->addWidget(m_fermer);
    colonne->addLayout(boutons);
    colonne->addWidget(creerBarreAide(*this, "sStatusBar_help"));
}

TForm_user_mg::~TForm_user_mg() = default;

void TForm_user_mg::construireRecherche()
{
    m_parametre = new TGroupeRadio(
        "sRadioGroup_prm",
        QStringLiteral("Parametre de recherche"),
        {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Prenom"), QStringLiteral("Login")},
        4,
        this);
    donnerAide(*m_parametre, QStringLiteral("Cliquez pour changer les parametres de recherche des utilisateurs"));
    m_critereRecherche = new TGroupeRadio("sRadioGroupCTR",
                                          QStringLiteral("Critère"),
                                          {QStringLiteral("Commençant"), QStringLiteral("Contenant")},
                                          2,
                                          this);
    donnerAide(*m_critereRecherche, QStringLiteral("cliquez pour changer le critère de recherche des utilisateurs"));
    connect(m_parametre, &TGroupeRadio::clic, this, &TForm_user_mg::sRadioGroup_prmClick);
    connect(m_critereRecherche, &TGroupeRadio::clic, this, &TForm_user_mg::sRadioGroupCTRClick);

    const QString aide = QStringLiteral("Saisissez l'information  d'un  utilisateur à chercher");
    m_libelle = nomme(new QLabel(QStringLiteral("Utilisateur:"), this), "slblCLIENT");
    donnerAide(*m_libelle, aide);
    m_recherche = nomme(new QLineEdit(this), "sedtFinded");
    donnerAide(*m_recherche, aide);
    m_libelle->setBuddy(m_recherche);
    m_chercher = creerBouton("sbtnFind",
                             QStringLiteral("&Chercher"),
                             this,
                             QStringLiteral("Cliquez pour lancer la rechercher de l'utilisateur"));
    // Only the user's typing lists again; the program's own clearing does not.
    connect(m_recherche, &QLineEdit::textEdited, this, &TForm_user_mg::sedtFindedChange);
    connect(m_recherche, &QLineEdit::returnPressed, m_chercher, &QPushButton::click);
    connect(m_chercher, &QPushButton::clicked, this, &TForm_user_mg::sbtnFindClick);
}

void TForm_user_mg::construireGrille()
{
    m_grille = nomme(new QTableView(this), "StringGrid_user");
    m_grille->setModel(m_modele);
    // One whole row is selected at a time and cells cannot be edited, so the grid only shows and
    // picks accounts.
    m_grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grille->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grille->setWordWrap(false);
    m_grille->verticalHeader()->hide();
    m_grille->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grille->verticalHeader()->setDefaultSectionSize(m_grille->fontMetrics().height() + 6);
    // Six widths, one per column; the loop needs TModeleUtilisateurs::NombreColonnes to be at most
    // six.
    const int largeurs[] = {55, 138, 149, 142, 134, 96};
    for (int i = 0; i < TModeleUtilisateurs::NombreColonnes; ++i)
        m_grille->setColumnWidth(i, largeurs[i]);
    donnerAide(*m_grille, QStringLiteral("Double clique sur un utilisateur pour le selectionner"));
    // Double click and, through the filter installed next, Enter both open the modification of the
    // current row. The filter's parent is the grid, so it goes away with it.
    connect(m_grille, &QTableView::doubleClicked, this, &TForm_user_mg::Modifier1Click);
    m_grille->installEventFilter(new FiltreEntreeGrille(*this, m_grille));

    // The menu is created before any entreeMenu call, because entreeMenu adds each action to
    // m_menu and to m_grille.
    m_menu = nomme(new QMenu(m_grille), "PopupMenu1");
    connect(entreeMenu(QStringLiteral("Tracer"), "Tracer1", QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered,
            this,
            &TForm_user_mg::Tracer1Click);
    m_menu->addSeparator();
    connect(entreeMenu(QStringLiteral("Modifier"),
                       "Modifier1",
                       QKeySequence(Qt::CTRL | Qt::Key_M),
                       QStringLiteral("Cliquez pour modifier les données de l'utilisateur selectionné")),
            &QAction::triggered,
            this,
            &TForm_user_mg::Modifier1Click);
    m_menu->addSeparator();
    // Kept so PopupMenu1Popup can rename it to "Activer" or "Desactiver" to suit the current row.
    m_activation = entreeMenu(QStringLiteral("Desactiver"), "Desactiver1", {});
    connect(m_activation, &QAction::triggered, this, &TForm_user_mg::Desactiver1Click);
    m_menu->addSeparator();
    connect(entreeMenu(QStringLiteral("Réinitier le mot de passe"), "Reinitier1", {}),
            &QAction::triggered,
            this,
            &TForm_user_mg::Reinitier1Click);
    m_menu->addSeparator();
    connect(entreeMenu(QStringLiteral("Eliminer"), "Eliminer1", QKeySequence(Qt::SHIFT | Qt::Key_Delete)),
            &QAction::triggered,
            this,
            &TForm_user_mg::Eliminer1Click);
    m_menu->addSeparator();
    connect(entreeMenu(QStringLiteral("Fermer"), "Fermer1", QKeySequence(Qt::CTRL | Qt::Key_F)),
            &QAction::triggered,
            this,
            &QDialog::reject);

    // "Activer" or "Desactiver" follows the row, menu open or not.
    connect(m_grille->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TForm_user_mg::PopupMenu1Popup);
    m_grille->setContextMenuPolicy(Qt::CustomContextMenu);
    // The entry text and target status are refreshed right before the menu pops up at the clicked
    // point, mapped from the viewport to the screen.
    connect(m_grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        PopupMenu1Popup();
        m_menu->popup(m_grille->viewport()->mapToGlobal(position));
    });
}

QAction*
TForm_user_mg::entreeMenu(const QString& texte, const char* nom, const QKeySequence& raccourci, const QString& aide)
{
    auto* entree = nomme(new QAction(texte, m_menu), nom);
    entree->setShortcut(raccourci);
    entree->setStatusTip(aide);
    m_menu->addAction(entree);
    // The shortcuts work on the grid with the menu closed.
    m_grille->addAction(entree);
    return entree;
}

void TForm_user_mg::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Spontaneous shows sent by the window system skip FormShow. Only a show from the program, as
    // from exec, resets the search and relists.
    if (!evenement->spontaneous())
        FormShow();
}

void TForm_user_mg::FormShow()
{
    reinitialiserGrille();
    m_parametre->setItemIndex(0);
    m_critereRecherche->setItemIndex(0);
    m_critereRecherche->setEnabled(false);
    // 1 is the Code criterion in both modes (CRITERES[0] is {1, 1}), which matches parameter 0
    // with the mode disabled.
    m_critere = 1;
    // Lists with an empty search text. The chosen user is then forgotten, so no menu action uses
    // an account from an earlier opening.
    lister({});
    m_utilisateurSelectionne = TUtilisateur {};
    m_recherche->setFocus();
}

void TForm_user_mg::calculerCritere()
{
    // Both indexes are clamped to the table's bounds first, so a negative index reads row 0. For
    // Nom with Contenant, p = 1 and c = 1 give 3.
    const auto p = static_cast<std::size_t>(qBound(0, m_parametre->itemIndex(), 3));
    const auto c = static_cast<std::size_t>(qBound(0, m_critereRecherche->itemIndex(), 1));
    m_critere = CRITERES[p][c];
}

void TForm_user_mg::reinitialiserGrille()
{
    m_modele->vider();
    // The blocker silences every signal of the search field until the function returns.
    const QSignalBlocker silence(m_recherche);
    m_recherche->clear();
}

void TForm_user_mg::lister(const QString& texte)
{
    TListeUtilisateur utilisateurs = TAccesDonneesuite().listerUtilisateurs(CritereListeUtilisateurs(m_critere), texte);
    // An empty result leaves the model as it was. Right after reinitialiserGrille the grid
    // therefore stays empty; otherwise it keeps the previous rows.
    if (utilisateurs.estVide())
        return;
    m_modele->remplir(std::move(utilisateurs));
    m_grille->setCurrentIndex(m_modele->index(0, 0));
}

void TForm_user_mg::rafraichir()
{
    // Unlike lister, an empty result still replaces the rows, so a deleted or filtered-out account
    // disappears. The current search text is reused, trimmed.
    m_modele->remplir(TAccesDonneesuite().listerUtilisateurs(CritereListeUtilisateurs(m_critere), rogner(m_recherche->text())));
    if (m_modele->rowCount() > 0)
        m_grille->setCurrentIndex(m_modele->index(0, 0));
}

void TForm_user_mg::sRadioGroup_prmClick()
{
    // The mode goes back to "Commençant" before calculerCritere reads it. For Code the mode is
    // disabled, since both modes give the same criterion there.
    m_critereRecherche->setItemIndex(0);
    m_critereRecherche->setEnabled(static_cast<Parametre>(m_parametre->itemIndex()) != Parametre::Code);
    calculerCritere();
    reinitialiserGrille();
    lister({});
    m_recherche->setFocus();
}

void TForm_user_mg::sRadioGroupCTRClick()
{
    calculerCritere();
    reinitialiserGrille();
    lister({});
    m_recherche->setFocus();
}

void TForm_user_mg::sedtFindedChange(const QString& texte)
{
    // Each edit relists with the trimmed text; an edit that empties the field lists with an empty
    // text.
    lister(rogner(texte));
}

void TForm_user_mg::sbtnFindClick()
{
    // The untrimmed text is tested, so spaces alone pass this check and are then trimmed to an
    // empty search.
    if (m_recherche->text().isEmpty()) {
        const auto p = static_cast<std::size_t>(qBound(0, m_parametre->itemIndex(), 3));
        afficherMessage(QStringLiteral("Tapez le ") + LIBELLES_RECHERCHE[p] + QStringLiteral("  à chercher"),
                        genre::Information,
                        bouton::Ok);
        m_recherche->setFocus();
        return;
    }
    lister(rogner(m_recherche->text()));
}

bool TForm_user_mg::choisirLigne()
{
    const TUtilisateur* u = m_modele->utilisateur(m_grille->currentIndex().row());
    // A null entry, or one without a code, leaves m_utilisateurSelectionne unchanged and cancels
    // the action.
    if (!u || u->codeutilisateur.isEmpty())
        return false;
    m_utilisateurSelectionne = *u;
    return true;
}

void TForm_user_mg::PopupMenu1Popup()
{
    const TUtilisateur* u = m_modele->utilisateur(m_grille->currentIndex().row());
    // When utilisateur gives null, actif is false, so the entry reads "Activer" and targets
    // STATUT_ACTIF.
    const bool actif = u && u->statut == STATUT_ACTIF;
    m_activation->setText(actif ? QStringLiteral("Desactiver") : QStringLiteral("Activer"));
    // Desactiver1Click reads m_statutCible and m_verbe, which is why they are refreshed on every
    // row change and before each popup.
    m_statutCible = actif ? STATUT_INACTIF : STATUT_ACTIF;
    m_verbe = actif ? QStringLiteral("desactiver") : QStringLiteral("activer");
}

void TForm_user_mg::executerAction(const QString& question,
                                   const std::function<IssueCompte()>& action,
                                   const QString& succes,
                                   const QString& codeJournal)
{
    if (afficherMessage(question, genre::Confirmation, bouton::Ok | bouton::Non) != resultat::Ok)
        return;
    // Runs only after an Ok to the confirmation. A refusal with no text, such as AucunChangement,
    // shows nothing and does not relist.
    const IssueCompte issue = action();
    if (issue == IssueCompte::Effectuee) {
        afficherBoite(succes, TITRE_ADMINISTRATION);
        journaliserAction(codeJournal);
        rafraichir();
    } else if (const QString refus = texteRefusCompte(issue, m_utilisateurSelectionne.login); !refus.isEmpty()) {
        afficherBoite(refus, TITRE_ADMINISTRATION);
    }
}

void TForm_user_mg::Desactiver1Click()
{
    if (!choisirLigne())
        return;
    // The target status is copied now and captured by value into the action.
    const QString cible = m_statutCible;
    // A reference into m_utilisateurSelectionne. It is read while the log code is built, before
    // executerAction runs.
    const QString& code = m_utilisateurSelectionne.codeutilisateur;
    // The success text and the log entry follow the direction: a target of STATUT_ACTIF means an
    // activation.
    const bool activation = cible == STATUT_ACTIF;
    executerAction(
        QStringLiteral("Voulez-vous ") + m_verbe + QStringLiteral(" l'utilisateur ") + m_utilisateurSelectionne.login
            + QStringLiteral(" ?"),
        [this, cible] { return TAdministrationComptes().changerStatut(m_utilisateurSelectionne, cible); },
        activation ? QStringLiteral("Utilisateur activé avec succès")
                   : QStringLiteral("Utilisateur desactivé avec succès "),
        activation ? action::activationUtilisateur(code) : action::desactivationUtilisateur(code));
}

void TForm_user_mg::Eliminer1Click()
{
    if (!choisirLigne())
        return;
    // The code is copied into the lambda, so the deletion does not read m_utilisateurSelectionne.
    const QString code = m_utilisateurSelectionne.codeutilisateur;
    executerAction(
        QStringLiteral("Voulez-vous eliminer l'utilisateur ") + m_utilisateurSelectionne.login
            + QStringLiteral(" definitivement ?"),
        [code] { return TAdministrationComptes().supprimer(code); },
        QStringLiteral("Utilisateur éliminé avec succès"),
        action::suppressionUtilisateur(code));
}

void TForm_user_mg::Reinitier1Click()
{
    if (!choisirLigne())
        return;
    const QString code = m_utilisateurSelectionne.codeutilisateur;
    executerAction(
        QStringLiteral("Voulez-vous réiniteir le mot de passe de l'utilisateur ") + m_utilisateurSelectionne.login
            + QStringLiteral(" ?"),
        [code] { return TAdministrationComptes().reinitialiserMotDePasse(code); },
        QStringLiteral("Mot de passe réinitier à \"60817\" avec succès"),
        action::reinitialisationMotDePasse(code));
}

void TForm_user_mg::Tracer1Click()
{
    // Tracing reads the current row directly and leaves m_utilisateurSelectionne as it is.
    const TUtilisateur* u = m_modele->utilisateur(m_grille->currentIndex().row());
    if (u && !u->codeutilisateur.isEmpty())
        rapportSessionsUtilisateur(u->codeutilisateur);
}

void TForm_user_mg::Modifier1Click()
{
    if (!choisirLigne())
        return;
    auto& modification = fenetrePartagee<TForm_usr_mod>(*this);
    modification.charger(m_utilisateurSelectionne);
    modification.exec();
    // After the modification dialog closes, whether or not anything was saved, the list is reread
    // with the current criterion and text.
    rafraichir();
}

void TForm_user_mg::sbtn_nouveauClick()
{
    fenetrePartagee<TForm_user_ins>(*this).exec();
    // After creation, the search is cleared and the list is reread with an empty text, so a new
    // account is not hidden by an old filter.
    reinitialiserGrille();
    lister({});
}

} // namespace talvex
