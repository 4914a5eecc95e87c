#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The windows of receiving supplies, as the program opens them.
namespace talvex {

// The supply window's "Article" button: creates a new article from the window `demandeur`
// and gives its code, or none when the user gave up. The catalogue brings it (the opener
// hands it over), so that receiving supplies needs no catalogue window of its own.
using CreationArticle = std::function<std::optional<QString>(QWidget& demandeur)>;

// Creates the windows of receiving supplies under the main window, in start-up order: the
// supply window, the quantity pop-up and the article picker (shared with selling), and
// the confirmation (each one only when it is not there yet). Without `creerArticle` the
// "Article" button does nothing.
void creerFenetresApprov(QWidget& principale, CreationArticle creerArticle = {});

// "Gestion d'Approvisionnements" › "Nouveau": shows the supply window modally.
void ouvrirApprov(QWidget& principale);

} // namespace talvex
