/*
 * Formats values for report text and fills text models, in which each mark {name} or {name|format}
 * is replaced by a value and written in the chosen format. verifierModele checks only the shape of
 * the marks and is used when the project is read. remplirModele gets each name's value from a
 * resolver at print time and throws on a name the resolver does not know. Numbers are rounded to
 * whole units and grouped by threes with non-breaking spaces.
 */
#include "reports/modeles.h"

#include "core/datamodule.h"
#include "reports/projetrapports.h"

#include <QRegularExpression>

#include <cmath>

namespace talvex::rapports {

namespace {

constexpr QChar ESPACE_INSECABLE(0x00A0);

// Captures a name (no braces or bar) and an optional format after a bar. For "{total | montant}"
// the captures are "total " and " montant", which callers trim. A lone brace matches nothing and
// stays in the text as written.
const QRegularExpression& expressionMarque()
{
    static const QRegularExpression e(QStringLiteral(R"(\{([^{}|]*)(?:\|([^{}]*))?\})"));
    return e;
}

// Inserts a separator every three digits working from the right, so the positions still to be used
// stay valid. For 1234567 it inserts at 4 and then at 1, giving "1 234 567". The sign is put back
// in front afterwards.
QString grouper(qint64 nombre)
{
    const bool negatif = nombre < 0;
    QString chiffres = QString::number(negatif ? -nombre : nombre);
    for (qsizetype i = chiffres.size() - 3; i > 0; i -= 3)
        chiffres.insert(i, ESPACE_INSECABLE);
    return negatif ? QLatin1Char('-') + chiffres : chiffres;
}

// Rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN and infinities give 0.
qint64 arrondi(double valeur)
{
    return std::isfinite(valeur) ? std::llround(valeur) : 0;
}

} // namespace

QString formaterMontant(double montant)
{
    return grouper(arrondi(montant));
}

QString formaterMonnaie(double montant)
{
    return formaterMontant(montant) + ESPACE_INSECABLE + QStringLiteral("FCFA");
}

bool formatConnu(const QString& format)
{
    static const QStringList formats = {QStringLiteral("texte"),
                                        QStringLiteral("entier"),
                                        QStringLiteral("montant"),
                                        QStringLiteral("monnaie"),
                                        QStringLiteral("date"),
                                        QStringLiteral("dateheure"),
                                        QStringLiteral("majuscules")};
    return format.isEmpty() || formats.contains(format);
}

// A null or invalid value gives empty text whatever the format. An empty format falls through to
// plain text.
QString formaterValeur(const QVariant& valeur, const QString& format)
{
    if (valeur.isNull() || !valeur.isValid())
        return {};
    if (format == QLatin1String("entier"))
        return grouper(colonne::entier(valeur));
    if (format == QLatin1String("montant"))
        return formaterMontant(colonne::reel(valeur));
    if (format == QLatin1String("monnaie"))
        return formaterMonnaie(colonne::reel(valeur));
    if (format == QLatin1String("date"))
        return colonne::jourHeure(valeur).jour.toString(QStringLiteral("dd/MM/yyyy"));
    if (format == QLatin1String("dateheure")) {
        const colonne::JourHeure h = colonne::jourHeure(valeur);
        // With no valid day the result is empty text rather than a time on its own.
        return h.jour.isValid()
            ? h.jour.toString(QStringLiteral("dd/MM/yyyy ")) + h.heure.toString(QStringLiteral("HH:mm"))
            : QString();
    }
    if (format == QLatin1String("majuscules"))
        return colonne::texte(valeur).toUpper();
    return colonne::texte(valeur);
}

void verifierModele(const QString& modele)
{
    auto it = expressionMarque().globalMatch(modele);
    while (it.hasNext()) {
        const auto marque = it.next();
        const QString nom = marque.captured(1).trimmed();
        const QString format = marque.captured(2).trimmed();
        if (nom.isEmpty())
            throw ERapport(QStringLiteral("Marque sans nom dans le texte « %1 ».").arg(modele));
        if (!formatConnu(format))
            throw ERapport(QStringLiteral("Format « %1 » inconnu dans le texte « %2 ».").arg(format, modele));
    }
}

// Copies the text between marks unchanged and puts each mark's formatted value in its place; suite
// is where the next uncopied text starts. For "Total {t|montant}" with t = 1500.4 the result is
// "Total 1 500".
QString remplirModele(const QString& modele, const Resolveur& resoudre)
{
    QString resultat;
    qsizetype suite = 0;
    auto it = expressionMarque().globalMatch(modele);
    while (it.hasNext()) {
        const auto marque = it.next();
        const QString nom = marque.captured(1).trimmed();
        const std::optional<QVariant> valeur = resoudre(nom);
        if (!valeur)
            throw ERapport(
                QStringLiteral("« %1 » n'est ni un paramètre ni un champ connu ici (texte « %2 »).").arg(nom, modele));
        resultat += modele.mid(suite, marque.capturedStart() - suite);
        resultat += formaterValeur(*valeur, marque.captured(2).trimmed());
        suite = marque.capturedEnd();
    }
    resultat += modele.mid(suite);
    return resultat;
}

} // namespace talvex::rapports
