/*
 * Converts amounts between numbers and the texts the program shows and reads. The text writers
 * (texteEntier, texteGroupe, texteTotalVente) share chiffres, which rounds to a whole number and
 * drops zero. texteMontant writes at most DECIMALES_MAX decimals with a comma, a form that
 * lireMontant reads back. lireMontant tries grouped thousands first, then plain digits, then a
 * point before one or two decimals, and builds the number through valeur. verifierBorne checks a
 * line against the bounds declared with these functions.
 */
#include "core/montants.h"

#include "core/errors.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace talvex {

namespace {

// The digits of a value rounded to a whole number, with its sign; empty for zero.
QString chiffres(double valeur)
{
    const double arrondi = std::round(valeur);
    // A value that rounds to zero, -0.4 included, gives an empty text, so "-0" never appears.
    if (arrondi == 0 || !std::isfinite(arrondi))
        return {};
    return QString::number(arrondi, 'f', 0);
}

// The value of a whole part and its decimals as typed (digits only).
std::optional<double> valeur(const QString& entier, const QString& decimales)
{
    // The number is assembled with a point and read with the C locale, whatever the user's locale;
    // an empty whole part becomes "0", so ",5" reads as 0.5.
    const QString nombre = (entier.isEmpty() ? QStringLiteral("0") : entier)
        + (decimales.isEmpty() ? QString() : QLatin1Char('.') + decimales);
    bool ok = false;
    const double v = QLocale::c().toDouble(nombre, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

Borne verifierBorne(qint64 quantite, double prix)
{
    if (quantite > QUANTITE_MAX)
        return Borne::QuantiteTropGrande;
    // The negated test also refuses NaN, which fails every comparison.
    if (!(prix <= MONTANT_MAX))
        return Borne::PrixTropGrand;
    // In whole ten-thousandths, as the sums of the day count a line: exact at the bound.
    constexpr qint64 LIGNE_MAX = static_cast<qint64>(MONTANT_MAX) * 10'000;
    // prix is at most MONTANT_MAX here, so prix x 10'000 stays below 10^15 and fits in qint64.
    const qint64 prixDixMilliemes = std::llround(prix * 10'000);
    // The test divides instead of multiplying, so it cannot overflow: quantity 3 at 40'000'000'000
    // gives 4x10^14 ten-thousandths, above LIGNE_MAX / 3 = 333'333'333'330'000, so the line is
    // refused. A quantity of 0 or less skips this test.
    if (quantite > 0 && prixDixMilliemes > LIGNE_MAX / quantite)
        return Borne::MontantTropGrand;
    return Borne::Ok;
}

double arrondirPrix(double prix)
{
    return std::isfinite(prix) ? std::round(prix) : 0.0;
}

QString texteEntier(double valeur)
{
    return chiffres(valeur);
}

QString texteGroupe(double valeur, QChar separateur)
{
    QString texte = chiffres(valeur);
    const int debut = texte.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Separators go in from the right, every three digits, and stop before the sign: "-125000"
    // gets one at index 4 ("-125 000") and none after the minus.
    for (int i = texte.size() - 3; i > debut; i -= 3)
        texte.insert(i, separateur);
    return texte;
}

QString texteTotalVente(double total)
{
    return texteGroupe(total, QLatin1Char('.')) + QStringLiteral("FCFA ");
}

QString texteMontant(double valeur)
{
    if (!std::isfinite(valeur))
        return {};
    QString texte = QString::number(valeur, 'f', DECIMALES_MAX);
    // 1.125 is written "1.1250"; trailing zeros and then a lone point are removed, so 12500 gives
    // "12500" and 0.5 gives "0,5".
    while (texte.endsWith(QLatin1Char('0')))
        texte.chop(1);
    if (texte.endsWith(QLatin1Char('.')))
        texte.chop(1);
    // A tiny negative value is written "-0.0000" and is stripped down to "-0".
    if (texte == QLatin1String("-0"))
        texte = QStringLiteral("0");
    return texte.replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> lireMontant(const QString& texte)
{
    // Thousands: a first group of 1 to 3 digits not starting with 0, then groups of three,
    // all after points or all after blanks; decimals after a comma.
    static const QString DECIMALES = QStringLiteral("(?:,(\\d{1,%1}))?$").arg(DECIMALES_MAX);
    static const QRegularExpression GROUPES[] = {
        QRegularExpression(QStringLiteral("^([1-9]\\d{0,2}(?:\\.\\d{3})+)") + DECIMALES),
        QRegularExpression(QStringLiteral("^([1-9]\\d{0,2}(?:[ \\x{00A0}\\x{2007}\\x{2009}\\x{202F}]\\d{3})+)")
                           + DECIMALES),
    };
    static const QRegularExpression SIMPLE(QStringLiteral("^(\\d*)") + DECIMALES);
    static const QRegularExpression POINT_DECIMAL(QStringLiteral("^(\\d+)\\.(\\d{1,2})$"));
    static const QRegularExpression MONNAIE(QStringLiteral("FCFA$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression NON_CHIFFRES(QStringLiteral("\\D"));
    QString t = texte.trimmed();
    // A trailing currency word is removed whatever its case, and the text is trimmed again, so
    // "12.500 FCFA" reads like "12.500".
    t.remove(MONNAIE);
    t = t.trimmed();
    if (t.isEmpty())
        return 0.0;
    for (const QRegularExpression& groupes : GROUPES) {
        if (const auto g = groupes.match(t); g.hasMatch())
            return valeur(g.captured(1).remove(NON_CHIFFRES), g.captured(2));
    }
    if (const auto s = SIMPLE.match(t); s.hasMatch() && !(s.captured(1) + s.captured(2)).isEmpty())
        return valeur(s.captured(1), s.captured(2));
    // Tried last: "12.500" has already matched as thousands, so a point counts as decimal only
    // before one or two digits ("1500.5").
    if (const auto p = POINT_DECIMAL.match(t); p.hasMatch())
        return valeur(p.captured(1), p.captured(2));
    return std::nullopt;
}

double montantSaisi(const QString& texte)
{
    const auto valeur = lireMontant(texte);
    if (!valeur)
        throw EConvertError(
            QStringLiteral("« %1 » n'est pas un montant valide : tapez le montant en chiffres.").arg(texte.trimmed()));
    return *valeur;
}

std::optional<qint64> lireEntier(const QString& texte)
{
    // At most 18 digits keeps the value below 10^18, within qint64, so toLongLong cannot fail
    // after the match.
    static const QRegularExpression CHIFFRES(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = texte.trimmed();
    if (!CHIFFRES.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

} // namespace talvex
