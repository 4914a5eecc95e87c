/*
 * Turns client and supplier lists into grid rows and back, and holds those rows for a read-only
 * grid. lignesPersonnes copies each party into a LignePersonne, picking the kind's code field
 * through a pointer to member. clientDepuisLigne and fournisseurDepuisLigne rebuild a record from
 * a row. TModelePersonnes stores one list of rows; remplir replaces it inside a model reset, and
 * texte answers the view cell by cell.
 */
#include "parties/modelepersonnes.h"

namespace talvex {

namespace {

// Each list element is dereferenced like a pointer. code names the kind's code member, read
// through (*p).*code; for clients it is &TClient::codeclient.
template<typename Liste, typename Partie>
QList<LignePersonne> lignes(const Liste& liste, QString Partie::*code)
{
    QList<LignePersonne> resultat;
    resultat.reserve(liste.nombre());
    for (const auto& p : liste)
        resultat.append({(*p).*code, p->nom, p->prenom, p->telephone, p->adresse});
    return resultat;
}

// Copies the four fields common to both kinds; each caller sets its own code field, whose name
// differs by kind.
void remplirPersonne(TPersonne& personne, const LignePersonne& ligne)
{
    personne.nom = ligne.nom;
    personne.prenom = ligne.prenom;
    personne.telephone = ligne.telephone;
    personne.adresse = ligne.adresse;
}

} // namespace

QList<LignePersonne> lignesPersonnes(const TListeClient& clients)
{
    return lignes(clients, &TClient::codeclient);
}

QList<LignePersonne> lignesPersonnes(const TListeFournisseur& fournisseurs)
{
    return lignes(fournisseurs, &TFournisseur::codefournisseur);
}

TClient clientDepuisLigne(const LignePersonne& ligne)
{
    TClient client;
    // Fields the row does not carry keep the value of a default-constructed TClient.
    remplirPersonne(client, ligne);
    client.codeclient = ligne.code;
    return client;
}

TFournisseur fournisseurDepuisLigne(const LignePersonne& ligne)
{
    TFournisseur fournisseur;
    remplirPersonne(fournisseur, ligne);
    fournisseur.codefournisseur = ligne.code;
    return fournisseur;
}

// The header titles and the column identifiers are given in the same order; NombreColonnes only
// counts them and is not a column.
TModelePersonnes::TModelePersonnes(QObject* parent)
    : TModeleGrille({QStringLiteral("Code"),
                     QStringLiteral("Nom"),
                     QStringLiteral("Prénom"),
                     QStringLiteral("Teléphone"),
                     QStringLiteral("Adresse")},
                    {Code, Nom, Prenom, Telephone, Adresse},
                    parent)
{
}

int TModelePersonnes::nombreRangees() const
{
    // The cast narrows QList's qsizetype size to the int the grid base expects.
    return static_cast<int>(m_lignes.size());
}

QString TModelePersonnes::texte(int i, int colonne) const
{
    const LignePersonne* l = ligne(i);
    // An out-of-range row or an unknown column both give an empty string instead of failing.
    if (!l)
        return {};
    switch (colonne) {
    case Code:
        return l->code;
    case Nom:
        return l->nom;
    case Prenom:
        return l->prenom;
    case Telephone:
        return l->telephone;
    case Adresse:
        return l->adresse;
    default:
        return {};
    }
}

void TModelePersonnes::remplir(QList<LignePersonne> lignes)
{
    // The reset around the swap makes attached views drop the rows and indexes they held. The list
    // is moved in, so a whole table is not copied.
    beginResetModel();
    m_lignes = std::move(lignes);
    endResetModel();
}

void TModelePersonnes::vider()
{
    remplir({});
}

const LignePersonne* TModelePersonnes::ligne(int i) const
{
    // The pointer stays valid only until the next remplir or vider replaces m_lignes.
    return i >= 0 && i < m_lignes.size() ? &m_lignes[i] : nullptr;
}

} // namespace talvex
