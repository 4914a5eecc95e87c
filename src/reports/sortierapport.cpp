/*
 * Delivers a prepared report document to the destination the user picks: preview, printer, PDF
 * file or Excel workbook. presenterAEcran shows TDialogueSortie when the engine settings allow it,
 * and otherwise goes straight to the preview. Then it sends the document to the matching helper.
 * The preview paginates incrementally through paginer, keeps each recorded page and draws a page
 * only when it is shown, scaling from printer resolution to screen resolution. Printing, PDF and
 * workbook jobs run inside avecEtat, whose progress window appears only for long jobs. Its cancel
 * button, like the preview's, stops the work by throwing RapportInterrompu, which is caught so the
 * job ends without an error.
 */
#include "reports/sortierapport.h"

#include "kit/fenetres.h"
#include "kit/messages.h"
#include "reports/classeur.h"
#include "reports/impression.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace talvex::rapports {

namespace {

// The printer's resolution: the preview lays its pages out as the printer would.
constexpr double RESOLUTION_APERCU = 1200;

// The engine's status text while it lays pages out; %p is the page's number.
const QString TEXTE_GENERATION = QStringLiteral("Génération de la page %p");

// The engine's status window, shown only when a job lasts long enough to be noticed; its
// button stops the run.
class EtatRapport
{
public:
    EtatRapport(QWidget* parent, QString texte)
        : m_texte(std::move(texte))
        , m_parent(parent)
    {
        m_chrono.start();
    }

