// Grading: the Laplace function, the threshold texts and the information
// screen at the start, the refinement decision, the result message with the
// repeat offer, the congratulation and the ending of a slide-started test.
#include "core/flow/answering/answer_input.h"
#include "core/flow/answering/answer_scoring.h"
#include "core/flow/clock/test_clock.h"
#include "core/flow/grading/grading.h"
#include "core/flow/grading/grading_refinement.h"
#include "core/flow/grading/grading_texts.h"
#include "core/flow/opening/opening.h"
#include "session_fixture.h"
#include "test_file_builder.h"

#include <QFile>
#include <QtTest>

using namespace kx;
using kx::testing::SessionFixture;

namespace {

// Joins the verdict and the mark's comment in the slide ending's label.
const QString crlf = QStringLiteral("\r\n");

// A graded test of 40 task rows with thresholds 50/70/90 whose list has been
// formed; grading finds the texts of mark 2 in txt_2/com_2.
void setUpGradedTest(SessionFixture& f) {
    auto& h = f.session.model.header;
    h.test_name = QStringLiteral("Алгебра");
    h.test_com = QStringLiteral("Контрольная работа");
    h.test_aut = QStringLiteral("Школа 5");
    h.txt_5 = QStringLiteral("Отлично");
    h.com_5 = QStringLiteral("Так держать");
    h.txt_4 = QStringLiteral("Хорошо");
    h.com_4 = QStringLiteral("Молодец");
    h.txt_3 = QStringLiteral("Удовлетворительно");
    h.com_3 = QStringLiteral("Старайся");
    h.txt_2 = QStringLiteral("Неудовлетворительно");
    h.com_2 = QStringLiteral("Повтори тему");
    // Index k holds the percentage needed for mark k, so marks 3, 4 and 5 need 50, 70 and 90;
    // indices 0 to 2 stay unused, and anything below 50 is mark 2.
    h.Porog = {0, 0, 0, 50, 70, 90};
    // Ten tasks are asked; the information screen reports this count.
    h.col_vop = 10;
    h.time = 600;
    // The time added for each extra refinement task: raising col_vop from 1 to 3 gives 600 + 60 ×
    // 2 = 720.
    h.time_ = 60;
    // Gives the rows 1 to 40 that the list below refers to.
    f.session.model.Tab_vop.resize(41);
    auto& state = f.session.state;
    for (int i = 1; i <= 40; ++i)
        state.Nom_vop[static_cast<std::size_t>(i)] = i;
    state.data_open = true;
    // Counts all ten tasks as already asked.
    state.nt = h.col_vop;
    // Derives the threshold texts and tooltips from Porog; tests that change Porog or txt_5
    // afterwards call it again.
    flow::prepareThresholds(f.session);
}

// The share right is Sum_ok / Sum_bal, for example 29 / 40 = 72.5 %; col_npav counts wrong
// answers, and 0 leads to the congratulation or to a message with no repeat question.
void score(SessionFixture& f, float Sum_ok, float Sum_bal, int col_npav) {
    f.session.state.Sum_ok = Sum_ok;
    f.session.state.Sum_bal = Sum_bal;
    f.session.state.col_npav = col_npav;
}

// A test with refinement up to three tasks, one asked so far; the mean
// share of right answers of the one task asked gives the spread sigma = |sred − P|.
void setUpRefinement(SessionFixture& f, float Sum_ok, float Sum_bal, float sred, float N_pmin) {
    setUpGradedTest(f);
    auto& h = f.session.model.header;
    // One task set and N_max 3 leave room for two more tasks.
    h.col_vop = 1;
    h.N_max = 3;
    h.N_pmin = N_pmin;
    f.session.state.nt = 1;
    f.session.state.end_test = 2;
    // With 70.5 points of 100 (P = 0.705) and sred 0.755, sigma = |0.755 − 0.705| = 0.05.
    f.session.memory.Sred_otv[1] = sred;
    score(f, Sum_ok, Sum_bal, 1);
    // Declines the repeat offer, which asks a question because col_npav is 1, whenever grading
    // ends in a result message rather than refinement.
    f.dialogs.answers.push_back(ports::Answer::No);
}

bool refinementStarted(const SessionFixture& f) {
    // Refinement is recognised by the title of the last message shown, leading space included.
    return !f.dialogs.shown.isEmpty() &&
           f.dialogs.shown.last().title == QStringLiteral(" Уточнение оценки");
}

// Eight one-point tasks with thresholds 90/70/50, four of them asked and
// refinement up to six; "да" is the right option of each.
QByteArray refinedTest() {
    kx::testing::TestFileBuilder builder;
    for (int k = 1; k <= 12; ++k)
        builder.condition(k, QStringLiteral("-1")); // one range
    for (int i = 1; i <= 8; ++i)
        builder.singleChoice(
            QStringLiteral("Вопрос %1").arg(i),
            {{QStringLiteral("да"), QStringLiteral("1")}, {QStringLiteral("нет")}});
    // Eight tasks, four asked; header field 31 sets refinement up to six tasks.
    return builder.thresholds(QStringLiteral("90"), QStringLiteral("70"), QStringLiteral("50"))
        .range(1, 8)
        .count(4)
        .header(31, QStringLiteral("6"))
        .header(32, QStringLiteral("0,2"))
        .bytes();
}

// Answers the task shown with the option whose caption is `caption`.
void answerWith(SessionFixture& f, const QString& caption) {
    const auto& options = f.session.view.Opt;
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Only a visible option whose caption ends with the text counts, so a hidden option with
        // the same text is never clicked.
        if (options[i].visible && options[i].caption.endsWith(caption)) {
            // Clicking selects the option, okAction submits it and tick moves the session on to
            // the next task or to grading.
            flow::optionClicked(f.session, static_cast<int>(i));
            flow::okAction(f.session);
            flow::tick(f.session);
            return;
        }
    }
    QFAIL("no such option");
}

} // namespace

