/*
 * Sales chart window with three tabs: a summary between two dates, and sales, costs or profits by
 * month or by quarter of a typed year. Graphiquer reads the current tab, fetches the figures from
 * the current data module and hands a list of bars to dessiner, which rebuilds the single chart.
 * Once a tab's chart has been drawn, its flag in etat() lets a ticked box, a chosen figure or
 * Enter in the year redraw it. The last bars drawn are kept for the tooltips, and Copier and
 * Enregistrer render the view as it stands.
 */
#include "reports/formstatistic.h"

#include "core/datamodule.h"
#include "core/etat.h"
#include "core/horloge.h"
#include "core/montants.h"
#include "kit/barreaide.h"
#include "kit/champdate.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grouperadio.h"
#include "kit/messages.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCursor>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

namespace talvex {

namespace {

// Tab indices, in the order the constructor adds the pages.
enum Page { PageResume = 0, PageMois = 1, PageTrimestres = 2 };

const QString TITRE_DEFAUT = QStringLiteral("Statistiques sur les ventes");
const QString MESSAGE_ANNEE = QStringLiteral("Tapez la l'année correctement (par exemple:2009");
const QString AIDE_ANNEE = QStringLiteral("Tapez l'année correspondante (par exemple :2010)");

// Lays checkable items left to right in wrapping 120 × 24 cells. The minimum width fits `colonnes`
// cells plus a small margin, so 4 columns give 488 pixels. Every item starts checked.
QListWidget* listeCases(const char* nom, const QStringList& libelles, int colonnes, QWidget* parent)
{
    auto* liste = nomme(new QListWidget(parent), nom);
    liste->setFlow(QListView::LeftToRight);
    liste->setWrapping(true);
    liste->setResizeMode(QListView::Adjust);
    liste->setGridSize(QSize(120, 24));
    liste->setMinimumWidth(120 * colonnes + 8);
    for (const QString& libelle : libelles) {
        auto* element = new QListWidgetItem(libelle, liste);
        element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        element->setCheckState(Qt::Checked);
    }
    return liste;
}

void cocher(QListWidget& liste, bool coche)
{
    // Blocks itemChanged while every item is set, so the connected redraw does not run once per
    // item.
    const QSignalBlocker silence(&liste);
    for (int i = 0; i < liste.count(); ++i)
        liste.item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

QString montantAffiche(double valeur)
{
    // Digits are grouped with no-break spaces so an amount does not wrap in a tooltip; an empty
    // text from texteGroupe shows as 0.
    const QString chiffres = texteGroupe(valeur, QChar(0x00A0));
    return (chiffres.isEmpty() ? QStringLiteral("0") : chiffres) + QStringLiteral(" FCFA");
}

QColor couleur(quint32 rgb)
{
    // The value is read as 0xRRGGBB; QColor::fromRgb ignores the alpha byte of a QRgb.
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

TForm_statistic::TForm_statistic(QWidget* parent)
    : QDialog(parent)
    , m_pages(nomme(new QTabWidget(this), "sPageControl_stat"))
    , m_vue(nomme(new QChartView(this), "Chart1"))
{
    setObjectName(QStringLiteral("Form_statistic"));
    m_pages->addTab(construireResume(), QStringLiteral("Stat.  Resumé des Ventes"));
    m_pages->addTab(construirePage(false), QStringLiteral("Stat. Ventes par Mois"));
    m_pages->addTab(construirePage(true), QStringLiteral("Stat. Ventes par Trimesttre"));
    m_pages->setCurrentIndex(PageResume);

    m_vue->setRenderHint(QPainter::Antialiasing);
    m_vue->setMinimumSize(569, 360);
    m_vue->chart()->setTitle(TITRE_DEFAUT);
    m_vue->chart()->legend()->hide();
    // The view's actions serve as its right-click menu.
    m_vue->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copie = new QAction(QStringLiteral("Copier"), m_vue);
    copie->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    connect(copie, &QAction::triggered, this, &TForm_statistic::copier);
    auto* fermeture = new QAction(QStringLiteral("Fermer"), m_vue);
    fermeture->setShortcut(QKeySequence(QStringLiteral("Alt+X")));
    connect(fermeture, &QAction::triggered, this, &QDialog::reject);
    m_vue->addActions({copie, fermeture});

    auto* graphiquer = creerBouton("sBitBtn_graph", QStringLiteral("Graphiquer"), this);
    auto* copier = creerBouton("sBitBtn_cpy", QStringLiteral("&Copier"), this);
    auto* enregistrer = creerBouton("sBitBtn_enregistrer",
                                    QStringLiteral("&Enregistrer..."),
                                    this,
                                    QStringLiteral("Enregistrer le graphique en image PNG ou en PDF"));
    auto* fermer = creerBouton("sBitBtn_fermer", QStringLiteral("&Fermer"), this);
    connect(graphiquer, &QPushButton::clicked, this, &TForm_statistic::sBitBtn_graphClick);
    connect(copier, &QPushButton::clicked, this, &TForm_statistic::copier);
    connect(enregistrer, &QPushButton::clicked, this, &TForm_statistic::enregistrerSous);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(m_pages);
    disposition->addWidget(m_vue, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(graphiquer);
    boutons->addStretch();
    boutons->addWidget(copier);
    boutons->addWidget(enregistrer);
    boutons->addWidget(fermer);
    disposition->addLayout(boutons);
    disposition->addWidget(creerBarreAide(*this));
    fixerCadre(*this);
}

TForm_statistic::~TForm_statistic() = default;

QWidget* TForm_statistic::construireResume()
{
    auto* page = nomme(new QWidget, "sTabSheet_resume");
    const QDate aujourdhui = horloge::maintenant().date();
    m_du = creerChampDate("sDateEdit_du", aujourdhui, page);
    m_au = creerChampDate("sDateEdit_au", aujourdhui, page);
    auto* champs = new QFormLayout(page);
    champs->addRow(QStringLiteral("Du"), m_du);
    champs->addRow(QStringLiteral("Au"), m_au);
    return page;
}

QWidget* TForm_statistic::construirePage(bool trimestres)
{
    // One routine builds both the month tab and the quarter tab; `trimestres` picks the object
    // names, the labels and which members receive the widgets.
    auto* page = nomme(new QWidget, trimestres ? "sTabSheet_trimettre" : "sTabSheet_par_mois");
    const QStringList mois = {QStringLiteral("Janvier"),
                              QStringLiteral("Février"),
                              QStringLiteral("Mars"),
                              QStringLiteral("Avril"),
                              QStringLiteral("Mai"),
                              QStringLiteral("Juin"),
                              QStringLiteral("Juillet  "),
                              QStringLiteral("Août"),
                              QStringLiteral("Septembre "),
                              QStringLiteral("Octobre"),
                              QStringLiteral("Novembre"),
                              QStringLiteral("Decembre")};
    const QStringList quarts = {QStringLiteral("1er  Trimestre "),
                                QStringLiteral("2me Trimestre"),
                                QStringLiteral("3me Trimestre"),
                                QStringLiteral("4me Trimestre")};
    const QStringList figures
        = {QStringLiteral("Ventes réalisées"), QStringLiteral("Coût des ventes"), QStringLiteral("Benefices réalisés")};
    QListWidget* cases = trimestres ? listeCases("sCheckListBox_Trim", quarts, 4, page)
                                    : listeCases("sCheckListBox_mois", mois, 4, page);
    auto* annee = nomme(new QLineEdit(QString::number(horloge::maintenant().date().year()), page),
                        trimestres ? "sEdit_annee_trim" : "sEdit_annee");
    annee->setMaxLength(4);
    donnerAide(*annee, AIDE_ANNEE);
    // Key presses in the year go through eventFilter, which limits them to digits and copies the
    // year to the other tab.
    annee->installEventFilter(this);
    auto* type = new TGroupeRadio(
        trimestres ? "sRadioGroup_typeTrim" : "sRadioGroup_type", QStringLiteral("Type"), figures, 1, page);
    type->setItemIndex(0);
    auto* tout = creerBouton(trimestres ? "sBitBtn_tous_trim" : "sBitBtn_selAll", QStringLiteral("&Tout"), page);
    auto* rien = creerBouton(trimestres ? "sBitBtn_rien_trim" : "sBitBtn_deselall", QStringLiteral("&Rien"), page);
    connect(tout, &QPushButton::clicked, this, [this, trimestres] {
        trimestres ? cocherTrimestres(true) : cocherMois(true);
    });
    connect(rien, &QPushButton::clicked, this, [this, trimestres] {
        trimestres ? cocherTrimestres(false) : cocherMois(false);
    });
    // Both signals redraw only once this tab has been drawn (see redessiner).
    connect(cases, &QListWidget::itemChanged, this, [this, trimestres] { redessiner(trimestres); });
    connect(type, &TGroupeRadio::clic, this, [this, trimestres] { redessiner(trimestres); });

    (trimestres ? m_trimestres : m_mois) = cases;
    (trimestres ? m_anneeTrim : m_annee) = annee;
    (trimestres ? m_typeTrim : m_type) = type;

    auto* disposition = new QHBoxLayout(page);
    disposition->addWidget(cases, 1);
    auto* colonne = new QVBoxLayout;
    auto* ligneAnnee = new QFormLayout;
    ligneAnnee->addRow(QStringLiteral("Année"), annee);
    colonne->addLayout(ligneAnnee);
    auto* choix = new QHBoxLayout;
    choix->addWidget(tout);
    choix->addWidget(rien);
    colonne->addLayout(choix);
    disposition->addLayout(colonne);
    disposition->addWidget(type);
    return page;
}

void TForm_statistic::showEvent(QShowEvent* evenement)
{
    setWindowTitle(QStringLiteral("Statistique sur les ventes de ") + etat().societeCourante.nom);
    QDialog::showEvent(evenement);
}

QString TForm_statistic::titreGraphique() const
{
    return m_vue->chart()->title();
}

int TForm_statistic::largeurGraphique() const
{
    return m_vue->minimumWidth();
}

void TForm_statistic::cocherMois(bool coche)
{
    cocher(*m_mois, coche);
}

void TForm_statistic::cocherTrimestres(bool coche)
{
    cocher(*m_trimestres, coche);
}

void TForm_statistic::sBitBtn_graphClick()
{
    switch (m_pages->currentIndex()) {
    case PageResume:
        // A same-day period is allowed; only an end before the start is refused.
        if (m_au->date() < m_du->date()) {
            afficherMessage(QStringLiteral("La date de la fin ne peut pas être antérieur à la date du début"),
                            genre::Erreur,
                            bouton::Ok);
            m_au->setFocus();
            return;
        }
        graphiquerResume(m_du->date(), m_au->date());
        return;
    case PageMois:
    case PageTrimestres: {
        const bool trimestres = m_pages->currentIndex() == PageTrimestres;
        QLineEdit& annee = trimestres ? *m_anneeTrim : *m_annee;
        // The year is trimmed before the four-character test; a wrong one shows the example
        // message and takes the focus.
        if (annee.text().trimmed().size() != 4) {
            afficherMessage(MESSAGE_ANNEE, genre::Information, bouton::Ok);
            annee.setFocus();
            return;
        }
        // Draws, then sets the tab's flag so that later changes on the tab redraw the chart.
        graphiquerAnnee(trimestres, (trimestres ? m_typeTrim : m_type)->itemIndex());
        (trimestres ? etat().graphTrimActif : etat().graphMoisActif) = true;
        return;
    }
    }
}

void TForm_statistic::graphiquerResume(const QDate& debut, const QDate& fin)
{
    const Resume resume = resumePeriode(TDataModule_TALVEX::courant(), debut, fin);
    QList<Barre> barres;
    for (const BarreResume& b : resume.barres)
        barres << Barre {b.libelle, b.valeur, b.couleur};
    // Fixed width; the year charts widen the view to 950 for twelve months or 615 for quarters.
    dessiner(barres, resume.titre, 569);
}

void TForm_statistic::graphiquerMois(int figure)
{
    graphiquerAnnee(false, figure);
}

void TForm_statistic::graphiquerTrimestres(int figure)
{
    graphiquerAnnee(true, figure);
}

void TForm_statistic::graphiquerAnnee(bool trimestres, int figure)
{
    // figure is the index of the Type radio item, 0 to 2; any other value draws nothing.
    if (figure < 0 || figure > 2)
        return;
    const QListWidget& cases = trimestres ? *m_trimestres : *m_mois;
    const QString annee = (trimestres ? m_anneeTrim : m_annee)->text();
    // Checked row i stands for period premier + i: with only Mars and Mai checked, the months are
    // {3, 5}. Quarters are numbered from PREMIER_TRIMESTRE.
    const int premier = trimestres ? PREMIER_TRIMESTRE : 1;
    std::vector<int> periodes;
    for (int i = 0; i < cases.count(); ++i) {
        if (cases.item(i)->checkState() == Qt::Checked)
            periodes.push_back(premier + i);
    }
    QList<Barre> barres;
    for (const RVente_stat& stat : calculerStatistiques(TDataModule_TALVEX::courant(), periodes, annee.trimmed()))
        barres << Barre {stat.libelle, figureDe(stat, static_cast<FigureStat>(figure)), stat.couleur};
    // The title ends with the year text as typed, untrimmed.
    dessiner(
        barres, talvex::titreGraphique(static_cast<FigureStat>(figure), trimestres) + annee, trimestres ? 615 : 950);
}

void TForm_statistic::redessiner(bool trimestres)
{
    // Nothing is drawn until Graphiquer has drawn this tab once, nor while the year is not four
    // characters long.
    if (!(trimestres ? etat().graphTrimActif : etat().graphMoisActif))
        return;
    if ((trimestres ? m_anneeTrim : m_annee)->text().size() != 4)
        return;
    graphiquerAnnee(trimestres, (trimestres ? m_typeTrim : m_type)->itemIndex());
}

void TForm_statistic::dessiner(const QList<Barre>& barres, const QString& titre, int largeur)
{
    // Copied for the hover lambda, which reads the bars after this call returns.
    m_barres = barres;
    m_vue->setMinimumWidth(largeur);
    QChart* graphique = m_vue->chart();
    // The old series and axes are removed first, so each call leaves one series and two axes.
    graphique->removeAllSeries();
    for (QAbstractAxis* axe : graphique->axes())
        graphique->removeAxis(axe);
    graphique->setTitle(titre);
    // One set per bar, holding its value at its own place, so that every bar has its colour.
    auto* serie = new QStackedBarSeries;
    QStringList libelles;
    for (qsizetype i = 0; i < barres.size(); ++i) {
        auto* ensemble = new QBarSet(barres[i].libelle);
        // Set i holds its value at place i and zero elsewhere. With three bars, set 0 is {v0, 0,
        // 0} and set 1 is {0, v1, 0}, so each category stacks one visible bar in that set's brush.
        for (qsizetype j = 0; j < barres.size(); ++j)
            *ensemble << (i == j ? barres[i].valeur : 0.0);
        // The gradient spans the bar's own box (ObjectBoundingMode): 30 % lighter at the top, the
        // plain colour at the bottom.
        QLinearGradient degrade(0, 0, 0, 1);
        degrade.setCoordinateMode(QGradient::ObjectBoundingMode);
        degrade.setColorAt(0, couleur(barres[i].couleur).lighter(130));
        degrade.setColorAt(1, couleur(barres[i].couleur));
        ensemble->setBrush(degrade);
        serie->append(ensemble);
        libelles << barres[i].libelle;
    }
    graphique->addSeries(serie);
    auto* categories = new QBarCategoryAxis;
    categories->append(libelles);
    if (barres.size() > 8) { // twelve months: "Septembre" and "Decembre" whole under their bars
        QFont police = categories->labelsFont();
        police.setPointSizeF(police.pointSizeF() * 0.75);
        categories->setLabelsFont(police);
    }
    graphique->addAxis(categories, Qt::AlignBottom);
    serie->attachAxis(categories);
    auto* valeurs = new QValueAxis;
    valeurs->setLabelFormat(QStringLiteral("%.0f"));
    graphique->addAxis(valeurs, Qt::AlignLeft);
    serie->attachAxis(valeurs);
    // Called after attaching, so the rounded range follows the values just added.
    valeurs->applyNiceNumbers();
    connect(serie, &QStackedBarSeries::hovered, this, [this](bool dessus, int index) {
        // The hovered index is the category, which is also the bar's place in m_barres; an index
        // out of range, or leaving the bar, hides the tip.
        if (!dessus || index < 0 || index >= m_barres.size()) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(),
                           m_barres[index].libelle + QStringLiteral(" : ") + montantAffiche(m_barres[index].valeur),
                           m_vue);
    });
}

bool TForm_statistic::eventFilter(QObject* objet, QEvent* evenement)
{
    // Only key presses in the two year fields are handled; everything else goes to QDialog.
    if ((objet != m_annee && objet != m_anneeTrim) || evenement->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objet, evenement);
    auto* champ = static_cast<QLineEdit*>(objet);
    const auto* touche = static_cast<QKeyEvent*>(evenement);
    const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
    const bool chiffre
        = touche->text().size() == 1 && touche->text().at(0).isDigit() && touche->text().at(0).unicode() < 128;
    // Any key other than Enter, Backspace or an ASCII digit is swallowed, arrows and Delete
    // included; the field's four-character limit refuses a fifth digit.
    if (!entree && !chiffre && touche->key() != Qt::Key_Backspace)
        return true;
    // The two years follow each other: the text as it stands before the key is copied.
    if (champ->text().size() == 4)
        (champ == m_annee ? m_anneeTrim : m_annee)->setText(champ->text());
    // The copy happens before the key takes effect, so Backspace in 2010 copies 2010 to the other
    // tab and leaves 201 here. Enter redraws the field's own tab and is consumed; digits and
    // Backspace go on to the field.
    if (entree) {
        redessiner(champ == m_anneeTrim);
        return true;
    }
    return false;
}

void TForm_statistic::done(int resultat)
{
    // Empties the chart on close, keeping its title and width, so the chart holds no bars once the
    // window is closed.
    dessiner({}, titreGraphique(), largeurGraphique());
    QDialog::done(resultat);
}

namespace {

QImage imageSurBlanc(QChartView& vue)
{
    // White is filled first; parts the view leaves unpainted would otherwise be transparent in the
    // clipboard or the PNG.
    QImage image(vue.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    vue.render(&peintre);
    return image;
}

} // namespace

void TForm_statistic::copier() const
{
    QApplication::clipboard()->setImage(imageSurBlanc(*m_vue));
}

bool TForm_statistic::enregistrer(const QString& chemin) const
{
    // A name ending in .pdf, in any case, gets a landscape PDF page; any other name is written as
    // PNG whatever its extension.
    if (chemin.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter pdf(chemin);
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setTitle(titreGraphique());
        QPainter peintre;
        if (!peintre.begin(&pdf))
            return false;
        m_vue->render(&peintre);
        // Success means the painter closed without error; a PDF that cannot be opened returns
        // false before anything is drawn.
        return peintre.end();
    }
    return imageSurBlanc(*m_vue).save(chemin, "PNG");
}

void TForm_statistic::enregistrerSous()
{
    // The suggested name is relative, so the dialog opens in the current directory.
    const QString chemin = QFileDialog::getSaveFileName(this,
                                                        QStringLiteral("Enregistrer le graphique"),
                                                        QStringLiteral("statistiques.png"),
                                                        QStringLiteral("Image PNG (*.png);;Document PDF (*.pdf)"));
    if (chemin.isEmpty())
        return;
    // A failure in either format shows the path in an error message; cancelling the dialog does
    // nothing.
    if (!enregistrer(chemin))
        afficherMessage(QStringLiteral("Impossible d'enregistrer le graphique dans « %1 ».").arg(chemin),
                        genre::Erreur,
                        bouton::Ok);
}

} // namespace talvex
