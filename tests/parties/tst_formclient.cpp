/*
 * Qt Test cases that drive the client window (TForm_client) through its named widgets, menu
 * actions and modal dialogs. They check what the grid lists, which messages are asked, what ends
 * up in tb_client and tb_vente, and what the session journal records. init builds a fresh
 * ProgrammeDeTest before each test function and cleanup drops it, so rows, messages and sessions
 * never carry from one test to the next. Helpers find controls by object name, insert clients and
 * sales by SQL and read rows back. Answers to message boxes are set with messages().repondre
 * before the click that asks them. In pendantModal, the second lambda works on the dialog that the
 * first lambda opens.
 */
#include "support/boutiquedetest.h"
#include "support/fenetresdetest.h"
#include "support/impressions.h"

#include "core/dataaccess.h"
#include "core/etat.h"
#include "core/journal.h"
#include "kit/grouperadio.h"
#include "parties/champspartie.h"
#include "parties/formclient.h"
#include "parties/forminscliente.h"
#include "parties/formmodpers.h"
#include "parties/modelepersonnes.h"
#include "reports/moteurrapports.h"
#include "shell/commandes.h"
#include "shell/formprinc.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace talvex;
using namespace talvex::test;

namespace {

// One row to insert into tb_client. Rows written with four values keep achat_acc at 0, so client()
// reads them back ending in "|0".
struct LigneClient
{
    QString nom;
    QString prenom;
    QString telephone;
    QString adresse;
    // Bound last in ajouterClients. modification gives 5000 here to show that saving other fields
    // leaves it as it was.
    double achat_acc = 0;
};

// Clients 2 to 12, in this order (client 1 is the anonymous one).
const QList<LigneClient> CLIENTS = {
    {"Dupont", "Marie", "699001122", "Rue 1"},
    {"Martin", "Paul", "677123456", "Rue 2"},
    {"Durand", "Anne", "699555000", "Rue 3"},
    {"Bernard", "Lucie", "655000111", ""},
    {"Petit", "Marc", "622333444", ""},
    {"Robert", "Jean", "633444555", ""},
    {"Richard", "Claire", "644555666", ""},
    {"Moreau", "Louis", "611222333", ""},
    {"Simon", "Martine", "600111222", ""},
    {"O\"Neil", "d'Arc", "688777666", ""},
    {"Laurent", "Hugo", "699123123", ""},
};

// Why a deletion leaves the client in place.
enum class Refus { Confirmation, Base, SansAnonyme };

} // namespace

// Lets Refus be a column type for QTest::addColumn and QFETCH in suppressionRefusee.
Q_DECLARE_METATYPE(Refus)

class TestFormClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgrammeDeTest> p;

    // The client window as held by the main window; it is dereferenced without a check.
    TForm_client& fenetre() const { return *p->principale().fenetre<TForm_client>(); }
    // Finds a child widget by object name. qFatal ends the whole test run instead of returning
    // null, so a renamed control stops the suite at once rather than crashing later on a null
    // pointer.
    template<typename W>
    W* controle(const QWidget& dans, const char* nom) const
    {
        // findChild searches recursively by default, so controls nested in layouts or group boxes
        // are found too.
        auto* w = dans.findChild<W*>(QString::fromLatin1(nom));
        if (!w)
            qFatal("no control %s", nom);
        return w;
    }
    // Same lookup, inside the client window.
    template<typename W>
    W* controle(const char* nom) const
    {
        return controle<W>(fenetre(), nom);
    }
    // The object names below are the ones the client window's widgets carry; the tests reach every
    // control through them.
    QTableView* grille() const { return controle<QTableView>("StringGrid_clients"); }
    QLineEdit* champRecherche() const { return controle<QLineEdit>("sedtFinded"); }
    void cliquer(const char* nom) const { QTest::mouseClick(controle<QPushButton>(nom), Qt::LeftButton); }
    // Clicks the group's button at index item, so the group reacts as it would to the user,
    // including enabling or disabling other controls.
    void choisirRadio(const char* groupe, int item) const { controle<TGroupeRadio>(groupe)->bouton(item)->click(); }
    // Triggers an entry of the grid's menu from the event loop, as the user would: an
    // error it raises goes to the default error display.
    void menuGrille(const char* nom) const
    {
        // Queued so the action runs inside processEvents and not inside this call. processEvents
        // makes it run before the checks that follow; without it, the action would wait for a
        // later turn of the event loop.
        QMetaObject::invokeMethod(controle<QAction>(nom), &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }

    // The codes listed in the grid, in order.
    QStringList codesListes() const
    {
        // Reads the window's model rather than the view, so the order is the model's row order,
        // which is what the search tests compare.
        QStringList codes;
        const auto& m = fenetre().modele();
        for (int i = 0; i < m.rowCount(); ++i)
            codes << m.ligne(i)->code;
        return codes;
    }
    // Selects the grid row holding code. If the code is not listed, QVERIFY2 fails the test and
    // returns from this helper only; the caller goes on.
    void choisirClient(const QString& code) const
    {
        const QStringList codes = codesListes();
        QVERIFY2(codes.contains(code), qPrintable(code));
        // Column 0 of the matching row becomes the current index, the row that the double-click,
        // Modifier1, Effacer1 and Imprimer1 then act on in these tests.
        grille()->setCurrentIndex(grille()->model()->index(codes.indexOf(code), 0));
    }

    // codeclient is not given, so the database numbers the rows. Client 1 already exists, so
    // inserting CLIENTS in order yields codes 2 to 12.
    void ajouterClients(const QList<LigneClient>& clients = CLIENTS) const
    {
        for (const LigneClient& c : clients)
            p->module().executer(QStringLiteral("INSERT INTO tb_client (nom, prenom, adresse, telephone, achat_acc) "
                                                "VALUES (?, ?, ?, ?, ?)"),
                                 {c.nom, c.prenom, c.adresse, c.telephone, c.achat_acc});
    }
    // Adds sale numero for client code with fixed amounts: 1500 due, 2000 paid and 500 change,
    // that is 2000 - 1500. The date comes from the program's clock.
    void ajouterVente(int numero, int client) const
    {
        p->module().executer(QStringLiteral("INSERT INTO tb_vente (codevente, datevente, montant, codeutilisateur, "
                                            "codeclient, montant_paye, relicat, sdatevente) "
                                            "VALUES (?, ?, 1500, 1, ?, 2000, 500, '2024/03/15')"),
                             {numero, valeur::instant(p->maintenant), client});
    }
    // The sale's client code as text. The deletion tests use it to see whether a sale moved to
    // client 1.
    QString clientDeVente(int numero) const
    {
        return colonne::texte(
            p->module().valeurUnique(QStringLiteral("SELECT codeclient FROM tb_vente WHERE codevente=?"), {numero}));
    }
    // nom|prenom|telephone|adresse|achat_acc of a client, empty when there is none.
    QString client(const QString& code) const
    {
        // Stays empty when no row matches, because the lambda then never runs; suppression relies
        // on this to see a deleted client.
        QString ligne;
        p->module().lecturePartagee(
            QStringLiteral("SELECT nom, prenom, telephone, adresse, achat_acc FROM tb_client WHERE codeclient=?"),
            {code.toLongLong()},
            [&ligne](const QSqlQuery& q) {
                QStringList champs;
                // The first four columns are read as text. achat_acc goes through colonne::reel
                // and QString::number, so 5000.0 reads "5000" and 0 reads "0".
                for (int i = 0; i < 4; ++i)
                    champs << colonne::texte(q.value(i));
                champs << QString::number(colonne::reel(q.value(4)));
                ligne = champs.join(QLatin1Char('|'));
            });
        return ligne;
    }
    // Counts every row, the anonymous client included, so a database with no added clients gives
    // 1.
    int nombreClients() const
    {
        return static_cast<int>(
            colonne::entier(p->module().valeurUnique(QStringLiteral("SELECT COUNT(*) FROM tb_client"))));
    }
    // Incident text of the last session, or empty when no session was opened. Entries add up in
    // order, as in "-Del Clt 3-Del Clt 5".
    QString journal() { return p->sessions().isEmpty() ? QString() : p->sessions().last().incident; }
    // Adds a user and opens a session as that user. Tests that check the journal open one first,
    // so journal() has a session to read.
    void ouvrirSession() const
    {
        ouvrirSessionCourante(p->ajouterUtilisateur(QStringLiteral("caisse"), QStringLiteral("secret"), 1));
    }
    // Shows the client window for management (not modal: the test drives it).
    void montrer(bool facture = false, const QString& vente = {})
    {
        etat().modeFacture = facture;
        etat().venteAFacturer = vente;
        fenetre().show();
        // QVERIFY here returns from montrer only if the window is never exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre()));
    }

private slots:
    // A new program for each test function. The report engine settings are reset so a test that
    // changed them cannot affect the next one.
    void init()
    {
        p = std::make_unique<ProgrammeDeTest>();
        rapports::reinitialiserReglagesMoteur();
    }
    // Destroying the program here keeps anything this test made from reaching the next.
    void cleanup() { p.reset(); }

    // Same checks once in management mode and once in invoice mode.
    void affichage_data()
    {
        QTest::addColumn<bool>("facture");
        QTest::newRow("gestion") << false;
        QTest::newRow("facture") << true;
    }
    // QAbstractItemModelTester watches the grid's model for the whole test and reports any
    // inconsistency as a QTest failure.
    void affichage()
    {
        QFETCH(bool, facture);
        ajouterClients();
        QAbstractItemModelTester testeur(grille()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // What a previous showing left: another search and some text.
        choisirRadio("sRadioGroup_prm", 1);
        champRecherche()->setText(QStringLiteral("Du"));

        // In invoice mode the window is given sale "7".
        montrer(facture, facture ? QStringLiteral("7") : QString());
        QVERIFY(p->messages().demandes().isEmpty());
        // All eleven added clients are listed by code, and client 1 is not among them.
        QCOMPARE(codesListes(), QStringList({"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
        // The header text is compared literally, accents included.
        QCOMPARE(grille()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Teléphone"));
        // The listing criterion is back to code even though the radio group kept "nom" below.
        QCOMPARE(fenetre().critere(), CriterePartie::CodeCommencant);
        QVERIFY(champRecherche()->text().isEmpty());
        // The client button shows only in invoice mode, and the print button is enabled only
        // outside it.
        QCOMPARE(controle<QPushButton>("sBitBtn_client")->isVisible(), facture);
        QCOMPARE(controle<QPushButton>("sbtnAcepter")->isEnabled(), !facture);
        QCOMPARE(fenetre().windowTitle(), QStringLiteral("Gestion des clients"));
        // The radio groups keep the last choice, and a search follows them.
        QCOMPARE(controle<TGroupeRadio>("sRadioGroup_prm")->itemIndex(), 1);
        QVERIFY(controle<TGroupeRadio>("sRadioGroupCTR")->isEnabled());
        QTest::keyClicks(champRecherche(), QStringLiteral("Du"));
        cliquer("sbtnFind");
        // Dupont (2) and Durand (4) are the only names beginning with "Du".
        QCOMPARE(codesListes(), QStringList({"2", "4"}));
    }

    // With no client but the anonymous one, showing the window already reports that none was
    // found, and the grid stays empty.
    void sansAutreClientQueLAnonyme()
    {
        montrer();
        QCOMPARE(p->messages().textes(), QStringList {"Client non rencontré"});
        QCOMPARE(p->messages().derniere().genre, genre::Information);
        QCOMPARE(p->messages().derniere().boutons, bouton::Ok);
        QCOMPARE(grille()->model()->rowCount(), 0);
        // Without a selected client these do nothing.
        p->messages().oublier();
        // Impressions records the documents printed while it lives; none is expected here.
        Impressions impressions;
        fenetre().Imprimer1Click();
        fenetre().Modifier1Click();
        fenetre().Effacer1Click();
        QVERIFY(impressions.documents.isEmpty());
        // Only the deletion question is asked; printing and editing raise no message without a
        // selection, and nothing is deleted.
        QCOMPARE(p->messages().textes(), QStringList {"Voulez-vous supprimer le client sélectionné?"});
        QCOMPARE(nombreClients(), 1);
    }

    // parametre is the index in sRadioGroup_prm (0 code, 1 nom, 2 prénom, 3 téléphone, as the
    // prompts in rechercheSansTexte_data show), and mode is the index in sRadioGroupCTR (0 begins
    // with, 1 contains). The expected codes are in listing order.
    void recherche_data()
    {
        QTest::addColumn<int>("parametre");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("codes");
        // Client 1's code also begins with "1", but only 10, 11 and 12 come back.
        QTest::newRow("code commençant, jamais le client 1") << 0 << 0 << "1" << QStringList {"10", "11", "12"};
        // The blanks around the text are dropped before searching, giving the same result as "1".
        QTest::newRow("code, texte entouré de blancs") << 0 << 0 << " 1 " << QStringList {"10", "11", "12"};
        QTest::newRow("nom commençant") << 1 << 0 << "Du" << QStringList {"2", "4"};
        // Martin (3), Bernard (5) and Richard (8) contain "ar"; they are listed by name as
        // Bernard, Martin, Richard, hence 5, 3, 8.
        QTest::newRow("nom contenant, par nom") << 1 << 1 << "ar" << QStringList {"5", "3", "8"};
        // Marc (6), Marie (2) and Martine (10) are listed by first name.
        QTest::newRow("prénom commençant") << 2 << 0 << "Mar" << QStringList {"6", "2", "10"};
        QTest::newRow("prénom contenant") << 2 << 1 << "ri" << QStringList {"2"};
        QTest::newRow("téléphone commençant") << 3 << 0 << "699" << QStringList {"2", "12", "4"};
        // The phones containing "555" are listed by number: 633444555 (7), 644555666 (8),
        // 699555000 (4).
        QTest::newRow("téléphone contenant") << 3 << 1 << "555" << QStringList {"7", "8", "4"};
        // Client 11 is O"Neil d'Arc; a quote or apostrophe in the search text must still find it.
        QTest::newRow("guillemets") << 1 << 0 << "O\"N" << QStringList {"11"};
        QTest::newRow("apostrophe") << 2 << 1 << "d'A" << QStringList {"11"};
    }
    void recherche()
    {
        QFETCH(int, parametre);
        QFETCH(int, mode);
        QFETCH(QString, texte);
        QFETCH(QStringList, codes);
        ajouterClients();
        montrer();
        if (parametre != 0)
            choisirRadio("sRadioGroup_prm", parametre);
        if (mode != 0)
            choisirRadio("sRadioGroupCTR", mode);
        // The begins-with or contains choice is available only when the search is not by code.
        QCOMPARE(controle<TGroupeRadio>("sRadioGroupCTR")->isEnabled(), parametre != 0);
        QTest::keyClicks(champRecherche(), texte);
        // Return in the field runs the search just as sbtnFind does.
        QTest::keyClick(champRecherche(), Qt::Key_Return);
        // On failure, the unexpected messages are joined into the failure text.
        QVERIFY2(p->messages().demandes().isEmpty(), qPrintable(p->messages().textes().join(',')));
        QCOMPARE(codesListes(), codes);
    }

    // Searching client names for "anonyme" finds nothing, and client 1 is never listed.
    void anonymeJamaisListe()
    {
        ajouterClients();
        montrer();
        choisirRadio("sRadioGroup_prm", 1);
        QTest::keyClicks(champRecherche(), QStringLiteral("anonyme"));
        cliquer("sbtnFind");
        QCOMPARE(p->messages().textes(), QStringList {"Client non rencontré"});
        QVERIFY(!codesListes().contains(QStringLiteral("1")));
    }

    void rechercheSansTexte_data()
    {
        QTest::addColumn<int>("parametre");
        QTest::addColumn<QString>("invitation");
        // The prompts are compared exactly, double spaces and spelling as the window shows them.
        QTest::newRow("code") << 0 << "Tapez le Code  à chercher";
        QTest::newRow("nom") << 1 << "Tapez le Nom  à chercher";
        QTest::newRow("prénom") << 2 << "Tapez le Prénom  à chercher";
        QTest::newRow("téléphone") << 3 << "Tapez le Télephone  à chercher";
    }
    void rechercheSansTexte()
    {
        QFETCH(int, parametre);
        QFETCH(QString, invitation);
        ajouterClients();
        montrer();
        if (parametre != 0)
            choisirRadio("sRadioGroup_prm", parametre);
        cliquer("sbtnFind");
        QCOMPARE(p->messages().textes(), QStringList {invitation});
        QCOMPARE(p->messages().derniere().genre, genre::Information);
        // A search without text only shows the prompt; the full listing stays.
        QCOMPARE(codesListes().size(), CLIENTS.size());
    }

    // A failed search reports it and leaves the previous result in the grid.
    void rechercheInfructueuseGardeLaListe()
    {
        ajouterClients();
        montrer();
        choisirRadio("sRadioGroup_prm", 1);
        QTest::keyClicks(champRecherche(), QStringLiteral("Du"));
        cliquer("sbtnFind");
        QCOMPARE(codesListes(), QStringList({"2", "4"}));
        champRecherche()->setText(QStringLiteral("Zz"));
        cliquer("sbtnFind");
        QCOMPARE(p->messages().textes(), QStringList {"Client non rencontré"});
        QCOMPARE(codesListes(), QStringList({"2", "4"}));
        // Emptying the field lists every client again, by the criterion in force (nom).
        champRecherche()->clear();
        QCOMPARE(codesListes().size(), CLIENTS.size());
        // The listing is by name, so Bernard (5) comes first.
        QCOMPARE(codesListes().first(), QStringLiteral("5"));
    }

    // reponse answers the save confirmation, textes are the messages expected in order, and
    // enregistre is the row expected for code 2 in client()'s format, or empty when nothing is
    // saved.
    void creation_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<quint16>("reponse");
        QTest::addColumn<QStringList>("textes");
        QTest::addColumn<QString>("enregistre"); // nom|prenom|telephone|adresse|achat_acc, or empty
        const QString confirmation = QStringLiteral("Voulez-vous ajouter les données de ce client?");
        const QString succes = QStringLiteral("Les données du client ont été guardées avec succès");
        QTest::newRow("sans nom") << ""
                                  << "Marie" << resultat::Oui << QStringList {"Tapez le nom du client s'il vous plait"}
                                  << "";
        QTest::newRow("sans prénom") << "Dupont"
                                     << "" << resultat::Oui << QStringList {"Tapez le prenom du client s'il vous plait"}
                                     << "";
        QTest::newRow("confirmation refusée") << "Dupont"
                                              << "Marie" << resultat::Non << QStringList {confirmation} << "";
        // The fields are trimmed before saving: " 699 00 " becomes "699 00", and " Rue 1\nBP 2 "
        // becomes "Rue 1\nBP 2", keeping its inner line break.
        QTest::newRow("valeurs rognées") << "  Dupont "
                                         << " Marie " << resultat::Oui << QStringList {confirmation, succes}
                                         << "Dupont|Marie|699 00|Rue 1\nBP 2|0";
        // Blanks name nothing: the client would be stored without a name.
        QTest::newRow("nom de blancs") << "   "
                                       << "Marie" << resultat::Oui
                                       << QStringList {"Tapez le nom du client s'il vous plait"} << "";
        QTest::newRow("prénom de blancs")
            << "Dupont"
            << " \t " << resultat::Oui << QStringList {"Tapez le prenom du client s'il vous plait"} << "";
        QTest::newRow("guillemets") << "O\"Brien \"le grand\""
                                    << "d'Arc" << resultat::Oui << QStringList {confirmation, succes}
                                    << "O\"Brien \"le grand\"|d'Arc|699 00|Rue 1\nBP 2|0";
        // A 10 000-character name is saved and read back whole.
        const QString long10000(10000, QLatin1Char('n'));
        QTest::newRow("nom de 10 000 caractères")
            << long10000 << "Marie" << resultat::Oui << QStringList {confirmation, succes}
            << long10000 + "|Marie|699 00|Rue 1\nBP 2|0";
    }
    void creation()
    {
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(quint16, reponse);
        QFETCH(QStringList, textes);
        QFETCH(QString, enregistre);
        ouvrirSession();
        montrer();
        // Forgets the "Client non rencontré" that showing the window raised, since no client was
        // added yet.
        p->messages().oublier();
        p->messages().repondre(reponse);
        p->pendantModal([this] { cliquer("sbtn_nouveau"); },
                        [&](QDialog& d) {
                            auto* creation = qobject_cast<TForm_insCliente*>(&d);
                            QVERIFY(creation);
                            QCOMPARE(d.windowTitle(), QStringLiteral("Nouveau Client"));
                            TChampsPartie& champs = creation->champs();
                            champs.sedt_nom()->setText(nom);
                            champs.sedt_prenom()->setText(prenom);
                            // Typed rather than set, so the telephone field's filter applies to
                            // each key.
                            QTest::keyClicks(champs.sedt_tel(), QStringLiteral(" 699 00 "));
                            champs.sMemoAdresse()->setPlainText(QStringLiteral(" Rue 1\nBP 2 "));
                            QTest::mouseClick(controle<QPushButton>(d, "sbtn_acepeter"), Qt::LeftButton);
                            QCOMPARE(p->messages().textes(), textes);
                            // The window stays open for the next client; the fields are
                            // emptied only once one was saved.
                            QVERIFY(d.isVisible());
                            // The first-name field is empty either because a client was saved and
                            // the fields cleared, or because the row gave an empty first name.
                            // With "confirmation refusée", "Marie" stays.
                            QCOMPARE(champs.sedt_prenom()->text().isEmpty(), !enregistre.isEmpty() || prenom.isEmpty());
                            QTest::mouseClick(controle<QPushButton>(d, "sbtnfermer"), Qt::LeftButton);
                        });
        // 1 when nothing was saved (only the anonymous client), 2 when the new client was added.
        QCOMPARE(nombreClients(), enregistre.isEmpty() ? 1 : 2);
        if (!enregistre.isEmpty()) {
            // The new client gets code 2, the first after the anonymous client.
            QCOMPARE(client(QStringLiteral("2")), enregistre);
            // Back in the client window the new client is listed.
            QCOMPARE(codesListes(), QStringList {"2"});
            // Section 0 of enregistre is the name.
            QCOMPARE(fenetre().modele().ligne(0)->nom, enregistre.section(QLatin1Char('|'), 0, 0));
        }
        // Creating a client is not journaled.
        QCOMPARE(journal(), QString());
    }

    // A control character is refused with its message on both engines (PostgreSQL cannot
    // store a NUL); the address, of several lines, takes line breaks and tabs.
    void caracteresDeControle_data() { test::caracteresDeControle(); }
    // Each row of test::caracteresDeControle gives a text, whether the one-line name field admits
    // it (uneLigne) and whether the multi-line address admits it (plusieurs). The text is tried
    // once as a name and once as an address.
    void caracteresDeControle()
    {
        QFETCH(QString, texte);
        QFETCH(bool, uneLigne);
        QFETCH(bool, plusieurs);
        ouvrirSession();
        montrer();
        p->messages().oublier();
        const QString confirmation = QStringLiteral("Voulez-vous ajouter les données de ce client?");
        const QString succes = QStringLiteral("Les données du client ont été guardées avec succès");
        QStringList attendus;
        p->pendantModal(
            [this] { cliquer("sbtn_nouveau"); },
            [&](QDialog& d) {
                TChampsPartie& champs = qobject_cast<TForm_insCliente*>(&d)->champs();
                // Each save sets its own answer, because every admitted save asks a confirmation.
                const auto enregistrer = [&](const QString& nom, const QString& adresse, bool admis) {
                    champs.sedt_nom()->setText(nom);
                    champs.sedt_prenom()->setText(QStringLiteral("Marie"));
                    champs.sMemoAdresse()->setPlainText(adresse);
                    p->messages().repondre(resultat::Oui);
                    QTest::mouseClick(controle<QPushButton>(d, "sbtn_acepeter"), Qt::LeftButton);
                    // An admitted save yields the confirmation and the success message; a refused
                    // one yields only the control-character message, with no confirmation asked.
                    attendus << (admis ? QStringList {confirmation, succes} : QStringList {texteCaractereControle()});
                };
                enregistrer(texte, QStringLiteral("Rue 1"), uneLigne);
                enregistrer(QStringLiteral("Adresse"), texte, plusieurs);
                QCOMPARE(p->messages().textes(), attendus);
                QTest::mouseClick(controle<QPushButton>(d, "sbtnfermer"), Qt::LeftButton);
            });
        // One row for the anonymous client plus one per admitted save: 1 when both are refused, 3
        // when both are admitted.
        QCOMPARE(nombreClients(), 1 + int(uneLigne) + int(plusieurs));
        // The memo holds line breaks as Enter types them.
        if (plusieurs) {
            // A "\r\n" in the tried text is expected back as a single "\n".
            QCOMPARE(colonne::texte(p->module().valeurUnique("SELECT adresse FROM tb_client WHERE nom='Adresse'")),
                     QString(texte).replace("\r\n", "\n"));
        }
    }

    // The creation window is shown here outside pendantModal, so the test drives it directly.
    void creationTelephoneChiffresEtBlancs()
    {
        auto& creation = *p->principale().fenetre<TForm_insCliente>();
        creation.show();
        QTest::keyClicks(creation.champs().sedt_tel(), QStringLiteral("6a9-9 0\"'"));
        // Letters, the hyphen and both quotes are dropped; digits and the blank stay, so "6a9-9
        // 0\"'" becomes "699 0".
        QCOMPARE(creation.champs().sedt_tel()->text(), QStringLiteral("699 0"));
        // Every field starts empty at each showing, and the hints are there.
        creation.champs().sedt_nom()->setText(QStringLiteral("reste"));
        // Hiding and showing again must clear what was typed before.
        creation.hide();
        creation.show();
        QVERIFY(creation.champs().sedt_nom()->text().isEmpty());
        QVERIFY(creation.champs().sedt_tel()->text().isEmpty());
        QCOMPARE(creation.champs().sedt_nom()->statusTip(), QStringLiteral("Tapez le nom"));
        creation.close();
    }

    // Only two clients are added here, so Dupont is 2 and Durand is 3.
    void modification()
    {
        ajouterClients({{"Dupont", "Marie", "699001122", "Rue 1\nBP 2", 5000}, {"Durand", "Anne", "", ""}});
        ouvrirSession();
        montrer();
        choisirRadio("sRadioGroup_prm", 1);
        // The trailing blank is dropped, so both names beginning with "Du" are found.
        QTest::keyClicks(champRecherche(), QStringLiteral("Du "));
        cliquer("sbtnFind");
        choisirClient(QStringLiteral("2"));
        // Ok answers both the save question and the success message.
        p->messages().repondre(resultat::Ok);
        p->pendantModal(
            // The grid's double-click on the selected client.
            [this] { emit grille()->doubleClicked(grille()->currentIndex()); },
            [&](QDialog& d) {
                auto* m = qobject_cast<TForm_mod_pers*>(&d);
                QVERIFY(m);
                QCOMPARE(d.windowTitle(), QStringLiteral("Modification des données du client"));
                QCOMPARE(m->mode(), 1);
                TChampsPartie& champs = m->champs();
                QCOMPARE(champs.sedt_nom()->text(), QStringLiteral("Dupont"));
                QCOMPARE(champs.sedt_prenom()->text(), QStringLiteral("Marie"));
                QCOMPARE(champs.sedt_tel()->text(), QStringLiteral("699001122"));
                QCOMPARE(champs.sMemoAdresse()->toPlainText(), QStringLiteral("Rue 1\nBP 2"));
                auto* accepter = controle<QPushButton>(d, "sbtn_acepeter");
                // Saving stays disabled until a field is changed.
                QVERIFY(!accepter->isEnabled());
                champs.sedt_nom()->setText(QStringLiteral(" Dumas "));
                QVERIFY(accepter->isEnabled());
                QTest::mouseClick(accepter, Qt::LeftButton);
                // After a save the dialog hides and its fields are emptied.
                QVERIFY(!d.isVisible());
                QVERIFY(champs.sedt_nom()->text().isEmpty());
            });
        QCOMPARE(p->messages().textes(),
                 QStringList({"Voulez-vous garder les modifications?", "Modification éffectuée avec succès"}));
        // The accumulated purchases are left as they were.
        QCOMPARE(client(QStringLiteral("2")), QStringLiteral("Dumas|Marie|699001122|Rue 1\nBP 2|5000"));
        // The journal entry carries the client's code.
        QCOMPARE(journal(), QStringLiteral("-Mod clt 2"));
        // The list is refreshed with the search in force: names beginning with "Du".
        QCOMPARE(codesListes(), QStringList({"2", "3"}));
        // Dumas still begins with "Du" and comes before Durand.
        QCOMPARE(fenetre().modele().ligne(0)->nom, QStringLiteral("Dumas"));
    }

    // The messages are compared literally; the missing-first-name text here is written with "é",
    // unlike the one in creation.
    void modificationRefusee_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<quint16>("reponse");
        QTest::addColumn<QString>("texte");
        QTest::newRow("sans nom") << ""
                                  << "Marie" << resultat::Ok << "Tapez le nom du client s'il vous plait";
        QTest::newRow("sans prénom") << "Dupont"
                                     << "" << resultat::Ok << "Tapez le prénom du client s'il vous plait";
        QTest::newRow("confirmation refusée") << "Dumas"
                                              << "Marie" << resultat::Non << "Voulez-vous garder les modifications?";
    }
    void modificationRefusee()
    {
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(quint16, reponse);
        QFETCH(QString, texte);
        ajouterClients({{"Dupont", "Marie", "699001122", "", 5000}});
        ouvrirSession();
        montrer();
        p->messages().repondre(reponse);
        // The action is triggered directly, not through the event loop, inside the lambda that
        // opens the dialog.
        p->pendantModal([this] { controle<QAction>("Modifier1")->trigger(); },
                        [&](QDialog& d) {
                            auto& champs = qobject_cast<TForm_mod_pers*>(&d)->champs();
                            champs.sedt_nom()->setText(nom);
                            champs.sedt_prenom()->setText(prenom);
                            // A key typed in the address box enables the button too.
                            QTest::keyClick(champs.sMemoAdresse(), Qt::Key_A);
                            QTest::mouseClick(controle<QPushButton>(d, "sbtn_acepeter"), Qt::LeftButton);
                            QCOMPARE(p->messages().textes(), QStringList {texte});
                            // After a refusal the dialog stays open for correction.
                            QVERIFY(d.isVisible());
                        });
        // The row is unchanged: the "A" typed in the address was not saved, and achat_acc keeps
        // 5000.
        QCOMPARE(client(QStringLiteral("2")), QStringLiteral("Dupont|Marie|699001122||5000"));
        QCOMPARE(journal(), QString());
    }

    // Sales 1 and 2 belong to client 3, and sale 3 to client 2.
    void suppression()
    {
        ajouterClients();
        ajouterVente(1, 3);
        ajouterVente(2, 3);
        ajouterVente(3, 2);
        ouvrirSession();
        montrer();
        choisirClient(QStringLiteral("3"));
        // Ok answers both the question and the success message.
        p->messages().repondre(resultat::Ok);
        menuGrille("Effacer1");
        QCOMPARE(p->messages().textes(),
                 QStringList({"Voulez-vous supprimer le client sélectionné?", "Client supprimé avec succès"}));
        // The question is a custom box offering Ok and Non.
        QCOMPARE(p->messages().demandes().first().genre, genre::Personnalise);
        QCOMPARE(p->messages().demandes().first().boutons, quint16(bouton::Ok | bouton::Non));
        QCOMPARE(client(QStringLiteral("3")), QString());
        // The deleted client's sales move to client 1, while sale 3 keeps client 2.
        QCOMPARE(clientDeVente(1), QStringLiteral("1"));
        QCOMPARE(clientDeVente(2), QStringLiteral("1"));
        QCOMPARE(clientDeVente(3), QStringLiteral("2"));
        QVERIFY(!codesListes().contains(QStringLiteral("3")));
        QCOMPARE(codesListes().size(), CLIENTS.size() - 1);

        // A client without sales is deleted as well.
        choisirClient(QStringLiteral("5"));
        p->messages().repondre(resultat::Ok);
        menuGrille("Effacer1");
        QCOMPARE(client(QStringLiteral("5")), QString());
        // One journal entry per deletion, in order.
        QCOMPARE(journal(), QStringLiteral("-Del Clt 3-Del Clt 5"));
    }

    // The three ways a deletion can stop; the Refus comment gives the reason each stands for.
    void suppressionRefusee_data()
    {
        QTest::addColumn<Refus>("refus");
        QTest::newRow("confirmation refusée") << Refus::Confirmation;
        QTest::newRow("suppression refusée par la base") << Refus::Base;
        QTest::newRow("client anonyme absent") << Refus::SansAnonyme;
    }
    void suppressionRefusee()
    {
        QFETCH(Refus, refus);
        ajouterClients();
        ajouterVente(1, 3);
        ouvrirSession();
        // Only the name and first name of row 1 change, and that is enough for the window to
        // report the anonymous client as missing.
        if (refus == Refus::SansAnonyme)
            p->module().executer(
                QStringLiteral("UPDATE tb_client SET nom='Client', prenom='comptoir' WHERE codeclient=1"));
        // A trigger that rejects every delete. SQLite raises inside the trigger body; PostgreSQL
        // needs a plpgsql trigger function first.
        if (refus == Refus::Base) {
            if (p->module().moteur() == Moteur::SQLite) {
                p->module().executerDirect(QStringLiteral("CREATE TRIGGER refus BEFORE DELETE ON tb_client "
                                                          "BEGIN SELECT RAISE(ABORT, 'suppression refusée'); END"));
            } else {
                p->module().executerDirect(QStringLiteral("CREATE FUNCTION refuser() RETURNS trigger LANGUAGE plpgsql "
                                                          "AS $$ BEGIN RAISE EXCEPTION 'suppression refusée'; END $$"));
                p->module().executerDirect(QStringLiteral("CREATE TRIGGER refus BEFORE DELETE ON tb_client "
                                                          "FOR EACH ROW EXECUTE FUNCTION refuser()"));
            }
        }
        montrer();
        choisirClient(QStringLiteral("3"));
        // Non refuses the question; the other cases answer Ok so that the deletion reaches the
        // step that fails.
        p->messages().repondre(refus == Refus::Confirmation ? resultat::Non : resultat::Ok);
        menuGrille("Effacer1");
        switch (refus) {
        case Refus::Confirmation:
            QCOMPARE(p->messages().textes(), QStringList {"Voulez-vous supprimer le client sélectionné?"});
            break;
        case Refus::Base:
            // The database error reaches the default error display because menuGrille triggers the
            // action from the event loop.
            QCOMPARE(p->messages().derniere().sorte, DemandeMessage::Sorte::Erreur);
            QVERIFY(p->messages().derniere().texte.contains(QStringLiteral("suppression refusée")));
            break;
        case Refus::SansAnonyme:
            // Said, not silently skipped.
            QCOMPARE(p->messages().textes(),
                     QStringList({"Voulez-vous supprimer le client sélectionné?",
                                  "Ce client ne peut pas être supprimé car ses ventes vont se perdre : le client "
                                  "anonyme n'existe plus dans la base."}));
            QCOMPARE(p->messages().derniere().genre, genre::Information);
            break;
        }
        // Nothing changed: the client, its sale and the journal.
        QCOMPARE(client(QStringLiteral("3")), QStringLiteral("Martin|Paul|677123456|Rue 2|0"));
        QCOMPARE(clientDeVente(1), QStringLiteral("3"));
        QCOMPARE(journal(), QString());
        QVERIFY(codesListes().contains(QStringLiteral("3")));
    }

    // Sale 7 starts on client 1. facturer opens the client window itself as the modal dialog, in
    // invoice mode.
    void factureDuClientChoisi()
    {
        ajouterClients();
        ajouterVente(7, 1);
        Impressions impressions;
        p->pendantModal([this] { fenetre().facturer(QStringLiteral("7")); },
                        [&](QDialog& d) {
                            QCOMPARE(&d, &fenetre());
                            QVERIFY(etat().modeFacture);
                            QVERIFY(controle<QPushButton>("sBitBtn_client")->isVisible());
                            choisirClient(QStringLiteral("11"));
                            // Choosing client 11 and confirming moves the sale to that client,
                            // prints the invoice and closes the window.
                            cliquer("sBitBtn_client");
                            QVERIFY(!d.isVisible());
                        });
        QCOMPARE(clientDeVente(7), QStringLiteral("11"));
        QCOMPARE(impressions.noms(), QStringList {"Report_fact_new"});
        // The report body may hold the quote escaped for HTML or as is; either passes.
        QVERIFY(impressions.documents.first().corps.contains(QStringLiteral("O&quot;Neil"))
                || impressions.documents.first().corps.contains(QStringLiteral("O\"Neil")));
        // Invoice mode and the sale number are cleared once the window closes.
        QVERIFY(!etat().modeFacture);
        QVERIFY(etat().venteAFacturer.isEmpty());
    }

    // The three ways of closing: the button, Escape and the Fermer1 action.
    void factureAbandonnee_data()
    {
        QTest::addColumn<QString>("fermeture");
        QTest::newRow("&Fermer") << "sbtnFermer";
        QTest::newRow("Échap") << "Escape";
        QTest::newRow("menu Fermer") << "Fermer1";
    }
    void factureAbandonnee()
    {
        QFETCH(QString, fermeture);
        ajouterClients();
        ajouterVente(7, 1);
        Impressions impressions;
        p->pendantModal([this] { fenetre().facturer(QStringLiteral("7")); },
                        [&](QDialog& d) {
                            choisirClient(QStringLiteral("4"));
                            if (fermeture == QLatin1String("Escape"))
                                QTest::keyClick(grille(), Qt::Key_Escape);
                            else if (fermeture == QLatin1String("Fermer1"))
                                controle<QAction>("Fermer1")->trigger();
                            else
                                cliquer("sbtnFermer");
                            QVERIFY(!d.isVisible());
                        });
        // Closing without choosing leaves the sale on client 1 and prints nothing, and the invoice
        // state is still cleared.
        QCOMPARE(clientDeVente(7), QStringLiteral("1"));
        QVERIFY(impressions.documents.isEmpty());
        QVERIFY(!etat().modeFacture);
        QVERIFY(etat().venteAFacturer.isEmpty());
    }

    void impressions()
    {
        ajouterClients();
        montrer();
        Impressions impressions;
        // The print button prints the whole client list.
        cliquer("sbtnAcepter");
        QCOMPARE(impressions.noms(), QStringList {"Report_ClientsL"});
        // The card of the selected client, even when the list holds that client alone.
        choisirRadio("sRadioGroup_prm", 1);
        QTest::keyClicks(champRecherche(), QStringLiteral("Laur"));
        cliquer("sbtnFind");
        QCOMPARE(codesListes(), QStringList {"12"});
        menuGrille("Imprimer1");
        // The card holds Laurent and not Dupont, so it prints only the selected client.
        QCOMPARE(impressions.noms(), QStringList({"Report_ClientsL", "Report_ficheClient"}));
        QVERIFY(impressions.documents.last().corps.contains(QStringLiteral("Laurent")));
        QVERIFY(!impressions.documents.last().corps.contains(QStringLiteral("Dupont")));
    }

    // Opening from the main menu must reset a leftover invoice mode before showing the window.
    void menuPrincipalOuvreEnGestion()
    {
        ajouterClients();
        // A payment left its invoice mode behind.
        etat().modeFacture = true;
        etat().venteAFacturer = QStringLiteral("7");
        p->pendantModal([this] { p->principale().executer(Commande::Clients); },
                        [&](QDialog& d) {
                            QCOMPARE(&d, &fenetre());
                            QVERIFY(!etat().modeFacture);
                            QVERIFY(!controle<QPushButton>("sBitBtn_client")->isVisible());
                            QVERIFY(controle<QPushButton>("sbtnAcepter")->isEnabled());
                            QCOMPARE(codesListes().size(), CLIENTS.size());
                        });
        // The sale number is cleared as well once the window closes.
        QVERIFY(etat().venteAFacturer.isEmpty());
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included at the end
// of the file.
TALVEX_TEST_FENETRES(TestFormClient)
#include "tst_formclient.moc"
