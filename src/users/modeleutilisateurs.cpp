/*
 * Serves the administration grid's cells from a list of accounts. texte turns a row and column
 * into the account's field, or into a label from libelleProfilGrille or libelleEtat for the role
 * and the state. remplir replaces the whole list inside a model reset, and vider goes through it
 * with an empty list.
 */
#include "users/modeleutilisateurs.h"

#include "core/administration.h"

#include <utility>

namespace talvex {

TModeleUtilisateurs::TModeleUtilisateurs(QObject* parent)
    : TModeleGrille({QStringLiteral("Code"),
                     QStringLiteral("Nom"),
                     QStringLiteral("Prénom"),
                     QStringLiteral("Non d'utilisateur"),
                     QStringLiteral("Profil"),
                     QStringLiteral("Etat")},
                    {Nom, Prenom, Login, Profil, Etat},
                    parent)
{
}

QString TModeleUtilisateurs::texte(int ligne, int colonne) const
{
    const TUtilisateur* u = utilisateur(ligne);
    if (!u)
        return {};
    switch (colonne) {
    case Code:
        return u->codeutilisateur;
    case Nom:
        return u->nom;
    case Prenom:
        return u->prenom;
    case Login:
        return u->login;
    case Profil:
        return libelleProfilGrille(u->config);
    case Etat:
        return libelleEtat(u->statut);
    default:
        return {};
    }
}

void TModeleUtilisateurs::remplir(TListeUtilisateur utilisateurs)
{
    // The reset makes attached views drop their rows and indexes before the list is replaced.
    beginResetModel();
    m_utilisateurs = std::move(utilisateurs);
    endResetModel();
}

void TModeleUtilisateurs::vider()
{
    remplir({});
}

const TUtilisateur* TModeleUtilisateurs::utilisateur(int ligne) const
{
    // Row 0 asks the list for element 1. A row outside the list gives null, which texte turns into
    // an empty cell.
    return m_utilisateurs.element(ligne + 1);
}

int TModeleUtilisateurs::nombreRangees() const
{
    return m_utilisateurs.nombre();
}

} // namespace talvex
