/*
 * Runs the sale window: a cart model (TPanier) backs the grid, and every way of adding an article
 * (the code field, its search button and the picker on F6 to F8) ends in ajouterArticle, which
 * scans the code into the cart and then refreshes the selection, total, buttons and red alert.
 * Each showing asked for by the program starts a fresh sale with today's date and the next number.
 * Accepting turns the cart into the pending sale in the shared state and opens the payment window,
 * which calls enregistrerVente back to write it. Only then are the cart emptied and the number
 * advanced.
 */
#include "sales/formvente.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/etat.h"
#include "core/horloge.h"
#include "core/montants.h"
#include "core/panier.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/fenetrespanier.h"
#include "kit/grilles.h"
#include "kit/messages.h"
#include "sales/formchgcant.h"
#include "sales/formfindappvente.h"
#include "sales/formventeconf.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace talvex {

// The cart is created before construire runs, because the grid takes it as its model.
TForm_Vente::TForm_Vente(QWidget* parent)
    : QDialog(parent)
    , m_panier(new TPanier(this))
{
    setObjectName(QStringLiteral("Form_Vente"));
    setWindowTitle(QStringLiteral("Vente des articles"));
    fixerTaille(*this, QSize(859, 509));
    setFont(policeGras(13));
    construire();
}

TForm_Vente::~TForm_Vente() = default;

void TForm_Vente::construire()
{
    m_grille = nomme(new QTableView(this), "StringGrid_liste_Vente");
    m_grille->setModel(m_panier);
    preparerGrille(*m_grille, {73, 150, 198, 176, 104, 108}, TPanier::Total);
    donnerAide(*m_grille, QStringLiteral("Liste des articles qui constituent cette vente"));
    // Enter and double-click on the grid both open the quantity dialog for the selected line, or
    // the picker by code when no line is selected.
    surEntree(*m_grille, [this] { sbtnChgCantClick(); });
    connect(m_grille, &QTableView::doubleClicked, this, [this] { sbtnChgCantClick(); });
    // A click on a line re-runs the stock and expiry check for that line's article at its current
    // quantity; a click outside the lines leaves the alert as it is.
    surClicGrille(*m_grille, [this] {
        const int ligne = ligneCourante(*m_grille);
        if (m_panier->estLigne(ligne))
            verifierStock(m_panier->ligne(ligne).codearticle.trimmed(), m_panier->ligne(ligne).quantite);
    });

    QStatusBar* barre = creerBarreAide(*this, "sStatusBar1");

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(8, 4, 8, 0);
    // The menus are built only after m_grille exists, since they attach to it. activerBoutons
    // comes last because it needs the buttons made in construireBas.
    construireMenus();
    colonne->addWidget(construireEntete());
    colonne->addWidget(m_grille, 1);
    colonne->addWidget(construireBas());
    colonne->addWidget(barre);
    activerBoutons();
}

QWidget* TForm_Vente::construireEntete()
{
    const EntetePanier e
        = construireEntetePanier(*this,
                                 {"slblnumFacture",
                                  QStringLiteral("Facture N°:"),
                                  "sedtNumVente",
                                  "sDateEditVente",
                                  EchapCode::FermeLaFenetre,
                                  QStringLiteral("Introduir le code des articles à vendre"),
                                  QStringLiteral("Clique pour chercher l'article dont le code est affiché")});
    m_numero = e.numero;
    m_date = e.date;
    m_code = e.code;
    surEntree(*m_code, [this] { sedtCodeArticleKeyPress(); });
    connect(e.chercher, &QPushButton::clicked, this, &TForm_Vente::sbtnFindClick);
    return e.entete;
}

