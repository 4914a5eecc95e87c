/*
 * Turns a report definition, its data sets and parameters into a DocumentRapport: a header and
 * footer filled once as HTML, and a body whose pieces (Morceau) are made again from the data each
 * time it is walked. Compositeur carries the state of a walk: a stack of current rows (Cadre),
 * searched innermost first to fill model names, and, while total lines are filled, the running
 * Agregat of their table. Master bands push each row and go through their inner bands; tables send
 * a heading piece, one piece per row, then their empty line and total lines. Lectures scans every
 * model to decide which sets may be read row by row (jeuxEnFlux) or one master row at a time
 * (jeuxLies). assemblerMorceaux joins pieces back into HTML, reopening a table that runs on from
 * an earlier run.
 */
#include "reports/composition.h"

#include "core/datamodule.h"
#include "reports/modeles.h"

#include <QRegularExpression>
#include <QSet>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace talvex::rapports {

namespace {

// Characters of the private use area stand for the page number and the page count until
// the page is drawn: no text from the data can hold them by chance in a way that matters.
constexpr QChar MARQUE_PAGE(0xE000);
constexpr QChar MARQUE_PAGES(0xE001);

// A style as a layout names it, with its CSS for the HTML text and its aspect for cells drawn
// directly; both describe the same look.
struct Style
{
    QStringView nom;
    QStringView css;
    AspectTexte aspect;
};

const std::array<Style, 8>& styles()
{
    // The empty name comes first, so normal text ("") is a known style with no CSS and the default
    // aspect.
    static const std::array<Style, 8> liste {{
        {u"", u"", {}},
        {u"entreprise", u"font-size:17pt; font-weight:bold;", {17, true, false, Qt::black}},
        {u"titre", u"font-size:15pt; font-weight:bold;", {15, true, false, Qt::black}},
        {u"sous_titre", u"font-size:11pt; font-weight:bold;", {11, true, false, Qt::black}},
        {u"gras", u"font-weight:bold;", {0, true, false, Qt::black}},
        {u"italique", u"font-style:italic;", {0, false, true, Qt::black}},
        {u"petit", u"font-size:7.5pt; color:#555555;", {7.5, false, false, QColor(0x55, 0x55, 0x55)}},
        {u"total", u"font-size:11pt; font-weight:bold;", {11, true, false, Qt::black}},
    }};
    return liste;
}

// An unknown style gives no CSS at all.
QString css(const QString& style)
{
    for (const Style& s : styles()) {
        if (s.nom == style)
            return s.css.toString();
    }
    return {};
}

// A text as an HTML page shows it: each run of blanks one space, none at the ends of a line
// (no-break spaces kept).
QString commeHtml(const QString& texte)
{
    const auto blanc = [](QChar c) {
        return c == u' ' || c == u'\t';
    };
    // A text is returned as it is when it has no tab or line break, no leading or doubled space,
    // and no blank at its end.
    bool simple = texte.isEmpty() || !blanc(texte.back());
    for (qsizetype i = 0; simple && i < texte.size(); ++i) {
        const QChar c = texte[i];
        simple = c != u'\n' && c != u'\r' && c != u'\t' && !(c == u' ' && (i == 0 || texte[i - 1] == u' '));
    }
    if (simple)
        return texte;
    QString resultat;
    resultat.reserve(texte.size());
    bool espace = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QChar c = texte[i];
        // A CR followed by LF counts as one line break: the CR is skipped and the LF adds the
        // '\n'.
        if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n')
            continue;
        if (c == u'\r' || c == u'\n') {
            resultat.append(u'\n');
            espace = false;
            continue;
        }
        if (blanc(c)) {
            espace = true;
            continue;
        }
        // A pending blank is written only between two characters of the same line, so blanks at
        // the start or end of a line vanish; "  a \t b \n c" becomes "a b\nc". No-break spaces are
        // not blanks and stay.
        if (espace && !resultat.isEmpty() && resultat.back() != u'\n')
            resultat.append(u' ');
        espace = false;
        resultat.append(c);
    }
    return resultat;
}

