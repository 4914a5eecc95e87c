#pragma once

// The catalogue's reports.
namespace talvex {

// The nine article reports of the report options:
// 1 every article ("Report_liste_articles"); 2 articles by category and 9 the expired
// ones by category ("Report_art_par_categ"); 3 / 4 stock at or below / above the
// minimum, 5 / 6 at or below / above seuilStock ("Report_art_stock"); 7 expired articles
// and 8 those expiring before dateLimiteExpiration ("Report_art_date_exp").
void rapportArticles(int variante);

// The list of categories ("Report_list_cat").
void rapportListeCategories();

} // namespace talvex
