/*
 * Runs the payment step of a sale. preparer gives it the sale window and the amount due, and must
 * come before it is shown. As the amount paid is typed, the change is recomputed, and Enter moves
 * to the Accept button. Accepting checks the amount against the total, records the amount paid and
 * the change in the pending sale held in the shared state, has the sale window write it, closes,
 * and only then offers the invoice. Modify returns to the cart, while Cancel drops the sale
 * through the sale window's close.
 */
#include "sales/formventeconf.h"

#include "core/etat.h"
#include "core/montants.h"
#include "core/panier.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"
#include "sales/formvente.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace talvex {

TForm_Vente_conf::TForm_Vente_conf(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Vente_conf"));
    setWindowTitle(QStringLiteral("Paiement"));
    fixerTaille(*this, QSize(714, 463));

    m_total = champMontant("sCurrencyEdit_total", QStringLiteral("Le montant total a payer"));
    m_total->setReadOnly(true);
    m_paye = champMontant("sCurrencyEdit_paye", QStringLiteral("Tapez le montant payé"));
    m_reliquat = champMontant("sCurrencyEdit_Relicat", QStringLiteral("La monaie du client"));
    m_reliquat->setReadOnly(true);
    connect(m_paye, &QLineEdit::textChanged, this, &TForm_Vente_conf::sCurrencyEdit_payeChange);
    surEntree(*m_paye, [this] { sCurrencyEdit_payeKeyPress(); });

    auto* confirmer = boutonFenetre("sbtn_confirmer", QStringLiteral("&Acepter"), {}, this);
    auto* modifier = boutonFenetre("sbtn_modifier", QStringLiteral("&Modifier"), {}, this);
    auto* annuler = boutonFenetre("sbtn_cancel", QStringLiteral("A&nnuler"), {}, this);
    connect(confirmer, &QPushButton::clicked, this, &TForm_Vente_conf::sbtn_confirmerClick);
    connect(modifier, &QPushButton::clicked, this, &TForm_Vente_conf::sbtn_modifierClick);
    connect(annuler, &QPushButton::clicked, this, &TForm_Vente_conf::sbtn_cancelClick);

    auto* montants = new QGridLayout;
    const std::pair<const char*, const char*> etiquettes[]
        = {{"slbl_total", "Total:"}, {"slbl_paye", "Payé:"}, {"slbl_relicat", "Reliquat:"}};
    QLineEdit* const champs[] = {m_total, m_paye, m_reliquat};
    for (int i = 0; i < 3; ++i) {
        auto* etiquette = nomme(new QLabel(QString::fromUtf8(etiquettes[i].second), this), etiquettes[i].first);
        etiquette->setFont(policeGras(48, QStringLiteral("Verdana")));
        QPalette encre = etiquette->palette();
        encre.setColor(QPalette::WindowText, QColor(43, 53, 77));
        etiquette->setPalette(encre);
        montants->addWidget(etiquette, i, 0);
        montants->addWidget(champs[i], i, 1);
    }
    auto* boutons = new QHBoxLayout;
    for (QPushButton* bouton : {confirmer, modifier, annuler}) {
        bouton->setFont(policeGras(32));
        boutons->addWidget(bouton);
    }
    QStatusBar* barre = creerBarreAide(*this, "sStatusBar1");

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 12, 12, 0);
    colonne->addLayout(montants);
    colonne->addStretch();
    colonne->addLayout(boutons);
    colonne->addWidget(barre);
}

QLineEdit* TForm_Vente_conf::champMontant(const char* nom, const QString& aide)
{
    auto* champ = nomme(new QLineEdit(this), nom);
    champ->setFont(policeGras(48, QStringLiteral("Verdana")));
    champ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    donnerAide(*champ, aide);
    return champ;
}

void TForm_Vente_conf::preparer(TForm_Vente& vente, double montant)
{
    m_vente = &vente;
    m_montant = montant;
    // The paid and change fields start blank for each payment; only the total is shown.
    m_total->setText(texteMontant(montant));
    m_paye->clear();
    m_reliquat->clear();
}

