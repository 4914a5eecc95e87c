#pragma once

#include "core/corrections.h"

#include <QString>

namespace talvex {

// Where a kind of recorded movement lives: its table with its key, date, user and total,
// and its lines' table with their key, quantity and unit price (the lines refer to their
// sale or supply by a column named as its key).
struct TablesMouvement
{
    QString table;
    QString cle;
    QString date;
    QString utilisateur;
    QString montant;
    QString lignes;
    QString id;
    QString quantite;
    QString prix;
};

inline const TablesMouvement& tablesMouvement(GenreMouvement genre)
{
    static const TablesMouvement VENTE {QStringLiteral("tb_vente"),
                                        QStringLiteral("codevente"),
                                        QStringLiteral("datevente"),
                                        QStringLiteral("codeutilisateur"),
                                        QStringLiteral("montant"),
                                        QStringLiteral("tb_detailvente_art"),
                                        QStringLiteral("id"),
                                        QStringLiteral("cantart"),
                                        QStringLiteral("prixventeunitaire")};
    static const TablesMouvement APPROVISIONNEMENT {QStringLiteral("tb_approvisionnement"),
                                                    QStringLiteral("codeapprov"),
                                                    QStringLiteral("dateapprov"),
                                                    QStringLiteral("codeutilsateur"),
                                                    QStringLiteral("moutantapprov"),
                                                    QStringLiteral("tb_detailapprov_art"),
                                                    QStringLiteral("ID"),
                                                    QStringLiteral("cantapprov"),
                                                    QStringLiteral("prixachatunitaire")};
    return genre == GenreMouvement::Vente ? VENTE : APPROVISIONNEMENT;
}

} // namespace talvex
