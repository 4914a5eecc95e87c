/*
 * Builds the screens that review past sales and supplies, with one set of code for both kinds,
 * driven by the `DescriptionRevue` returned by `ventes()` or `approvisionnements()`.
 * `TModeleMouvements` lists the movements, and `TModeleLignesMouvement` holds the lines of the one
 * that is current. `TFenetreRevue` links three parts: the current movement number fills the lines
 * grid, and the current line fills the article panel. `m_numeroAffiche` records which movement the
 * lines show, and setting it to -1 forces a refill. Corrections and deletions go through
 * `TCorrectionsMouvements`, whose `IssueCorrection` result `messageCorrection` turns into text.
 * `adopter` must run before searching or correcting a line, because those steps use the correction
 * and search windows it stores.
 */
#include "sales/fenetresrevue.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/montants.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grilles.h"
#include "kit/grouperadio.h"
#include "kit/messages.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace talvex {

namespace {

// Background of the total column in both grids: the `Montant` column of the movements and column 3
// of the lines.
const QColor VERT_CLAIR(192, 220, 192);

// An invalid date gives an empty cell. `data()` also blanks the user and amount of such a row, so
// only its number shows.
QString texteDate(const QDateTime& date)
{
    return date.isValid() ? date.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString utf8(const char* texte)
{
    return QString::fromUtf8(texte);
}

} // namespace

// The description for sales, built once on first call and then returned by reference. Its braces
// fill `DescriptionRevue` in member order, so each value must stay in its slot.
const DescriptionRevue& DescriptionRevue::ventes()
{
    // Sales set `false` for the price panel, so the article panel shows the purchase price under
    // "Prix Achat:". Their line questions take `Ok` as agreement and the movement question takes
    // `Oui`. The empty text after the questions means no message follows the deletion of a sale.
    static const DescriptionRevue d {
        GenreMouvement::Vente,
        "Form_Vente_mod",
        utf8("Gestion des ventes effectuées"),
        {1055, 630},
        QStringLiteral("&Vente"),
        "DBGrid_Vente",
        QStringLiteral("Liste des ventes"),
        {77, 128, 112, 120},
        {utf8("Première vente"),
         utf8("Vente antérieure"),
         QStringLiteral("Prochaine vente"),
         utf8("Dernière vente"),
         utf8("Actualiser les données")},
        "sbtnDelete_vente",
        utf8("Cliquez pour supprimer la vente selectionnée"),
        "sbtnfind_Vente",
        utf8("Cliquez pour cherhcer une vente"),
        QStringLiteral("&Detail des ventes"),
        {QStringLiteral("Code"), utf8("Quantité"), QStringLiteral("P.Vente Uni."), QStringLiteral("Prix total")},
        {109, 107, 126, 160},
        utf8("Listes articles inclus dans une vente"),
        {QStringLiteral("Premier article"),
         utf8("Article antérieur"),
         QStringLiteral("Prochain article"),
         QStringLiteral("Dernier article"),
         QStringLiteral("Modifier l'article"),
         QStringLiteral("Cancel edit"),
         utf8("Actualiser les données")},
        utf8("Cliquez pour supprimer l'article selectionné"),
        QStringLiteral("Prix Achat:"),
        false,
        QStringLiteral("Chercher Vente"),
        QStringLiteral("Supprimer Vente"),
        {utf8("Voulez-vous eliminer la vente n° %1?"), genre::Confirmation, bouton::Oui | bouton::Non, resultat::Oui},
        {utf8("Si vous supprimez cet article, cette vente sera supprimé aussi!"),
         genre::Information,
         bouton::Ok | bouton::Annuler,
         resultat::Ok},
        {QStringLiteral("Voulez-vous supprimer cet article?"),
         genre::Confirmation,
         bouton::Ok | bouton::Annuler,
         resultat::Ok},
        {},
        "Form_vente_mod_art",
        QStringLiteral("Modification de la vente des articles"),
        {418, 340},
        QStringLiteral("Detail de l'article"),
        QStringLiteral("&Enregistrer"),
        utf8("Saisissez la quantité de l'article s'il vous plait"),
        QStringLiteral("Saisissez le prix de vente unitaire s'il vous plait"),
        utf8("Modification éffectuée avec succès"),
        "Form_Find_Vente",
        QStringLiteral("Recherche des ventes"),
        {235, 168},
        QStringLiteral("Saisissez le numero d'une vente s'il vous plait"),
        utf8("Vente non trouvée"),
    };
    return d;
}

// The description for supplies, built once like `ventes()`, with the same member order.
const DescriptionRevue& DescriptionRevue::approvisionnements()
{
    // Supplies set `true` for the price panel, so the article panel shows the sale price. All
    // three questions offer Non and Ok and agree on Ok. A success message follows the deletion of
    // a supply.
    static const DescriptionRevue d {
        GenreMouvement::Approvisionnement,
        "Form_approv_mod",
        QStringLiteral("Gestion des approvisionnements"),
        {1054, 588},
        QStringLiteral("&Approvisionnement"),
        "DBGrid_Approv",
        utf8("Liste des approvisionnement éffectués"),
        {77, 128, 112, 120},
        {QStringLiteral("premier"),
         utf8("antérieur"),
         QStringLiteral("suivant"),
         QStringLiteral("dernier"),
         utf8("actualiser les données")},
        "sbtnDelete_appr",
        utf8("Cliquez pour éliminer l'approvisionnement choisi"),
        "sbtnfind_approv",
        QStringLiteral("Cliquez pour chercher un approvisionnement"),
        QStringLiteral("&Detail d'approvisionnement"),
        {QStringLiteral("Code"),
         QStringLiteral("Nombre"),
         QStringLiteral("P.Achat Uni."),
         QStringLiteral("Prix total")},
        {121, 91, 148, 137},
        QStringLiteral("Liste des articles inclus dans un approvisionnement"),
        {QStringLiteral("premier"),
         utf8("antérieur"),
         QStringLiteral("suivant"),
         QStringLiteral("dernier"),
         QStringLiteral("Modifier"),
         QStringLiteral("annuler la modification"),
         utf8("actualiser les données")},
        utf8("Cliquez pour éliminer l'article choisi de l'approvisionnement"),
        QStringLiteral("Prix Vente:"),
        true,
        QStringLiteral("Chercher approvisionnement"),
        QStringLiteral("Supprimer approvisionnement"),
        {QStringLiteral("Voulez-vous eliminer l'approvisionnement %1?"),
         genre::Personnalise,
         bouton::Non | bouton::Ok,
         resultat::Ok},
        {utf8("Si vous supprimez cet article cet approvisionnement sera supprimé aussi"),
         genre::Personnalise,
         bouton::Non | bouton::Ok,
         resultat::Ok},
        {QStringLiteral("Voulez-vous supprimer cet article de l'approisionnement ?"),
         genre::Personnalise,
         bouton::Non | bouton::Ok,
         resultat::Ok},
        utf8("Approvisionnement éliminé avec succès"),
        "Form_approv_mod_art",
        utf8("Modification du prix et quantité de l'article dans l'approvisionnement"),
        {418, 337},
        QStringLiteral("Detail de l'article dans l'approvisionnement"),
        QStringLiteral("&Accepter"),
        utf8("Saisissez la quantité d'approvisionnement s'il vous plait"),
        QStringLiteral("Saisissez le prix d'achat unitaire d'approvisionnement s'il vous plait"),
        utf8("Modification effectuée avec succès"),
        "Form_Find_approv",
        QStringLiteral("Recherche d'approvisionnement"),
        {247, 161},
        QStringLiteral("Saisissez le numero d'un approvisionnement s'il vous plait"),
        utf8("Approvisionnement non trouvé"),
    };
    return d;
}

// Turns a correction result into the message to show. `saisi` is placed where a text has `%1`.
// `Effectuee` and `MouvementSupprime` give an empty string, because callers do not report them as
// errors.
QString messageCorrection(const DescriptionRevue& description, IssueCorrection issue, const QString& saisi)
{
    // Chooses the sale or supply wording for the vanished-row message.
    const bool vente = description.genre == GenreMouvement::Vente;
    switch (issue) {
    case IssueCorrection::QuantiteInvalide:
        return description.quantiteManquante;
    case IssueCorrection::PrixInvalide:
        return description.prixManquant;
    case IssueCorrection::PrixNonEntier:
        // For example, a typed "1500,5" gives the message with « 1500,5 » quoted.
        return utf8("Le prix de vente unitaire « %1 » n'est pas un nombre entier de FCFA : tapez-le sans décimales.")
            .arg(saisi);
    case IssueCorrection::PrixNonNombre:
        return utf8("Le prix d'achat unitaire « %1 » n'est pas un nombre : tapez-le en chiffres, avec une virgule "
                    "avant les décimales (par exemple 1500,5).")
            .arg(saisi);
    case IssueCorrection::QuantiteTropGrande:
        return texteBorne(Borne::QuantiteTropGrande);
    case IssueCorrection::PrixTropGrand:
        return texteBorne(Borne::PrixTropGrand);
    case IssueCorrection::MontantTropGrand:
        return texteBorne(Borne::MontantTropGrand);
    // Both vanished cases share one text. The callers reload the list afterwards, which is what
    // the text announces.
    case IssueCorrection::LigneIntrouvable:
    case IssueCorrection::MouvementIntrouvable:
        return vente ? utf8("Cette vente ou cette ligne n'existe plus : elle a été supprimée depuis un autre poste. "
                            "La liste des ventes est actualisée.")
                     : utf8("Cet approvisionnement ou cette ligne n'existe plus : il a été supprimé depuis un autre "
                            "poste. La liste des approvisionnements est actualisée.");
    case IssueCorrection::DateInvalide:
        return utf8("« %1 » n'est pas une date : tapez-la sous la forme jj/mm/aaaa. Rien n'a été enregistré.")
            .arg(saisi);
    case IssueCorrection::MontantInvalide:
        return utf8("« %1 » n'est pas un montant : tapez-le en chiffres. Rien n'a été enregistré.").arg(saisi);
    case IssueCorrection::TotalTropGrand:
        // The ceiling comes from `MONTANT_MAX` and is shown with its digits grouped by '.'.
        return utf8("Le montant ne peut pas dépasser %1 FCFA. Rien n'a été enregistré.")
            .arg(texteGroupe(MONTANT_MAX, QLatin1Char('.')));
    case IssueCorrection::UtilisateurInvalide:
        return utf8("« %1 » n'est pas un code d'utilisateur : tapez un nombre entier. Rien n'a été enregistré.")
            .arg(saisi);
    case IssueCorrection::Effectuee:
    case IssueCorrection::MouvementSupprime:
        break;
    }
    // Reached only by the two non-error results.
    return {};
}

// --- Models -----------------------------------------------------------------------------

TModeleMouvements::TModeleMouvements(GenreMouvement genre, QObject* parent)
    : QAbstractTableModel(parent)
    , m_liste(std::make_unique<TListeMouvements>(genre, TDataModule_TALVEX::courant()))
{
}

// The reset brackets the read so that views drop every cached row; the row count may change in
// between.
void TModeleMouvements::recharger()
{
    beginResetModel();
    m_liste->lire();
    endResetModel();
}

// Asks the list to drop its data for that row, then signals every column of the row as changed so
// views call `data()` again. The row count stays the same, so a reset is not needed.
void TModeleMouvements::relire(int ligne)
{
    m_liste->oublier(ligne);
    emit dataChanged(index(ligne, 0), index(ligne, NombreColonnes - 1));
}

// A flat table: a valid parent has no children.
int TModeleMouvements::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_liste->nombre();
}

