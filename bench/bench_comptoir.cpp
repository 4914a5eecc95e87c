// Speed of the counter with its real windows, offscreen, on the generated shop:
//   scan + Enter        a code typed in the sale window and Enter, until the new line and
//                       the total are drawn; the same in the supply window, until the new
//                       line with the stock before and after is drawn;
//   picker opening      "F6" in the sale window, until the picker is drawn listing the catalogue;
//   picker keystroke    one more (or one less) letter in the picker's search field, until
//                       the new list is drawn;
//   picker Enter        Enter on a text no listed article holds, the whole catalogue listed.
//   talvex_bench_comptoir [--boutique=DIR] [Google Benchmark options]
// The shop is built in DIR (default "boutique") when missing; the windows work on a copy of
// it, "comptoir.db" in the working directory. The last lines compare each figure (the mean
// time of one action) with its target, then give the slowest single action of each measure.
#include "bancfenetres.h"
#include "boutique.h"

#include "core/datamodule.h"
#include "core/etat.h"
#include "core/panier.h"
#include "core/recherchearticles.h"
#include "kit/messages.h"
#include "sales/fenetresvente.h"
#include "sales/formfindappvente.h"
#include "sales/formvente.h"
#include "shell/application.h"
#include "supplies/fenetresapprov.h"
#include "supplies/formapprov.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace talvex;

// Lines a cart holds before the measure starts a new sale.
constexpr int LIGNES_PAR_PANIER = 40;

// The slowest keystroke of a series typed for the first time, with the text it made.
struct FrappeLente
{
    QString texte;
    double ms = 0;
};

struct Contexte
{
    std::unique_ptr<TDataModule_TALVEX> module;
    std::unique_ptr<QWidget> principale;
    std::vector<QString> codes;
    std::map<std::string, FrappeLente> frappesLentes;
};

Contexte* g_contexte = nullptr;

Contexte& contexte()
{
    return *g_contexte;
}

TForm_Vente& vente()
{
    return *contexte().principale->findChild<TForm_Vente*>();
}

TForm_Approv& approv()
{
    return *contexte().principale->findChild<TForm_Approv*>();
}

TForm_Find_AppVente& selecteur()
{
    return *contexte().principale->findChild<TForm_Find_AppVente*>();
}

// --- Figures against targets --------------------------------------------------------------

const std::vector<bench::Cible> CIBLES = {
    {"code + Entrée : ligne et total affichés", "comptoir/scan+Entree", 16},
    {"code + Entrée : ligne d'approvisionnement affichée", "approv/scan+Entree", 16},
    {"ouverture du sélecteur, tout le catalogue", "selecteur/ouverture", 200},
    {"frappe dans le sélecteur", "selecteur/frappe/code", 50},
    {"frappe dans le sélecteur", "selecteur/frappe/nom", 50},
    {"frappe dans le sélecteur", "selecteur/frappe/description", 50},
    {"frappe sans article trouvé", "selecteur/frappe/sans resultat", 50},
    {"Entrée sans article trouvé, tout le catalogue", "selecteur/Entree", 50},
};

// --- The measures ------------------------------------------------------------------------

constexpr const char* SCAN = "comptoir/scan+Entree";
constexpr const char* OUVERTURE = "selecteur/ouverture (tout le catalogue)";

constexpr const char* SCAN_APPROV = "approv/scan+Entree";

// Codes typed in a cart window's code field and Enter, one in five repeating the previous
// article (its quantity goes up); the cart is emptied every LIGNES_PAR_PANIER codes.
template<typename Fenetre>
void scanner(benchmark::State& state, const char* nom, Fenetre& fenetre, void (Fenetre::*vider)())
{
    fenetre.show();
    fenetre.activateWindow();
    auto* champ = fenetre.template findChild<QLineEdit*>(QStringLiteral("sedtCodeArticle"));
    const std::vector<QString>& codes = contexte().codes;
    std::size_t suivant = 0;
    int scans = 0;
    for (auto _ : state) {
        const bool repete = scans % 5 == 4;
        const QString& code = codes[(repete ? suivant - 1 : suivant++) % codes.size()];
        QElapsedTimer chrono;
        chrono.start();
        QTest::keyClicks(champ, code);
        QTest::keyClick(champ, Qt::Key_Return);
        bench::afficher(fenetre);
        bench::mesurer(nom, state, chrono);
        if (++scans % LIGNES_PAR_PANIER == 0)
            (fenetre.*vider)();
    }
    (fenetre.*vider)();
    state.counters["panier max"] = LIGNES_PAR_PANIER;
}

