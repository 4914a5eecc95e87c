/*
 * Turns an article report variant into a report request with its values and its "condition_report"
 * caption. demandeArticles only builds the request, so callers can inspect it, while
 * rapportArticles and rapportListeCategories run it for the current company. Every date limit is
 * built from the clock's today. The stock threshold and expiry limit are read as text from etat()
 * and converted here; when conversion fails, an exception is thrown before any report runs.
 */
#include "reports/rapportsarticles.h"

#include "core/errors.h"
#include "core/etat.h"
#include "core/horloge.h"
#include "core/montants.h"
#include "reports/moteurrapports.h"

#include <QLocale>

namespace talvex {

namespace {

// Each request runs for the company and data module that are current at the moment of the call.
void executer(const rapports::DemandeRapport& demande)
{
    rapports::executerRapport(demande, etat().societeCourante, TDataModule_TALVEX::courant());
}

// Parameter key used by every variant except Tous to carry the readable condition.
const QString CONDITION = QStringLiteral("condition_report");

} // namespace

rapports::DemandeRapport demandeArticles(VarianteArticles variante)
{
    using V = VarianteArticles;
    const QDate aujourdhui = horloge::maintenant().date();
    // Expired: an expiry date up to today, that is before tomorrow.
    const QVariant expire = valeur::jour(aujourdhui.addDays(1));
    switch (variante) {
    case V::Tous:
        return {QStringLiteral("Report_liste_articles"),
                {},
                {{QStringLiteral("utilisateur"), QLocale().toString(aujourdhui, QLocale::ShortFormat)}}};
    case V::ParCategorie:
    case V::ExpiresParCategorie:
        return {
            QStringLiteral("Report_art_par_categ"),
            {{QStringLiteral("expires"), variante == V::ExpiresParCategorie ? 1 : 0},
             {QStringLiteral("limite"), expire}},
            {{CONDITION,
              variante == V::ExpiresParCategorie ? QStringLiteral("liste des articles expirés par catégorie")
                                                 : QStringLiteral("liste de tous les articles tirés par catégorie")}}};
    case V::SousMinimum:
    case V::AuDessusMinimum:
    case V::SousSeuil:
    case V::AuDessusSeuil: {
        static const QString CONDITIONS[] = {
            QStringLiteral("Dont le stock actuel est inférieur au stock minimum"),
            QStringLiteral("Dont le stock actuel est supérieur au stock minimum"),
            QStringLiteral("Dont le stock actuel est inférieur à "),
            QStringLiteral("Dont le stock actuel est supérieur à "),
        };
        const bool surSeuil = variante == V::SousSeuil || variante == V::AuDessusSeuil;
        qint64 seuil = 0;
        // Only the threshold variants read seuilStock; the minimum variants send seuil 0, and text
        // that does not parse stops the run with EConvertError.
        if (surSeuil) {
            const auto lu = lireEntier(etat().seuilStock);
            if (!lu)
                throw EConvertError(QStringLiteral("« %1 » n'est pas une quantité valide.").arg(etat().seuilStock));
            seuil = *lu;
        }
        const int rang = static_cast<int>(variante);
        // The captions follow the enum order from SousMinimum: rang 3 maps to index 0 and
        // AuDessusSeuil (6) to index 3, so the four values must stay consecutive.
        QString condition = CONDITIONS[rang - static_cast<int>(V::SousMinimum)];
        if (surSeuil)
            condition += etat().seuilStock;
        return {QStringLiteral("Report_art_stock"),
                {{QStringLiteral("variante"), rang}, {QStringLiteral("seuil"), seuil}},
                {{CONDITION, condition}}};
    }
    case V::Expires:
        return {QStringLiteral("Report_art_date_exp"),
                {{QStringLiteral("limite"), expire}},
                {{CONDITION, QStringLiteral("Tous les articles périmés")}}};
    case V::ExpirantAvant: {
        // The limit must be written as two-digit day, two-digit month and four-digit year
        // separated by slashes; anything else is invalid and raises EConvertError.
        const QDate limite = QDate::fromString(etat().dateLimiteExpiration, QStringLiteral("dd/MM/yyyy"));
        if (!limite.isValid())
            throw EConvertError(QStringLiteral("« %1 » n'est pas une date valide.").arg(etat().dateLimiteExpiration));
        return {QStringLiteral("Report_art_date_exp"),
                {{QStringLiteral("limite"), valeur::jour(limite)}},
                {{CONDITION, QStringLiteral("La date d'expiration comparée au ") + etat().dateLimiteExpiration}}};
    }
    }
    // Only reached for a value outside the enum; the returned request has an empty report name.
    return {};
}

void rapportArticles(VarianteArticles variante)
{
    executer(demandeArticles(variante));
}

void rapportListeCategories()
{
    executer({QStringLiteral("Report_list_cat"), {}, {}});
}

} // namespace talvex
