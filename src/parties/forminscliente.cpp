/*
 * Collects a new client or supplier and inserts it; the window stays open so several parties can
 * be entered in a row. The constructor builds the fields and buttons through
 * construireFenetrePartie and starts as a client window. definirGenre may then switch it to
 * suppliers. The kind chosen, kept in m_genre, selects both the texts shown and the insert called.
 * Each showing clears the fields. A save goes through the field check, a Oui/Non confirmation and
 * the insert. Only after a successful insert are the fields cleared for the next entry.
 */
#include "parties/forminscliente.h"

#include "core/dataaccess.h"
#include "kit/messages.h"
#include "parties/champspartie.h"
#include "parties/fenetrepartie.h"

#include <QLineEdit>
#include <QPushButton>

namespace talvex {

namespace {

// What the window says, by kind of party; the supplier's notices have the single "&Oui".
struct TextesCreation
{
    QString titre;
    QString nomVide;
    QString prenomVide;
    QString confirmation;
    QString succes;
    // The button of the empty-field and success notices, given both to verifierChamps and to
    // afficherMessage.
    quint16 boutonAvis;
};

// The texts are function-local statics, built once, so the returned reference stays valid. Any
// kind other than Client gets the supplier texts.
const TextesCreation& textes(GenrePartie genre)
{
    static const TextesCreation client {QStringLiteral("Nouveau Client"),
                                        QStringLiteral("Tapez le nom du client s'il vous plait"),
                                        QStringLiteral("Tapez le prenom du client s'il vous plait"),
                                        QStringLiteral("Voulez-vous ajouter les données de ce client?"),
                                        QStringLiteral("Les données du client ont été guardées avec succès"),
                                        bouton::Ok};
    static const TextesCreation fournisseur {QStringLiteral("Nouveau Fournisseur"),
                                             QStringLiteral("Tapez le nom du fournisseur s'il vous plait"),
                                             QStringLiteral("Tapez le prenom du fournisseur s'il vous plait"),
                                             QStringLiteral("Voulez-vous ajouter les données de ce fournisseur?"),
                                             QStringLiteral("Les données du fournisseur ont été guardées avec succès"),
                                             bouton::Oui};
    return genre == GenrePartie::Client ? client : fournisseur;
}

} // namespace

TForm_insCliente::TForm_insCliente(QWidget* parent)
    : QDialog(parent)
    , m_champs(new TChampsPartie(this))
{
    setObjectName(QStringLiteral("Form_insCliente"));
    m_champs->donnerAides();
    m_enregistrer
        = construireFenetrePartie(*this,
                                  *m_champs,
                                  {QStringLiteral("&Enregistrer"), QStringLiteral("Cliquez pour ajouter les données")},
                                  {QStringLiteral("&Fermer"), QStringLiteral("Cliquez pour fermer ce formulaire")},
                                  QSize(404, 337));
    connect(m_enregistrer, &QPushButton::clicked, this, &TForm_insCliente::sbtn_acepeterClick);
    // The window starts as a client window; a caller wanting suppliers calls definirGenre after
    // construction.
    definirGenre(GenrePartie::Client);
}

void TForm_insCliente::definirGenre(GenrePartie genre)
{
    m_genre = genre;
    // Only the title is set here. The messages are looked up from m_genre at click time, so a
    // change of kind between showings changes every text.
    setWindowTitle(textes(genre).titre);
}

void TForm_insCliente::showEvent(QShowEvent* evenement)
{
    // Every showing starts from blank fields, even when the last entry was left half typed.
    m_champs->vider();
    m_champs->sedt_nom()->setFocus();
    QDialog::showEvent(evenement);
}

void TForm_insCliente::sbtn_acepeterClick()
{
    const TextesCreation& t = textes(m_genre);
    const SaisiePartie saisie = m_champs->saisie();
    // An empty name or first name stops here with its notice, and the confirmation is never asked.
    if (!verifierChamps(saisie, *m_champs, t.nomVide, t.prenomVide, t.boutonAvis))
        return;
    // Only Oui goes on; Non or closing the box keeps the typed fields untouched. Both kinds ask
    // with Oui and Non, whatever their notice button.
    if (afficherMessage(t.confirmation, genre::Confirmation, bouton::Oui | bouton::Non) != resultat::Oui)
        return;
    if (!enregistrer(saisie))
        return;
    // Cleared and refocused before the success notice, so the window is ready for the next party
    // once the notice closes.
    m_champs->vider();
    m_champs->sedt_nom()->setFocus();
    afficherMessage(t.succes, genre::Information, t.boutonAvis);
}

bool TForm_insCliente::enregistrer(const SaisiePartie& saisie) const
{
    const TAccesDonneesuite acces;
    // No code is passed, so the record gets the empty default code. clientDepuisSaisie also trims
    // every field and sets the accumulated purchases to 0.
    return m_genre == GenrePartie::Client ? acces.insererClient(clientDepuisSaisie(saisie))
                                          : acces.insererFournisseur(fournisseurDepuisSaisie(saisie));
}

} // namespace talvex