QWidget* TForm_Vente::construireBas()
{
    auto* bas = new QWidget(this);
    m_alerte = nomme(new QLabel(bas), "sLabel_alerte");
    QPalette rouge = m_alerte->palette();
    rouge.setColor(QPalette::WindowText, Qt::red);
    m_alerte->setPalette(rouge);
    m_alerte->hide();
    donnerAide(*m_alerte, QStringLiteral("Information sur la disponibilité de l'article selectionné"));

    auto* panneau = new QFrame(bas);
    panneau->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    donnerAide(*panneau, QStringLiteral("Total à payer"));
    m_total = nomme(new QLineEdit(panneau), "Edit_total");
    m_total->setReadOnly(true);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setFocusPolicy(Qt::ClickFocus);
    m_total->setMinimumWidth(200);
    donnerAide(*m_total, QStringLiteral("Total à payer pour cette vente"));
    auto* lignePanneau = new QHBoxLayout(panneau);
    lignePanneau->addWidget(nomme(new QLabel(QStringLiteral("Total:"), panneau), "lbl_total"));
    lignePanneau->addWidget(m_total);

    auto* changer = boutonFenetre(
        "sbtnChgCant", QStringLiteral("F5"), QStringLiteral("Modifier la quantité de l'article selectionné"), bas);
    auto* parCode
        = boutonFenetre("sbtnFindCod", QStringLiteral("F6"), QStringLiteral("Chercher un article  par son code"), bas);
    auto* parNom
        = boutonFenetre("sbtnFindName", QStringLiteral("F7"), QStringLiteral("Recherche des articles par nom"), bas);
    auto* parDescription = boutonFenetre(
        "sbtnFindDescrip", QStringLiteral("F8"), QStringLiteral("Recherche des articles par description"), bas);
    m_supprimer = boutonFenetre(
        "sbtnDelArt", QStringLiteral("&Sup"), QStringLiteral("click pour supprimer l'article selectionné"), bas);
    m_accepter = boutonFenetre(
        "sbtnAcepter", QStringLiteral("&Accepter"), QStringLiteral("Click pour accepter la vente"), bas);
    auto* fermer = boutonFenetre(
        "sbtnFermer", QStringLiteral("&Fermer"), QStringLiteral("Clique pour annuler la vente en cours"), bas);
    connect(changer, &QPushButton::clicked, this, &TForm_Vente::sbtnChgCantClick);
    connect(parCode, &QPushButton::clicked, this, &TForm_Vente::sbtnFindCodClick);
    connect(parNom, &QPushButton::clicked, this, &TForm_Vente::sbtnFindNameClick);
    connect(parDescription, &QPushButton::clicked, this, &TForm_Vente::sbtnFindDescripClick);
    connect(m_supprimer, &QPushButton::clicked, this, &TForm_Vente::sbtnDelArtClick);
    connect(m_accepter, &QPushButton::clicked, this, &TForm_Vente::sbtnAcepterClick);
    connect(fermer, &QPushButton::clicked, this, &TForm_Vente::sbtnFermerClick);

    auto* grille = new QGridLayout(bas);
    grille->setContentsMargins(0, 0, 0, 0);
    // Row 0 holds the alert over columns 0 to 5 and the total panel over 6 to 8. Row 1 holds the
    // five action buttons in columns 0 to 4, a stretching column 5, then Accept and Close in 7 and
    // 8.
    grille->addWidget(m_alerte, 0, 0, 1, 6);
    grille->addWidget(panneau, 0, 6, 1, 3);
    int i = 0;
    for (QPushButton* bouton : {changer, parCode, parNom, parDescription, m_supprimer})
        grille->addWidget(bouton, 1, i++);
    grille->setColumnStretch(5, 1);
    grille->addWidget(m_accepter, 1, 7);
    grille->addWidget(fermer, 1, 8);
    return bas;
}

void TForm_Vente::construireMenus()
{
    // Each entry ties a key (F5 to F8, Delete) to the same method as its button. The last callback
    // is the close action, which goes through reject like the Close button.
    construireMenusPanier(*this,
                          *m_grille,
                          "Raccourci1",
                          QStringLiteral("Raccourci"),
                          {
                              {"Changerlaquantit1",
                               QStringLiteral("Changer la quantité"),
                               Qt::Key_F5,
                               std::bind_front(&TForm_Vente::sbtnChgCantClick, this)},
                              {},
                              {"ArticleparCode1",
                               QStringLiteral("Article par Code"),
                               Qt::Key_F6,
                               std::bind_front(&TForm_Vente::sbtnFindCodClick, this)},
                              {"ArticleparNom1",
                               QStringLiteral("Article par Nom"),
                               Qt::Key_F7,
                               std::bind_front(&TForm_Vente::sbtnFindNameClick, this)},
                              {"ArticleparDescription1",
                               QStringLiteral("Article par Description"),
                               Qt::Key_F8,
                               std::bind_front(&TForm_Vente::sbtnFindDescripClick, this)},
                              {},
                              {"Eliminerdelaliste1",
                               QStringLiteral("Eliminer de la liste"),
                               Qt::Key_Delete,
                               std::bind_front(&TForm_Vente::sbtnDelArtClick, this)},
                          },
                          std::bind_front(&TForm_Vente::sbtnFermerClick, this));
}

void TForm_Vente::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // Only a showing the program asks for resets the window; a spontaneous one from the window
    // system, such as a restore, keeps the sale in progress.
    if (!evenement->spontaneous())
        FormActivate();
}

