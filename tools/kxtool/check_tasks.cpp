// Per-task checks: what would leave a task unanswerable or wrongly scored.
#include "check_parts.h"

#include "core/tasks/option_count.h"
#include "core/tasks/ordering_cell.h"
#include "core/tasks/picture_name.h"
#include "core/tasks/region.h"
#include "core/tasks/task_row.h"

namespace kx::kxtool {
namespace {

using tasks::TaskRow;
using tasks::TaskType;

// The same separator pair is passed to maximumScore for every task.
constexpr text::DecimalSeparator point{u'.', u','};
// Caps on the left and right matching lists; checkMatching uses them both for the length warning
// and as the upper bound of a valid pair.
constexpr int leftItemsShown = 6, rightItemsShown = 9;

void checkScore(CheckedTest& test, int task, const TaskRow& row) {
    // The negated comparison reports zero, negative and NaN maxima alike.
    if (!(tasks::maximumScore(row, point) > 0))
        test.reportTask(task, QStringLiteral("the maximum score is 0: no weight is above 0, so "
                                             "no answer can score"));
}

// An empty name is a fault only for picture tasks. A named file must exist, and a picture task
// must not name a sound or video file; one name can draw both reports.
void checkIllustration(CheckedTest& test, int task, const TaskRow& row, TaskType type) {
    const QString& name = row[tasks::illustrationColumn];
    const bool pictureTask = type == TaskType::PicturePoints || type == TaskType::PictureClick;
    if (name.isEmpty()) {
        if (pictureTask)
            test.reportTask(task, QStringLiteral("a picture task needs a picture (illustration)"));
        return;
    }
    if (!test.fileExists(name))
        test.reportTask(task, QStringLiteral("the illustration file \"%1\" is not in the test's "
                                             "folder: the test would end when it starts")
                                  .arg(name));
    if (pictureTask && tasks::isMedia(tasks::illustrationKind(name)))
        test.reportTask(task, QStringLiteral("a picture task needs a picture, but \"%1\" is a "
                                             "sound or video file")
                                  .arg(name));
}

// Only texts that look like picture names are checked, so plain text options are never reported.
void checkPictureName(CheckedTest& test, int task, const QString& text, const QString& what) {
    if (tasks::looksLikePictureName(text) && !test.fileExists(text))
        test.reportTask(task, QStringLiteral("%1 names the picture file \"%2\", which is not in "
                                             "the test's folder (it would be shown as text)")
                                  .arg(what, text));
}

// Every answer cell is visited, empty ones too. Ordering cells are parsed first so that only their
// item text is checked, and other task types are not checked here.
void checkOptionPictures(CheckedTest& test, int task, const TaskRow& row, TaskType type) {
    for (int n = 1; n <= tasks::answerCellCount; ++n) {
        const QString& cell = tasks::answerCell(row, n);
        const QString what = QStringLiteral("option %1").arg(n);
        if (type == TaskType::SingleChoice || type == TaskType::MultipleChoice)
            checkPictureName(test, task, cell, what);
        else if (type == TaskType::Ordering)
            checkPictureName(test, task, tasks::orderingCell(cell).itemText, what);
    }
}

// Edges may be equal, which leaves a one-pixel line. For example, "10,10,5,20" is reported because
// x1 = 10 lies beyond x2 = 5.
void checkRegions(CheckedTest& test, int task, const TaskRow& row, TaskType type) {
    for (int n = 1; n <= tasks::regionCellCount(type); ++n) {
        const tasks::RegionCell cell = tasks::readRegionCell(tasks::answerCell(row, n));
        if (cell.kind == tasks::RegionCellKind::Malformed)
            test.reportTask(task, QStringLiteral("region %1 \"%2\" is not four whole numbers "
                                                 "x1,y1,x2,y2")
                                      .arg(n)
                                      .arg(tasks::answerCell(row, n)));
        else if (cell.kind == tasks::RegionCellKind::Region &&
                 (cell.region.x1 > cell.region.x2 || cell.region.y1 > cell.region.y2))
            test.reportTask(task, QStringLiteral("region %1 \"%2\" is empty: its left or top "
                                                 "edge lies beyond its right or bottom edge")
                                      .arg(n)
                                      .arg(tasks::answerCell(row, n)));
    }
}

// An item counts as existing only if its cell is filled and not marked hidden.
bool isShownItem(const TaskRow& row, int n) {
    const QString& cell = tasks::answerCell(row, n);
    return !cell.isEmpty() && !tasks::orderingCell(cell).hidden;
}

void checkOrderCodes(CheckedTest& test, int task, const TaskRow& row) {
    // A cell without an order code, or with an empty one, is skipped.
    for (int n = 1; n <= tasks::lastOrderingCell; ++n) {
        const auto code = tasks::orderCodeOf(row, n);
        if (!code || code->isEmpty())
            continue;
        if (!tasks::isValidOrderCode(*code)) {
            test.reportTask(task, QStringLiteral("the order code \"%1\" of cell %2 holds "
                                                 "characters other than the item numbers 1 to 9")
                                      .arg(*code)
                                      .arg(n));
            // An invalid code is not read digit by digit, so it is reported once only.
            continue;
        }
        for (QChar digit : *code) {
            // After isValidOrderCode each character is taken as a digit, so '3' names item 3. An
            // item named twice in one code is reported twice.
            const int item = digit.unicode() - u'0';
            if (!isShownItem(row, item))
                test.reportTask(task, QStringLiteral("the order code \"%1\" of cell %2 names "
                                                     "item %3, which does not exist")
                                          .arg(*code)
                                          .arg(n)
                                          .arg(item));
        }
    }
}

void checkOptionGap(CheckedTest& test, int task, const TaskRow& row) {
    if (tasks::hasOptionGap(row))
        test.reportTask(task, QStringLiteral("an empty option cell comes before a filled one: "
                                             "the options after the gap are not all shown"));
}

void checkMatching(CheckedTest& test, int task, const TaskRow& row) {
    // An empty field gives an empty list; splitting an empty string would instead give one empty
    // item and count it.
    const QStringList left = row[2].isEmpty() ? QStringList() : row[2].split(u';');
    const QStringList right = row[3].isEmpty() ? QStringList() : row[3].split(u';');
    // One report covers both lists, whichever of them is too long.
    if (left.size() > leftItemsShown || right.size() > rightItemsShown)
        test.reportTask(task, QStringLiteral("the lists have %1 and %2 items; only %3 and %4 "
                                             "are shown")
                                  .arg(left.size())
                                  .arg(right.size())
                                  .arg(leftItemsShown)
                                  .arg(rightItemsShown));
    for (int i = 0; i < left.size(); ++i)
        checkPictureName(test, task, left.at(i), QStringLiteral("left item %1").arg(i + 1));
    for (int i = 0; i < right.size(); ++i)
        checkPictureName(test, task, right.at(i), QStringLiteral("right item %1").arg(i + 1));
    // Without pairs there is nothing more to check, so the function returns after the report.
    if (row[4].isEmpty()) {
        test.reportTask(task, QStringLiteral("the task gives no right pairs"));
        return;
    }
    for (const QString& pair : row[4].split(u';')) {
        // A pair must be exactly two digits, left item first. Anything else gets 0 on both sides
        // and fails the bounds. For example, "27" names left 2 and right 7, and fails if only six
        // right items exist.
        const bool digits = pair.size() == 2 && pair.at(0).isDigit() && pair.at(1).isDigit();
        const int l = digits ? pair.at(0).digitValue() : 0;
        const int r = digits ? pair.at(1).digitValue() : 0;
        // Each bound is the smaller of the list length and the shown cap, so an item that exists
        // but is not shown still fails.
        if (l < 1 || l > std::min<int>(left.size(), leftItemsShown) || r < 1 ||
            r > std::min<int>(right.size(), rightItemsShown))
            test.reportTask(task, QStringLiteral("the right pair \"%1\" names no shown left and "
                                                 "right item")
                                      .arg(pair));
    }
}

void checkTask(CheckedTest& test, int task) {
    const TaskRow& row = test.model.Tab_vop.row(static_cast<std::size_t>(task));
    const auto type = tasks::typeOf(row);
    // A row of unknown type gets no per-task checks.
    if (!type)
        return;
    checkScore(test, task, row);
    checkIllustration(test, task, row, *type);
    checkOptionPictures(test, task, row, *type);
    // Score, illustration and option pictures are checked for every type; the switch adds the
    // type-specific checks.
    switch (*type) {
    case TaskType::PicturePoints:
    case TaskType::PictureClick:
        return checkRegions(test, task, row, *type);
    case TaskType::Ordering:
        checkOrderCodes(test, task, row);
        return checkOptionGap(test, task, row);
    case TaskType::Matching:
        return checkMatching(test, task, row);
    case TaskType::SingleChoice:
    case TaskType::MultipleChoice:
    case TaskType::FreeText:
        return checkOptionGap(test, task, row);
    }
}

} // namespace

// Uses the same bounds as checkRunTime: tasks from 1, within the task count and the size of
// rowRead, and only rows that were read.
void checkTasks(CheckedTest& test) {
    for (int task = 1; task <= test.taskCount() && task < test.rowRead.size(); ++task)
        if (test.rowRead.at(task))
            checkTask(test, task);
}

} // namespace kx::kxtool
