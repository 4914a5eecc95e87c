/*
 * Shared helpers for the party windows: laying out the fields above a right-aligned row of two
 * buttons, an information message with one Ok button, and the check of a SaisiePartie.
 * verifierSaisie decides which defect the entry has; this file maps that defect to a message and
 * moves the focus to the field concerned.
 */
#include "parties/fenetrepartie.h"

#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/messages.h"
#include "parties/champspartie.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex {

QPushButton* construireFenetrePartie(
    QDialog& fenetre, TChampsPartie& champs, const LegendeBouton& principal, const LegendeBouton& fermer, QSize taille)
{
    fixerTaille(fenetre, taille);
    QPushButton* action = creerBouton("sbtn_acepeter", principal.texte, &fenetre, principal.aide);
    QPushButton* sortie = creerBouton("sbtnfermer", fermer.texte, &fenetre, fermer.aide);
    // Only the closing button is connected here; the main button goes back to the caller
    // unconnected.
    QObject::connect(sortie, &QPushButton::clicked, &fenetre, &QDialog::reject);

    auto* colonne = new QVBoxLayout(&fenetre);
    // The fields take all spare height, and the leading stretch pushes both buttons to the right
    // of the bottom row.
    colonne->addWidget(&champs, 1);
    auto* ligne = new QHBoxLayout;
    ligne->addStretch();
    ligne->addWidget(action);
    ligne->addWidget(sortie);
    colonne->addLayout(ligne);
    return action;
}

void informer(const QString& texte)
{
    afficherMessage(texte, genre::Information, bouton::Ok);
}

bool verifierChamps(const SaisiePartie& saisie,
                    TChampsPartie& champs,
                    const QString& nomVide,
                    const QString& prenomVide,
                    quint16 boutons)
{
    switch (verifierSaisie(saisie)) {
    case DefautSaisie::NomVide:
        afficherMessage(nomVide, genre::Information, boutons);
        champs.sedt_nom()->setFocus();
        return false;
    case DefautSaisie::PrenomVide:
        afficherMessage(prenomVide, genre::Information, boutons);
        champs.sedt_prenom()->setFocus();
        return false;
    case DefautSaisie::CaractereControle: {
        afficherMessage(texteCaractereControle(), genre::Information, boutons);
        // The array is indexed by champAvecCaractereControle's result, so 0 focuses the name, 1
        // the first name, 2 the telephone and 3 the address.
        QWidget* const ordre[] = {champs.sedt_nom(), champs.sedt_prenom(), champs.sedt_tel(), champs.sMemoAdresse()};
        ordre[champAvecCaractereControle(saisie)]->setFocus();
        return false;
    }
    case DefautSaisie::Aucun:
        break;
    }
    // Only an entry with no defect reaches this point and is accepted.
    return true;
}

} // namespace talvex
