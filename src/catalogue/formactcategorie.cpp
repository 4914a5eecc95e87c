/*
 * Edits product categories in a dialog whose grid shows a one-column QStandardItemModel filled
 * from the categories table, driven by a row of navigator buttons. Rows stay read-only while
 * browsing; editer opens one row as an addition or a rename, remembering its index in m_ligne and
 * its former text in m_avant. The delegate copies each keystroke into the model, so
 * enregistrerLigne only compares the row with m_avant and writes it through TCatalogue; on a
 * refusal it shows why, and the caller reopens the row with reprendreLigne. Every button, a move
 * to another row and closing the dialog first write or give up the open row, so at most one row is
 * open at a time.
 */
#include "catalogue/formactcategorie.h"

#include "core/articles.h"
#include "core/dataaccess.h"
#include "core/rognage.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grilles.h"
#include "kit/messages.h"
#include "reports/rapportsarticles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace talvex {

namespace {

// Holds each category's counter on its item. A row added and not yet written has no value in this
// role.
constexpr int ROLE_CODE = Qt::UserRole + 1;

// Letters become capitals as they are typed, accented ones included.
class TMajuscules : public QValidator
{
public:
    using QValidator::QValidator;
    // The text is rewritten in place and always accepted. Empty, too long or duplicate
    // descriptions are refused later, by the catalogue, when the row is written.
    State validate(QString& texte, int&) const override
    {
        texte = enCapitales(texte);
        return Acceptable;
    }
};

} // namespace

// The grid's editor: capitals as typed, and the row follows the typing, so that writing
// it takes what is shown. Knows its open editor, for the window to close it.
class TDelegueMajuscules : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The validator and the forwarding are added only when the default editor is a QLineEdit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editeur = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* ligne = qobject_cast<QLineEdit*>(editeur)) {
            ligne->setValidator(new TMajuscules(ligne));
            // A persistent index keeps pointing at the same cell if rows move while the editor is
            // open; isValid stops the write once that row is gone.
            QPersistentModelIndex cellule(index);
            // Each keystroke is written to the model, so ligneModifiee sees the typed text before
            // the editor closes. model() returns a const pointer, hence the cast.
            connect(ligne, &QLineEdit::textChanged, ligne, [cellule](const QString& texte) {
                if (cellule.isValid())
                    const_cast<QAbstractItemModel*>(cellule.model())->setData(cellule, texte);
            });
        }
        m_ouvert = editeur;
        return editeur;
    }
    // The remembered editor is cleared only if it is the one being destroyed, so an older editor
    // destroyed late leaves the newer one known.
    void destroyEditor(QWidget* editeur, const QModelIndex& index) const override
    {
        if (m_ouvert == editeur)
            m_ouvert = nullptr;
        QStyledItemDelegate::destroyEditor(editeur, index);
    }
    QWidget* editeurOuvert() const { return m_ouvert; }

private:
    // mutable because the overrides that set it are const. QPointer turns null if the editor is
    // deleted by another path.
    mutable QPointer<QWidget> m_ouvert;
};

