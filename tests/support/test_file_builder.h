#pragma once
// Small test files for tests, in a few lines:
//
//   auto bytes = TestFileBuilder()
//                    .thresholds("85", "70", "50")
//                    .singleChoice("2+2?", {{"4", "1"}, {"5", "0"}})
//                    .bytes();
//
// The default header is valid (31 fields): title, mark names, thresholds 85,
// 70 and 50, time 600 s, no conditions. The range (fields 15, 16) and the
// number of tasks to ask (field 17) follow the tasks added unless set.
// The default options line has 10 fields, all flags off.
#include "core/testfile/raw_test_file.h"

#include <QList>
#include <QString>
#include <optional>

namespace kx::testing {

// One answer cell and its weight, as written in the file.
struct Cell {
    QString text;
    QString weight = QStringLiteral("0");
};

// The fields of one task line: 16 fields when the cells fit in cells 1 to 6,
// else 28. Field 0 is the type letter followed by the question.
QStringList taskFields(QChar letter, const QString& question, const QList<Cell>& cells,
                       const QString& illustration = {});

class TestFileBuilder {
public:
    TestFileBuilder();

    TestFileBuilder& keystream(bool on);
    // Any header or options field; the line grows to hold it.
    TestFileBuilder& header(int field, const QString& value);
    TestFileBuilder& option(int field, const QString& value);
    // Replaces the whole header or options line (for width tests).
    TestFileBuilder& headerFields(const QStringList& fields);
    TestFileBuilder& optionsFields(const QStringList& fields);

    TestFileBuilder& title(const QString& text);
    TestFileBuilder& comment(const QString& text);
    TestFileBuilder& thresholds(const QString& mark5, const QString& mark4, const QString& mark3);
    TestFileBuilder& range(int first, int last);
    TestFileBuilder& count(int tasksToAsk);
    TestFileBuilder& time(const QString& seconds);
    // Dop_usl(index), index 1 to 12 (header fields 19 to 30).
    TestFileBuilder& condition(int index, const QString& value);

    // A task line given field by field.
    TestFileBuilder& task(const QStringList& fields);
    TestFileBuilder& singleChoice(const QString& question, const QList<Cell>& options);
    TestFileBuilder& multipleChoice(const QString& question, const QList<Cell>& options);
    // Each cell text: order code, a blank, the item text.
    TestFileBuilder& ordering(const QString& question, const QList<Cell>& items);
    TestFileBuilder& freeText(const QString& question, const QList<Cell>& answers);
    // Each cell text: "x1,y1,x2,y2".
    TestFileBuilder& picturePoints(const QString& question, const QString& picture,
                                   const QList<Cell>& regions);
    TestFileBuilder& pictureClick(const QString& question, const QString& picture,
                                  const QList<Cell>& regions);
    // Lists and pairs separated by ";".
    TestFileBuilder& matching(const QString& question, const QString& left, const QString& right,
                              const QString& pairs, const QString& weight = QStringLiteral("1"));

    int taskCount() const { return static_cast<int>(tasks.size()); }
    testfile::RawTestFile raw() const;
    QByteArray bytes() const;

private:
    bool keystreamMode = true;
    QStringList headerLine;
    QStringList optionsLine;
    QList<QStringList> tasks;
    bool rangeSet = false;
    bool countSet = false;
};

} // namespace kx::testing
