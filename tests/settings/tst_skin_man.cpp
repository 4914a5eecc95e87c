/*
 * Exercises the theme dialog opened from the main window's "GestiondesThmes1" entry: its combo box
 * of skin names, its saturation and tint scroll bars, and its "Appliquer", "Initialiser" and
 * "Fermer" buttons. Each test gets a fresh ProgrammeDeTest whose set-up callable writes an extra
 * skin file, so the list holds one user skin after the built-in ones. The checks compare three
 * places: what the dialog shows, what the shared skin manager applies at once, and what the user's
 * tb_configuration row stores. Answers to the closing question are queued before the dialog opens.
 */
#include "support/fenetresdetest.h"

#include "core/datamodule.h"
#include "core/etat.h"
#include "settings/gestionnaireskins.h"
#include "settings/skins.h"
#include "shell/formprinc.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <optional>

using namespace talvex;
using namespace talvex::test;

namespace {

// Looks a control up by object name. Callers use the pointer without a null check, so the names
// here must match the dialog's object names exactly.
template<typename W>
W* controle(QDialog& d, const char* nom)
{
    return d.findChild<W*>(QString::fromLatin1(nom));
}

// Text of a QLabel. Used for the value labels beside the bars, which must follow what the manager
// applies and not just where the bar sits.
QString texte(QDialog& d, const char* nom)
{
    return controle<QLabel>(d, nom)->text();
}

} // namespace

class TestSkinMan : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The callable writes ocean.skin before anything else reads the skins folder. etatInitial
        // relies on this, because it expects "Ocean" after the built-in names.
        p.emplace([] {
            // mkpath also creates missing parent folders and succeeds if the folder already
            // exists.
            QDir().mkpath(skins::dossierSkins());
            QFile f(skins::dossierSkins() + QStringLiteral("/ocean.skin"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A minimal skin: a [Skin] section with a Name and a [Palette] section with one Window
            // colour.
            f.write("[Skin]\nName=Ocean\n[Palette]\nWindow=#bfe3f0\n");
        });
    }
    // Destroying the program between tests keeps one test's database rows and applied look from
    // leaking into the next.
    void cleanup() { p.reset(); }

    void etatInitial();
    void choisirUnSkinPuisAppliquer();
    void barresEtInitialiser();
    void fermerSansGarderRestaureLeLogin();
    void fermerEnGardant();
    void teinteIllisibleSignalee();

private:
    // Puts a configuration row for user code 1 in place before the login, so the login reads these
    // values. Saturation goes to droit1 and tint to droit2, both as text. Messages are then
    // forgotten so that later checks only see what the dialog produced.
    void connecterAvec(const QString& apparence, const QString& saturation, const QString& teinte)
    {
        p->module().executer(QStringLiteral("INSERT INTO tb_configuration (codeutil, apparence, droit1, droit2) "
                                            "VALUES (1, ?, ?, ?)"),
                             {apparence, saturation, teinte});
        p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
        p->messages().oublier();
    }
    // Triggers the menu entry and runs `pendant` while the modal dialog is shown. Every check on
    // the dialog must happen inside it.
    void dansLesThemes(const std::function<void(QDialog&)>& pendant)
    {
        p->pendantModal([this] { p->entree(QStringLiteral("GestiondesThmes1"))->trigger(); }, pendant);
    }
    void fermer(QDialog& d) { QTest::mouseClick(controle<QPushButton>(d, "sBitBtn_fermer"), Qt::LeftButton); }
    // The manager lives on the main window, so it outlives the dialog. That lets tests check the
    // look after the dialog closes.
    TGestionnaireSkins& gestionnaire() { return p->principale().sSkinManager1(); }
    // Reads the stored row for user code 1 back as three texts, in the order apparence, droit1,
    // droit2. This is the same order connecterAvec writes.
    QVariantList ligne()
    {
        QVariantList valeurs;
        p->module().lecturePartagee(
            QStringLiteral("SELECT apparence, droit1, droit2 FROM tb_configuration WHERE codeutil=1"),
            {},
            [&valeurs](const QSqlQuery& q) {
                valeurs = {colonne::texte(q.value(0)), colonne::texte(q.value(1)), colonne::texte(q.value(2))};
            });
        return valeurs;
    }

    // Held in an optional so init and cleanup can build and destroy a whole program for each test.
    std::optional<ProgrammeDeTest> p;
};