int TModeleMouvements::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NombreColonnes;
}

// The display and edit roles give the same text. `setData` relies on this to spot an edit that
// changed nothing.
QVariant TModeleMouvements::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const RangeeMouvement& r = m_liste->rangee(index.row());
        switch (index.column()) {
        case Numero:
            return QString::number(r.numero);
        case Date:
            return texteDate(r.date);
        case Utilisateur:
            return r.date.isValid() ? QString::number(r.utilisateur) : QString();
        default:
            // The default case covers the amount column.
            return r.date.isValid() ? texteMontant(r.montant) : QString();
        }
    }
    // Dates are centred, and numbers and amounts are aligned right.
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment(index.column() == Date ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        return index.column() == Montant ? QVariant(QBrush(VERT_CLAIR)) : QVariant();
    default:
        return {};
    }
}

QVariant TModeleMouvements::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Headers are taken by section number, so their order must match the column order used in
    // `data()`.
    static const QStringList ENTETES
        = {utf8("N°"), QStringLiteral("Date"), QStringLiteral("Utilisateur"), QStringLiteral("Montant total")};
    if (orientation != Qt::Horizontal || section < 0 || section >= NombreColonnes)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return ENTETES.at(section);
    if (role == Qt::TextAlignmentRole && section == Numero)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Only the supply grid is editable, in every column except the number. The sales view also sets no