// Gauche and any value not listed give "left".
QString alignementHtml(Alignement a)
{
    switch (a) {
    case Alignement::Centre:
        return QStringLiteral("center");
    case Alignement::Droite:
        return QStringLiteral("right");
    case Alignement::Gauche:
        break;
    }
    return QStringLiteral("left");
}

QString enHtml(const QString& texte)
{
    // Escaping comes first so the <br/> tags added next are not escaped; CRLF is replaced before
    // lone LF and CR so one break gives one <br/>.
    QString html = texte.toHtmlEscaped();
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br/>"));
    return html;
}

// One current row: the master row of a master band, or the line of a table being printed.
struct Cadre
{
    // The set's name, matched by qualified names such as "jeu.champ".
    QString jeu;
    const JeuDonnees* donnees = nullptr;
    // Points into the row handed to a data callback, so a frame lives only as long as that
    // callback.
    const QVariantList* ligne = nullptr;
    // The row's rank in a table, from 1; 0 for a master row, so {ligne} resolves only inside table
    // rows.
    int numero = 0;
};

// The totals of a table as its rows go by: their number and the sums its total lines ask
// for ({somme.champ}), so that no row needs to be kept.
struct Agregat
{
    int nombre = 0;
    QHash<QString, double> sommes;
    // Sums of a field the data set does not have (an error once a row is read).
    QSet<QString> absents;
};

const QRegularExpression& expressionSomme()
{
    // Captures the field after "{somme." up to a brace, pipe or blank: "{ somme.montant|...}"
    // gives "montant".
    static const QRegularExpression e(QStringLiteral(R"(\{\s*somme\.([^{}|\s]+))"));
    return e;
}

// One instance serves the header, footer and every walk of the body, since the body's walk
// captures it.
class Compositeur
{
public:
    Compositeur(std::shared_ptr<const DefinitionRapport> rapport,
                std::shared_ptr<const DonneesRapport> donnees,
                QHash<QString, QString> parametres,
                const QDateTime& maintenant)
        : m_rapport(std::move(rapport))
        , m_donnees(std::move(donnees))
        , m_parametres(std::move(parametres))
        , m_maintenant(maintenant)
    {
    }

    // Only while a header or footer is built do {page} and {pages} resolve to the marks
    // numeroterPage replaces later; in the body they are looked up like any other name.
    QString pageFixe(const std::vector<Element>& elements)
    {
        m_avecPages = true;
        const QString html = blocs(elements);
        m_avecPages = false;
        return html;
    }

    void corps(const RecepteurMorceaux& recevoir, bool lignesEnHtml)
    {
        // Stack and aggregate are reset so a walk stopped by an exception leaves nothing for the
        // next one.
        m_lignesEnHtml = lignesEnHtml;
        m_pile.clear();
        m_agregat = nullptr;
        for (const Bande& b : m_rapport->corps)
            bande(b, recevoir);
    }

private:
    // Parameters come first and hide any column of the same name; then page marks, the printing
    // date, {nombre} in total lines, {ligne} in table rows, qualified names, and last the current
    // rows from innermost out. With a master "clients" and a table "factures" on the stack, "nom"
    // is looked for in the invoice row first. nullopt means the name means nothing.
    std::optional<QVariant> resoudre(const QString& nom) const
    {
        if (m_parametres.contains(nom))
            return QVariant(m_parametres.value(nom));
        if (m_avecPages && nom == QLatin1String("page"))
            return QVariant(QString(MARQUE_PAGE));
        if (m_avecPages && nom == QLatin1String("pages"))
            return QVariant(QString(MARQUE_PAGES));
        if (nom == QLatin1String("date_impression"))
            return QVariant(m_maintenant);
        if (m_agregat && nom == QLatin1String("nombre"))
            return QVariant(m_agregat->nombre);
        if (nom == QLatin1String("ligne") && !m_pile.empty() && m_pile.back().numero > 0)
            return QVariant(m_pile.back().numero);
        const qsizetype point = nom.indexOf(QLatin1Char('.'));
        // A leading dot is not taken as a prefix.
        if (point > 0)
            return resoudreQualifie(nom.left(point), nom.mid(point + 1));
        for (auto it = m_pile.rbegin(); it != m_pile.rend(); ++it) {
            const qsizetype i = it->donnees->colonne(nom);
            if (i >= 0)
                return it->ligne->value(i);
        }
        return std::nullopt;
    }

