// The test clock: the layout indicator, the start of a test, the countdown,
// the early end, the remaining time, enabling OK, moving to the next task,
// the end of a test and its guard against running inside itself.
#include "core/flow/answering/answer_input.h"
#include "core/flow/answering/answer_scoring.h"
#include "core/flow/clock/clock_decision.h"
#include "core/flow/clock/test_clock.h"
#include "core/view/main_window_view.h"
#include "session_fixture.h"
#include "test_file_builder.h"

#include <QtTest>

using kx::testing::SessionFixture;
using kx::testing::TestFileBuilder;
namespace flow = kx::flow;
namespace kc = kx::flow::clock;
namespace ports = kx::ports;

namespace {

const QString timeUpText = QStringLiteral("Сожалею, время тестирования истекло");

// A list drawn from one range: no group conditions.
TestFileBuilder oneRange() {
    TestFileBuilder builder;
    for (int k = 1; k <= 12; ++k)
        builder.condition(k, QStringLiteral("-1"));
    return builder;
}

TestFileBuilder singleChoiceTasks(int count, TestFileBuilder builder = TestFileBuilder()) {
    for (int i = 1; i <= count; ++i)
        builder.singleChoice(QStringLiteral("Задание %1").arg(i), {{"да", "1"}, {"нет", "0"}});
    return builder;
}

// A test of single-choice tasks worth 1 point each.
struct ClockFixture : SessionFixture {
    explicit ClockFixture(int tasks = 5, TestFileBuilder builder = TestFileBuilder()) {
        session.view = kx::view::designView();
        loadTest(singleChoiceTasks(tasks, builder).raw());
        session.state.data_open = true; // opened; the next tick starts it
    }
    flow::RunState& state() { return session.state; }
    kx::testfile::TestHeader& header() { return session.model.header; }
    kx::view::MainWindowView& view() { return session.view; }

    // Running at position nt with tasks 1 to col_vop listed in order.
    void running(int col_vop, int nt = 1) {
        header().col_vop = col_vop;
        header().time = 600;
        for (int i = 1; i <= col_vop; ++i)
            state().Nom_vop[i] = i;
        state().Sum_bal = static_cast<float>(col_vop);
        state().nt = nt;
        view().Frame1.visible = true;
    }
    void answered(std::initializer_list<int> positions) {
        for (int i : positions)
            state().Otv_flag[i] = true;
    }
    qsizetype messagesWithText(const QString& text) const {
        return std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                             [&](const ports::Message& m) { return m.text == text; });
    }
};

} // namespace

class TestClock : public QObject {
    Q_OBJECT

private slots:
    void layoutIndicator();
    void earlyDecision_data();
    void earlyDecision();
    void earlyDecisionOnlyWhereItApplies_data();
    void earlyDecisionOnlyWhereItApplies();
    void earlyEndThroughTheTick();
    void remainingTime_data();
    void remainingTime();
    void enablingOk();
    void nextTaskAfterAnAnswer();
    void allAnsweredEndsTheTest();
    void startOfTest();
    void testThatCannotStart();
    void timeOutMessageOnceThenThresholds();
    void refinementTimeOutDecidesAtOnce();
    void timeOutUnderFeedbackBooksTheAnswerFirst();
    void percentageTest();
    void matchingAnswerBookedOnTheNextTick();
    void repeatPassAcceptedAndEnded();
    void tickDuringTickDoesNothing();
};

void TestClock::layoutIndicator() {
    ClockFixture f;
    f.state().data_open = false;
    f.keyboard.code = QStringLiteral("RU");
    flow::tick(f.session);
    QCOMPARE(f.view().panel(4).text, QStringLiteral("RU"));
    f.view().panel(4).text = QStringLiteral("written elsewhere");
    flow::tick(f.session); // unchanged layout: the status bar is left alone
    QCOMPARE(f.view().panel(4).text, QStringLiteral("written elsewhere"));
    f.keyboard.code = QStringLiteral("UN");
    flow::tick(f.session);
    QCOMPARE(f.view().panel(4).text, QStringLiteral("UN"));
    QCOMPARE(f.header().time, 600.0f); // no test: nothing else happens
}