// edit triggers.
Qt::ItemFlags TModeleMouvements::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_liste->genre() == GenreMouvement::Approvisionnement && index.column() != Numero)
        f |= Qt::ItemIsEditable;
    return f;
}

// Accepts only edit-role writes to editable cells. Text equal to what is shown returns false
// without touching the database.
bool TModeleMouvements::setData(const QModelIndex& index, const QVariant& valeur, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString texte = valeur.toString();
    if (texte == data(index, Qt::EditRole).toString())
        return false;
    // One field per column, in header order. The date column and the column before it both map to
    // `Date`.
    static const ChampApprovisionnement CHAMPS[] = {ChampApprovisionnement::Date,
                                                    ChampApprovisionnement::Date,
                                                    ChampApprovisionnement::Utilisateur,
                                                    ChampApprovisionnement::Montant};
    // A temporary corrector applies the edit to the row's movement number. On any other result the
    // window's `refus` callback reports it with the trimmed text, and returning false keeps the
    // old value in the view.
    const IssueCorrection issue
        = TCorrectionsMouvements(m_liste->genre())
              .modifierApprovisionnement(m_liste->numero(index.row()), CHAMPS[index.column()], texte);
    if (issue != IssueCorrection::Effectuee) {
        if (refus)
            refus(issue, texte.trimmed());
        return false;
    }
    // Only the edited row is refreshed.
    relire(index.row());
    return true;
}

// The headers come from the description, and their count sets the column count. `data()` expects
// four columns: code, quantity, unit price and total.
TModeleLignesMouvement::TModeleLignesMouvement(QStringList entetes, QObject* parent)
    : QAbstractTableModel(parent)
    , m_entetes(std::move(entetes))
{
}

// Replaces all lines at once inside a reset, so views rebuild fully.
void TModeleLignesMouvement::remplir(QList<RangeeLigne> lignes)
{
    beginResetModel();
    m_lignes = std::move(lignes);
    endResetModel();
}

// Returns null for any index out of range, including -1 when no row is current. Callers take null
// to mean no line.
const RangeeLigne* TModeleLignesMouvement::ligne(int i) const
{
    return i >= 0 && i < m_lignes.size() ? &m_lignes.at(i) : nullptr;
}

int TModeleLignesMouvement::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lignes.size());
}

int TModeleLignesMouvement::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entetes.size());
}

// Column 3 and any later column show the line's `sousTotal()`. Every cell is aligned right.
QVariant TModeleLignesMouvement::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const RangeeLigne& l = m_lignes.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return l.article;
        case 1:
            return QString::number(l.quantite);
        case 2:
            return texteMontant(l.prix);
        default:
            return texteMontant(l.sousTotal());
        }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        return index.column() == 3 ? QVariant(QBrush(VERT_CLAIR)) : QVariant();
    default:
        return {};
    }
}

QVariant TModeleLignesMouvement::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_entetes.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_entetes.at(section);
    // The first three headers are aligned right like their cells; the total header keeps the
    // default.
    if (role == Qt::TextAlignmentRole && section < 3)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return QAbstractTableModel::headerData(section, orientation, role);
}

// --- Line correction window ---------------------------------------------------------------

