// Whether the test starts: the program's own list forming is run on the test
// over a few seeds, and whatever it would show is reported. A slide record is
// tried as a start from its slide.
#include "check_parts.h"

#include "core/flow/record/run_state.h"
#include "core/flow/task_list/task_list.h"
#include "core/ports/dialogs.h"
#include "core/ports/system_random.h"

#include <QMap>

namespace kx::kxtool {
namespace {

constexpr text::DecimalSeparator point{u'.', u','};
// The list is drawn at random: a list that can only sometimes be formed
// shows up over a handful of draws.
constexpr std::uint64_t seeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr int seedCount = static_cast<int>(std::size(seeds));

// Records what the program would show; the forming asks nothing back.
class RecordingDialogs final : public ports::Dialogs {
public:
    QStringList shown;
    ports::Answer message(const ports::Message& message) override {
        shown.append(message.text);
        return ports::Answer::Ok;
    }
    std::optional<QString> input(const ports::InputRequest&) override { return std::nullopt; }
    std::optional<QString> openFile(const ports::OpenFileRequest&) override { return std::nullopt; }
};

// One start with one seed: the messages shown, empty when the test starts.
QStringList tryStart(const CheckedTest& test, int slide, std::uint64_t seed) {
    testfile::TestModel model = test.model;
    flow::RunState state;
    state.separator = point;
    state.FilenamePath = test.folder;
    state.nom_slade = slide;
    flow::resetAtStart(state);
    ports::SeededRandom random(seed);
    RecordingDialogs dialogs;
    // A missing illustration is reported on its own task's line (check_tasks),
    // every one of them; here the start goes on past it to what else stops it.
    const auto exists = [](const QString&) { return true; };
    const flow::FormingOutcome outcome = flow::formTaskList(model, state, random, dialogs, exists);
    if (outcome != flow::FormingOutcome::Formed && dialogs.shown.isEmpty())
        dialogs.shown.append(QStringLiteral("(no message)"));
    return dialogs.shown;
}

void checkStart(CheckedTest& test, int line, int slide, const QString& start) {
    QMap<QString, int> times; // message -> number of seeds that showed it
    for (std::uint64_t seed : seeds)
        for (const QString& text : tryStart(test, slide, seed))
            ++times[text];
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        const QString how =
            it.value() == seedCount
                ? QString()
                : QStringLiteral(" (in %1 of %2 draws)").arg(it.value()).arg(seedCount);
        test.report(line, 0,
                    QStringLiteral("%1 the test would not start%2; the program shows \"%3\"")
                        .arg(start, how, it.key()));
    }
}

bool allRead(const CheckedTest& test) {
    if (!test.headerRead || !test.optionsRead)
        return false;
    for (int task = 1; task <= test.taskCount(); ++task)
        if (!test.rowRead.value(task))
            return false;
    return true;
}

} // namespace

void checkTestStarts(CheckedTest& test) {
    // The program opens no test with an unreadable line: that is reported already.
    if (!allRead(test))
        return;
    checkStart(test, headerLine, 0, QStringLiteral("started as usual,"));
    const auto& par = test.model.Slide_par;
    for (int j = 1; j <= test.model.slideRecordCount; ++j) {
        const auto slide = text::toInteger(par[1][j]);
        if (slide && *slide != 0)
            checkStart(
                test, optionsLine, *slide,
                QStringLiteral("started from slide %1 (slide record %2),").arg(*slide).arg(j));
    }
}

} // namespace kx::kxtool