// Each slot ending in _data feeds rows to the slot of the same name without it.
class TestGrading : public QObject {
    Q_OBJECT

private slots:
    void laplasValues_data();
    void laplasValues();
    void nearestThresholdTieKeepsLowerMark();
    void refinementDecision_data();
    void refinementDecision();
    void refinementStartsWithMoreTimeAndTasks();
    void refinementMeasuresAgainstTheTestsStatistics_data();
    void refinementMeasuresAgainstTheTestsStatistics();
    void refinementGoesOnUntilLastTask();
    void refinementWithoutCandidatesUsesPlainRule_data();
    void refinementWithoutCandidatesUsesPlainRule();
    void refinementShortenedToListedTasks();
    void thresholdTextsAndTips();
    void slideStartShows99();
    void informationScreen();
    void informationScreenUkrainianAndPercentage();
    void informationHelpShowsMessageAgain();
    void repeatOfferForms_data();
    void repeatOfferForms();
    void resultMessageGraded_data();
    void resultMessageGraded();
    void resultMessagePercentage_data();
    void resultMessagePercentage();
    void percentageTestIsNotRefined();
    void acceptedOfferStartsRepeat();
    void faultlessRunCongratulates_data();
    void faultlessRunCongratulates();
    void faultlessBelowTopThresholdGetsResultMessage();
    void slideEndingHandsBack_data();
    void slideEndingHandsBack();
};

void TestGrading::laplasValues_data() {
    QTest::addColumn<float>("t");
    QTest::addColumn<float>("expected");
    QTest::addColumn<float>("tAfter");
    QTest::newRow("0") << 0.0f << 0.0f << 0.0f;
    // Values of the normal distribution's integral from 0 to t: Φ(1) = 0.341345 and Φ(2) =
    // 0.477251.
    QTest::newRow("1") << 1.0f << 0.341345f << 1.0f;
    // The function is odd, and the call leaves t holding its absolute value, which is why tAfter
    // is 1.
    QTest::newRow("-1") << -1.0f << -0.341345f << 1.0f;
    QTest::newRow("-0.1") << -0.1f << -0.0398278f << 0.1f;
    QTest::newRow("2") << 2.0f << 0.477251f << 2.0f;
    QTest::newRow("5") << 5.0f << 0.5f << 5.0f;
    QTest::newRow("-7") << -7.0f << -0.5f << 7.0f;
    // From 4.9 upward the result is exactly 0.5, although the true value is still slightly below
    // it.
    QTest::newRow("4.9 capped") << 4.9f << 0.5f << 4.9f;
}

void TestGrading::laplasValues() {
    QFETCH(float, t);
    QFETCH(float, expected);
    QFETCH(float, tAfter);
    const float result = flow::laplas(t);
    // A float tolerance of 2e-6; the failure message prints the result to nine digits.
    QVERIFY2(std::fabs(result - expected) < 2e-6f, qPrintable(QString::number(result, 'g', 9)));
    // Checks what laplas leaves in its argument, which it takes by reference.
    QCOMPARE(t, tAfter);
}

void TestGrading::nearestThresholdTieKeepsLowerMark() {
    const flow::Thresholds porog{0, 0, 0, 50, 70, 90};
    // 80 lies exactly midway between 70 and 90, and the tie goes to the lower mark, 4.
    QCOMPARE(flow::nearestThreshold(80, porog), 4);
    QCOMPARE(flow::nearestThreshold(60, porog), 3);
    QCOMPARE(flow::nearestThreshold(81, porog), 5);
    // plainMark needs the threshold reached: 69.9 stays at 3, while 90 exactly gives 5.
    QCOMPARE(flow::plainMark(69.9f, porog), 3);
    QCOMPARE(flow::plainMark(90, porog), 5);
    QCOMPARE(flow::plainMark(10, porog), 2);
}

