// Lines 3 to the end of a test file: one task row of Tab_vop each. Lines come
// either split already (QStringList) or as the deciphered Windows-1251 text
// of the file, whose fields become the row's cells where they lie: a test has
// up to 10000 lines and opening it must feel instant.
#include "core/tasks/task_row.h"
#include "core/tasks/task_type.h"
#include "core/testfile/field_numbers.h"
#include "core/testfile/test_reader.h"
#include "core/text/codec.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace kx::testfile {
namespace {

constexpr int firstTaskLine = 3;
constexpr int narrowFields = 16; // columns 1 to 16
constexpr int wideFields = 28;   // columns 1 to 28
using tasks::maximumColumn;

bool widthIsReadable(qsizetype fields) {
    return fields == narrowFields || fields == narrowFields + 1 || fields >= wideFields;
}

// A plain number of at most 15 digits ("-" first, one "." at most, a digit
// on each side of it) without the general conversion: its digits as a whole
// number are exact in a double, and so is the power of ten it is divided by,
// so the one division rounds the decimal value itself, as from_chars does.
std::optional<double> shortDecimal(const char* text, qsizetype length) {
    constexpr std::array<double, 16> powers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = length > 0 && text[0] == '-';
    std::int64_t digits = 0;
    int count = 0;
    int decimals = -1; // digits after the point, -1 before one
    for (qsizetype i = negative ? 1 : 0; i < length; ++i) {
        if (text[i] == '.') {
            decimals = 0;
            continue;
        }
        if (++count > 15)
            return std::nullopt;
        digits = digits * 10 + (text[i] - '0');
        if (decimals >= 0)
            ++decimals;
    }
    if (count == 0)
        return std::nullopt;
    const double value = static_cast<double>(digits) / powers[std::max(decimals, 0)];
    return negative ? -value : value;
}

// Weights are nearly always short plain numbers ("0", "1", "0,5"); those are
// converted here without the general conversion. Anything else goes through
// text::toSingle, which gives the same value for these. Text is a QString or
// the Windows-1251 bytes of a cell; a byte above 127 is never a digit, a
// sign or a separator here.
template <typename Text>
std::optional<float> plainWeight(const Text& weight, text::DecimalSeparator separator) {
    char buffer[24];
    qsizetype length = 0;
    bool separatorSeen = false;
    const qsizetype size = weight.size();
    if (size == 0 || size >= qsizetype(sizeof buffer))
        return std::nullopt;
    const auto at = [&weight](qsizetype i) {
        if constexpr (std::is_same_v<Text, QString>)
            return weight[i].unicode();
        else
            return static_cast<char16_t>(static_cast<unsigned char>(weight[i]));
    };
    // One digit, as most weights are ("0", "1").
    if (size == 1 && at(0) >= u'0' && at(0) <= u'9')
        return static_cast<float>(at(0) - u'0');
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = at(i);
        if (c >= u'0' && c <= u'9') {
            buffer[length++] = static_cast<char>(c);
        } else if (c == u'-' && i == 0 && size > 1) {
            buffer[length++] = '-';
        } else if ((c == separator.Tochka || c == separator.neTochka) && !separatorSeen && i > 0 &&
                   at(i - 1) >= u'0' && at(i - 1) <= u'9' && i + 1 < size) {
            separatorSeen = true;
            buffer[length++] = '.';
        } else {
            return std::nullopt;
        }
    }
    if (const std::optional<double> exact = shortDecimal(buffer, length))
        return static_cast<float>(*exact);
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + length, value);
    if (error != std::errc() || end != buffer + length)
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<float> weightValue(const QString& weight, text::DecimalSeparator separator) {
    if (std::optional<float> value = plainWeight(weight, separator))
        return value;
    return text::toSingle(weight, separator);
}

// Column 29 as text. Most tasks of a test share a few maxima, so their texts
// are made once and shared.
class MaximumTexts {
public:
    explicit MaximumTexts(text::DecimalSeparator separator) : separator(separator) {}
    QString textOf(float maximum) {
        if (const auto found = made.constFind(maximum); found != made.cend())
            return *found;
        QString text = text::singleText(maximum, separator);
        if (made.size() < maxShared)
            made.insert(maximum, text);
        return text;
    }

private:
    static constexpr qsizetype maxShared = 64;
    text::DecimalSeparator separator;
    QHash<float, QString> made;
};

