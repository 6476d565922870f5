// Forming the task list: one range with the 99 % rule and the fixed count,
// group-wise drawing from the conditions, carried-over tasks, slide starts,
// and the tests that cannot start.
#include "core/flow/record/run_state.h"
#include "core/flow/task_list/task_list.h"
#include "core/ports/system_random.h"
#include "core/testfile/test_model.h"
#include "fake_dialogs.h"
#include "scripted_random.h"

#include <QSet>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <numeric>

using kx::flow::FormingOutcome;
using kx::flow::RunState;
using kx::testfile::TaskRow;
using kx::testfile::TestModel;

namespace {

// Each task's text carries its row number and is unique, which lets the carried-over tests name
// rows by text.
QString taskText(int row) {
    return QStringLiteral("Задание %1").arg(row);
}

// A test of single-choice tasks with the given maximum scores, asking
// `count` tasks from all of them, no conditions, one minute.
TestModel makeModel(const std::vector<float>& scores, int count) {
    // Column 0 holds the type letter, column 1 the task text and column 29 the maximum score.
    TestModel model;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        TaskRow row;
        row[0] = QStringLiteral("а");
        row[1] = taskText(static_cast<int>(i) + 1);
        row[29] = QString::number(scores[i]);
        model.Tab_vop.appendRow(row);
    }
    auto& header = model.header;
    header.n_1_vop = 1;
    // The range n_1_vop..n_l_vop covers every row, and nom_last_vop and vop_vsego get the same
    // count. The asked count col_vop and its minimum N_min are both count, and all twelve Dop_usl
    // entries are "-1".
    header.n_l_vop = header.nom_last_vop = header.vop_vsego = model.taskCount();
    header.col_vop = header.N_min = count;
    header.time = header.time_ = 60;
    for (int k = 1; k <= 12; ++k)
        header.Dop_usl[k] = QStringLiteral("-1");
    return model;
}

// Every maximum is 1, so Sum_bal equals the number of tasks asked.
std::vector<float> ones(int n) {
    return std::vector<float>(n, 1.0f);
}

// Odd rows worth 2, even rows worth 1.
std::vector<float> oddTwoEvenOne(int n) {
    // Index 0 is row 1, so rows 1, 3, 5, … get 2; twenty rows sum to 30.
    std::vector<float> scores(n);
    for (int i = 0; i < n; ++i)
        scores[i] = (i % 2 == 0) ? 2.0f : 1.0f;
    return scores;
}

// Each triple (first row, last row, count) becomes condition r = 1, 2, … across the three rows of
// Usl_vop; a trailing incomplete triple is ignored.
void setConditions(TestModel& model, const QList<int>& triples) {
    for (int i = 0; i + 2 < triples.size(); i += 3) {
        const int r = i / 3 + 1;
        model.Usl_vop[0][r] = triples[i];
        model.Usl_vop[1][r] = triples[i + 1];
        model.Usl_vop[2][r] = triples[i + 2];
    }
    // The header keeps the first three conditions as text, unused ones as "0";
    // the mode is chosen from them.
    if (triples.isEmpty())
        return;
    // With {1, 10, 2, 11, 20, 3}, Dop_usl[1..9] become 1, 10, 2, 11, 20, 3, 0, 0, 0. An empty list
    // returns before this loop and keeps the "-1" entries set by makeModel.
    for (int k = 1; k <= 9; ++k)
        model.header.Dop_usl[k] = k <= triples.size() ? QString::number(triples[k - 1]) : "0";
}

// Holds one forming setup: forming writes into this model's header and this RunState,
// existingFiles answers the file check, and filesAsked logs every path checked.
struct Run {
    TestModel model;
    std::unique_ptr<RunState> state = std::make_unique<RunState>();
    kx::testing::FakeDialogs dialogs;
    QStringList filesAsked;
    QSet<QString> existingFiles;

    explicit Run(TestModel m) : model(std::move(m)) {}

