/*
 * Implements the supply confirmation dialog. `preparer` fills the read-only summary page from the
 * supply the supply window built, and remembers that window. The supplier page is filled from the
 * supplier picker for display. "&Accepter" sets the supplier code, closes the dialog and asks the
 * supply window to record. "&Modifier" returns to the supply window with its cart kept; "A&nnuler"
 * returns and triggers the supply window's close prompt. `preparer` must be called before the
 * dialog is shown, because acceptance does nothing while no supply window is known.
 */
#include "supplies/formconfapprov.h"

#include "core/dataaccess.h"
#include "core/etat.h"
#include "core/montants.h"
#include "core/panierapprov.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"
#include "parties/formfournisseur.h"
#include "supplies/formapprov.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex {

TForm_Conf_Approv::TForm_Conf_Approv(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Conf_Approv"));
    setWindowTitle(QStringLiteral("Confirmation de l'approvissionnement"));
    fixerTaille(*this, QSize(410, 386));

    m_pages = nomme(new QTabWidget(this), "sPageControl_Conf_Approv");
    m_pages->setFont(policeGras(13));
    m_pages->addTab(pageApprovisionnement(), QStringLiteral("App&rovisionnement"));
    m_pages->addTab(pageFournisseur(), QStringLiteral("&Fournisseur"));

    auto* accepter = boutonFenetre(
        "sbtnAcepter", QStringLiteral("&Accepter"), QStringLiteral("Cliquez pour garder l'approvisionnement"), this);
    auto* modifier = boutonFenetre("sbtn_modifier",
                                   QStringLiteral("&Modifier"),
                                   QStringLiteral("Cliquez pour modifier l'approvisionnement en cours"),
                                   this);
    auto* annuler = boutonFenetre("sbtn_annuler",
                                  QStringLiteral("A&nnuler"),
                                  QStringLiteral("Cliquez pour annuler l'approvisionnement en cours"),
                                  this);
    connect(accepter, &QPushButton::clicked, this, &TForm_Conf_Approv::sbtnAcepterClick);
    connect(modifier, &QPushButton::clicked, this, &TForm_Conf_Approv::sbtn_modifierClick);
    connect(annuler, &QPushButton::clicked, this, &TForm_Conf_Approv::sbtn_annulerClick);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(8, 8, 8, 0);
    colonne->addWidget(m_pages, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(accepter);
    boutons->addWidget(modifier);
    boutons->addWidget(annuler);
    colonne->addLayout(boutons);
    colonne->addWidget(creerBarreAide(*this, "sStatusBar1"));
}

// Every field built here is read-only; help text is attached only when it is not empty.
QLineEdit* TForm_Conf_Approv::champ(const char* nom, const QString& aide, QWidget* parent)
{
    auto* c = nomme(new QLineEdit(parent), nom);
    c->setReadOnly(true);
    if (!aide.isEmpty())
        donnerAide(*c, aide);
    return c;
}

QWidget* TForm_Conf_Approv::pageApprovisionnement()
{
    auto* page = new QWidget(m_pages);
    m_numero = champ("sedtNumApp", QStringLiteral("Numero de l'approvisionnement"), page);
    m_nombre = champ("sedtCantArt", QStringLiteral("Nombre d'article dans  cet approvisionnement"), page);
    m_montant = champ("sedtMontant", QStringLiteral("Le montant total à payer"), page);
    m_date = champ("sDateEdit_App", QStringLiteral("Date de l'approvisionnement"), page);
    m_utilisateur = champ("sedtUser", QStringLiteral("L'employé qui a enregistrer l'approvisionnent"), page);
    // The article count and the amount are right-aligned like numbers.
    for (QLineEdit* c : {m_nombre, m_montant})
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* formulaire = new QFormLayout(page);
    formulaire->addRow(QStringLiteral("N°:"), m_numero);
    formulaire->addRow(QStringLiteral("N. d'articles:"), m_nombre);
    formulaire->addRow(QStringLiteral("Montant Total:"), m_montant);
    formulaire->addRow(QStringLiteral("Date:"), m_date);
    formulaire->addRow(QStringLiteral("Utilisateur:"), m_utilisateur);
    return page;
}

QWidget* TForm_Conf_Approv::pageFournisseur()
{
    auto* page = new QWidget(m_pages);
    auto* obligatoires = new QGroupBox(QStringLiteral("Données Obligatoires"), page);
    m_nom = champ("sedt_nom", {}, obligatoires);
    m_prenom = champ("sedt_prenom", {}, obligatoires);
    auto* haut = new QFormLayout(obligatoires);
    haut->addRow(QStringLiteral("Nom:"), m_nom);
    haut->addRow(QStringLiteral("Prenom:"), m_prenom);

    auto* complementaires = new QGroupBox(QStringLiteral("Complementaires"), page);
    m_telephone = champ("sedt_tel", {}, complementaires);
    m_adresse = nomme(new QPlainTextEdit(complementaires), "sMemoAdresse");
    m_adresse->setReadOnly(true);
    auto* bas = new QFormLayout(complementaires);
    bas->addRow(QStringLiteral("Telephone:"), m_telephone);
    bas->addRow(QStringLiteral("Adresse:"), m_adresse);

    auto* chercher = boutonFenetre("sBitBtn_find_provider", QStringLiteral("&Rechercher"), {}, page);
    connect(chercher, &QPushButton::clicked, this, &TForm_Conf_Approv::sBitBtn_find_providerClick);

    auto* colonne = new QVBoxLayout(page);
    colonne->addWidget(obligatoires);
    colonne->addWidget(complementaires, 1);
    colonne->addWidget(chercher, 0, Qt::AlignRight);
    return page;
}

void TForm_Conf_Approv::preparer(TForm_Approv& approv, const TApprovisionnment& approvisionnement, const QDate& date)
{
    // Kept as a plain pointer to the supply window, which is later used to record the supply and
    // to trigger its close prompt.
    m_approv = &approv;
    m_numero->setText(approvisionnement.codeapprov);
    m_nombre->setText(QString::number(approvisionnement.lignes.nombre()));
    m_montant->setText(texteMontant(approvisionnement.moutantapprov));
    // The date comes from the supply window's date field, shown as day/month/four-digit year.
    m_date->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
    m_utilisateur->setText(approvisionnement.codeutilisateur);
}

void TForm_Conf_Approv::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // As in the supply window, spontaneous shows are ignored. Each program-driven show returns to
    // the first page and blanks the supplier fields.
    if (evenement->spontaneous())
        return;
    m_pages->setCurrentIndex(0);
    m_numero->setFocus();
    for (QLineEdit* c : {m_nom, m_prenom, m_telephone})
        c->clear();
    m_adresse->clear();
}

