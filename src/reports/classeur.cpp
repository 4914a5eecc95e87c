/*
 * Writes a report's data sets to an xlsx workbook through libxlsxwriter in constant-memory mode.
 * contenuClasseur gathers the company name, title, parameter values, data set names and the field
 * formats parsed from the layout models. enregistrerClasseur runs a Classeur inside the data's
 * lecturesCoherentes call and deletes the file if anything throws. Classeur gives each data set
 * its own sheet, or more than one when the row limit is passed. Each sheet opens with a preamble
 * and a frozen header. Each value is then written as a date, a number or text, chosen from the
 * field's format or else from the value itself. Progress goes to the callback every thousand rows
 * and at each new sheet.
 */
#include "reports/classeur.h"

#include "core/datamodule.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <xlsxwriter.h>

namespace talvex::rapports {

namespace {

// The last row of a sheet (Excel holds 1 048 576 rows, numbered from 0).
constexpr lxw_row_t DERNIERE_LIGNE = 1048575;
// m_lignes counts rows across all data sets, so progress is reported at every thousandth row of
// the whole workbook.
constexpr int PAS_AVANCEMENT = 1000;

// Nombre never comes from a format: it is chosen only by inspecting a value whose format gives
// Texte.
enum class Sorte { Texte, Nombre, Entier, Montant, Date, DateHeure };

// Every model of the layout, for the formats it gives the fields.
void modelesElements(const std::vector<Element>& elements, QStringList& modeles)
{
    // Recurses into blocks, so models nested at any depth are collected.
    for (const Element& e : elements) {
        modeles << e.modele;
        for (const auto& [libelle, modele] : e.champs)
            modeles << modele;
        for (const Element::Bloc& bloc : e.blocs)
            modelesElements(bloc.elements, modeles);
    }
}

void modelesBandes(const std::vector<Bande>& bandes, QStringList& modeles)
{
    for (const Bande& b : bandes) {
        modelesElements(b.elements, modeles);
        modelesElements(b.pied, modeles);
        modelesBandes(b.bandes, modeles);
        for (const ColonneTableau& c : b.colonnes)
            modeles << c.modele;
        for (const LigneTotal& t : b.totaux)
            modeles << t.modele;
    }
}

// Field -> format, from the models "{field|format}" or "{Set.field|format}".
QHash<QString, QString> formatsDesChamps(const DefinitionRapport& rapport)
{
    QStringList modeles;
    modelesElements(rapport.entetePage, modeles);
    modelesElements(rapport.piedPage, modeles);
    modelesBandes(rapport.corps, modeles);
    // Example: "{Ventes.Total|entier}" maps "total" to "entier". The optional set prefix is
    // dropped and the field is lowercased, while the format keeps its case. A field met again with
    // another format keeps the last one.
    static const QRegularExpression champFormate(QStringLiteral(R"(\{(?:[\w]+\.)?(\w+)\|(\w+)\})"));
    QHash<QString, QString> formats;
    for (const QString& modele : modeles) {
        for (auto it = champFormate.globalMatch(modele); it.hasNext();) {
            const auto trouve = it.next();
            formats.insert(trouve.captured(1).toLower(), trouve.captured(2));
        }
    }
    return formats;
}

Sorte sorteDuFormat(const QString& format)
{
    // Format names are compared exactly; any unknown format, or none, means Texte.
    if (format == QLatin1String("montant") || format == QLatin1String("monnaie"))
        return Sorte::Montant;
    if (format == QLatin1String("entier"))
        return Sorte::Entier;
    if (format == QLatin1String("date"))
        return Sorte::Date;
    if (format == QLatin1String("dateheure"))
        return Sorte::DateHeure;
    return Sorte::Texte;
}

bool estNombre(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A date column as each engine gives it: a date type, or SQLite's ISO text.
bool estDate(const QVariant& v)
{
    // Text counts as a date only when the whole string is year-month-day, optionally followed by a
    // space or T and a time to the minute, with optional seconds and fraction.
    static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$)"));
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
        || (v.typeId() == QMetaType::QString && iso.match(v.toString()).hasMatch());
}

// A sheet name Excel accepts, unique in the workbook.
QString nomDeFeuille(QString nom, QSet<QString>& pris)
{
    static const QRegularExpression interdit(QStringLiteral(R"([\[\]:*?/\\])"));
    // Characters Excel refuses in sheet names become underscores; a name left empty becomes
    // "Feuille".
    nom.replace(interdit, QStringLiteral("_"));
    if (nom.isEmpty())
        nom = QStringLiteral("Feuille");
    QString unique = nom.left(31);
    // Names are compared lowercased because Excel treats sheet names case-insensitively. Example:
    // a second "Ventes" becomes "Ventes (2)". A 31-character name is cut to 27 characters before "
    // (2)", so the result stays within 31.
    for (int n = 2; pris.contains(unique.toLower()); ++n) {
        const QString suffixe = QStringLiteral(" (%1)").arg(n);
        unique = nom.left(31 - suffixe.size()) + suffixe;
    }
    pris.insert(unique.toLower());
    return unique;
}

class Classeur
{
public:
    // The encoded path is kept as a member because the close error message decodes it again later.
    Classeur(const ContenuClasseur& contenu, const QString& chemin, const Avancement& avancement)
        : m_contenu(contenu)
        , m_chemin(QFile::encodeName(chemin))
        , m_avancement(avancement)
    {
        // Constant memory: each row goes to disk once the next one starts.
        lxw_workbook_options options {};
        options.constant_memory = LXW_TRUE;
        m_classeur = workbook_new_opt(m_chemin.constData(), &options);
        if (!m_classeur)
            throw ERapport(QStringLiteral("Impossible de créer le classeur « %1 ».").arg(chemin));
        // Each format is created once per workbook and shared by every cell that uses it.
        m_gras = workbook_add_format(m_classeur);
        format_set_bold(m_gras);
        m_societe = workbook_add_format(m_classeur);
        format_set_bold(m_societe);
        format_set_font_size(m_societe, 14);
        m_montant = workbook_add_format(m_classeur);
        format_set_num_format(m_montant, "#,##0");
        m_entier = workbook_add_format(m_classeur);
        format_set_num_format(m_entier, "0");
        m_date = workbook_add_format(m_classeur);
        format_set_num_format(m_date, "dd/mm/yyyy");
        m_dateHeure = workbook_add_format(m_classeur);
        format_set_num_format(m_dateHeure, "dd/mm/yyyy hh:mm");
    }

