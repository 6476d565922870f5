/*
 * Runs the reading steps over a test file and turns faults into error values and texts. readAll
 * reads the header, then the options, then either the task lines or the rows of an earlier
 * reading, then the author transform. It stops at the first fault. Its two entry points take lines
 * already split or raw bytes handed to a PlainLineReader.
 */
#include "core/testfile/test_reader.h"

namespace kx::testfile {
namespace {

TestReadError rawError(RawReadError error) {
    if (error == RawReadError::PrefixTooShort)
        return {TestReadErrorKind::Unreadable, 1,
                QStringLiteral("line 1 is shorter than its 18-character prefix")};
    return {TestReadErrorKind::Unreadable, 0,
            QStringLiteral("the file has no header line and options line")};
}

// "name, school" becomes "name" CR LF "©   Copyright:  school": the parts
// after the first follow the copyright sign with the commas dropped.
QString authorLine(const QString& test_aut) {
    const QStringList parts = test_aut.split(u',');
    if (parts.size() < 2)
        return test_aut;
    return parts.front() + QStringLiteral("\r\n©   Copyright: ") + parts.sliced(1).join(QString());
}

} // namespace

ports::Message damagedTestMessage() {
    ports::Message message;
    message.title = QStringLiteral("Проверка целостности теста");
    message.text = QStringLiteral("Файл теста поврежден");
    message.icon = ports::Icon::Error;
    return message;
}

void finishReading(TestModel& model) {
    model.header.test_aut = authorLine(model.header.test_aut);
    model.header.vop_vsego = model.header.n_l_vop;
}

template <typename TaskLines>
TestReadResult readAll(const QStringList& header, const QStringList& options, TaskLines& taskLines,
                       const TestReadInputs& inputs) {
    TestReadResult result;
    TestModel& model = result.model;
    result.error = readHeader(header, inputs, model);
    // Options are read only when the header had no fault, so the first fault is the one returned.
    if (!result.error)
        result.error = readOptions(options, inputs, model);
    if (result.error)
        return result;
    // On a re-start the previous task rows are copied and taskLines is never read.
    if (inputs.previous)
        model.Tab_vop = inputs.previous->Tab_vop;
    else
        result.error = readTaskLines(taskLines, inputs.separator, model);
    // The author transform and vop_vsego are applied only to a reading with no fault.
    if (!result.error)
        finishReading(model);
    return result;
}

TestReadResult readTestFile(const RawTestFile& file, const TestReadInputs& inputs) {
    // Binding a const reference makes TaskLines a const QList<QStringList>, which selects the list
    // overload of readTaskLines.
    const QList<QStringList>& taskLines = file.taskLines;
    return readAll(file.headerFields, file.optionsFields, taskLines, inputs);
}

TestReadResult readTestFile(QByteArrayView bytes, const TestReadInputs& inputs) {
    PlainLineReader plain(bytes);
    if (plain.error() != RawReadError::None) {
        TestReadResult result;
        result.error = rawError(plain.error());
        return result;
    }
    // The task lines are read from the same reader through the PlainLineReader overload.
    return readAll(fieldsOf(plain.header()), fieldsOf(plain.options()), plain, inputs);
}

QString errorText(const TestReadError& error) {
    QString text = error.kind == TestReadErrorKind::DamagedType
                       ? damagedTestMessage().text + QStringLiteral(": ")
                       : QStringLiteral("The test cannot be read: ");
    if (error.line > 0)
        text += QStringLiteral("line %1, ").arg(error.line);
    return text + error.detail;
}

} // namespace kx::testfile