void BM_ScanEntree(benchmark::State& state)
{
    scanner(state, SCAN, vente(), &TForm_Vente::viderVente);
}

void BM_ScanApprov(benchmark::State& state)
{
    scanner(state, SCAN_APPROV, approv(), &TForm_Approv::viderApprovisionnement);
    approv().hide();
    vente().activateWindow();
}

void BM_OuvertureSelecteur(benchmark::State& state)
{
    // The "F6" button: the same action as its key, without depending on which window the
    // offscreen platform holds active after the picker closed.
    auto* bouton = vente().findChild<QWidget*>(QStringLiteral("sbtnFindCod"));
    int lignes = 0;
    for (auto _ : state) {
        QElapsedTimer chrono;
        QTimer::singleShot(0, [&] {
            TForm_Find_AppVente& s = selecteur();
            bench::afficher(s);
            bench::mesurer(OUVERTURE, state, chrono);
            lignes = s.modele().rowCount();
            s.reject();
        });
        chrono.start();
        QTest::mouseClick(bouton, Qt::LeftButton);
    }
    state.counters["lignes"] = lignes;
}

// Texts typed in the picker, one keystroke at a time, then taken back letter by letter.
struct Frappe
{
    const char* nom;
    int critere;
    int mode;
    const char* texte;
};

const Frappe FRAPPES[] = {
    {"selecteur/frappe/code commence 61812", 2, 1, "61812"},
    {"selecteur/frappe/nom commence savon", 1, 1, "savon"},
    {"selecteur/frappe/nom contient lait", 1, 2, "lait"},
    {"selecteur/frappe/description contient marseille", 3, 2, "marseille"},
    {"selecteur/frappe/description commence chocolat", 3, 1, "chocolat"},
    // No article holds "~", nor anything typed after it: every keystroke finds nothing.
    {"selecteur/frappe/sans resultat ~#~q", 3, 2, "~#~q"},
    {"selecteur/frappe/sans resultat nom ~#~q", 1, 1, "~#~q"},
};

// Opens the picker for a new session (nothing remembered from earlier searches).
QLineEdit* ouvrirSelecteur(benchmark::State& state, const Frappe& frappe)
{
    TForm_Find_AppVente& s = selecteur();
    s.critereRecherche = frappe.critere;
    s.show();
    if (!QTest::qWaitForWindowExposed(&s))
        state.SkipWithError("le sélecteur ne s'affiche pas");
    if (frappe.mode == 2)
        QTest::mouseClick(s.findChild<QWidget*>(QStringLiteral("sRadioGroupCTR1")), Qt::LeftButton);
    auto* champ = s.findChild<QLineEdit*>(QStringLiteral("sedtFinded"));
    champ->setFocus();
    return champ;
}

// The text typed key by key, then taken back; each forward pass in a new picker session,
// so that its keystrokes are texts typed for the first time, measured apart from the
// keystrokes that come back to a text already typed.
void frappes(benchmark::State& state, const Frappe& frappe)
{
    TForm_Find_AppVente& s = selecteur();
    QLineEdit* champ = ouvrirSelecteur(state, frappe);
    const QString texte = QString::fromUtf8(frappe.texte);
    const std::string premiere = std::string(frappe.nom) + " (1re fois)";
    const std::string repetee = std::string(frappe.nom) + " (répétée)";
    int position = 0;
    bool avance = true;
    for (auto _ : state) {
        QElapsedTimer chrono;
        chrono.start();
        if (avance) {
            QTest::keyClick(champ, texte.at(position).toLatin1());
            ++position;
        } else {
            QTest::keyClick(champ, Qt::Key_Backspace);
            --position;
        }
        bench::afficher(s);
        const double ms = bench::mesurer(frappe.nom, state, chrono);
        bench::noter(avance ? premiere : repetee, ms);
        if (FrappeLente& lente = contexte().frappesLentes[frappe.nom]; avance && ms > lente.ms)
            lente = {champ->text(), ms};
        if (position == texte.size()) {
            avance = false;
        } else if (position == 0) {
            s.sbtnFermerClick();
            champ = ouvrirSelecteur(state, frappe);
            avance = true;
        }
    }
    state.counters["lignes"] = s.modele().rowCount();
    s.sbtnFermerClick();
}

