/*
 * Implements the supply window: a dialog whose grid displays a `TPanierApprov` cart model. Codes
 * typed, scanned or picked go through `getArticle` into the cart. Quantity and price edits go
 * through the shared `TForm_chgCant` pop-up and come back through `changerQuantite` and
 * `changerPrix`. "&Accepter" builds a `TApprovisionnment`, stores it in
 * `etat().approvisionnementEnCours` and opens `TForm_Conf_Approv`; that window then calls
 * `enregistrerApprovisionnement` back to write the supply. Each program-driven show resets the
 * date, empties the cart and proposes a number. `activerBoutons` keeps the delete, accept and
 * price buttons in step with whether the cart holds lines.
 */
#include "supplies/formapprov.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/etat.h"
#include "core/horloge.h"
#include "core/panierapprov.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/fenetrespanier.h"
#include "kit/grilles.h"
#include "kit/messages.h"
#include "sales/formchgcant.h"
#include "sales/formfindappvente.h"
#include "supplies/formconfapprov.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace talvex {

TForm_Approv::TForm_Approv(QWidget* parent)
    : QDialog(parent)
    , m_panier(new TPanierApprov(this))
{
    setObjectName(QStringLiteral("Form_Approv"));
    setWindowTitle(QStringLiteral("Nouvel approvissionnement"));
    setFont(policeGras(13));
    fixerTaille(*this, QSize(907, 491));
    construire();
}

TForm_Approv::~TForm_Approv() = default;

// Order matters here: the grid must exist before `construireMenus` takes it, and `activerBoutons`
// runs last because it uses buttons that `construireBas` creates.
void TForm_Approv::construire()
{
    m_grille = nomme(new QTableView(this), "StringGrid_liste_approv");
    m_grille->setModel(m_panier);
    // Seven column widths are given; the purchase price column is drawn in blue and the current
    // stock column in red.
    preparerGrille(*m_grille,
                   {73, 138, 185, 176, 94, 93, 88},
                   {{TPanierApprov::PrixAchat, QColor(0, 0, 255)}, {TPanierApprov::StockActuel, QColor(255, 0, 0)}});
    // Enter and double-click on the grid both run the F5 action. With no line selected, that
    // action falls back to the search by code.
    surEntree(*m_grille, [this] { sbtnChgCantClick(); });
    connect(m_grille, &QTableView::doubleClicked, this, [this] { sbtnChgCantClick(); });

    QStatusBar* barre = creerBarreAide(*this, "sStatusBar1");

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(8, 4, 8, 0);
    construireMenus();
    colonne->addWidget(construireEntete());
    colonne->addWidget(m_grille, 1);
    colonne->addWidget(construireBas());
    colonne->addWidget(barre);
    activerBoutons();
}

QWidget* TForm_Approv::construireEntete()
{
    const EntetePanier e = construireEntetePanier(*this,
                                                  {"slblnumAppro",
                                                   QStringLiteral("Approvisionnement N°:"),
                                                   "sedtNumApprov",
                                                   "sDateEditAppro",
                                                   EchapCode::SansEffet,
                                                   {},
                                                   {}});
    m_numero = e.numero;
    m_date = e.date;
    m_code = e.code;
    // Enter in the code field and the header's search button both end in `getArticle` with the
    // trimmed code.
    surEntree(*m_code, [this] { sedtCodeArticleKeyPress(); });
    connect(e.chercher, &QPushButton::clicked, this, &TForm_Approv::sbtnFindClick);
    return e.entete;
}

