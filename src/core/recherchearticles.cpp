#include "core/recherchearticles.h"

#include "core/datamodule.h"
#include "core/indexrecherche.h"
#include "core/montants.h"
#include "core/plagescodes.h"

#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <utility>

namespace talvex {

namespace {

const QString CHOIX
    = QStringLiteral("SELECT codearticle, nom, description, prixventeunitaire, cantstock FROM tb_article");
const QString COLONNES = CHOIX + QStringLiteral(" WHERE ");

// The LIKE pattern of the searched text; '%' and '_' typed by the user stay wildcards and
// a backslash stays an ordinary character on both engines.
QString motif(const TDataModule_TALVEX& module, const QString& texteSaisi, int mode)
{
    const QString texte = module.texteLike(texteSaisi);
    return mode == 2 ? QLatin1Char('%') + texte + QLatin1Char('%') : texte + QLatin1Char('%');
}

QString colonneTexte(int champ)
{
    return champ == 1 ? QStringLiteral("nom") : QStringLiteral("description");
}

// The listing of a LIKE pattern: "(<field> LIKE ?) [AND <from the mark on>]" ordered by
// "[<field>,] codearticle": text fields in the order of names with empty values first, on
// both engines; the index condition, when there is one, narrows the rows read. The mark is
// the sort key (text, code) of the first article listed for a part of the text, where the
// reading starts. PostgreSQL seeks the pair itself on the field's index. SQLite seeks the
// text alone: an article of the same text sorted before the mark by its code would hold
// that part too, and would have been listed first; there is none. Its code compared on
// every row read meant a comparison in the French order for each of them (tens of
// thousands for a long walk).
struct Selection
{
    QString texte; // the filter without the mark
    QString repere; // "" or the condition of the mark alone
    QString ordre;
    int trisRepere = 0; // the sort texts the mark binds, before its code
    bool codeRepere = true; // whether the mark binds its code
};

// The case-insensitive LIKE that decides which rows are listed. On PostgreSQL, when a range
// of the names' order is read, it is written so that pg_trgm's index cannot read it:
// otherwise the planner, which cannot tell how many names begin with a text, read all
// 16,322 names beginning with "savon" from the trigrams and sorted them for a page of 50
// (225 ms at 1M) rather than walk their range in order. Elsewhere the LIKE as it is lets
// the planner weigh how many rows hold the text.
QString filtreExact(const TDataModule_TALVEX& module, const QString& colonne, bool plage)
{
    if (plage && module.moteur() == Moteur::PostgreSQL)
        return module.like(QStringLiteral("(%1 || '')").arg(colonne));
    return module.like(colonne);
}

Selection
selectionMotif(const TDataModule_TALVEX& module, int champ, bool depuisRepere, const ConditionIndex& conditionIndex)
{
    if (champ == 2) {
        return {QLatin1Char('(') + module.likeNombre(QStringLiteral("codearticle")) + QLatin1Char(')'),
                depuisRepere ? QStringLiteral("codearticle>=?") : QString(),
                QStringLiteral("codearticle")};
    }
    const QString colonne = colonneTexte(champ);
    const QString triee = module.texteTrie(colonne);
    // On PostgreSQL a range of the order is read from its start: the pair's bound and the
    // range's could not be weighed against each other before the reading, which then started
    // at the mark, possibly tens of thousands of names before the range.
    const bool paire = module.moteur() == Moteur::PostgreSQL;
    depuisRepere = depuisRepere && !(paire && conditionIndex.plage);
    const QString repere = !depuisRepere ? QString()
        : paire                          ? QStringLiteral("(%1, codearticle) >= (?, ?)").arg(triee)
                                         : QStringLiteral("%1>=?").arg(triee);
    return {QLatin1Char('(') + filtreExact(module, colonne, conditionIndex.plage) + QLatin1Char(')')
                + conditionIndex.sql,
            repere,
            triee + QStringLiteral(" NULLS FIRST, codearticle"),
            1,
            paire};
}

// A column of the listing as its text is shown.
QString expressionColonne(int colonne)
{
    switch (colonne) {
    case TModeleArticles::Nom:
        return QStringLiteral("nom");
    case TModeleArticles::Description:
        return QStringLiteral("description");
    default:
        return QStringLiteral("CAST(codearticle AS TEXT)");
    }
}

bool sansJoker(const QString& texte)
{
    return !texte.contains(QLatin1Char('%')) && !texte.contains(QLatin1Char('_')) && !texte.contains(QLatin1Char('\\'));
}

// The statement that reads the rows of the listing's keys chosen by `codes` (a statement
// giving codearticle), in the listing's order. On PostgreSQL the keys are chosen on the
// index of the listing's order alone, each name checked there without reading its row (8,305
// names walked in 5 ms rather than 53 ms at 200k), and only the page's rows are read.
QString lignesDesCodes(const QString& codes, const QString& ordre)
{
    return CHOIX + QStringLiteral(" WHERE codearticle IN (") + codes + QStringLiteral(") ORDER BY ") + ordre;
}

// Rows of the listing's order walked before a text is looked for through the index. On
// PostgreSQL the planner's estimate tells beyond them whether many names hold the text: the
// first walk only has to catch a page lying right after the mark (more letters typed), and
// walking 4,000 descriptions that do not hold the text cost 7 to 10 ms at 1M.
constexpr int LIGNES_SONDEES = 4000;
constexpr int LIGNES_SONDEES_POSTGRES = 1000;

// Candidates of the index read and sorted for a first page; beyond, the names are walked.
constexpr int CANDIDATS_TRIES = 3000;

// Searches of one picker session remembered for their first article.
constexpr std::size_t REPERES_GARDES = 64;

// The share of the articles the planner expects to hold a text, by its statistics, from
// which their candidates are not counted: the first page then lies, on average, within
// 2,500 names of any mark.
constexpr double PART_COURANTE = 0.02;

// The planner's estimate of the share of the articles among the candidates; 0 when it
// gives none.
double partEstimee(TDataModule_TALVEX& module, const ConditionIndex& candidats)
{
    if (candidats.estimation.isEmpty())
        return 0;
    return module.valeurUnique(candidats.estimation, candidats.valeurs).toDouble();
}

// More candidates than can be read and sorted for a first page. A text the planner's
// statistics find in many names is taken as such without counting: the count reads every
// candidate from the trigrams before checking 3,001 rows (20 to 30 ms for "lait" at 1M on
// PostgreSQL, 48,442 candidates, 4 % of the articles by the planner's estimate).
bool nombreux(TDataModule_TALVEX& module, const ConditionIndex& candidats)
{
    if (candidats.sql.isEmpty() || candidats.compte.isEmpty())
        return false;
    return partEstimee(module, candidats) >= PART_COURANTE
        || colonne::entier(
               module.valeurUnique(candidats.compte, QVariantList(candidats.valeurs) << CANDIDATS_TRIES + 1))
        > CANDIDATS_TRIES;
}

// The index's candidates for the articles whose field holds the text, for the first rows
// of a listing in the order of names: few candidates are read and sorted; more are looked
// for along the names in their order, each name checked against them. "" when the index
// cannot narrow the search.
ConditionIndex candidatsDansLOrdre(TDataModule_TALVEX& module, const QString& colonne, const QString& texte)
{
    ConditionIndex candidats = candidatsArticles(module, colonne, texte);
    if (nombreux(module, candidats))
        candidats.sql = candidats.parcours;
    return candidats;
}

// The rows of the names' order walked before each name is checked against the index's
// candidates: on PostgreSQL, at most half the rows the table holds by its statistics. With
// a bound at or beyond the table's rows, the planner, its pages not all marked visible
// (every sale changes stocks), read the whole table and sorted it in the French order on
// disk rather than walk the index (140 ms rather than 20 for "lait" at 20k). Past the
// bound, the check for more rows hands the search to the candidates: the same rows listed.
int lignesParcourues(TDataModule_TALVEX& module, int borne)
{
    if (module.moteur() != Moteur::PostgreSQL)
        return borne;
    const double lignes
        = module
              .valeurUnique(QStringLiteral("SELECT reltuples FROM pg_class WHERE oid = to_regclass('tb_article')"), {})
              .toDouble();
    if (lignes <= 0)
        return borne;
    return static_cast<int>(std::clamp(lignes / 2, 1.0, static_cast<double>(borne)));
}

} // namespace

TModeleArticles::TModeleArticles(QObject* parent)
    : TModeleGrille({QStringLiteral("Code"),
                     QStringLiteral("Nom"),
                     QStringLiteral("Description"),
                     QStringLiteral("Prix Vente"),
                     QStringLiteral("Stock Act.")},
                    {Nom, Description},
                    parent)
{
}

int TModeleArticles::colonneDuChamp(int champ)
{
    switch (champ) {
    case 1:
        return Nom;
    case 3:
        return Description;
    default:
        return Code;
    }
}

TModeleArticles::Curseur
TModeleArticles::curseur(int champ, int mode, const QString& texte, const Repere* depuis, const ConditionIndex& index)
{
    Curseur c;
    c.complet = false;
    TDataModule_TALVEX& module = TDataModule_TALVEX::courant();
    Selection selection = selectionMotif(module, champ, depuis != nullptr, index);
    c.texte = std::move(selection.texte);
    c.repere = std::move(selection.repere);
    c.filtre = c.repere.isEmpty() ? c.texte : c.texte + QStringLiteral(" AND ") + c.repere;
    c.ordre = std::move(selection.ordre);
    c.valeurs = {motif(module, texte, mode)};
    c.valeurs += index.valeurs;
    if (depuis && !c.repere.isEmpty()) {
        for (int i = 0; i < selection.trisRepere; ++i)
            c.valeursRepere << depuis->tri;
        if (selection.codeRepere)
            c.valeursRepere << depuis->code;
    }
    c.valeurs += c.valeursRepere;
    return c;
}

std::vector<TModeleArticles::Ligne> TModeleArticles::premiers(const Curseur& c, const QString& colonne, int lignes)
{
    // The first rows are taken in order on the index, then checked against the text alone.
    // PostgreSQL, which expects few rows to hold a rare text, scanned the whole table with
    // its ILIKE on every row rather than walk the bounded range (65 ms for "~" at 20k).
    // SQLite walks the index's texts from the mark and stops at the page's last article;
    // bounding the walk by the text of its last row instead meant a comparison in the French
    // order on every row, and a first walk to find that row (25 ms for "lait" at 1M).
    const bool postgres = TDataModule_TALVEX::courant().moteur() == Moteur::PostgreSQL;
    const QString depuis = c.repere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.repere;
    const bool minuscules = postgres && colonne == QLatin1String("nom");
    const QVariantList texte = c.valeurs.mid(0, c.valeurs.size() - c.valeursRepere.size());
    QString lus = QStringLiteral("SELECT %1, codearticle%2 FROM tb_article%3 ORDER BY %4 LIMIT ?")
                      .arg(colonne,
                           minuscules ? QStringLiteral(", %1 AS nom_minuscules").arg(nomEnMinuscules()) : QString(),
                           depuis,
                           c.ordre);
    QVariantList valeurs = QVariantList(c.valeursRepere) << lignes;
    if (minuscules) {
        // The names that cannot hold the text are left out on the index's small letters
        // before the exact check (the planner, left to itself, checked the exact condition
        // first, thought cheaper).
        lus = QStringLiteral("SELECT nom, codearticle FROM (%1) AS lus WHERE %2 ORDER BY %3 OFFSET 0")
                  .arg(lus, nomMinusculesTient(QStringLiteral("(SELECT lower(?))")), c.ordre);
        valeurs << texte.first();
    }
    // PostgreSQL keeps the order of the rows walked and sorts nothing. SQLite would sort
    // every row walked for an ORDER BY here; without one it hands the rows on in the order
    // of its walk, so that the first rows kept are the first in the listing's order.
    const QString ordre = postgres ? QStringLiteral(" ORDER BY ") + c.ordre : QString();
    std::vector<Ligne> page;
    lire(lignesDesCodes(
             QStringLiteral("SELECT codearticle FROM (%1) AS premiers WHERE %2%3 LIMIT ?").arg(lus, c.texte, ordre),
             c.ordre),
         valeurs << texte << PREMIERE_PAGE,
         page);
    return page;
}

std::optional<std::vector<TModeleArticles::Ligne>>
TModeleArticles::sonder(Curseur& c, const QString& colonne, int lignes)
{
    std::vector<Ligne> page = premiers(c, colonne, lignes);
    // The page filled within the first rows walked; otherwise, the walk holds every row
    // from the mark on, or there are more beyond it.
    bool complet = false;
    if (static_cast<int>(page.size()) < PREMIERE_PAGE) {
        bool plus = false;
        TDataModule_TALVEX::courant().lecturePartagee(
            QStringLiteral("SELECT 1 FROM tb_article%1 ORDER BY %2 LIMIT 1 OFFSET ?")
                .arg(c.repere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.repere, c.ordre),
            QVariantList(c.valeursRepere) << lignes,
            [&plus](const QSqlQuery&) { plus = true; });
        if (plus)
            return std::nullopt;
        complet = true;
    }
    c.lues = static_cast<int>(page.size());
    c.complet = complet;
    return page;
}

std::vector<TModeleArticles::Ligne>
TModeleArticles::premierePage(int champ, int mode, const QString& texte, const Repere* depuis, Curseur& c) const
{
    if (champ == 2 && mode == 1) {
        if (auto plages = plagesDuPrefixe(texte)) {
            c = {};
            c.complet = false;
            c.tranches = std::move(*plages);
            return lirePage(c, PREMIERE_PAGE);
        }
    }
    if (champ == 2)
        return lirePage(c = curseur(champ, mode, texte, depuis, {}), PREMIERE_PAGE);
    TDataModule_TALVEX& module = TDataModule_TALVEX::courant();
    const QString colonne = colonneTexte(champ);
    // "Begins with" a plain text reads its range of the index in the order of names.
    if (mode == 1) {
        if (const ConditionIndex plage = plageArticles(module, colonne, texte); !plage.sql.isEmpty())
            return lirePage(c = curseur(champ, mode, texte, depuis, plage), PREMIERE_PAGE);
    }
    // A text many articles hold fills the first page within the first names, in their
    // order; a rarer one is found through the index, and only its articles are sorted.
    c = curseur(champ, mode, texte, depuis, {});
    if (auto page
        = sonder(c, colonne, module.moteur() == Moteur::PostgreSQL ? LIGNES_SONDEES_POSTGRES : LIGNES_SONDEES))
        return std::move(*page);
    ConditionIndex condition = candidatsArticles(module, colonne, texte);
    if (condition.sql.isEmpty())
        return lirePage(c, PREMIERE_PAGE);
    // The candidates read and sorted are not compared to the mark: none of the articles
    // before it holds the text, and each comparison in the French order of a long
    // description cost more than the candidate's whole check.
    if (module.moteur() == Moteur::PostgreSQL) {
        // A text few names hold, by the planner's estimate: its candidates are counted and
        // sorted in one reading of the trigrams, rather than one to count them and one to
        // sort them (2,724 for "mars" in the descriptions at 1M, 11 ms each). When they are
        // the trigrams' candidates, pg_trgm's index reads them through the listing's own
        // ILIKE: the candidates' ILIKE, checked again on each row, took a third of the
        // reading (17 ms rather than 10 for "mars").
        if (partEstimee(module, condition) < PART_COURANTE) {
            Curseur tries
                = curseur(champ, mode, texte, nullptr, condition.estimation.isEmpty() ? condition : ConditionIndex {});
            if (auto page = candidatsTries(tries)) {
                c = std::move(tries);
                return std::move(*page);
            }
        }
    } else if (!nombreux(module, condition)) {
        return lirePage(c = curseur(champ, mode, texte, nullptr, condition), PREMIERE_PAGE);
    }
    if (auto page = sonder(c, colonne, lignesParcourues(module, m_lignesParcourues)))
        return std::move(*page);
    condition.sql = condition.parcours;
    return lirePage(c = curseur(champ, mode, texte, depuis, condition), PREMIERE_PAGE);
}

std::optional<std::vector<TModeleArticles::Ligne>> TModeleArticles::candidatsTries(Curseur& c)
{
    std::vector<Ligne> page;
    page.reserve(PREMIERE_PAGE);
    qint64 candidats = 0;
    TDataModule_TALVEX::courant().lecturePartagee(
        QStringLiteral("SELECT * FROM (SELECT *, count(*) OVER () AS candidats FROM (%1%2 LIMIT ?) AS lus) AS comptes "
                       "ORDER BY %3 LIMIT ?")
            .arg(COLONNES, c.filtre, c.ordre),
        QVariantList(c.valeurs) << CANDIDATS_TRIES + 1 << PREMIERE_PAGE,
        [&](const QSqlQuery& q) {
            page.push_back(ligneLue(q));
            candidats = colonne::entier(q.value(5));
        });
    if (candidats > CANDIDATS_TRIES)
        return std::nullopt;
    c.lues = static_cast<int>(page.size());
    c.complet = static_cast<int>(page.size()) < PREMIERE_PAGE;
    return page;
}

const TModeleArticles::Repere* TModeleArticles::repereAvant(int champ, int mode, const QString& texte) const
{
    // Every article whose field holds the text (or begins with it) also holds (begins
    // with) any part of it (its beginning): their list starts at or after that part's first.
    if (!sansJoker(texte))
        return nullptr;
    const Repere* meilleur = nullptr;
    for (const Repere& r : m_reperes) {
        const bool inclus = mode == 1 ? texte.startsWith(r.texte) : texte.contains(r.texte);
        if (r.champ == champ && r.mode == mode && !r.texte.isEmpty() && sansJoker(r.texte) && inclus
            && (!meilleur || r.texte.size() > meilleur->texte.size()))
            meilleur = &r;
    }
    return meilleur;
}

TModeleArticles::Ligne TModeleArticles::ligneLue(const QSqlQuery& q)
{
    return {colonne::entier(q.value(0)),
            colonne::texte(q.value(0)),
            colonne::texte(q.value(1)),
            colonne::texte(q.value(2)),
            texteMontant(colonne::reel(q.value(3))),
            QString::number(colonne::entier(q.value(4)))};
}

void TModeleArticles::lire(const QString& sql, const QVariantList& valeurs, std::vector<Ligne>& page)
{
    TDataModule_TALVEX::courant().lecturePartagee(
        sql, valeurs, [&page](const QSqlQuery& q) { page.push_back(ligneLue(q)); });
}

std::vector<TModeleArticles::Ligne> TModeleArticles::lirePage(Curseur& c, int taille)
{
    static const QString PAR_TRANCHE
        = COLONNES + QStringLiteral("codearticle BETWEEN ? AND ? ORDER BY codearticle LIMIT ?");
    std::vector<Ligne> page;
    page.reserve(static_cast<std::size_t>(taille));
    if (!c.filtre.isEmpty()) {
        const QString choix = c.filtre + QStringLiteral(" ORDER BY ") + c.ordre + QStringLiteral(" LIMIT ? OFFSET ?");
        lire(TDataModule_TALVEX::courant().moteur() == Moteur::PostgreSQL
                 ? lignesDesCodes(QStringLiteral("SELECT codearticle FROM tb_article WHERE ") + choix, c.ordre)
                 : COLONNES + choix,
             QVariantList(c.valeurs) << taille << c.lues,
             page);
        c.complet = static_cast<int>(page.size()) < taille;
    } else {
        while (static_cast<int>(page.size()) < taille && c.tranche < c.tranches.size()) {
            const Tranche& t = c.tranches[c.tranche];
            if (c.dernier && *c.dernier >= t.fin) {
                ++c.tranche;
                continue;
            }
            const qint64 debut = c.dernier && *c.dernier >= t.debut ? *c.dernier + 1 : t.debut;
            const int demandees = taille - static_cast<int>(page.size());
            const std::size_t avant = page.size();
            lire(PAR_TRANCHE, {debut, t.fin, demandees}, page);
            if (page.size() > avant)
                c.dernier = page.back().numero;
            if (static_cast<int>(page.size() - avant) < demandees)
                ++c.tranche;
        }
        c.complet = c.tranche >= c.tranches.size();
    }
    c.lues += static_cast<int>(page.size());
    return page;
}

bool TModeleArticles::lister(int champ, int mode, const QString& texte)
{
    if (champ < 1 || champ > 3 || mode < 1 || mode > 2)
        return false;
    const PlansDesValeurs plans;
    Curseur nouveau;
    std::vector<Ligne> premiere = premierePage(champ, mode, texte, repereAvant(champ, mode, texte), nouveau);
    if (premiere.empty())
        return false;
    if (m_reperes.size() == REPERES_GARDES)
        m_reperes.erase(m_reperes.begin());
    const Ligne& tete = premiere.front();
    m_reperes.push_back({champ, mode, texte, champ == 1 ? tete.nom : tete.description, tete.numero});
    const QScopedValueRollback changement(m_enChangement, true);
    beginResetModel();
    m_curseur = std::move(nouveau);
    m_lignes = std::move(premiere);
    endResetModel();
    return true;
}

void TModeleArticles::vider()
{
    const QScopedValueRollback changement(m_enChangement, true);
    beginResetModel();
    m_lignes.clear();
    m_curseur = {};
    // A new session: the catalogue may have changed since the searches remembered.
    m_reperes.clear();
    endResetModel();
}

bool TModeleArticles::canFetchMore(const QModelIndex& parent) const
{
    // No page is read while a change is under way: a listener that asks for more then
    // would nest a second change inside the first one.
    return !parent.isValid() && !m_curseur.complet && !m_enChangement;
}

void TModeleArticles::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const PlansDesValeurs plans;
    std::vector<Ligne> page = lirePage(m_curseur, TAILLE_PAGE);
    if (page.empty())
        return;
    const int debut = rowCount();
    const QScopedValueRollback changement(m_enChangement, true);
    beginInsertRows({}, debut, debut + static_cast<int>(page.size()) - 1);
    m_lignes.insert(m_lignes.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    endInsertRows();
}

int TModeleArticles::premiereLigne(const std::function<bool(int ligne)>& accepte)
{
    for (int ligne = 0;; ++ligne) {
        if (ligne == rowCount()) {
            fetchMore({});
            if (ligne == rowCount())
                return -1;
        }
        if (accepte(ligne))
            return ligne;
    }
}

std::optional<TModeleArticles::ArticleTrouve> TModeleArticles::premierContenant(int colonne, const QString& texte) const
{
    const PlansDesValeurs plans;
    const Curseur& c = m_curseur;
    QString filtre = c.filtre;
    QString ordre = c.ordre;
    QVariantList valeurs = c.valeurs;
    if (filtre.isEmpty()) {
        if (c.tranches.empty())
            return std::nullopt;
        // The ranges follow each other in ascending order: the listing is in the order of codes.
        QStringList plages;
        for (const Tranche& t : c.tranches) {
            plages << QStringLiteral("codearticle BETWEEN ? AND ?");
            valeurs << t.debut << t.fin;
        }
        filtre = plages.join(QStringLiteral(" OR "));
        ordre = QStringLiteral("codearticle");
    }
    QString sql = COLONNES + QLatin1Char('(') + filtre + QLatin1Char(')');
    // Every text holds the empty one, even an empty value.
    if (!texte.isEmpty()) {
        TDataModule_TALVEX& module = TDataModule_TALVEX::courant();
        sql += QStringLiteral(" AND ") + module.contient(expressionColonne(colonne));
        valeurs << texte;
        // A name or description that holds the text holds it whatever the letter case: the
        // index's candidates spare reading every article listed for a text none holds.
        if (colonne == Nom || colonne == Description) {
            const ConditionIndex candidats = candidatsDansLOrdre(module, expressionColonne(colonne), texte);
            sql += candidats.sql;
            valeurs += candidats.valeurs;
        }
    }
    std::vector<Ligne> trouvee;
    lire(sql + QStringLiteral(" ORDER BY ") + ordre + QStringLiteral(" LIMIT 1"), valeurs, trouvee);
    if (trouvee.empty())
        return std::nullopt;
    return ArticleTrouve {trouvee.front().code, texteDe(trouvee.front(), colonne)};
}

QString TModeleArticles::texte(int ligne, int colonne) const
{
    if (ligne < 0 || ligne >= rowCount())
        return {};
    return texteDe(m_lignes[static_cast<std::size_t>(ligne)], colonne);
}

QString TModeleArticles::texteDe(const Ligne& l, int colonne)
{
    switch (colonne) {
    case Code:
        return l.code;
    case Nom:
        return l.nom;
    case Description:
        return l.description;
    case PrixVente:
        return l.prix;
    case Stock:
        return l.stock;
    default:
        return {};
    }
}

} // namespace talvex
