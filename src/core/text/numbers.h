#pragma once
// Numbers as text: the regional decimal separator, rounding halves to the even
// neighbour, and the short text form of single-precision numbers.
#include <QLocale>
#include <QString>
#include <optional>

namespace kx::text {

// Tochka is the user's decimal separator, neTochka the other one.
struct DecimalSeparator {
    QChar Tochka = u'.';
    QChar neTochka = u',';
};

// Formats 2.5 in the locale's number format: a "." in the result means the
// point is the separator, anything else means the comma.
DecimalSeparator separatorOf(const QLocale& locale);

// Replaces neTochka by Tochka; fields of one character are left alone.
QString normaliseSeparator(const QString& field, DecimalSeparator separator);

// Converts a field that was written with either separator. Blanks around the
// number are allowed; anything else around it makes the field unreadable.
std::optional<float> toSingle(const QString& field, DecimalSeparator separator);
std::optional<int> toInteger(const QString& field);

// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);
// Rounds to the given number of decimals, halves to the even neighbour.
double roundHalfEven(double value, int decimals);

// The shortest text of a single-precision number: at most seven significant
// digits, no trailing zeros, the user's decimal separator ("85,3", "2", "0,5").
QString singleText(float value, DecimalSeparator separator);

// A number rounded to the given decimals, always showing them ("85,3").
QString fixedText(double value, int decimals, DecimalSeparator separator);

} // namespace kx::text