void TestGrading::refinementDecision_data() {
    QTest::addColumn<float>("mark4");
    QTest::addColumn<float>("Sum_ok");
    QTest::addColumn<float>("Sum_bal");
    QTest::addColumn<float>("sred");
    QTest::addColumn<float>("N_pmin");
    // The threshold for mark 4 comes first; a mark of 0 means grading must start refinement
    // instead of deciding.
    QTest::addColumn<int>("mark"); // 0: refinement starts
    // 72 % against the 70 threshold with sigma |0.73 − 0.72| = 0.01 decides mark 4 at once.
    QTest::newRow("72, sigma 0.01: above the band")
        << 70.0f << 72.0f << 100.0f << 0.73f << 0.05f << 4;
    QTest::newRow("68, sigma 0.01: below the band")
        << 70.0f << 68.0f << 100.0f << 0.69f << 0.05f << 3;
    // The same 0.5-point margin and sigma 0.05 decide mark 4 when N_pmin is 0.05, but start
    // refinement in the next row, where N_pmin is 0.1.
    QTest::newRow("70.5, sigma 0.05, N_pmin 0.05")
        << 70.0f << 70.5f << 100.0f << 0.755f << 0.05f << 4;
    QTest::newRow("70.5, sigma 0.05, N_pmin 0.1")
        << 70.0f << 70.5f << 100.0f << 0.755f << 0.1f << 0;
    // Three of four points is exactly 75 %, equal to the raised threshold, and sred 0.75 leaves
    // sigma 0; the result is 3, not 4.
    QTest::newRow("on the threshold, sigma 0") << 75.0f << 3.0f << 4.0f << 0.75f << 0.05f << 3;
    QTest::newRow("69.5, sigma 0.05: likely below")
        << 70.0f << 69.5f << 100.0f << 0.745f << 0.05f << 3;
}

void TestGrading::refinementDecision() {
    QFETCH(float, mark4);
    QFETCH(float, Sum_ok);
    QFETCH(float, Sum_bal);
    QFETCH(float, sred);
    QFETCH(float, N_pmin);
    QFETCH(int, mark);
    SessionFixture f;
    setUpRefinement(f, Sum_ok, Sum_bal, sred, N_pmin);
    // Porog is changed after setup, so prepareThresholds runs again to rebuild what it derives
    // from it.
    f.session.model.header.Porog[4] = mark4;
    flow::prepareThresholds(f.session);
    flow::grade(f.session);
    const auto& state = f.session.state;
    const auto& h = f.session.model.header;
    // A started refinement keeps data_open true, so the test goes on with more tasks.
    if (mark == 0) {
        QVERIFY(refinementStarted(f));
        QVERIFY(state.data_open);
        return;
    }
    QVERIFY(!refinementStarted(f));
    QCOMPARE(state.end_test1, mark);
    QCOMPARE(state.end_test, 0);
    // Grading copies the chosen mark's texts into the mark-2 slots, which the result title then
    // uses.
    QCOMPARE(h.txt_2, mark == 4 ? h.txt_4 : h.txt_3);
    QCOMPARE(h.com_2, mark == 4 ? h.com_4 : h.com_3);
    // N_max is cleared once a mark is fixed.
    QCOMPARE(h.N_max, 0);
    QVERIFY(!state.data_open);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].title, h.txt_2 + QStringLiteral("  Тема: Алгебра"));
}

void TestGrading::refinementStartsWithMoreTimeAndTasks() {
    SessionFixture f;
    // The row that refinementDecision shows to start refinement: 70.5 % with N_pmin 0.1.
    setUpRefinement(f, 70.5f, 100, 0.755f, 0.1f);
    // Zapret, alwaysOnTop and Dan_otv are set so the checks below can show what the start of
    // refinement does to them.
    f.session.model.options.Zapret = true;
    f.session.view.alwaysOnTop = true;
    f.session.state.Dan_otv = true;
    flow::grade(f.session);

    QCOMPARE(f.dialogs.shown.size(), 1);
    const auto& message = f.dialogs.shown[0];
    QCOMPARE(message.title, QStringLiteral(" Уточнение оценки"));
    QCOMPARE(message.text,
             QStringLiteral("Оценка не может быть определена с достаточной точностью,\r\n"
                            "поэтому Вам предлагаются дополнительные  задания."));
    QCOMPARE(message.icon, ports::Icon::Information);
    const auto& h = f.session.model.header;
    const auto& state = f.session.state;
    const auto& v = f.session.view;
    QVERIFY(state.Utoch);
    // col_vop rises to N_max, so the two extra tasks can be asked.
    QCOMPARE(h.col_vop, 3);
    // Each of the 3 − 1 = 2 added tasks brings time_ seconds.
    QCOMPARE(h.time, 600.0f + 60.0f * 2);
    QCOMPARE(state.end_test, 0);
    QVERIFY(!state.Dan_otv);
    QVERIFY(state.data_open);
    // The task frame is shown and Picture3[0] and ComNext are hidden, so the test screen is back
    // for the extra tasks.
    QVERIFY(v.Frame1.visible);
    QVERIFY(!v.Picture3[0].visible);
    QVERIFY(!v.ComNext.visible);
    QVERIFY(v.alwaysOnTop); // the lock comes back once the message is read
    QVERIFY(f.windows.congratulations.isEmpty());
}

void TestGrading::refinementMeasuresAgainstTheTestsStatistics_data() {
    QTest::addColumn<QByteArray>("statistics");
    QTest::addColumn<bool>("refined");
    // Three of four right: P = 0.75 beside the threshold 0.7. Without
    // statistics the spread is 0.375 and the margin too small; tasks answered
    // three times in four before leave no spread, so the mark is 4 at once.
    QTest::newRow("no statistics") << QByteArray() << true;
    // A statistics file: a heading line, then one identical line for each of refinedTest's eight
    // tasks.
    QByteArray usual("Sts file for Kontrolix\r\n");
    for (int i = 1; i <= 8; ++i)
        usual += "20 75\r\n";
    QTest::newRow("answered 3 in 4 before") << usual << false;
}