    // Every call forms into the same model and state, so a second call sees what the first left
    // behind; tests that form again restore the header fields they depend on.
    FormingOutcome form(kx::ports::Random& random) {
        return kx::flow::formTaskList(model, *state, random, dialogs, [this](const QString& path) {
            filesAsked << path;
            return existingFiles.contains(path);
        });
    }
    // A fixed seed makes the run repeatable.
    FormingOutcome form(std::uint64_t seed) {
        kx::ports::SeededRandom random(seed);
        return form(random);
    }
    int count() const { return model.header.col_vop; }
    // Nom_vop is 1-based, and positions 1..positions are copied, so list(20) also reads the
    // positions beyond the asked count.
    std::vector<int> list(int positions) const {
        return {state->Nom_vop.begin() + 1, state->Nom_vop.begin() + 1 + positions};
    }
    // Stops at the asked count, col_vop.
    std::vector<int> list() const { return list(count()); }
    // scores is indexed by row - 1, so this sums the maxima of the first `positions` rows of the
    // list.
    float total(const std::vector<float>& scores, int positions) const {
        float sum = 0;
        for (int row : list(positions))
            sum += scores[row - 1];
        return sum;
    }
};

// True when rows holds each of first..last exactly once; {3, 1, 2} passes for 1..3, while a repeat
// or a gap fails.
bool isPermutationOf(std::vector<int> rows, int first, int last) {
    std::sort(rows.begin(), rows.end());
    std::vector<int> expected(last - first + 1);
    std::iota(expected.begin(), expected.end(), first);
    return rows == expected;
}

// After sorting, any repeat sits next to its twin, where adjacent_find finds it.
bool allDifferent(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    return std::adjacent_find(rows.begin(), rows.end()) == rows.end();
}

} // namespace

class TaskListTest : public QObject {
    Q_OBJECT
private slots:
    void oneRangeFiveOfTwenty();
    void expectedTotalDecidesLength();
    void goalIsNinetyNinePercent_data();
    void goalIsNinetyNinePercent();
    void fixedCountKeepsShuffledRangeBehind();
    void shuffleRoundsHalvesToEvenAndRedraws();
    void conditionsDrawFromTheirRanges();
    void conditionDrawRule();
    void fillingRangeDrawsFromFreeRows();
    void repeatedMissesDrawFromFreeRows();
    void directDrawKeepsTheDistribution();
    void carriedOverTasks_data();
    void carriedOverTasks();
    void carriedOverInGroupWiseList();
    void slideStartTakesLastMatchingRecord();
    void slideStartWithoutRecordEndsProgram();
    void missingIllustrationEndsProgram();
    void maximaChangedAfterFillingCount();
    void unsatisfiableTestDoesNotStart_data();
    void unsatisfiableTestDoesNotStart();
    void fullTenThousandRowLists();
};

void TaskListTest::oneRangeFiveOfTwenty() {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Run run(makeModel(ones(20), 5));
        QCOMPARE(run.form(seed), FormingOutcome::Formed);
        QCOMPARE(run.count(), 5);
        QCOMPARE(run.state->Sum_bal, 5.0f);
        // list(20) reads the whole range, so all twenty rows sit in the list as one permutation,
        // with the five asked ones first.
        QVERIFY(isPermutationOf(run.list(20), 1, 20));
        QVERIFY(run.dialogs.shown.isEmpty());
    }
}