    std::optional<QVariant> resoudreQualifie(const QString& prefixe, const QString& champ) const
    {
        if (prefixe == QLatin1String("somme") && m_agregat) {
            // A sum of a field the set lacks is unknown only once a row was read; with no rows it
            // is simply zero.
            if (m_agregat->absents.contains(champ) && m_agregat->nombre > 0)
                return std::nullopt;
            // value() gives 0.0 for a field never summed, so a table with no rows totals zero.
            return QVariant(m_agregat->sommes.value(champ));
        }
        // A prefix naming a band on the stack reads that band's current row, innermost first; a
        // missing column there is unknown.
        for (auto it = m_pile.rbegin(); it != m_pile.rend(); ++it) {
            if (it->jeu == prefixe) {
                const qsizetype i = it->donnees->colonne(champ);
                return i < 0 ? std::nullopt : std::optional<QVariant>(it->ligne->value(i));
            }
        }
        // Otherwise the prefix is any set, read at its first row; an empty set gives an empty
        // value rather than an error.
        const JeuDonnees* jeu = m_donnees->jeu(prefixe);
        if (!jeu)
            return std::nullopt;
        if (jeu->lignes.isEmpty())
            return QVariant();
        const qsizetype i = jeu->colonne(champ);
        if (i < 0)
            return std::nullopt;
        return jeu->lignes.first().value(i);
    }

    // Plain filled text, not escaped; texte escapes it for HTML.
    QString brut(const QString& modele) const
    {
        return remplirModele(modele, [this](const QString& nom) { return resoudre(nom); });
    }

    QString texte(const QString& modele) const { return enHtml(brut(modele)); }

    bool visible(const Element& e) const
    {
        // An element shows when it has no condition or its condition fills to some text: with si
        // "{remise}" and remise empty, it is hidden.
        return e.si.isEmpty() || !remplirModele(e.si, [this](const QString& nom) { return resoudre(nom); }).isEmpty();
    }

    QString blocs(const std::vector<Element>& elements) const
    {
        QString html;
        for (const Element& e : elements) {
            if (visible(e))
                html += element(e);
        }
        return html;
    }

    QString element(const Element& e) const
    {
        switch (e.sorte) {
        case Element::Sorte::Texte:
            return QStringLiteral("<p align=\"%1\" style=\"margin:0; %2\">%3</p>")
                .arg(alignementHtml(e.alignement), css(e.style), texte(e.modele));
        case Element::Sorte::Champs:
            return champs(e);
        case Element::Sorte::Colonnes:
            return colonnes(e);
        case Element::Sorte::Filet:
            return QStringLiteral("<hr/>");
        // For 10 mm: 10 × 72 / 25.4 / 1.2 ≈ 23.6, written as font-size:23.6pt; the size never goes
        // below 1pt.
        case Element::Sorte::Espace:
            // An empty line whose height is about the space asked for.
            return QStringLiteral("<p style=\"margin:0; font-size:%1pt;\">&nbsp;</p>")
                .arg(qMax(1.0, e.millimetres * 72.0 / 25.4 / 1.2), 0, 'f', 1);
        }
        return {};
    }