QWidget* TForm_Approv::construireBas()
{
    auto* bas = new QWidget(this);
    auto* changer = boutonFenetre(
        "sbtnChgCant", QStringLiteral("F5"), QStringLiteral("Modifier la quantité de l'article selectionné"), bas);
    m_prix = boutonFenetre("sbtnChgPrix",
                           QStringLiteral("Prix"),
                           QStringLiteral("Modifier le prix d'achat de l'article selectionné"),
                           bas);
    auto* parCode
        = boutonFenetre("sbtnFindCod", QStringLiteral("F6"), QStringLiteral("Chercher un article  par son code"), bas);
    auto* parNom = boutonFenetre("sbtnFindName", QStringLiteral("F7"), {}, bas);
    auto* parDescription = boutonFenetre("sbtnFindDescrip", QStringLiteral("F8"), {}, bas);
    m_supprimer = boutonFenetre("sbtnDelArt", QStringLiteral("&Sup"), {}, bas);
    auto* nouvelArticle = boutonFenetre(
        "sbtnNewArticle", QStringLiteral("Article"), QStringLiteral("Cliquez pour Ajouter un nouveau article"), bas);
    m_accepter = boutonFenetre("sbtnAcepter", QStringLiteral("&Accepter"), {}, bas);
    auto* fermer = boutonFenetre("sbtnFermer", QStringLiteral("&Fermer"), {}, bas);
    connect(changer, &QPushButton::clicked, this, &TForm_Approv::sbtnChgCantClick);
    connect(m_prix, &QPushButton::clicked, this, &TForm_Approv::sbtnChgPrixClick);
    connect(parCode, &QPushButton::clicked, this, &TForm_Approv::sbtnFindCodClick);
    connect(parNom, &QPushButton::clicked, this, &TForm_Approv::sbtnFindNameClick);
    connect(parDescription, &QPushButton::clicked, this, &TForm_Approv::sbtnFindDescripClick);
    connect(m_supprimer, &QPushButton::clicked, this, &TForm_Approv::sbtnDelArtClick);
    connect(nouvelArticle, &QPushButton::clicked, this, &TForm_Approv::sbtnNewArticleClick);
    connect(m_accepter, &QPushButton::clicked, this, &TForm_Approv::sbtnAcepterClick);
    connect(fermer, &QPushButton::clicked, this, &TForm_Approv::sbtnFermerClick);

    // The seven editing and search buttons sit on the left; the stretch pushes "&Accepter" and
    // "&Fermer" to the right edge.
    auto* grille = new QHBoxLayout(bas);
    grille->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* bouton : {changer, m_prix, parCode, parNom, parDescription, m_supprimer, nouvelArticle})
        grille->addWidget(bouton);
    grille->addStretch(1);
    grille->addWidget(m_accepter);
    grille->addWidget(fermer);
    return bas;
}

void TForm_Approv::construireMenus()
{
    // The shortcuts bound here (F5 to F8 and Delete) match the button captions. The final argument
    // binds the close action to `sbtnFermerClick`.
    construireMenusPanier(*this,
                          *m_grille,
                          "Accesrapide1",
                          QStringLiteral("Accès rapide"),
                          {
                              {"Changerlaquantit1",
                               QStringLiteral("Changer la quantité"),
                               Qt::Key_F5,
                               std::bind_front(&TForm_Approv::sbtnChgCantClick, this)},
                              {"ChangerlePrix1",
                               QStringLiteral("Changer le Prix d'achat"),
                               {},
                               std::bind_front(&TForm_Approv::sbtnChgPrixClick, this)},
                              {},
                              {"Articleparcode1",
                               QStringLiteral("Article par Code"),
                               Qt::Key_F6,
                               std::bind_front(&TForm_Approv::sbtnFindCodClick, this)},
                              {"ArticleparDescription1",
                               QStringLiteral("Article par Nom"),
                               Qt::Key_F7,
                               std::bind_front(&TForm_Approv::sbtnFindNameClick, this)},
                              {"ArticleparDescription2",
                               QStringLiteral("Article par Description"),
                               Qt::Key_F8,
                               std::bind_front(&TForm_Approv::sbtnFindDescripClick, this)},
                              {},
                              {"AjouterNouveauArticle1",
                               QStringLiteral("Ajouter Nouveau Article"),
                               {},
                               std::bind_front(&TForm_Approv::sbtnNewArticleClick, this)},
                              {},
                              {"Eliminerdelaliste1",
                               QStringLiteral("Eliminer de la liste"),
                               Qt::Key_Delete,
                               std::bind_front(&TForm_Approv::sbtnDelArtClick, this)},
                          },
                          std::bind_front(&TForm_Approv::sbtnFermerClick, this));
}

void TForm_Approv::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. They are skipped so that the cart being built is not wiped; only shows requested
    // by the program reset the window.
    if (!evenement->spontaneous())
        FormActivate();
}

void TForm_Approv::FormActivate()
{
    m_date->setDate(horloge::maintenant().date());
    // Drops any lines left from a previous opening before the new supply starts.
    viderApprovisionnement();
    m_code->setFocus();
    // Cleared before the query, so a failing query leaves the number field empty rather than
    // showing a stale number.
    m_numero->clear();
    try {
        // The proposal is the returned value plus one: 41 gives "42". It is only a proposal, and
        // the number actually used is decided when the supply is written.
        m_numero->setText(QString::number(TAccesDonneesuite().prochainNumero(Numerotation::Approvisionnements) + 1));
    } catch (...) {
        signalerException(std::current_exception());
    }
}

