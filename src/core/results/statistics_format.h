#pragma once
// The answer statistics file beside a test, as bytes: reading either form and
// composing the form the program writes, with no disk access. The program, the
// fuzz target and the teacher's tool all use these functions.
//
// Written form (plain text, CR LF):
//   "Sts file for Kontrolix"
//   one line per task row 1, 2, ...: count, one blank, the digits of the mean
//   after "0," at four places ("1 9999", "11 7455", "1 5", "0 0").
// Older form (read only): every line enciphered in per-line mode; the first
// line a date and time, then count, blank, mean as a full decimal ("10 0,8").
#include "core/text/numbers.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kx::results {

inline constexpr QStringView statisticsHeader = u"Sts file for Kontrolix";
inline constexpr int maxStatisticsCount = 32767; // counts are 16-bit

// FileName_sts: the test path with its last three characters (the extension)
// replaced by "sts".
QString statisticsPathFor(const QString& testPath);

enum class StatisticsForm { Plain, Older };

struct ParsedStatistics {
    StatisticsForm form = StatisticsForm::Plain;
    // Older form: the first line read as a date and time, when it is one.
    std::optional<QDateTime> olderDate;
    // Index 0 unused; entry i is task row i, for the rows read before the
    // first invalid line.
    std::vector<std::int16_t> Col_sts = std::vector<std::int16_t>(1);
    std::vector<float> Sred_otv = std::vector<float>(1);

    int rowCount() const { return static_cast<int>(Col_sts.size()) - 1; }
};

// Reads a whole statistics file; at most maxRows task rows are taken.
ParsedStatistics parseStatistics(QByteArrayView fileBytes, text::DecimalSeparator separator,
                                 int maxRows = 10000);

struct StatisticsLine {
    std::int16_t count = 0;
    float mean = 0;
};

// One data line: count, blank, mean; nothing when the line is invalid. In the
// plain form the mean is the digits after "0" and the separator.
std::optional<StatisticsLine> parseStatisticsLine(const QString& line, StatisticsForm form,
                                                  text::DecimalSeparator separator);

// The digits a mean is written with: "8333", "5", "05", "0"; means that round
// to 1 at four places are written as 9999, those that round to 0 as 0.
QString meanDigits(float mean);

// The written form for task rows 1 to rows.
QByteArray composeStatistics(std::span<const std::int16_t> Col_sts, std::span<const float> Sred_otv,
                             int rows);

} // namespace kx::results
