/*
 * A small modal pop-up that reads one value: a new quantity for a sale or supply cart line, or a
 * new purchase price. demanderQuantite and demanderPrix set the mode flags, the initial text and
 * the receiver, then call exec. They must come first because showEvent reads the flags to pick the
 * validator, the title and the starting text. Enter runs sedtCantKeyPress, which checks the value,
 * hands it to the receiver and accepts. done clears the modes and receivers however the pop-up
 * closes.
 */
#include "sales/formchgcant.h"

#include "core/montants.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace talvex {

TForm_chgCant::TForm_chgCant(QWidget* parent)
    : QDialog(parent)
    , m_groupe(nomme(new QGroupBox(this), "sGroupBoxChgCant"))
    , m_champ(nomme(new QLineEdit(m_groupe), "sedtCant"))
    , m_touchesQuantite(validateurTouches(Touches::Chiffres, this))
    , m_touchesPrix(validateurTouches(Touches::Montant, this))
{
    setObjectName(QStringLiteral("Form_chgCant"));
    fixerTaille(*this, QSize(159, 88), Cadre::Aucun);
    setFont(policeGras(16));
    m_champ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    surEntree(*m_champ, [this] { sedtCantKeyPress(); });
    auto* dansGroupe = new QVBoxLayout(m_groupe);
    dansGroupe->addWidget(m_champ);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(4, 4, 4, 4);
    colonne->addWidget(m_groupe);
}

void TForm_chgCant::demanderQuantite(Panier panier, const QString& initiale, std::function<void(qint32)> recevoir)
{
    // Both flags come from the cart, so one call sets one flag and clears the other.
    // modePrixApprov stays false because done reset it at the last close.
    modeQuantiteVente = panier == Panier::Vente;
    modeQuantiteApprov = panier == Panier::Approvisionnement;
    quantiteInitiale = initiale;
    m_recevoirQuantite = std::move(recevoir);
    exec();
}

void TForm_chgCant::demanderPrix(const QString& initial, std::function<void(double)> recevoir)
{
    // Only the price flag is set. If it were ever set together with a quantity flag, showEvent and
    // sedtCantKeyPress would still take the price path, because they test it first.
    modePrixApprov = true;
    prixInitial = initial;
    m_recevoirPrix = std::move(recevoir);
    exec();
}

void TForm_chgCant::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Spontaneous shows, such as the window system restoring the pop-up, skip this setup, so text
    // already typed is not overwritten by the initial value.
    if (evenement->spontaneous())
        return;
    // Keys outside the mode's set are dropped as they are typed (and pasted).
    m_champ->setValidator(modePrixApprov ? m_touchesPrix : m_touchesQuantite);
    m_groupe->setTitle(modePrixApprov ? QStringLiteral("Nouveau Prix") : QStringLiteral("Quantité"));
    m_champ->setText(modePrixApprov ? prixInitial : quantiteInitiale);
    m_champ->selectAll();
    m_champ->setFocus();
}

void TForm_chgCant::sedtCantKeyPress()
{
    const QString texte = m_champ->text().trimmed();
    // Enter on an empty field does nothing, and the pop-up stays open.
    if (texte.isEmpty())
        return;
    if (modePrixApprov) {
        const auto lu = lireMontant(texte);
        // A text that lireMontant cannot read is ignored without a message; only zero and
        // out-of-range values are explained.
        if (!lu)
            return;
        const double prix = *lu;
        if (prix == 0) {
            refuser(QStringLiteral("Le prix d'achat unitaire ne peut pas être egale à Zero"));
            return;
        }
        // Values outside the range checked by verifierBorne are refused with the text texteBorne
        // gives for that result.
        if (const Borne borne = verifierBorne(1, prix); borne != Borne::Ok) {
            refuser(texteBorne(borne));
            return;
        }
        // The receiver is emptied before it is called, so a second Enter or a re-entrant call
        // cannot deliver the value twice.
        const auto recevoir = std::exchange(m_recevoirPrix, {});
        if (recevoir)
            recevoir(prix);
        accept();
        return;
    }
    // If neither quantity mode is set (for example, the pop-up was opened with a plain exec),
    // Enter does nothing.
    if (!modeQuantiteVente && !modeQuantiteApprov)
        return;
    const auto quantite = lireEntier(texte);
    if (!quantite)
        return;
    if (*quantite == 0) {
        refuser(QStringLiteral("La quantité ne peut pas être egale à Zero"));
        return;
    }
    if (*quantite > QUANTITE_MAX) {
        refuser(texteBorne(Borne::QuantiteTropGrande));
        return;
    }
    const auto recevoir = std::exchange(m_recevoirQuantite, {});
    if (recevoir)
        recevoir(static_cast<qint32>(*quantite));
    accept();
}

void TForm_chgCant::refuser(const QString& texte)
{
    // After the warning the field is cleared, not restored to its initial text.
    afficherMessage(texte, genre::Avertissement, bouton::Ok);
    m_champ->clear();
    m_champ->setFocus();
}

void TForm_chgCant::done(int code)
{
    // Resetting here means each opening must set its own mode again through demanderQuantite or
    // demanderPrix.
    modeQuantiteVente = false;
    modeQuantiteApprov = false;
    modePrixApprov = false;
    m_recevoirQuantite = {};
    m_recevoirPrix = {};
    QDialog::done(code);
}

} // namespace talvex
