/*
 * Rewrites each task row's weights and maximum from the statistics file beside the test, using a
 * factor that falls as more people answer the task right. readStatistics decides whether the file
 * can be used. A missing file, or an older-form file dated before the test's last change, gives
 * empty statistics, so every row gets factor 1. An unreadable file, or an older form without a
 * date, gives nothing, and the correction stops. answerMeans and KorrectBals_sts share that
 * reading. Each row is corrected on a copy and then written back cell by cell.
 */
#include "core/results/statistics_weights.h"

#include "core/results/file_access.h"
#include "core/results/statistics_format.h"
#include "core/tasks/task_row.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>

namespace kx::results {
namespace {

// The statistics file is read with a limit of 1 << 20 bytes.
constexpr qint64 statisticsReadLimit = 1 << 20;
using tasks::maximumColumn;

// An empty or blank cell counts as 0 rather than as a failure, so an unfilled weight cell does not
// stop its row from being corrected.
std::optional<double> cellNumber(const QString& cell, text::DecimalSeparator separator) {
    QString plain = text::normaliseSeparator(cell.trimmed(), separator);
    if (plain.isEmpty())
        return 0.0;
    // The user's separator becomes a point, because the C locale reads only points: with a comma
    // separator, "0,5" becomes "0.5".
    plain.replace(separator.Tochka, u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A double as text: up to fifteen significant digits, the user's separator.
QString doubleText(double value, text::DecimalSeparator separator) {
    // -0.0 also compares equal here, so it is written "0" as well.
    if (value == 0.0)
        return QStringLiteral("0");
    QString result = QString::number(value, 'g', 15);
    // The exponent is upper-cased, so 1e-05 is written "1E-05" before the point becomes the user's
    // separator.
    result.replace(u'e', u'E');
    result.replace(u'.', separator.Tochka);
    return result;
}

// A row whose type cannot be found counts as one whose maximum is its largest weight.
bool sumsWeights(const testfile::TaskRow& row) {
    const auto type = tasks::typeOf(row);
    return type && tasks::maximumIsSumOfWeights(*type);
}

// Corrects one task row. A row with maximum 0 cannot be normalised and keeps
// its weights. False when a cell is not a number (the row is left alone).
bool correctRow(testfile::TaskRow& row, int count, float mean, text::DecimalSeparator separator) {
    // Each weight becomes factor × weight / maximum, so the new maximum equals the factor. For
    // example, with count 30 and mean 0.5 the factor is 0.55, and weights 2 and 0 under maximum 2
    // become 0.55 and 0.
    const auto maximum = cellNumber(row[maximumColumn], separator);
    if (!maximum)
        return false;
    if (*maximum == 0.0)
        return true;
    // All twelve cells are parsed before any is written, so a bad cell leaves the whole row
    // unchanged.
    std::array<double, tasks::answerCellCount> weights{};
    for (int n = 1; n <= tasks::answerCellCount; ++n) {
        const auto weight = cellNumber(row[tasks::weightColumn(n)], separator);
        if (!weight)
            return false;
        weights[n - 1] = weightFactor(count, mean) * *weight / *maximum;
    }
    // The maximum is rebuilt from the new weights: their sum for types that sum weights, their
    // largest otherwise. It is stored as single-precision text, while the weights keep fifteen
    // digits.
    const bool sum = sumsWeights(row);
    double newMaximum = 0.0;
    for (int n = 1; n <= tasks::answerCellCount; ++n) {
        const double weight = weights[n - 1];
        row[tasks::weightColumn(n)] = doubleText(weight, separator);
        newMaximum = sum ? newMaximum + weight : std::max(newMaximum, weight);
    }
    row[maximumColumn] = text::singleText(static_cast<float>(newMaximum), separator);
    return true;
}

// The statistics to correct with, or nothing when the file cannot be used.
std::optional<ParsedStatistics> readStatistics(const KorrectBalsInput& input, int rows) {
    // none stands for empty statistics: every row then gets count 0 and mean 0, which is factor 1,
    // so the row is only normalised to maximum 1.
    ParsedStatistics none;
    if (!QFileInfo::exists(input.FileName_sts))
        return none;
    const auto bytes = readFileBytes(input.FileName_sts, statisticsReadLimit);
    if (!bytes)
        return std::nullopt;
    ParsedStatistics parsed = parseStatistics(*bytes, input.separator, rows);
    if (parsed.form == StatisticsForm::Plain)
        return parsed;
    // An older-form file must carry a date in its first line; without one the whole correction
    // stops.
    if (!parsed.olderDate)
        return std::nullopt;
    // Statistics older than the test itself belong to an earlier version of it.
    const auto testChanged = modifiedAt(input.testWorkingCopy);
    // For example, if the file is dated 10:00:00 and the test was changed at 10:00:04, the file is
    // used; if the test was changed at 10:00:06, the file is treated as empty. A test without a
    // readable modification time also gets empty statistics.
    if (!testChanged ||
        secondsBetween(*parsed.olderDate, *testChanged) > olderStatisticsToleranceSeconds)
        return none;
    return parsed;
}

} // namespace

// Below 31 answers the mean weighs in proportion to the count. With count 15 and mean 0.8 the
// factor is 1 − 0.9·0.8·15/30 = 0.64; with 30 answers or more it is 1 − 0.9·0.8 = 0.28.
double weightFactor(int count, float mean) {
    const double m = static_cast<double>(mean);
    if (count < 31)
        return 1.0 - 0.9 * m * count / 30.0;
    return 1.0 - 0.9 * m;
}

std::vector<float> answerMeans(const KorrectBalsInput& input) {
    const int rows = std::clamp(input.nom_last_vop, 0, testfile::maxTaskRows);
    // The vector has rows + 1 entries. Index 0 and rows beyond the statistics stay 0.
    std::vector<float> means(static_cast<std::size_t>(rows) + 1);
    if (const auto statistics = readStatistics(input, rows)) {
        for (int j = 1; j <= std::min(rows, statistics->rowCount()); ++j)
            means[static_cast<std::size_t>(j)] = statistics->Sred_otv[static_cast<std::size_t>(j)];
    }
    return means;
}

bool KorrectBals_sts(testfile::TaskTable& Tab_vop, const KorrectBalsInput& input) {
    // Rows are limited to the table's last index, so Tab_vop.row(j) stays within the table.
    const int rows = std::clamp(input.nom_last_vop, 0, static_cast<int>(Tab_vop.size()) - 1);
    const auto statistics = readStatistics(input, rows);
    if (!statistics)
        return false;
    for (int j = 1; j <= rows; ++j) {
        const bool known = j <= statistics->rowCount();
        // Rows past the end of the statistics get count 0 and mean 0, so they are only normalised.
        const int count = known ? statistics->Col_sts[j] : 0;
        const float mean = known ? statistics->Sred_otv[j] : 0.0f;
        tasks::TaskRow row = Tab_vop.row(static_cast<std::size_t>(j));
        if (!correctRow(row, count, mean, input.separator))
            return false;
        // Only the weight and maximum cells are copied back. An early return leaves the rows
        // already corrected changed.
        for (int n = 1; n <= tasks::answerCellCount; ++n)
            Tab_vop.setCell(static_cast<std::size_t>(j), tasks::weightColumn(n),
                            row[tasks::weightColumn(n)]);
        Tab_vop.setCell(static_cast<std::size_t>(j), maximumColumn, row[maximumColumn]);
    }
    return true;
}

} // namespace kx::results
