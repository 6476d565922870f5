// Whether the list of tasks can be formed when the test starts: the range
// and count, or the list conditions group by group, and the slide records.
#include "check_parts.h"

#include "core/tasks/task_row.h"
#include "core/text/numbers.h"

namespace kx::kxtool {
namespace {

constexpr text::DecimalSeparator point{u'.', u','};
constexpr int firstUnusableSlide = 999; // asks for the slide table instead

struct Range {
    int first = 1, last = 1;
    int size() const { return last - first + 1; }
    int overlap(const Range& other) const {
        return std::max(0, std::min(last, other.last) - std::max(first, other.first) + 1);
    }
};

QString rangeText(const Range& range) {
    return QStringLiteral("%1 to %2").arg(range.first).arg(range.last);
}

// Reports a range that holds no task row or leaves the file's tasks; true when usable.
bool checkRange(CheckedTest& test, int line, const Range& range, const QString& what) {
    if (range.first > range.last) {
        test.report(line, 0,
                    QStringLiteral("%1 runs from task %2 back to task %3: it holds no task")
                        .arg(what)
                        .arg(range.first)
                        .arg(range.last));
        return false;
    }
    if (range.first < 1 || range.last > test.taskCount()) {
        test.report(line, 0,
                    QStringLiteral("%1 (tasks %2) goes beyond the tasks of the file (1 to %3)")
                        .arg(what, rangeText(range))
                        .arg(test.taskCount()));
        return false;
    }
    return true;
}

float rangePoints(const CheckedTest& test, const Range& range) {
    float total = 0;
    for (int r = range.first; r <= range.last; ++r)
        if (test.rowRead.value(r))
            total += tasks::maximumScore(test.model.Tab_vop[r], point);
    return total;
}

void checkOneRange(CheckedTest& test, const Range& range, int count) {
    if (count <= 0)
        test.report(
            headerLine, 0,
            QStringLiteral("the number of tasks to ask is %1; it must be at least 1").arg(count));
    if (!checkRange(test, headerLine, range, QStringLiteral("the range")))
        return;
    if (count > range.size())
        test.report(headerLine, 0,
                    QStringLiteral("%1 tasks are to be asked from a range of only %2 (tasks %3)")
                        .arg(count)
                        .arg(range.size())
                        .arg(rangeText(range)));
    else if (count > 0 && !(rangePoints(test, range) > 0))
        test.report(headerLine, 0,
                    QStringLiteral("no task of the range (tasks %1) can score any points")
                        .arg(rangeText(range)));
}

void checkConditions(CheckedTest& test) {
    const auto& usl = test.model.Usl_vop;
    QList<std::pair<Range, int>> earlier;
    for (int r = 1; r <= testfile::maxConditionRows; ++r) {
        const Range range{usl[0][r], usl[1][r]};
        const int count = usl[2][r];
        if (count <= 0) {
            if (count < 0 || range.first != 0 || range.last != 0)
                test.report(headerLine, 0,
                            QStringLiteral("list condition %1 asks for %2 tasks; it is skipped")
                                .arg(r)
                                .arg(count));
            continue;
        }
        const QString what = QStringLiteral("the range of list condition %1").arg(r);
        if (!checkRange(test, headerLine, range, what))
            continue;
        // The tasks earlier conditions draw may all fall in this range.
        int taken = 0;
        for (const auto& [other, otherCount] : earlier)
            taken += std::min(otherCount, range.overlap(other));
        if (count + taken > range.size())
            test.report(headerLine, 0,
                        QStringLiteral("list condition %1 asks for %2 tasks from tasks %3, which "
                                       "hold %4%5")
                            .arg(r)
                            .arg(count)
                            .arg(rangeText(range))
                            .arg(range.size())
                            .arg(taken > 0 ? QStringLiteral(", and earlier conditions may take %1 "
                                                            "of them")
                                                 .arg(taken)
                                           : QString()));
        earlier.append({range, count});
    }
    if (earlier.isEmpty())
        test.report(headerLine, 0, QStringLiteral("the list conditions ask for no task at all"));
}

std::optional<int> conditionNumber(CheckedTest& test, int k) {
    const QString& text = test.model.header.Dop_usl[static_cast<std::size_t>(k)];
    const auto value = text::toInteger(text);
    if (!value)
        test.report(headerLine, 0,
                    QStringLiteral("field %1 (list condition setting %2) is \"%3\", not a whole "
                                   "number: the test would not start")
                        .arg(18 + k)
                        .arg(k)
                        .arg(text));
    return value;
}

void checkSlideRange(CheckedTest& test, int j) {
    const auto& par = test.model.Slide_par;
    const auto count = text::toInteger(par[2][j]);
    const auto first = text::toInteger(par[3][j]);
    const auto last = text::toInteger(par[4][j]);
    if (!count || !first || !last)
        return;
    const Range range{*first, *last};
    const QString what = QStringLiteral("slide record %1: the range").arg(j);
    if (!checkRange(test, optionsLine, range, what))
        return;
    if (*count <= 0 || *count > range.size())
        test.report(optionsLine, 0,
                    QStringLiteral("slide record %1 asks for %2 tasks from tasks %3")
                        .arg(j)
                        .arg(*count)
                        .arg(rangeText(range)));
}

} // namespace

void checkTaskList(CheckedTest& test) {
    const auto& header = test.model.header;
    const auto first = conditionNumber(test, 1);
    const auto fourth = conditionNumber(test, 4);
    if (!first || !fourth)
        return;
    if (*first != -1 && *fourth != -1)
        return checkConditions(test);
    Range range{header.n_1_vop, header.n_l_vop};
    if (*first != -1) {
        const auto last = conditionNumber(test, 2);
        if (!last)
            return;
        range = {*first, *last};
    }
    checkOneRange(test, range, header.col_vop);
}

void checkSlideRecords(CheckedTest& test) {
    const auto& par = test.model.Slide_par;
    static const char* const names[] = {"",           "slide number", "number of tasks",
                                        "first task", "last task",    "number handed back"};
    bool anyRecord = false;
    for (int j = 1; j <= test.model.slideRecordCount; ++j) {
        bool empty = true;
        for (int i = 1; i <= 6; ++i)
            empty = empty && par[i][j].isEmpty();
        if (empty)
            continue;
        anyRecord = true;
        for (int i = 1; i <= 5; ++i)
            if (!text::toInteger(par[i][j]))
                test.report(optionsLine, 0,
                            QStringLiteral("slide record %1: the %2 \"%3\" is not a whole number")
                                .arg(j)
                                .arg(QLatin1String(names[i]), par[i][j]));
        checkSlideRange(test, j);
        const auto slide = text::toInteger(par[1][j]);
        if (slide && (*slide < 1 || *slide >= firstUnusableSlide))
            test.report(optionsLine, 0,
                        QStringLiteral("slide record %1: slide number %2 can never start the test "
                                       "(1 to 998 can)")
                            .arg(j)
                            .arg(*slide));
    }
    if (anyRecord && !text::toSingle(par[0][0], point))
        test.report(
            optionsLine, 0,
            QStringLiteral("the slides' common threshold \"%1\" is not a number").arg(par[0][0]));
}

} // namespace kx::kxtool
