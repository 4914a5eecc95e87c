#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <optional>

// How the program shows and reads amounts of FCFA, prices and quantities. Whatever it writes
// into a field reads back as the same value: whole amounts keep their look ("12.500FCFA",
// "12 500"), prices that may hold decimals are written with the decimal comma ("1,125").
namespace talvex {

// The largest unit price, and the largest amount of one line (quantity x unit price), that
// the program takes (FCFA); the largest quantity of one line; the decimals a price keeps.
// A line then stays below 10^15 ten-thousandths of FCFA, within the 2^53 that both engines
// count exactly, so the sums per day (whole ten-thousandths) hold thousands of such lines
// a day without leaving whole numbers.
constexpr double MONTANT_MAX = 99'999'999'999.0;
constexpr qint32 QUANTITE_MAX = 999'999;
constexpr int DECIMALES_MAX = 4;

// Whether a line of `quantite` at `prix` keeps within those bounds.
enum class Borne { Ok, PrixTropGrand, QuantiteTropGrande, MontantTropGrand };
Borne verifierBorne(qint64 quantite, double prix);

// A sale price as the cart uses it: rounded to a whole number, halves away from zero
// (1250.5 gives 1251, -2.5 gives -3).
double arrondirPrix(double prix);

// The mask "#": the value rounded to a whole number, without separators; nothing for zero.
QString texteEntier(double valeur);

// The mask "#,": the same, with `separateur` between groups of three digits
// (12500 with a blank gives "12 500"); nothing for zero.
QString texteGroupe(double valeur, QChar separateur);

// The running total of a sale: "12.500FCFA " for 12500, "FCFA " for zero.
QString texteTotalVente(double total);

// A price or an amount as the program writes it into a field (and reads it back with
// lireMontant): rounded to DECIMALES_MAX decimals, its shortest form, no grouping, the
// decimal comma ("1,125", "12500", "0,5", "0").
QString texteMontant(double valeur);

// An amount typed in any amount field. Blanks around it and a trailing "FCFA" are dropped.
// The comma starts the decimals (at most DECIMALES_MAX); a point or a blank (no-break ones
// too) separates thousands, one and the same separator before exact groups of three digits
// ("12.500", "1 250 000", "12.500,25"); a point followed by one or two digits only, at the
// end, starts decimals too ("1500.5"). No sign: "-5" and "+5" do not read. An empty text is
// 0; anything else gives none.
std::optional<double> lireMontant(const QString& texte);

// The same, raising EConvertError with a French message when the text does not read.
double montantSaisi(const QString& texte);

// A whole number typed in a number field: digits only once trimmed (no sign, no blank
// inside), within qint64; none otherwise.
std::optional<qint64> lireEntier(const QString& texte);

} // namespace talvex
