/*
 * Reads the report project from JSON into checked report definitions. depuisJson parses the
 * document, expands each {"bloc": name} reference from the top-level "blocs" object, and then
 * reads every report through readers for the page, data sets, elements and bands. Each reader
 * throws ERapport at the first fault. lireRapport and then depuisJson catch it and add the report
 * name and then the source, giving "Projet de rapports « source », rapport « nom » : detail".
 * Models are checked while loading, so a bad format fails when the project is opened rather than
 * while printing.
 */
#include "reports/projetrapports.h"

#include "core/emplacements.h"

#include "reports/composition.h"
#include "reports/modeles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>

// Resources of a static library are registered by hand (outside any namespace).
static void initialiserRessourcesRapports()
{
    Q_INIT_RESOURCE(rapports);
}

namespace talvex::rapports {

namespace {

// Marked noreturn so that readers can end with it and return nothing on that path.
[[noreturn]] void fauteProjet(const QString& detail)
{
    throw ERapport(detail);
}

// An absent key gives defaut and a string is returned as it is. An array is joined with single
// spaces, so ["SELECT a", "FROM t"] gives "SELECT a FROM t". Any other type, null included,
// throws.
QString texte(const QJsonObject& o, const char* cle, const QString& defaut = {})
{
    const QJsonValue v = o.value(QLatin1String(cle));
    if (v.isUndefined())
        return defaut;
    if (v.isString())
        return v.toString();
    // A long text (a statement) may be written as an array of lines.
    if (v.isArray()) {
        QStringList lignes;
        for (const QJsonValue& ligne : v.toArray())
            lignes << ligne.toString();
        return lignes.join(QLatin1Char(' '));
    }
    fauteProjet(QStringLiteral("« %1 » doit être un texte.").arg(QLatin1String(cle)));
}

QString texteRequis(const QJsonObject& o, const char* cle)
{
    const QString t = texte(o, cle);
    if (t.trimmed().isEmpty())
        fauteProjet(QStringLiteral("« %1 » manque.").arg(QLatin1String(cle)));
    return t;
}

// An empty mark name or an unknown format stops loading here. Names themselves are resolved only
// when the report is filled.
QString modele(const QJsonObject& o, const char* cle)
{
    const QString t = texte(o, cle);
    verifierModele(t);
    return t;
}

// A missing or non-array key gives an empty list, and an entry that is not a string becomes empty
// text.
QStringList textes(const QJsonObject& o, const char* cle)
{
    QStringList liste;
    for (const QJsonValue& v : o.value(QLatin1String(cle)).toArray())
        liste << v.toString();
    return liste;
}

// One of a few keywords; the first one is the default.
template<typename T>
T choix(const QJsonObject& o, const char* cle, std::initializer_list<std::pair<QStringView, T>> valeurs)
{
    // Matching is exact and case-sensitive. "alignement": "Centre" throws, listing gauche, centre,
    // droite.
    const QString mot = texte(o, cle, valeurs.begin()->first.toString());
    QStringList permis;
    for (const auto& [nom, valeur] : valeurs) {
        if (nom == mot)
            return valeur;
        permis << nom.toString();
    }
    fauteProjet(
        QStringLiteral("%1 « %2 » inconnu (%3).").arg(QLatin1String(cle), mot, permis.join(QStringLiteral(", "))));
}

Alignement alignement(const QJsonObject& o)
{
    return choix<Alignement>(
        o,
        "alignement",
        {{u"gauche", Alignement::Gauche}, {u"centre", Alignement::Centre}, {u"droite", Alignement::Droite}});
}

QString style(const QJsonObject& o)
{
    const QString s = texte(o, "style");
    if (!styleConnu(s))
        fauteProjet(QStringLiteral("style « %1 » inconnu.").arg(s));
    return s;
}

// Declared ahead because element and elements call each other for the blocks inside columns.
std::vector<Element> elements(const QJsonArray& tableau);

// The kind is the first key present in the order texte, champs, colonnes, filet, espace, so an
// object with both "texte" and "filet" is a text. si is read for every kind and is empty when
// absent.
Element element(const QJsonObject& o)
{
    Element e;
    e.si = modele(o, "si");
    if (o.contains(QLatin1String("texte"))) {
        e.sorte = Element::Sorte::Texte;
        e.modele = modele(o, "texte");
        e.style = style(o);
        e.alignement = alignement(o);
    } else if (o.contains(QLatin1String("champs"))) {
        e.sorte = Element::Sorte::Champs;
        e.largeurLibelles = o.value(QLatin1String("largeur_libelles")).toInt(30);
        for (const QJsonValue& ligne : o.value(QLatin1String("champs")).toArray()) {
            const QJsonArray paire = ligne.toArray();
            if (paire.size() != 2)
                fauteProjet(QStringLiteral("chaque ligne de « champs » est [libellé, valeur]."));
            // Only the value is checked as a model; the label is kept as written.
            verifierModele(paire.at(1).toString());
            e.champs.emplace_back(paire.at(0).toString(), paire.at(1).toString());
        }
    } else if (o.contains(QLatin1String("colonnes"))) {
        e.sorte = Element::Sorte::Colonnes;
        for (const QJsonValue& v : o.value(QLatin1String("colonnes")).toArray()) {
            const QJsonObject b = v.toObject();
            // A block defaults to 50 percent width and no frame, and its own elements are read
            // recursively.
            e.blocs.push_back({b.value(QLatin1String("largeur")).toInt(50),
                               b.value(QLatin1String("cadre")).toBool(false),
                               elements(b.value(QLatin1String("elements")).toArray())});
        }
    } else if (o.contains(QLatin1String("filet"))) {
        // Only the key's presence counts; its value is not read.
        e.sorte = Element::Sorte::Filet;
    } else if (o.contains(QLatin1String("espace"))) {
        e.sorte = Element::Sorte::Espace;
        e.millimetres = o.value(QLatin1String("espace")).toDouble();
    } else {
        fauteProjet(QStringLiteral("élément sans texte, champs, colonnes, filet ni espace."));
    }
    return e;
}

std::vector<Element> elements(const QJsonArray& tableau)
{
    std::vector<Element> liste;
    for (const QJsonValue& v : tableau)
        liste.push_back(element(v.toObject()));
    return liste;
}

// The kind defaults to texte, which reads only "elements". Every other kind needs "donnees", which
// is read before the kind is checked, so an unknown kind without "donnees" is reported as missing
// "donnees".
Bande bande(const QJsonObject& o)
{
    Bande b;
    const QString sorte = texte(o, "bande", QStringLiteral("texte"));
    b.elements = elements(o.value(QLatin1String("elements")).toArray());
    if (sorte == QLatin1String("texte"))
        return b;
    b.donnees = texteRequis(o, "donnees");
    if (sorte == QLatin1String("maitre")) {
        b.sorte = Bande::Sorte::Maitre;
        // Nested bands are read with this same function, so a master may hold tables or further
        // masters.
        for (const QJsonValue& v : o.value(QLatin1String("bandes")).toArray())
            b.bandes.push_back(bande(v.toObject()));
        b.pied = elements(o.value(QLatin1String("pied")).toArray());
        b.sautDePage = o.value(QLatin1String("saut_de_page")).toBool(false);
        return b;
    }
    if (sorte != QLatin1String("tableau"))
        fauteProjet(QStringLiteral("bande « %1 » inconnue (texte, maitre ou tableau).").arg(sorte));
    b.sorte = Bande::Sorte::Tableau;
    // "lien" is optional here; verifierBandes decides where it is required.
    const QJsonObject lien = o.value(QLatin1String("lien")).toObject();
    b.lien = texte(lien, "champ");
    b.lienMaitre = texte(lien, "maitre");
    for (const QJsonValue& v : o.value(QLatin1String("colonnes")).toArray()) {
        const QJsonObject c = v.toObject();
        b.colonnes.push_back(
            {texte(c, "titre"), modele(c, "valeur"), c.value(QLatin1String("largeur")).toInt(0), alignement(c)});
    }
    if (b.colonnes.empty())
        fauteProjet(QStringLiteral("le tableau de « %1 » n'a pas de colonnes.").arg(b.donnees));
    for (const QJsonValue& v : o.value(QLatin1String("totaux")).toArray()) {
        const QJsonObject t = v.toObject();
        b.totaux.push_back({texte(t, "libelle"), modele(t, "valeur"), style(t)});
    }
    b.vide = texte(o, "vide");
    return b;
}

QPageLayout page(const QJsonObject& o)
{
    // Margins are given as left, top, right, bottom and default to 15/12/15/12 mm. Any other count
    // throws.
    const QJsonArray m = o.value(QLatin1String("marges_mm")).toArray({15, 12, 15, 12});
    if (m.size() != 4)
        fauteProjet(QStringLiteral("« marges_mm » donne quatre marges : gauche, haut, droite, bas."));
    const QMarginsF marges(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    // A roll is 80 mm wide by default and its height is passed as 0, so pageRouleau picks a
    // provisional height. Format and orientation are not read for a roll.
    if (o.value(QLatin1String("rouleau")).toBool(false)) {
        const double largeur = o.value(QLatin1String("largeur_mm")).toDouble(80);
        if (largeur < 30 || largeur > 120)
            fauteProjet(QStringLiteral("« largeur_mm » d'un rouleau va de 30 à 120 mm."));
        return pageRouleau(largeur, 0, marges);
    }
    // Without these keys the page is A4 portrait.
    const auto taille = choix<QPageSize::PageSizeId>(
        o, "format", {{u"A4", QPageSize::A4}, {u"A5", QPageSize::A5}, {u"Letter", QPageSize::Letter}});
    const auto orientation = choix<QPageLayout::Orientation>(
        o, "orientation", {{u"portrait", QPageLayout::Portrait}, {u"paysage", QPageLayout::Landscape}});
    return QPageLayout(QPageSize(taille), orientation, marges, QPageLayout::Millimeter);
}

Reglage reglage(const QJsonObject& o)
{
    return choix<Reglage>(o,
                          "reglages",
                          {{u"aucun", Reglage::Aucun},
                           {u"avant", Reglage::Avant},
                           {u"dialogue_coupe", Reglage::DialogueCoupe},
                           {u"apres", Reglage::Apres}});
}

DefinitionDonnees donnees(const QJsonObject& o)
{
    DefinitionDonnees d {texteRequis(o, "nom"), texte(o, "requete"), texteRequis(o, "sql"), textes(o, "valeurs")};
    // Each "?" in the statement needs one value name. "WHERE a = ? AND b = ?" with valeurs ["x"]
    // throws, naming 2 and 1.
    if (d.sql.count(QLatin1Char('?')) != d.valeurs.size())
        fauteProjet(QStringLiteral("la requête de « %1 » a %2 valeurs à lier mais en nomme %3.")
                        .arg(d.nom)
                        .arg(d.sql.count(QLatin1Char('?')))
                        .arg(d.valeurs.size()));
    return d;
}

// Every band reads a data set of its report; a table inside a master band names both
// ends of its link.
void verifierBandes(const DefinitionRapport& r, const std::vector<Bande>& bandes, bool dansMaitre)
{
    for (const Bande& b : bandes) {
        if (b.sorte == Bande::Sorte::Texte)
            continue;
        if (!r.jeu(b.donnees))
            fauteProjet(
                QStringLiteral("la bande lit « %1 », qui n'est pas un jeu de données du rapport.").arg(b.donnees));
        // Throws when dansMaitre differs from "both link ends named". That is a top-level table
        // naming both ends, or a table inside a master that lacks either end.
        if (b.sorte == Bande::Sorte::Tableau && dansMaitre != !(b.lien.isEmpty() || b.lienMaitre.isEmpty()))
            fauteProjet(QStringLiteral("le tableau de « %1 » a un lien (champ et maitre) si et seulement si "
                                       "il est dans une bande maître.")
                            .arg(b.donnees));
        // Only master bands hold nested bands, and their tables are checked as being inside a
        // master.
        verifierBandes(r, b.bandes, true);
    }
}

DefinitionRapport lireRapport(const QJsonObject& o)
{
    DefinitionRapport r;
    // Read outside the try so that a missing name is not wrapped with an empty report name.
    r.nom = texteRequis(o, "nom");
    try {
        r.titre = texte(o, "titre", r.nom);
        r.page = page(o.value(QLatin1String("page")).toObject());
        // Read again from the page object because page() returns only the layout.
        r.rouleau = o.value(QLatin1String("page")).toObject().value(QLatin1String("rouleau")).toBool(false);
        r.societe = o.value(QLatin1String("societe")).toBool(true);
        r.reglage = reglage(o);
        r.parametres = textes(o, "parametres");
        for (const QJsonValue& v : o.value(QLatin1String("donnees")).toArray()) {
            r.donnees.push_back(donnees(v.toObject()));
            // After each data set is added, counts the sets that have its name; a count above 1
            // means an earlier set already had it.
            if (std::count_if(
                    r.donnees.begin(), r.donnees.end(), [&](const auto& d) { return d.nom == r.donnees.back().nom; })
                > 1)
                fauteProjet(QStringLiteral("le jeu de données « %1 » est nommé deux fois.").arg(r.donnees.back().nom));
        }
        r.entetePage = elements(o.value(QLatin1String("entete_page")).toArray());
        r.piedPage = elements(o.value(QLatin1String("pied_page")).toArray());
        for (const QJsonValue& v : o.value(QLatin1String("corps")).toArray())
            r.corps.push_back(bande(v.toObject()));
        // Runs after all data sets are read, because it looks up each band's data set by name.
        verifierBandes(r, r.corps, false);
    } catch (const ERapport& e) {
        throw ERapport(QStringLiteral("rapport « %1 » : %2").arg(r.nom, e.message()));
    }
    return r;
}

// Replaces each {"bloc": name} of an array by the elements of the project's block of that
// name, so that parts shared by several reports (the company's particulars, the page
// footer) are written once.
QJsonValue deplierBlocs(const QJsonValue& valeur, const QJsonObject& blocs, int profondeur = 0)
{
    // Depth grows only when a block is entered. Blocks that include one another therefore throw
    // once nested nine deep, while ordinary JSON nesting has no limit.
    if (profondeur > 8)
        fauteProjet(QStringLiteral("les blocs s'incluent les uns les autres sans fin."));
    // Objects are walked key by key at the same depth, so block references may appear in any array
    // of the tree.
    if (valeur.isObject()) {
        QJsonObject objet = valeur.toObject();
        for (auto it = objet.begin(); it != objet.end(); ++it)
            *it = deplierBlocs(*it, blocs, profondeur);
        return objet;
    }
    if (!valeur.isArray())
        return valeur;
    QJsonArray tableau;
    for (const QJsonValue& v : valeur.toArray()) {
        // toObject on a non-object is empty, so such entries, and objects without "bloc", are kept
        // and expanded in turn.
        const QString bloc = v.toObject().value(QLatin1String("bloc")).toString();
        if (bloc.isEmpty()) {
            tableau.append(deplierBlocs(v, blocs, profondeur));
            continue;
        }
        if (!blocs.contains(bloc))
            fauteProjet(QStringLiteral("bloc « %1 » inconnu.").arg(bloc));
        // The block's content is spliced in place of the reference, and any other keys of the
        // reference are dropped. With blocs {"pied": [{"filet": true}]}, the array [{"bloc":
        // "pied"}, {"texte": "x"}] becomes [{"filet": true}, {"texte": "x"}]. A block that is not
        // an array adds nothing.
        for (const QJsonValue& e : deplierBlocs(blocs.value(bloc), blocs, profondeur + 1).toArray())
            tableau.append(e);
    }
    return tableau;
}

} // namespace

QPageLayout pageRouleau(double largeurMm, double hauteurMm, const QMarginsF& marges)
{
    // Until the content is measured, a strip four times as long as wide.
    const double hauteur = hauteurMm > 0 ? hauteurMm : largeurMm * 4;
    // An 80 mm roll with no height gets an 80 × 320 mm page. ExactMatch keeps this custom size
    // instead of the nearest standard size, and the zero minimum margins let the given margins
    // stand.
    return QPageLayout(
        QPageSize(QSizeF(largeurMm, hauteur), QPageSize::Millimeter, QStringLiteral("Rouleau"), QPageSize::ExactMatch),
        QPageLayout::Portrait,
        marges,
        QPageLayout::Millimeter,
        QMarginsF(0, 0, 0, 0));
}

// A linear search by name. It returns a pointer into donnees, or null when no set has that name.
const DefinitionDonnees* DefinitionRapport::jeu(const QString& nomConnexion) const
{
    const auto it = std::find_if(
        donnees.begin(), donnees.end(), [&nomConnexion](const auto& d) { return d.nom == nomConnexion; });
    return it == donnees.end() ? nullptr : &*it;
}

QString ProjetRapports::cheminFichier()
{
    return QStringLiteral("GUI/RAPPORTS/R_TALVEX.json");
}

QString ProjetRapports::cheminInterne()
{
    initialiserRessourcesRapports();
    return QStringLiteral(":/rapports/R_TALVEX.json");
}

ProjetRapports ProjetRapports::ouvrir()
{
    // An empty path from fichierDonnees means no file was found, so the built-in copy is read.
    const QString fichier = emplacements::fichierDonnees(cheminFichier());
    return depuisFichier(fichier.isEmpty() ? cheminInterne() : fichier);
}

ProjetRapports ProjetRapports::depuisFichier(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw ERapport(
            QStringLiteral("Impossible d'ouvrir le projet de rapports « %1 » : %2").arg(chemin, fichier.errorString()));
    return depuisJson(fichier.readAll(), chemin);
}

ProjetRapports ProjetRapports::depuisJson(const QByteArray& json, const QString& source)
{
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(json, &erreur);
    if (document.isNull())
        throw ERapport(QStringLiteral("Le projet de rapports « %1 » est illisible : %2 (position %3).")
                           .arg(source, erreur.errorString())
                           .arg(erreur.offset));
    ProjetRapports projet;
    projet.m_source = source;
    try {
        // Blocks are expanded once over the whole "rapports" array before any report is read.
        // Without a "blocs" key, every reference fails as unknown.
        const QJsonObject blocs = document.object().value(QLatin1String("blocs")).toObject();
        const QJsonValue rapports = deplierBlocs(document.object().value(QLatin1String("rapports")), blocs);
        for (const QJsonValue& v : rapports.toArray()) {
            projet.m_rapports.push_back(lireRapport(v.toObject()));
            // The same check as for data sets: the newest name is counted against all the names
            // read so far.
            if (projet.noms().count(projet.m_rapports.back().nom) > 1)
                fauteProjet(
                    QStringLiteral("le rapport « %1 » est décrit deux fois.").arg(projet.m_rapports.back().nom));
        }
    } catch (const ERapport& e) {
        throw ERapport(QStringLiteral("Projet de rapports « %1 », %2").arg(source, e.message()));
    }
    return projet;
}

QStringList ProjetRapports::noms() const
{
    QStringList liste;
    for (const DefinitionRapport& r : m_rapports)
        liste << r.nom;
    return liste;
}

const DefinitionRapport& ProjetRapports::rapport(const QString& nom) const
{
    const auto it = std::find_if(m_rapports.begin(), m_rapports.end(), [&nom](const auto& r) { return r.nom == nom; });
    if (it == m_rapports.end())
        throw ERapport(
            QStringLiteral("Le rapport « %1 » n'existe pas dans le projet de rapports « %2 ».").arg(nom, m_source));
    return *it;
}

} // namespace talvex::rapports
