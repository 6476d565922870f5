// The task table's numbers for list forming: each row's maximum score and
// illustration flag follow its cells however the table is filled or changed,
// and a maximum cell reads as scoring reads it and as the number conversion
// reads it under either decimal separator.
#include "core/tasks/maximum_cell.h"
#include "core/tasks/task_row.h"
#include "core/testfile/task_table.h"
#include "core/text/numbers.h"

#include <QtTest>

using kx::testfile::TaskTable;
namespace tasks = kx::tasks;

namespace {

// Every row's numbers against its cells' text.
void checkNumbersFollowCells(const TaskTable& table) {
    // The two number lists hold one entry per row, and each entry is recomputed here from the cell
    // text, so a list left behind by an edit, resize or copy fails the comparison.
    QCOMPARE(table.maximumScores().size(), table.size());
    QCOMPARE(table.illustratedRows().size(), table.size());
    for (std::size_t r = 0; r < table.size(); ++r) {
        const QString maximum = table.cell(r, tasks::maximumColumn);
        QCOMPARE(table.maximumScores()[r], tasks::maximumOfCell(maximum));
        // A row counts as illustrated exactly when its illustration cell holds any text; only
        // whether the stored flag is zero matters.
        QCOMPARE(table.illustratedRows()[r] != 0,
                 !table.cell(r, tasks::illustrationColumn).isEmpty());
    }
}

// Column 0 gets some text so the row is not blank; only the maximum and illustration columns feed
// the numbers under test.
tasks::TaskRow rowWith(const QString& maximum, const QString& illustration) {
    tasks::TaskRow row;
    row[0] = QStringLiteral("а");
    row[tasks::maximumColumn] = maximum;
    row[tasks::illustrationColumn] = illustration;
    return row;
}

} // namespace

class TaskTableTest : public QObject {
    Q_OBJECT
private slots:
    // The cases mix both separators, padding, an exponent, grouping, lone separators, a sign and
    // trailing letters, so the readers must agree even on text that is no plain number.
    void maximumReadsAlikeWithEitherSeparator_data() {
        QTest::addColumn<QString>("cell");
        for (const char* cell : {"", "0", "7", "12", "0012", "9999999", "12345678", "2,5", "2.5",
                                 " 3 ", "1e3", "1,000.5", ",", ".", "abc", "-2", "3x"})
            QTest::newRow(cell) << QString::fromLatin1(cell);
    }
    void maximumReadsAlikeWithEitherSeparator() {
        QFETCH(QString, cell);
        tasks::TaskRow row;
        row[tasks::maximumColumn] = cell;
        const float read = tasks::maximumOfCell(cell);
        // Scoring gets the separator pair in both orders, and below, the converter's empty result
        // must read as 0, as maximumOfCell reads it.
        QCOMPARE(read, tasks::maximumScore(row, {u'.', u','}));
        QCOMPARE(read, tasks::maximumScore(row, {u',', u'.'}));
        // The number conversion of the user's separator, either one, reads
        // every cell as the one rule does.
        for (const kx::text::DecimalSeparator separator :
             {kx::text::DecimalSeparator{u'.', u','}, kx::text::DecimalSeparator{u',', u'.'}})
            QCOMPARE(read, kx::text::toSingle(cell, separator).value_or(0.0f));
    }

    void numbersFollowRowsAndCells() {
        TaskTable table;
        // The expected values show a new table already holds row 0, so the three appended rows
        // become rows 1 to 3.
        checkNumbersFollowCells(table);
        table.appendRow(rowWith(QStringLiteral("2"), QString()));
        table.appendRow(rowWith(QStringLiteral("2,5"), QStringLiteral("a.png")));
        table.appendRow(rowWith(QString(), QString()));
        checkNumbersFollowCells(table);
        // Row 2 holds "2,5", which the maximum reading turns into 2.5.
        QCOMPARE(table.maximumScores()[2], 2.5f);
        table.setCell(1, tasks::maximumColumn, u"10");
        table.setCell(1, tasks::illustrationColumn, u"b.png");
        // Clearing both cells of row 2 must drop its maximum to 0 and its flag to zero.
        table.setCell(2, tasks::maximumColumn, u"");
        table.setCell(2, tasks::illustrationColumn, u"");
        checkNumbersFollowCells(table);
        QCOMPARE(table.maximumScores()[1], 10.0f);
        // setRow replaces row 3 as a whole, so both numbers must change together.
        table.setRow(3, rowWith(QStringLiteral("4"), QStringLiteral("c.png")));
        checkNumbersFollowCells(table);
        // Growing adds rows with empty cells, which read 0 and unflagged; shrinking must cut both
        // lists to 2 entries.
        table.resize(6);
        checkNumbersFollowCells(table);
        table.resize(2);
        checkNumbersFollowCells(table);
        // The copy's lists must still match the copy's own cells.
        const TaskTable copy = table;
        checkNumbersFollowCells(copy);
    }

    // Rows as a file fills them: narrow cells in the file's text and maximum
    // cells shared between rows.
    void numbersFollowCellsFilledFromText() {
        TaskTable table;
        // In this text "a" starts at offset 0, "12" at 1, "b.png" at 3 and "3,5" at 8; the narrow
        // cells below select them by start and size.
        table.adoptText(QByteArray("a12b.png3,5"));
        const TaskTable::Cell two = table.addWide(u"2");
        const TaskTable::Cell half = table.addWide(u"0,5");
        const TaskTable::Cell three = table.addWide(u"3");
        const auto narrow = [](std::uint32_t start, std::uint32_t size) {
            TaskTable::Cell cell;
            cell.start = start;
            cell.size = size;
            return cell;
        };
        // The wide cells two and half serve several rows each, so one shared cell must be read for
        // every row that uses it; the last row leaves both cells default.
        for (const auto& [maximum, illustration] : {std::pair{two, TaskTable::Cell{}},
                                                    {two, narrow(3, 5)},
                                                    {half, TaskTable::Cell{}},
                                                    {half, narrow(3, 5)},
                                                    {two, TaskTable::Cell{}},
                                                    {three, TaskTable::Cell{}},
                                                    {narrow(1, 2), TaskTable::Cell{}},
                                                    {narrow(8, 3), TaskTable::Cell{}},
                                                    {TaskTable::Cell{}, TaskTable::Cell{}}}) {
            TaskTable::CellRow cells{};
            cells[0] = narrow(0, 1);
            cells[tasks::maximumColumn] = maximum;
            cells[tasks::illustrationColumn] = illustration;
            table.appendCells(cells);
        }
        checkNumbersFollowCells(table);
        // Entry 0 is the row the table starts with; the rest follow the nine appended rows, so
        // narrow(1, 2) gives 12 and narrow(8, 3) reads "3,5" as 3.5.
        const std::vector<float> expected{0, 2, 2, 0.5f, 0.5f, 2, 3, 12, 3.5f, 0};
        QCOMPARE(table.maximumScores(), expected);
    }
};

QTEST_GUILESS_MAIN(TaskTableTest)
#include "tst_task_table.moc"
