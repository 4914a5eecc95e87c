#pragma once

#include "core/grilles.h"

#include <QString>
#include <QVariantList>

#include <map>
#include <optional>
#include <vector>

namespace talvex {

class TDataModule_TALVEX;

// Every article of the catalogue in code order, as the article list shows it. Only the
// number of articles is read on opening; the rows are read a page at a time when the view
// draws them (following the page beside when there is one, so that scrolling reads along
// the key), and pages far from the view are forgotten.
class TModeleCatalogue : public TModeleGrille
{
    Q_OBJECT

public:
    enum Colonne {
        Code,
        Nom,
        Description,
        Categorie,
        PrixAchat,
        PrixVente,
        Stock,
        StockMin,
        DateFab,
        DateExp,
        NombreColonnes
    };
    static constexpr int TAILLE_PAGE = 128;

    explicit TModeleCatalogue(QObject* parent = nullptr);
    TModeleCatalogue(TDataModule_TALVEX& module, QObject* parent = nullptr);

    // Reads the number of articles again and forgets every row read.
    void ouvrir();

    QString texte(int ligne, int colonne) const override;
    // The article code of a row ("" outside the table).
    QString code(int ligne) const;
    // The row of the article with that code, or of the first one after it; -1 when none.
    int ligneDuCode(qint64 code) const;

    // Which column the search looks in, and how the word must sit in it.
    enum class Champ { Code, Nom, Description };
    enum class Comparaison { Commencant, Contenant, Coincidant };
    // The row of the first article, in code order, whose column begins with, contains or
    // equals the word, letters a to z compared without regard to case and every other
    // character as typed; -1 when none does.
    int rechercher(Champ champ, Comparaison comparaison, const QString& mot) const;

protected:
    int nombreRangees() const override { return m_nombre; }

private:
    struct Ligne
    {
        qint64 numero = 0;
        QStringList cellules;
    };
    using Page = std::vector<Ligne>;

    const Page& page(int numero) const;
    Page lirePage(int numero) const;
    Page lire(const QString& fin, const QVariantList& valeurs) const;
    std::optional<qint64> premierCode(Champ champ, Comparaison comparaison, const QString& mot) const;

    TDataModule_TALVEX& m_module;
    int m_nombre = 0;
    mutable std::map<int, Page> m_pages;
};

} // namespace talvex