    // A label/value table: labels are escaped as they stand (not filled) in bold at
    // largeurLibelles percent, values are filled models.
    QString champs(const Element& e) const
    {
        QString lignes;
        for (const auto& [libelle, modele] : e.champs) {
            lignes += QStringLiteral("<tr><td width=\"%1%\"><b>%2</b></td><td>%3</td></tr>")
                          .arg(e.largeurLibelles)
                          .arg(enHtml(libelle), texte(modele));
        }
        return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">%1</table>").arg(lignes);
    }

    // Side-by-side cells, each holding its own elements through blocs, so conditions apply inside;
    // a framed block gets a border and a grey background.
    QString colonnes(const Element& e) const
    {
        QString cellules;
        for (const Element::Bloc& b : e.blocs) {
            const QString cadre = b.cadre
                ? QStringLiteral(" style=\"border:1px solid #444444; padding:6px; background-color:#f4f4f4;\"")
                : QStringLiteral(" style=\"padding:0px;\"");
            cellules += QStringLiteral("<td width=\"%1%\" valign=\"top\"%2>%3</td>")
                            .arg(b.largeur)
                            .arg(cadre, blocs(b.elements));
        }
        return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>%1</tr></table>")
            .arg(cellules);
    }

    static void envoyerBloc(const RecepteurMorceaux& recevoir, QString html)
    {
        // A band whose elements are all hidden sends nothing, so it takes no room on the page.
        if (!html.isEmpty())
            recevoir({Morceau::Sorte::Bloc, std::move(html), {}, {}});
    }

    void bande(const Bande& b, const RecepteurMorceaux& recevoir)
    {
        switch (b.sorte) {
        case Bande::Sorte::Texte:
            envoyerBloc(recevoir, blocs(b.elements));
            return;
        case Bande::Sorte::Maitre:
            maitre(b, recevoir);
            return;
        case Bande::Sorte::Tableau:
            tableau(b, recevoir);
            return;
        }
    }

    void maitre(const Bande& b, const RecepteurMorceaux& recevoir)
    {
        bool premiere = true;
        // Before every row but the first, a page break when the band asks for one; the row stays
        // on the stack while its elements, inner bands and footer are filled, and is popped inside
        // the callback because the row pointer lasts only that long.
        m_donnees->parcourir(b.donnees, [&](const JeuDonnees& jeu, const QVariantList& ligne) {
            if (!premiere && b.sautDePage)
                recevoir({Morceau::Sorte::SautDePage, {}, {}, {}});
            premiere = false;
            m_pile.push_back({b.donnees, &jeu, &ligne, 0});
            envoyerBloc(recevoir, blocs(b.elements));
            for (const Bande& detail : b.bandes)
                bande(detail, recevoir);
            envoyerBloc(recevoir, blocs(b.pied));
            m_pile.pop_back();
        });
    }

    // The rows of a linked table's set by the text of their link field, built once.
    const QHash<QString, QList<qsizetype>>& index(const Bande& b, const JeuDonnees& jeu, qsizetype lien)
    {
        // The key joins set and link field, so two tables on one set with different links get
        // separate indexes. Rows whose link reads "A", "B", "A" give {"A": [0, 2], "B": [1]}. An
        // index is kept for the compositor's life, across walks.
        const QString cle = b.donnees + QLatin1Char('\n') + b.lien;
        auto it = m_index.find(cle);
        if (it == m_index.end()) {
            it = m_index.insert(cle, {});
            for (qsizetype i = 0; i < jeu.lignes.size(); ++i)
                (*it)[colonne::texte(jeu.lignes[i].value(lien))] << i;
        }
        return *it;
    }

    // Hands each row of a table to `ligne`: all of them, or within a master band those
    // linked to its row.
    void lignesDe(const Bande& b, const std::function<void(const JeuDonnees&, const QVariantList&)>& ligne)
    {
        if (b.lienMaitre.isEmpty()) {
            m_donnees->parcourir(b.donnees, ligne);
            return;
        }
        // nullopt here means lienMaitre names nothing in the master row, which is an error in both
        // cases below.
        const std::optional<QVariant> valeur = resoudre(b.lienMaitre);
        const auto lienInvalide = [&b] {
            return ERapport(QStringLiteral("Le lien « %1 » = « %2 » du tableau de « %3 » ne désigne pas deux champs.")
                                .arg(b.lien, b.lienMaitre, b.donnees));
        };
        // A set read per master row is asked for the rows matching the master value directly.
        if (m_donnees->estLie(b.donnees)) {
            if (!valeur)
                throw lienInvalide();
            m_donnees->lies(b.donnees, *valeur, ligne);
            return;
        }
        const JeuDonnees* jeu = m_donnees->jeu(b.donnees);
        if (!jeu)
            throw ERapport(QStringLiteral("le jeu de données « %1 » n'est pas rempli.").arg(b.donnees));
        const qsizetype lien = b.lien.isEmpty() ? -1 : jeu->colonne(b.lien);
        // A missing link field is an error only when the set has rows; an empty set with an
        // unknown link gives no rows.
        if (!valeur || (lien < 0 && !jeu->lignes.isEmpty()))
            throw lienInvalide();
        if (lien < 0)
            return;
        // Both sides are compared through colonne::texte; a value with no match gives an empty
        // list, so no rows.
        for (const qsizetype i : index(b, *jeu, lien).value(colonne::texte(*valeur)))
            ligne(*jeu, jeu->lignes[i]);
    }

    static Morceau entete(const Bande& b)
    {
        // The heading row is grey with bold titles; its HTML opening stays unclosed, since
        // assemblerMorceaux closes the table and repeats the opening where a table runs on.
        Morceau m {Morceau::Sorte::Tableau, {}, {}, {RangeeTableau {{}, QColor(0xdc, 0xdc, 0xdc)}}};
        for (const ColonneTableau& c : b.colonnes) {
            m.largeurs.push_back(c.largeur);
            m.rangees.front().cellules.push_back(
                {commeHtml(c.titre), c.alignement, 1, {0, true, false, Qt::black}, false});
        }
        m.html = enteteHtml(b);
        return m;
    }

    static QString enteteHtml(const Bande& b)
    {
        QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" border=\"1\" "
                                      "style=\"border-collapse:collapse; border-color:#9a9a9a;\"><thead><tr>");
        for (const ColonneTableau& c : b.colonnes) {
            // A width of 0 writes no width attribute, leaving the column a share of what the
            // others leave.
            const QString largeur = c.largeur > 0 ? QStringLiteral(" width=\"%1%\"").arg(c.largeur) : QString();
            html += QStringLiteral("<th%1 align=\"%2\" bgcolor=\"#dcdcdc\">%3</th>")
                        .arg(largeur, alignementHtml(c.alignement), enHtml(c.titre));
        }
        return html + QStringLiteral("</tr></thead>");
    }

    // The fields the table's total lines sum.
    static QStringList sommesDe(const Bande& b)
    {
        QStringList champs;
        for (const LigneTotal& t : b.totaux) {
            for (auto it = expressionSomme().globalMatch(t.modele); it.hasNext();)
                champs << it.next().captured(1);
        }
        // Each field is summed once even when several total lines name it.
        champs.removeDuplicates();
        return champs;
    }

    void tableau(const Bande& b, const RecepteurMorceaux& recevoir)
    {
        const auto nbColonnes = static_cast<int>(b.colonnes.size());
        // The heading is sent before any row, so an empty table still shows it.
        recevoir(entete(b));

        const QStringList sommes = sommesDe(b);
        Agregat agregat;
        std::vector<qsizetype> positions;
        lignesDe(b, [&](const JeuDonnees& jeu, const QVariantList& ligne) {
            // Columns of the summed fields are found once, on the first row's set; a field missing
            // there is noted absent. With no rows, nothing is looked up.
            if (positions.empty()) {
                for (const QString& champ : sommes) {
                    positions.push_back(jeu.colonne(champ));
                    if (positions.back() < 0)
                        agregat.absents.insert(champ);
                }
            }
            for (std::size_t i = 0; i < positions.size(); ++i) {
                if (positions[i] >= 0)
                    agregat.sommes[sommes[i]] += colonne::reel(ligne.value(positions[i]));
            }
            // The count rises before the push, so the first row is 1; rows 2, 4, 6 … are shaded.
            m_pile.push_back({b.donnees, &jeu, &ligne, ++agregat.nombre});
            const bool ombree = agregat.nombre % 2 == 0;
            Morceau m {
                Morceau::Sorte::Ligne, {}, {}, {RangeeTableau {{}, ombree ? QColor(0xf3, 0xf3, 0xf3) : QColor()}}};
            m.rangees.front().cellules.reserve(b.colonnes.size());
            // Cells are always built; their HTML only when asked for.
            if (m_lignesEnHtml)
                m.html = ombree ? QStringLiteral("<tr bgcolor=\"#f3f3f3\">") : QStringLiteral("<tr>");
            for (const ColonneTableau& c : b.colonnes) {
                QString valeur = brut(c.modele);
                if (m_lignesEnHtml)
                    m.html
                        += QStringLiteral("<td align=\"%1\">%2</td>").arg(alignementHtml(c.alignement), enHtml(valeur));
                // Cell text gets the blanks HTML would show, so drawn cells match the HTML.
                m.rangees.front().cellules.push_back({commeHtml(std::move(valeur)), c.alignement, 1, {}, false});
            }
            if (m_lignesEnHtml)
                m.html += QStringLiteral("</tr>");
            // Popped before the piece is handed on, so this frame is gone even if the receiver
            // throws to stop.
            m_pile.pop_back();
            recevoir(std::move(m));
        });
        // Only a table with no rows and an "empty" text gets this line: one italic cell, centred
        // across every column.
        if (agregat.nombre == 0 && !b.vide.isEmpty()) {
            recevoir({Morceau::Sorte::Ligne,
                      QStringLiteral("<tr><td colspan=\"%1\" align=\"center\"><i>%2</i></td></tr>")
                          .arg(nbColonnes)
                          .arg(enHtml(b.vide)),
                      {},
                      {RangeeTableau {
                          {{commeHtml(b.vide), Alignement::Centre, nbColonnes, {0, false, true, Qt::black}, false}},
                          QColor()}}});
        }

        // The aggregate is visible only while total lines are filled, so {nombre} and {somme.x}
        // resolve there and not in rows; it points at a local and is cleared before return (corps
        // also resets it).
        m_agregat = &agregat;
        Morceau totaux {Morceau::Sorte::Ligne, {}, {}, {}};
        for (const LigneTotal& t : b.totaux) {
            const QString style = css(t.style);
            const QString valeur = brut(t.modele);
            // The label spans every column but the last, the value takes the last: with 4 columns,
            // spans 3 and 1; with a single column the label still spans 1.
            const int etendue = qMax(1, nbColonnes - 1);
            totaux.html += QStringLiteral("<tr><td colspan=\"%1\" align=\"right\" style=\"%2\">%3</td>"
                                          "<td align=\"right\" style=\"%2 white-space:nowrap;\">%4</td></tr>")
                               .arg(etendue)
                               .arg(style, enHtml(t.libelle), enHtml(valeur));
            const AspectTexte aspect = aspectDuStyle(t.style);
            // The value cell is marked sansCoupure, matching the HTML's white-space:nowrap.
            totaux.rangees.push_back({{{commeHtml(t.libelle), Alignement::Droite, etendue, aspect, false},
                                       {commeHtml(valeur), Alignement::Droite, 1, aspect, true}},
                                      QColor()});
        }
        m_agregat = nullptr;
        // All total lines travel as one piece so they stay together; nothing is sent when the
        // table has none.
        if (!totaux.html.isEmpty())
            recevoir(std::move(totaux));
    }

    std::shared_ptr<const DefinitionRapport> m_rapport;
    std::shared_ptr<const DonneesRapport> m_donnees;
    const QHash<QString, QString> m_parametres;
    const QDateTime m_maintenant;
    // Current rows, innermost last.
    std::vector<Cadre> m_pile;
    const Agregat* m_agregat = nullptr;
    bool m_avecPages = false;
    bool m_lignesEnHtml = true;
    // Row indexes of linked tables, by set and link field (see index).
    QHash<QString, QHash<QString, QList<qsizetype>>> m_index;
};

