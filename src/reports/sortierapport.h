#pragma once

#include "reports/moteurrapports.h"

#include <QDialog>
#include <QImage>

#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace talvex::rapports {

enum class Sortie { Apercu, Imprimante, FichierPdf, ClasseurExcel };

// The engine's output options: where a report goes.
class TDialogueSortie : public QDialog
{
    Q_OBJECT

public:
    explicit TDialogueSortie(QWidget* parent = nullptr);
    Sortie sortie() const;

private:
    QRadioButton* m_apercu;
    QRadioButton* m_imprimante;
    QRadioButton* m_fichierPdf;
    QRadioButton* m_classeurExcel;
};

class MiseEnPage;

// The report preview: the pages appear as they are laid out, the first one at once; the
// status line counts them and its button stops the run (the pages already laid out stay).
class TApercuRapport : public QDialog
{
    Q_OBJECT

public:
    TApercuRapport(const DocumentRapport& document, QWidget* parent = nullptr);
    ~TApercuRapport() override;

    // Shows the window and lays out the pages until the last one or until stopped.
    void generer();
    int nombrePages() const { return static_cast<int>(m_pages.size()); }
    bool complet() const { return m_complet; }

private:
    struct Page
    {
        QByteArray corps; // PageCorps::enregistrer
    };
    void afficher(int index);
    QImage rendre(int index) const;

    const DocumentRapport& m_document;
    QImage m_mesure;
    std::unique_ptr<MiseEnPage> m_mise;
    std::vector<Page> m_pages;
    int m_courante = -1;
    bool m_complet = false;
    bool m_arret = false;
    QLabel* m_image;
    QLabel* m_numero;
    QLabel* m_etat;
    QProgressBar* m_barre;
    QPushButton* m_annuler;
};

// Shows a prepared report on screen: the output options while the settings allow them,
// then the preview (at 100 %, maximised when the settings say so), the
// printer chosen in the print dialog, or a PDF file or an Excel workbook chosen in a file
// dialog.
void presenterAEcran(const DocumentRapport& document, const ReglagesMoteur& reglages);

} // namespace talvex::rapports