void TestClock::earlyDecision_data() {
    QTest::addColumn<float>("Sum_ok");
    QTest::addColumn<float>("Sum_no");
    QTest::addColumn<int>("end_test");
    // Porog 3/4/5 = 50/70/90 and Sum_bal 10.
    QTest::newRow("lost 5.1: mark 2 at once") << 0.0f << 5.1f << 2;
    QTest::newRow("lost exactly 5: goes on") << 0.0f << 5.0f << 0;
    QTest::newRow("gained 9: mark 5 at once") << 9.0f << 0.0f << 5;
    QTest::newRow("gained 8.9: goes on") << 8.9f << 0.0f << 0;
    QTest::newRow("3 certain") << 6.0f << 3.5f << 3;
    QTest::newRow("4 certain") << 8.0f << 1.5f << 4;
    QTest::newRow("open") << 5.0f << 2.0f << 0;
}

void TestClock::earlyDecision() {
    QFETCH(float, Sum_ok);
    QFETCH(float, Sum_no);
    QFETCH(int, end_test);
    flow::RunState state;
    state.Sum_bal = 10;
    state.Sum_ok = Sum_ok;
    state.Sum_no = Sum_no;
    const kc::Thresholds Porog{0, 0, 0, 50, 70, 90};
    QCOMPARE(kc::earlyDecision(0, kc::gained(state), kc::reachable(state), Porog), end_test);
    // A test that must end anyway keeps 1 unless a mark is certain.
    QCOMPARE(kc::earlyDecision(1, kc::gained(state), kc::reachable(state), Porog),
             end_test == 0 ? 1 : end_test);
}

void TestClock::earlyDecisionOnlyWhereItApplies_data() {
    QTest::addColumn<int>("povtor");
    QTest::addColumn<int>("N_max");
    QTest::addColumn<QString>("txt_5");
    QTest::addColumn<bool>("Protokol");
    QTest::addColumn<bool>("applies");
    QTest::newRow("main pass") << 0 << 0 << "Отлично" << false << true;
    QTest::newRow("repeat pass") << 2 << 0 << "Отлично" << false << false;
    QTest::newRow("refinement configured") << 0 << 8 << "Отлично" << false << false;
    QTest::newRow("percentage test") << 0 << 0 << "test100%" << false << false;
    QTest::newRow("protocol") << 0 << 0 << "Отлично" << true << false;
}

void TestClock::earlyDecisionOnlyWhereItApplies() {
    QFETCH(int, povtor);
    QFETCH(int, N_max);
    QFETCH(QString, txt_5);
    QFETCH(bool, Protokol);
    QFETCH(bool, applies);
    kx::testfile::TestHeader header;
    header.N_max = N_max;
    header.txt_5 = txt_5;
    header.Protokol = Protokol;
    flow::RunState state;
    state.povtor = povtor;
    QCOMPARE(kc::earlyDecisionApplies(header, state), applies);
}

void TestClock::earlyEndThroughTheTick() {
    ClockFixture f(10, TestFileBuilder().thresholds("90", "70", "50"));
    f.running(10, 6);
    f.answered({1, 2, 3, 4, 5, 6});
    f.state().Sum_no = 5.1f;
    f.state().Sum_ok = 0.9f;
    f.state().Dan_otv = true;
    f.dialogs.allowMessages(); // the result message is not the point
    flow::tick(f.session);
    QVERIFY(!f.state().data_open); // four tasks left, yet the mark cannot change
    QCOMPARE(f.state().end_test, 0);
    QCOMPARE(f.state().end_test1, 2);
    QCOMPARE(f.view().caption, kx::view::startCaption());
    QVERIFY(!f.view().Frame1.visible);
    QVERIFY(f.view().Label2.visible);
    QCOMPARE(f.view().Label2.caption, QStringLiteral("0"));
    QCOMPARE(f.state().x_lab, 1.0f);
    QCOMPARE(f.view().Command2.caption, QStringLiteral("&Report"));
    QCOMPARE(f.view().Command1.toolTip, QStringLiteral("Выбор"));
    QVERIFY(f.view().panel(1).text.isEmpty());
    QVERIFY(f.view().panel(3).text.isEmpty());
    QVERIFY(f.state().sts_wr); // the answer statistics were updated
}