// Every model of a list of elements, of a band and of its inner bands.
void modeles(const std::vector<Element>& elements, QStringList& liste)
{
    for (const Element& e : elements) {
        liste << e.si << e.modele;
        for (const auto& champ : e.champs)
            liste << champ.second;
        for (const Element::Bloc& b : e.blocs)
            modeles(b.elements, liste);
    }
}

void modeles(const Bande& b, QStringList& liste, QStringList& jeux)
{
    // Each band adds its set's name once, inner bands too, so a set read by two bands appears
    // twice.
    jeux << b.donnees;
    modeles(b.elements, liste);
    modeles(b.pied, liste);
    for (const ColonneTableau& c : b.colonnes)
        liste << c.modele;
    for (const LigneTotal& t : b.totaux)
        liste << t.modele;
    for (const Bande& detail : b.bandes)
        modeles(detail, liste, jeux);
}

} // namespace

bool styleConnu(const QString& style)
{
    for (const Style& s : styles()) {
        if (s.nom == style)
            return true;
    }
    return false;
}

// An unknown style gives the default aspect: the report's own size, normal, black.
AspectTexte aspectDuStyle(const QString& style)
{
    for (const Style& s : styles()) {
        if (s.nom == style)
            return s.aspect;
    }
    return {};
}

namespace {

// Every text of the report's models and every set its bands read (once per band).
struct Lectures
{
    QString textes;
    QStringList jeux;