void TaskListTest::expectedTotalDecidesLength() {
    const std::vector<float> scores = oddTwoEvenOne(20); // expected total 30 × 5 / 20 = 7.5
    QSet<int> lengths;
    Run run(makeModel(scores, 5));
    const kx::testfile::TestHeader header = run.model.header;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        // Forming rewrites col_vop, so the header is restored before each seed.
        run.model.header = header;
        QCOMPARE(run.form(seed), FormingOutcome::Formed);
        const int n = run.count();
        // With maxima of 1 or 2 and a goal of 7.425 (99 % of 7.5), three tasks give at most 6 and
        // eight give at least 8, so the length lies between 4 and 8.
        QVERIFY2(n >= 4 && n <= 8, qPrintable(QString::number(n)));
        QCOMPARE(run.state->Sum_bal, run.total(scores, n));
        QVERIFY(run.state->Sum_bal >= 7.425f);
        QVERIFY(run.total(scores, n - 1) < 7.425f); // the shortest such beginning
        lengths << n;
    }
    // Lengths 4, 5 and 6 must each occur over the 400 seeds, so the length really follows the
    // draw.
    QVERIFY(lengths.contains(4) && lengths.contains(5) && lengths.contains(6));
}

void TaskListTest::goalIsNinetyNinePercent_data() {
    QTest::addColumn<float>("first");
    QTest::addColumn<int>("length");
    // Two rows worth 100 in all, both asked: the first alone ends the list
    // once it holds 99 % of the expected total.
    QTest::newRow("98 % is short of the goal") << 98.0f << 2;
    QTest::newRow("99 % reaches it") << 99.0f << 1;
    QTest::newRow("100 %") << 100.0f << 1;
    QTest::newRow("a fraction below 99 %") << 98.99f << 2;
}

void TaskListTest::goalIsNinetyNinePercent() {
    QFETCH(float, first);
    QFETCH(int, length);
    kx::testing::ScriptedRandom unshuffled({0.0, 0.5}); // r = 1, then r = 2
    Run run(makeModel({first, 100.0f - first}, 2));
    QCOMPARE(run.form(unshuffled), FormingOutcome::Formed);
    // Both rows stay in place, so the length alone shows where the goal was met: with 98 the
    // second row is needed, while 99 of 100 already ends the list.
    QCOMPARE(run.list(2), (std::vector<int>{1, 2}));
    QCOMPARE(run.count(), length);
    if (length == 1)
        QCOMPARE(run.state->Sum_bal, first);
}

void TaskListTest::fixedCountKeepsShuffledRangeBehind() {
    const std::vector<float> scores = oddTwoEvenOne(20);
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Run run(makeModel(scores, 5));
        // With N_max set, the asked count stays at col_vop = 5 instead of following the expected
        // total, while the whole range 1..20 is still shuffled behind it.
        run.model.header.N_max = 8;
        QCOMPARE(run.form(seed), FormingOutcome::Formed);
        QCOMPARE(run.count(), 5);
        QCOMPARE(run.state->Sum_bal, run.total(scores, 5));
        QVERIFY(isPermutationOf(run.list(20), 1, 20));
    }
}

void TaskListTest::shuffleRoundsHalvesToEvenAndRedraws() {
    // Range 3..6 (m = 4): r = round(4u) + 1, drawn again while r > 4.
    TestModel model = makeModel(ones(8), 4);
    model.header.n_1_vop = 3;
    model.header.n_l_vop = 6;
    kx::testing::ScriptedRandom random({
        0.9,   // i = 1: round(3.6) + 1 = 5 > 4, drawn again
        0.125, //        round(0.5) = 0 → r = 1
        0.375, // i = 2: round(1.5) = 2 → r = 3, exchange 2 and 3
        0.625, // i = 3: round(2.5) = 2 → r = 3
        0.7,   // i = 4: round(2.8) = 3 → r = 4
    });
    Run run(std::move(model));
    QCOMPARE(run.form(random), FormingOutcome::Formed);
    // Five draws for four positions: the out-of-range 5 costs one extra draw.
    QCOMPARE(random.drawn, std::size_t(5));
    // Starting from 3, 4, 5, 6: i = 1 exchanges position 1 with itself, i = 2 exchanges positions
    // 2 and 3 to give 3, 5, 4, 6, and i = 3 and i = 4 exchange positions with themselves.
    QCOMPARE(run.list(), (std::vector<int>{3, 5, 4, 6}));
    QCOMPARE(run.state->Sum_bal, 4.0f);
}