void TestClock::remainingTime_data() {
    QTest::addColumn<float>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("100.7") << 100.7f << "Осталось 101 c";
    QTest::newRow("101") << 101.0f << "101 c";
    QTest::newRow("100.5 rounds to even") << 100.5f << "Осталось 100 c";
    QTest::newRow("102.5 rounds to even") << 102.5f << "102 c";
    QTest::newRow("0.2") << 0.2f << "Осталось 0 c";
}

void TestClock::remainingTime() {
    QFETCH(float, time);
    QFETCH(QString, text);
    QCOMPARE(kc::remainingTimeText(time), text);
}

void TestClock::enablingOk() {
    struct Case {
        QChar type;
        std::function<void(kx::view::MainWindowView&)> answer;
    };
    const QList<Case> cases = {
        {u'в', [](auto& v) { v.Text1.caption = QString(); }},
        {u'а', [](auto& v) { v.Opt[5].checked = true; }},
        {u'м', [](auto& v) { v.Ch[0].checked = true; }},
        {u'к', [](auto& v) { v.Ch[2].checked = true; }},
    };
    for (const Case& c : cases) {
        ClockFixture f(2);
        f.running(2);
        f.session.model.Tab_vop.setCell(1, 0, QString(c.type));
        f.view().Command1.enabled = false;
        f.view().Command23.visible = true;
        f.view().Text1.caption = QStringLiteral("Введите ответ");
        flow::tick(f.session);
        QVERIFY2(!f.view().Command1.enabled, qPrintable(QString(c.type)));
        c.answer(f.view());
        flow::tick(f.session);
        QVERIFY2(f.view().Command1.enabled, qPrintable(QString(c.type)));
        QCOMPARE(f.view().Command23.visible, c.type == u'в');
    }
    // A seventh option does not count, nor does a check box for single choice.
    kx::view::MainWindowView v = kx::view::designView();
    v.Opt[6].checked = true;
    v.Ch[0].checked = true;
    QVERIFY(!kc::answerEntered(v, u'а'));
    QVERIFY(!kc::answerEntered(v, u'н'));
}

void TestClock::nextTaskAfterAnAnswer() {
    flow::RunState state;
    state.Otv_flag[1] = state.Otv_flag[2] = state.Otv_flag[4] = state.Otv_flag[5] = true;
    QCOMPARE(kc::nextUnansweredPosition(state, 2, 5), 3);
    QCOMPARE(kc::nextUnansweredPosition(state, 4, 5), 3); // wraps round
    QCOMPARE(kc::nextUnansweredPosition(state, 3, 5), 3); // the only one left
    state.Otv_flag[3] = true;
    QCOMPARE(kc::nextUnansweredPosition(state, 3, 5), 0);

    // Task 2 of 5 just answered, task 3 skipped earlier, 4 and 5 answered.
    ClockFixture f;
    f.running(5, 2);
    f.answered({1, 2, 4, 5});
    f.state().Dan_otv = true;
    flow::tick(f.session);
    QCOMPARE(f.state().nt, 3);
    QVERIFY(!f.state().Dan_otv); // the task is on screen, waiting for its answer
    QCOMPARE(f.view().Label1.caption, QStringLiteral("Задание 3"));
    QCOMPARE(f.view().panel(3).text, QStringLiteral("600 c"));
    QCOMPARE(f.header().time, 599.7f);
    QVERIFY(f.state().data_open);

    // Without an answer the tick only counts down.
    flow::tick(f.session);
    QCOMPARE(f.state().nt, 3);
    QCOMPARE(f.header().time, 599.4f);
}