    // Called once per page or row. Before 400 ms have passed and while no window exists, it
    // returns at once, so short jobs never flash a window or process events.
    void page(int numero, int pages)
    {
        if (!m_fenetre && m_chrono.elapsed() < 400)
            return;
        if (!m_fenetre) {
            m_fenetre = std::make_unique<QProgressDialog>(m_parent);
            m_fenetre->setWindowTitle(QStringLiteral("Report Status"));
            m_fenetre->setCancelButtonText(QStringLiteral("Annuler"));
            // Application modality keeps the user out of other windows while processEvents runs
            // during the job.
            m_fenetre->setWindowModality(Qt::ApplicationModal);
            // Without these, reaching the maximum would reset and hide the window while the last
            // page is still being handled.
            m_fenetre->setAutoReset(false);
            m_fenetre->setAutoClose(false);
            m_fenetre->show();
        }
        m_fenetre->setRange(0, pages);
        // A total of zero has no known end, so the bar stays at zero.
        m_fenetre->setValue(pages > 0 ? numero : 0);
        m_fenetre->setLabelText(QString(m_texte).replace(QStringLiteral("%p"), QString::number(numero)));
        // Processing events is the only way the cancel button can register while the job holds the
        // thread; the throw then unwinds out of the job.
        QCoreApplication::processEvents();
        if (m_fenetre->wasCanceled())
            throw RapportInterrompu();
    }

private:
    QString m_texte;
    QWidget* m_parent;
    QElapsedTimer m_chrono;
    // Owned here, so the window is destroyed when avecEtat returns, whether the job finished,
    // stopped or failed.
    std::unique_ptr<QProgressDialog> m_fenetre;
};

QWidget* fenetreActive()
{
    return QApplication::activeWindow();
}

// Runs a job with the status window; a job the user stopped ends quietly.
void avecEtat(const QString& texteEtat, const std::function<void(const Avancement&)>& travail)
{
    EtatRapport etat(fenetreActive(), texteEtat);
    try {
        // Only a user stop is swallowed; any other exception from the job propagates to the
        // caller.
        travail([&etat](int page, int pages) { etat.page(page, pages); });
    } catch (const RapportInterrompu&) {
    }
}

void preparerImprimante(QPrinter& imprimante, const DocumentRapport& document)
{
    imprimante.setDocName(titreTravailImpression());
    mettreEnPage(imprimante, document);
}

void versImprimante(const DocumentRapport& document)
{
    QPrinter imprimante(QPrinter::HighResolution);
    // The printer is set up before the dialog opens, so the dialog starts with the document's page
    // setup; nothing prints if the dialog is cancelled.
    preparerImprimante(imprimante, document);
    QPrintDialog choix(&imprimante, fenetreActive());
    if (choix.exec() == QDialog::Accepted) {
        avecEtat(QStringLiteral("Printing page %p"),
                 [&](const Avancement& avancement) { imprimerDocument(document, imprimante, avancement); });
    }
}

// The file the user names in the save dialog, with its extension; empty when cancelled.
QString
fichierChoisi(const DocumentRapport& document, const QString& titre, const QString& extension, const QString& filtre)
{
    // The file name proposed is the document title with the extension. The extension is added when
    // missing, and the check ignores case: "ventes" becomes "ventes.pdf", while "VENTES.PDF" stays
    // as it is.
    QString chemin = QFileDialog::getSaveFileName(fenetreActive(), titre, document.titre + extension, filtre);
    if (!chemin.isEmpty() && !chemin.endsWith(extension, Qt::CaseInsensitive))
        chemin += extension;
    return chemin;
}

void versFichierPdf(const DocumentRapport& document)
{
    const QString chemin = fichierChoisi(document,
                                         QStringLiteral("Enregistrer le rapport au format PDF"),
                                         QStringLiteral(".pdf"),
                                         QStringLiteral("Documents PDF (*.pdf)"));
    if (chemin.isEmpty())
        return;
    avecEtat(TEXTE_GENERATION, [&](const Avancement& avancement) { enregistrerPdf(document, chemin, avancement); });
}

void versClasseur(const DocumentRapport& document)
{
    // A document without workbook data produces no file and no message.
    if (!document.classeur)
        return;
    const QString chemin = fichierChoisi(document,
                                         QStringLiteral("Enregistrer le rapport au format Excel"),
                                         QStringLiteral(".xlsx"),
                                         QStringLiteral("Classeurs Excel (*.xlsx)"));
    if (chemin.isEmpty())
        return;
    avecEtat(QStringLiteral("Writing row %p"),
             [&](const Avancement& avancement) { enregistrerClasseur(*document.classeur, chemin, avancement); });
}

void versApercu(const DocumentRapport& document, bool maximise)
{
    TApercuRapport fenetre(document, fenetreActive());
    placerEnGrand(fenetre, maximise);
    // generer shows the window itself; a window closed during generation is not visible afterwards
    // and is not reopened with exec.
    fenetre.generer();
    if (fenetre.isVisible())
        fenetre.exec();
}

QPushButton* bouton(const QString& texte, const QString& nom, QWidget* parent)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    // Without auto-default, pressing Enter in the preview does not trigger a button such as Print.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TApercuRapport::TApercuRapport(const DocumentRapport& document, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_mesure(1, 1, QImage::Format_RGB32)
    , m_image(new QLabel)
    , m_numero(new QLabel)
    , m_etat(new QLabel)
    , m_barre(new QProgressBar)
    , m_annuler(bouton(QStringLiteral("Annuler"), QStringLiteral("btnAnnuler"), this))
{
    setWindowTitle(QStringLiteral("Report Preview"));
    setWindowModality(Qt::ApplicationModal);
    // The 1×1 image only serves as a measuring device for layout: 1200 / 0.0254 rounds to 47244
    // dots per metre, so text is measured as a 1200 dpi printer would measure it.
    const int parMetre = qRound(RESOLUTION_APERCU / 0.0254);
    m_mesure.setDotsPerMeterX(parMetre);
    m_mesure.setDotsPerMeterY(parMetre);
    m_numero->setObjectName(QStringLiteral("lblPage"));
    m_etat->setObjectName(QStringLiteral("lblEtat"));
    m_image->setObjectName(QStringLiteral("imgPage"));
    m_image->setAlignment(Qt::AlignCenter);

    auto* premiere = bouton(QStringLiteral("|<"), QStringLiteral("btnPremiere"), this);
    auto* precedente = bouton(QStringLiteral("<"), QStringLiteral("btnPrecedente"), this);
    auto* suivante = bouton(QStringLiteral(">"), QStringLiteral("btnSuivante"), this);
    auto* derniere = bouton(QStringLiteral(">|"), QStringLiteral("btnDerniere"), this);
    auto* imprimer = bouton(QStringLiteral("Imprimer…"), QStringLiteral("btnImprimer"), this);
    auto* pdf = bouton(QStringLiteral("Enregistrer en PDF…"), QStringLiteral("btnPdf"), this);
    auto* excel = bouton(QStringLiteral("Enregistrer en Excel…"), QStringLiteral("btnExcel"), this);
    auto* fermer = bouton(QStringLiteral("Fermer"), QStringLiteral("btnFermer"), this);
    // The page buttons as narrow as their signs: the bar fits a small screen.
    for (QPushButton* b : {premiere, precedente, suivante, derniere})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 4 * b->fontMetrics().averageCharWidth());
    premiere->setShortcut(Qt::Key_Home);
    precedente->setShortcut(Qt::Key_PageUp);
    suivante->setShortcut(Qt::Key_PageDown);
    derniere->setShortcut(Qt::Key_End);
    connect(premiere, &QPushButton::clicked, this, [this] { afficher(0); });
    // Navigation may pass -1 or one past the end; afficher clamps the index, so these buttons need
    // no checks of their own.
    connect(precedente, &QPushButton::clicked, this, [this] { afficher(m_courante - 1); });
    connect(suivante, &QPushButton::clicked, this, [this] { afficher(m_courante + 1); });
    connect(derniere, &QPushButton::clicked, this, [this] { afficher(nombrePages() - 1); });
    connect(imprimer, &QPushButton::clicked, this, [this] { versImprimante(m_document); });
    connect(pdf, &QPushButton::clicked, this, [this] { versFichierPdf(m_document); });
    connect(excel, &QPushButton::clicked, this, [this] { versClasseur(m_document); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    // Only sets a flag; generer reads it the next time it processes events.
    connect(m_annuler, &QPushButton::clicked, this, [this] { m_arret = true; });

    auto* outils = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(premiere), static_cast<QWidget*>(precedente)})
        outils->addWidget(w);
    outils->addWidget(m_numero);
    for (QWidget* w : {suivante, derniere})
        outils->addWidget(w);
    outils->addStretch();
    for (QWidget* w : {imprimer, pdf, excel, fermer})
        outils->addWidget(w);