TFenetreCorrectionLigne::TFenetreCorrectionLigne(const DescriptionRevue& description, QWidget* parent)
    : QDialog(parent)
    , m_description(description)
    , m_code(champ("sedt_code", false))
    , m_nom(champ("sedt_nom", false))
    , m_description_(champ("sedt_descrip", false))
    , m_categorie(champ("sedt_categ", false))
    , m_quantite(champ("sedt_cant", true))
    , m_prix(champ("sedt_prixachat", true))
    , m_accepter(boutonFenetre("sbtn_acepter", description.texteEnregistrer, {}, this))
    , m_fermer(boutonFenetre("sbtn_fermer", QStringLiteral("&Fermer"), {}, this))
{
    // The object name comes from the description's Latin-1 bytes.
    setObjectName(QString::fromLatin1(description.objetCorrection));
    setWindowTitle(description.titreCorrection);
    fixerTaille(*this, description.tailleCorrection);
    // Only the supply window gets a tooltip and hover hints on its fields.
    const bool approvisionnement = description.genre == GenreMouvement::Approvisionnement;
    if (approvisionnement) {
        setToolTip(description.titreCorrection);
        donnerAide(*m_code, QStringLiteral("Code de l'article"));
        donnerAide(*m_nom, QStringLiteral("Nom de l'article"));
        donnerAide(*m_description_, QStringLiteral("Description de l'article"));
        donnerAide(*m_categorie, utf8("Catégorie de l'articles"));
        donnerAide(*m_quantite, utf8("Quantité de l'article approvisionné"));
        donnerAide(*m_prix, QStringLiteral("Prix d'achat unitaire de l'article"));
    }
    // Digits only; a purchase price may take a point before its decimals.
    accepterTouches(*m_quantite, Touches::Chiffres);
    // The sale price accepts digits only, while the supply purchase price accepts
    // `Touches::Montant`.
    accepterTouches(*m_prix, approvisionnement ? Touches::Montant : Touches::Chiffres);

    // The field labels are the same for both kinds; only the group title and the accept text
    // change.
    auto* groupe = new QGroupBox(description.groupeCorrection, this);
    auto* formulaire = new QFormLayout(groupe);
    formulaire->addRow(QStringLiteral("Code:"), m_code);
    formulaire->addRow(QStringLiteral("Nom:"), m_nom);
    formulaire->addRow(QStringLiteral("Description:"), m_description_);
    formulaire->addRow(utf8("Catégorie:"), m_categorie);
    formulaire->addRow(QStringLiteral("Quant. ap.:"), m_quantite);
    formulaire->addRow(QStringLiteral("P. Achat Uni.:"), m_prix);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(m_accepter);
    boutons->addWidget(m_fermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(groupe);
    colonne->addLayout(boutons);
    creerBarreAide(*this);

    // Enter in the quantity moves to the price, and Enter in the price submits just as the accept
    // button does.
    surEntree(*m_quantite, [this] { m_prix->setFocus(); });
    surEntree(*m_prix, [this] { sbtn_acepterClick(); });
    connect(m_accepter, &QPushButton::clicked, this, &TFenetreCorrectionLigne::sbtn_acepterClick);
    connect(m_fermer, &QPushButton::clicked, this, &QDialog::reject);
    if (approvisionnement) {
        // "&Accepter" waits for a change of the quantity or the price.
        connect(m_quantite, &QLineEdit::textEdited, this, [this] { m_accepter->setEnabled(true); });
        connect(m_prix, &QLineEdit::textEdited, this, [this] { m_accepter->setEnabled(true); });
    }
}

// Builds a field owned by the dialog. Editable fields are aligned right because they hold numbers.
QLineEdit* TFenetreCorrectionLigne::champ(const char* nom, bool modifiable)
{
    auto* c = nomme(new QLineEdit(this), nom);
    c->setReadOnly(!modifiable);
    if (modifiable)
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// Loads one line and runs the dialog modally. It returns true only when `sbtn_acepterClick`
// accepted after a stored correction. A sale can be submitted at once, but a supply waits for a
// typed change, because `textEdited` ignores the `setText` calls above. `m_id` keeps the line for
// the correction.
bool TFenetreCorrectionLigne::corriger(const LigneACorriger& ligne)
{
    m_id = ligne.id;
    m_code->setText(ligne.code);
    m_nom->setText(ligne.nom);
    m_description_->setText(ligne.description);
    m_categorie->setText(ligne.categorie);
    m_quantite->setText(ligne.quantite);
    m_prix->setText(ligne.prix);
    m_accepter->setEnabled(m_description.genre == GenreMouvement::Vente);
    m_quantite->setFocus();
    m_quantite->selectAll();
    return exec() == QDialog::Accepted;
}

void TFenetreCorrectionLigne::sbtn_acepterClick()
{
    // Enter in the price field also lands here, so this check stops an unchanged supply from being
    // submitted.
    if (!m_accepter->isEnabled())
        return;
    // The typed text is parsed first, and the database is touched only if parsing succeeded.
    const CorrectionLigne lu = lireCorrection(m_description.genre, m_quantite->text(), m_prix->text());
    const IssueCorrection issue = lu.issue == IssueCorrection::Effectuee
        ? TCorrectionsMouvements(m_description.genre).corrigerLigne(m_id, lu.quantite, lu.prix)
        : lu.issue;
    // The line or its movement is gone. The dialog is closed first, so `corriger` returns false,
    // and the caller then notices the change in line count.
    if (issue == IssueCorrection::LigneIntrouvable || issue == IssueCorrection::MouvementIntrouvable) {
        reject();
        afficherMessage(messageCorrection(m_description, issue), genre::Avertissement, bouton::Ok);
        return;
    }
    if (issue != IssueCorrection::Effectuee) {
        // Only the price messages quote the typed text, so passing the price field is enough.
        // Focus then returns to the field at fault: the quantity for quantity issues, and the
        // price for all others, the total included.
        afficherMessage(
            messageCorrection(m_description, issue, m_prix->text().trimmed()), genre::Information, bouton::Ok);
        const bool quantite
            = issue == IssueCorrection::QuantiteInvalide || issue == IssueCorrection::QuantiteTropGrande;
        (quantite ? m_quantite : m_prix)->setFocus();
        return;
    }
    // Either way the dialog ends as Accepted. For sales the message appears after the window
    // closes, and for supplies before.
    if (m_description.genre == GenreMouvement::Vente) {
        accept();
        afficherMessage(m_description.correctionFaite, genre::Information, bouton::Ok);
    } else {
        afficherBoite(m_description.correctionFaite);
        accept();
    }
}

void TFenetreCorrectionLigne::keyPressEvent(QKeyEvent* evenement)
{
    // The supply correction window does nothing on Escape.
    if (evenement->key() == Qt::Key_Escape && m_description.genre == GenreMouvement::Approvisionnement) {
        evenement->accept();
        return;
    }
    // Other keys, and Escape for sales, keep the usual dialog behaviour, where Escape rejects.
    QDialog::keyPressEvent(evenement);
}

// --- Search window --------------------------------------------------------------------------

TFenetreRechercheMouvement::TFenetreRechercheMouvement(const DescriptionRevue& description, QWidget* parent)
    : QDialog(parent)
    , m_description(description)
    , m_parametre(new TGroupeRadio(
          "sRadioGroup_parm", QStringLiteral("Parametre"), {utf8("Numéro"), QStringLiteral("Date")}, 2, this))
    , m_numero(nomme(new QLineEdit(this), "sedt_num"))
    , m_date(nomme(new QDateEdit(QDate::currentDate(), this), "sDateEdit_date"))
{
    // The search opens on the number. The date editor stays hidden until the second choice is
    // picked.
    setObjectName(QString::fromLatin1(description.objetRecherche));
    setWindowTitle(description.titreRecherche);
    fixerTaille(*this, description.tailleRecherche);
    donnerAide(*m_parametre, QStringLiteral("Parametre de recherche d'un approvisionnement"));
    donnerAide(*m_date, QStringLiteral("Choisissez la date de l'approvisionnement"));
    m_parametre->setItemIndex(0);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setCalendarPopup(true);
    m_date->hide();
    accepterTouches(*m_numero, Touches::Chiffres);
    auto* rechercher
        = boutonFenetre("sbtnFind", QStringLiteral("Rechercher"), QStringLiteral("Cliquer pour rechercher "), this);
    auto* fermer
        = boutonFenetre("sbtnFermer", QStringLiteral("Fermer"), QStringLiteral("Cliquez pour abandonner"), this);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(m_parametre);
    colonne->addWidget(m_numero);
    colonne->addWidget(m_date);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(rechercher);
    boutons->addWidget(fermer);
    colonne->addLayout(boutons);
    // Choice 0 shows the number field and choice 1 shows the date editor.
    connect(m_parametre, &TGroupeRadio::clic, this, [this](int i) {
        m_numero->setVisible(i == 0);
        m_date->setVisible(i == 1);
    });
    // Only the number field submits on Enter.
    surEntree(*m_numero, [this] { sbtnFindClick(); });
    connect(rechercher, &QPushButton::clicked, this, &TFenetreRechercheMouvement::sbtnFindClick);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty number is refused before searching. A number of spaces passes this check but is trimmed
// to an empty key, which finds nothing. The date is sent as dd/MM/yyyy and read back by the review
// window. The dialog closes only when `trouver` reports a match; with no callback set, every
// search ends in the not-found message.
void TFenetreRechercheMouvement::sbtnFindClick()
{
    const bool parNumero = m_parametre->itemIndex() == 0;
    if (parNumero && m_numero->text().isEmpty()) {
        afficherMessage(m_description.numeroManquant, genre::Information, bouton::Ok);
        m_numero->setFocus();
        return;
    }
    const QString cle = parNumero ? m_numero->text().trimmed() : m_date->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (trouver && trouver(parNumero, cle)) {
        accept();
        return;
    }
    afficherMessage(m_description.introuvable, genre::Information, bouton::Ok);
}

// --- Review window --------------------------------------------------------------------------

namespace {

// A flat tool button with a standard style icon and a hover hint.
QToolButton* boutonNavigateur(QWidget* parent, QStyle::StandardPixmap image, const QString& aide)
{
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(image));
    donnerAide(*b, aide);
    b->setAutoRaise(true);
    return b;
}

// A read-only field of the article panel.
QLineEdit* champArticle(QWidget* parent, const char* nom)
{
    auto* c = nomme(new QLineEdit(parent), nom);
    c->setReadOnly(true);
    return c;
}

using BoutonNavigateur = std::pair<QStyle::StandardPixmap, std::function<void()>>;

// The buttons of a navigator over a grid: first, prior, next and last row, the other
// buttons given, then refresh, with their hints in that order. `choisir` receives the row
// to make current (out of range at either end: the caller keeps it in).
QHBoxLayout* navigateur(QWidget& barre,
                        const QStringList& aides,
                        QTableView& grille,
                        const std::function<void(int)>& choisir,
                        const QList<BoutonNavigateur>& autres,
                        const std::function<void()>& actualiser)
{
    // The moves work on the current row and leave range checks to `choisir`. On row 0, "prior"
    // asks for -1, which the review window clamps to 0. On an empty grid, "last" asks for -1, and
    // `choisir` returns at once.
    QList<BoutonNavigateur> boutons = {
        {QStyle::SP_MediaSkipBackward,
         [choisir] {
             choisir(0);
         }},
        {QStyle::SP_MediaSeekBackward,
         [&grille, choisir] {
             choisir(ligneCourante(grille) - 1);
         }},
        {QStyle::SP_MediaSeekForward,
         [&grille, choisir] {
             choisir(ligneCourante(grille) + 1);
         }},
        {QStyle::SP_MediaSkipForward,
         [&grille, choisir] {
             choisir(grille.model()->rowCount() - 1);
         }},
    };
    // The buttons run: four moves, then the extra ones, then refresh. Hints are matched by index,
    // and a missing hint becomes empty. The lines bar takes 4 + 2 + 1 = 7 hints, and the movements
    // bar takes 5.
    boutons << autres << BoutonNavigateur {QStyle::SP_BrowserReload, actualiser};
    auto* rangee = new QHBoxLayout(&barre);
    rangee->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < boutons.size(); ++i) {
        auto* b = boutonNavigateur(&barre, boutons.at(i).first, aides.value(i));
        // The bar is the connection context, so each action drops when the bar is destroyed. The
        // lambdas hold the grid by reference, so the grid must live as long as the bar.
        QObject::connect(b, &QToolButton::clicked, &barre, boutons.at(i).second);
        rangee->addWidget(b);
    }
    rangee->addStretch();
    return rangee;
}

// Single-row selection with a fixed row height of 21 and no row header. The given widths apply to
// the first columns in order, and the last column stretches.
void preparerGrilleRevue(QTableView& grille, const QList<int>& largeurs, const QString& aide)
{
    grille.setSelectionBehavior(QAbstractItemView::SelectRows);
    grille.setSelectionMode(QAbstractItemView::SingleSelection);
    grille.verticalHeader()->setDefaultSectionSize(21);
    grille.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grille.verticalHeader()->hide();
    grille.horizontalHeader()->setHighlightSections(false);
    grille.horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < largeurs.size(); ++i)
        grille.setColumnWidth(i, largeurs.at(i));
    donnerAide(grille, aide);
}

} // namespace

