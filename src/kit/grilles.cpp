/*
 * Sets up the cart and picker grids and tracks who moved their current row. preparerGrille
 * installs a TDessinCellules delegate owned by the grid. ChoixParProgramme sets a dynamic property
 * on the grid for its lifetime, and choisirLigne moves the row under one. The row-change handler
 * of surClicGrille reads that property, so the program's own moves are skipped and only the user's
 * clicks and key moves run the action.
 */
#include "kit/grilles.h"

#include "kit/controles.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include <utility>

namespace talvex {

namespace {

// The property a grid carries while the program moves its current row.
const char* const CHOIX_PAR_PROGRAMME = "choixParProgramme";

// The cells of the sale windows' grids: bold black text on the window background, one
// column in green; the selected row in white regular text on navy. Figures are drawn
// against the right edge, names 5 pixels from the left, 2 pixels below the cell's top.
class TDessinCellules : public QStyledItemDelegate
{
public:
    TDessinCellules(QList<EncreColonne> encres, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_encres(std::move(encres))
    {
    }

    // The cell is painted wholly here, not by the style: the background is filled, then the text
    // is drawn on one line at a computed x, clipped to the cell.
    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        static const QColor MARINE(0, 0, 128);
        const bool choisie = option.state.testFlag(QStyle::State_Selected);
        QFont police = option.font;
        police.setBold(!choisie);
        QColor encre = Qt::black;
        if (choisie) {
            encre = Qt::white;
        } else {
            // Every entry is checked and the last one for the column wins; a column without an
            // entry stays black.
            for (const EncreColonne& e : m_encres) {
                if (e.colonne == index.column())
                    encre = e.encre;
            }
        }

        const QRect cellule = option.rect;
        const QString texte = index.data(Qt::DisplayRole).toString();
        // The width is measured with the font actually used, bold or regular, so right alignment
        // lands exactly. Example: a cell at x 100 and 80 wide with text 30 wide, right-aligned,
        // starts at 100 + 80 − 30 − 2 = 148.
        const int largeur = QFontMetrics(police).horizontalAdvance(texte);
        // Only the model's AlignRight flag matters; any other alignment, or none, draws from the
        // left offset of 5.
        const auto alignement = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        const int x
            = alignement.testFlag(Qt::AlignRight) ? cellule.x() + cellule.width() - largeur - 2 : cellule.x() + 5;

        // save and restore keep the clip, font and pen from leaking into the next cell painted
        // with the same painter.
        peintre->save();
        peintre->setClipRect(cellule);
        peintre->fillRect(cellule, choisie ? QBrush(MARINE) : option.palette.base());
        peintre->setFont(police);
        peintre->setPen(encre);
        peintre->drawText(
            QRect(x, cellule.y() + 2, largeur, cellule.height() - 2), Qt::AlignLeft | Qt::AlignTop, texte);
        peintre->restore();
    }

private:
    QList<EncreColonne> m_encres;
};

} // namespace

void preparerGrille(QTableView& grille, const QList<int>& largeurs, int colonneVerte)
{
    preparerGrille(grille, largeurs, QList<EncreColonne> {{colonneVerte, QColor(0, 128, 0)}});
}

void preparerGrille(QTableView& grille, const QList<int>& largeurs, const QList<EncreColonne>& encres)
{
    grille.setSelectionBehavior(QAbstractItemView::SelectRows);
    grille.setSelectionMode(QAbstractItemView::SingleSelection);
    grille.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of moving between cells.
    grille.setTabKeyNavigation(false);
    grille.setWordWrap(false);
    grille.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grille.setItemDelegate(new TDessinCellules(encres, &grille));
    grille.verticalHeader()->hide();
    grille.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grille.verticalHeader()->setDefaultSectionSize(23);
    QHeaderView* entete = grille.horizontalHeader();
    entete->setDefaultAlignment(Qt::AlignCenter);
    entete->setSectionsClickable(false);
    entete->setHighlightSections(false);
    // A font given in points reports a pixel size of −1, so the header then uses 13 pixels in the
    // grid's family.
    entete->setFont(policeGras(grille.font().pixelSize() > 0 ? grille.font().pixelSize() : 13, grille.font().family()));
    // Widths go to the leading columns in order; columns past the end of the list keep their
    // default width.
    for (int i = 0; i < largeurs.size(); ++i)
        grille.setColumnWidth(i, largeurs.at(i));
}

int ligneCourante(const QTableView& grille)
{
    const QModelIndex courant = grille.currentIndex();
    return courant.isValid() ? courant.row() : -1;
}

void choisirLigne(QTableView& grille, int ligne)
{
    // An out-of-range row, including −1 or any row of an empty model, gives an invalid index and
    // leaves the grid as it is.
    const QModelIndex index = grille.model()->index(ligne, 0);
    if (!index.isValid())
        return;
    // The guard covers all three calls, since moving the current index emits currentRowChanged at
    // once, before setCurrentIndex returns.
    const ChoixParProgramme garde(grille);
    grille.setCurrentIndex(index);
    grille.selectRow(ligne);
    grille.scrollTo(index);
}

ChoixParProgramme::ChoixParProgramme(QTableView& grille)
    : m_grille(grille)
    , m_avant(grille.property(CHOIX_PAR_PROGRAMME).toBool())
{
    m_grille.setProperty(CHOIX_PAR_PROGRAMME, true);
}

ChoixParProgramme::~ChoixParProgramme()
{
    m_grille.setProperty(CHOIX_PAR_PROGRAMME, m_avant);
}

void surClicGrille(QTableView& grille, std::function<void()> action)
{
    // action is copied into both lambdas; a click runs it even when the row did not change.
    QObject::connect(&grille, &QTableView::clicked, &grille, [action] { action(); });
    // The selection model is taken now; setting a new model later gives the view a new selection
    // model that this connection does not follow, hence the need for the model first.
    QObject::connect(grille.selectionModel(), &QItemSelectionModel::currentRowChanged, &grille, [&grille, action] {
        // A mouse press is followed by its click; the program's own moves are not the user's.
        if (QApplication::mouseButtons() == Qt::NoButton && !grille.property(CHOIX_PAR_PROGRAMME).toBool())
            action();
    });
}

} // namespace talvex
