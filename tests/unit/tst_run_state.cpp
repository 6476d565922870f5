// What an opening and the start of a test reset in the run state, and what
// they leave alone.
#include "core/flow/record/run_state.h"
#include "core/testfile/test_model.h"

#include <QtTest>
#include <algorithm>
#include <memory>

using kx::flow::RunState;

namespace {

// The state a finished test leaves behind.
void playTestThrough(RunState& state) {
    state.data_open = true;
    state.nt = 7;
    state.Sum_ok = 3;
    state.Sum_no = 2;
    state.Sum_bal = 5;
    state.col_npav = 2;
    state.povtor = 2;
    state.Utoch = true;
    state.sts_wr = true;
    state.com_line = true;
    state.Rez_test = QStringLiteral("прошлый результат");
    // Flags are set at index 1 and at index 10000, so a reset that touched only part of the array
    // would leave one of them set.
    state.Otv_flag[1] = state.Otv_flag[10000] = true;
    state.Protok_tab[0][0] = QStringLiteral("Иванов И.И.");
    state.Protok_tab[4][3] = QStringLiteral("текст задания");
    // Both count arrays are filled completely, so the later check can tell which rows a partial
    // clear reached.
    std::fill(state.Col_otv.begin(), state.Col_otv.end(), 4);
    std::fill(state.Dol_otv.begin(), state.Dol_otv.end(), 0.5f);
}

} // namespace

class RunStateTest : public QObject {
    Q_OBJECT
private slots:
    void freshStateIsIdle();
    void secondOpeningLeavesNothingOfTheFirstTest();
};

void RunStateTest::freshStateIsIdle() {
    const auto state = std::make_unique<RunState>();
    QVERIFY(!state->data_open);
    QCOMPARE(state->nt, 0);
    QCOMPARE(state->end_test, 0);
    // The arrays are sized one past their top index: Nom_vop and every protocol column hold 10001
    // entries, Vop_retest 1101.
    QCOMPARE(int(state->Nom_vop.size()), 10001);
    QCOMPARE(int(state->Vop_retest.size()), 1101);
    for (const auto& column : state->Protok_tab)
        QCOMPARE(int(column.size()), 10001);
}

void RunStateTest::secondOpeningLeavesNothingOfTheFirstTest() {
    const auto state = std::make_unique<RunState>();
    kx::testfile::TestModel model;
    model.header.p_print = true;
    playTestThrough(*state);

    // Closing clears the open flag and the task position before any of the opening steps run.
    kx::flow::markClosed(*state);
    QVERIFY(!state->data_open);
    QCOMPARE(state->nt, 0);

    // The steps follow the opening order: clear at the opening start, clear for the new file,
    // clear answer counts for 20 rows, then mark opened. The first step also clears the model
    // header's p_print.
    kx::flow::clearAtOpeningStart(*state, model);
    kx::flow::clearForNewFile(*state);
    kx::flow::clearAnswerCounts(*state, 20);
    kx::flow::markOpened(*state);
    QVERIFY(!state->com_line);
    QVERIFY(!model.header.p_print);
    QVERIFY(!state->sts_wr);
    QVERIFY(std::none_of(state->Otv_flag.begin(), state->Otv_flag.end(), [](bool b) { return b; }));
    for (const auto& column : state->Protok_tab)
        QVERIFY(std::all_of(column.begin(), column.end(),
                            [](const QString& s) { return s.isEmpty(); }));
    // Answer counts are cleared for the rows of the new test only.
    QCOMPARE(state->Col_otv[20], 0);
    QCOMPARE(state->Dol_otv[20], 0.0f);
    // Row 21 still holds the 4 set before, because clearAnswerCounts was given 20 rows.
    QCOMPARE(state->Col_otv[21], 4);
    QVERIFY(state->data_open);
    QCOMPARE(state->nt, 0);
    // Scores and pass counters wait for the start.
    QCOMPARE(state->Sum_ok, 3.0f);

    // Only the start zeroes the scores, the imperfect-task count, the pass counter and the Utoch
    // flag. The previous result text survives even this.
    kx::flow::resetAtStart(*state);
    QCOMPARE(state->Sum_ok, 0.0f);
    QCOMPARE(state->Sum_no, 0.0f);
    QCOMPARE(state->Sum_bal, 0.0f);
    QCOMPARE(state->col_npav, 0);
    QCOMPARE(state->povtor, 0);
    QVERIFY(!state->Utoch);
    QCOMPARE(state->Rez_test, QStringLiteral("прошлый результат"));
}

QTEST_GUILESS_MAIN(RunStateTest)
#include "tst_run_state.moc"