void TestSkinMan::etatInitial()
{
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    dansLesThemes([this](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Gestion des Thèmes"));
        auto* theme = controle<QComboBox>(d, "sComboBox_theme");
        QVERIFY(theme->isEditable());
        QStringList noms;
        for (int i = 0; i < theme->count(); ++i)
            noms << theme->itemText(i);
        // The built-in names come first, in their own order, and then the skin read from the
        // folder.
        QCOMPARE(noms, skins::nomsIntegres() + QStringList {QStringLiteral("Ocean")});
        // The admin logs in here without a configuration row, and the combo then starts on "WLM".
        QCOMPARE(theme->currentText(), QStringLiteral("WLM"));
        // Saturation runs from -100 to 100. For the tint only the maximum, 360, is checked.
        QCOMPARE(controle<QScrollBar>(d, "sScrollBar_sturation")->minimum(), -100);
        QCOMPARE(controle<QScrollBar>(d, "sScrollBar_sturation")->maximum(), 100);
        QCOMPARE(controle<QScrollBar>(d, "sScrollBar_Teinte")->maximum(), 360);
        QCOMPARE(texte(d, "sLabel_val_saturat"), QStringLiteral("0"));
        QCOMPARE(texte(d, "sLabel_val_teinte"), QStringLiteral("0"));
        // "Appliquer" stays disabled until something changes.
        QVERIFY(!controle<QPushButton>(d, "sBitBtn_apply")->isEnabled());
        fermer(d);
    });
    // Closing with nothing changed asks no question.
    QVERIFY(p->messages().demandes().isEmpty());
}

void TestSkinMan::choisirUnSkinPuisAppliquer()
{
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    dansLesThemes([this](QDialog& d) {
        auto* theme = controle<QComboBox>(d, "sComboBox_theme");
        // Typed: the look follows the text at once.
        theme->lineEdit()->selectAll();
        // Typing alone already switches the manager to the typed name, before Return is pressed.
        QTest::keyClicks(theme->lineEdit(), QStringLiteral("Golden"));
        QCOMPARE(gestionnaire().nomSkin(), QStringLiteral("Golden"));
        // Return commits the typed name and enables "Appliquer".
        QTest::keyClick(theme->lineEdit(), Qt::Key_Return);
        QVERIFY(controle<QPushButton>(d, "sBitBtn_apply")->isEnabled());
        // Chosen from the list (the next one), with a tint that the choice resets.
        gestionnaire().setSaturation(30);
        // Down moves from "Golden" to the next list entry, "TheFrog". A choice from the list
        // resets the saturation set just before it to 0 and repaints the application palette.
        QTest::keyClick(theme, Qt::Key_Down);
        QCOMPARE(theme->currentText(), QStringLiteral("TheFrog"));
        QCOMPARE(gestionnaire().nomSkin(), QStringLiteral("TheFrog"));
        QCOMPARE(gestionnaire().saturation(), 0);
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 skins::palette(QStringLiteral("TheFrog"), QString())->color(QPalette::Window));

        // A tint on the bar, then "Appliquer": the user's first row keeps the tint too.
        auto* teinte = controle<QScrollBar>(d, "sScrollBar_Teinte");
        // A click near the right end of the bar pages the value toward the click. Releasing the
        // mouse applies the tint to the manager and to the label at once.
        QTest::mouseClick(teinte, Qt::LeftButton, {}, QPoint(teinte->width() - 30, teinte->height() / 2));
        QVERIFY(teinte->value() > 0);
        QCOMPARE(gestionnaire().teinte(), teinte->value());
        QCOMPARE(texte(d, "sLabel_val_teinte"), QString::number(teinte->value()));
        QTest::mouseClick(controle<QPushButton>(d, "sBitBtn_apply"), Qt::LeftButton);
        // Storing reports success with an information message and disables "Appliquer" again.
        QCOMPARE(p->messages().derniere().texte, QStringLiteral("Les modifications ont été gardées avec succès"));
        QCOMPARE(p->messages().derniere().genre, genre::Information);
        QVERIFY(!controle<QPushButton>(d, "sBitBtn_apply")->isEnabled());
        // The admin had no row, so "Appliquer" creates one holding the skin name, saturation "0"
        // and the tint value as text.
        QCOMPARE(ligne(),
                 (QVariantList {QStringLiteral("TheFrog"), QStringLiteral("0"), QString::number(teinte->value())}));

        // A second store updates the row.
        QTest::keyClick(theme, Qt::Key_Down);
        QTest::mouseClick(controle<QPushButton>(d, "sBitBtn_apply"), Qt::LeftButton);
        // The next list entry is "BlueGlass". Choosing it reset the tint, so the row now holds 0
        // and 0.
        QCOMPARE(ligne(), (QVariantList {QStringLiteral("BlueGlass"), QStringLiteral("0"), QStringLiteral("0")}));
        // Clears the success message so that the empty-list check after closing is only about the
        // closing question.
        p->messages().oublier();
        fermer(d);
        QVERIFY(p->messages().demandes().isEmpty());
    });
    // The row read at login stays the reference.
    QVERIFY(!etat().configCourante);
}