void TForm_Vente::FormActivate()
{
    // Resets everything for a new sale: today's date, an empty cart and alert, no total, focus in
    // the code field, and the next sale number.
    m_date->setDate(horloge::maintenant().date());
    viderVente();
    m_total->clear();
    m_code->setFocus();
    afficherNumeroSuivant();
}

void TForm_Vente::afficherNumeroSuivant()
{
    // The field is emptied first, so that if reading the counter throws it stays empty instead of
    // showing the previous number. The number shown is the stored counter plus one.
    m_numero->clear();
    try {
        m_numero->setText(QString::number(TAccesDonneesuite().prochainNumero(Numerotation::Ventes) + 1));
    } catch (...) {
        signalerException(std::current_exception());
    }
}

void TForm_Vente::sedtCodeArticleKeyPress()
{
    marquerChampCode(*m_code);
    saisirCode();
}

void TForm_Vente::sbtnFindClick()
{
    saisirCode();
}

void TForm_Vente::saisirCode()
{
    // The emptiness check is made on the raw text, while the code passed on is trimmed.
    if (m_code->text().isEmpty()) {
        afficherMessage(
            QStringLiteral("Saisissez le code d'un article s'il vous plait"), genre::Information, bouton::Ok);
        m_code->setFocus();
        return;
    }
    ajouterArticle(m_code->text().trimmed());
}

void TForm_Vente::ajouterArticle(const QString& code)
{
    // An unknown code or one out of bounds shows a message and puts the focus back in the code
    // field, which keeps the typed code for correction; only the two success cases clear it.
    const ResultatScan scan = m_panier->scanner(code, TAccesDonneesuite());
    switch (scan.issue) {
    case IssueScan::CodeInconnu:
        afficherMessage(QStringLiteral("Ce code n'existe pas"), genre::Information, bouton::Ok);
        m_code->setFocus();
        return;
    case IssueScan::HorsBornes:
        refuserHorsBornes(scan.borne);
        m_code->setFocus();
        return;
    // The article was already in the cart and its quantity rose, so the alert is checked against
    // the new quantity. The buttons are left as they are, because the cart already had lines.
    case IssueScan::LigneAugmentee: {
        ligneAjoutee(scan.ligne);
        const LignePanier& ligne = m_panier->ligne(scan.ligne);
        verifierStock(ligne.codearticle, ligne.quantite);
        return;
    }
    // This is the first unit of this article. The cart may have been empty, so Delete and Accept
    // are re-enabled, and the alert is computed for a quantity of 1 from the article the scan
    // returned.
    case IssueScan::LigneAjoutee:
        ligneAjoutee(scan.ligne);
        activerBoutons();
        afficherAlerte(alertesArticle(scan.article.get(), scan.article->codearticle, 1));
        return;
    }
}

void TForm_Vente::ligneAjoutee(int ligne)
{
    // Selects the line just touched, empties the code field for the next scan and refreshes the
    // total.
    choisirLigne(*m_grille, ligne);
    m_code->clear();
    calculerTotal();
}

void TForm_Vente::verifierStock(const QString& code, qint32 quantite)
{
    // Looks the article up by its code through a fresh data access, so the alert follows the
    // stored stock.
    const auto article = articleScanne(TAccesDonneesuite(), code);
    afficherAlerte(alertesArticle(article.get(), code, quantite));
}

QString TForm_Vente::alertesArticle(const TArticle* article, const QString& code, qint32 quantite)
{
    // The stock and the expiry alerts, one line each, in red; neither blocks the sale.
    QStringList alertes {texteAlerteStock(article, code, quantite),
                         texteAlertePeremption(article, horloge::maintenant().date())};
    // QString() compares equal to any empty string, so this drops the alerts that had nothing to
    // say. With only a stock alert the result is that single line; with none it is empty, and
    // afficherAlerte then hides the label.
    alertes.removeAll(QString());
    return alertes.join(QLatin1Char('\n'));
}

void TForm_Vente::afficherAlerte(const QString& texte)
{
    m_alerte->setText(texte);
    m_alerte->setVisible(!texte.isEmpty());
}

void TForm_Vente::calculerTotal()
{
    m_total->setText(texteTotalVente(m_panier->total()));
}

void TForm_Vente::activerBoutons()
{
    // Delete and Accept are usable only while the cart holds at least one line.
    m_supprimer->setEnabled(!m_panier->estVide());
    m_accepter->setEnabled(!m_panier->estVide());
}