void TestGrading::refinementMeasuresAgainstTheTestsStatistics() {
    QFETCH(QByteArray, statistics);
    QFETCH(bool, refined);
    SessionFixture f;
    // The statistics file shares the test's base name, with the .sts extension.
    const QString path = f.putBesideTest(QStringLiteral("test.ktx"), refinedTest());
    if (!statistics.isEmpty())
        f.putBesideTest(QStringLiteral("test.sts"), statistics);
    f.session.state.com_line = true;
    // openTest takes the test from dialogFileName.
    f.session.dialogFileName = path;
    // The information screen and the ending messages are not the point; the
    // refinement's start is looked up among the messages shown.
    f.dialogs.allowMessages();
    flow::openTest(f.session);
    QVERIFY(f.session.state.data_open);
    // One tick before the first answer.
    flow::tick(f.session);
    // Three right and one wrong gives 3 / 4 = 75 % with all four listed tasks answered, so grading
    // runs on the last answer.
    for (const auto* caption : {"да", "да", "да", "нет"})
        answerWith(f, QString::fromUtf8(caption));
    QCOMPARE(refinementStarted(f), refined);
    // data_open stays true only while refinement continues the test.
    QCOMPARE(f.session.state.data_open, refined);
    if (!refined)
        QCOMPARE(f.session.state.end_test1, 4);
}

void TestGrading::refinementGoesOnUntilLastTask() {
    SessionFixture f;
    f.dialogs.allowMessages(); // the message is what is checked
    setUpRefinement(f, 70.5f, 100, 0.755f, 0.1f);
    flow::grade(f.session);
    QVERIFY(refinementStarted(f));

    // An answer to the second task: still too close, no new message.
    f.session.state.nt = 2;
    f.session.state.Sum_bal = 200;
    f.session.state.Sum_ok = 141;
    f.session.memory.Sred_otv[2] = 0.755f;
    flow::grade(f.session);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(f.session.state.data_open);

    // The last task: the thresholds decide.
    f.session.state.nt = 3;
    f.session.state.Sum_bal = 300;
    f.session.state.Sum_ok = 211.5f;
    f.session.memory.Sred_otv[3] = 0.755f;
    flow::grade(f.session);
    QCOMPARE(f.session.state.end_test1, 4);
    QVERIFY(!f.session.state.data_open);
    QCOMPARE(f.dialogs.shown.size(), 2);
    QVERIFY(f.dialogs.shown[1].text.contains(QStringLiteral("Оценка  Хорошо")));
}

void TestGrading::refinementWithoutCandidatesUsesPlainRule_data() {
    QTest::addColumn<int>("N_max");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("third");
    QTest::addColumn<bool>("timeUp");
    // Each row leaves no extra task to ask: N_max does not exceed col_vop, the positions after the
    // list are empty, position 2 names the task already asked, or time has run out during
    // refinement.
    QTest::newRow("N_max not above col_vop") << 1 << 2 << 3 << false;
    QTest::newRow("group-wise list: no tasks after the list") << 3 << 0 << 0 << false;
    QTest::newRow("next position repeats an asked task") << 3 << 1 << 3 << false;
    QTest::newRow("time up while refining") << 3 << 2 << 3 << true;
}

void TestGrading::refinementWithoutCandidatesUsesPlainRule() {
    QFETCH(int, N_max);
    QFETCH(int, second);
    QFETCH(int, third);
    QFETCH(bool, timeUp);
    SessionFixture f;
    // In every row the mark falls back to plainMark: 70.5 % against 70 gives 4.
    setUpRefinement(f, 70.5f, 100, 0.755f, 0.1f); // too close: refinement would start
    auto& h = f.session.model.header;
    auto& state = f.session.state;
    h.N_max = N_max;
    state.Nom_vop[2] = second;
    state.Nom_vop[3] = third;
    if (timeUp) {
        // Utoch marks a refinement in progress, and the negative time is what ends it.
        state.Utoch = true;
        h.col_vop = 3;
        h.time = -0.1f;
    }
    flow::grade(f.session);
    QVERIFY(!refinementStarted(f));
    QCOMPARE(state.end_test1, 4);
    QCOMPARE(h.txt_2, h.txt_4);
    QVERIFY(!state.data_open);
    QCOMPARE(h.N_max, 0);
}

void TestGrading::refinementShortenedToListedTasks() {
    SessionFixture f;
    setUpRefinement(f, 70.5f, 100, 0.755f, 0.1f);
    // An empty third position leaves one extra task, so col_vop and N_max become 2 and time grows
    // by one time_: 600 + 60 = 660.
    f.session.state.Nom_vop[3] = 0;
    flow::grade(f.session);
    QVERIFY(refinementStarted(f));
    QCOMPARE(f.session.model.header.col_vop, 2);
    QCOMPARE(f.session.model.header.N_max, 2);
    QCOMPARE(f.session.model.header.time, 600.0f + 60.0f);
}

