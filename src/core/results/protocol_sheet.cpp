/*
 * Builds the protocol sheet as a list of cells: a bold header block in rows 1 to 6, column
 * captions in row 9, one row per task from firstTaskSheetRow, then the result, mark and signature
 * lines. SheetBuilder only appends to the sheet it refers to, so cells appear in the order of the
 * add calls; the wrapped and bordered range covers the captions and the task rows.
 */
#include "core/results/protocol_sheet.h"

#include <utility>

namespace kx::results {
namespace {

constexpr int headerRow = 9;
constexpr int lastColumn = protocolSheetColumns - 1;

// Both texts are null-terminated UTF-16 literals; only the chosen one is converted.
QString byLanguage(bool ukrainian, const char16_t* russian, const char16_t* ukrainianText) {
    return QString::fromUtf16(ukrainian ? ukrainianText : russian);
}

class SheetBuilder {
public:
    explicit SheetBuilder(ProtocolSheet& sheet) : sheet(sheet) {}
    void text(int row, int column, QString value, bool bold = false) {
        sheet.cells.push_back({row, column, std::move(value), std::nullopt, bold});
    }
    void number(int row, int column, double value) {
        sheet.cells.push_back({row, column, QString(), value, false});
    }

private:
    ProtocolSheet& sheet;
};

void addHeader(SheetBuilder& b, const ProtocolInput& in) {
    const bool u = in.ukrainian;
    const ProtocolLabels labels = protocolLabels(u);
    b.text(1, 0, labels.title, true);
    b.text(2, 0, labels.test + in.FileName, true);
    b.text(3, 0, labels.topic + in.test_name, true);
    b.text(4, 0, labels.person + in.person, true);
    b.text(5, 0, labels.start + in.startedAt, true);
    b.text(6, 0, labels.end + in.endedAt, true);
    b.text(headerRow, 0, QStringLiteral("№"), true);
    b.text(headerRow, 1, byLanguage(u, u"Вопрос", u"питання"), true);
    b.text(headerRow, 2, byLanguage(u, u"Ответ(ы)", u"відповідь"), true);
    b.text(headerRow, 3,
           byLanguage(u, u"Степень близости к правильному ответу",
                      u"ступінь близькості до правильної  відповіді"),
           true);
    b.text(headerRow, 4,
           byLanguage(u, u"Результат в % от безошибочного выполнения теста",
                      u"Результат у % від безпомилкового виконання тесту"),
           true);
}

// A number cell read from the protocol's text; a text that is no number
// stays text rather than being lost.
void addNumber(SheetBuilder& b, int row, int column, const QString& field, double divisor,
               text::DecimalSeparator separator) {
    // The text is read with the protocol's own decimal separator, then divided and rounded half to
    // even at two places, so hundredths "1250" becomes 12.5.
    const auto value = text::toSingle(field, separator);
    if (!value)
        b.text(row, column, field);
    else
        b.number(row, column, text::roundHalfEven(static_cast<double>(*value) / divisor, 2));
}

void addTaskRows(SheetBuilder& b, const ProtocolInput& in) {
    int row = firstTaskSheetRow;
    for (const ProtocolRow& r : in.rows) {
        b.text(row, 0, r.number);
        b.text(row, 1, r.task);
        b.text(row, 2, r.answer);
        addNumber(b, row, 3, r.closeness, 1.0, in.separator);
        addNumber(b, row, 4, r.hundredths, 100.0, in.separator);
        ++row;
    }
}

// P_num - 1 rows: the result sits at P_num + 10, the mark one below and the
// signature two further down.
void addFooter(SheetBuilder& b, const ProtocolInput& in, int P_num) {
    const ProtocolLabels labels = protocolLabels(in.ukrainian);
    // The share and its "%" are joined into text, so this cell holds no number.
    b.text(P_num + 10, 0, labels.result + in.rightPercent + u'%', true);
    b.text(P_num + 11, 0, labels.mark + in.txt_2, true);
    b.text(P_num + 13, 0,
           labels.person + QStringLiteral("_________________________________ /") + in.person + u'/',
           true);
}

} // namespace

ProtocolLabels protocolLabels(bool u) {
    return {byLanguage(u, u"Протокол тестирования", u"Протокол тестування"),
            QStringLiteral("Тест: "),
            QStringLiteral("Тема: "),
            byLanguage(u, u"Тестируемый: ", u"Особа,що тестується: "),
            startLinePrefix(u),
            byLanguage(u, u"Окончание тестирования:  ", u"Закінчення тестування:  "),
            byLanguage(u, u"Правильных ответов ", u"Правильні відповіді "),
            byLanguage(u, u"Оценка  ", u"Оцінка  ")};
}

QString startLinePrefix(bool ukrainian) {
    return byLanguage(ukrainian, u"Начало тестирования:         ", u"Початок тестування:         ");
}

QString cellReference(int row, int column) {
    // One letter per column, so only columns 0 to 25 give valid references: (12, 4) is "E12".
    return QChar(u'A' + column) + QString::number(row);
}

ProtocolSheet protocolSheet(const ProtocolInput& input) {
    ProtocolSheet sheet;
    SheetBuilder builder(sheet);
    // Three tasks give P_num 4: the result goes to row 14, the mark to 15 and the signature to 17.
    const int P_num = static_cast<int>(input.rows.size()) + 1;
    addHeader(builder, input);
    addTaskRows(builder, input);
    addFooter(builder, input, P_num);
    // The range ends at row P_num + 8, the last task row when tasks start at row 10, and spans
    // every protocol column.
    sheet.wrapped = {headerRow, 0, P_num + 8, lastColumn};
    sheet.bordered = sheet.wrapped;
    return sheet;
}

} // namespace kx::results