void TForm_Vente::changerQuantite(qint32 quantite)
{
    const int ligne = ligneCourante(*m_grille);
    // Nothing happens when no line is selected or the quantity is below 1.
    if (!m_panier->estLigne(ligne) || quantite < 1)
        return;
    // When the cart refuses the quantity as out of bounds, refuserHorsBornes reports it and the
    // total and alert are not refreshed.
    if (refuserHorsBornes(m_panier->changerQuantite(ligne, quantite)))
        return;
    calculerTotal();
    verifierStock(m_panier->ligne(ligne).codearticle.trimmed(), quantite);
}

void TForm_Vente::sbtnChgCantClick()
{
    const int ligne = ligneCourante(*m_grille);
    // With no line selected, F5 behaves like F6 and opens the picker by code.
    if (!m_panier->estLigne(ligne)) {
        sbtnFindCodClick();
        return;
    }
    // The quantity dialog is one shared instance. It starts from the line's current quantity and
    // passes the new one to changerQuantite.
    fenetrePartagee<TForm_chgCant>(*this).demanderQuantite(TForm_chgCant::Panier::Vente,
                                                           QString::number(m_panier->ligne(ligne).quantite),
                                                           [this](qint32 quantite) { changerQuantite(quantite); });
}

void TForm_Vente::ouvrirRecherche(int critere)
{
    // The picker is also a shared instance. The chosen code goes through ajouterArticle exactly
    // like a scanned one, so it adds one unit.
    fenetrePartagee<TForm_Find_AppVente>(*this).choisirArticle(critere,
                                                               [this](const QString& code) { ajouterArticle(code); });
}

void TForm_Vente::sbtnFindCodClick()
{
    // The criteria follow the picker's numbering: 2 for code, 1 for name, 3 for description.
    ouvrirRecherche(2);
}

void TForm_Vente::sbtnFindNameClick()
{
    ouvrirRecherche(1);
}

void TForm_Vente::sbtnFindDescripClick()
{
    ouvrirRecherche(3);
}

void TForm_Vente::sbtnDelArtClick()
{
    // supprimerLigneChoisie asks for confirmation and returns false when nothing was removed;
    // otherwise the total and buttons follow the smaller cart.
    if (!supprimerLigneChoisie(
            *m_grille, *m_panier, QStringLiteral("Voulez-vous supprimer cet article de la liste de vente?")))
        return;
    calculerTotal();
    activerBoutons();
}

void TForm_Vente::sbtnAcepterClick()
{
    const auto& utilisateur = etat().utilisateurCourant;
    std::unique_ptr<TVente> vente;
    try {
        // The number field's text, the date and the current user's code (empty when nobody is
        // logged in) go into the sale. A conversion error puts the user back on the number field
        // with its text selected.
        vente = m_panier->preparerVente(
            m_numero->text(), m_date->date(), utilisateur ? utilisateur->codeutilisateur : QString());
    } catch (const EConvertError& e) {
        afficherMessage(e.message(), genre::Avertissement, bouton::Ok);
        m_numero->setFocus();
        m_numero->selectAll();
        return;
    }
    // The prepared sale becomes the pending sale in the shared state, where the payment window
    // later fills in what was paid.
    etat().venteEnCours = std::move(vente);
    if (m_panier->estVide())
        return;
    // The payment window is prepared with this window and the sale's amount, then run modally;
    // when the payment is accepted, it calls enregistrerVente back.
    auto& paiement = fenetrePartagee<TForm_Vente_conf>(*this);
    paiement.preparer(*this, etat().venteEnCours->montant);
    paiement.exec();
}

qint64 TForm_Vente::enregistrerVente(TVente& vente)
{
    // A sale without lines writes nothing and returns 0.
    if (vente.lignes.estVide())
        return 0;
    // The cart is emptied and the number advanced only after the write returns. An exception skips
    // both and goes to the caller, and the payment window then stays open.
    const qint64 numero = enregistrerVenteComptoir(TDataModule_TALVEX::courant(), vente);
    viderVente();
    afficherNumeroSuivant();
    return numero;
}

void TForm_Vente::viderVente()
{
    const ChoixParProgramme garde(*m_grille);
    m_panier->vider();
    afficherAlerte({});
    m_code->clear();
    activerBoutons();
}

void TForm_Vente::sbtnFermerClick()
{
    reject();
}

void TForm_Vente::reject()
{
    // Esc and the Close button both end here. An empty cart closes at once. With lines, declining
    // keeps the window and its cart, and accepting empties the cart before closing.
    if (!m_panier->estVide()) {
        if (afficherMessage(
                QStringLiteral("Voulez-vous annuler cette vente?"), genre::Confirmation, bouton::Oui | bouton::Non)
            != resultat::Oui)
            return;
        viderVente();
    }
    QDialog::reject();
}

} // namespace talvex