TFormActCategorie::TFormActCategorie(QWidget* parent)
    : QDialog(parent)
    , m_modele(new QStandardItemModel(0, 1, this))
{
    setObjectName(QStringLiteral("FormActCategorie"));
    setWindowTitle(QStringLiteral("Gestion des Catégories"));
    fixerTaille(*this, QSize(430, 236));
    m_modele->setHorizontalHeaderLabels({QStringLiteral("Description")});

    m_grille = nomme(new QTableView(this), "DBGrid_categorie");
    m_grille->setModel(m_modele);
    m_delegue = new TDelegueMajuscules(m_grille);
    m_grille->setItemDelegate(m_delegue);
    m_grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grille->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing or double-clicking opens nothing; only editer allows editing on the open row.
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grille->verticalHeader()->hide();
    m_grille->setColumnWidth(0, 400);
    // Enter (or Tab) in the row being typed writes it; so does moving to another row.
    connect(
        m_delegue, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint fin) {
            // NoHint is what fermerEditeur emits and RevertModelCache is what Escape sends: both
            // close the editor without writing, and the row stays open. Enter or Tab writes the
            // row and reopens it if refused.
            if (fin != QAbstractItemDelegate::NoHint && fin != QAbstractItemDelegate::RevertModelCache
                && !enregistrerLigne())
                reprendreLigne();
        });
    // Leaving the open row writes it. Reopening is queued with singleShot(0) so it runs after the
    // selection change returns.
    connect(m_grille->selectionModel(),
            &QItemSelectionModel::currentRowChanged,
            this,
            [this](const QModelIndex& courante, const QModelIndex& precedente) {
                // The grid is still moving: back to the refused row once it is done.
                if (m_etat != Etat::Consultation && precedente.row() == m_ligne && courante.row() != m_ligne
                    && !enregistrerLigne())
                    QTimer::singleShot(0, this, [this] { reprendreLigne(); });
            });

    auto* navigateur = nomme(new QWidget(this), "sDBNavigator1");
    auto* boutons = new QHBoxLayout(navigateur);
    boutons->setContentsMargins(0, 0, 0, 0);
    boutons->setSpacing(1);
    struct Bouton
    {
        const char* nom;
        const char* aide;
        QStyle::StandardPixmap icone;
        std::function<void()> action;
    };
    const Bouton liste[] = {
        {"nbFirst",
         "Premier",
         QStyle::SP_MediaSkipBackward,
         [this] {
             choisirLigne(*m_grille, 0);
         }},
        {"nbPrior",
         "Antérieur",
         QStyle::SP_MediaSeekBackward,
         [this] {
             // With no current row (negative), "Antérieur" goes to row 0.
             choisirLigne(*m_grille, std::max(0, ligneCourante(*m_grille) - 1));
         }},
        {"nbNext",
         "Suivant",
         QStyle::SP_MediaSeekForward,
         [this] {
             // On the last row, say 4 of 5, min(4, 5) keeps row 4.
             choisirLigne(*m_grille, std::min(m_modele->rowCount() - 1, ligneCourante(*m_grille) + 1));
         }},
        {"nbLast",
         "Dernier",
         QStyle::SP_MediaSkipForward,
         [this] {
             choisirLigne(*m_grille, m_modele->rowCount() - 1);
         }},
        {"nbInsert",
         "Ajouter une nouvelle catégorie",
         QStyle::SP_FileDialogNewFolder,
         [this] {
             ajouter();
         }},
        {"nbDelete",
         "Eliminer",
         QStyle::SP_TrashIcon,
         [this] {
             eliminer();
         }},
        {"nbEdit",
         "Modifier",
         QStyle::SP_FileDialogDetailedView,
         [this] {
             modifier();
         }},
        {"nbPost",
         "Confirmer les modifications",
         QStyle::SP_DialogApplyButton,
         [this] {
             confirmer();
         }},
        {"nbCancel",
         "Annuler les modifications",
         QStyle::SP_DialogCancelButton,
         [this] {
             annuler();
         }},
        {"nbRefresh",
         "Actualiser les données de la table",
         QStyle::SP_BrowserReload,
         [this] {
             actualiser();
         }},
    };
    for (const Bouton& b : liste) {
        auto* bouton = nomme(new QToolButton(navigateur), b.nom);
        bouton->setIcon(style()->standardIcon(b.icone));
        donnerAide(*bouton, QString::fromUtf8(b.aide));
        // Each action captures this; the connection's context is also this, so it ends with the
        // dialog.
        connect(bouton, &QToolButton::clicked, this, b.action);
        boutons->addWidget(bouton);
    }

    m_imprimer = creerBouton("sBitBtn_print", QStringLiteral("&Imprimer"), this);
    m_fermer = creerBouton("sBitBtn_close", QStringLiteral("&Fermer"), this, QStringLiteral("Clique pour fermer"));
    connect(m_imprimer, &QPushButton::clicked, this, &TFormActCategorie::sBitBtn_printClick);
    // reject goes through the done override below, which settles any open row first.
    connect(m_fermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 0);
    colonne->addWidget(m_grille, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(navigateur);
    bas->addStretch();
    bas->addWidget(m_imprimer);
    bas->addWidget(m_fermer);
    colonne->addLayout(bas);
    colonne->addWidget(creerBarreAide(*this));
}

void TFormActCategorie::showEvent(QShowEvent* evenement)
{
    // The table is read again each time the dialog appears.
    charger();
    QDialog::showEvent(evenement);
}