void TestGrading::thresholdTextsAndTips() {
    SessionFixture f;
    setUpGradedTest(f);
    // The first separator is used in the threshold texts, so 50.5 is written as "50,5".
    f.session.state.separator = {u',', u'.'};
    f.session.model.header.Porog = {0, 0, 0, 50.5f, 70, 90};
    f.session.state.col_npav = 4;
    flow::prepareThresholds(f.session);
    const auto& memory = f.session.memory;
    QCOMPARE(memory.Porog_txt3, QStringLiteral("50,5"));
    QCOMPARE(memory.Porog_txt4, QStringLiteral("70"));
    QCOMPARE(memory.Porog_txt5, QStringLiteral("90"));
    QCOMPARE(f.session.state.temp_p, QStringLiteral("90"));
    QCOMPARE(f.session.view.panel(1).toolTip,
             QStringLiteral("Отлично 90%  Хорошо 70% Удовлетворительно  50,5%"));
    QCOMPARE(f.session.view.panel(3).toolTip, QStringLiteral("Оставшееся время"));
    // prepareThresholds clears the wrong-answer count.
    QCOMPARE(f.session.state.col_npav, 0);

    f.session.view.panel(1).toolTip.clear();
    // A txt_5 of "test100%" marks a percentage test, and for such a test the tooltip is left as it
    // was, here empty.
    f.session.model.header.txt_5 = QStringLiteral("test100%");
    flow::prepareThresholds(f.session);
    QCOMPARE(f.session.view.panel(1).toolTip, QString());
}

