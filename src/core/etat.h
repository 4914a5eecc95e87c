#pragma once

#include "core/records.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace talvex {

// What the whole program shares for the length of a run: who is logged in, the open
// session, the company profile, the user's appearance row, and the values one window
// hands to another. Every window reads and writes it through etat().
struct EtatProgramme
{
    // The application's title: the caption of the program's message boxes and the
    // notification icon's tooltip. Never given to Qt as the display name, which the
    // desktop would append to every window's title.
    QString titreApplication = QStringLiteral("TALVEX");

    // An empty user before the first login, none after a logout.
    std::optional<TUtilisateur> utilisateurCourant = TUtilisateur {};
    std::optional<TSession> sessionCourante;
    TSociete societeCourante;
    std::optional<TConfig_usr> configCourante;
    // The user logged in with the default password: nothing but the own-password window
    // until another is chosen.
    bool changementMotDePasseExige = false;

    // Sale being built by the sale window, completed by the payment window.
    std::unique_ptr<TVente> venteEnCours;
    // Supply being built by the supply window, written by its confirmation.
    std::unique_ptr<TApprovisionnment> approvisionnementEnCours;
    // While set, the client window works in invoice mode for the sale venteAFacturer.
    bool modeFacture = false;
    QString venteAFacturer;
    // While set, the supplier window hands the chosen supplier back in fournisseurChoisi.
    bool modeSelectionFournisseur = false;
    std::optional<TFournisseur> fournisseurChoisi;

    // Values the report windows read.
    QDate debutRapport;
    QDate finRapport;
    QDate debutPeriode;
    QDate finPeriode;
    QString articleRapport;
    QString seuilStock;
    // "dd/mm/yyyy"
    QString dateLimiteExpiration;

    // What the period window runs on acceptance: set by its opener, cleared when it closes.
    bool demandeResume = false;
    bool demandeVentesArticles = false;
    bool demandeSortiesArticle = false;
    bool demandeRentreesArticle = false;
    bool demandeApprovisionnements = false;
    int varianteApprovisionnements = 0;
    // What the sales selection window runs on acceptance.
    bool demandeVentes = false;
    bool demandeVentesEmploye = false;
    // Once a monthly (quarterly) chart has been drawn, the statistics window redraws it as
    // its choices change.
    bool graphMoisActif = false;
    bool graphTrimActif = false;
};

// The state of this run.
EtatProgramme& etat();

// Starts again from the state of a program just started (used between tests).
void reinitialiserEtat();

} // namespace talvex
