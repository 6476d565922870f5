// The class summary as a workbook (libxlsxwriter): a sheet of persons with a
// chart of the marks, a sheet of tasks with facility against discrimination.
#include "summary_output.h"
#include "summary_words.h"

#include "texts.h"

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace kx::kxtool::summary {
namespace {

// Space left below a chart's top row so that the next block does not overlap the chart.
constexpr int chartRows = 16; // the height a chart takes, in rows

// Writes cells to one worksheet, converting texts to UTF-8 for the library and applying the shared
// bold format to headings.
class SheetWriter {
public:
    SheetWriter(lxw_worksheet* sheet, lxw_format* bold) : sheet(sheet), bold(bold) {}
    void text(int row, int column, const QString& value, bool heading = false) {
        const QByteArray utf8 = value.toUtf8();
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(),
                               heading ? bold : nullptr);
    }
    // A missing figure is left blank, so charts skip it.
    void number(int row, int column, const std::optional<double>& value) {
        // A missing value writes nothing, so the cell stays blank rather than 0.
        if (value)
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), *value, nullptr);
    }
    void headings(int row, const QStringList& texts) {
        for (qsizetype c = 0; c < texts.size(); ++c)
            text(row, int(c), texts[c], true);
    }
    lxw_worksheet* sheet;

private:
    lxw_format* bold;
};

// Returned as UTF-8 bytes, which the caller keeps alive while the library uses them.
QByteArray chartTitle(const QString& title, const TestSummary& test) {
    return (title + QStringLiteral(": ") + test.test).toUtf8();
}

// Categories and values span the same rows, first to last inclusive, taken from two columns of the
// named sheet.
void setRange(lxw_chart_series* series, const char* sheet, int first, int last, int category,
              int value) {
    chart_series_set_categories(series, sheet, lxw_row_t(first), lxw_col_t(category),
                                lxw_row_t(last), lxw_col_t(category));
    chart_series_set_values(series, sheet, lxw_row_t(first), lxw_col_t(value), lxw_row_t(last),
                            lxw_col_t(value));
}

// The persons, the class lines and the marks with their chart; returns the
// next free row.
int writeClass(lxw_workbook* book, SheetWriter& w, const char* sheetName, const TestSummary& test,
               int row) {
    // The layout is: title, topic, headings, one row per person, a blank row, the class line, a
    // gap, then the marks table with its chart to the right.
    w.text(row++, 0, Texts::tr("Test: %1").arg(test.test), true);
    w.text(row++, 0, Texts::tr("Topic: %1").arg(test.topic));
    w.headings(row++, classHeadings());
    for (const PersonProtocol& p : test.persons) {
        const QStringList cells = classRow(p);
        for (qsizetype c = 0; c < cells.size(); ++c)
            if (c != 4)
                w.text(row, int(c), cells[c]);
        w.number(row++, 4, p.rightPercent);
    }
    w.text(++row, 0, classLine(test));
    row += 2;
    // The chart's top is level with the marks headings, in column 3, beside the two-column marks
    // table.
    const int chartAt = row;
    w.headings(row++, {Texts::tr("Mark"), Texts::tr("Persons")});
    const int firstMark = row;
    for (const auto& [mark, count] : test.marks) {
        w.text(row, 0, mark.isEmpty() ? QStringLiteral("—") : mark);
        w.number(row++, 1, double(count));
    }
    lxw_chart* chart = workbook_add_chart(book, LXW_CHART_COLUMN);
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    setRange(series, sheetName, firstMark, row - 1, 0, 1);
    const QByteArray title = chartTitle(Texts::tr("Marks"), test);
    chart_title_set_name(chart, title.constData());
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    worksheet_insert_chart(w.sheet, lxw_row_t(chartAt), 3, chart);
    // The next block starts below both the marks table and the chart. For example, with chartAt 10
    // and three marks, row is 14, and max(14, 26) + 2 gives 28.
    return std::max(row, chartAt + chartRows) + 2;
}