    ~Classeur()
    {
        // Closes the workbook only when ecrire did not, as when an exception left it half written;
        // the caller then deletes the file.
        if (m_classeur)
            workbook_close(m_classeur);
    }
    Classeur(const Classeur&) = delete;
    Classeur& operator=(const Classeur&) = delete;

    qint64 ecrire()
    {
        for (const QString& jeu : m_contenu.jeux)
            ecrireJeu(jeu);
        // m_classeur is nulled before the close result is checked, so a failed close that throws
        // is not closed a second time by the destructor.
        const lxw_error erreur = workbook_close(std::exchange(m_classeur, nullptr));
        if (erreur != LXW_NO_ERROR)
            throw ERapport(QStringLiteral("Impossible d'écrire le classeur « %1 » : %2.")
                               .arg(QFile::decodeName(m_chemin), QString::fromUtf8(lxw_strerror(erreur))));
        // Only data rows are counted, not preambles, headers or "Aucune ligne".
        return m_lignes;
    }

private:
    void ecrireJeu(const QString& jeu)
    {
        nouvelleFeuille(jeu);
        bool vide = true;
        // The header is written on the first row because the column names arrive with the data. A
        // set without rows therefore never gets one.
        m_contenu.donnees->parcourir(jeu, [&](const JeuDonnees& donnees, const QVariantList& ligne) {
            if (vide) {
                entete(donnees.colonnes);
                vide = false;
            } else if (m_ligne > DERNIERE_LIGNE) {
                nouvelleFeuille(jeu);
                entete(donnees.colonnes);
            }
            for (qsizetype c = 0; c < ligne.size(); ++c)
                cellule(static_cast<lxw_col_t>(c), donnees.colonnes.value(c), ligne.at(c));
            ++m_ligne;
            if (++m_lignes % PAS_AVANCEMENT == 0 && m_avancement)
                m_avancement(static_cast<int>(m_lignes), 0);
        });
        // An empty set still has its sheet, with the preamble followed by "Aucune ligne" in place
        // of a header.
        if (vide)
            worksheet_write_string(m_feuille, m_ligne, 0, "Aucune ligne", nullptr);
    }

    void nouvelleFeuille(const QString& jeu)
    {
        m_feuille = workbook_add_worksheet(m_classeur, nomDeFeuille(jeu, m_noms).toUtf8().constData());
        m_ligne = 0;
        // The company goes on row 0, the title on row 1 and each parameter from row 2, followed by
        // one blank row. Example: two parameters fill rows 2 and 3, leave row 4 blank and put the
        // header on row 5.
        texte(0, m_contenu.societe, m_societe);
        m_ligne = 1;
        texte(0, m_contenu.titre, m_gras);
        m_ligne = 2;
        for (const auto& [nom, valeur] : m_contenu.parametres) {
            texte(0, nom, m_gras);
            texte(1, valeur, nullptr);
            ++m_ligne;
        }
        ++m_ligne;
        // Progress is also reported at each new sheet, with the count unchanged.
        if (m_avancement)
            m_avancement(static_cast<int>(m_lignes), 0);
    }

