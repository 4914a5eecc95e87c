/*
 * Chooses this workstation's receipt printer and roll width. The list starts with "Aucune", whose
 * data is an empty name, followed by each printer Qt reports. If the stored printer is not
 * installed, it is added marked as absent. OK stores the selected name and width through
 * ImprimanteTicket and closes. The test button writes a PDF receipt of the latest sale at the
 * width ticked now, without saving anything.
 */
#include "settings/formimprimanteticket.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/imprimanteticket.h"
#include "kit/messages.h"
#include "reports/rapports.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvex {

TForm_imprimanteTicket::TForm_imprimanteTicket(QWidget* parent)
    : QDialog(parent)
    , m_imprimante(new QComboBox(this))
    , m_rouleau80(new QRadioButton(QStringLiteral("80 mm"), this))
    , m_rouleau58(new QRadioButton(QStringLiteral("58 mm"), this))
{
    setObjectName(QStringLiteral("Form_imprimanteTicket"));
    setWindowTitle(QStringLiteral("Imprimante de tickets"));
    m_imprimante->setObjectName(QStringLiteral("cbImprimante"));
    m_rouleau80->setObjectName(QStringLiteral("rbRouleau80"));
    m_rouleau58->setObjectName(QStringLiteral("rbRouleau58"));

    const ImprimanteTicket choix = ImprimanteTicket::lire();
    m_imprimante->addItem(QStringLiteral("Aucune (facture A4)"), QString());
    for (const QString& nom : QPrinterInfo::availablePrinterNames())
        m_imprimante->addItem(nom, nom);
    // A stored printer missing from the installed list is added with " (absente)" so it stays
    // selected, instead of the selection quietly falling back to Aucune.
    if (choix.active() && m_imprimante->findData(choix.imprimante) < 0)
        m_imprimante->addItem(choix.imprimante + QStringLiteral(" (absente)"), choix.imprimante);
    // findData gives -1 when no entry carries the stored name; qMax turns that into 0, the Aucune
    // entry.
    m_imprimante->setCurrentIndex(qMax(0, m_imprimante->findData(choix.imprimante)));
    (choix.largeurMm == ImprimanteTicket::LARGEUR_58 ? m_rouleau58 : m_rouleau80)->setChecked(true);

    auto* rouleau = new QHBoxLayout;
    rouleau->addWidget(m_rouleau80);
    rouleau->addWidget(m_rouleau58);
    rouleau->addStretch();
    auto* formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("Imprimante :"), m_imprimante);
    formulaire->addRow(QStringLiteral("Largeur du rouleau :"), rouleau);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* essai = boutons->addButton(QStringLiteral("Ticket d'essai (PDF)…"), QDialogButtonBox::ActionRole);
    essai->setObjectName(QStringLiteral("sBitBtn_essai"));
    connect(boutons, &QDialogButtonBox::accepted, this, &TForm_imprimanteTicket::sBitBtn_okClick);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(essai, &QPushButton::clicked, this, &TForm_imprimanteTicket::sBitBtn_essaiClick);

    auto* mise = new QVBoxLayout(this);
    mise->addLayout(formulaire);
    mise->addWidget(boutons);
}

int TForm_imprimanteTicket::largeurChoisie() const
{
    // Only two widths exist: the 58 mm button gives LARGEUR_58, and any other state gives
    // LARGEUR_80.
    return m_rouleau58->isChecked() ? ImprimanteTicket::LARGEUR_58 : ImprimanteTicket::LARGEUR_80;
}

void TForm_imprimanteTicket::sBitBtn_okClick()
{
    ImprimanteTicket choix;
    // Choosing Aucune stores its data, an empty name, with the chosen width.
    choix.imprimante = m_imprimante->currentData().toString();
    choix.largeurMm = largeurChoisie();
    choix.enregistrer();
    accept();
}

void TForm_imprimanteTicket::sBitBtn_essaiClick()
{
    // The number returned is used as the last sale's number. A result of 0 is read as "no sale
    // yet": the message is shown and no file is asked for or written.
    const qint64 numero = TAccesDonneesuite(TDataModule_TALVEX::courant()).prochainNumero(Numerotation::Ventes);
    if (numero == 0) {
        afficherMessage(QStringLiteral("Aucune vente n'est encore enregistrée : le ticket d'essai reprend la dernière "
                                       "vente."),
                        genre::Information,
                        bouton::Ok);
        return;
    }
    // The suggested file is ticket.pdf in the current working directory; cancelling the save
    // dialog returns an empty path, which ends the test with nothing written.
    const QString chemin = QFileDialog::getSaveFileName(this,
                                                        QStringLiteral("Ticket d'essai"),
                                                        QDir::current().absoluteFilePath(QStringLiteral("ticket.pdf")),
                                                        QStringLiteral("PDF (*.pdf)"));
    if (chemin.isEmpty())
        return;
    const QString derniere = QString::number(numero);
    // The width comes from the buttons as they stand now, so a width can be tried before OK stores
    // it.
    ticketEnPdf(derniere, largeurChoisie(), chemin);
    afficherMessage(QStringLiteral("Le ticket de la vente %1 a été écrit dans « %2 ».").arg(derniere, chemin),
                    genre::Information,
                    bouton::Ok);
}

} // namespace talvex