// Columns 0 to 7 follow taskHeadings and column 8 holds the answers line. The figures are written
// as numbers so the chart can plot them; a missing figure leaves its cell blank.
int writeTasks(lxw_workbook* book, SheetWriter& w, const char* sheetName, const TestSummary& test,
               int row) {
    w.text(row++, 0, Texts::tr("Test: %1").arg(test.test), true);
    // The task headings and the extra Answers heading share one row; only the second call advances
    // it.
    w.headings(row, taskHeadings());
    w.text(row++, 8, Texts::tr("Answers"), true);
    const int first = row;
    for (std::size_t t = 0; t < test.tasks.size(); ++t) {
        const TaskFigures& f = test.tasks[t].figures;
        w.number(row, 0, double(t + 1));
        w.number(row, 1, f.facility);
        w.number(row, 2, double(f.given));
        w.number(row, 3, double(f.right));
        w.number(row, 4, f.discrimination);
        w.number(row, 5, f.pointBiserial);
        w.text(row, 6, flagWords(f.flags));
        w.text(row, 7, test.tasks[t].task);
        w.text(row++, 8, answersLine(test.tasks[t]));
    }
    w.text(++row, 0, reliabilityLine(test));
    row += 2;
    // The scatter chart is added only when there are tasks, so its range never runs from first to
    // a row above it.
    if (!test.tasks.empty()) {
        lxw_chart* chart = workbook_add_chart(book, LXW_CHART_SCATTER);
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        // Facility (column 1) goes on the x axis and discrimination (column 4) on the y axis, over
        // the task rows just written.
        setRange(series, sheetName, first, first + int(test.tasks.size()) - 1, 1, 4);
        const QByteArray title = chartTitle(Texts::tr("Facility and discrimination"), test);
        const QByteArray x = Texts::tr("Facility").toUtf8();
        const QByteArray y = Texts::tr("Discrimination").toUtf8();
        chart_title_set_name(chart, title.constData());
        chart_axis_set_name(chart->x_axis, x.constData());
        chart_axis_set_name(chart->y_axis, y.constData());
        chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
        worksheet_insert_chart(w.sheet, lxw_row_t(row), 0, chart);
        row += chartRows + 2;
    }
    return row;
}

// The nth width goes to the nth column from column 0.
void setWidths(lxw_worksheet* sheet, std::initializer_list<double> widths) {
    lxw_col_t column = 0;
    for (const double width : widths) {
        worksheet_set_column(sheet, column, column, width, nullptr);
        ++column;
    }
}

// The whole file is read into memory; on failure error gets Qt's file error text.
std::optional<QByteArray> readBack(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace

// Both sheets stack the tests one below another, each keeping its own row counter.
std::optional<QByteArray> summaryWorkbook(const ClassSummary& summary, QString& error) {
    // The library writes to a file; the caller saves the bytes where they go.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("summary.xlsx"));
    const QByteArray name = QFile::encodeName(path);
    // The library takes a path in the file system's encoding, hence QFile::encodeName.
    lxw_workbook* book = workbook_new(name.constData());
    if (!folder.isValid() || book == nullptr) {
        error = Texts::tr("cannot create a workbook");
        return std::nullopt;
    }
    // These same bytes name the sheets and fill the chart ranges, so the ranges point at the
    // sheets just created.
    const QByteArray className = Texts::tr("Class").toUtf8();
    const QByteArray tasksName = Texts::tr("Tasks").toUtf8();
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    SheetWriter classSheet(workbook_add_worksheet(book, className.constData()), bold);
    SheetWriter tasksSheet(workbook_add_worksheet(book, tasksName.constData()), bold);
    setWidths(classSheet.sheet, {28, 20, 20, 8, 10, 12, 24});
    setWidths(tasksSheet.sheet, {5, 10, 8, 8, 14, 12, 30, 50, 60});
    int classRow = 0, taskRow = 0;
    for (const TestSummary& test : summary.tests) {
        classRow = writeClass(book, classSheet, className.constData(), test, classRow);
        taskRow = writeTasks(book, tasksSheet, tasksName.constData(), test, taskRow);
    }
    // Closing writes the file and frees the book; any library error becomes the message.
    if (const lxw_error closed = workbook_close(book); closed != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(closed));
        return std::nullopt;
    }
    // The bytes are read before return, because the temporary folder and its file are removed when
    // folder goes out of scope.
    return readBack(path, error);
}

} // namespace kx::kxtool::summary
