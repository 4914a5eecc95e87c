/*
 * Builds the article report options window, three tabs whose radio groups together pick one
 * VarianteArticles value, then runs that report. The constructor lays out the tabs, puts every
 * group on its first item, disables the threshold and date boxes, and wires the third item of the
 * stock and expiration groups to enable them. variante() reads only the groups of the current tab.
 * sBitBtn_accepterClick checks the threshold or date that the chosen report needs, writes it to
 * the shared etat(), then calls rapportArticles without closing the window.
 */
#include "catalogue/formoptionart.h"

#include "core/etat.h"
#include "core/horloge.h"
#include "kit/barreaide.h"
#include "kit/champdate.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grouperadio.h"
#include "kit/messages.h"
#include "reports/rapportsarticles.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex {

namespace {

// Title of the message boxes shown when a threshold or a date is missing.
const QString TITRE_BOITE = QStringLiteral("TALVEX-QRV NORD");

} // namespace

TForm_option_art::TForm_option_art(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_option_art"));
    setWindowTitle(QStringLiteral("Etat sur les articles"));
    fixerTaille(*this, QSize(257, 254));
    m_onglets = nomme(new QTabWidget(this), "sPageControl_Stockmin");

    auto* lister = new QWidget(m_onglets);
    m_liste = new TGroupeRadio("sRadioGroupCritereListe",
                               QString(),
                               {QStringLiteral("Tous les articles"), QStringLiteral("Les articles par catégorie")},
                               1,
                               lister);
    donnerAide(*m_liste, QStringLiteral("Choisissez le critère de filtrage"));
    (new QVBoxLayout(lister))->addWidget(m_liste);

    auto* stockMin = new QWidget(m_onglets);
    m_rangStock = new TGroupeRadio("sRadioGroup_OpStock",
                                   QStringLiteral("Rang de Stock"),
                                   {QStringLiteral("Inférieur au Stock min"),
                                    QStringLiteral("Superieur au Stock min"),
                                    QStringLiteral("Comparé à")},
                                   1,
                                   stockMin);
    donnerAide(*m_rangStock, QStringLiteral("Choisissez le rang des stock minimum"));
    m_groupeStock = nomme(new QGroupBox(stockMin), "sGroupBoxCompStock");
    m_stock = nomme(new QLineEdit(m_groupeStock), "sEdit_stock");
    accepterTouches(*m_stock, Touches::Chiffres);
    m_stock->setMaxLength(9);
    donnerAide(*m_stock, QStringLiteral("quantité à comparer aux stock minimum"));
    m_compare = new TGroupeRadio("sRadioGroup_compare",
                                 QString(),
                                 {QStringLiteral("Infériere "), QStringLiteral("Superieur")},
                                 2,
                                 m_groupeStock);
    auto* dansStock = new QVBoxLayout(m_groupeStock);
    dansStock->addWidget(m_stock);
    dansStock->addWidget(m_compare);
    auto* colonneStock = new QVBoxLayout(stockMin);
    colonneStock->addWidget(m_rangStock);
    colonneStock->addWidget(m_groupeStock);

    auto* expiration = new QWidget(m_onglets);
    m_expiration = new TGroupeRadio("sRadioGroupCritere",
                                    QStringLiteral("Critères"),
                                    {QStringLiteral("Les articles expirés"),
                                     QStringLiteral("Les expirés par catégorie"),
                                     QStringLiteral("Expiration à")},
                                    1,
                                    expiration);
    donnerAide(*m_expiration, QStringLiteral("Choisissez un critère de filtrage"));
    m_groupeDate = nomme(new QGroupBox(QStringLiteral("Date"), expiration), "sGroupBox_date");
    m_date = nomme(new TChampDate(m_groupeDate), "sDateEdit_dateexp");
    donnerAide(*m_date, QStringLiteral("choisir la date d'expriation"));
    (new QVBoxLayout(m_groupeDate))->addWidget(m_date);
    auto* colonneExp = new QVBoxLayout(expiration);
    colonneExp->addWidget(m_expiration);
    colonneExp->addWidget(m_groupeDate);

    m_onglets->addTab(lister, QStringLiteral("Lister"));
    m_onglets->addTab(stockMin, QStringLiteral("Stock Min"));
    m_onglets->addTab(expiration, QStringLiteral("Expiration"));

    // A fresh window therefore gives the Tous report until the user changes a tab or an item, and
    // both dependent boxes start disabled.
    for (TGroupeRadio* g : {m_liste, m_rangStock, m_compare, m_expiration})
        g->setItemIndex(0);
    m_stock->clear();
    m_groupeStock->setEnabled(false);
    m_groupeDate->setEnabled(false);
    m_onglets->setCurrentIndex(0);
    // Only these two groups have an item that needs an extra field; m_liste and m_compare have no
    // handler, because variante() reads them only when it is called.
    connect(m_rangStock, &TGroupeRadio::clic, this, &TForm_option_art::choisirRangStock);
    connect(m_expiration, &TGroupeRadio::clic, this, &TForm_option_art::choisirCritereExpiration);

    m_accepter
        = creerBouton("sBitBtn_accepter", QStringLiteral("Accepter"), this, QStringLiteral("Cliquez pour voir "));
    m_annuler = creerBouton("sBitBtn_annuler", QStringLiteral("Annuler"), this, QStringLiteral("Cliquez pour annuler"));
    connect(m_accepter, &QPushButton::clicked, this, &TForm_option_art::sBitBtn_accepterClick);
    connect(m_annuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 0);
    colonne->addWidget(m_onglets, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(m_accepter);
    boutons->addWidget(m_annuler);
    colonne->addLayout(boutons);
    colonne->addWidget(creerBarreAide(*this));
}

// Only item 2 ("Comparé à") enables the threshold box and moves the focus into it; any other item
// clears the typed quantity so that a stale threshold does not stay behind.
void TForm_option_art::choisirRangStock(int index)
{
    const bool compare = index == 2;
    m_groupeStock->setEnabled(compare);
    if (compare)
        m_stock->setFocus();
    else
        m_stock->clear();
}

// Item 2 ("Expiration à") enables the date box and fills it with today's date from the program
// clock; any other item empties the date.
void TForm_option_art::choisirCritereExpiration(int index)
{
    const bool date = index == 2;
    m_groupeDate->setEnabled(date);
    if (date) {
        m_date->setDate(horloge::maintenant().date());
        m_date->setFocus();
    } else {
        m_date->vider();
    }
}

VarianteArticles TForm_option_art::variante() const
{
    using V = VarianteArticles;
    // The current tab decides which groups count, and the groups on the other tabs are ignored
    // whatever they hold. Example: on tab 1, with m_rangStock on item 2 and m_compare on item 1,
    // the result is AuDessusSeuil.
    switch (m_onglets->currentIndex()) {
    case 0:
        return m_liste->itemIndex() == 0 ? V::Tous : V::ParCategorie;
    case 1:
        if (m_rangStock->itemIndex() < 2)
            return m_rangStock->itemIndex() == 0 ? V::SousMinimum : V::AuDessusMinimum;
        return m_compare->itemIndex() == 0 ? V::SousSeuil : V::AuDessusSeuil;
    default: {
        // The default case covers the Expiration tab. The item is clamped to 0..2, so an index
        // outside that range picks the nearest end: -1 gives Expires and 5 gives ExpirantAvant.
        static constexpr V VARIANTES[] = {V::Expires, V::ExpiresParCategorie, V::ExpirantAvant};
        return VARIANTES[std::clamp(m_expiration->itemIndex(), 0, 2)];
    }
    }
}

void TForm_option_art::sBitBtn_accepterClick()
{
    const VarianteArticles v = variante();
    // Only the two threshold reports need the quantity, and only ExpirantAvant needs the date. A
    // missing value stops here with a message and the focus on its field, and no report runs.
    if (v == VarianteArticles::SousSeuil || v == VarianteArticles::AuDessusSeuil) {
        if (m_stock->text().isEmpty()) {
            afficherBoite(QStringLiteral("Entrez la quanité à comparé"), TITRE_BOITE);
            m_stock->setFocus();
            return;
        }
        // The trimmed threshold, or the date formatted as dd/MM/yyyy, is written to etat() before
        // rapportArticles is called.
        etat().seuilStock = m_stock->text().trimmed();
    } else if (v == VarianteArticles::ExpirantAvant) {
        if (!m_date->date().isValid()) {
            afficherBoite(QStringLiteral("Saisissez une date de comparaison"), TITRE_BOITE);
            m_date->setFocus();
            return;
        }
        etat().dateLimiteExpiration = m_date->date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    rapportArticles(v);
}

} // namespace talvex
