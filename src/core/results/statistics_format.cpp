/*
 * Reads and writes statistics files as bytes. parseStatistics splits the lines, decides the form
 * from the first one, then takes data lines through parseStatisticsLine until one fails or maxRows
 * are read; composeStatistics writes the plain form with meanDigits.
 */
#include "core/results/statistics_format.h"

#include "core/cipher/line_cipher.h"
#include "core/text/codec.h"
#include "core/text/datetime.h"

#include <algorithm>
#include <cmath>

namespace kx::results {
namespace {

// Lines end with CR LF; a lone CR or LF is taken as a line end as well.
std::vector<QByteArrayView> splitLines(QByteArrayView bytes) {
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        // Each CR, LF or CR LF ends a line, so "a\r\nb\nc" gives three lines; an empty line
        // between two line ends is kept as an empty view.
        lines.push_back(bytes.sliced(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.sliced(start));
    return lines;
}

std::int16_t countFrom(float value) {
    // Rounded half to even and clamped into 0..32767: a count of 40000 is stored as 32767, a
    // negative one as 0.
    const double rounded = text::roundHalfEven(static_cast<double>(value));
    return static_cast<std::int16_t>(std::clamp(rounded, 0.0, double(maxStatisticsCount)));
}

std::optional<float> meanFrom(const QString& text, StatisticsForm form,
                              text::DecimalSeparator separator) {
    if (!text::toSingle(text, separator))
        return std::nullopt;
    if (form == StatisticsForm::Older)
        return text::toSingle(text, separator);
    // The plain form stores only the fraction's digits, so "7455" becomes "0", the separator and
    // "7455", that is 0.7455, and "05" becomes 0.05.
    return text::toSingle(QStringLiteral("0") + separator.Tochka + text.trimmed(), separator);
}

} // namespace

QString statisticsPathFor(const QString& testPath) {
    return testPath.left(std::max<qsizetype>(0, testPath.size() - 3)) + QStringLiteral("sts");
}

std::optional<StatisticsLine> parseStatisticsLine(const QString& line, StatisticsForm form,
                                                  text::DecimalSeparator separator) {
    const QString plain =
        form == StatisticsForm::Older ? text::normaliseSeparator(line, separator) : line;
    const qsizetype blank = plain.indexOf(u' ');
    if (blank < 1)
        return std::nullopt;
    const auto count = text::toSingle(plain.left(blank), separator);
    const auto mean = meanFrom(plain.mid(blank + 1), form, separator);
    if (!count || !mean)
        return std::nullopt;
    return StatisticsLine{countFrom(*count), std::clamp(*mean, 0.0f, 1.0f)};
}

ParsedStatistics parseStatistics(QByteArrayView fileBytes, text::DecimalSeparator separator,
                                 int maxRows) {
    ParsedStatistics parsed;
    const auto lines = splitLines(fileBytes);
    if (lines.empty())
        return parsed;
    cipher::LineCipher cipher;
    // lineText reads parsed.form at each call, so the form must be settled before any data line is
    // read.
    auto lineText = [&](QByteArrayView bytes) {
        if (parsed.form == StatisticsForm::Older)
            return text::fromCp1251(cipher.encript(bytes, false));
        return text::fromCp1251(bytes);
    };
    // Any first line other than the header marks the older form; that line is then passed through
    // the cipher and read as a date.
    if (text::fromCp1251(lines[0]) != statisticsHeader) {
        parsed.form = StatisticsForm::Older;
        parsed.olderDate = text::parseRegionalDateTime(lineText(lines[0]));
    }
    for (std::size_t i = 1; i < lines.size() && parsed.rowCount() < maxRows; ++i) {
        const auto row = parseStatisticsLine(lineText(lines[i]), parsed.form, separator);
        if (!row)
            break;
        parsed.Col_sts.push_back(row->count);
        parsed.Sred_otv.push_back(row->mean);
    }
    return parsed;
}

QString meanDigits(float mean) {
    const double rounded = text::roundHalfEven(static_cast<double>(mean), 4);
    if (rounded >= 1.0)
        return QStringLiteral("9999");
    // The negated test sends zero, negative means and NaN alike to "0".
    if (!(rounded > 0.0))
        return QStringLiteral("0");
    // QString::number always writes a full stop and the value lies between 0 and 1, so mid(2)
    // drops "0.": 0.05 gives "0500", then "05" once trailing zeros go.
    QString digits = QString::number(rounded, 'f', 4).mid(2);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return digits;
}

QByteArray composeStatistics(std::span<const std::int16_t> Col_sts, std::span<const float> Sred_otv,
                             int rows) {
    QByteArray content = statisticsHeader.toLatin1() + "\r\n";
    for (int i = 1; i <= rows; ++i) {
        const auto row = static_cast<std::size_t>(i);
        // Rows past the end of either span are written as count 0 and mean "0"; index 0 is never
        // written.
        const int count = row < Col_sts.size() ? Col_sts[row] : 0;
        const float mean = row < Sred_otv.size() ? Sred_otv[row] : 0.0f;
        content += QByteArray::number(count) + ' ' + meanDigits(mean).toLatin1() + "\r\n";
    }
    return content;
}

} // namespace kx::results
