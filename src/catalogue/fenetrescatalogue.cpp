/*
 * Routes the catalogue's menu entries to dialogs fetched with fenetrePartagee under the given
 * widget, and keeps the callback that opens the reports' period window for one article. The
 * callback sits in a function-local static: installerPeriodeArticle replaces it and periodeArticle
 * hands out a reference that stays empty until something is installed.
 */
#include "catalogue/fenetrescatalogue.h"

#include "catalogue/formactcategorie.h"
#include "catalogue/formarticles.h"
#include "catalogue/formfindarticle.h"
#include "catalogue/forminsertarticles.h"
#include "catalogue/formoptionart.h"
#include "kit/controles.h"
#include "kit/fenetres.h"
#include "kit/grilles.h"
#include "reports/feuillecodesbarres.h"

namespace talvex {

namespace {

OuvreurPeriodeArticle& ouvreurPeriode()
{
    // A function-local static is built on its first call, so installing or reading the callback
    // never depends on the order in which globals are initialised.
    static OuvreurPeriodeArticle ouvreur;
    return ouvreur;
}

} // namespace

void creerFenetresCatalogue(QWidget& principale)
{
    fenetrePartagee<TFormActCategorie>(principale);
    fenetrePartagee<TForm_Articles>(principale);
    fenetrePartagee<TForm_insertArticles>(principale);
    fenetrePartagee<TForm_Find_Article>(principale);
    fenetrePartagee<TForm_option_art>(principale);
}

void ouvrirArticles(QWidget& principale)
{
    // The catalogue is read again on every opening, so the list shows changes made in other
    // windows.
    auto& articles = fenetrePartagee<TForm_Articles>(principale);
    articles.rafraichir();
    articles.exec();
}

void ouvrirCategories(QWidget& principale)
{
    fenetrePartagee<TFormActCategorie>(principale).exec();
}

void ouvrirOptionsArticles(QWidget& principale)
{
    fenetrePartagee<TForm_option_art>(principale).exec();
}

void imprimerCodesBarres(QWidget& principale)
{
    rapportCodesBarres(&principale);
}

std::optional<QString> creerArticleDepuisApprov(QWidget& demandeur)
{
    auto& editeur = fenetrePartagee<TForm_insertArticles>(demandeur);
    editeur.Load_Categorie();
    editeur.Load_forme(TForm_insertArticles::NouveauDepuisApprov);
    // codeEnregistre is read only when the editor was accepted; cancelling returns no code.
    if (editeur.exec() != QDialog::Accepted)
        return std::nullopt;
    return editeur.codeEnregistre();
}

void installerPeriodeArticle(OuvreurPeriodeArticle ouvreur)
{
    // Moved in, so the previous callback is dropped and later periodeArticle calls see the new
    // one.
    ouvreurPeriode() = std::move(ouvreur);
}

const OuvreurPeriodeArticle& periodeArticle()
{
    return ouvreurPeriode();
}

} // namespace talvex
