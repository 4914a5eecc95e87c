/*
 * The article editor, used both for new articles and for modifications. Load_forme prepares the
 * fields for the mode, and saving reads that mode back from the group title. saisie gathers the
 * fields, and TCatalogue checks and writes them, returning a VerifArticle. signaler turns that
 * result into a message and sets focus on the field at fault. The category combo shows
 * descriptions and keeps the codes as item data. done restores the stock field whenever the window
 * closes.
 */
#include "catalogue/forminsertarticles.h"

#include "core/dataaccess.h"
#include "core/montants.h"
#include "core/rognage.h"
#include "kit/barreaide.h"
#include "kit/champdate.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grilles.h"
#include "kit/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex {

namespace {

// Serves as the group title in modification, and sBitBtn_insererClick tells the two modes apart by
// comparing against it.
const QString MODIFICATION = QStringLiteral("Modification article");

// Which message tells a fault, and how.
enum class Forme { Boite, Retenter, Ok };

struct Message
{
    QString texte;
    Forme forme;
};

// Gives the text and presentation for each check result. PrixAchatTropGrand and PrixVenteTropGrand
// share one text, and Ok yields an empty message.
Message messageDe(VerifArticle verif)
{
    using V = VerifArticle;
    switch (verif) {
    case V::CodeVide:
        return {QStringLiteral("Saisir le code de l'article s'il vous plait"), Forme::Boite};
    case V::NomVide:
        return {QStringLiteral("Saisissez le nom de l'article s'il vous plait"), Forme::Boite};
    case V::DescriptionVide:
        return {QStringLiteral("Saisissez la description de l'article s'il vous plait"), Forme::Boite};
    case V::PrixAchatVide:
        return {QStringLiteral("Saisissez le prix d'achat unitaire de l'article s'il vous plait"), Forme::Boite};
    case V::DateFabManquante:
        return {QStringLiteral("Veillez Rentrer la date de fabrication de cet article"), Forme::Boite};
    case V::DateExpManquante:
        return {QStringLiteral("Veillez Rentrer la date d'expriration de cet article"), Forme::Boite};
    case V::DatesInversees:
        return {QStringLiteral("La date de fabrication ne doit pas être postérieure à la date d'expiration"),
                Forme::Boite};
    case V::PrixAchatMalForme:
        return {QStringLiteral("Le format du prix d'achat n'est pas correct"), Forme::Retenter};
    case V::PrixVenteMalForme:
        return {QStringLiteral("Le format du prix de vente n'est pas correct"), Forme::Retenter};
    case V::PrixVenteInferieur:
        return {QStringLiteral("Le prix de vente ne doit pas être inferieur au prix d'achat"), Forme::Retenter};
    case V::PrixAchatTropGrand:
    case V::PrixVenteTropGrand:
        return {texteBorne(Borne::PrixTropGrand), Forme::Retenter};
    case V::CoutTropGrand:
        return {QStringLiteral("Avec ce prix d'achat, une ligne de vente de cet article coûterait plus que ce qu'une "
                               "ligne peut compter. ")
                    + texteBorne(Borne::MontantTropGrand),
                Forme::Retenter};
    case V::CodeDejaAttribue:
        return {QStringLiteral("Ce code est déjà attribué à un autre article"), Forme::Retenter};
    case V::CodeMalForme:
        return {
            QStringLiteral("Le code de l'article ne doit contenir que des chiffres, %1 au plus").arg(CHIFFRES_CODE_MAX),
            Forme::Boite};
    case V::StockMinMalForme:
        return {QStringLiteral("Le stock minimal doit être un nombre entier positif"), Forme::Boite};
    case V::CaractereControle:
        return {texteCaractereControle(), Forme::Boite};
    case V::TexteTropLong:
        return {
            QStringLiteral("Le nom et la description ne doivent pas dépasser %1 caractères").arg(LONGUEUR_TEXTE_MAX),
            Forme::Boite};
    case V::CategorieInconnue:
        return {QStringLiteral("Choisissez la catégorie de l'article dans la liste"), Forme::Boite};
    case V::ArticleDisparu:
        return {QStringLiteral("Cet article n'existe plus dans la base de données"), Forme::Ok};
    case V::Ok:
        break;
    }
    return {};
}

// A field of the editor: any keys, or those of a kind of number field.
QLineEdit* champ(QWidget* parent, const char* nom, const QString& aide, std::optional<Touches> touches = {})
{
    auto* c = nomme(new QLineEdit(parent), nom);
    donnerAide(*c, aide);
    // Without a kind given, the field accepts any key.
    if (touches)
        accepterTouches(*c, *touches);
    return c;
}

} // namespace