// Weights: an empty one is "0"; the separator is made the user's. Column 29
// gets the maximum score: the sum for multiple choice and picture points, the
// largest weight (never below 0) otherwise.
std::optional<TestReadError> readWeights(TaskRow& row, tasks::TaskType type, int line,
                                         text::DecimalSeparator separator,
                                         MaximumTexts& maximumTexts) {
    const bool sum = tasks::maximumIsSumOfWeights(type);
    static const QString zero = QStringLiteral("0");
    float maximum = 0;
    for (int n = 1; n <= tasks::answerCellCount; ++n) {
        const int column = tasks::weightColumn(n);
        QString& weight = row[column];
        if (weight.isEmpty()) {
            weight = zero;
            continue;
        }
        if (weight.size() > 1 && weight.contains(separator.neTochka))
            weight.replace(separator.neTochka, separator.Tochka);
        const std::optional<float> value = weightValue(weight, separator);
        if (!value)
            return unreadable(
                line,
                QStringLiteral("column %1: weight \"%2\" is not a number").arg(column).arg(weight));
        maximum = sum ? maximum + *value : std::max(maximum, *value);
    }
    row[maximumColumn] = maximumTexts.textOf(maximum);
    return std::nullopt;
}

// Column 0: one shared text per type.
const QString& letterText(tasks::TaskType type) {
    static const std::array<QString, 7> letters = [] {
        std::array<QString, 7> result;
        for (int t = 0; t < 7; ++t)
            result[t] = QString(tasks::letterOf(static_cast<tasks::TaskType>(t)));
        return result;
    }();
    return letters[static_cast<int>(type)];
}

std::optional<TestReadError> damagedType(int line) {
    return TestReadError{TestReadErrorKind::DamagedType, line,
                         QStringLiteral("the task type letter is none of the seven")};
}

std::optional<TestReadError> unreadableWidth(int line, qsizetype fields) {
    return unreadable(line, QStringLiteral("a task line has %1 fields; 16, 17 or at least "
                                           "28 are needed")
                                .arg(fields));
}

TestReadError unreadableWeight(int line, int column, const QString& weight) {
    return unreadable(
        line, QStringLiteral("column %1: weight \"%2\" is not a number").arg(column).arg(weight));
}

// A line already split into strings (the teacher's tool, tests).
std::optional<TestReadError> readTaskLine(const QStringList& fields, int line,
                                          text::DecimalSeparator separator,
                                          MaximumTexts& maximumTexts, TaskRow& row) {
    const QChar letter = fields.isEmpty() || fields[0].isEmpty() ? QChar() : fields[0].front();
    const std::optional<tasks::TaskType> type = tasks::typeOfLetter(letter);
    if (!type)
        return damagedType(line);
    if (!widthIsReadable(fields.size()))
        return unreadableWidth(line, fields.size());
    row[0] = letterText(*type);
    row[1] = fields[0].sliced(1);
    for (int field = 1; field < narrowFields; ++field)
        row[field + 1] = fields[field];
    if (fields.size() > narrowFields + 1)
        for (int field = narrowFields; field < wideFields; ++field)
            row[field + 1] = fields[field];
    return readWeights(row, *type, line, separator, maximumTexts);
}

// The task type a byte of the file stands for as the first of a task line,
// or none; looked up once per byte value, as the letters alternate from
// line to line.
std::optional<tasks::TaskType> typeOfByte(char byte) {
    static const std::array<std::optional<tasks::TaskType>, 256> types = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        const QString decoded = text::fromCp1251(all);
        std::array<std::optional<tasks::TaskType>, 256> result{};
        for (int b = 0; b < 256; ++b)
            result[b] = tasks::typeOfLetter(decoded[b]);
        return result;
    }();
    return types[static_cast<unsigned char>(byte)];
}

// Lines straight from the file: the cells point into the deciphered task
// text, which the table adopts once the lines are read.
class CellReader {
public:
    CellReader(TaskTable& table, char* text, text::DecimalSeparator separator)
        : table(table), text(text), separator(separator), zero(table.addWide(u"0")),
          bytewise(separator.Tochka.unicode() < 128 && separator.neTochka.unicode() < 128) {}

    std::optional<TestReadError> read(const PlainTaskLine& plain, int line) {
        const std::uint32_t* separators = plain.separators.data();
        const qsizetype fieldCount = qsizetype(plain.separatorCount) + 1;
        const std::uint32_t firstEnd = separators[0];
        const std::optional<tasks::TaskType> type =
            firstEnd == plain.start ? tasks::typeOfLetter(QChar()) : typeOfByte(text[plain.start]);
        if (!type)
            return damagedType(line);
        if (!widthIsReadable(fieldCount))
            return unreadableWidth(line, fieldCount);
        TaskTable::CellRow row{};
        row[0] = narrowCell(plain.start, 1);
        row[1] = narrowCell(plain.start + 1, firstEnd - plain.start - 1);
        // Field f runs from after separator f - 1 to separator f; the line's
        // end follows the last separator.
        const int fields = fieldCount > narrowFields + 1 ? wideFields : narrowFields;
        for (int f = 1; f < fields; ++f)
            row[f + 1] = narrowCell(separators[f - 1] + 1, separators[f] - separators[f - 1] - 1);
        if (auto error = readWeights(row, *type, line))
            return error;
        table.appendCells(row);
        return std::nullopt;
    }

private:
    static TaskTable::Cell narrowCell(qsizetype start, qsizetype size) {
        TaskTable::Cell cell;
        cell.start = static_cast<std::uint32_t>(start);
        cell.size = static_cast<std::uint32_t>(size);
        return cell;
    }

