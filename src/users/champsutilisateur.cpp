/*
 * Builds the user-data group used by the creation and modification windows. It lays out three line
 * edits and a "Profil" radio group in a form, and re-emits every edit or choice as change. saisie
 * reads the current values into a SaisieUtilisateur, vider resets them, and champ maps a check
 * result back to the field that should take the focus.
 */
#include "users/champsutilisateur.h"

#include "core/rognage.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/grouperadio.h"

#include <QFormLayout>
#include <QLineEdit>

namespace talvex {

TChampsUtilisateur::TChampsUtilisateur(const Aides& aides, QWidget* parent)
    : QGroupBox(QStringLiteral("Données de l'utilisateur"), parent)
    , m_nom(nomme(new QLineEdit(this), "sEdit_nom"))
    , m_prenom(nomme(new QLineEdit(this), "sEdit_prenom"))
    , m_login(nomme(new QLineEdit(this), "sEdit_login"))
    , m_profil(new TGroupeRadio("sRadioGroup_typeUsr",
                                QStringLiteral("Profil"),
                                {QStringLiteral("Vendeur"),
                                 QStringLiteral("Gestionnaire de Stocks"),
                                 QStringLiteral("Responsable de boutique")},
                                1,
                                this))
{
    setObjectName(QStringLiteral("sGroupBox1"));
    donnerAide(*m_nom, aides.nom);
    donnerAide(*m_prenom, aides.prenom);
    donnerAide(*m_login, aides.login);
    donnerAide(*m_profil, aides.profil);
    // Item 0 is "Vendeur", so a new group starts with that profile chosen.
    m_profil->setItemIndex(0);
    auto* formulaire = new QFormLayout(this);
    formulaire->addRow(QStringLiteral("Nom:"), m_nom);
    formulaire->addRow(QStringLiteral("Prénom:"), m_prenom);
    formulaire->addRow(QStringLiteral("Nom d'utilisateur:"), m_login);
    formulaire->addRow(m_profil);
    for (QLineEdit* champ : {m_nom, m_prenom, m_login})
        connect(champ, &QLineEdit::textChanged, this, &TChampsUtilisateur::change);
    connect(m_profil, &TGroupeRadio::clic, this, &TChampsUtilisateur::change);
}

SaisieUtilisateur TChampsUtilisateur::saisie() const
{
    SaisieUtilisateur s;
    s.nom = m_nom->text();
    s.prenom = m_prenom->text();
    s.login = m_login->text();
    // A negative index, as when no item is chosen, is read as 0, so the profile passed on is then
    // "Vendeur".
    s.choixProfil = qMax(0, m_profil->itemIndex());
    return s;
}

void TChampsUtilisateur::vider()
{
    m_nom->clear();
    m_prenom->clear();
    m_login->clear();
    m_profil->setItemIndex(0);
}

QLineEdit* TChampsUtilisateur::champ(IssueSaisieUtilisateur issue) const
{
    switch (issue) {
    case IssueSaisieUtilisateur::NomVide:
        return m_nom;
    case IssueSaisieUtilisateur::PrenomVide:
        return m_prenom;
    case IssueSaisieUtilisateur::LoginVide:
    case IssueSaisieUtilisateur::LoginAttribue:
        return m_login;
    // Returns the first of name, first name and login whose text texteAdmissible refuses. If all
    // three pass, the name field is returned so the focus still lands somewhere.
    case IssueSaisieUtilisateur::CaractereControle:
        for (QLineEdit* c : {m_nom, m_prenom, m_login}) {
            if (!texteAdmissible(c->text()))
                return c;
        }
        return m_nom;
    // These two outcomes name no field, so the result is null, and callers take null as nothing to
    // focus.
    case IssueSaisieUtilisateur::DernierResponsable:
    case IssueSaisieUtilisateur::Valide:
        break;
    }
    return nullptr;
}

} // namespace talvex