    auto* defilement = new QScrollArea;
    defilement->setWidget(m_image);
    defilement->setWidgetResizable(true);
    defilement->setBackgroundRole(QPalette::Dark);

    auto* etat = new QHBoxLayout;
    etat->addWidget(m_etat, 1);
    etat->addWidget(m_barre);
    etat->addWidget(m_annuler);
    // A range of 0..0 makes the bar a busy indicator, since the page count is unknown until
    // pagination ends.
    m_barre->setRange(0, 0);

    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(outils);
    disposition->addWidget(defilement, 1);
    disposition->addLayout(etat);
    // Sets a default size for the window; versApercu calls placerEnGrand again with the caller's
    // choice.
    placerEnGrand(*this, false);
}

TApercuRapport::~TApercuRapport() = default;

void TApercuRapport::generer()
{
    // The window is shown before pagination starts, so the first pages appear while the rest are
    // still being laid out.
    show();
    const QSizeF page = m_document.page.paintRectPixels(qRound(RESOLUTION_APERCU)).size();
    m_mise = std::make_unique<MiseEnPage>(m_document, m_mesure, page);
    QElapsedTimer depuis;
    depuis.start();
    try {
        paginer(m_document, *m_mise, [&](const PageCorps& p) {
            m_pages.push_back({p.enregistrer()});
            // The first page always refreshes the view; after that, refreshes come at most every
            // 100 ms, because drawing and processing events for every page would slow pagination.
            if (m_pages.size() > 1 && depuis.elapsed() < 100)
                return;
            m_etat->setText(QString(TEXTE_GENERATION).replace(QStringLiteral("%p"), QString::number(nombrePages())));
            afficher(qMax(m_courante, 0));
            QCoreApplication::processEvents();
            depuis.restart();
            // Closing the window during generation also counts as a stop, so the layout does not
            // continue for a window that is no longer there.
            if (m_arret || !isVisible())
                throw RapportInterrompu();
        });
        m_complet = true;
    } catch (const RapportInterrompu&) {
    }
    // m_complet stays false when the pagination was stopped, so the label tells the user the page
    // list is partial.
    m_etat->setText(m_complet ? QString() : QStringLiteral("Rapport interrompu."));
    m_barre->hide();
    m_annuler->hide();
    // The final refresh shows the true page count, which the throttled updates may have skipped.
    if (isVisible())
        afficher(qMax(m_courante, 0));
}