    QString cellText(TaskTable::Cell cell) const {
        return cell.wide ? table.cellText(cell)
                         : text::fromCp1251(QByteArrayView(text + cell.start, cell.size));
    }

    // The value of a weight cell; the user's separator is put in its text.
    std::optional<float> weightOf(TaskTable::Cell& cell) {
        if (bytewise) {
            char* bytes = text + cell.start;
            const char from = static_cast<char>(separator.neTochka.unicode());
            if (cell.size > 1)
                std::replace(bytes, bytes + cell.size, from,
                             static_cast<char>(separator.Tochka.unicode()));
            const QByteArrayView weight(bytes, cell.size);
            if (std::optional<float> value = plainWeight(weight, separator))
                return value;
            return text::toSingle(text::fromCp1251(weight), separator);
        }
        QString weight = cellText(cell);
        if (weight.size() > 1 && weight.contains(separator.neTochka)) {
            weight.replace(separator.neTochka, separator.Tochka);
            cell = table.addWide(weight);
        }
        return weightValue(weight, separator);
    }

    // As readWeights of a row of strings.
    std::optional<TestReadError> readWeights(TaskTable::CellRow& row, tasks::TaskType type,
                                             int line) {
        const bool sum = tasks::maximumIsSumOfWeights(type);
        float maximum = 0;
        for (int n = 1; n <= tasks::answerCellCount; ++n) {
            const int column = tasks::weightColumn(n);
            TaskTable::Cell& weight = row[column];
            if (weight.size == 0) {
                weight = zero;
                continue;
            }
            // One digit, as most weights are, in any code page.
            const auto first = static_cast<unsigned char>(text[weight.start]);
            const std::optional<float> value =
                weight.size == 1 && first >= '0' && first <= '9'
                    ? std::optional<float>(static_cast<float>(first - '0'))
                    : weightOf(weight);
            if (!value)
                return unreadableWeight(line, column, cellText(weight));
            maximum = sum ? maximum + *value : std::max(maximum, *value);
        }
        row[maximumColumn] = maximumCell(maximum);
        return std::nullopt;
    }

    // Most tasks of a test share a few maxima: their texts are kept once.
    TaskTable::Cell maximumCell(float maximum) {
        if (const auto found = maxima.constFind(maximum); found != maxima.cend())
            return *found;
        const TaskTable::Cell cell = table.addWide(text::singleText(maximum, separator));
        if (maxima.size() < maxShared)
            maxima.insert(maximum, cell);
        return cell;
    }

    static constexpr qsizetype maxShared = 64;
    TaskTable& table;
    char* text;
    text::DecimalSeparator separator;
    TaskTable::Cell zero;
    bool bytewise;
    QHash<float, TaskTable::Cell> maxima;
};

} // namespace

std::optional<TestReadError> readTaskLines(const QList<QStringList>& lines,
                                           text::DecimalSeparator separator, TestModel& model) {
    model.Tab_vop = TaskTable();
    if (lines.size() > maxTaskRows)
        return unreadable(0, QStringLiteral("more than %1 task lines").arg(maxTaskRows));
    MaximumTexts maximumTexts(separator);
    for (qsizetype c = 1; c <= lines.size(); ++c) {
        TaskRow row;
        const int line = static_cast<int>(c) + firstTaskLine - 1;
        if (auto error = readTaskLine(lines[c - 1], line, separator, maximumTexts, row))
            return error;
        model.Tab_vop.appendRow(row);
    }
    return std::nullopt;
}

// Lines are read as they are deciphered. Those after the last one a test may
// have, and those after a faulty line, are only counted: a file of too many
// lines is refused as such whatever its lines hold, and costs no more memory
// than a test may take.
std::optional<TestReadError> readTaskLines(PlainLineReader& plainLines,
                                           text::DecimalSeparator separator, TestModel& model) {
    model.Tab_vop = TaskTable();
    TaskTable& table = model.Tab_vop;
    table.reserve(static_cast<std::size_t>(std::clamp(model.header.n_l_vop, 0, maxTaskRows)) + 2);
    CellReader reader(table, plainLines.taskText(), separator);
    std::optional<TestReadError> error;
    PlainTaskLine plain;
    qsizetype taken = 0;
    while (!error && taken < maxTaskRows && plainLines.takeTaskLine(plain)) {
        ++taken;
        error = reader.read(plain, static_cast<int>(taken) + firstTaskLine - 1);
    }
    if (taken + plainLines.skipTaskLines(maxTaskRows + 1 - taken) > maxTaskRows)
        return unreadable(0, QStringLiteral("more than %1 task lines").arg(maxTaskRows));
    table.adoptText(plainLines.takeTaskText());
    return error;
}

} // namespace kx::testfile
