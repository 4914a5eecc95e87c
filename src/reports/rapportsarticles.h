#pragma once

// The catalogue's reports.
namespace talvex {

namespace rapports {
struct DemandeRapport;
}

// The nine article reports of the report options, numbered as the report runs take them.
enum class VarianteArticles {
    // "Report_liste_articles".
    Tous = 1,
    // "Report_art_par_categ": every article, or the expired ones.
    ParCategorie = 2,
    ExpiresParCategorie = 9,
    // "Report_art_stock": at or below / above the minimum, at or below / above seuilStock.
    SousMinimum = 3,
    AuDessusMinimum = 4,
    SousSeuil = 5,
    AuDessusSeuil = 6,
    // "Report_art_date_exp": expired, or expiring by dateLimiteExpiration.
    Expires = 7,
    ExpirantAvant = 8,
};

// Runs one of them, to the preview.
void rapportArticles(VarianteArticles variante);
// What it runs: the report with its values and parameters, for today (horloge), the
// threshold seuilStock and the limit dateLimiteExpiration. A threshold or limit that does
// not read raises EConvertError.
rapports::DemandeRapport demandeArticles(VarianteArticles variante);

// The list of categories ("Report_list_cat").
void rapportListeCategories();

} // namespace talvex