void TestSkinMan::barresEtInitialiser()
{
    p->seConnecter(QStringLiteral("admin"), MOT_DE_PASSE_ADMIN);
    dansLesThemes([this](QDialog& d) {
        auto* saturation = controle<QScrollBar>(d, "sScrollBar_sturation");
        // The keyboard moves only the bar.
        saturation->setFocus();
        // PageDown moves the bar, but the manager, the label and "Appliquer" all stay unchanged.
        // Only a mouse release applies a value.
        QTest::keyClick(saturation, Qt::Key_PageDown);
        QVERIFY(saturation->value() != 0);
        QCOMPARE(gestionnaire().saturation(), 0);
        QCOMPARE(texte(d, "sLabel_val_saturat"), QStringLiteral("0"));
        QVERIFY(!controle<QPushButton>(d, "sBitBtn_apply")->isEnabled());
        // Releasing the mouse on it tints at once.
        QTest::mouseClick(saturation, Qt::LeftButton, {}, QPoint(8, saturation->height() / 2));
        QCOMPARE(gestionnaire().saturation(), saturation->value());
        QCOMPARE(texte(d, "sLabel_val_saturat"), QString::number(saturation->value()));
        QVERIFY(controle<QPushButton>(d, "sBitBtn_apply")->isEnabled());
        // "Appliquer" stores, then "Initialiser" untints without asking to store.
        QTest::mouseClick(controle<QPushButton>(d, "sBitBtn_apply"), Qt::LeftButton);
        // "Initialiser" brings the bar, the manager and the label back to 0 and disables
        // "Appliquer", without writing the row.
        QTest::mouseClick(controle<QPushButton>(d, "sButton_reinitier"), Qt::LeftButton);
        QCOMPARE(saturation->value(), 0);
        QCOMPARE(gestionnaire().saturation(), 0);
        QCOMPARE(texte(d, "sLabel_val_saturat"), QStringLiteral("0"));
        QVERIFY(!controle<QPushButton>(d, "sBitBtn_apply")->isEnabled());
        p->messages().oublier();
        fermer(d);
        QVERIFY(p->messages().demandes().isEmpty());
        QVERIFY(!d.isVisible());
    });
    // The stored row still holds the saturation saved before "Initialiser" ran.
    QCOMPARE(ligne().value(0).toString(), QStringLiteral("WLM"));
    QVERIFY(ligne().value(1).toInt() != 0);
}