    explicit Lectures(const DefinitionRapport& rapport)
    {
        QStringList liste;
        // Header and footer models count too, so a set named there is never read row by row.
        modeles(rapport.entetePage, liste);
        modeles(rapport.piedPage, liste);
        for (const Bande& b : rapport.corps)
            modeles(b, liste, jeux);
        textes = liste.join(QLatin1Char('\n'));
    }

    // Read by one band only and named in no model.
    bool seulLecteur(const QString& jeu) const
    {
        // Only qualified uses ("jeu.") count as naming a set; the joined text is searched as a
        // whole.
        return jeux.count(jeu) == 1 && !textes.contains(jeu + QLatin1Char('.'));
    }
};

void tableauxLies(const std::vector<Bande>& bandes, const Lectures& lectures, QHash<QString, QString>& lies)
{
    // A table qualifies at any depth when both link sides are given and it alone reads its set;
    // the map gives the set's link field.
    for (const Bande& b : bandes) {
        if (b.sorte == Bande::Sorte::Tableau && !b.lien.isEmpty() && !b.lienMaitre.isEmpty()
            && lectures.seulLecteur(b.donnees))
            lies.insert(b.donnees, b.lien);
        tableauxLies(b.bandes, lectures, lies);
    }
}

} // namespace

QSet<QString> jeuxEnFlux(const DefinitionRapport& rapport)
{
    const Lectures lectures(rapport);
    QSet<QString> enFlux;
    // Only bands at the top of the body are considered; nested bands never make a set streamable.
    for (const Bande& b : rapport.corps) {
        const bool seule
            = b.sorte == Bande::Sorte::Maitre || (b.sorte == Bande::Sorte::Tableau && b.lienMaitre.isEmpty());
        if (seule && lectures.seulLecteur(b.donnees))
            enFlux.insert(b.donnees);
    }
    return enFlux;
}

