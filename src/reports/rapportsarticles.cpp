#include "reports/rapportsarticles.h"

#include "core/errors.h"
#include "core/etat.h"
#include "core/horloge.h"
#include "reports/moteurrapports.h"

#include <QLocale>

namespace talvex {

namespace {

void executer(const QString& rapport, const QVariantHash& valeurs, const QHash<QString, QString>& parametres)
{
    rapports::executerRapport({rapport, valeurs, parametres}, etat().societeCourante, TDataModule_TALVEX::courant());
}

const QString CONDITION = QStringLiteral("condition_report");

} // namespace

void rapportArticles(int variante)
{
    const QDate aujourdhui = horloge::maintenant().date();
    // Expired: an expiry date up to today, that is before tomorrow.
    const QVariant expire = valeur::jour(aujourdhui.addDays(1));
    switch (variante) {
    case 1:
        executer(QStringLiteral("Report_liste_articles"),
                 {},
                 {{QStringLiteral("utilisateur"), QLocale().toString(aujourdhui, QLocale::ShortFormat)}});
        break;
    case 2:
    case 9:
        executer(QStringLiteral("Report_art_par_categ"),
                 {{QStringLiteral("expires"), variante == 9 ? 1 : 0}, {QStringLiteral("limite"), expire}},
                 {{CONDITION,
                   variante == 9 ? QStringLiteral("liste des articles expirés par catégorie")
                                 : QStringLiteral("liste de tous les articles tirés par catégorie")}});
        break;
    case 3:
    case 4:
    case 5:
    case 6: {
        static const QString CONDITIONS[] = {
            QStringLiteral("Dont le stock actuel est inférieur au stock minimum"),
            QStringLiteral("Dont le stock actuel est supérieur au stock minimum"),
            QStringLiteral("Dont le stock actuel est inférieur à "),
            QStringLiteral("Dont le stock actuel est supérieur à "),
        };
        qint64 seuil = 0;
        if (variante >= 5) {
            bool ok = false;
            seuil = etat().seuilStock.trimmed().toLongLong(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("« %1 » n'est pas une quantité valide.").arg(etat().seuilStock));
        }
        QString condition = CONDITIONS[variante - 3];
        if (variante >= 5)
            condition += etat().seuilStock;
        executer(QStringLiteral("Report_art_stock"),
                 {{QStringLiteral("variante"), variante}, {QStringLiteral("seuil"), seuil}},
                 {{CONDITION, condition}});
        break;
    }
    case 7:
        executer(QStringLiteral("Report_art_date_exp"),
                 {{QStringLiteral("limite"), expire}},
                 {{CONDITION, QStringLiteral("Tous les articles périmés")}});
        break;
    case 8: {
        const QDate limite = QDate::fromString(etat().dateLimiteExpiration, QStringLiteral("dd/MM/yyyy"));
        if (!limite.isValid())
            throw EConvertError(QStringLiteral("« %1 » n'est pas une date valide.").arg(etat().dateLimiteExpiration));
        executer(QStringLiteral("Report_art_date_exp"),
                 {{QStringLiteral("limite"), valeur::jour(limite)}},
                 {{CONDITION, QStringLiteral("La date d'expiration comparée au ") + etat().dateLimiteExpiration}});
        break;
    }
    default:
        break;
    }
}

void rapportListeCategories()
{
    executer(QStringLiteral("Report_list_cat"), {}, {});
}

} // namespace talvex