void TaskListTest::conditionsDrawFromTheirRanges() {
    const std::vector<float> scores = oddTwoEvenOne(20);
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        Run run(makeModel(scores, 1));
        // The header asks only 1, but the conditions ask 2 rows from 1..10 and 3 from 11..20, so
        // the list holds 5, in the order of the conditions.
        setConditions(run.model, {1, 10, 2, 11, 20, 3});
        QCOMPARE(run.form(seed), FormingOutcome::Formed);
        QCOMPARE(run.count(), 5);
        const std::vector<int> rows = run.list();
        QVERIFY(
            std::all_of(rows.begin(), rows.begin() + 2, [](int r) { return r >= 1 && r <= 10; }));
        QVERIFY(
            std::all_of(rows.begin() + 2, rows.end(), [](int r) { return r >= 11 && r <= 20; }));
        QVERIFY(allDifferent(rows));
        QCOMPARE(run.state->Sum_bal, run.total(scores, 5));
    }
}

void TaskListTest::conditionDrawRule() {
    // Range 1..9: r = round(8u) + 1, halves to even, drawn again while already placed.
    Run run(makeModel(ones(9), 1));
    setConditions(run.model, {1, 9, 3});
    kx::testing::ScriptedRandom random({
        0.0625, // round(0.5) = 0 → row 1
        0.05,   // row 1 again: drawn again
        0.1875, // round(1.5) = 2 → row 3
        0.9375, // round(7.5) = 8 → row 9
    });
    QCOMPARE(run.form(random), FormingOutcome::Formed);
    // Four draws for three rows, because the repeat of row 1 is drawn again.
    QCOMPARE(random.drawn, std::size_t(4));
    // Rows stay in the order they were drawn, not sorted.
    QCOMPARE(run.list(), (std::vector<int>{1, 3, 9}));
    QCOMPARE(run.state->Sum_bal, 3.0f);
}

void TaskListTest::fillingRangeDrawsFromFreeRows() {
    // Once a quarter of the range is taken the free rows are drawn with their
    // weights: here rows 2 (weight 1) and 3 (an endpoint, weight ½), total 1.5.
    Run run(makeModel(ones(3), 1));
    setConditions(run.model, {1, 3, 3});
    // After row 1 is placed, one of three rows is taken, which is already more than a quarter, so
    // the second draw goes to the weighted free rows.
    kx::testing::ScriptedRandom random({
        0.0, // row 1
        0.2, // 0.2 × 1.5 = 0.3 < ½ → the endpoint, row 3
        0.5, // only row 2 is left
    });
    QCOMPARE(run.form(random), FormingOutcome::Formed);
    QCOMPARE(run.list(), (std::vector<int>{1, 3, 2}));
    QCOMPARE(random.drawn, std::size_t(3));
}

void TaskListTest::repeatedMissesDrawFromFreeRows() {
    // Three misses in a row: the next row comes from the 11 free rows of
    // 1..12, endpoint 12 with weight ½ and rows 2..11 with weight 1.
    Run run(makeModel(ones(12), 1));
    setConditions(run.model, {1, 12, 2});
    kx::testing::ScriptedRandom random({
        0.0,             // row 1
        0.0, 0.01, 0.02, // row 1 three times
        0.02,            // 0.02 × 10.5 = 0.21 < ½ → row 12
    });
    QCOMPARE(run.form(random), FormingOutcome::Formed);
    QCOMPARE(run.list(), (std::vector<int>{1, 12}));
    // Five draws: row 1, the three misses, then one weighted draw that completes the count of 2.
    QCOMPARE(random.drawn, std::size_t(5));
}

