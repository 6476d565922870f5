/*
 * Builds small test files for tests as plain field lists: a header line, an options line and one
 * line per task. Each setter edits those lists and returns the builder so calls chain, and nothing
 * is checked until raw() copies the lists into a RawTestFile. raw() fills the range and the number
 * of tasks to ask from the tasks added, unless a setter or a whole replaced header marked them as
 * set. bytes() hands that same result to encipherTestFile.
 */
#include "test_file_builder.h"

#include "core/tasks/task_type.h"

namespace kx::testing {
namespace {

// Line widths: 16 fields (0 to 15) hold cells 1 to 6 with their weights and the illustration; 28
// fields (0 to 27) also reach cells 7 to 12.
constexpr int narrowTaskFields = 16;
constexpr int wideTaskFields = 28;

// Field index of answer cell n (1..12) and of its weight in a task line.
int cellField(int n) {
    // Cells 1 to 6 sit at fields 1 to 6; cells 7 to 12 jump past the first weights and the
    // illustration at 13, so cell 7 is field 16 and cell 12 is field 21.
    return n <= 6 ? n : n + 9;
}
int weightField(int n) {
    // Each weight is six fields after its cell: cell 2 has its weight at 8, cell 7 at 22, and cell
    // 12 at 27, the last field of a wide line.
    return cellField(n) + 6;
}

void setField(QStringList& line, int field, const QString& value) {
    // Pads with empty fields so that an index past the end, such as header field 40 on the
    // 31-field default, still lands.
    while (line.size() <= field)
        line.append(QString());
    line[field] = value;
}

} // namespace

QStringList taskFields(QChar letter, const QString& question, const QList<Cell>& cells,
                       const QString& illustration) {
    // Seven or more cells need the wide line; with three cells the narrow one leaves fields 4 to
    // 6, 10 to 12, 14 and 15 empty.
    QStringList fields(cells.size() > 6 ? wideTaskFields : narrowTaskFields);
    fields[0] = QString(letter) + question;
    // Cells past the twelfth are dropped.
    for (int n = 1; n <= cells.size() && n <= 12; ++n) {
        fields[cellField(n)] = cells[n - 1].text;
        fields[weightField(n)] = cells[n - 1].weight;
    }
    // Written even when empty, so field 13 is always present in the line.
    fields[13] = illustration;
    return fields;
}

TestFileBuilder::TestFileBuilder() {
    // Nineteen fields: title at 0, comment at 1, mark texts at 2 to 11, thresholds at 12 to 14,
    // range at 15 and 16, count at 17 and time at 18; the loop below adds fields 19 to 30 for the
    // conditions.
    headerLine = {QStringLiteral("Проверочный тест"),
                  QString(),
                  QStringLiteral("Отлично"),
                  QStringLiteral("Молодец!"),
                  QStringLiteral("Хорошо"),
                  QString(),
                  QStringLiteral("Удовлетворительно"),
                  QString(),
                  QStringLiteral("Неудовлетворительно"),
                  QString(),
                  QString(),
                  QString(),
                  QStringLiteral("85"),
                  QStringLiteral("70"),
                  QStringLiteral("50"),
                  QStringLiteral("1"),
                  QStringLiteral("1"),
                  QStringLiteral("1"),
                  QStringLiteral("600")};
    for (int k = 1; k <= 12; ++k)
        headerLine.append(QString());
    optionsLine = {QStringLiteral("0"), QString(),           QString(),           QString(),
                   QString(),           QStringLiteral("0"), QStringLiteral("0"), QString(),
                   QStringLiteral("0"), QStringLiteral("0")};
}

TestFileBuilder& TestFileBuilder::keystream(bool on) {
    keystreamMode = on;
    return *this;
}

TestFileBuilder& TestFileBuilder::header(int field, const QString& value) {
    setField(headerLine, field, value);
    // Setting either end of the range counts as setting both, so raw() then leaves fields 15 and
    // 16 alone; a lone header(15, ...) keeps the default "1" at 16.
    if (field == 15 || field == 16)
        rangeSet = true;
    if (field == 17)
        countSet = true;
    return *this;
}

TestFileBuilder& TestFileBuilder::option(int field, const QString& value) {
    setField(optionsLine, field, value);
    return *this;
}

TestFileBuilder& TestFileBuilder::headerFields(const QStringList& fields) {
    headerLine = fields;
    // A replaced header is taken as given: raw() adds no range or count, even when the new line
    // has those fields.
    rangeSet = countSet = true;
    return *this;
}

TestFileBuilder& TestFileBuilder::optionsFields(const QStringList& fields) {
    optionsLine = fields;
    return *this;
}

TestFileBuilder& TestFileBuilder::title(const QString& text) {
    return header(0, text);
}
TestFileBuilder& TestFileBuilder::comment(const QString& text) {
    return header(1, text);
}

TestFileBuilder& TestFileBuilder::thresholds(const QString& mark5, const QString& mark4,
                                             const QString& mark3) {
    return header(12, mark5).header(13, mark4).header(14, mark3);
}

TestFileBuilder& TestFileBuilder::range(int first, int last) {
    return header(15, QString::number(first)).header(16, QString::number(last));
}

TestFileBuilder& TestFileBuilder::count(int tasksToAsk) {
    return header(17, QString::number(tasksToAsk));
}

TestFileBuilder& TestFileBuilder::time(const QString& seconds) {
    return header(18, seconds);
}

TestFileBuilder& TestFileBuilder::condition(int index, const QString& value) {
    // Index 1 is field 19 and index 12 is field 30, the last field of the default header.
    return header(18 + index, value);
}

TestFileBuilder& TestFileBuilder::task(const QStringList& fields) {
    tasks.append(fields);
    return *this;
}

TestFileBuilder& TestFileBuilder::singleChoice(const QString& question,
                                               const QList<Cell>& options) {
    return task(taskFields(tasks::letterSingleChoice, question, options));
}

TestFileBuilder& TestFileBuilder::multipleChoice(const QString& question,
                                                 const QList<Cell>& options) {
    return task(taskFields(tasks::letterMultipleChoice, question, options));
}

TestFileBuilder& TestFileBuilder::ordering(const QString& question, const QList<Cell>& items) {
    return task(taskFields(tasks::letterOrdering, question, items));
}

TestFileBuilder& TestFileBuilder::freeText(const QString& question, const QList<Cell>& answers) {
    return task(taskFields(tasks::letterFreeText, question, answers));
}

TestFileBuilder& TestFileBuilder::picturePoints(const QString& question, const QString& picture,
                                                const QList<Cell>& regions) {
    return task(taskFields(tasks::letterPicturePoints, question, regions, picture));
}

TestFileBuilder& TestFileBuilder::pictureClick(const QString& question, const QString& picture,
                                               const QList<Cell>& regions) {
    return task(taskFields(tasks::letterPictureClick, question, regions, picture));
}

TestFileBuilder& TestFileBuilder::matching(const QString& question, const QString& left,
                                           const QString& right, const QString& pairs,
                                           const QString& weight) {
    // A matching task is three cells: the left list carries the task's weight, while the right
    // list and the pairs weigh 0, so the line stays narrow.
    return task(
        taskFields(tasks::letterMatching, question,
                   {{left, weight}, {right, QStringLiteral("0")}, {pairs, QStringLiteral("0")}}));
}

testfile::RawTestFile TestFileBuilder::raw() const {
    testfile::RawTestFile file;
    file.keystreamMode = keystreamMode;
    // Outside keystream mode prefixTail is emptied; in keystream mode RawTestFile's own value is
    // kept.
    if (!keystreamMode)
        file.prefixTail.clear();
    file.headerFields = headerLine;
    // At least 1: an empty builder still gets range 1 to 1 and count 1, and with three tasks the
    // range becomes 1 to 3 and the count 3.
    const QString tasksInFile = QString::number(qMax(1, taskCount()));
    // Only fields the line already has are filled; raw() never grows the header.
    if (!rangeSet && file.headerFields.size() > 16) {
        file.headerFields[15] = QStringLiteral("1");
        file.headerFields[16] = tasksInFile;
    }
    if (!countSet && file.headerFields.size() > 17)
        file.headerFields[17] = tasksInFile;
    file.optionsFields = optionsLine;
    file.taskLines = tasks;
    return file;
}

QByteArray TestFileBuilder::bytes() const {
    return testfile::encipherTestFile(raw());
}

} // namespace kx::testing
