#pragma once

#include "core/administration.h"

#include <QGroupBox>

class QLineEdit;

namespace talvex {

class TGroupeRadio;

// The group "Données de l'utilisateur" of the creation and modification windows: name,
// first name, login and the "Profil" choice, each with its hint.
class TChampsUtilisateur : public QGroupBox
{
    Q_OBJECT

public:
    struct Aides
    {
        QString nom;
        QString prenom;
        QString login;
        QString profil;
    };

    TChampsUtilisateur(const Aides& aides, QWidget* parent);

    QLineEdit& nom() const { return *m_nom; }
    QLineEdit& prenom() const { return *m_prenom; }
    QLineEdit& login() const { return *m_login; }
    TGroupeRadio& profil() const { return *m_profil; }

    // The texts as typed and the chosen item.
    SaisieUtilisateur saisie() const;
    // Empties the fields and chooses item 0 ("Vendeur").
    void vider();
    // The field a check names, for the focus.
    QLineEdit* champ(IssueSaisieUtilisateur issue) const;

signals:
    // Any change of a field or of the choice.
    void change();

private:
    QLineEdit* m_nom;
    QLineEdit* m_prenom;
    QLineEdit* m_login;
    TGroupeRadio* m_profil;
};

} // namespace talvex