void TForm_Approv::sedtCodeArticleKeyPress()
{
    marquerChampCode(*m_code);
    // An empty field only shows a reminder and returns focus to the field; nothing is looked up.
    if (m_code->text().isEmpty()) {
        if (afficherMessage(
                QStringLiteral("Saisissez le code d'un article s'il vous plait"), genre::Information, bouton::Ok)
            == resultat::Ok)
            m_code->setFocus();
        return;
    }
    getArticle(m_code->text().trimmed());
}

void TForm_Approv::sbtnFindClick()
{
    // Same path as Enter in the code field, except that the code field is not marked and the
    // reminder offers an "Oui" button.
    if (m_code->text().isEmpty()) {
        if (afficherMessage(
                QStringLiteral("Saisissez le code d'un article s'il vous plait"), genre::Information, bouton::Oui)
            == resultat::Oui)
            m_code->setFocus();
        return;
    }
    getArticle(m_code->text().trimmed());
}

void TForm_Approv::getArticle(const QString& code)
{
    // The cart decides the result of the scan: an unknown code, or a line index together with a
    // bound that `refuserHorsBornes` judges.
    const ResultatScan scan = m_panier->scanner(code, TAccesDonneesuite());
    if (scan.issue == IssueScan::CodeInconnu) {
        afficherMessage(QStringLiteral("Ce code n'existe pas"), genre::Information, bouton::Retenter);
        m_code->setFocus();
        return;
    }
    // On a refusal, the code stays in the field, because only the success path clears it, so the
    // user can correct it.
    if (refuserHorsBornes(scan.borne)) {
        m_code->setFocus();
        return;
    }
    ligneChoisie(scan.ligne);
    // The field is cleared only after success, ready for the next scan. The buttons are refreshed
    // because the cart may just have gone from empty to one line.
    m_code->clear();
    activerBoutons();
}

void TForm_Approv::ligneChoisie(int ligne)
{
    choisirLigne(*m_grille, ligne);
}

void TForm_Approv::activerBoutons()
{
    // The F5 and search buttons stay enabled even on an empty cart; with no line, F5 falls back to
    // the code search.
    const bool lignes = !m_panier->estVide();
    m_supprimer->setEnabled(lignes);
    m_accepter->setEnabled(lignes);
    m_prix->setEnabled(lignes);
}

void TForm_Approv::changerQuantite(qint32 quantite)
{
    // Applies to the grid's current line. The cart's answer is passed to `refuserHorsBornes`,
    // which decides whether the user is told of a refusal.
    refuserHorsBornes(m_panier->changerQuantite(ligneCourante(*m_grille), quantite));
}

void TForm_Approv::changerPrix(double prix)
{
    refuserHorsBornes(m_panier->changerPrix(ligneCourante(*m_grille), prix));
}

void TForm_Approv::sbtnChgCantClick()
{
    const int ligne = ligneCourante(*m_grille);
    // With no valid line selected (for example, an empty cart), F5 opens the article picker by
    // code instead of the quantity pop-up.
    if (!m_panier->estLigne(ligne)) {
        sbtnFindCodClick();
        return;
    }
    // The pop-up is prefilled with the line's current quantity. It reports the new quantity
    // through the callback, which applies it to whichever line is current at that moment.
    fenetrePartagee<TForm_chgCant>(*this).demanderQuantite(TForm_chgCant::Panier::Approvisionnement,
                                                           QString::number(m_panier->ligne(ligne).quantite),
                                                           [this](qint32 q) { changerQuantite(q); });
}

void TForm_Approv::sbtnChgPrixClick()
{
    const int ligne = ligneCourante(*m_grille);
    // Unlike F5, the price action does nothing when no line is selected.
    if (!m_panier->estLigne(ligne))
        return;
    fenetrePartagee<TForm_chgCant>(*this).demanderPrix(texteMontant(m_panier->ligne(ligne).prixAchat),
                                                       [this](double p) { changerPrix(p); });
}

void TForm_Approv::ouvrirRecherche(int critere)
{
    // The picker hands the chosen code to `getArticle`, so a picked article takes exactly the same
    // path as a typed or scanned code.
    fenetrePartagee<TForm_Find_AppVente>(*this).choisirArticle(critere,
                                                               [this](const QString& code) { getArticle(code); });
}

void TForm_Approv::sbtnFindCodClick()
{
    // The criterion values used by the callers are: 2 for code, 1 for name and 3 for description.
    ouvrirRecherche(2);
}

void TForm_Approv::sbtnFindNameClick()
{
    ouvrirRecherche(1);
}