// Every way of closing ends here. An unchanged open row is given up without a question; Oui writes
// it and closes only if the write is accepted.
void TFormActCategorie::done(int code)
{
    if (m_etat != Etat::Consultation) {
        // The typed text is already in the model. Closing with NoHint means the closeEditor
        // handler writes nothing before the question.
        fermerEditeur();
        const quint16 reponse = ligneModifiee()
            ? afficherMessage(QStringLiteral("La catégorie « %1 » n'est pas enregistrée. Voulez-vous l'enregistrer ?")
                                  .arg(m_modele->item(m_ligne)->text()),
                              genre::Confirmation,
                              bouton::Oui | bouton::Non | bouton::Annuler)
            : resultat::Non;
        if (reponse == resultat::Non) {
            abandonner();
        } else if (reponse != resultat::Oui || !enregistrerLigne()) {
            // Annuler, or the row refused: the window stays, the row open.
            reprendreLigne();
            return;
        }
    }
    QDialog::done(code);
}

// Rebuilds the grid from the table and selects the row whose counter is code. If no row has it,
// row 0 is selected.
void TFormActCategorie::charger(int code)
{
    m_modele->removeRows(0, m_modele->rowCount());
    const TListeCategorie categories = TAccesDonneesuite().listerCategories(OrdreCategories::Croissant);
    int ligne = 0;
    int choisie = 0;
    QList<std::pair<int, QString>> rangees;
    for (const auto& c : categories)
        rangees.append({c->code, c->description});
    // In counter order, as the table holds them.
    std::sort(rangees.begin(), rangees.end());
    for (const auto& [numero, description] : rangees) {
        auto* item = new QStandardItem(description);
        item->setData(numero, ROLE_CODE);
        item->setEditable(false);
        m_modele->appendRow(item);
        if (numero == code)
            choisie = ligne;
        ++ligne;
    }
    if (m_modele->rowCount() > 0)
        choisirLigne(*m_grille, choisie);
}

void TFormActCategorie::editer(int ligne, Etat etat)
{
    m_etat = etat;
    m_ligne = ligne;
    // For an addition m_avant is empty, so any non-empty text counts as a change and a blank new
    // row does not.
    m_avant = etat == Etat::Modification ? m_modele->item(ligne)->text() : QString();
    // Only this item becomes editable; the others stay locked.
    m_modele->item(ligne)->setEditable(true);
    // Not on reaching the row: the row is opened here, and again after a refusal.
    m_grille->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                              | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    choisirLigne(*m_grille, ligne);
    m_grille->edit(m_modele->index(ligne, 0));
}

void TFormActCategorie::reprendreLigne()
{
    if (m_etat == Etat::Consultation)
        return;
    // Selecting the row before edit puts the cursor back on the refused row.
    choisirLigne(*m_grille, m_ligne);
    m_grille->edit(m_modele->index(m_ligne, 0));
}

void TFormActCategorie::fermerEditeur()
{
    // The row already holds the text typed: the editor closes without writing it again.
    if (QWidget* editeur = m_delegue->editeurOuvert())
        emit m_delegue->closeEditor(editeur, QAbstractItemDelegate::NoHint);
}

bool TFormActCategorie::ligneModifiee() const
{
    return m_etat != Etat::Consultation && m_modele->item(m_ligne)->text() != m_avant;
}