TForm_insertArticles::TForm_insertArticles(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_insertArticles"));
    fixerTaille(*this, QSize(563, 516));

    m_groupe = nomme(new QGroupBox(this), "sGroupBox1");
    m_onglets = new QTabWidget(m_groupe);
    auto* page = new QWidget(m_onglets);
    m_onglets->addTab(page, QStringLiteral("Informations sur l'article"));

    // The code and stock fields take digits only; the price fields take the keys of an amount.
    m_code = champ(page, "edtcode", QStringLiteral("Tapez le code de l'article"), Touches::Chiffres);
    m_nom = champ(page, "edtnom", QStringLiteral("Tapez le nom de l'article"));
    m_description = champ(page, "edtdescript", QStringLiteral("Tapez la description de l'article"));
    m_prixAchat
        = champ(page, "edtprixachat", QStringLiteral("Tapez le prix unitaire d'achat de l'article"), Touches::Montant);
    m_prixVente
        = champ(page, "edtprixvente", QStringLiteral("Tapez le prix unitaire de vente de l'article"), Touches::Montant);
    m_categorie = nomme(new QComboBox(page), "sComboBoxCatego");
    // The user may type a category, but the text is never added to the list. saisie maps the typed
    // text to a code only when it matches a description exactly.
    m_categorie->setEditable(true);
    m_categorie->setInsertPolicy(QComboBox::NoInsert);
    donnerAide(*m_categorie, QStringLiteral("Selectionez la categorie de l'article"));
    m_stock = champ(page, "edtstock", QStringLiteral("Tapez la quantité  de l'article"), Touches::Chiffres);
    m_stockMin = champ(page, "edtstockin", QStringLiteral("Tapez le stock minimum de l'article"), Touches::Chiffres);
    m_dateFab = nomme(new TChampDate(page), "sDateEditFab");
    donnerAide(*m_dateFab, QStringLiteral("Tapez la date de fabrication "));
    m_dateExp = nomme(new TChampDate(page), "sDateEditExp");
    donnerAide(*m_dateExp, QStringLiteral("Tapez la date d'expiration"));

    auto* formulaire = new QFormLayout(page);
    const std::pair<const char*, QWidget*> lignes[] = {
        {"Code:", m_code},
        {"Nom:", m_nom},
        {"Description:", m_description},
        {"Prix Achat Un.:", m_prixAchat},
        {"Prix Vente Un.:", m_prixVente},
        {"Categorie:", m_categorie},
        {"Qte. Stock:", m_stock},
        {"Stock minimal.:", m_stockMin},
        {"Date Fabrication:", m_dateFab},
        {"Date Expiration:", m_dateExp},
    };
    for (const auto& [libelle, controle] : lignes) {
        formulaire->addRow(QString::fromUtf8(libelle), controle);
        // Enter goes on to the next field.
        if (controle != m_categorie)
            surEntree(*controle, [this] { focusNextChild(); });
    }

    m_enregistrer = creerBouton("sBitBtn_inserer", QStringLiteral("&Enregistrer"), this);
    m_annuler = creerBouton("sBitBtn_annuler", QStringLiteral("A&nnuler"), this);
    connect(m_enregistrer, &QPushButton::clicked, this, &TForm_insertArticles::sBitBtn_insererClick);
    connect(m_annuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* dansGroupe = new QVBoxLayout(m_groupe);
    dansGroupe->addWidget(m_onglets, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(m_enregistrer);
    boutons->addWidget(m_annuler);
    dansGroupe->addLayout(boutons);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 0);
    colonne->addWidget(m_groupe, 1);
    colonne->addWidget(creerBarreAide(*this));
    // A newly built editor starts as an empty new-article form.
    Load_forme(Nouveau);
}

TForm_insertArticles::~TForm_insertArticles() = default;

void TForm_insertArticles::Load_Categorie()
{
    const TListeCategorie categories = TAccesDonneesuite().listerCategories(OrdreCategories::Decroissant);
    // An empty result keeps the categories already in the combo.
    if (categories.estVide())
        return;
    m_categorie->clear();
    for (const auto& c : categories)
        m_categorie->addItem(c->description, c->code);
}

void TForm_insertArticles::modifier(std::unique_ptr<TArticle> article)
{
    m_article = std::move(article);
}

void TForm_insertArticles::Load_forme(quint8 mode)
{
    // Cleared on each preparation, so a cancelled edit reports no saved code.
    m_codeEnregistre.clear();
    // Without an article given through modifier, a Modification request prepares an empty
    // new-article form, and saving it then creates an article.
    if (mode == Modification && m_article) {
        const TArticle& a = *m_article;
        m_code->setText(a.codearticle);
        m_nom->setText(a.nom);
        m_description->setText(a.description);
        m_prixAchat->setText(texteMontant(a.prixachat));
        m_prixVente->setText(texteMontant(a.prixvente));
        m_stock->setText(QString::number(a.cantstock));
        m_stockMin->setText(QString::number(a.cantstockmin));
        // The description is looked up among the combo items, so Load_Categorie must have run
        // first. An unknown code shows an empty text.
        m_categorie->setEditText(GetCategorie(a.categorie, SensCategorie::DescriptionDuCode));
        m_dateFab->setDate(a.datefab.date());
        m_dateExp->setDate(a.dateexp.date());
        // The stock cannot be changed when modifying.
        m_stock->setEnabled(false);
        m_groupe->setTitle(MODIFICATION);
        setWindowTitle(QStringLiteral("Modification de l'article"));
        m_enregistrer->setText(QStringLiteral("&Enregistrer"));
        return;
    }
    for (QLineEdit* c : {m_code, m_nom, m_description, m_prixAchat, m_prixVente, m_stockMin})
        c->clear();
    m_stock->setText(QStringLiteral("0"));
    // A new article starts with a stock of 0 that cannot be typed. done makes the field writable
    // again.
    m_stock->setReadOnly(true);
    m_stock->setEnabled(true);
    // No category is chosen until the user picks or types one.
    m_categorie->setCurrentIndex(-1);
    m_categorie->setEditText(QString());
    m_dateFab->vider();
    m_dateExp->vider();
    m_groupe->setTitle(QStringLiteral("Nouvel article"));
    setWindowTitle(QStringLiteral("Insertion d' un nouvel article"));
}

// Scans every item without stopping, so among duplicates the last match wins. With items (A, "1")
// and (A, "2"), the description A gives "2". No match gives an empty string.
QString TForm_insertArticles::GetCategorie(const QString& texte, SensCategorie sens) const
{
    QString resultat;
    for (int i = 0; i < m_categorie->count(); ++i) {
        const QString code = m_categorie->itemData(i).toString();
        const QString description = m_categorie->itemText(i);
        if (sens == SensCategorie::DescriptionDuCode && code == texte)
            resultat = description;
        else if (sens == SensCategorie::CodeDeLaDescription && description == texte)
            resultat = code;
    }
    return resultat;
}

SaisieArticle TForm_insertArticles::saisie() const
{
    SaisieArticle s;
    s.code = m_code->text();
    s.nom = m_nom->text();
    s.description = m_description->text();
    s.prixAchat = m_prixAchat->text();
    s.prixVente = m_prixVente->text();
    s.stockMin = m_stockMin->text();
    bool ok = false;
    // When the text matches no description, the empty code fails toInt, and the category is left
    // unset.
    const qint32 categorie = GetCategorie(m_categorie->currentText(), SensCategorie::CodeDeLaDescription).toInt(&ok);
    if (ok)
        s.categorie = categorie;
    s.dateFab = m_dateFab->date();
    s.dateExp = m_dateExp->date();
    return s;
}

void TForm_insertArticles::sBitBtn_insererClick()
{
    // The mode is read from the group title that Load_forme set.
    const bool fait = m_groupe->title() == MODIFICATION ? Modifier_Article() : Inserer_New_Article();
    if (fait)
        accept();
}

bool TForm_insertArticles::Inserer_New_Article()
{
    const SaisieArticle s = saisie();
    const VerifArticle verif = TCatalogue().creerArticle(s);
    if (verif != VerifArticle::Ok) {
        signaler(verif, true);
        return false;
    }
    // The code is stored trimmed, as rafraichir in the list will look it up.
    m_codeEnregistre = s.code.trimmed();
    return true;
}

bool TForm_insertArticles::Modifier_Article()
{
    // Answering No keeps the editor open with what was typed.
    if (afficherMessage(
            QStringLiteral("Voulez-vous guarder les modifications?"), genre::Confirmation, bouton::Oui | bouton::Non)
        != resultat::Oui)
        return false;
    const SaisieArticle s = saisie();
    // The old code comes from the article handed over, so the user may change the code itself.
    // Without an article, the typed code is used.
    const QString ancien = m_article ? m_article->codearticle : s.code;
    const VerifArticle verif = TCatalogue().modifierArticle(s, ancien);
    if (verif != VerifArticle::Ok) {
        signaler(verif, false);
        // Nothing left to modify: the editor closes and the list reads the catalogue again.
        if (verif == VerifArticle::ArticleDisparu)
            reject();
        return false;
    }
    m_codeEnregistre = s.code.trimmed();
    return true;
}

void TForm_insertArticles::signaler(VerifArticle verif, bool creation)
{
    const Message m = messageDe(verif);
    Forme forme = m.forme;
    // In a modification the dates are told by an information message.
    if (!creation && verif == VerifArticle::DatesInversees)
        forme = Forme::Ok;
    switch (forme) {
    case Forme::Boite:
        afficherBoite(m.texte);
        break;
    case Forme::Retenter:
        afficherMessage(m.texte, genre::Information, bouton::Retenter);
        break;
    case Forme::Ok:
        afficherMessage(m.texte, genre::Information, bouton::Ok);
        break;
    }
    // Focus goes to the field at fault. ArticleDisparu and Ok move no focus.
    if (QWidget* c = champDe(verif))
        c->setFocus();
}

QWidget* TForm_insertArticles::champDe(VerifArticle verif) const
{
    using V = VerifArticle;
    switch (verif) {
    case V::CodeVide:
    case V::CodeMalForme:
    case V::CodeDejaAttribue:
        return m_code;
    case V::NomVide:
    case V::TexteTropLong:
        return m_nom;
    case V::CaractereControle:
        // A name that passes texteAdmissible means the control character must be in the
        // description.
        return texteAdmissible(m_nom->text()) ? m_description : m_nom;
    case V::DescriptionVide:
        return m_description;
    case V::PrixAchatVide:
    case V::PrixAchatMalForme:
    case V::PrixAchatTropGrand:
    case V::CoutTropGrand:
        return m_prixAchat;
    case V::PrixVenteMalForme:
    case V::PrixVenteInferieur:
    case V::PrixVenteTropGrand:
        return m_prixVente;
    case V::DateFabManquante:
        return m_dateFab;
    case V::DateExpManquante:
    case V::DatesInversees:
        return m_dateExp;
    case V::StockMinMalForme:
        return m_stockMin;
    case V::CategorieInconnue:
        return m_categorie;
    case V::ArticleDisparu:
    case V::Ok:
        break;
    }
    return nullptr;
}

void TForm_insertArticles::done(int resultat)
{
    // Whatever the way out, the stock field may be typed again until the next preparation.
    m_stock->setReadOnly(false);
    m_stock->setEnabled(true);
    // The base class then closes the window with the given result.
    QDialog::done(resultat);
}

} // namespace talvex
