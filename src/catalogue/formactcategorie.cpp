#include "catalogue/formactcategorie.h"

#include "core/articles.h"
#include "core/dataaccess.h"
#include "kit/barreaide.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grilles.h"
#include "kit/messages.h"
#include "reports/rapportsarticles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace talvex {

namespace {

constexpr int ROLE_CODE = Qt::UserRole + 1;

// Letters a to z become capitals as they are typed.
class TMajuscules : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override
    {
        texte = majusculesAZ(texte);
        return Acceptable;
    }
};

class TDelegueMajuscules : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editeur = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* ligne = qobject_cast<QLineEdit*>(editeur)) {
            ligne->setValidator(new TMajuscules(ligne));
            // The row follows the typing, so that confirming writes what is shown.
            QPersistentModelIndex cellule(index);
            connect(ligne, &QLineEdit::textChanged, ligne, [cellule](const QString& texte) {
                if (cellule.isValid())
                    const_cast<QAbstractItemModel*>(cellule.model())->setData(cellule, texte);
            });
        }
        return editeur;
    }
};

} // namespace

TFormActCategorie::TFormActCategorie(QWidget* parent)
    : QDialog(parent)
    , m_modele(new QStandardItemModel(0, 1, this))
{
    setObjectName(QStringLiteral("FormActCategorie"));
    setWindowTitle(QStringLiteral("Gestion des Catégories"));
    fixerTaille(*this, QSize(430, 236));
    m_modele->setHorizontalHeaderLabels({QStringLiteral("Description")});

    m_grille = nomme(new QTableView(this), "DBGrid_categorie");
    m_grille->setModel(m_modele);
    m_grille->setItemDelegate(new TDelegueMajuscules(m_grille));
    m_grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grille->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grille->verticalHeader()->hide();
    m_grille->setColumnWidth(0, 400);

    auto* navigateur = nomme(new QWidget(this), "sDBNavigator1");
    auto* boutons = new QHBoxLayout(navigateur);
    boutons->setContentsMargins(0, 0, 0, 0);
    boutons->setSpacing(1);
    struct Bouton
    {
        const char* nom;
        const char* aide;
        QStyle::StandardPixmap icone;
        std::function<void()> action;
    };
    const Bouton liste[] = {
        {"nbFirst",
         "Premier",
         QStyle::SP_MediaSkipBackward,
         [this] {
             choisirLigne(*m_grille, 0);
         }},
        {"nbPrior",
         "Antérieur",
         QStyle::SP_MediaSeekBackward,
         [this] {
             choisirLigne(*m_grille, std::max(0, ligneCourante(*m_grille) - 1));
         }},
        {"nbNext",
         "Suivant",
         QStyle::SP_MediaSeekForward,
         [this] {
             choisirLigne(*m_grille, std::min(m_modele->rowCount() - 1, ligneCourante(*m_grille) + 1));
         }},
        {"nbLast",
         "Dernier",
         QStyle::SP_MediaSkipForward,
         [this] {
             choisirLigne(*m_grille, m_modele->rowCount() - 1);
         }},
        {"nbInsert",
         "Ajouter une nouvelle catégorie",
         QStyle::SP_FileDialogNewFolder,
         [this] {
             ajouter();
         }},
        {"nbDelete",
         "Eliminer",
         QStyle::SP_TrashIcon,
         [this] {
             eliminer();
         }},
        {"nbEdit",
         "Modifier",
         QStyle::SP_FileDialogDetailedView,
         [this] {
             modifier();
         }},
        {"nbPost",
         "Confirmer les modifications",
         QStyle::SP_DialogApplyButton,
         [this] {
             confirmer();
         }},
        {"nbCancel",
         "Annuler les modifications",
         QStyle::SP_DialogCancelButton,
         [this] {
             annuler();
         }},
        {"nbRefresh",
         "Actualiser les données de la table",
         QStyle::SP_BrowserReload,
         [this] {
             actualiser();
         }},
    };
    for (const Bouton& b : liste) {
        auto* bouton = nomme(new QToolButton(navigateur), b.nom);
        bouton->setIcon(style()->standardIcon(b.icone));
        donnerAide(*bouton, QString::fromUtf8(b.aide));
        connect(bouton, &QToolButton::clicked, this, b.action);
        boutons->addWidget(bouton);
    }

    m_imprimer = creerBouton("sBitBtn_print", QStringLiteral("&Imprimer"), this);
    m_fermer = creerBouton("sBitBtn_close", QStringLiteral("&Fermer"), this, QStringLiteral("Clique pour fermer"));
    connect(m_imprimer, &QPushButton::clicked, this, &TFormActCategorie::sBitBtn_printClick);
    connect(m_fermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 0);
    colonne->addWidget(m_grille, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(navigateur);
    bas->addStretch();
    bas->addWidget(m_imprimer);
    bas->addWidget(m_fermer);
    colonne->addLayout(bas);
    colonne->addWidget(creerBarreAide(*this));
}

void TFormActCategorie::showEvent(QShowEvent* evenement)
{
    charger();
    QDialog::showEvent(evenement);
}

void TFormActCategorie::done(int resultat)
{
    // A row neither confirmed nor cancelled is dropped with the window.
    passerA(Etat::Consultation);
    QDialog::done(resultat);
}

void TFormActCategorie::charger(int code)
{
    m_modele->removeRows(0, m_modele->rowCount());
    const TListeCategorie categories = TAccesDonneesuite().listerCategories(OrdreCategories::Croissant);
    int ligne = 0;
    int choisie = 0;
    QList<std::pair<int, QString>> rangees;
    for (const auto& c : categories)
        rangees.append({c->code, c->description});
    // In counter order, as the table holds them.
    std::sort(rangees.begin(), rangees.end());
    for (const auto& [numero, description] : rangees) {
        auto* item = new QStandardItem(description);
        item->setData(numero, ROLE_CODE);
        m_modele->appendRow(item);
        if (numero == code)
            choisie = ligne;
        ++ligne;
    }
    if (m_modele->rowCount() > 0)
        choisirLigne(*m_grille, choisie);
}

void TFormActCategorie::passerA(Etat etat)
{
    if (m_etat == Etat::Ajout && etat != Etat::Ajout && m_modele->rowCount() > 0) {
        // The new row was not written.
        const int derniere = m_modele->rowCount() - 1;
        if (!m_modele->item(derniere)->data(ROLE_CODE).isValid())
            m_modele->removeRow(derniere);
    }
    m_etat = etat;
    m_grille->setEditTriggers(etat == Etat::Consultation ? QAbstractItemView::NoEditTriggers
                                                         : QAbstractItemView::AllEditTriggers);
}

int TFormActCategorie::codeCourant() const
{
    const int ligne = ligneCourante(*m_grille);
    if (ligne < 0)
        return -1;
    const QVariant code = m_modele->item(ligne)->data(ROLE_CODE);
    return code.isValid() ? code.toInt() : -1;
}

void TFormActCategorie::ajouter()
{
    if (m_etat == Etat::Ajout)
        return;
    passerA(Etat::Ajout);
    m_modele->appendRow(new QStandardItem());
    const int ligne = m_modele->rowCount() - 1;
    choisirLigne(*m_grille, ligne);
    m_grille->edit(m_modele->index(ligne, 0));
}

void TFormActCategorie::modifier()
{
    if (codeCourant() < 0)
        return;
    passerA(Etat::Modification);
    m_grille->edit(m_modele->index(ligneCourante(*m_grille), 0));
}

void TFormActCategorie::confirmer()
{
    if (m_etat == Etat::Consultation)
        return;
    const int ligne = ligneCourante(*m_grille);
    const QString description = ligne >= 0 ? majusculesAZ(m_modele->item(ligne)->text()) : QString();
    int code = codeCourant();
    const TCatalogue catalogue;
    if (m_etat == Etat::Ajout)
        code = catalogue.insererCategorie(description);
    else if (code >= 0)
        catalogue.renommerCategorie(code, description);
    m_etat = Etat::Consultation;
    passerA(Etat::Consultation);
    charger(code);
}

void TFormActCategorie::annuler()
{
    passerA(Etat::Consultation);
    charger(codeCourant());
}

void TFormActCategorie::eliminer()
{
    passerA(Etat::Consultation);
    const int code = codeCourant();
    if (code < 0)
        return;
    const TCatalogue catalogue;
    const qint64 articles = catalogue.articlesDeCategorie(code);
    QString question
        = QStringLiteral("Supprimer la catégorie %1 ?").arg(m_modele->item(ligneCourante(*m_grille))->text());
    if (articles > 0)
        question += QStringLiteral("\n%1 article(s) la portent : ils n'auront plus de catégorie jusqu'à leur prochaine "
                                   "modification.")
                        .arg(articles);
    if (afficherMessage(question, genre::Confirmation, bouton::Oui | bouton::Non) != resultat::Oui)
        return;
    const int ligne = ligneCourante(*m_grille);
    catalogue.supprimerCategorie(code);
    charger();
    if (m_modele->rowCount() > 0)
        choisirLigne(*m_grille, std::min(ligne, m_modele->rowCount() - 1));
}

void TFormActCategorie::actualiser()
{
    const int code = codeCourant();
    passerA(Etat::Consultation);
    charger(code);
}

void TFormActCategorie::sBitBtn_printClick()
{
    if (TCatalogue().nombreCategories() == 0) {
        afficherMessage(QStringLiteral("Pas de catégorie dans la base de données "), genre::Information, bouton::Ok);
        return;
    }
    rapportListeCategories();
}

} // namespace talvex