void TFormActCategorie::terminer()
{
    fermerEditeur();
    // Checked because the model may have been emptied or shortened while the row was open.
    if (m_ligne >= 0 && m_ligne < m_modele->rowCount())
        m_modele->item(m_ligne)->setEditable(false);
    m_etat = Etat::Consultation;
    // -1 marks that no row is open.
    m_ligne = -1;
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// State and row are saved first because terminer resets them. An added row is removed only after
// terminer has locked it.
void TFormActCategorie::abandonner()
{
    const Etat etat = m_etat;
    const int ligne = m_ligne;
    if (etat == Etat::Modification)
        m_modele->item(ligne)->setText(m_avant);
    terminer();
    if (etat == Etat::Ajout)
        m_modele->removeRow(ligne);
}

bool TFormActCategorie::enregistrerLigne()
{
    if (m_etat == Etat::Consultation)
        return true;
    fermerEditeur();
    // An unchanged row is given up, so a blank added row disappears and the call still reports
    // success.
    if (!ligneModifiee()) {
        abandonner();
        return true;
    }
    QStandardItem& item = *m_modele->item(m_ligne);
    // Capitals again, as text set without the validator could hold lower case.
    const QString description = enCapitales(item.text());
    const TCatalogue catalogue;
    qint32 code = item.data(ROLE_CODE).toInt();
    // For an addition the item has no counter, so code starts at 0 and creerCategorie receives its
    // address. Either way code is then stored back on the item.
    const VerifCategorie verif = m_etat == Etat::Ajout ? catalogue.creerCategorie(description, &code)
                                                       : catalogue.renommerCategorie(code, description);
    if (verif != VerifCategorie::Ok) {
        signaler(verif);
        // The row stays open and the state unchanged; the caller reopens the editor.
        return false;
    }
    item.setText(rogner(description));
    item.setData(code, ROLE_CODE);
    terminer();
    return true;
}

void TFormActCategorie::signaler(VerifCategorie verif)
{
    switch (verif) {
    case VerifCategorie::DescriptionVide:
        afficherMessage(
            QStringLiteral("Saisissez la description de la catégorie s'il vous plait"), genre::Information, bouton::Ok);
        break;
    case VerifCategorie::CaractereControle:
        afficherMessage(texteCaractereControle(), genre::Information, bouton::Ok);
        break;
    case VerifCategorie::TexteTropLong:
        afficherMessage(QStringLiteral("La description ne doit pas dépasser %1 caractères").arg(LONGUEUR_TEXTE_MAX),
                        genre::Information,
                        bouton::Ok);
        break;
    case VerifCategorie::DescriptionPrise:
        afficherMessage(QStringLiteral("Cette catégorie existe déjà"), genre::Information, bouton::Ok);
        break;
    // Here the row is given up and the grid reloaded, so the caller's reprendreLigne finds the
    // browsing state and does nothing.
    case VerifCategorie::CategorieDisparue:
        afficherMessage(
            QStringLiteral("Cette catégorie n'existe plus dans la base de données"), genre::Information, bouton::Ok);
        // Nothing left to rename: the grid shows the table as it is.
        abandonner();
        charger();
        break;
    case VerifCategorie::Ok:
        break;
    }
}

int TFormActCategorie::codeCourant() const
{
    const int ligne = ligneCourante(*m_grille);
    if (ligne < 0)
        return -1;
    const QVariant code = m_modele->item(ligne)->data(ROLE_CODE);
    // A row added and not yet written has no counter and yields -1.
    return code.isValid() ? code.toInt() : -1;
}

void TFormActCategorie::ajouter()
{
    if (!enregistrerLigne())
        return;
    // The new empty row goes at the end of the grid and opens at once.
    m_modele->appendRow(new QStandardItem());
    editer(m_modele->rowCount() - 1, Etat::Ajout);
}

void TFormActCategorie::modifier()
{
    // Nothing opens without a current row or on a row not yet written.
    if (!enregistrerLigne() || codeCourant() < 0)
        return;
    editer(ligneCourante(*m_grille), Etat::Modification);
}

void TFormActCategorie::confirmer()
{
    if (!enregistrerLigne())
        reprendreLigne();
}

void TFormActCategorie::annuler()
{
    abandonner();
}

void TFormActCategorie::eliminer()
{
    // Deleting the row being added is abandoning it.
    const bool ajout = m_etat == Etat::Ajout;
    // Any open rename is undone and any addition removed before deciding; deleting a row being
    // added ends here.
    abandonner();
    if (ajout)
        return;
    const int code = codeCourant();
    if (code < 0)
        return;
    const TCatalogue catalogue;
    // Counted only to warn; the articles keep their rows.
    const qint64 articles = catalogue.articlesDeCategorie(code);
    QString question
        = QStringLiteral("Supprimer la catégorie %1 ?").arg(m_modele->item(ligneCourante(*m_grille))->text());
    if (articles > 0)
        question += QStringLiteral("\n%1 article(s) la portent : ils n'auront plus de catégorie jusqu'à leur prochaine "
                                   "modification.")
                        .arg(articles);
    if (afficherMessage(question, genre::Confirmation, bouton::Oui | bouton::Non) != resultat::Oui)
        return;
    // Taken before the reload so that a nearby row can be selected afterwards: deleting row 4 of 5
    // leaves 4 rows and selects min(4, 3) = 3.
    const int ligne = ligneCourante(*m_grille);
    catalogue.supprimerCategorie(code);
    charger();
    if (m_modele->rowCount() > 0)
        choisirLigne(*m_grille, std::min(ligne, m_modele->rowCount() - 1));
}

void TFormActCategorie::actualiser()
{
    if (!enregistrerLigne())
        return;
    // The category that was current stays selected after the reload.
    charger(codeCourant());
}

void TFormActCategorie::sBitBtn_printClick()
{
    // An empty table gives a message instead of an empty report.
    if (TCatalogue().nombreCategories() == 0) {
        afficherMessage(QStringLiteral("Pas de catégorie dans la base de données "), genre::Information, bouton::Ok);
        return;
    }
    rapportListeCategories();
}

} // namespace talvex