void TestClock::allAnsweredEndsTheTest() {
    ClockFixture f;
    f.running(5, 3);
    f.answered({1, 2, 3, 4, 5});
    f.state().Sum_ok = 3.6f; // 72 %: mark 4 of 85/70/50
    f.state().Sum_no = 1.4f;
    f.state().Dan_otv = true;
    f.dialogs.allowMessages(); // the result message is not the point
    flow::tick(f.session);
    QVERIFY(f.state().AnsSoot);
    QVERIFY(!f.state().data_open);
    QCOMPARE(f.state().end_test1, 4);
    QCOMPARE(f.header().txt_2, QStringLiteral("Хорошо"));
}

void TestClock::startOfTest() {
    ClockFixture f(3, oneRange());
    f.session.model.options.Zapret = true;
    f.header().ReTest = true; // no earlier workbook beside the test
    f.state().Protok = QStringLiteral("Иванов");
    f.state().Sum_ok = 7;
    f.state().povtor = 2;
    f.view().ProgressBar1.visible = true;
    f.view().Command1.toolTip = QStringLiteral("Выбор");
    // The large mark of the previous test, still counting up.
    f.view().Label2.visible = true;
    f.view().Label2.caption = QStringLiteral("2.5");
    f.state().x_lab = 2.5f;
    f.state().end_test1 = 4;
    f.dialogs.expect({ports::Answer::Ok}); // the information screen
    flow::tick(f.session);
    QVERIFY(!f.view().Label2.visible);
    flow::countUpTick(f.session);
    QVERIFY(!f.view().Label2.visible);
    QCOMPARE(f.view().Label2.caption, QStringLiteral("2.5"));
    QCOMPARE(f.state().nt, 1);
    QCOMPARE(f.state().Sum_ok, 0.0f);
    QCOMPARE(f.state().povtor, 0);
    QCOMPARE(f.header().col_vop, 3);
    QCOMPARE(f.state().Sum_bal, 3.0f);
    QCOMPARE(f.header().time, 600.0f); // the start tick does not count down
    QVERIFY(!f.header().ReTest);
    QVERIFY(!f.view().ProgressBar1.visible);
    QVERIFY(f.view().alwaysOnTop);
    QVERIFY(f.view().Frame1.visible);
    QVERIFY(f.view().Command1.toolTip.isEmpty());
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("Сведения о тесте"));
    QVERIFY(f.view().Label1.caption.startsWith(QStringLiteral("Задание ")));

    flow::tick(f.session); // running now: counts down
    QCOMPARE(f.header().time, 599.7f);
    QCOMPARE(f.dialogs.shown.size(), 1);
}

void TestClock::testThatCannotStart() {
    // Five tasks asked from a test of three: the list cannot be formed.
    ClockFixture f(3, oneRange().count(5));
    f.dialogs.expect({ports::Answer::Ok});
    flow::tick(f.session);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(f.dialogs.shown[0].text.startsWith(QStringLiteral("В тесте задано заданий больше")));
    QCOMPARE(f.dialogs.shown[0].icon, ports::Icon::Error);
    QVERIFY(!f.state().data_open);
    QCOMPARE(f.state().nt, 0);
    QVERIFY(!f.session.quitRequested);
    QVERIFY(!f.view().Frame1.visible);
    QVERIFY(f.view().Command1.enabled);
    flow::tick(f.session); // idle: nothing more is shown
    QCOMPARE(f.dialogs.shown.size(), 1);
}