// Both models are owned by the window. `m_rangeeBoutons` and `m_racourcis` stay null until
// `construire` sets them. The popup starts with only "Fermer", and every later entry is inserted
// above it.
TFenetreRevue::TFenetreRevue(const DescriptionRevue& description, QWidget* parent)
    : QDialog(parent)
    , m_description(description)
    , m_mouvements(new TModeleMouvements(description.genre, this))
    , m_lignes(new TModeleLignesMouvement(description.colonnesLignes, this))
    , m_grilleMouvements(nomme(new QTableView(this), description.grilleMouvements))
    , m_grilleLignes(nomme(new QTableView(this), "DBGrid_Detail"))
    , m_rangeeBoutons(nullptr)
    , m_racourcis(nullptr)
    , m_popup(new QMenu(this))
    , m_fermerPopup(m_popup->addAction(QStringLiteral("&Fermer"), this, &QDialog::reject))
    , m_nom(champArticle(this, "sedt_nom"))
    , m_descriptionArticle(champArticle(this, "sedt_desc"))
    , m_categorie(champArticle(this, "sedt_categ"))
    , m_prix(champArticle(this, "sedt_prixvente"))
    , m_stock(champArticle(this, "sedtstock"))
    , m_stockMin(champArticle(this, "sedtstkmin"))
{
    setObjectName(QString::fromLatin1(description.objet));
    setWindowTitle(description.titre);
    fixerTaille(*this, description.taille);
    // Runs after the initialisers, because it needs the popup, its "Fermer" entry and the article
    // fields.
    construire();
    // Reports a refused edit of the supply grid made in the model's `setData`.
    m_mouvements->refus = [this](IssueCorrection issue, const QString& saisi) {
        afficherMessage(messageCorrection(m_description, issue, saisi), genre::Avertissement, bouton::Ok);
    };
}