void TaskListTest::directDrawKeepsTheDistribution() {
    // Which row ends up last when all of 1..5 are drawn: the plain redraw rule
    // (simulated here) and the forming must agree, although the forming
    // switches to the free rows once the range fills up.
    constexpr int runs = 20000;
    // Index 0 is unused; each row is tallied at its own number.
    std::array<int, 6> formed{}, reference{};
    kx::ports::SeededRandom random(7);
    Run run(makeModel(ones(5), 1));
    setConditions(run.model, {1, 5, 5});
    for (int i = 0; i < runs; ++i) {
        QCOMPARE(run.form(random), FormingOutcome::Formed);
        // The fifth position holds the last row placed.
        ++formed[run.list()[4]];
        std::array<bool, 6> placed{};
        int row = 0;
        for (int n = 0; n < 5; ++n) {
            do {
                // With halves rounded to even, round(4u) + 1 gives row 1 for u up to 0.125 and row
                // 5 from 0.875 on, half the width of rows 2 to 4, which get 0.25 each.
                row = 1 + static_cast<int>(kx::text::roundHalfEven(4 * random.next()));
            } while (placed[row]);
            placed[row] = true;
        }
        ++reference[row];
    }
    for (int row = 1; row <= 5; ++row) {
        const double a = formed[row] / double(runs);
        const double b = reference[row] / double(runs);
        // Each row's share of the 20000 runs must agree with the reference within 0.02.
        QVERIFY2(std::abs(a - b) < 0.02,
                 qPrintable(QStringLiteral("row %1: %2 against %3").arg(row).arg(a).arg(b)));
    }
    // The endpoints come half as often, so they are left for last more often.
    QVERIFY(formed[1] > formed[3] && formed[5] > formed[3]);
}

void TaskListTest::carriedOverTasks_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("reTest");
    QTest::addColumn<QList<int>>("added");
    QTest::addColumn<float>("time");

    // The list is rows 1..4; task 2 is already in it.
    const QString unknown = QStringLiteral("Такого задания нет");
    // Row 2 is already in the list, so its text adds nothing, and the unknown text adds nothing
    // either. Each added row raises the time of 60 by 15: 75 with one row, 90 with two, and 60
    // when the switch is off.
    QTest::newRow("one added") << QStringList{taskText(2), taskText(10), unknown} << true
                               << QList<int>{10} << 75.0f;
    QTest::newRow("two added, repeats ignored")
        << QStringList{taskText(10), taskText(2), taskText(10), taskText(12), unknown} << true
        << QList<int>{10, 12} << 90.0f;
    QTest::newRow("switch off") << QStringList{taskText(10)} << false << QList<int>{} << 60.0f;
}

void TaskListTest::carriedOverTasks() {
    QFETCH(QStringList, texts);
    QFETCH(bool, reTest);
    QFETCH(QList<int>, added);
    QFETCH(float, time);

    TestModel model = makeModel(ones(20), 4);
    model.header.n_l_vop = 4;
    model.header.ReTest = reTest;
    // Two tasks with one text: the later row is the one meant.
    model.Tab_vop.setCell(7, 1, taskText(10));
    Run run(std::move(model));
    // col_npav is the number of carried-over texts, which Protok_tab[4] holds from index 1.
    run.state->col_npav = static_cast<int>(texts.size());
    for (int k = 0; k < texts.size(); ++k)
        run.state->Protok_tab[4][k + 1] = texts[k];

    QCOMPARE(run.form(1), FormingOutcome::Formed);
    QCOMPARE(run.count(), 4 + static_cast<int>(added.size()));
    // The four range rows come first in shuffled order, and the added rows follow in the order
    // their texts appear, each repeated text counted once.
    QVERIFY(isPermutationOf(run.list(4), 1, 4));
    const std::vector<int> tail = run.list(run.count());
    QCOMPARE(QList<int>(tail.begin() + 4, tail.end()), added);
    QCOMPARE(run.model.header.time, time);
    // All maxima are 1, so Sum_bal counts the added rows too.
    QCOMPARE(run.state->Sum_bal, float(run.count()));
    if (reTest)
        QCOMPARE(run.state->Vop_retest[1], texts[0] == taskText(2) ? 2 : 10);
}

