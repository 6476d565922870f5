#pragma once
// A running test ready to show its tasks: the session of a SessionFixture
// over the same fakes, but with a scripted random source, the main window laid
// out for the fixture's screen, and every task of the file in the list in
// file order.
//
//   TaskStage stage({0.5});                  // random numbers for the rotation
//   stage.load(TestFileBuilder().singleChoice(...));
//   stage.show(1);
//   QCOMPARE(stage.session.view.Opt[0].caption, ...);
#include "scripted_random.h"
#include "session_fixture.h"
#include "test_file_builder.h"

#include "core/flow/presentation/presentation.h"
#include "core/shell/window_layout.h"
#include "core/tasks/task_row.h"

#include <vector>

namespace kx::testing {

class TaskStage {
public:
    explicit TaskStage(std::vector<double> randomScript = {})
        : random(std::move(randomScript)), session{flow::SessionPorts{
                                               f.dialogs, f.clock, random, f.keyboard, f.measure,
                                               f.pictures, f.media, f.tones, f.help, f.windows,
                                               f.dictionaries, f.spellingWindow, f.shell, f.about,
                                               f.workbooks, f.printer}} {}

    // Reads the test; the list holds every task in file order, Sum_bal is
    // the total of their maximum scores, and the test is open.
    void load(const TestFileBuilder& builder) {
        f.loadTest(builder.raw());
        session.env = f.session.env;
        session.model = f.session.model;
        session.state = f.session.state;
        session.view = view::designView();
        shell::layOutWindow(session.view, session.env.screen);
        const int count = session.model.taskCount();
        session.model.header.col_vop = count;
        session.state.Sum_bal = 0;
        for (int n = 1; n <= count; ++n) {
            session.state.Nom_vop[static_cast<std::size_t>(n)] = n;
            session.state.Sum_bal += tasks::maximumScore(
                session.model.Tab_vop.row(static_cast<std::size_t>(n)), session.state.separator);
        }
        session.state.data_open = true;
    }

    void show(int nt) {
        session.state.nt = nt;
        flow::ShowTask(session, nt);
    }

    // The review pass of a training test, with the answer given before.
    void review(int row, const QString& recordedAnswer) {
        session.model.options.Trenag = true;
        session.state.povtor = 2;
        session.state.Protok_tab[5][static_cast<std::size_t>(row)] = recordedAnswer;
    }

    SessionFixture f;
    ScriptedRandom random;
    flow::SessionContext session;
};

} // namespace kx::testing