void TForm_Approv::sbtnFindDescripClick()
{
    ouvrirRecherche(3);
}

void TForm_Approv::sbtnNewArticleClick()
{
    // Without an installed callback (see `creerFenetresApprov`), the button does nothing.
    if (!m_creerArticle)
        return;
    const std::optional<QString> code = m_creerArticle(*this);
    // The new article is not put in the cart: its code waits in the code field, selected,
    // for Enter (or for another code typed or scanned over it).
    m_code->setFocus();
    // When the user gives up (no value), the code field keeps its previous text but still takes
    // focus.
    if (code) {
        m_code->setText(*code);
        m_code->selectAll();
    }
}

void TForm_Approv::sbtnDelArtClick()
{
    // `supprimerLigneChoisie` asks for confirmation with this message; the buttons are refreshed
    // only when it reports that a line was removed.
    if (supprimerLigneChoisie(
            *m_grille, *m_panier, QStringLiteral("Voulez-vous supprimer cet article de la liste d'apprivisionnement?")))
        activerBoutons();
}

void TForm_Approv::sbtnAcepterClick()
{
    const auto& utilisateur = etat().utilisateurCourant;
    std::unique_ptr<TApprovisionnment> approvisionnement;
    try {
        // The supply is built from the number as typed, the chosen date and the current user's
        // code. The user code is an empty string when no user is set.
        approvisionnement = m_panier->preparerApprovisionnement(
            m_numero->text(), m_date->date(), utilisateur ? utilisateur->codeutilisateur : QString());
    } catch (const EConvertError& e) {
        // A conversion error stores nothing and opens no confirmation. The number field is focused
        // and selected so it can be retyped.
        afficherMessage(e.message(), genre::Avertissement, bouton::Ok);
        m_numero->setFocus();
        m_numero->selectAll();
        return;
    }
    // The supply is stored in shared state before the empty check; the confirmation window reads
    // it back from there when accepting.
    etat().approvisionnementEnCours = std::move(approvisionnement);
    if (m_panier->estVide())
        return;
    auto& confirmation = fenetrePartagee<TForm_Conf_Approv>(*this);
    // The confirmation is given this window so that its acceptance can call
    // `enregistrerApprovisionnement` back.
    confirmation.preparer(*this, *etat().approvisionnementEnCours, m_date->date());
    confirmation.exec();
}

qint64 TForm_Approv::enregistrerApprovisionnement(TApprovisionnment& approvisionnement)
{
    // A supply without lines writes nothing and returns 0.
    if (approvisionnement.lignes.estVide())
        return 0;
    // The number shown is kept so it can be compared with the number the database actually
    // assigns.
    const QString numeroSaisi = approvisionnement.codeapprov;
    // If writing throws, none of the steps below run: the cart, the number shown and the supply in
    // progress all stay as they were.
    const qint64 numero = enregistrerReception(TDataModule_TALVEX::courant(), approvisionnement);
    viderApprovisionnement();
    // Proposes the number after the one just used: saving as 57 shows "58".
    m_numero->setText(QString::number(numero + 1));
    etat().approvisionnementEnCours.reset();
    QString message = QStringLiteral("Approvisionnement ajouté avec succès");
    // A supply always takes the number after the last one recorded (another workstation
    // may have recorded meanwhile): say so when it is not the number shown.
    if (numeroSaisi != QString::number(numero))
        message += QStringLiteral(" sous le numéro %1, le suivant des approvisionnements enregistrés").arg(numero);
    afficherMessage(message, genre::Information, bouton::Ok);
    activerBoutons();
    // The supplier choice is cleared, so the next supply starts without a supplier until one is
    // chosen.
    etat().fournisseurChoisi.reset();
    return numero;
}

void TForm_Approv::viderApprovisionnement()
{
    // Held for the whole emptying, as a scoped object on the grid.
    const ChoixParProgramme garde(*m_grille);
    m_panier->vider();
    m_code->clear();
    activerBoutons();
}

void TForm_Approv::sbtnFermerClick()
{
    reject();
}

void TForm_Approv::reject()
{
    // An empty cart closes without asking. Any answer other than "Oui" keeps the window open with
    // its cart intact.
    if (!m_panier->estVide()) {
        if (afficherMessage(QStringLiteral("Voulez-vous annuler cet approvisionnement?"),
                            genre::Personnalise,
                            bouton::Oui | bouton::Non)
            != resultat::Oui)
            return;
        viderApprovisionnement();
    }
    // Also reached by "&Fermer" and by the confirmation window's "A&nnuler".
    QDialog::reject();
}

} // namespace talvex