void TaskListTest::carriedOverInGroupWiseList() {
    Run run(makeModel(ones(20), 1));
    // One condition asks 4 of 1..4; the carried-over row 15 lies outside it, yet it is appended as
    // a fifth task and adds 15 to the time.
    setConditions(run.model, {1, 4, 4});
    run.model.header.ReTest = true;
    run.state->col_npav = 1;
    run.state->Protok_tab[4][1] = taskText(15);
    QCOMPARE(run.form(3), FormingOutcome::Formed);
    QCOMPARE(run.count(), 5);
    QCOMPARE(run.list().back(), 15);
    QCOMPARE(run.model.header.time, 75.0f);
    QCOMPARE(run.state->Sum_bal, 5.0f);
}

void TaskListTest::slideStartTakesLastMatchingRecord() {
    TestModel model = makeModel(ones(20), 5);
    model.header.N_max = 0;
    model.header.Dop_usl[1] = QStringLiteral("5"); // a range of the header, not used for slides
    model.header.Dop_usl[2] = QStringLiteral("9");
    auto& par = model.Slide_par;
    // Row 0, column 0 holds the threshold copied into Porog[3..5]. Record k fills column k, and
    // rows 1 to 6 give its slide number, count, first row, last row, nom_slade_no and test name.
    par[0][0] = QStringLiteral("75");
    const QStringList first{"1", "3", "5", "12", "7", "Слайд А"};
    const QStringList other{"2", "4", "1", "20", "8", "Слайд Б"};
    // "001" reads as slide 1, so both the first and the last record match slide 1, and the last
    // one is taken.
    const QStringList last{"001", "2", "13", "16", "9", "Слайд В"};
    for (int i = 0; i < 6; ++i) {
        par[i + 1][1] = first[i];
        par[i + 1][2] = other[i];
        par[i + 1][3] = last[i];
    }
    Run run(std::move(model));
    run.state->nom_slade = 1;
    QCOMPARE(run.form(5), FormingOutcome::Formed);
    const auto& header = run.model.header;
    QCOMPARE(run.count(), 2); // a slide start always asks its count
    QCOMPARE(run.state->col_vop_, 2);
    QCOMPARE(header.n_1_vop, 13);
    QCOMPARE(header.n_l_vop, 16);
    QCOMPARE(run.state->nom_slade_no, 9);
    QCOMPARE(header.test_name, QStringLiteral("Слайд В"));
    QCOMPARE(header.Porog[3], 75.0f);
    QCOMPARE(header.Porog[4], 75.0f);
    QCOMPARE(header.Porog[5], 75.0f);
    // The whole slide range 13..16 is shuffled, although only two tasks are asked.
    QVERIFY(isPermutationOf(run.list(4), 13, 16));
}

void TaskListTest::slideStartWithoutRecordEndsProgram() {
    TestModel model = makeModel(ones(20), 5);
    model.Slide_par[0][0] = QStringLiteral("75");
    model.Slide_par[1][1] = QStringLiteral("1");
    Run run(std::move(model));
    // The only record names slide 1, so slide 4 finds none, and forming ends the program after an
    // error dialog that is answered Ok.
    run.state->nom_slade = 4;
    run.dialogs.expect({kx::ports::Answer::Ok});
    QCOMPARE(run.form(1), FormingOutcome::EndProgram);
    QCOMPARE(run.dialogs.shown.size(), 1);
    const auto& shown = run.dialogs.shown.front();
    QCOMPARE(
        shown.text,
        QStringLiteral("Параметры вызова со слайда номер 4 презентации PowerPoint не найдены"));
    QCOMPARE(shown.title, QStringLiteral("Загрузка теста"));
    QCOMPARE(shown.icon, kx::ports::Icon::Error);
}

