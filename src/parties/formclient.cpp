/*
 * Client version of the search window: chercher asks the data access for clients, and the handlers
 * print, modify, delete or add clients. The invoice mode lives in etat(): facturer sets
 * modeFacture and venteAFacturer before exec, FormShow reads them to show "Facture" and to disable
 * printing, and done clears them on every close. In that mode sBitBtn_clientClick gives the sale
 * to the selected client and prints its invoice.
 */
#include "parties/formclient.h"

#include "core/dataaccess.h"
#include "core/etat.h"
#include "core/journal.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"
#include "parties/fenetrepartie.h"
#include "parties/forminscliente.h"
#include "parties/formmodpers.h"
#include "reports/rapports.h"

#include <QPushButton>

namespace talvex {

TForm_client::TForm_client(QWidget* parent)
    : TFenetrePersonnes({"Form_client",
                         QStringLiteral("Gestion des clients"),
                         QSize(764, 412),
                         QStringLiteral("Parametre de recherche"),
                         QStringLiteral("Clique pour changer parametre de recherche des clients"),
                         QStringLiteral("cliquez pour changer le critère de recherche des clients"),
                         QStringLiteral("Client:"),
                         QStringLiteral("Saisissez le code ou le nom ou la description d'un client à chercher"),
                         QStringLiteral("Re&chercher"),
                         QStringLiteral("Cliquez pour chercher le client"),
                         "StringGrid_clients",
                         QStringLiteral("Double clique sur un client pour le selectionner"),
                         QStringLiteral("Cliquez pour imprimer la liste des clients"),
                         QStringLiteral("Cliquez pour ajouter les données d'un nouveau client"),
                         QStringLiteral("cliquez pour fermer et annuler la recherche")},
                        parent)
    , m_facture(creerBouton("sBitBtn_client", QStringLiteral("Facture"), this))
{
    // The "Facture" button stays hidden until FormShow finds the invoice mode set.
    m_facture->hide();
    connect(m_facture, &QPushButton::clicked, this, &TForm_client::sBitBtn_clientClick);
    ajouterBouton(m_facture);
}

int TForm_client::facturer(const QString& codeVente)
{
    etat().modeFacture = true;
    etat().venteAFacturer = codeVente;
    // The result is that of exec: rejected when the window is closed through "Facture" or
    // "&Fermer".
    return exec();
}

void TForm_client::FormShow()
{
    // The mode is read at every show, so it has to be set before exec is called.
    const bool facture = etat().modeFacture;
    m_facture->setVisible(facture);
    boutonImprimer().setEnabled(!facture);
    TFenetrePersonnes::FormShow();
}

void TForm_client::done(int resultat)
{
    // Every way of closing the window passes through done, so a later management opening never
    // finds a stale sale waiting to be invoiced.
    etat().modeFacture = false;
    etat().venteAFacturer.clear();
    QDialog::done(resultat);
}

QList<LignePersonne> TForm_client::chercher(CriterePartie critere, const QString& texte) const
{
    return lignesPersonnes(TAccesDonneesuite().chercherClients(CriterePartie(critere), texte));
}

void TForm_client::signalerAucun()
{
    informer(QStringLiteral("Client non rencontré"));
}

void TForm_client::sbtnAcepterClick()
{
    rapportListeClients();
}

void TForm_client::Imprimer1Click()
{
    if (const auto client = personneChoisie())
        rapportFiche(GenreFiche::Client, client->code);
}

void TForm_client::Modifier1Click()
{
    const auto client = personneChoisie();
    if (!client)
        return;
    auto& modification = fenetrePartagee<TForm_mod_pers>(*this);
    // rafraichir is handed to the modify window, so the list can be redone with the criterion and
    // search text in force.
    modification.charger(clientDepuisLigne(*client), [this] { rafraichir(); });
    modification.exec();
}

void TForm_client::Effacer1Click()
{
    // Only "Ok" goes on; "Non", or the close box returning 2, leaves the client in place.
    if (afficherMessage(QStringLiteral("Voulez-vous supprimer le client sélectionné?"),
                        genre::Personnalise,
                        bouton::Ok | bouton::Non)
        != resultat::Ok)
        return;
    // The selection is read after the confirmation, while the question is still on screen it
    // cannot change.
    const auto client = personneChoisie();
    if (!client)
        return;
    // The client's sales go to the anonymous client and the client is deleted together:
    // a failed deletion leaves the sales where they were.
    switch (TAccesDonneesuite().supprimerClientEtTransfererVentes(client->code)) {
    case IssueSuppressionPartie::Supprimee:
        break;
    case IssueSuppressionPartie::SansRemplacant:
        informer(QStringLiteral("Ce client ne peut pas être supprimé car ses ventes vont se perdre : "
                                "le client anonyme n'existe plus dans la base."));
        return;
    case IssueSuppressionPartie::Absente:
        // When the client is already gone nothing is told and the list is left unchanged.
        return;
    }
    // The log entry and the success message only come after an actual deletion.
    journaliserAction(action::suppressionClient(client->code));
    informer(QStringLiteral("Client supprimé avec succès"));
    // The whole list is shown again with the criterion in force, whatever text the search box
    // holds.
    lister({});
}

void TForm_client::sbtn_nouveauClick()
{
    auto& creation = fenetrePartagee<TForm_insCliente>(*this);
    creation.definirGenre(GenrePartie::Client);
    creation.exec();
    // After the new-party window closes, the list is redone from the radio groups, so the new
    // client can appear in it.
    sRadioGroupClick();
}

void TForm_client::sBitBtn_clientClick()
{
    const auto client = personneChoisie();
    // The button only acts in invoice mode, and only with a selected row that holds a code.
    if (!etat().modeFacture || !client)
        return;
    // Closing forgets the sale to invoice: keep its number for the invoice.
    const QString vente = etat().venteAFacturer;
    // If the sale's client cannot be changed, the window stays open and no invoice is printed.
    if (!TAccesDonneesuite().changerClientVente(vente, client->code))
        return;
    close();
    // The invoice prints inside this handler, before facturer's exec returns to its caller.
    imprimerFacture(vente);
}

} // namespace talvex