void TFenetreRevue::construire()
{
    const QFont gras = policeGras(13);
    auto* barre = new QMenuBar(this);
    m_racourcis = barre->addMenu(QStringLiteral("Racourcis"));
    auto* fermer = barre->addAction(QStringLiteral("&Fermer"));
    connect(fermer, &QAction::triggered, this, &QDialog::reject);

    // Sales or supplies.
    auto* groupeMouvements = new QGroupBox(m_description.groupeMouvements, this);
    groupeMouvements->setFont(gras);
    m_grilleMouvements->setModel(m_mouvements);
    m_grilleMouvements->setFont(gras);
    preparerGrilleRevue(*m_grilleMouvements, m_description.largeursMouvements, m_description.aideGrilleMouvements);
    // A supply grid starts editing on double-click or on any key, while the sales grid never
    // edits.
    if (m_description.genre == GenreMouvement::Approvisionnement)
        m_grilleMouvements->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                            | QAbstractItemView::AnyKeyPressed);
    else
        m_grilleMouvements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* navMouvements = nomme(new QWidget(groupeMouvements), "sDBNavigator_Approv");
    // The movements bar has no extra buttons. Its row is kept so that `ajouterBouton` can append
    // delete and search after refresh.
    auto* rangeeNav = navigateur(
        *navMouvements,
        m_description.aidesNavigateurMouvements,
        *m_grilleMouvements,
        [this](int ligne) { choisirMouvement(ligne); },
        {},
        [this] { actualiser(); });
    m_rangeeBoutons = rangeeNav;
    // Must come after `navigateur`, because `ajouterBouton` appends to `m_rangeeBoutons`.
    auto* supprimer = ajouterBouton(m_description.boutonSupprimerMouvement,
                                    m_description.aideSupprimerMouvement,
                                    style()->standardIcon(QStyle::SP_TrashIcon));
    connect(supprimer, &QPushButton::clicked, this, &TFenetreRevue::supprimerMouvement);
    auto* chercherBouton = ajouterBouton(m_description.boutonChercher,
                                         m_description.aideChercher,
                                         style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(chercherBouton, &QPushButton::clicked, this, &TFenetreRevue::chercher);
    auto* colonneM = new QVBoxLayout(groupeMouvements);
    colonneM->addWidget(m_grilleMouvements);
    colonneM->addWidget(navMouvements);

    // Lines.
    auto* groupeLignes = new QGroupBox(m_description.groupeLignes, this);
    groupeLignes->setFont(gras);
    m_grilleLignes->setModel(m_lignes);
    m_grilleLignes->setFont(gras);
    m_grilleLignes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preparerGrilleRevue(*m_grilleLignes, m_description.largeursLignes, m_description.aideGrilleLignes);
    // A bar code of 13 digits is read whole.
    m_grilleLignes->setColumnWidth(
        0,
        std::max(m_grilleLignes->columnWidth(0),
                 QFontMetrics(gras).horizontalAdvance(QStringLiteral("0").repeated(13)) + 16));
    auto* navLignes = nomme(new QWidget(groupeLignes), "sDBNavigator_Detail");
    // The lines bar adds "modify line" and a cancel button whose action is empty. The
    // delete-article button goes after refresh.
    auto* rangeeLignes = navigateur(
        *navLignes,
        m_description.aidesNavigateurLignes,
        *m_grilleLignes,
        [this](int ligne) { choisirLigne(ligne); },
        {{QStyle::SP_FileDialogDetailedView,
          [this] {
              modifierLigne();
          }},
         {QStyle::SP_DialogCancelButton,
          [] {
          }}},
        [this] { actualiser(); });
    auto* supprimerArticle
        = nomme(new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), {}, navLignes), "sbtn_del_art");
    supprimerArticle->setAutoDefault(false);
    donnerAide(*supprimerArticle, m_description.aideSupprimerLigne);
    connect(supprimerArticle, &QPushButton::clicked, this, &TFenetreRevue::supprimerLigne);
    rangeeLignes->addWidget(supprimerArticle);
    auto* colonneL = new QVBoxLayout(groupeLignes);
    colonneL->addWidget(m_grilleLignes);
    colonneL->addWidget(navLignes);

    // Article.
    auto* groupeArticle = new QGroupBox(QStringLiteral("Information sur l'article"), this);
    groupeArticle->setFont(gras);
    auto* formulaire = new QFormLayout(groupeArticle);
    formulaire->addRow(QStringLiteral("Nom:"), m_nom);
    formulaire->addRow(QStringLiteral("Description:"), m_descriptionArticle);
    formulaire->addRow(utf8("Catégorie:"), m_categorie);
    formulaire->addRow(m_description.libellePrixArticle, m_prix);
    formulaire->addRow(QStringLiteral("Stock:"), m_stock);
    formulaire->addRow(QStringLiteral("Stock min.:"), m_stockMin);

    // The lines take three parts of the bottom width and the article panel two; the top and bottom
    // get equal height.
    auto* bas = new QHBoxLayout;
    bas->addWidget(groupeLignes, 3);
    bas->addWidget(groupeArticle, 2);
    auto* colonne = new QVBoxLayout(this);
    colonne->setMenuBar(barre);
    colonne->addWidget(groupeMouvements, 1);
    colonne->addLayout(bas, 1);
    auto* statut = creerBarreAide(*this);
    colonne->addWidget(statut);

    // Each entry goes both into the "Racourcis" menu with its shortcut and into the right-click
    // popup without one.
    ajouterEntree(m_description.menuChercher, QKeySequence(QStringLiteral("Ctrl+F")), [this] { chercher(); });
    ajouterEntree(m_description.menuSupprimerMouvement, QKeySequence(QStringLiteral("Shift+Del")), [this] {
        supprimerMouvement();
    });
    ajouterEntree(
        QStringLiteral("Modifier detail article"), QKeySequence(QStringLiteral("Ctrl+M")), [this] { modifierLigne(); });
    ajouterEntree(
        QStringLiteral("Supprimer article"), QKeySequence(QStringLiteral("Ctrl+Del")), [this] { supprimerLigne(); });

    // A change of current row drives the detail panes. `mouvementChange` does nothing if the
    // movement number is unchanged.
    connect(m_grilleMouvements->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        mouvementChange();
    });
    connect(
        m_grilleLignes->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ligneChangee(); });
    // Only supplies open the correction from the lines grid by Enter or double-click; sales use
    // the button or the menu.
    if (m_description.genre == GenreMouvement::Approvisionnement) {
        surEntree(*m_grilleLignes, [this] { modifierLigne(); });
        connect(m_grilleLignes, &QTableView::doubleClicked, this, [this] { modifierLigne(); });
    }
}

