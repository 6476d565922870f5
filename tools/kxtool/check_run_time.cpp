// Settings that let a test open but derail or mislead it while it runs: no
// time, thresholds out of order, a task count the range contradicts, tasks
// without a question, click regions off their picture, pictures the program
// cannot show, and a protocol the program would refuse to keep.
#include "check_parts.h"
#include "texts.h"

#include "core/flow/opening/opening_protocol.h"
#include "core/tasks/picture_name.h"
#include "core/tasks/region.h"
#include "core/tasks/task_row.h"
#include "core/tasks/task_type.h"

#ifdef KXTOOL_READS_PICTURES
#include <QImageReader>
#endif

namespace kx::kxtool {
namespace {

// Widens to double so messages show a value such as 1.5 as "1.5" in QString::number's default
// format.
QString number(float value) {
    return QString::number(static_cast<double>(value));
}

void checkTime(CheckedTest& test) {
    // The negated comparison also catches zero, negative and NaN times.
    if (!(test.model.header.time > 0))
        test.report(headerLine, 0,
                    Texts::tr("the time allowed is %1 seconds: the test would end as soon as "
                              "it starts")
                        .arg(number(test.model.header.time)));
}

void checkThresholds(CheckedTest& test) {
    const auto& porog = test.model.header.Porog;
    // Thresholds are percentages indexed by mark 3 to 5, and each one outside 0 to 100 is reported
    // separately.
    for (int mark = 3; mark <= 5; ++mark)
        if (porog[mark] > 100 || porog[mark] < 0)
            test.report(headerLine, 0,
                        Texts::tr("the threshold of mark %1 is %2%: no result can reach it")
                            .arg(mark)
                            .arg(number(porog[mark])));
    // Only neighbours are compared (3 with 4, 4 with 5), and equal thresholds pass. For example,
    // 50, 40, 80 reports mark 3 above mark 4.
    for (int mark = 3; mark <= 4; ++mark)
        if (porog[mark] > porog[mark + 1])
            test.report(headerLine, 0,
                        Texts::tr("the threshold of mark %1 (%2%) is above that of mark %3 "
                                  "(%4%): thresholds must rise from mark 3 to mark 5")
                            .arg(mark)
                            .arg(number(porog[mark]))
                            .arg(mark + 1)
                            .arg(number(porog[mark + 1])));
}

// The program reads as many task lines as the range's last task says.
void checkTaskCount(CheckedTest& test) {
    // The range's last task is compared with the number of task lines actually read.
    const int last = test.model.header.n_l_vop;
    if (last != test.taskCount())
        test.report(headerLine, 0,
                    Texts::tr("the range ends at task %1, but the file holds %2 task lines: "
                              "the program takes the range's last task for the number of "
                              "tasks and would not open the file")
                        .arg(last)
                        .arg(test.taskCount()));
}

void checkProtocolFolder(CheckedTest& test) {
    // Folder writability matters only when the protocol flag is set.
    if (test.model.header.Protokol && !flow::folderIsWritable(test.folder))
        test.report(headerLine, 0,
                    Texts::tr("the test keeps a protocol, but its folder %1 cannot be "
                              "written: the program would refuse to open the test")
                        .arg(test.folder));
}

#ifdef KXTOOL_READS_PICTURES
// Region edges are treated as inclusive pixel positions, so x2 must stay below the width. For
// example, in a 100 x 80 picture the region 0,0,100,50 is reported because x2 = 100.
void checkRegionsInPicture(CheckedTest& test, int task, const tasks::TaskRow& row,
                           tasks::TaskType type, const QSize& picture) {
    for (int n = 1; n <= tasks::regionCellCount(type); ++n) {
        const auto region = tasks::regionOf(tasks::answerCell(row, n));
        // Cells with no region are skipped here; malformed ones are reported by checkRegions in
        // check_tasks.
        if (!region)
            continue;
        if (region->x1 < 0 || region->y1 < 0 || region->x2 >= picture.width() ||
            region->y2 >= picture.height())
            test.reportTask(task, Texts::tr("region %1 \"%2\" reaches beyond its picture "
                                            "(%3 x %4 pixels): a click there is impossible")
                                      .arg(n)
                                      .arg(tasks::answerCell(row, n))
                                      .arg(picture.width())
                                      .arg(picture.height()));
    }
}
#endif

void checkPicture(CheckedTest& test, int task, const tasks::TaskRow& row, tasks::TaskType type) {
    const QString& name = row[tasks::illustrationColumn];
    // Only illustrations of the picture kind that are present are opened; a missing file is
    // reported by checkIllustration.
    if (tasks::illustrationKind(name) != tasks::IllustrationKind::Picture || !test.fileExists(name))
        return;
#ifdef KXTOOL_READS_PICTURES
    QImageReader reader(test.folder + name);
    const QSize size = reader.size();
    // An unreadable file or one of unknown size is reported once, and its regions are then not
    // checked against a size.
    if (!reader.canRead() || !size.isValid()) {
        test.reportTask(task, Texts::tr("the illustration \"%1\" is not a picture the "
                                        "program can show (use PNG, JPEG, GIF or BMP)")
                                  .arg(name));
        return;
    }
    // Only the two picture task types have click regions to compare with the picture size.
    if (type == tasks::TaskType::PicturePoints || type == tasks::TaskType::PictureClick)
        checkRegionsInPicture(test, task, row, type, size);
#else
    // Without picture reading these parameters have no use, and the macros silence the unused
    // warnings.
    Q_UNUSED(task);
    Q_UNUSED(type);
#endif
}

void checkTaskRow(CheckedTest& test, int task) {
    const tasks::TaskRow& row = test.model.Tab_vop.row(static_cast<std::size_t>(task));
    const auto type = tasks::typeOf(row);
    if (!type)
        return;
    // A question of only spaces counts as no question.
    if (row[tasks::questionColumn].trimmed().isEmpty())
        test.reportTask(task, Texts::tr("the task has no question"));
    checkPicture(test, task, row, *type);
}

} // namespace

void checkRunTime(CheckedTest& test) {
    // Header checks need a parsed header; each task row is checked only if its own line was read.
    if (test.headerRead) {
        checkTime(test);
        checkThresholds(test);
        checkTaskCount(test);
        checkProtocolFolder(test);
    }
    // Tasks start at 1 and stop at whichever is smaller, the task count or the size of rowRead, so
    // rowRead is never indexed past its end.
    for (int task = 1; task <= test.taskCount() && task < test.rowRead.size(); ++task)
        if (test.rowRead.at(task))
            checkTaskRow(test, task);
}

} // namespace kx::kxtool