void TestClock::timeOutMessageOnceThenThresholds() {
    ClockFixture f;
    f.running(5, 2);
    f.answered({1});
    f.header().time = 0.5f;
    f.state().Sum_ok = 0.5f; // of 5, and only 1 lost: no early end
    f.state().Sum_no = 0.5f;
    f.session.model.options.Zapret = true;
    f.view().alwaysOnTop = true;
    flow::tick(f.session);
    QCOMPARE(f.messagesWithText(timeUpText), 0);
    QVERIFY(f.state().data_open);
    f.dialogs.expect({ports::Answer::Ok, ports::Answer::Ok}); // time up, then the result
    flow::tick(f.session);
    QCOMPARE(f.messagesWithText(timeUpText), 1);
    const ports::Message& message = f.dialogs.shown[0];
    QCOMPARE(message.icon, ports::Icon::Information);
    QCOMPARE(message.title, QStringLiteral("Kontrolix"));
    QVERIFY(!f.session.model.options.Zapret);
    QVERIFY(!f.view().alwaysOnTop);
    QCOMPARE(f.view().panel(5).toolTip, QStringLiteral("Щелкните для получения справки"));
    // 10 % gained: the thresholds give 2, the unanswered tasks earn nothing.
    QVERIFY(!f.state().data_open);
    QCOMPARE(f.state().end_test1, 2);
    for (int i = 0; i < 3; ++i)
        flow::tick(f.session);
    QCOMPARE(f.messagesWithText(timeUpText), 1);

    ClockFixture ukr;
    ukr.running(2);
    ukr.state().language = kx::text::languageOfSetting(QStringLiteral("Ukr"));
    ukr.header().time = 0.1f;
    ukr.state().Sum_ok = 2; // 100 %: mark 5
    ukr.dialogs.expect({ports::Answer::Ok});
    flow::tick(ukr.session);
    QCOMPARE(ukr.messagesWithText(QStringLiteral("Шкодую, час тестування минув")), 1);
    QCOMPARE(ukr.state().end_test1, 5);
}

void TestClock::timeOutUnderFeedbackBooksTheAnswerFirst() {
    ClockFixture f(2, oneRange());
    f.putInProgramFolder(QStringLiteral("ok.gif"));
    // The information screen, time up, the result.
    f.dialogs.expect({ports::Answer::Ok, ports::Answer::Ok, ports::Answer::Ok});
    flow::tick(f.session); // starts the test
    QVERIFY(f.view().Frame1.visible);
    f.header().time = 0.5f;
    bool openWhileWaiting = false;
    f.windows.whileFeedbackOpen = [&f, &openWhileWaiting] {
        for (int i = 0; i < 6; ++i) // the feedback window's two seconds
            flow::tick(f.session);
        openWhileWaiting = f.state().data_open;
    };
    const auto& options = f.view().Opt;
    const auto right = std::find_if(options.begin(), options.end(), [](const auto& option) {
        return option.visible && option.caption.endsWith(u"да");
    });
    QVERIFY(right != options.end());
    flow::optionClicked(f.session, static_cast<int>(right - options.begin()));
    flow::okAction(f.session);
    QCOMPARE(f.windows.feedback.size(), 1);
    QVERIFY(openWhileWaiting);
    QCOMPARE(f.messagesWithText(timeUpText), 0);
    flow::tick(f.session);
    QCOMPARE(f.messagesWithText(timeUpText), 1);
    QVERIFY(!f.state().data_open);
    QCOMPARE(f.state().Sum_ok, 1.0f); // the answer counts
    // The idle window takes the next test.
    QVERIFY(f.view().Command1.visible);
    QVERIFY(f.view().Command1.enabled);
    QCOMPARE(f.view().Command2.caption, QStringLiteral("&Report"));
}

void TestClock::refinementTimeOutDecidesAtOnce() {
    ClockFixture f(10);
    f.running(8, 6);
    f.header().N_max = 8;
    f.state().Utoch = true;
    f.answered({1, 2, 3, 4, 5});
    f.state().Sum_bal = 6;
    f.state().Sum_ok = 3.6f; // 60 %: mark 3 of 85/70/50
    f.state().Sum_no = 2.4f;
    f.header().time = 0.1f;
    f.state().Dan_otv = true; // an answer to a refinement task in the same tick
    f.dialogs.expect({ports::Answer::Ok, ports::Answer::Ok}); // time up, then the result
    flow::tick(f.session);
    QCOMPARE(f.messagesWithText(timeUpText), 1);
    QVERIFY(!f.state().data_open);
    QCOMPARE(f.state().end_test1, 3);
    QCOMPARE(f.header().txt_2, QStringLiteral("Удовлетворительно"));
    QCOMPARE(f.header().N_max, 0);
    flow::tick(f.session);
    QCOMPARE(f.messagesWithText(timeUpText), 1);
}