// Must be called before `chercher` or `modifierLigne`, which use these pointers without checking
// them. Also routes the search window's lookups to this window.
void TFenetreRevue::adopter(TFenetreCorrectionLigne& correction, TFenetreRechercheMouvement& recherche)
{
    m_correction = &correction;
    m_recherche = &recherche;
    m_recherche->trouver = [this](bool parNumero, const QString& cle) {
        return trouverMouvement(parNumero, cle);
    };
}

// Appends to the movements bar. `autoDefault` is off so that Enter elsewhere does not press it.
QPushButton* TFenetreRevue::ajouterBouton(const char* nom, const QString& aide, const QIcon& icone)
{
    auto* b = nomme(new QPushButton(icone, {}, this), nom);
    b->setAutoDefault(false);
    donnerAide(*b, aide);
    m_rangeeBoutons->addWidget(b);
    return b;
}

// The shortcut is kept on the menu entry alone, and the popup gets a copy with no shortcut. The
// first connect copies the action, and the second takes it over.
QAction*
TFenetreRevue::ajouterEntree(const QString& libelle, const QKeySequence& raccourci, std::function<void()> action)
{
    auto* entree = m_racourcis->addAction(libelle);
    entree->setShortcut(raccourci);
    connect(entree, &QAction::triggered, this, action);
    auto* sansRaccourci = new QAction(libelle, m_popup);
    connect(sansRaccourci, &QAction::triggered, this, std::move(action));
    m_popup->insertAction(m_fermerPopup, sansRaccourci);
    return entree;
}

// The popup opens for right-clicks that reach the window itself.
void TFenetreRevue::contextMenuEvent(QContextMenuEvent* evenement)
{
    m_popup->popup(evenement->globalPos());
}

// Reloads each time the program shows the window, but not when the window system alone shows it
// again.
void TFenetreRevue::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    if (!evenement->spontaneous())
        actualiser();
}

// 0 means no current movement, for example at row -1 or on an empty list. Callers treat 0 as
// "none".
qint64 TFenetreRevue::numeroCourant() const
{
    const int ligne = ligneCourante(*m_grilleMouvements);
    return ligne >= 0 && ligne < m_mouvements->rowCount() ? m_mouvements->liste().numero(ligne) : 0;
}

// Keeps the same movement selected across the reload by its number, or falls back to the first
// row. For example, movement 57 on row 3 that moves to row 5 is reselected on row 5. Resetting
// `m_numeroAffiche` forces the lines to refill even if the number stays the same.
void TFenetreRevue::actualiser()
{
    const qint64 numero = numeroCourant();
    m_numeroAffiche = -1;
    m_mouvements->recharger();
    const int position = numero ? m_mouvements->liste().position(numero) : -1;
    choisirMouvement(position >= 0 ? position : 0);
    // `choisirMouvement` returns early on an empty list, so the lines and article are cleared here
    // instead.
    if (m_mouvements->rowCount() == 0)
        mouvementChange();
}

// Clamps into range; with 10 rows, a request for 12 selects row 9 and -1 selects row 0.
void TFenetreRevue::choisirMouvement(int ligne)
{
    const int n = m_mouvements->rowCount();
    if (n == 0)
        return;
    talvex::choisirLigne(*m_grilleMouvements, std::clamp(ligne, 0, n - 1));
    mouvementChange();
}

// Same clamping for the lines grid, followed by an article refresh.
void TFenetreRevue::choisirLigne(int ligne)
{
    const int n = m_lignes->rowCount();
    if (n == 0)
        return;
    talvex::choisirLigne(*m_grilleLignes, std::clamp(ligne, 0, n - 1));
    ligneChangee();
}

// Refills the lines only when the movement number changes. Number 0 gives no lines. The first line
// is made current, and the article panel is always refreshed, which also clears it when there are
// no lines.
void TFenetreRevue::mouvementChange()
{
    const qint64 numero = numeroCourant();
    if (numero == m_numeroAffiche)
        return;
    m_numeroAffiche = numero;
    m_lignes->remplir(numero ? m_mouvements->liste().lignes(numero) : QList<RangeeLigne> {});
    if (m_lignes->rowCount() > 0)
        talvex::choisirLigne(*m_grilleLignes, 0);
    ligneChangee();
}

void TFenetreRevue::ligneChangee()
{
    // With no current line, `ligne()` gives null, and the empty code clears the panel.
    const RangeeLigne* ligne = m_lignes->ligne(ligneCourante(*m_grilleLignes));
    afficherArticle(ligne ? ligne->article : QString());
}