// Draws a recorded page when it is displayed. The image is the full paper size at screen
// resolution, and the painter scales from 1200 dpi down: at 96 dpi, the factor is 0.08.
QImage TApercuRapport::rendre(int index) const
{
    const Page& p = m_pages.at(index);
    const double ecran = logicalDpiX();
    const QRect papier = m_document.page.fullRectPixels(qRound(ecran));
    QImage image(papier.size(), QImage::Format_RGB32);
    // The image takes the measuring device's resolution, so fonts are sized as they were during
    // layout.
    image.setDotsPerMeterX(m_mesure.dotsPerMeterX());
    image.setDotsPerMeterY(m_mesure.dotsPerMeterY());
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::TextAntialiasing);
    peintre.scale(ecran / RESOLUTION_APERCU, ecran / RESOLUTION_APERCU);
    // The translation comes after the scale, so the offset of the printable area is given in 1200
    // dpi units, the same units the layout used.
    peintre.translate(m_document.page.paintRectPixels(qRound(RESOLUTION_APERCU)).topLeft());
    m_mise->dessinerEnregistree(peintre, p.corps, index + 1, nombrePages());
    return image;
}

void TApercuRapport::afficher(int index)
{
    // Nothing is shown before the first page exists; the index is then clamped into the pages
    // recorded so far.
    if (m_pages.empty())
        return;
    m_courante = qBound(0, index, nombrePages() - 1);
    m_image->setPixmap(QPixmap::fromImage(rendre(m_courante)));
    m_numero->setText(QStringLiteral("Page %1 / %2").arg(m_courante + 1).arg(nombrePages()));
}

TDialogueSortie::TDialogueSortie(QWidget* parent)
    : QDialog(parent)
    , m_apercu(new QRadioButton(QStringLiteral("Aperçu")))
    , m_imprimante(new QRadioButton(QStringLiteral("Imprimante")))
    , m_fichierPdf(new QRadioButton(QStringLiteral("Fichier PDF")))
    , m_classeurExcel(new QRadioButton(QStringLiteral("Classeur Excel")))
{
    setWindowTitle(QStringLiteral("Output Options"));
    m_apercu->setObjectName(QStringLiteral("radioApercu"));
    m_imprimante->setObjectName(QStringLiteral("radioImprimante"));
    m_fichierPdf->setObjectName(QStringLiteral("radioFichierPdf"));
    m_classeurExcel->setObjectName(QStringLiteral("radioClasseurExcel"));
    // The preview is checked by default, and sortie() also falls back to it when none of the other
    // buttons is checked.
    m_apercu->setChecked(true);

    auto* destination = new QGroupBox(QStringLiteral("Destination du rapport"));
    auto* choix = new QVBoxLayout(destination);
    choix->addWidget(m_apercu);
    choix->addWidget(m_imprimante);
    choix->addWidget(m_fichierPdf);
    choix->addWidget(m_classeurExcel);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(destination);
    disposition->addWidget(boutons);
}

Sortie TDialogueSortie::sortie() const
{
    if (m_imprimante->isChecked())
        return Sortie::Imprimante;
    if (m_fichierPdf->isChecked())
        return Sortie::FichierPdf;
    if (m_classeurExcel->isChecked())
        return Sortie::ClasseurExcel;
    return Sortie::Apercu;
}

void presenterAEcran(const DocumentRapport& document, const ReglagesMoteur& reglages)
{
    Sortie sortie = Sortie::Apercu;
    if (reglages.dialogueSortieAutorise) {
        TDialogueSortie dialogue(fenetreActive());
        // Cancelling the destination dialog produces no output at all.
        if (dialogue.exec() != QDialog::Accepted)
            return;
        sortie = dialogue.sortie();
    }
    switch (sortie) {
    case Sortie::Apercu:
        versApercu(document, reglages.apercuMaximise);
        break;
    case Sortie::Imprimante:
        versImprimante(document);
        break;
    case Sortie::FichierPdf:
        versFichierPdf(document);
        break;
    case Sortie::ClasseurExcel:
        versClasseur(document);
        break;
    }
}

} // namespace talvex::rapports
