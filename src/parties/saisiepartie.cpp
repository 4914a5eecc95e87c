/*
 * Holds the party windows' decisions that need no widget. It maps the two radio choices to a
 * search criterion and builds the prompt for an empty search field. It checks a typed party and
 * builds client or supplier records with every field trimmed by rogner.
 */
#include "parties/saisiepartie.h"

#include "core/rognage.h"

namespace talvex {

namespace {

void remplirPersonne(TPersonne& personne, const SaisiePartie& saisie)
{
    personne.nom = rogner(saisie.nom);
    personne.prenom = rogner(saisie.prenom);
    personne.telephone = rogner(saisie.telephone);
    personne.adresse = rogner(saisie.adresse);
}

} // namespace

CriterePartie critereRecherche(ParametreRecherche parametre, ModeRecherche mode)
{
    // The mode only matters for name, first name and telephone; a code search ignores it.
    const bool contenant = mode == ModeRecherche::Contenant;
    switch (parametre) {
    case ParametreRecherche::Code:
        return CriterePartie::CodeCommencant;
    case ParametreRecherche::Nom:
        return contenant ? CriterePartie::NomContenant : CriterePartie::NomCommencant;
    case ParametreRecherche::Prenom:
        return contenant ? CriterePartie::PrenomContenant : CriterePartie::PrenomCommencant;
    case ParametreRecherche::Telephone:
        return contenant ? CriterePartie::TelephoneContenant : CriterePartie::TelephoneCommencant;
    }
    // Reached only by a parametre outside the four enumerators, which falls back to the code
    // criterion.
    return CriterePartie::CodeCommencant;
}

QString invitationRecherche(ParametreRecherche parametre)
{
    // The labels follow the order of ParametreRecherche, which is used as the index. Example: Nom
    // gives "Tapez le Nom  à chercher", with two spaces before "à".
    static const QString libelles[]
        = {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Télephone")};
    return QStringLiteral("Tapez le ") + libelles[static_cast<int>(parametre)] + QStringLiteral("  à chercher");
}

DefautSaisie verifierSaisie(const SaisiePartie& saisie)
{
    // The checks run in order, name, then first name, then control characters, and the first
    // defect found is the one reported.
    if (estBlanc(saisie.nom))
        return DefautSaisie::NomVide;
    if (estBlanc(saisie.prenom))
        return DefautSaisie::PrenomVide;
    if (champAvecCaractereControle(saisie) >= 0)
        return DefautSaisie::CaractereControle;
    return DefautSaisie::Aucun;
}

int champAvecCaractereControle(const SaisiePartie& saisie)
{
    // Only the address is checked with Lignes::Plusieurs, so a line break there is admissible
    // while one in the other three fields is not.
    const std::pair<const QString*, Lignes> champs[] = {{&saisie.nom, Lignes::Une},
                                                        {&saisie.prenom, Lignes::Une},
                                                        {&saisie.telephone, Lignes::Une},
                                                        {&saisie.adresse, Lignes::Plusieurs}};
    // The index returned is the position in this array, which is the field order documented for
    // callers.
    for (int i = 0; i < 4; ++i) {
        if (!texteAdmissible(*champs[i].first, champs[i].second))
            return i;
    }
    return -1;
}

TClient clientDepuisSaisie(const SaisiePartie& saisie, const QString& code)
{
    TClient client;
    remplirPersonne(client, saisie);
    client.codeclient = code;
    // The accumulated purchases are set to 0 explicitly, for both a new and a modified client.
    client.achat_acc = 0;
    return client;
}

TFournisseur fournisseurDepuisSaisie(const SaisiePartie& saisie, const QString& code)
{
    TFournisseur fournisseur;
    remplirPersonne(fournisseur, saisie);
    // With the default argument the supplier code is empty.
    fournisseur.codefournisseur = code;
    return fournisseur;
}

} // namespace talvex