constexpr const char* ENTREE = "selecteur/Entree sans article trouve (tout le catalogue)";

// Enter in the picker's field on a text that no article of the listing holds, the whole
// catalogue listed: the picker looks through the whole listing and changes nothing.
void BM_EntreeSelecteur(benchmark::State& state)
{
    QLineEdit* champ = ouvrirSelecteur(state, {ENTREE, 1, 2, ""});
    champ->setText(QStringLiteral("~#~q"));
    for (auto _ : state) {
        QElapsedTimer chrono;
        chrono.start();
        QTest::keyClick(champ, Qt::Key_Return);
        bench::afficher(selecteur());
        bench::mesurer(ENTREE, state, chrono);
    }
    state.counters["lignes"] = selecteur().modele().rowCount();
    selecteur().sbtnFermerClick();
}

void enregistrer()
{
    bench::enregistrerMesure(SCAN, BM_ScanEntree, 400);
    bench::enregistrerMesure(SCAN_APPROV, BM_ScanApprov, 400);
    bench::enregistrerMesure(OUVERTURE, BM_OuvertureSelecteur, 30);
    for (const Frappe& f : FRAPPES)
        bench::enregistrerMesure(
            f.nom, [f](benchmark::State& state) { frappes(state, f); }, 60);
    bench::enregistrerMesure(ENTREE, BM_EntreeSelecteur, 30);
}

void preparerComptoir(Contexte& c, const QString& dossier, const QString& taille)
{
    c.module = bench::ouvrirCopieBoutique(dossier, taille, QStringLiteral("comptoir.db"));
    // Articles spread over the whole range of codes, in a shuffled order.
    c.module->lecturePartagee(
        QStringLiteral(
            "SELECT codearticle FROM tb_article WHERE codearticle % 89 = 0 ORDER BY (codearticle * 7919) % 1009"),
        {},
        [&c](const QSqlQuery& q) { c.codes.push_back(colonne::texte(q.value(0))); });
    if (c.codes.size() < 100)
        throw std::runtime_error("la boutique a trop peu d'articles");

    reinitialiserEtat();
    TUtilisateur vendeur;
    vendeur.codeutilisateur = QStringLiteral("1");
    etat().utilisateurCourant = vendeur;
    // No message may wait for an answer while measuring: a picker keystroke without a match
    // would otherwise open its box.
    remplacerRepondeur([](const DemandeMessage&) -> quint16 { return resultat::Ok; });
    c.principale = std::make_unique<QWidget>();
    creerFenetresApprov(*c.principale);
    creerFenetresVente(*c.principale);
    vente().show();
    vente().activateWindow();
    if (!QTest::qWaitForWindowActive(&vente()))
        throw std::runtime_error("la fenêtre de vente ne devient pas active");
}

} // namespace

int main(int argc, char** argv)
{
    Contexte c;
    g_contexte = &c;
    return bench::lancerBancFenetres(
        argc,
        argv,
        CIBLES,
        [&c](const QString& dossier, const QString& taille) {
            preparerComptoir(c, dossier, taille);
            enregistrer();
        },
        [&c] {
            if (!c.frappesLentes.empty())
                std::printf("\nFrappe la plus lente de chaque série (1re fois) :\n");
            for (const auto& [serie, lente] : c.frappesLentes)
                std::printf("  %-50s « %s » %8.3f ms\n", serie.c_str(), qPrintable(lente.texte), lente.ms);
            c.principale.reset();
            g_contexte = nullptr;
        });
}
