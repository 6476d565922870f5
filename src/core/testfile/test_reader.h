#pragma once
// Gives the deciphered lines of a test file their meaning: the header values,
// the options, the slide records, the task-list conditions and the task table.
// The opening calls the steps in the order it needs them (it may stop after
// the options for a slide-table export); readTestFile runs them all.
#include "core/ports/dialogs.h"
#include "core/testfile/raw_test_file.h"
#include "core/testfile/test_model.h"
#include "core/text/numbers.h"

#include <QString>
#include <optional>

namespace kx::testfile {

// DamagedType: a task line whose type letter is none of the seven; the
// opening shows damagedTestMessage(). Unreadable: any other fault; the
// opening ends without a message, and the detail is for the teacher's tool.
enum class TestReadErrorKind { DamagedType, Unreadable };

struct TestReadError {
    TestReadErrorKind kind = TestReadErrorKind::Unreadable;
    int line = 0; // line of the file, from 1; 0 when no one line is at fault
    QString detail;
    bool operator==(const TestReadError&) const = default;
};

struct TestReadInputs {
    text::DecimalSeparator separator;
    // The test was started from a presentation slide (nom_slade not 0).
    bool startedFromSlide = false;
    // re_start: the same file opened again. Its task rows are taken from here
    // (with any weight corrections made to them) and the task lines are not
    // read. Null for a fresh opening.
    const TestModel* previous = nullptr;
};

struct TestReadResult {
    TestModel model;
    std::optional<TestReadError> error;
    bool ok() const { return !error.has_value(); }
};

// "Файл теста поврежден", title "Проверка целостности теста", error icon.
ports::Message damagedTestMessage();

// The steps. Each fills its part of the model and returns the first fault.
std::optional<TestReadError> readHeader(const QStringList& fields, const TestReadInputs& inputs,
                                        TestModel& model);
std::optional<TestReadError> readOptions(const QStringList& fields, const TestReadInputs& inputs,
                                         TestModel& model);
std::optional<TestReadError> readTaskLines(const QList<QStringList>& lines,
                                           text::DecimalSeparator separator, TestModel& model);
// The same straight from the deciphering, line by line.
std::optional<TestReadError> readTaskLines(PlainLineReader& plainLines,
                                           text::DecimalSeparator separator, TestModel& model);
// After the task lines: the author line and vop_vsego.
void finishReading(TestModel& model);

// The whole reading: header, options, task lines (or the rows kept for a
// re-start), then finishReading.
TestReadResult readTestFile(const RawTestFile& file, const TestReadInputs& inputs);
TestReadResult readTestFile(QByteArrayView bytes, const TestReadInputs& inputs);

// The text a teacher's tool prints for a fault.
QString errorText(const TestReadError& error);

} // namespace kx::testfile