// Every field is cleared first, so nothing from the previous article remains. An unknown code
// shows only a note in the name field. The category description is looked up only for a non-empty
// code. `panneauPrixVente` picks the sale or the purchase price.
void TFenetreRevue::afficherArticle(const QString& code)
{
    for (QLineEdit* c : {m_nom, m_descriptionArticle, m_categorie, m_prix, m_stock, m_stockMin})
        c->clear();
    if (code.isEmpty())
        return;
    const TAccesDonneesuite acces;
    const auto article = acces.getArticleParCode(code);
    if (!article) {
        m_nom->setText(utf8("(article absent du catalogue)"));
        return;
    }
    m_nom->setText(article->nom);
    m_descriptionArticle->setText(article->description);
    if (!article->categorie.isEmpty())
        m_categorie->setText(acces.getCategorieParCode(article->categorie).description);
    m_prix->setText(texteMontant(m_description.panneauPrixVente ? article->prixvente : article->prixachat));
    m_stock->setText(QString::number(article->cantstock));
    m_stockMin->setText(QString::number(article->cantstockmin));
}

bool TFenetreRevue::trouverMouvement(bool parNumero, const QString& cle)
{
    const TListeMouvements& liste = m_mouvements->liste();
    int position = -1;
    // For example, "012" reads as 12, but "12" differs from "012", so nothing is found.
    if (parNumero) {
        bool ok = false;
        const qint64 numero = cle.toLongLong(&ok);
        // The number as written in decimal: "012" is not sale 12.
        if (ok && QString::number(numero) == cle)
            position = liste.position(numero);
    } else {
        // Selects the first movement of the typed day, as the list reports it.
        position = liste.premierDuJour(lireDateSaisie(cle));
    }
    // On a miss the last row is selected, and false keeps the search window open with the
    // not-found message.
    choisirMouvement(position >= 0 ? position : m_mouvements->rowCount() - 1);
    return position >= 0;
}

void TFenetreRevue::chercher()
{
    // On success the search callback has already selected the movement before the dialog closes.
    m_recherche->exec();
}

void TFenetreRevue::apresChangement(qint64 numero)
{
    const int position = m_mouvements->liste().position(numero);
    if (position >= 0)
        m_mouvements->relire(position);
    m_numeroAffiche = -1;
    const int ligne = ligneCourante(*m_grilleLignes);
    mouvementChange();
    choisirLigne(ligne);
}

// Reports the vanished row, then reloads everything.
void TFenetreRevue::signalerDisparu(IssueCorrection issue)
{
    afficherMessage(messageCorrection(m_description, issue), genre::Avertissement, bouton::Ok);
    actualiser();
}

// Name, description and category come from the article panel, which shows the current line's
// article.
void TFenetreRevue::modifierLigne()
{
    const RangeeLigne* ligne = m_lignes->ligne(ligneCourante(*m_grilleLignes));
    if (!ligne)
        return;
    const qint64 numero = numeroCourant();
    const LigneACorriger aCorriger {ligne->id,
                                    ligne->article,
                                    m_nom->text(),
                                    m_descriptionArticle->text(),
                                    m_categorie->text(),
                                    QString::number(ligne->quantite),
                                    texteMontant(ligne->prix)};
    // If the correction was refused or closed, the database line count is compared with the grid.
    // A difference means the movement changed elsewhere, while a plain close leaves the counts
    // equal.
    const bool corrigee = m_correction->corriger(aCorriger);
    if (corrigee)
        apresChangement(numero);
    else if (TCorrectionsMouvements(m_description.genre).nombreLignes(numero) != m_lignes->rowCount())
        actualiser(); // refused because the sale or supply changed elsewhere
}

void TFenetreRevue::supprimerLigne()
{
    const RangeeLigne* ligne = m_lignes->ligne(ligneCourante(*m_grilleLignes));
    if (!ligne)
        return;
    const qint64 numero = numeroCourant();
    const TCorrectionsMouvements corrections(m_description.genre);
    // When only one line remains, the stronger question is used, because deleting it removes the
    // whole movement.
    const QuestionRevue& q
        = m_lignes->rowCount() == 1 ? m_description.supprimerSeuleLigne : m_description.supprimerLigne;
    // The answer must equal the description's agreeing button; any other answer cancels.
    if (afficherMessage(q.texte, q.genre, q.boutons) != q.accord)
        return;
    // `Effectuee` refreshes this movement. `MouvementSupprime` means the movement went with its
    // last line, so the list reloads. Any other result reports a vanished row.
    const IssueCorrection issue = corrections.supprimerLigne(ligne->id);
    switch (issue) {
    case IssueCorrection::Effectuee:
        apresChangement(numero);
        break;
    case IssueCorrection::MouvementSupprime:
        actualiser();
        break;
    default:
        signalerDisparu(issue);
    }
}

void TFenetreRevue::supprimerMouvement()
{
    // 0 means nothing is selected. The number fills `%1` of the question.
    const qint64 numero = numeroCourant();
    if (numero == 0)
        return;
    const QuestionRevue& q = m_description.supprimerMouvement;
    if (afficherMessage(q.texte.arg(numero), q.genre, q.boutons) != q.accord)
        return;
    const IssueCorrection issue = TCorrectionsMouvements(m_description.genre).supprimerMouvement(numero);
    if (issue != IssueCorrection::Effectuee) {
        signalerDisparu(issue);
        return;
    }
    // The same row index is reselected after the reload, so the next movement moves into place.
    // For example, deleting the last of 10 rows leaves 9, and row 9 clamps to 8. An empty list
    // needs the explicit `mouvementChange` to clear the lines.
    const int ligne = ligneCourante(*m_grilleMouvements);
    m_mouvements->recharger();
    m_numeroAffiche = -1;
    choisirMouvement(ligne);
    if (m_mouvements->rowCount() == 0)
        mouvementChange();
    // Only supplies have a success text; for sales it is empty and no message shows.
    if (!m_description.mouvementSupprime.isEmpty())
        afficherMessage(m_description.mouvementSupprime, genre::Information, bouton::Ok);
}

} // namespace talvex
