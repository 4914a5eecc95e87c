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
    if (arrondi == 0 || !std::isfinite(arrondi))
        return {};
    return QString::number(arrondi, 'f', 0);
}

} // namespace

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
    for (int i = texte.size() - 3; i > debut; i -= 3)
        texte.insert(i, separateur);
    return texte;
}

QString texteTotalVente(double total)
{
    return texteGroupe(total, QLatin1Char('.')) + QStringLiteral("FCFA ");
}

QString texteGeneral(double valeur)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(valeur, 'g', 15);
}

std::optional<double> lireMontant(const QString& texte)
{
    static const QRegularExpression BLANCS(QStringLiteral("[\\s\\x{00A0}\\x{2007}\\x{2009}\\x{202F}]"));
    static const QRegularExpression MONNAIE(QStringLiteral("FCFA$"), QRegularExpression::CaseInsensitiveOption);
    // Thousands: a first group of 1 to 3 digits not starting with 0, then groups of three
    // after one and the same separator; a fraction may follow after the other separator.
    static const QRegularExpression GROUPES(
        QStringLiteral("^(-?)([1-9]\\d{0,2}(?:([.,])\\d{3})(?:\\3\\d{3})*)(?:(?!\\3)[.,](\\d+))?$"));
    static const QRegularExpression SIMPLE(QStringLiteral("^(-?)(\\d*)(?:[.,](\\d*))?$"));
    QString t = texte;
    t.remove(BLANCS);
    t.remove(MONNAIE);
    if (t.isEmpty())
        return 0.0;
    QString entier;
    QString fraction;
    QString signe;
    if (const auto g = GROUPES.match(t); g.hasMatch()) {
        signe = g.captured(1);
        entier = g.captured(2).remove(g.captured(3));
        fraction = g.captured(4);
    } else if (const auto s = SIMPLE.match(t); s.hasMatch() && !(s.captured(2) + s.captured(3)).isEmpty()) {
        signe = s.captured(1);
        entier = s.captured(2);
        fraction = s.captured(3);
    } else {
        return std::nullopt;
    }
    bool ok = false;
    const QString nombre = signe + (entier.isEmpty() ? QStringLiteral("0") : entier)
        + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    const double valeur = QLocale::c().toDouble(nombre, &ok);
    if (!ok || !std::isfinite(valeur))
        return std::nullopt;
    return valeur;
}

double montantSaisi(const QString& texte)
{
    const auto valeur = lireMontant(texte);
    if (!valeur)
        throw EConvertError(
            QStringLiteral("« %1 » n'est pas un montant valide : tapez le montant en chiffres.").arg(texte.trimmed()));
    return *valeur;
}

} // namespace talvex
