/*
 * Reads and writes numbers in fields whose decimal separator depends on the user's locale.
 * separatorOf finds the pair once. toSingle brings either separator to the C locale's point before
 * converting. singleText and fixedText write results back with the user's separator. Rounding goes
 * through std::nearbyint, so it follows the floating-point environment's current rounding mode.
 */
#include "core/text/numbers.h"

#include <cfenv>
#include <cmath>

namespace kx::text {

DecimalSeparator separatorOf(const QLocale& locale) {
    if (locale.toString(2.5).contains(u'.'))
        return {u'.', u','};
    return {u',', u'.'};
}

QString normaliseSeparator(const QString& field, DecimalSeparator separator) {
    if (field.size() <= 1)
        return field;
    QString result = field;
    result.replace(separator.neTochka, separator.Tochka);
    return result;
}

std::optional<float> toSingle(const QString& field, DecimalSeparator separator) {
    QString plain = normaliseSeparator(field.trimmed(), separator);
    if (plain.isEmpty())
        return std::nullopt;
    // Convert through the C locale so the machine's own settings never decide.
    plain.replace(separator.Tochka, u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // The 3.4e38 bound keeps the cast to float within its range; NaN, infinities and larger values
    // all give nullopt.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 3.4e38)
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<int> toInteger(const QString& field) {
    bool ok = false;
    // toInt fails on an empty field, on any other character around the digits and on values
    // outside int, so each of these gives nullopt.
    const int value = field.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

double roundHalfEven(double value) {
    return std::nearbyint(value); // the default rounding mode takes halves to even
}

double roundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Example: 0.125 with 2 decimals scales to the exact 12.5, which rounds to the even 12, giving
    // 0.12.
    return roundHalfEven(value * scale) / scale;
}

QString singleText(float value, DecimalSeparator separator) {
    // Negative zero also compares equal here, so it too is written as "0".
    if (value == 0.0f)
        return QStringLiteral("0");
    QString result = QString::number(static_cast<double>(value), 'g', 7);
    // Example: 1e10f prints as "1e+10" and is written "1E+10".
    if (result.contains(u'e')) {
        result.replace(QStringLiteral("e+"), QStringLiteral("E+"))
            .replace(QStringLiteral("e-"), QStringLiteral("E-"));
    }
    result.replace(u'.', separator.Tochka);
    return result;
}

QString fixedText(double value, int decimals, DecimalSeparator separator) {
    QString result = QString::number(roundHalfEven(value, decimals), 'f', decimals);
    result.replace(u'.', separator.Tochka);
    return result;
}

} // namespace kx::text