void TForm_Conf_Approv::remplirFournisseur(const TFournisseur& fournisseur)
{
    m_nom->setText(fournisseur.nom);
    m_prenom->setText(fournisseur.prenom);
    m_telephone->setText(fournisseur.telephone);
    // Clearing before appending makes the new address replace the previous one instead of being
    // added after it.
    m_adresse->clear();
    m_adresse->appendPlainText(fournisseur.adresse);
}

void TForm_Conf_Approv::sBitBtn_find_providerClick()
{
    // The picker's choice only fills the display; acceptance reads the supplier from
    // `etat().fournisseurChoisi`, not from these fields.
    fenetrePartagee<TForm_Fournisseur>(*this).selectionner(
        [this](const TFournisseur& fournisseur) { remplirFournisseur(fournisseur); });
}

void TForm_Conf_Approv::sbtnAcepterClick()
{
    TApprovisionnment* approvisionnement = etat().approvisionnementEnCours.get();
    // Nothing happens until `preparer` has named the supply window and a supply is in progress.
    if (!m_approv || !approvisionnement)
        return;
    auto& choisi = etat().fournisseurChoisi;
    try {
        // With no supplier chosen, the code becomes the number returned by the lookup of the
        // supplier named "NEANT", converted to text.
        approvisionnement->codefournisseur = choisi
            ? choisi->codefournisseur
            : QString::number(TAccesDonneesuite().getFournisseurParNom(QStringLiteral("NEANT")));
    } catch (...) {
        // A failed lookup is reported and the dialog stays open; nothing is recorded.
        signalerException(std::current_exception());
        return;
    }
    // The dialog closes before recording, so the messages from `enregistrerApprovisionnement`
    // appear over the supply window.
    done(Accepted);
    try {
        // When recording fails, the supply window keeps its cart, so the user can correct the
        // supply and accept again.
        m_approv->enregistrerApprovisionnement(*approvisionnement);
    } catch (const EFournisseurAbsent& e) {
        // The next acceptance goes to "NEANT" unless another supplier is chosen.
        choisi.reset();
        afficherMessage(e.message(), genre::Avertissement, bouton::Ok);
    } catch (const EArticleAbsent& e) {
        // A missing article only shows its message; the supplier choice is kept.
        afficherMessage(e.message(), genre::Avertissement, bouton::Ok);
    } catch (...) {
        signalerException(std::current_exception());
    }
}

void TForm_Conf_Approv::sbtn_modifierClick()
{
    // Only closes: the cart and the supply in progress are untouched, ready to be edited and
    // accepted again.
    reject();
}

void TForm_Conf_Approv::sbtn_annulerClick()
{
    reject();
    // Once this window has gone, the supply window asks whether to drop the supply.
    if (m_approv)
        m_approv->sbtnFermerClick();
}

} // namespace talvex
