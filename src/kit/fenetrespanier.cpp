/*
 * Builds the parts the cart windows share: a menu bar and a grid pop-up menu that run the same
 * actions, the header holding the number, date and article code, and the key handling of the code
 * field. construireMenusPanier creates each entry's action once and adds it to both menus, so a
 * shortcut fires once whichever menu lists it. construireEntetePanier calls preparerChampCode,
 * which installs a ToucheChampCode filter as a child of the field. The filter reads the field's
 * text at each key, so it follows later edits.
 */
#include "kit/fenetrespanier.h"

#include "kit/barreaide.h"
#include "kit/controles.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace talvex {

namespace {

// The action is owned by the window, and its shortcut keeps Qt's default window-wide context
// unless changed afterwards; nomme gives it the name nom.
QAction* action(QDialog& fenetre, const char* nom, const QString& texte, const QKeySequence& raccourci)
{
    auto* a = nomme(new QAction(texte, &fenetre), nom);
    a->setShortcut(raccourci);
    return a;
}

// Event filter of the article code field; as the field's child it is destroyed with the field.
class ToucheChampCode : public QObject
{
public:
    ToucheChampCode(QLineEdit& champ, EchapCode echap)
        : QObject(&champ)
        , m_champ(champ)
        , m_echap(echap)
    {
    }

    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const auto type = evenement->type();
        const auto touche = [evenement] {
            return static_cast<QKeyEvent*>(evenement)->key();
        };
        // Swallowing the key press keeps Escape from reaching the dialog, whose default handling
        // would close it. With FermeLaFenetre the key goes on as usual.
        if (type == QEvent::KeyPress && m_echap == EchapCode::SansEffet && touche() == Qt::Key_Escape)
            return true;
        // A line edit claims Del through ShortcutOverride. Ignoring the event and returning true
        // leaves Del to a window shortcut, but only while the field is empty; with text in it, Del
        // still deletes characters.
        if (type == QEvent::ShortcutOverride && m_champ.text().isEmpty() && touche() == Qt::Key_Delete) {
            evenement->ignore();
            return true;
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    QLineEdit& m_champ;
    EchapCode m_echap;
};

} // namespace

void construireMenusPanier(QDialog& fenetre,
                           QTableView& grille,
                           const char* nomMenu,
                           const QString& titre,
                           const QList<EntreeMenu>& entrees,
                           const std::function<void()>& fermer)
{
    auto* barre = nomme(new QMenuBar(&fenetre), "MainMenu1");
    auto* menu = nomme(barre->addMenu(titre), nomMenu);
    auto* menuGrille = nomme(new QMenu(&grille), "PopupMenu1");
    // Entries go into both menus in list order; a null name adds a separator to each menu and
    // creates no action.
    for (const EntreeMenu& e : entrees) {
        if (!e.nom) {
            menu->addSeparator();
            menuGrille->addSeparator();
            continue;
        }
        QAction* a = action(fenetre, e.nom, e.texte, e.raccourci);
        // The window is the context object, so the connection ends when the window is destroyed.
        QObject::connect(a, &QAction::triggered, &fenetre, e.action);
        menu->addAction(a);
        menuGrille->addAction(a);
    }
    auto* fermerBarre = nomme(barre->addAction(QStringLiteral("Fermer")), "Fermer1");
    QObject::connect(fermerBarre, &QAction::triggered, &fenetre, fermer);
    menuGrille->addSeparator();
    // A second Fermer action, separate from the bar's, so that Ctrl+X belongs only to it.
    // WidgetWithChildrenShortcut limits it to when the grid or one of its children has the focus,
    // which needs the action added to the grid itself.
    QAction* fermerGrille = action(fenetre, "Fermer2", QStringLiteral("Fermer"), QKeySequence(Qt::CTRL | Qt::Key_X));
    QObject::connect(fermerGrille, &QAction::triggered, &fenetre, fermer);
    fermerGrille->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grille.addAction(fermerGrille);
    menuGrille->addAction(fermerGrille);
    // With CustomContextMenu the grid emits the request with a point in viewport coordinates,
    // which is mapped to global coordinates before the pop-up opens.
    grille.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&grille, &QWidget::customContextMenuRequested, menuGrille, [&grille, menuGrille](const QPoint& p) {
        menuGrille->popup(grille.viewport()->mapToGlobal(p));
    });
    // Precondition: the window already has a layout; setMenuBar places the bar above the layout's
    // items.
    fenetre.layout()->setMenuBar(barre);
}

void marquerChampCode(QLineEdit& champ)
{
    QPalette jaune = champ.palette();
    jaune.setColor(QPalette::Base, QColor(255, 255, 0));
    champ.setPalette(jaune);
}

// Two rows on a grid without margins: the number and the date on row 0, and on row 1 the code
// field spanning columns 1 and 2 and the search button in column 3. Column 2 takes any extra
// width, which pushes the date and the search button to the right.
EntetePanier construireEntetePanier(QWidget& fenetre, const TextesEntetePanier& textes)
{
    auto* entete = new QWidget(&fenetre);
    auto* numero = nomme(new QLineEdit(entete), textes.nomNumero);
    auto* date = nomme(new QDateEdit(entete), textes.nomDate);
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setCalendarPopup(true);
    auto* code = nomme(new QLineEdit(entete), "sedtCodeArticle");
    preparerChampCode(*code, textes.echap);
    // An empty help text leaves the field without help.
    if (!textes.aideCode.isEmpty())
        donnerAide(*code, textes.aideCode);
    auto* chercher = boutonFenetre("sbtnFind", QStringLiteral("&Rechercher"), textes.aideChercher, entete);
    const auto etiquette = [entete](const char* nom, const QString& texte) {
        return nomme(new QLabel(texte, entete), nom);
    };

    auto* grille = new QGridLayout(entete);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->addWidget(etiquette(textes.nomEtiquetteNumero, textes.etiquetteNumero), 0, 0);
    grille->addWidget(numero, 0, 1);
    grille->addWidget(etiquette("slblDateAprrov", QStringLiteral("Date: ")), 0, 3, Qt::AlignRight);
    grille->addWidget(date, 0, 4);
    grille->addWidget(etiquette("slblcodearticles", QStringLiteral("Code d'article:")), 1, 0);
    grille->addWidget(code, 1, 1, 1, 2);
    grille->addWidget(chercher, 1, 3);
    grille->setColumnStretch(2, 1);
    return {entete, numero, date, code, chercher};
}

void preparerChampCode(QLineEdit& champ, EchapCode echap)
{
    accepterTouches(champ, Touches::Chiffres);
    champ.installEventFilter(new ToucheChampCode(champ, echap));
}

} // namespace talvex
