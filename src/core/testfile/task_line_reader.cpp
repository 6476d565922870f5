// Lines 3 to the end of a test file: one task row of Tab_vop each.
#include "core/tasks/task_type.h"
#include "core/testfile/field_numbers.h"
#include "core/testfile/test_reader.h"

#include <algorithm>

namespace kx::testfile {
namespace {

constexpr int firstTaskLine = 3;
constexpr int narrowFields = 16; // columns 1 to 16
constexpr int wideFields = 28;   // columns 1 to 28
constexpr int weightColumns[] = {8, 9, 10, 11, 12, 13, 23, 24, 25, 26, 27, 28};
constexpr int maximumColumn = 29;

bool widthIsReadable(qsizetype fields) {
    return fields == narrowFields || fields == narrowFields + 1 || fields >= wideFields;
}

// Weights: an empty one is "0"; the separator is made the user's. Column 29
// gets the maximum score: the sum for multiple choice and picture points, the
// largest weight (never below 0) otherwise.
std::optional<TestReadError> readWeights(TaskRow& row, tasks::TaskType type, int line,
                                         text::DecimalSeparator separator) {
    const bool sum = tasks::maximumIsSumOfWeights(type);
    float maximum = 0;
    for (int column : weightColumns) {
        QString& weight = row[column];
        if (weight.isEmpty()) {
            weight = QStringLiteral("0");
            continue;
        }
        weight = text::normaliseSeparator(weight, separator);
        const std::optional<float> value = text::toSingle(weight, separator);
        if (!value)
            return unreadable(
                line,
                QStringLiteral("column %1: weight \"%2\" is not a number").arg(column).arg(weight));
        maximum = sum ? maximum + *value : std::max(maximum, *value);
    }
    row[maximumColumn] = text::singleText(maximum, separator);
    return std::nullopt;
}

std::optional<TestReadError> readTaskLine(const QStringList& fields, int line,
                                          text::DecimalSeparator separator, TaskRow& row) {
    const QString& first = fields.front();
    const QChar letter = first.isEmpty() ? QChar() : first.front();
    const std::optional<tasks::TaskType> type = tasks::typeOfLetter(letter);
    if (!type)
        return TestReadError{TestReadErrorKind::DamagedType, line,
                             QStringLiteral("the task type letter is none of the seven")};
    if (!widthIsReadable(fields.size()))
        return unreadable(line, QStringLiteral("a task line has %1 fields; 16, 17 or at least "
                                               "28 are needed")
                                    .arg(fields.size()));
    row[0] = QString(letter);
    row[1] = first.sliced(1);
    for (int field = 1; field < narrowFields; ++field)
        row[field + 1] = fields[field];
    if (fields.size() > narrowFields + 1)
        for (int field = narrowFields; field < wideFields; ++field)
            row[field + 1] = fields[field];
    return readWeights(row, *type, line, separator);
}

} // namespace

std::optional<TestReadError> readTaskLines(const QList<QStringList>& lines,
                                           text::DecimalSeparator separator, TestModel& model) {
    model.Tab_vop.assign(1, TaskRow{});
    if (lines.size() > maxTaskRows)
        return unreadable(0, QStringLiteral("more than %1 task lines").arg(maxTaskRows));
    model.Tab_vop.resize(lines.size() + 1);
    for (qsizetype c = 1; c <= lines.size(); ++c) {
        const QStringList& fields = lines[c - 1];
        const int line = static_cast<int>(c) + firstTaskLine - 1;
        if (fields.isEmpty())
            return TestReadError{TestReadErrorKind::DamagedType, line,
                                 QStringLiteral("the task type letter is none of the seven")};
        if (auto error = readTaskLine(fields, line, separator, model.Tab_vop[c])) {
            model.Tab_vop.resize(c);
            return error;
        }
    }
    return std::nullopt;
}

} // namespace kx::testfile
