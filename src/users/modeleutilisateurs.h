#pragma once

#include "core/grilles.h"
#include "core/records.h"

namespace talvex {

// The rows of the user administration grid ("Code", "Nom", "Prénom", "Non d'utilisateur",
// "Profil", "Etat"): the accounts listed, kept as read, the role and the state as labels.
class TModeleUtilisateurs : public TModeleGrille
{
    Q_OBJECT

public:
    enum Colonne { Code, Nom, Prenom, Login, Profil, Etat, NombreColonnes };

    explicit TModeleUtilisateurs(QObject* parent = nullptr);

    QString texte(int ligne, int colonne) const override;

    void remplir(TListeUtilisateur utilisateurs);
    void vider();
    // The account of row `ligne` (from 0); null outside the rows.
    const TUtilisateur* utilisateur(int ligne) const;

protected:
    int nombreRangees() const override;

private:
    TListeUtilisateur m_utilisateurs;
};

} // namespace talvex
