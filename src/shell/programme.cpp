/*
 * Sets the application title, creates and owns the main window, and builds every family of
 * secondary windows under it at start-up. The login window's `connecte` signal is connected to the
 * main window's `connecter` before `creerDonnees` runs, and the window families are created after
 * it. The supply window gets its "Article" action from `creerArticleDepuisApprov`. The article
 * period view routes its two kinds of request to the receipts or sales views. The sales windows
 * invoice through `facturerClient`.
 */
#include "shell/programme.h"

#include "catalogue/fenetrescatalogue.h"
#include "core/etat.h"
#include "parties/fenetresparties.h"
#include "reports/fenetresrapports.h"
#include "sales/fenetresvente.h"
#include "settings/fenetresreglages.h"
#include "shell/formprinc.h"
#include "supplies/fenetresapprov.h"
#include "users/fenetresutilisateurs.h"
#include "users/formauthuser.h"

namespace talvex {

Programme::Programme(const std::function<void()>& creerDonnees)
{
    etat().titreApplication = QStringLiteral("TALVEX-QRV");
    m_principale = std::make_unique<TForm_princ>();
    TForm_princ* p = m_principale.get();
    QObject::connect(
        &creerFenetreConnexion(*p, p->sSkinManager1()), &TForm_Auth_user::connecte, p, &TForm_princ::connecter);
    creerDonnees();
    creerFenetresApprov(*p, creerArticleDepuisApprov);
    creerFenetresCatalogue(*p);
    // A `Rentrees` request opens the article's receipts; every other request value opens its
    // sales.
    installerPeriodeArticle([](QWidget& demandeur, DemandeArticle demande, const QString& codeArticle) {
        if (demande == DemandeArticle::Rentrees)
            ouvrirRentreesArticle(demandeur, codeArticle);
        else
            ouvrirSortiesArticle(demandeur, codeArticle);
    });
    creerFenetresVente(*p, [p](const QString& codeVente) { facturerClient(*p, codeVente); });
    creerFenetresParties(*p);
    creerFenetresUtilisateurs(*p);
    creerFenetresReglages(*p, p->sSkinManager1());
}

Programme::~Programme() = default;

} // namespace talvex