void TestGrading::slideStartShows99() {
    SessionFixture f;
    setUpGradedTest(f);
    // A nonzero nom_slade marks a test started from a slide.
    f.session.state.nom_slade = 12;
    f.session.model.header.Porog[5] = 100;
    flow::prepareThresholds(f.session);
    // For the displayed text, 100 becomes 99, while temp_p keeps the real 100.
    QCOMPARE(f.session.memory.Porog_txt5, QStringLiteral("99"));
    QCOMPARE(f.session.state.temp_p, QStringLiteral("100"));
    QVERIFY(f.session.view.panel(1).toolTip.startsWith(QStringLiteral("Отлично 99%  ")));
    flow::showInformation(f.session);
    // In a slide-started test, showInformation shows nothing.
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestGrading::informationScreen() {
    SessionFixture f;
    f.dialogs.allowMessages(); // the message is what is checked
    setUpGradedTest(f);
    // N_max 15 is above col_vop 10, so the text includes the paragraph about extra questions near
    // a mark boundary.
    f.session.model.header.N_max = 15;
    flow::showInformation(f.session);
    QCOMPARE(f.dialogs.shown.size(), 1);
    const auto& message = f.dialogs.shown[0];
    QCOMPARE(message.title, QStringLiteral("Сведения о тесте"));
    QCOMPARE(message.icon, ports::Icon::Information);
    QVERIFY(message.helpButton);
    QCOMPARE(message.text,
             QStringLiteral("Тема: Алгебра\r\nКонтрольная работа\r\nКоличество заданий 10\r\n"
                            "Минимальное количество правильных ответов для оценки:\r\n"
                            "Отлично  90%\r\nХорошо  70%\r\nУдовлетворительно  50%\r\n"
                            "\r\nЕсли Ваш результат окажется слишком близок к границе между "
                            "оценками (например,  89% или 91%), то для уточнения оценки будут "
                            "заданы дополнительные вопросы.\r\n\r\n"
                            "На выполнение теста отводится 600 c\r\n\r\n©   Copyright: Школа 5"));
}

void TestGrading::informationScreenUkrainianAndPercentage() {
    SessionFixture f;
    f.dialogs.allowMessages(); // the message is what is checked
    setUpGradedTest(f);
    auto& h = f.session.model.header;
    f.session.state.language = kx::text::languageOfSetting(QStringLiteral("Ukr"));
    h.Protokol = true;
    h.p_print = true;
    h.txt_5 = QStringLiteral("test100%");
    // Even with N_max above col_vop, a percentage test gets no threshold lines, no refinement
    // notice and no help button.
    h.N_max = 15; // no notice for a percentage test
    flow::showInformation(f.session);
    QCOMPARE(f.dialogs.shown.size(), 1);
    const auto& message = f.dialogs.shown[0];
    QCOMPARE(message.title, QStringLiteral("Відомості про тесті"));
    QVERIFY(!message.helpButton);
    // With Protokol and p_print both set, the protocol line mentions saving and printing.
    QCOMPARE(message.text,
             QStringLiteral("Тема: Алгебра\r\nПередбачено збереження і друк протоколу "
                            "тестування\r\nКоличество заданий 10\r\n\r\n"
                            "На виконання передбачено 600 c\r\n\r\n©   Copyright: Школа 5"));
    h.p_print = false;
    // informationMessage builds the text without showing it; with p_print off, the line mentions
    // saving only.
    QVERIFY(flow::informationMessage(f.session).text.contains(
        QStringLiteral("\r\nПередбачено збереження протоколу тестування\r\n")));
}

void TestGrading::informationHelpShowsMessageAgain() {
    SessionFixture f;
    setUpGradedTest(f);
    // Help opens Help.chm at context 0 and then shows the same message again, which Ok closes, so
    // two identical entries are recorded.
    f.dialogs.answers = {ports::Answer::Help, ports::Answer::Ok};
    flow::showInformation(f.session);
    QCOMPARE(f.help.shown.size(), 1);
    QCOMPARE(f.help.shown[0].first, QStringLiteral("Help.chm"));
    QCOMPARE(f.help.shown[0].second, 0);
    QCOMPARE(f.dialogs.shown.size(), 2);
    QCOMPARE(f.dialogs.shown[1], f.dialogs.shown[0]);
}

void TestGrading::repeatOfferForms_data() {
    QTest::addColumn<int>("col_npav");
    QTest::addColumn<bool>("Protokol");
    QTest::addColumn<bool>("Trenag");
    QTest::addColumn<QString>("sLang");
    QTest::addColumn<QString>("question");
    const QString none;
    // No wrong answers, or a protocol kept, means no question at all; otherwise Trenag decides
    // between offering a repeat and offering the right answers.
    QTest::newRow("all right") << 0 << false << false << "Rus" << none;
    QTest::newRow("protocol on") << 2 << true << false << "Rus" << none;
    QTest::newRow("repeat") << 2 << false << false << "Rus"
                            << "Желаете повторно ответить на вызвавшие затруднения задания?";
    QTest::newRow("training") << 2 << false << true << "Rus"
                              << "Желаете узнать правильные ответы на вызвавшие затруднения "
                                 "задания?";
    QTest::newRow("repeat, Ukr") << 2 << false << false << "Ukr"
                                 << "Бажаєте повторно відповісти на викликали труднощі завдання?";
    QTest::newRow("training, Ukr")
        << 2 << false << true << "Ukr"
        << "Бажаєте дізнатися правильні відповіді на які викликали труднощі завдання?";
}

void TestGrading::repeatOfferForms() {
    QFETCH(int, col_npav);
    QFETCH(bool, Protokol);
    QFETCH(bool, Trenag);
    QFETCH(QString, sLang);
    QFETCH(QString, question);
    SessionFixture f;
    f.session.state.col_npav = col_npav;
    f.session.model.header.Protokol = Protokol;
    f.session.model.options.Trenag = Trenag;
    f.session.state.language = kx::text::languageOfSetting(sLang);
    const auto offer = flow::repeatOffer(f.session);
    QCOMPARE(offer.question, question);
    // Without a question, the offer is a plain Ok message; with one, it is Yes/No with a warning
    // icon and No as the default.
    if (question.isEmpty()) {
        QCOMPARE(offer.buttons, ports::Buttons::Ok);
        QCOMPARE(offer.icon, ports::Icon::Information);
        QVERIFY(!offer.defaultButton);
    } else {
        QCOMPARE(offer.buttons, ports::Buttons::YesNo);
        QCOMPARE(offer.icon, ports::Icon::Warning);
        QCOMPARE(offer.defaultButton, std::optional(ports::Answer::No));
    }
}

void TestGrading::resultMessageGraded_data() {
    QTest::addColumn<QString>("sLang");
    QTest::addColumn<QString>("text");
    QTest::newRow("Rus") << "Rus"
                         << "Тестирование закончено. \r\nТема: Алгебра\r\n"
                            "Правильных ответов 72,5%\r\n"
                            "Минимальное количество правильных ответов для оценки:\r\n"
                            "Отлично  90%\r\nХорошо  70%\r\nУдовлетворительно  50%\r\n\r\n"
                            "Оценка  Хорошо\r\nМолодец\r\n\r\n"
                            "Желаете повторно ответить на вызвавшие затруднения задания?";
    QTest::newRow("Ukr") << "Ukr"
                         << "Тестування закінчено. \r\nТема: Алгебра\r\n"
                            "Правильних відповідей 72,5%\r\n"
                            "Мінімальна кількість правильних відповідей для оцінки:\r\n"
                            "Отлично  90%\r\nХорошо  70%\r\nУдовлетворительно  50%\r\n\r\n"
                            "Оцінка  Хорошо\r\nМолодец\r\n\r\n"
                            "Бажаєте повторно відповісти на викликали труднощі завдання?";
}

void TestGrading::resultMessageGraded() {
    QFETCH(QString, sLang);
    QFETCH(QString, text);
    SessionFixture f;
    setUpGradedTest(f);
    auto& h = f.session.model.header;
    auto& state = f.session.state;
    state.language = kx::text::languageOfSetting(sLang);
    // The comma separator gives "72,5".
    state.separator = {u',', u'.'};
    h.txt_2 = h.txt_4; // as the end of the test leaves them
    h.com_2 = h.com_4;
    state.end_test1 = 4;
    state.data_open = false;
    // nt 0 and data_open false: grading goes straight to the result message, with no refinement
    // decision.
    state.nt = 0;
    // 29 / 40 = 72.5 %, and three wrong answers bring the repeat question to the end of the text.
    score(f, 29, 40, 3);
    f.dialogs.answers.push_back(ports::Answer::No);
    flow::grade(f.session);

    QCOMPARE(f.dialogs.shown.size(), 1);
    const auto& message = f.dialogs.shown[0];
    QCOMPARE(message.text, text);
    QCOMPARE(message.title, QStringLiteral("Хорошо  Тема: Алгебра"));
    QCOMPARE(message.buttons, ports::Buttons::YesNo);
    QCOMPARE(message.defaultButton, std::optional(ports::Answer::No));
    // The declined offer leaves povtor at 0.
    QCOMPARE(state.povtor, 0);
    QVERIFY(!state.Rez_test.isEmpty());
    // Grading leaves the result in Rez_test and writes report.kx to the temporary folder.
    QVERIFY(QFile::exists(f.session.env.tempFolder + QStringLiteral("report.kx")));
    QVERIFY(f.windows.congratulations.isEmpty());
    // The window caption returns to the program name, and Command1 is enabled again.
    QCOMPARE(f.session.view.caption, QStringLiteral("Контроликс"));
    QVERIFY(f.session.view.Command1.enabled);
}

void TestGrading::resultMessagePercentage_data() {
    QTest::addColumn<QString>("sLang");
    QTest::addColumn<QString>("text");
    QTest::newRow("Rus") << "Rus"
                         << "Тестирование закончено. \r\nТема: Алгебра\r\n"
                            "Правильных ответов 66.66666%\r\n\r\n\r\nОценка  66.7%\r\n\r\n";
    QTest::newRow("Ukr") << "Ukr"
                         << "Тестування закінчено. \r\nТема: Алгебра\r\n"
                            "Правильних відповідей 66.66666%\r\n\r\n\r\nОцінка  66.7%\r\n\r\n";
}

void TestGrading::resultMessagePercentage() {
    QFETCH(QString, sLang);
    QFETCH(QString, text);
    SessionFixture f;
    f.dialogs.allowMessages(); // the message is what is checked
    setUpGradedTest(f);
    auto& h = f.session.model.header;
    f.session.state.language = kx::text::languageOfSetting(sLang);
    h.txt_5 = QStringLiteral("test100%");
    h.Porog[5] = 100;
    flow::prepareThresholds(f.session);
    // In a percentage test, the percentage itself stands in the mark-text slot.
    h.txt_2 = QStringLiteral("66.7%");
    // 2 / 3 is printed as 66.66666 %; with no wrong answers, the message ends without a question
    // and has only Ok.
    score(f, 2, 3, 0);
    flow::grade(f.session);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, text);
    QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("66.7%  Тема: Алгебра"));
    QCOMPARE(f.dialogs.shown[0].buttons, ports::Buttons::Ok);
    QCOMPARE(f.dialogs.shown[0].icon, ports::Icon::Information);
}

