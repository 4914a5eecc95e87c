#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace talvex {

// Creates the catalogue's windows under the main window, in start-up order: the category
// editor, the article list, the article editor, the article search and the article
// report options.
void creerFenetresCatalogue(QWidget& principale);

// "Articles" › "Gestion d'articles": reads the catalogue again and shows the article list.
void ouvrirArticles(QWidget& principale);
// "Articles" › "Gestion des Catégories".
void ouvrirCategories(QWidget& principale);
// "Etats" › "Articles": the article report options.
void ouvrirOptionsArticles(QWidget& principale);
// "Outils" › "Code Barre des articles": the bar-code sheet of the catalogue.
void imprimerCodesBarres(QWidget& principale);

// The supply window's "Article" button: the article editor, modal, for a new article.
// Returns the code of the article written, or none when the user gave up.
std::optional<QString> creerArticleDepuisApprov(QWidget& demandeur);

// "Les Rentrées" (supplies received) and "Les sorties" (sales) of one article: the article
// list hands the request and the article's code to the period window of the reports, which
// the program installs here. Without one the two entries are disabled.
enum class DemandeArticle { Rentrees, Sorties };
using OuvreurPeriodeArticle
    = std::function<void(QWidget& demandeur, DemandeArticle demande, const QString& codeArticle)>;
void installerPeriodeArticle(OuvreurPeriodeArticle ouvreur);
const OuvreurPeriodeArticle& periodeArticle();

} // namespace talvex