void TaskListTest::missingIllustrationEndsProgram() {
    for (bool groupWise : {false, true}) {
        TestModel model = makeModel(ones(20), 5);
        if (groupWise)
            setConditions(model, {1, 10, 5});
        // Column 14 names a row's illustration; the check looks for it under FilenamePath, and
        // only the first of the two files exists.
        model.Tab_vop.setCell(2, 14, QStringLiteral("есть.png"));
        model.Tab_vop.setCell(3, 14, QStringLiteral("нет.png"));
        Run run(std::move(model));
        run.state->FilenamePath = QStringLiteral("/школа/тесты/");
        run.existingFiles << QStringLiteral("/школа/тесты/есть.png");
        run.dialogs.expect({kx::ports::Answer::Ok});
        QCOMPARE(run.form(1), FormingOutcome::EndProgram);
        // Each named illustration is checked once, in row order, with FilenamePath put in front.
        QCOMPARE(run.filesAsked, (QStringList{QStringLiteral("/школа/тесты/есть.png"),
                                              QStringLiteral("/школа/тесты/нет.png")}));
        QCOMPARE(run.dialogs.shown.size(), 1);
        const auto& shown = run.dialogs.shown.front();
        QCOMPARE(shown.text, QStringLiteral("Файл иллюстрации /школа/тесты/нет.png не найден"));
        QCOMPARE(shown.title, QStringLiteral("Загрузка теста"));
        QCOMPARE(shown.icon, kx::ports::Icon::Error);

        // Adding the missing file is enough for the same run to form with no dialog.
        run.existingFiles << QStringLiteral("/школа/тесты/нет.png");
        run.dialogs.shown.clear();
        run.model.header.col_vop = 5;
        QCOMPARE(run.form(1), FormingOutcome::Formed);
        QVERIFY(run.dialogs.shown.isEmpty());
    }
}

// Forming reads the table's kept maxima: cells set after the rows were
// filled must count, in both modes.
void TaskListTest::maximaChangedAfterFillingCount() {
    for (bool groupWise : {false, true}) {
        TestModel model = makeModel(ones(4), 4);
        model.header.N_max = 4;
        if (groupWise)
            setConditions(model, {1, 4, 4});
        // The maxima become 1, "2,5", empty and 3, summing to 6.5, so a comma is read as the
        // decimal mark and an empty cell counts as 0.
        model.Tab_vop.setCell(2, 29, u"2,5");
        model.Tab_vop.setCell(3, 29, u"");
        auto row = model.Tab_vop.row(4);
        // setRow replaces the whole row, the second way of changing a cell after filling.
        row[29] = QStringLiteral("3");
        model.Tab_vop.setRow(4, row);
        Run run(std::move(model));
        QCOMPARE(run.form(1), FormingOutcome::Formed);
        QCOMPARE(run.count(), 4);
        QCOMPARE(run.state->Sum_bal, 6.5f);

        // With every maximum 0, the test does not start in either mode, and one dialog is shown.
        for (int r = 1; r <= 4; ++r)
            run.model.Tab_vop.setCell(r, 29, u"0");
        run.model.header.col_vop = 4;
        run.dialogs.expect({kx::ports::Answer::Ok});
        QCOMPARE(run.form(1), FormingOutcome::NotStarted);
        QCOMPARE(run.dialogs.shown.size(), 1);
    }
}