void TestGrading::percentageTestIsNotRefined() {
    SessionFixture f;
    setUpRefinement(f, 70.5f, 100, 0.755f, 0.1f); // too close for a graded test
    auto& h = f.session.model.header;
    h.txt_5 = QStringLiteral("test100%");
    flow::grade(f.session);
    QVERIFY(!refinementStarted(f));
    // The exact percentage becomes the mark text, while end_test1 keeps only its integer part:
    // 70.5 gives 70.
    QCOMPARE(h.txt_2, QStringLiteral("70.5%"));
    QCOMPARE(f.session.state.end_test1, 70);
    QCOMPARE(f.session.state.end_test, 0);
    QVERIFY(!f.session.state.data_open);
    QVERIFY(f.dialogs.shown[0].text.contains(QStringLiteral("\r\nОценка  70.5%\r\n")));
}

void TestGrading::acceptedOfferStartsRepeat() {
    SessionFixture f;
    setUpGradedTest(f);
    // 20 / 40 = 50 % with three wrong answers brings the question; Yes sets povtor to 1.
    score(f, 20, 40, 3);
    f.dialogs.answers.push_back(ports::Answer::Yes);
    flow::grade(f.session);
    QCOMPARE(f.session.state.povtor, 1);
}

void TestGrading::faultlessRunCongratulates_data() {
    QTest::addColumn<QString>("sLang");
    QTest::addColumn<bool>("percentage");
    QTest::addColumn<QString>("label");
    QTest::newRow("Rus") << "Rus" << false
                         << "Поздравляю!          Ни одной ошибки!\r\n\r\nОтлично";
    QTest::newRow("Ukr") << "Ukr" << false << "Вітаю!               Жодної помилки!\r\n\r\nОтлично";
    QTest::newRow("percentage") << "Rus" << true
                                << "Поздравляю!          Ни одной ошибки!\r\n\r\n95%";
}