QHash<QString, QString> jeuxLies(const DefinitionRapport& rapport)
{
    const Lectures lectures(rapport);
    QHash<QString, QString> lies;
    for (const Bande& b : rapport.corps) {
        // Only tables under a top-level master band, at any depth, are considered.
        if (b.sorte == Bande::Sorte::Maitre)
            tableauxLies(b.bandes, lectures, lies);
    }
    return lies;
}

QString assemblerMorceaux(const std::vector<Morceau>& morceaux, QString& tableauOuvert)
{
    QString html;
    bool ouvert = false;
    const auto fermer = [&] {
        if (ouvert)
            html += QStringLiteral("</table>");
        ouvert = false;
    };
    for (const Morceau& m : morceaux) {
        switch (m.sorte) {
        // A table start closes any open table and becomes the opening remembered for later runs.
        case Morceau::Sorte::Tableau:
            fermer();
            tableauOuvert = m.html;
            html += m.html;
            ouvert = true;
            break;
        case Morceau::Sorte::Ligne:
            // A line with no open table reopens the remembered one; a run [Ligne, Ligne] begun
            // with a remembered opening gives that opening, both rows and "</table>", and the
            // opening stays remembered for the next run.
            if (!ouvert && !tableauOuvert.isEmpty()) {
                html += tableauOuvert;
                ouvert = true;
            }
            html += m.html;
            break;
        case Morceau::Sorte::Bloc:
        case Morceau::Sorte::SautDePage:
            // A block or page break closes the table and forgets it, so later lines are not put
            // back inside it.
            fermer();
            tableauOuvert.clear();
            html += m.html;
            break;
        }
    }
    fermer();
    return html;
}