void TaskListTest::unsatisfiableTestDoesNotStart_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("dopUsl");    // Dop_usl(1), (2), (4) when given
    QTest::addColumn<QList<int>>("conditions"); // triples
    QTest::addColumn<QString>("cause");

    const QStringList none;
    QTest::newRow("count above range") << 21 << none << QList<int>{}
                                       << "В тесте задано заданий больше (21), чем есть в "
                                          "диапазоне с 1 по 20 (20). Тест не может быть начат.";
    QTest::newRow("count zero") << 0 << none << QList<int>{}
                                << "Число заданий теста должно быть больше нуля (задано 0).";
    QTest::newRow("reversed range")
        << 3 << QStringList{"10", "5", "-1"} << QList<int>{} << "Диапазон заданий с 10 по 5 пуст";
    // The range 15..30 goes past the 20 tasks.
    QTest::newRow("range beyond the tasks")
        << 3 << QStringList{"15", "30", "-1"} << QList<int>{} << "(заданий в тесте: 20)";
    // Dop_usl entries must be integers: text or an empty entry stops the test, and the message
    // names the entry by its number.
    QTest::newRow("text condition") << 3 << QStringList{"abc", "5", "-1"} << QList<int>{}
                                    << "номер 1 («abc») не является целым числом";
    QTest::newRow("empty fourth condition") << 3 << QStringList{"-1", "5", ""} << QList<int>{}
                                            << "номер 4 («») не является целым числом";
    QTest::newRow("condition above its range")
        << 1 << none << QList<int>{1, 10, 11}
        << "Условие формирования списка заданий номер 1 требует 11 заданий из диапазона с 1 по "
           "10, а свободных заданий в нём: 10.";
    // Condition 1 takes all six rows of 5..10, which leaves only 11 and 12 free for the 3 rows
    // asked from 5..12.
    QTest::newRow("overlapping conditions") << 1 << none << QList<int>{5, 10, 6, 5, 12, 3}
                                            << "номер 2 требует 3 заданий из диапазона с 5 по "
                                               "12, а свободных заданий в нём: 2";
}

void TaskListTest::unsatisfiableTestDoesNotStart() {
    QFETCH(int, count);
    QFETCH(QStringList, dopUsl);
    QFETCH(QList<int>, conditions);
    QFETCH(QString, cause);

    Run run(makeModel(ones(20), count));
    setConditions(run.model, conditions);
    // Dop_usl[1], [2] and [4] get the three given texts; the other entries keep the values set by
    // makeModel and setConditions.
    if (!dopUsl.isEmpty()) {
        run.model.header.Dop_usl[1] = dopUsl[0];
        run.model.header.Dop_usl[2] = dopUsl[1];
        run.model.header.Dop_usl[4] = dopUsl[2];
    }
    kx::ports::SeededRandom random(11);
    run.dialogs.expect({kx::ports::Answer::Ok});
    QCOMPARE(run.form(random), FormingOutcome::NotStarted);
    QCOMPARE(run.dialogs.shown.size(), 1);
    const auto& shown = run.dialogs.shown.front();
    QVERIFY2(shown.text.contains(cause), qPrintable(shown.text));
    // Every refusal ends with the same closing sentence, whatever the cause.
    QVERIFY(shown.text.endsWith(QStringLiteral("Тест не может быть начат.")));
    QCOMPARE(shown.title, QStringLiteral("Загрузка теста"));
    QCOMPARE(shown.icon, kx::ports::Icon::Error);
}

void TaskListTest::fullTenThousandRowLists() {
    const std::vector<float> scores = oddTwoEvenOne(10000);
    {
        Run run(makeModel(scores, 10000));
        setConditions(run.model, {1, 10000, 10000});
        QCOMPARE(run.form(17), FormingOutcome::Formed);
        QCOMPARE(run.count(), 10000);
        QVERIFY(isPermutationOf(run.list(), 1, 10000));
        // 5000 rows worth 2 and 5000 worth 1 sum to 15000.
        QCOMPARE(run.state->Sum_bal, 15000.0f);
    }
    {
        Run run(makeModel(scores, 10000));
        run.model.header.N_max = 10000;
        QCOMPARE(run.form(17), FormingOutcome::Formed);
        QCOMPARE(run.count(), 10000);
        QVERIFY(isPermutationOf(run.list(), 1, 10000));
    }
}

// GUILESS creates a QCoreApplication, giving the tests an event loop without any widgets.
QTEST_GUILESS_MAIN(TaskListTest)
#include "tst_task_list.moc"