    void entete(const QStringList& colonnes)
    {
        for (qsizetype c = 0; c < colonnes.size(); ++c) {
            texte(static_cast<lxw_col_t>(c), colonnes.at(c), m_gras);
            const Sorte sorte = sorteDuFormat(m_contenu.formats.value(colonnes.at(c)));
            // Widths are set from the header: 17 for date-time columns and 14 for all others.
            worksheet_set_column(m_feuille, c, c, sorte == Sorte::DateHeure ? 17 : 14, nullptr);
        }
        // Freezes every row down to and including the header, so the header stays visible while
        // scrolling.
        worksheet_freeze_panes(m_feuille, m_ligne + 1, 0);
        ++m_ligne;
    }

    void texte(lxw_col_t colonne, const QString& valeur, lxw_format* format)
    {
        // An empty text writes no cell at all, leaving it blank.
        if (!valeur.isEmpty())
            worksheet_write_string(m_feuille, m_ligne, colonne, valeur.toUtf8().constData(), format);
    }

    void cellule(lxw_col_t colonne, const QString& champ, const QVariant& valeur)
    {
        // A null or invalid value leaves the cell empty.
        if (valeur.isNull() || !valeur.isValid())
            return;
        Sorte sorte = sorteDuFormat(m_contenu.formats.value(champ));
        // A format given in the layout wins. Otherwise a date-looking value is tested before a
        // number, so an ISO text never becomes a number.
        if (sorte == Sorte::Texte && estDate(valeur))
            sorte = Sorte::Date;
        else if (sorte == Sorte::Texte && estNombre(valeur))
            sorte = Sorte::Nombre;
        if (sorte == Sorte::Date || sorte == Sorte::DateHeure) {
            const colonne::JourHeure dt = colonne::jourHeure(valeur);
            // A value that yields no valid day falls through to the text written at the end.
            if (dt.jour.isValid()) {
                // A cell formatted only as a date still shows its time when that time is not
                // midnight.
                const bool heure = sorte == Sorte::DateHeure || dt.heure != QTime(0, 0);
                lxw_datetime d {dt.jour.year(),
                                dt.jour.month(),
                                dt.jour.day(),
                                dt.heure.hour(),
                                dt.heure.minute(),
                                static_cast<double>(dt.heure.second())};
                worksheet_write_datetime(m_feuille, m_ligne, colonne, &d, heure ? m_dateHeure : m_date);
                return;
            }
        } else if (sorte != Sorte::Texte) {
            bool nombre = estNombre(valeur);
            // A numeric value is used directly; text is trimmed and parsed, and a text that does
            // not parse falls back to a text cell.
            const double n = nombre ? valeur.toDouble() : valeur.toString().trimmed().toDouble(&nombre);
            if (nombre) {
                // Montant and Entier get their own formats; Nombre uses the default format.
                lxw_format* format = sorte == Sorte::Montant ? m_montant : sorte == Sorte::Entier ? m_entier : nullptr;
                worksheet_write_number(m_feuille, m_ligne, colonne, n, format);
                return;
            }
        }
        texte(colonne, colonne::texte(valeur), nullptr);
    }

    const ContenuClasseur& m_contenu;
    QByteArray m_chemin;
    const Avancement& m_avancement;
    lxw_workbook* m_classeur = nullptr;
    lxw_worksheet* m_feuille = nullptr;
    lxw_format* m_gras = nullptr;
    lxw_format* m_societe = nullptr;
    lxw_format* m_montant = nullptr;
    lxw_format* m_entier = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateHeure = nullptr;
    QSet<QString> m_noms;
    // m_ligne is the next row on the current sheet and restarts at each new sheet; m_lignes is
    // never reset.
    lxw_row_t m_ligne = 0;
    qint64 m_lignes = 0;
};

} // namespace

ContenuClasseur contenuClasseur(const DefinitionRapport& rapport,
                                std::shared_ptr<const DonneesRapport> donnees,
                                const QHash<QString, QString>& parametres)
{
    ContenuClasseur contenu;
    // A parameter missing from the hash gives an empty value, whose cell texte then leaves blank.
    contenu.societe = parametres.value(QStringLiteral("nom_entreprise"));
    contenu.titre = rapport.titre;
    for (const QString& nom : rapport.parametres)
        contenu.parametres.append({nom, parametres.value(nom)});
    for (const DefinitionDonnees& jeu : rapport.donnees)
        contenu.jeux << jeu.nom;
    contenu.formats = formatsDesChamps(rapport);
    contenu.donnees = std::move(donnees);
    return contenu;
}

qint64 enregistrerClasseur(const ContenuClasseur& contenu, const QString& chemin, const Avancement& avancement)
{
    try {
        qint64 lignes = 0;
        // The Classeur is a temporary, so every data set is read within this single
        // lecturesCoherentes call.
        contenu.donnees->lecturesCoherentes([&] { lignes = Classeur(contenu, chemin, avancement).ecrire(); });
        return lignes;
    } catch (...) {
        // The temporary Classeur is destroyed during unwinding, closing its workbook before the
        // file is removed. The exception is then rethrown, whether it came from the writing, the
        // data or the progress callback.
        QFile::remove(chemin);
        throw;
    }
}

} // namespace talvex::rapports