void TestGrading::faultlessRunCongratulates() {
    QFETCH(QString, sLang);
    QFETCH(bool, percentage);
    QFETCH(QString, label);
    SessionFixture f;
    setUpGradedTest(f);
    auto& h = f.session.model.header;
    f.session.state.language = kx::text::languageOfSetting(sLang);
    if (percentage)
        h.txt_5 = QStringLiteral("test100%"); // refinement set: grading writes the percentage
    h.N_max = 15;
    f.session.model.options.Zapret = true;
    f.session.view.alwaysOnTop = true;
    f.session.state.end_test = 2;
    // 38 / 40 = 95 % reaches the 90 threshold, and with no wrong answers a congratulation window
    // replaces the result message.
    score(f, 38, 40, 0);
    flow::grade(f.session);

    QCOMPARE(f.windows.congratulations.size(), 1);
    QCOMPARE(f.windows.congratulations[0].caption, QStringLiteral("Тема: Алгебра"));
    QCOMPARE(f.windows.congratulations[0].label, label);
    QVERIFY(f.dialogs.shown.isEmpty());
    const auto& state = f.session.state;
    // A percentage test stores 95 in end_test1 instead of mark 5.
    QCOMPARE(state.end_test1, percentage ? 95 : 5);
    QCOMPARE(state.end_test, 0);
    if (!percentage) {
        QCOMPARE(h.txt_2, h.txt_5);
        QCOMPARE(h.com_2, h.com_5);
    }
    QVERIFY(!state.data_open);
    // The congratulation clears alwaysOnTop and Zapret and hides the task frame.
    QVERIFY(!f.session.view.alwaysOnTop);
    QVERIFY(!f.session.model.options.Zapret);
    QVERIFY(!f.session.view.Frame1.visible);
    QVERIFY(QFile::exists(f.session.env.tempFolder + QStringLiteral("report.kx")));
}

void TestGrading::faultlessBelowTopThresholdGetsResultMessage() {
    SessionFixture f;
    f.dialogs.allowMessages(); // the message is what is checked
    setUpGradedTest(f);
    // Reaching the top threshold is needed as well: without it, the ordinary result message is
    // shown, with Ok only, since nothing was answered wrong.
    score(f, 34, 40, 0); // 85 %: every answer right, but time ran out
    flow::grade(f.session);
    QVERIFY(f.windows.congratulations.isEmpty());
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(f.dialogs.shown[0].text.startsWith(QStringLiteral("Тестирование закончено. ")));
    QCOMPARE(f.dialogs.shown[0].buttons, ports::Buttons::Ok);
}

void TestGrading::slideEndingHandsBack_data() {
    QTest::addColumn<bool>("topMark");
    QTest::newRow("top mark: no file") << true;
    QTest::newRow("below: back to the slide") << false;
}

void TestGrading::slideEndingHandsBack() {
    QFETCH(bool, topMark);
    SessionFixture f;
    f.loadTest(
        testing::TestFileBuilder()
            .singleChoice(QStringLiteral("2+2?"), {{QStringLiteral("4"), QStringLiteral("1")},
                                                   {QStringLiteral("5"), QStringLiteral("0")}})
            .raw());
    // Builds the graded setup on top of the one-task test loaded just before.
    setUpGradedTest(f);
    auto& h = f.session.model.header;
    auto& state = f.session.state;
    state.nom_slade = 5;
    state.nom_slade_no = 7;
    state.temp_p = QStringLiteral("90");
    // The ending's verdict follows txt_2, not the score: the same 75 % counts as the top mark when
    // txt_2 holds txt_5.
    h.txt_2 = topMark ? h.txt_5 : h.txt_3;
    h.com_2 = topMark ? h.com_5 : h.com_3;
    // 3 / 4 = 75 %, printed in the label beside the 90 % taken from temp_p.
    score(f, 3, 4, 1);
    const QString handBack = f.session.env.tempFolder + QStringLiteral("kontrolix.tmp");
    {
        QFile old(handBack);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The hand-back file already holds content, to show that the ending removes it or writes
        // it anew.
        old.write(" 99\r\n 98\r\n");
    }
    f.putInProgramFolder(QStringLiteral("Arrowmis.avi"));
    // The ending requests quitting, shows one animation window and sets sts_wr.
    flow::slideEnding(f.session);

    QVERIFY(f.session.quitRequested);
    QCOMPARE(f.windows.animations.size(), 1);
    const auto& request = f.windows.animations[0];
    const QString temp_pp =
        topMark ? QStringLiteral("OK!") : QStringLiteral("СОВЕТУЮ ЕЩЁ ПОРАБОТАТЬ ");
    QCOMPARE(state.temp_pp, temp_pp);
    QCOMPARE(request.caption, temp_pp + QStringLiteral("  Тема: Алгебра"));
    QCOMPARE(request.label, QStringLiteral("Результаты:\r\n\r\nПравильных ответов 75%\r\n"
                                           "Требуется                 90%\r\n\r\n\r\n     ") +
                                temp_pp + crlf + h.com_2);
    // Only the miss clip is in the program's folder.
    QCOMPARE(request.clipPath,
             topMark ? QString() : f.session.env.programFile(QStringLiteral("Arrowmis.avi")));
    QVERIFY(state.sts_wr);
    if (topMark) {
        QVERIFY(!QFile::exists(handBack));
    } else {
        QFile file(handBack);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Below the top mark, the file holds only nom_slade_no.
        QCOMPARE(file.readAll(), QByteArray(" 7\r\n"));
    }
    QVERIFY(f.dialogs.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestGrading)
#include "tst_grading.moc"
