// Lines 3 to the end of a test file: one task row of Tab_vop each. Lines come
// either split already (QStringList) or as plain Windows-1251 bytes, which
// are split here straight into the row's cells: a test has up to 10000 lines
// and opening it must feel instant.
#include "core/tasks/task_row.h"
#include "core/tasks/task_type.h"
#include "core/testfile/field_numbers.h"
#include "core/testfile/test_reader.h"
#include "core/text/codec.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kx::testfile {
namespace {

constexpr int firstTaskLine = 3;
constexpr int narrowFields = 16; // columns 1 to 16
constexpr int wideFields = 28;   // columns 1 to 28
using tasks::maximumColumn;

bool widthIsReadable(qsizetype fields) {
    return fields == narrowFields || fields == narrowFields + 1 || fields >= wideFields;
}

// Weights are nearly always short plain numbers ("0", "1", "0,5"); those are
// converted here without the general conversion. Anything else goes through
// text::toSingle, which gives the same value for these.
std::optional<float> plainWeight(const QString& weight, text::DecimalSeparator separator) {
    char buffer[24];
    qsizetype length = 0;
    bool separatorSeen = false;
    const qsizetype size = weight.size();
    if (size == 0 || size >= qsizetype(sizeof buffer))
        return std::nullopt;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = weight[i];
        if (c >= u'0' && c <= u'9') {
            buffer[length++] = static_cast<char>(c.unicode());
        } else if (c == u'-' && i == 0 && size > 1) {
            buffer[length++] = '-';
        } else if ((c == separator.Tochka || c == separator.neTochka) && !separatorSeen && i > 0 &&
                   weight[i - 1].isDigit() && i + 1 < size) {
            separatorSeen = true;
            buffer[length++] = '.';
        } else {
            return std::nullopt;
        }
    }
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

// Windows-1251 to Unicode for every byte, without a branch per byte; the
// same mapping as text::fromCp1251.
const std::array<char16_t, 256>& cp1251Table() {
    static const std::array<char16_t, 256> table = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        const QString decoded = text::fromCp1251(all);
        std::array<char16_t, 256> result{};
        for (int b = 0; b < 256; ++b)
            result[b] = decoded[b].unicode();
        return result;
    }();
    return table;
}

// One-character fields ("0", "1") are most weights: they share one string
// per byte instead of each taking memory of its own.
const std::array<QString, 256>& singleCharacterFields() {
    static const std::array<QString, 256> fields = [] {
        std::array<QString, 256> result;
        for (int b = 0; b < 256; ++b)
            result[b] = QString(QChar(cp1251Table()[b]));
        return result;
    }();
    return fields;
}

QString decodeField(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return QString();
    if (bytes.size() == 1)
        return singleCharacterFields()[static_cast<unsigned char>(bytes[0])];
    const auto& table = cp1251Table();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = table[in[i]];
    return text;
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

// Field access for the two forms a line may come in: the text of field i,
// and field 0 parted into its first character (the type letter) and the rest.
QString fieldText(const QStringList& fields, qsizetype i) {
    return fields[i];
}
QString fieldText(const QVarLengthArray<QByteArrayView, 32>& fields, qsizetype i) {
    return decodeField(fields[i]);
}
QChar typeLetter(const QStringList& fields) {
    return fields.isEmpty() || fields[0].isEmpty() ? QChar() : fields[0].front();
}
QChar typeLetter(const QVarLengthArray<QByteArrayView, 32>& fields) {
    return fields.isEmpty() || fields[0].isEmpty()
               ? QChar()
               : QChar(cp1251Table()[static_cast<unsigned char>(fields[0][0])]);
}
QString question(const QStringList& fields) {
    return fields[0].sliced(1);
}
QString question(const QVarLengthArray<QByteArrayView, 32>& fields) {
    return decodeField(fields[0].sliced(1));
}

template <typename Fields>
std::optional<TestReadError> readTaskLine(const Fields& fields, int line,
                                          text::DecimalSeparator separator,
                                          MaximumTexts& maximumTexts, TaskRow& row) {
    const QChar letter = typeLetter(fields);
    const std::optional<tasks::TaskType> type = tasks::typeOfLetter(letter);
    if (!type)
        return TestReadError{TestReadErrorKind::DamagedType, line,
                             QStringLiteral("the task type letter is none of the seven")};
    if (!widthIsReadable(fields.size()))
        return unreadable(line, QStringLiteral("a task line has %1 fields; 16, 17 or at least "
                                               "28 are needed")
                                    .arg(fields.size()));
    row[0] = letterText(*type);
    row[1] = question(fields);
    for (int field = 1; field < narrowFields; ++field)
        row[field + 1] = fieldText(fields, field);
    if (fields.size() > narrowFields + 1)
        for (int field = narrowFields; field < wideFields; ++field)
            row[field + 1] = fieldText(fields, field);
    return readWeights(row, *type, line, separator, maximumTexts);
}

void splitAtSeparator(QByteArrayView line, QVarLengthArray<QByteArrayView, 32>& fields) {
    fields.clear();
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = line.indexOf('@', start);
        if (at < 0)
            break;
        fields.append(line.sliced(start, at - start));
        start = at + 1;
    }
    fields.append(line.sliced(start));
}

// Rows 1, 2, ... from lineCount lines; nextRow(line, row) reads the next one.
template <typename ReadNext>
std::optional<TestReadError> readLines(qsizetype lineCount, TestModel& model, ReadNext readNext) {
    model.Tab_vop.assign(1, TaskRow{});
    if (lineCount > maxTaskRows)
        return unreadable(0, QStringLiteral("more than %1 task lines").arg(maxTaskRows));
    model.Tab_vop.resize(lineCount + 1);
    for (qsizetype c = 1; c <= lineCount; ++c) {
        const int line = static_cast<int>(c) + firstTaskLine - 1;
        if (auto error = readNext(c, line, model.Tab_vop[c])) {
            model.Tab_vop.resize(c);
            return error;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<TestReadError> readTaskLines(const QList<QStringList>& lines,
                                           text::DecimalSeparator separator, TestModel& model) {
    MaximumTexts maximumTexts(separator);
    return readLines(lines.size(), model, [&](qsizetype c, int line, TaskRow& row) {
        return readTaskLine(lines[c - 1], line, separator, maximumTexts, row);
    });
}

std::optional<TestReadError> readTaskLines(PlainLineReader& plainLines,
                                           text::DecimalSeparator separator, TestModel& model) {
    QVarLengthArray<QByteArrayView, 32> fields;
    MaximumTexts maximumTexts(separator);
    return readLines(
        plainLines.taskLineCount(), model,
        [&plainLines, &fields, separator, &maximumTexts](qsizetype, int line, TaskRow& row) {
            const QByteArray plain = plainLines.nextTaskLine();
            splitAtSeparator(plain, fields);
            return readTaskLine(fields, line, separator, maximumTexts, row);
        });
}

} // namespace kx::testfile