void TestClock::percentageTest() {
    ClockFixture f(3, TestFileBuilder().header(2, QStringLiteral("test100%")));
    QCOMPARE(f.header().txt_5, QStringLiteral("test100%"));
    f.state().separator = {u',', u'.'};
    f.running(3, 1);
    f.state().Sum_bal = 100;
    f.state().Sum_ok = 95; // the top threshold is reached, yet every task is asked
    f.answered({1});
    f.state().Dan_otv = true;
    flow::tick(f.session);
    QVERIFY(f.state().data_open);
    QCOMPARE(f.state().nt, 2);

    f.answered({2, 3});
    f.state().Sum_ok = 85.27f;
    f.state().col_npav = 1;
    f.dialogs.allowMessages(); // the result message is not the point
    flow::tick(f.session);
    QVERIFY(!f.state().data_open);
    QCOMPARE(f.header().txt_2, QStringLiteral("85,3%"));
    QCOMPARE(f.state().end_test1, 85);
}

void TestClock::matchingAnswerBookedOnTheNextTick() {
    ClockFixture f(3, TestFileBuilder().matching("Пары?", "a;b", "c;d", "11;22", "2"));
    f.running(4);
    // Row 1 is the matching task; its window has closed with half the points.
    f.state().Sum_bal = 5;
    f.state().Max_otv = 2;
    f.state().Sum_otv = 1;
    f.state().Soot_OK = true;
    f.state().Otv_flag[1] = true; // the hand-back marked it
    flow::tick(f.session);
    QVERIFY(!f.state().Soot_OK);
    QCOMPARE(f.state().Sum_ok, 1.0f);
    QCOMPARE(f.state().Sum_no, 1.0f);
    QCOMPARE(f.state().nt, 2);
}

void TestClock::repeatPassAcceptedAndEnded() {
    ClockFixture f;
    f.running(5, 5);
    f.answered({1, 2, 3, 4, 5});
    f.state().Sum_ok = 4;
    f.state().Sum_no = 1;
    f.state().col_npav = 1;
    f.state().Nom_npav[1] = 3;
    f.state().Dan_otv = true;
    f.dialogs.answers.push_back(ports::Answer::Yes); // the offer to repeat
    flow::tick(f.session);
    QCOMPARE(f.state().povtor, 2);
    QVERIFY(f.state().data_open);
    QCOMPARE(f.state().nt, 1); // the first repeated task is shown in the same tick
    QCOMPARE(f.state().Nom_vop[1], 3);
    QCOMPARE(f.view().Label1.caption, QStringLiteral("Задание 3"));
    QVERIFY(f.view().Label2.visible); // the mark of the main pass is counted up

    f.view().Label2.visible = false;
    const auto shownBefore = f.dialogs.shown.size();
    f.answered({1});
    f.state().Dan_otv = true;
    f.dialogs.expect({ports::Answer::Ok});
    flow::tick(f.session);
    QVERIFY(!f.state().data_open);
    QCOMPARE(f.dialogs.shown.size(), shownBefore + 1);
    QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Повтор"));
    QVERIFY(!f.view().Label2.visible); // no count-up after a repeat pass
    QVERIFY(f.view().Command1.enabled);
    QCOMPARE(f.state().povtor, 2);
}

void TestClock::tickDuringTickDoesNothing() {
    ClockFixture f;
    f.running(5);
    f.session.tickRunning = true;
    flow::tick(f.session);
    QCOMPARE(f.header().time, 600.0f);
    f.session.tickRunning = false;
    flow::tick(f.session);
    QCOMPARE(f.header().time, 599.7f);
    QVERIFY(!f.session.tickRunning);

    // A timer tick while the time-out message of a tick is up.
    float timeSeenInside = -1;
    f.dialogs.allowMessages();
    f.dialogs.whileShown = [&f, &timeSeenInside](const ports::Message&) {
        flow::tick(f.session);
        timeSeenInside = f.header().time;
    };
    f.header().time = 0.2f;
    flow::tick(f.session);
    QCOMPARE(f.dialogs.shown.first().text, timeUpText);
    QCOMPARE(timeSeenInside, -0.1f); // the inner tick counted nothing
    QVERIFY(!f.session.tickRunning);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_test_clock.moc"
