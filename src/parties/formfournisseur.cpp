/*
 * Supplier version of the search window: chercher asks the data access for suppliers, and the
 * handlers print, modify, delete or add suppliers. In selection mode, which selectionner sets
 * together with a Remise callback before exec, "Modifier" and a double click choose the supplier
 * instead of editing it. The choice is stored in etat().fournisseurChoisi and handed to the
 * callback, then the window is accepted. done clears the flag and the callback on every close.
 */
#include "parties/formfournisseur.h"

#include "core/dataaccess.h"
#include "core/etat.h"
#include "core/journal.h"
#include "kit/fenetres.h"
#include "kit/messages.h"
#include "parties/fenetrepartie.h"
#include "parties/forminscliente.h"
#include "parties/formmodpers.h"
#include "reports/rapports.h"

#include <QLineEdit>

namespace talvex {

TForm_Fournisseur::TForm_Fournisseur(QWidget* parent)
    : TFenetrePersonnes({"Form_Fournisseur",
                         QStringLiteral("Gestion des Fournisseurs"),
                         QSize(760, 413),
                         QStringLiteral("Paramètres de recherche"),
                         QStringLiteral("Clique pour changer parametre de recherche des fournisseurs"),
                         QStringLiteral("cliquez pour changer le critère de recherche des fournisseurs"),
                         QStringLiteral("Fournisseur:"),
                         QStringLiteral("Saisissez le code ou le nom ou la description d'un fornisseur à chercher"),
                         QStringLiteral("&Rechercher"),
                         {},
                         "StringGrid_Fournisseurs",
                         QStringLiteral("Double clique sur un fournisseur pour le selectionner"),
                         QStringLiteral("Cliquez pour imprimer la liste des fournisseurs"),
                         QStringLiteral("Cliquez pour ajouter un nouveau fournisseur"),
                         QStringLiteral("Cliquez pour fermer ce formulaire")},
                        parent)
{
}

int TForm_Fournisseur::selectionner(Remise remettre)
{
    // The flag is read in Modifier1Click, so it must be set before the window runs.
    etat().modeSelectionFournisseur = true;
    m_remettre = std::move(remettre);
    return exec();
}

void TForm_Fournisseur::done(int resultat)
{
    etat().modeSelectionFournisseur = false;
    // Dropping the callback means a later choice cannot reach a receiver from an earlier
    // selection.
    m_remettre = {};
    QDialog::done(resultat);
}

QList<LignePersonne> TForm_Fournisseur::chercher(CriterePartie critere, const QString& texte) const
{
    return lignesPersonnes(TAccesDonneesuite().chercherFournisseurs(CriterePartie(critere), texte));
}

void TForm_Fournisseur::signalerAucun()
{
    // The message has the single button "Non", and its result is not used.
    afficherMessage(QStringLiteral("Fournisseur non renconté"), genre::Personnalise, bouton::Non);
    // The focus goes back to the search box so the user can type again.
    champRecherche().setFocus();
}

void TForm_Fournisseur::sbtnAcepterClick()
{
    rapportListeFournisseurs();
}

void TForm_Fournisseur::Imprimer1Click()
{
    if (const auto fournisseur = personneChoisie())
        rapportFiche(GenreFiche::Fournisseur, fournisseur->code);
}

void TForm_Fournisseur::Modifier1Click()
{
    const auto ligne = personneChoisie();
    if (!ligne)
        return;
    const TFournisseur fournisseur = fournisseurDepuisLigne(*ligne);
    // In selection mode Ctrl+M and a double click pick this supplier rather than open it for
    // modification.
    if (etat().modeSelectionFournisseur) {
        etat().fournisseurChoisi = fournisseur;
        // Closing forgets where the choice goes: hand it over first.
        const Remise remettre = m_remettre;
        // An empty callback is skipped; etat().fournisseurChoisi still holds the choice.
        if (remettre)
            remettre(fournisseur);
        // Accepting makes selectionner's exec return QDialog::Accepted.
        accept();
        return;
    }
    auto& modification = fenetrePartagee<TForm_mod_pers>(*this);
    modification.charger(fournisseur, [this] { rafraichir(); });
    modification.exec();
}

void TForm_Fournisseur::Effacer1Click()
{
    // Only "Ok" goes on; "Non", or the close box returning 2, keeps the supplier.
    if (afficherMessage(QStringLiteral("Voulez-vous suprimer le fournisseur selectionné?"),
                        genre::Confirmation,
                        bouton::Ok | bouton::Non)
        != resultat::Ok)
        return;
    const auto fournisseur = personneChoisie();
    if (!fournisseur)
        return;
    // The supplies go to "NEANT" and the supplier is deleted together: a failed deletion
    // leaves the supplies where they were.
    switch (TAccesDonneesuite().supprimerFournisseurEtTransfererApprovisionnements(fournisseur->code)) {
    case IssueSuppressionPartie::Supprimee:
        break;
    case IssueSuppressionPartie::SansRemplacant:
        // Without the "NEANT" supplier the supplies would have nobody to go to.
        informer(QStringLiteral("Ce fournisseur ne peut pas être supprimé car ses approvisionnements vont se perdre"));
        return;
    case IssueSuppressionPartie::Absente:
        // When the supplier is already gone nothing is told and the list is left unchanged.
        return;
    }
    // A supply waiting for its confirmation must not name a supplier that is gone.
    if (etat().fournisseurChoisi && etat().fournisseurChoisi->codefournisseur == fournisseur->code)
        etat().fournisseurChoisi.reset();
    informer(QStringLiteral("Fournisseur supprimé avec succès"));
    journaliserAction(action::suppressionFournisseur(fournisseur->code));
    // The whole list is shown again with the criterion in force, whatever text the search box
    // holds.
    lister({});
}

void TForm_Fournisseur::sbtn_nouveauClick()
{
    auto& creation = fenetrePartagee<TForm_insCliente>(*this);
    creation.definirGenre(GenrePartie::Fournisseur);
    creation.exec();
    // After the new-party window closes, the list is redone from the radio groups, so the new
    // supplier can appear in it.
    sRadioGroupClick();
}

} // namespace talvex
