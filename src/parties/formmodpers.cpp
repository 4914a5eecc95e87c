/*
 * Edits an existing client or supplier identified by its code. charger must come first: it fills
 * the fields and records the kind, the code and an optional refresh callback. The accept button is
 * disabled at each showing. An edit enables it again: non-empty text in the name, first name or
 * telephone fields, or any touch of the address. Accepting checks the fields, asks for
 * confirmation and updates the record by its code. It then reports the change and closes. Closing
 * by any path clears the fields.
 */
#include "parties/formmodpers.h"

#include "core/dataaccess.h"
#include "core/journal.h"
#include "kit/messages.h"
#include "parties/champspartie.h"
#include "parties/fenetrepartie.h"

#include <QLineEdit>
#include <QPushButton>

namespace talvex {

namespace {

// One success text serves both kinds.
const QString SUCCES = QStringLiteral("Modification éffectuée avec succès");

// Enables the button when the field changes to a text that is not empty.
void activerSurTexte(QLineEdit* champ, QPushButton* bouton)
{
    // The button is only ever enabled here, never disabled. Emptying a field leaves it enabled,
    // and verifierChamps catches the empty name at accept time.
    QObject::connect(champ, &QLineEdit::textChanged, bouton, [bouton](const QString& texte) {
        if (!texte.isEmpty())
            bouton->setEnabled(true);
    });
}

} // namespace

TForm_mod_pers::TForm_mod_pers(QWidget* parent)
    : QDialog(parent)
    , m_champs(new TChampsPartie(this))
{
    setObjectName(QStringLiteral("Form_mod_pers"));
    // The client title is the default until charger sets the title for the kind loaded.
    setWindowTitle(QStringLiteral("Modification des données du client"));
    m_accepter = construireFenetrePartie(
        *this, *m_champs, {QStringLiteral("&Accepeter"), {}}, {QStringLiteral("&Fermer"), {}}, QSize(408, 338));
    connect(m_accepter, &QPushButton::clicked, this, &TForm_mod_pers::sbtn_acepeterClick);
    for (QLineEdit* champ : {m_champs->sedt_nom(), m_champs->sedt_prenom(), m_champs->sedt_tel()})
        activerSurTexte(champ, m_accepter);
    // The address is watched through TChampsPartie's toucheAdresse signal rather than textChanged.
    // Any emission enables the button, whatever the address then holds.
    connect(m_champs, &TChampsPartie::toucheAdresse, m_accepter, [this] { m_accepter->setEnabled(true); });
}

void TForm_mod_pers::charger(const TClient& client, Rafraichissement rafraichir)
{
    // The client's key is codeclient; the supplier overload passes codefournisseur.
    charger(client, GenrePartie::Client, client.codeclient, std::move(rafraichir));
}

void TForm_mod_pers::charger(const TFournisseur& fournisseur, Rafraichissement rafraichir)
{
    charger(fournisseur, GenrePartie::Fournisseur, fournisseur.codefournisseur, std::move(rafraichir));
}

// m_code is the key of the later update. Showing the window without a fresh charger would reuse
// the previous party's code and callback, because done clears only the fields.
void TForm_mod_pers::charger(const TPersonne& personne,
                             GenrePartie mode,
                             const QString& code,
                             Rafraichissement rafraichir)
{
    m_champs->remplir(personne);
    m_mode = mode;
    m_code = code;
    // The callback may be empty; signalerModification checks it before calling.
    m_rafraichir = std::move(rafraichir);
    setWindowTitle(mode == GenrePartie::Client ? QStringLiteral("Modification des données du client")
                                               : QStringLiteral("Modification des données du fournisseur"));
}

void TForm_mod_pers::showEvent(QShowEvent* evenement)
{
    // This runs after charger has filled the fields, so the button starts disabled whatever that
    // filling triggered. Only a later edit enables it.
    m_accepter->setEnabled(false);
    QDialog::showEvent(evenement);
}

void TForm_mod_pers::done(int resultat)
{
    // Every close path, including the close() after a successful update, empties the fields;
    // m_code and m_rafraichir are kept.
    m_champs->vider();
    QDialog::done(resultat);
}

void TForm_mod_pers::sbtn_acepeterClick()
{
    const bool client = m_mode == GenrePartie::Client;
    const SaisiePartie saisie = m_champs->saisie();
    // Both kinds show their empty-field notices with the single Ok button.
    if (!verifierChamps(saisie,
                        *m_champs,
                        client ? QStringLiteral("Tapez le nom du client s'il vous plait")
                               : QStringLiteral("Tapez le nom du fournisseur s'il vous plait"),
                        client ? QStringLiteral("Tapez le prénom du client s'il vous plait")
                               : QStringLiteral("Tapez le prénom du fournisseur s'il vous plait"),
                        bouton::Ok))
        return;
    // Unlike the new-party window, this confirmation offers Ok and Non and proceeds only on Ok.
    if (afficherMessage(
            QStringLiteral("Voulez-vous garder les modifications?"), genre::Confirmation, bouton::Ok | bouton::Non)
        != resultat::Ok)
        return;
    // On a failed update the window stays open with the edits in place.
    if (!enregistrer(saisie))
        return;
    signalerModification();
    // close() ends in done, which clears the fields.
    close();
}

bool TForm_mod_pers::enregistrer(const SaisiePartie& saisie) const
{
    const TAccesDonneesuite acces;
    // The same code is both the record's code and the key of the update, so the code itself never
    // changes. The rebuilt client carries accumulated purchases of 0.
    return m_mode == GenrePartie::Client ? acces.modifierClient(clientDepuisSaisie(saisie, m_code), m_code)
                                         : acces.modifierFournisseur(fournisseurDepuisSaisie(saisie, m_code), m_code);
}

// The notice, the opening window's refresh and the journal entry: a client's change is
// journaled last, a supplier's first.
void TForm_mod_pers::signalerModification()
{
    // Wraps the optional callback, so the two orders below need no null check of their own.
    const auto rafraichir = [this] {
        if (m_rafraichir)
            m_rafraichir();
    };
    // Example: a client's change shows the notice, refreshes the opening window, then journals
    // modificationClient(code). A supplier's change journals first.
    if (m_mode == GenrePartie::Client) {
        informer(SUCCES);
        rafraichir();
        journaliserAction(action::modificationClient(m_code));
    } else {
        journaliserAction(action::modificationFournisseur(m_code));
        informer(SUCCES);
        rafraichir();
    }
}

} // namespace talvex