CorpsRapport::CorpsRapport(Parcours parcours, std::shared_ptr<const DonneesRapport> donnees)
    : m_parcours(std::move(parcours))
    , m_donnees(std::move(donnees))
{
}

void CorpsRapport::parcourir(const RecepteurMorceaux& recevoir, bool lignesEnHtml) const
{
    // A body built by default has no walk and yields nothing.
    if (m_parcours)
        m_parcours(recevoir, lignesEnHtml);
}

void CorpsRapport::lecturesCoherentes(const std::function<void()>& travail) const
{
    if (m_donnees)
        m_donnees->lecturesCoherentes(travail);
    else
        travail();
}

QString CorpsRapport::html() const
{
    std::vector<Morceau> morceaux;
    parcourir([&morceaux](Morceau&& m) {
        // Page breaks become a block whose CSS starts a new page; the assembly starts with no
        // table open.
        if (m.sorte == Morceau::Sorte::SautDePage)
            morceaux.push_back({Morceau::Sorte::Bloc,
                                QStringLiteral("<p style=\"page-break-before:always; margin:0;\"></p>"),
                                {},
                                {}});
        else
            morceaux.push_back(std::move(m));
    });
    QString tableau;
    return assemblerMorceaux(morceaux, tableau);
}

DocumentRapport composer(const DefinitionRapport& rapport,
                         std::shared_ptr<const DonneesRapport> donnees,
                         const QHash<QString, QString>& parametres,
                         const QDateTime& maintenant)
{
    // Errors of the report get its name in front; RapportInterrompu passes through unchanged.
    const auto avecNom = [nom = rapport.nom](const auto& travail) {
        try {
            travail();
        } catch (const RapportInterrompu&) {
            throw;
        } catch (const ERapport& e) {
            throw ERapport(QStringLiteral("Rapport « %1 » : %2").arg(nom, e.message()));
        }
    };
    // The definition is copied into the compositor, so the body can be walked after the caller's
    // definition is gone; the compositor itself is shared by every walk.
    auto compositeur = std::make_shared<Compositeur>(
        std::make_shared<const DefinitionRapport>(rapport), donnees, parametres, maintenant);
    // No workbook is made here: classeur stays null.
    DocumentRapport document {rapport.nom, rapport.titre, rapport.page, {}, {}, {}, rapport.rouleau, {}};
    // Header and footer are filled now, so their errors come from composer; the body's come only
    // when it is walked.
    avecNom([&] {
        document.entete = compositeur->pageFixe(rapport.entetePage);
        document.pied = compositeur->pageFixe(rapport.piedPage);
    });
    document.corps = CorpsRapport(
        [compositeur, avecNom](const RecepteurMorceaux& recevoir, bool lignesEnHtml) {
            avecNom([&] { compositeur->corps(recevoir, lignesEnHtml); });
        },
        std::move(donnees));
    return document;
}

bool afficheNombrePages(const QString& html)
{
    return html.contains(MARQUE_PAGES);
}

// Every mark is replaced: "Page {page} / {pages}" on page 3 of 12 reads "Page 3 / 12".
QString numeroterPage(const QString& html, int page, int pages)
{
    QString resultat = html;
    resultat.replace(MARQUE_PAGE, QString::number(page));
    resultat.replace(MARQUE_PAGES, QString::number(pages));
    return resultat;
}

} // namespace talvex::rapports