void TForm_Vente_conf::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // The focus lands on the amount paid each time the window shows.
    m_paye->setFocus();
}

void TForm_Vente_conf::sCurrencyEdit_payeChange()
{
    // lireMontant gives nothing for text that does not read. For example, with a total of 12 500,
    // typing 15 000 gives a change of 2 500, and typing 10 000 gives -2 500.
    const auto paye = lireMontant(m_paye->text());
    // An amount that does not read shows no change rather than a wrong one.
    m_reliquat->setText(paye && !m_total->text().isEmpty() ? texteMontant(*paye - m_montant) : QString());
}

void TForm_Vente_conf::sCurrencyEdit_payeKeyPress()
{
    // Never while the total is not negative: the change is the amount paid less the total.
    const auto paye = lireMontant(m_paye->text());
    if (paye && *paye - m_montant > *paye)
        return;
    // This is also reached when the text does not read; sbtn_confirmerClick then refuses the
    // amount. The lookup goes by the object name given to the button in the constructor, so the
    // two must stay equal.
    findChild<QPushButton*>(QStringLiteral("sbtn_confirmer"))->setFocus();
}

void TForm_Vente_conf::refuser(const QString& texte)
{
    afficherMessage(texte, genre::Information, bouton::Ok);
    m_paye->setFocus();
    m_paye->selectAll();
}

void TForm_Vente_conf::sbtn_confirmerClick()
{
    // Does nothing unless preparer was called and a pending sale exists.
    if (!m_vente || !etat().venteEnCours)
        return;
    const double total = m_montant;
    double paye = 0;
    try {
        paye = montantSaisi(m_paye->text());
    } catch (const EConvertError& e) {
        refuser(e.message());
        return;
    }
    // Paying exactly the total is accepted with a change of 0, for example 10 000 for 10 000.
    // Paying less is refused and the sale is not written.
    if (total > paye) {
        refuser(QStringLiteral("Le montant à payer est supperieur à la somme que vous avez reçu"));
        return;
    }
    TVente& vente = *etat().venteEnCours;
    vente.montant_paye = paye;
    vente.relicat = paye - total;
    // A missing article is shown as a warning and any other error is reported. Either way the
    // window stays open with the amounts typed, so the user can retry or modify.
    try {
        m_vente->enregistrerVente(vente);
    } catch (const EArticleAbsent& e) {
        afficherMessage(e.message(), genre::Avertissement, bouton::Ok);
        return;
    } catch (...) {
        signalerException(std::current_exception());
        return;
    }
    // The sale's code is read before closing, and the invoice is offered only once the payment
    // window has closed.
    const QString codeVente = vente.codevente;
    done(Accepted);
    proposerFacture(codeVente);
}

void TForm_Vente_conf::proposerFacture(const QString& codeVente)
{
    // Only Ok goes on. The invoice mode and the sale to invoice are then recorded in the shared
    // state, whether or not a hand-off was set.
    if (afficherMessage(
            QStringLiteral("Voulez-vous imprimer la facture?"), genre::Confirmation, bouton::Non | bouton::Ok)
        != resultat::Ok)
        return;
    etat().modeFacture = true;
    etat().venteAFacturer = codeVente;
    if (m_facturer)
        m_facturer(codeVente);
}

void TForm_Vente_conf::sbtn_modifierClick()
{
    // Closes without writing and returns to the sale window with its cart as it was, since
    // sbtnAcepterClick does nothing more once the payment window returns.
    reject();
}

void TForm_Vente_conf::sbtn_cancelClick()
{
    if (afficherMessage(
            QStringLiteral("Voulez-vous annuler cette vente?"), genre::Confirmation, bouton::Ok | bouton::Annuler)
        != resultat::Ok)
        return;
    // After closing, the sale window's own close runs; with lines in the cart, it asks its own
    // confirmation before emptying the cart.
    done(Rejected);
    if (m_vente)
        m_vente->sbtnFermerClick();
}

void TForm_Vente_conf::done(int code)
{
    // The amount paid first: its change handler would otherwise write the change again.
    m_paye->clear();
    m_reliquat->clear();
    m_total->clear();
    QDialog::done(code);
}

} // namespace talvex