void TestSkinMan::fermerSansGarderRestaureLeLogin()
{
    connecterAvec(QStringLiteral("BlueGlass"), QStringLiteral("10"), QStringLiteral("20"));
    QCOMPARE(gestionnaire().nomSkin(), QStringLiteral("BlueGlass"));
    // The answer "Non" is queued now for the question asked when the dialog closes.
    p->messages().repondre(resultat::Non);
    dansLesThemes([this](QDialog& d) {
        // The dialog opens on the values read at login.
        QCOMPARE(controle<QComboBox>(d, "sComboBox_theme")->currentText(), QStringLiteral("BlueGlass"));
        QCOMPARE(controle<QScrollBar>(d, "sScrollBar_sturation")->value(), 10);
        QCOMPARE(texte(d, "sLabel_val_teinte"), QStringLiteral("20"));
        // Up from "BlueGlass" lands on "TheFrog", which comes before it in the list.
        QTest::keyClick(controle<QComboBox>(d, "sComboBox_theme"), Qt::Key_Up);
        QCOMPARE(gestionnaire().nomSkin(), QStringLiteral("TheFrog"));
        fermer(d);
        QCOMPARE(p->messages().derniere().texte, QStringLiteral("Voulez-vous garder les modifications éffectuées"));
        QCOMPARE(p->messages().derniere().boutons, quint16(bouton::Non | bouton::Ok));
    });
    // Refusing to keep brings the manager back to the login values, and the row stays untouched.
    QCOMPARE(gestionnaire().nomSkin(), QStringLiteral("BlueGlass"));
    QCOMPARE(gestionnaire().saturation(), 10);
    QCOMPARE(gestionnaire().teinte(), 20);
    QCOMPARE(ligne(), (QVariantList {QStringLiteral("BlueGlass"), QStringLiteral("10"), QStringLiteral("20")}));
}

void TestSkinMan::fermerEnGardant()
{
    connecterAvec(QStringLiteral("BlueGlass"), QStringLiteral("10"), QStringLiteral("20"));
    // "Ok" to the closing question stores the changes.
    p->messages().repondre(resultat::Ok);
    dansLesThemes([this](QDialog& d) {
        auto* theme = controle<QComboBox>(d, "sComboBox_theme");
        theme->lineEdit()->selectAll();
        QTest::keyClicks(theme->lineEdit(), QStringLiteral("Ma Boutique"));
        fermer(d);
        QVERIFY(!d.isVisible());
    });
    // A name no skin bears is stored as typed; the look in force stays.
    QCOMPARE(ligne(), (QVariantList {QStringLiteral("Ma Boutique"), QStringLiteral("0"), QStringLiteral("0")}));
    // The configuration read at login is not updated by the store, so the look in force stays the
    // same.
    QCOMPARE(etat().configCourante->apparence, QStringLiteral("BlueGlass"));
    // Reopened, the window shows the login-time row again.
    dansLesThemes([](QDialog& d) {
        QCOMPARE(controle<QComboBox>(d, "sComboBox_theme")->currentText(), QStringLiteral("BlueGlass"));
    });
}

void TestSkinMan::teinteIllisibleSignalee()
{
    connecterAvec(QStringLiteral("Golden"), QStringLiteral("5"), QStringLiteral("5"));
    // Changes the login-time configuration in memory, so the dialog is opened with a tint that is
    // not a number.
    etat().configCourante->droit2 = QStringLiteral("vingt");
    dansLesThemes([this](QDialog&) {
        // Opening the dialog reports an error, and its text names the value that could not be
        // read.
        QCOMPARE(p->messages().derniere().sorte, DemandeMessage::Sorte::Erreur);
        QVERIFY(p->messages().derniere().texte.startsWith(QStringLiteral("La teinte")));
        QVERIFY(p->messages().derniere().texte.contains(QStringLiteral("vingt")));
    });
}

TALVEX_TEST_FENETRES(TestSkinMan)
#include "tst_skin_man.moc"
