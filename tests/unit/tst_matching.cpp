// The matching window's model: layout, drawing, scoring, review, leaving,
// the timer and the keyboard.
#include "core/flow/session/test_session.h"
#include "core/scoring/matching_score.h"
#include "core/scoring/mistake_rule.h"
#include "core/shell/startup.h"
#include "core/view/accessible_texts.h"
#include "core/view/matching_access.h"
#include "core/view/matching_window.h"
#include "fixed_random.h"
#include "session_fixture.h"
#include "test_file_builder.h"

#include <QHash>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace kx::view;
using kx::testing::FixedRandom;

namespace {

// Default matching task: a question, four left items, five right items and right pairs 13, 21 and
// 35, worth 10 points in 100 seconds; tests change fields before calling open().
struct Opening {
    kx::ports::MatchingInput input;
    // The value FixedRandom returns, which decides how far each list is rotated on screen.
    double randomValue = 0.0;
    // Picture sizes by full path; a path missing here reads as no file, so that item shows as
    // text.
    QHash<QString, TwipSize> pictures;

    Opening() {
        input.sSoot1 = QStringLiteral("Соотнесите города и страны");
        input.sSoot2 = QStringLiteral("А;Б;В;Г");
        input.sSoot3 = QStringLiteral("1;2;3;4;5");
        input.sSoot4 = QStringLiteral("13;21;35");
        input.Max_otv = 10.0f;
        input.time = 100.0f;
        input.FilenamePath = QStringLiteral("/tests/");
        input.caption = QStringLiteral("Задание 4 из 10");
    }

    // Builds a new window on each call, so one Opening can be opened again after its fields
    // change.
    std::unique_ptr<MatchingWindow> open() const {
        FixedRandom random(randomValue);
        // Every text takes one line of 195 twips, so labels are 225 high.
        kx::testing::FakeTextMeasure measure;
        measure.lineHeight = 195;
        measure.charactersPerLine = 1 << 20;
        // Unknown paths give std::nullopt, which the window takes as a missing picture.
        const auto lookup = [this](const QString& path) -> std::optional<TwipSize> {
            if (pictures.contains(path))
                return pictures.value(path);
            return std::nullopt;
        };
        return std::make_unique<MatchingWindow>(input, random, measure, lookup);
    }
};

// Centre of item n's label, with integer halves: a 225-high label from 725 gives y 837.
TwipPoint centreOf(const MatchingWindow& window, int n) {
    const Rect& r = window.lb(n).lb;
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// A full drag: press, one move half way, then release where the line should end.
void dragBetween(MatchingWindow& window, TwipPoint from, TwipPoint to) {
    window.mouseDown(from);
    window.mouseMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
    window.mouseUp(to);
}

// "13": from the first left item to the third right item.
void drawPair(MatchingWindow& window, const QString& pair) {
    // The question is item 0 and left items count from 1; right item k is lastLeftItem + k, so
    // "13" joins lb(1) to lb(9) in these tests.
    const int left = pair[0].digitValue();
    const int right = pair[1].digitValue() + lastLeftItem;
    dragBetween(window, centreOf(window, left), centreOf(window, right));
}

// Empty parts are skipped, so an empty string draws no line.
void drawPairs(MatchingWindow& window, const QString& pairs) {
    for (const QString& pair : pairs.split(u';', Qt::SkipEmptyParts))
        drawPair(window, pair);
}

// The matching window as a stand-in: runs `window` while it is open.
class MatchingWindowOpen final : public kx::ports::ModalWindows {
public:
    // Set by each test; runMatching hands the session's input to it and returns its outcome, while
    // the other dialogs do nothing.
    std::function<kx::ports::MatchingOutcome(const kx::ports::MatchingInput&)> window;
    void showFeedback(const kx::ports::FeedbackRequest&) override {}
    void showCongratulation(const kx::ports::CongratulationRequest&) override {}
    void showAnimation(const kx::ports::AnimationRequest&) override {}
    kx::ports::MatchingOutcome runMatching(const kx::ports::MatchingInput& input) override {
        return window(input);
    }
};

} // namespace

class TestMatching : public QObject {
    Q_OBJECT

private slots:
    void mistakeRule_data();
    void mistakeRule();
    void scoresDrawnLines_data();
    void scoresDrawnLines();
    void keptLineJoinsColumnEdgesAtItemMiddles();
    void lineDrawnRightToLeftIsKept();
    void lineNotJoiningTwoItemsIsRemoved_data();
    void lineNotJoiningTwoItemsIsRemoved();
    void pressOnItemStartsLineBesideIt();
    void eleventhLineIsRefused();
    void cancelRemovesAllLines();
    void pairTextNamesBothItems();
    void opensInRotatedOrder();
    void buttonsAndHeight();
    void pictureItemsTakeThePictureSize();
    void timerCountsDownAndScoresWhenTimeRunsOut();
    void timeStatusRoundsHalvesToEven_data();
    void timeStatusRoundsHalvesToEven();
    void mainWindowFollowsTheTimeAndItsEndEndsTheTest();
    void reviewDrawsRightGivenAndWrongPairs();
    void reviewRedLinesNeverPassTheLastSlot();
    void linesDrawnInTheReviewCount();
    void leavingWithoutAnswer_data();
    void leavingWithoutAnswer();
    void keyboardDrawsAndRemovesLines();
    void keyboardHighlightStaysOnShownItems();
    void linesAndHighlightAreNamedForScreenReaders();
};

void TestMatching::mistakeRule_data() {
    QTest::addColumn<int>("mistakes");
    QTest::addColumn<float>("score");
    // The rule scales the full score by mistakes: none keeps 7, one halves it, two keep a fifth,
    // three or more give 0.
    QTest::newRow("none") << 0 << 7.0f;
    QTest::newRow("one") << 1 << 3.5f;
    QTest::newRow("two") << 2 << static_cast<float>(7.0 * 0.2);
    QTest::newRow("three") << 3 << 0.0f;
    QTest::newRow("many") << 12 << 0.0f;
    // A negative count is treated like none.
    QTest::newRow("below zero") << -1 << 7.0f;
}

void TestMatching::mistakeRule() {
    QFETCH(int, mistakes);
    QFETCH(float, score);
    QCOMPARE(kx::scoring::scoreByMistakes(7.0f, mistakes), score);
}

// lines are drawn in order; given is what sSoot4 must report; score is Sum_otv out of Max_otv 10.
void TestMatching::scoresDrawnLines_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("given");
    QTest::addColumn<float>("score");
    QTest::newRow("all right") << "13;21;35"
                               << "13;21;35" << 10.0f;
    // One right pair missing is one mistake, half of 10.
    QTest::newRow("one missing") << "13;21"
                                 << "13;21" << 5.0f;
    QTest::newRow("one extra") << "13;21;35;42"
                               << "13;21;35;42" << 5.0f;
    // Both lines wrong and all three right pairs missing: five mistakes, 0.
    QTest::newRow("wrong only") << "12;23"
                                << "12;23" << 0.0f;
    // 34 is extra and 35 missing: two mistakes, 10 x 0.2 = 2.
    QTest::newRow("two mistakes") << "13;21;34"
                                  << "13;21;34" << 2.0f;
    // Drawing 13 a second time adds no line and no mistake.
    QTest::newRow("same two items twice") << "13;13;21;35"
                                          << "13;21;35" << 10.0f;
    // No line: three missing, 0, yet the answer still counts.
    QTest::newRow("no line") << ""
                             << "" << 0.0f;
}

void TestMatching::scoresDrawnLines() {
    QFETCH(QString, lines);
    QFETCH(QString, given);
    QFETCH(float, score);
    auto window = Opening().open();
    drawPairs(*window, lines);
    // OK closes the window and scores the lines at once.
    window->clickComOK();

    QVERIFY(window->closed());
    const kx::ports::MatchingOutcome& out = window->outcome();
    QVERIFY(out.AnsSoot);
    QVERIFY(out.Soot_OK);
    QCOMPARE(out.sSoot4, given);
    QCOMPARE(out.Sum_otv, score);
    // Feedback is asked for only when some score was earned.
    QCOMPARE(out.showFeedback, score > 0.0f);
}

void TestMatching::keptLineJoinsColumnEdgesAtItemMiddles() {
    auto window = Opening().open();
    // Items are 225 high: left ones from 725 on, right ones from 425 on.
    dragBetween(*window, {3000, 1100}, {7000, 600});
    // 1100 lies in left item 2 (1050 to 1275) and 600 in right item 1 (425 to 650), so pair 21 is
    // kept in slot 0, nLine being the index of the last kept line.
    QCOMPARE(window->nLine(), 0);
    QCOMPARE(window->iDraw(), 2);
    const MatchingLine& line = window->lines().line(0);
    QVERIFY(line.visible);
    QCOMPARE(line.start, (TwipPoint{4120, 1162})); // 1162.5 rounds to even
    QCOMPARE(line.end, (TwipPoint{6600, 538}));    // 537.5 rounds to even
    // The first slot draws in the first design colour.
    QCOMPARE(line.colour, designLineColours[0]);
}

// A line dragged from right item 3 to left item 1 is stored left to right, from the left column
// edge 4120 to the right edge 6600, and reported as 13.
void TestMatching::lineDrawnRightToLeftIsKept() {
    auto window = Opening().open();
    dragBetween(*window, centreOf(*window, 9), centreOf(*window, 1));
    QCOMPARE(window->nLine(), 0);
    QCOMPARE(window->lines().line(0).start.x, 4120);
    QCOMPARE(window->lines().line(0).end.x, 6600);
    window->clickComOK();
    QCOMPARE(window->outcome().sSoot4, QStringLiteral("13"));
}

// Each row misses a pair: y 100 is the question, 700 the gap between right items, 750 right item
// 8's top edge, which does not count, x 6200 stops short of the right column, and y 1000 falls
// between left items.
void TestMatching::lineNotJoiningTwoItemsIsRemoved_data() {
    QTest::addColumn<TwipPoint>("from");
    QTest::addColumn<TwipPoint>("to");
    // Left item 1 spans 725..950, item 2 1050..1275; right item 7 425..650,
    // item 8 750..975.
    QTest::newRow("over the question") << TwipPoint{2000, 800} << TwipPoint{5000, 100};
    QTest::newRow("between two right items") << TwipPoint{2000, 800} << TwipPoint{7000, 700};
    QTest::newRow("on a right item's top edge") << TwipPoint{2000, 800} << TwipPoint{7000, 750};
    QTest::newRow("short of the right column") << TwipPoint{2000, 800} << TwipPoint{6200, 800};
    QTest::newRow("left to left") << TwipPoint{500, 800} << TwipPoint{3000, 1100};
    QTest::newRow("between two left items") << TwipPoint{2000, 1000} << TwipPoint{7000, 800};
}

void TestMatching::lineNotJoiningTwoItemsIsRemoved() {
    QFETCH(TwipPoint, from);
    QFETCH(TwipPoint, to);
    auto window = Opening().open();
    dragBetween(*window, from, to);
    // A line that joins no pair is removed: nLine back to -1 and slot 0 hidden; OK still counts as
    // an answer, scoring 0.
    QCOMPARE(window->nLine(), -1);
    QVERIFY(!window->lines().line(0).visible);
    window->clickComOK();
    QCOMPARE(window->outcome().Sum_otv, 0.0f);
    QVERIFY(window->outcome().AnsSoot);
}

void TestMatching::pressOnItemStartsLineBesideIt() {
    auto window = Opening().open();
    // Pressing on left item 1 starts the line at once beside it: x 4210, y 725 + 112.5 = 837.5,
    // kept as 838.
    window->itemDown(1);
    QCOMPARE(window->iDraw(), 1);
    QCOMPARE(window->lines().line(0).start, (TwipPoint{4210, 838}));
    window->mouseUp(centreOf(*window, 8));
    QCOMPARE(window->nLine(), 0);

    // From right item 3 the line starts at x 6580, y 1075 + 112.5 = 1187.5, kept as 1188.
    window->itemDown(9);
    QCOMPARE(window->lines().line(1).start, (TwipPoint{6580, 1188}));
    window->mouseMove({5000, 1100});
    // Released on left item 2, the line is turned round to run from the left edge to the right,
    // giving pair 23.
    window->mouseUp(centreOf(*window, 2));
    QCOMPARE(window->nLine(), 1);
    QCOMPARE(window->lines().line(1).start, (TwipPoint{4120, 1162}));
    QCOMPARE(window->lines().line(1).end, (TwipPoint{6600, 1188}));

    window->itemDown(0); // beside the question: no line can start there
    window->mouseUp(centreOf(*window, 9));
    QCOMPARE(window->nLine(), 1);

    window->clickComOK();
    // Only the two kept lines are reported, in drawing order.
    QCOMPARE(window->outcome().sSoot4, QStringLiteral("12;23"));
}

void TestMatching::eleventhLineIsRefused() {
    auto window = Opening().open();
    // Ten pairs fill slots 0 to 9, so nLine is 9.
    drawPairs(*window, QStringLiteral("11;12;13;14;15;21;22;23;24;25"));
    QCOMPARE(window->nLine(), 9);
    window->mouseDown(centreOf(*window, 3));
    QCOMPARE(window->iDraw(), 2);
    // A further line from left item 4 to right item 5 finds no free slot and is dropped.
    window->itemDown(4);
    window->mouseUp(centreOf(*window, 11));
    QCOMPARE(window->nLine(), 9);
    window->clickComOK();
    QVERIFY(!window->outcome().sSoot4.contains(QStringLiteral("45")));
}

void TestMatching::cancelRemovesAllLines() {
    auto window = Opening().open();
    drawPairs(*window, QStringLiteral("13;21"));
    // Cancel hides every slot and empties the list but keeps the window open; the next line starts
    // again at slot 0.
    window->clickComNo();
    QCOMPARE(window->nLine(), -1);
    for (int i = 0; i < lineCount; ++i)
        QVERIFY(!window->lines().line(i).visible);
    QVERIFY(!window->closed());
    drawPair(*window, QStringLiteral("35"));
    QCOMPARE(window->nLine(), 0);
}

void TestMatching::pairTextNamesBothItems() {
    Opening opening;
    opening.input.sSoot2 = QStringLiteral("Москва;Киев");
    opening.input.sSoot3 = QStringLiteral("Украина;Россия");
    opening.input.sSoot4 = QStringLiteral("12;21");
    auto window = opening.open();
    drawPairs(*window, QStringLiteral("12;21"));
    window->clickComOK();
    // Pairs read as left text, " - ", right text, joined by ", "; both are right, so 10.
    QCOMPARE(window->outcome().constr_ovt, QStringLiteral("Москва - Россия, Киев - Украина"));
    QCOMPARE(window->outcome().Sum_otv, 10.0f);
}

void TestMatching::opensInRotatedOrder() {
    Opening opening;
    opening.input.sSoot2 = QStringLiteral("А;Б;В");
    opening.randomValue = 0.5; // left 5 x 0.5 = 2.5 -> 2; right 8 x 0.5 -> 4
    auto window = opening.open();
    // With 3 left items rotated by 2, item 3 comes first at 725, and items 1 and 2 follow in
    // 325-twip steps.
    QCOMPARE(window->lb(3).lb.top, 725);
    QCOMPARE(window->lb(1).lb.top, 1050);
    QCOMPARE(window->lb(2).lb.top, 1375);
    // The right list starts at its fifth item and wraps round to the first.
    QCOMPARE(window->lb(11).lb.top, 425);
    QCOMPARE(window->lb(7).lb.top, 750);
    // There are only five right items, so lb(12) stays hidden.
    QVERIFY(!window->lb(12).visible);

    // The lines still name items by their place in the lists as written.
    drawPairs(*window, QStringLiteral("13;21;35"));
    window->clickComOK();
    QCOMPARE(window->outcome().sSoot4, QStringLiteral("13;21;35"));
}

void TestMatching::buttonsAndHeight() {
    auto window = Opening().open();
    const MatchingLayout& layout = window->layout();
    QCOMPARE(window->caption(), QStringLiteral("Задание 4 из 10"));
    // The question label spans the window at the top, one line of 225 high.
    QCOMPARE(window->lb(0).lb, (Rect{720, 0, 9435, 225}));
    // Left ends at 725 + 4 x 325 = 2025, right at 425 + 5 x 325 = 2050.
    QCOMPARE(layout.ComOK.rect.top, 1950);
    QCOMPARE(layout.ComNo.rect.top, 1950);
    QCOMPARE(layout.ComPrev.rect.top, 1950);
    // The window height adds the button height, the status bar height and 600 to the buttons' top.
    QCOMPARE(layout.windowHeight, 1950 + buttonHeight + statusBarHeight + 600);
    QCOMPARE(layout.ComOK.caption, QStringLiteral("OK"));
    QCOMPARE(layout.ComNo.caption, QStringLiteral("Отмена"));
    QCOMPARE(layout.ComNo.toolTip, QStringLiteral("Переопределить линии"));
    QCOMPARE(layout.ComPrev.toolTip, QStringLiteral("Предыдущее задание, Page Up"));
    QCOMPARE(layout.ComNext.toolTip, QStringLiteral("Следующее задание, Page Down"));
    QVERIFY(layout.ComPrev.visible && layout.ComNext.visible);

    Opening refinement;
    // In refinement (Utoch) the Prev and Next buttons are hidden.
    refinement.input.Utoch = true;
    auto refining = refinement.open();
    QVERIFY(!refining->layout().ComPrev.visible);
    QVERIFY(!refining->layout().ComNext.visible);
}

void TestMatching::pictureItemsTakeThePictureSize() {
    Opening opening;
    opening.input.sSoot2 = QStringLiteral("flag.gif;Киев;none.gif");
    opening.input.sSoot3 = QStringLiteral("Россия;map.bmp");
    opening.pictures.insert(QStringLiteral("/tests/flag.gif"), {1500, 900});
    opening.pictures.insert(QStringLiteral("/tests/map.bmp"), {2000, 600});
    auto window = opening.open();

    const MatchingItem& flag = window->lb(1);
    QVERIFY(flag.pictureVisible);
    // The picture path joins FilenamePath and the item's text.
    QCOMPARE(flag.picturePath, QStringLiteral("/tests/flag.gif"));
    QCOMPARE(flag.picture, (Rect{2620, 725, 1500, 900})); // right edge on the column's
    QCOMPARE(flag.lb, flag.picture);
    QVERIFY(flag.caption.isEmpty());
    QCOMPARE(flag.lb_txt, QStringLiteral("flag.gif"));
    // The next left item starts 100 below the picture, the same gap as between text labels (325 -
    // 225).
    QCOMPARE(window->lb(2).lb.top, 725 + 900 + 100);

    const MatchingItem& map = window->lb(8);
    // On the right the picture's left edge sits on the column edge at 6600.
    QCOMPARE(map.picture, (Rect{6600, 750, 2000, 600}));
    QCOMPARE(map.lb, map.picture);
    QVERIFY(!window->lb(3).pictureVisible); // no such file: shown as text
    QCOMPARE(window->lb(3).caption, QStringLiteral("none.gif"));

    // Hit tests use the narrowed label: 3000,1000 falls inside the flag's 2620 to 4120 band.
    QCOMPARE(window->itemAt({3000, 1000}), 1);
    QCOMPARE(window->itemAt({500, 1000}), -1); // left of the narrowed label
    // A press on the map, right item 2, dropped on the flag gives pair 12; the pair text uses
    // lb_txt, so the file names appear.
    window->itemDown(window->itemAt({7000, 1000}));
    window->mouseUp(centreOf(*window, 1));
    window->clickComOK();
    QCOMPARE(window->outcome().sSoot4, QStringLiteral("12"));
    QCOMPARE(window->outcome().constr_ovt, QStringLiteral("flag.gif - map.bmp"));
}

void TestMatching::timerCountsDownAndScoresWhenTimeRunsOut() {
    Opening opening;
    // One second with half-second ticks: the second tick runs it out.
    opening.input.time = 1.0f;
    auto window = opening.open();
    drawPairs(*window, QStringLiteral("13;21"));
    window->tickTimer1();
    QCOMPARE(window->time(), 0.5f);
    QVERIFY(!window->closed());

    window->itemDown(3); // still held when the time runs out: not an answer
    window->mouseMove(centreOf(*window, 11));
    // The closing tick scores what was drawn: 2 of 3 right, one mistake, 5 points, with the time
    // read as 0.
    const auto tick = window->tickTimer1();
    QVERIFY(!tick.focusComOK);
    QVERIFY(window->closed());
    const kx::ports::MatchingOutcome& out = window->outcome();
    QVERIFY(out.AnsSoot);
    QVERIFY(out.Soot_OK);
    QCOMPARE(out.sSoot4, QStringLiteral("13;21"));
    QCOMPARE(out.Sum_otv, 5.0f);
    QCOMPARE(out.time, 0.0f);
    QCOMPARE(window->timeStatusText(), QStringLiteral("0 c"));
}

void TestMatching::timeStatusRoundsHalvesToEven_data() {
    QTest::addColumn<float>("time");
    QTest::addColumn<QString>("text");
    // One 0.5 tick runs first: 11 gives 10.5, rounded to even 10; 12 gives 11.5, rounded to 12.
    QTest::newRow("10.5 down to 10") << 11.0f << "10 c";
    QTest::newRow("11.5 up to 12") << 12.0f << "12 c";
    // 100.5 - 0.5 = 100 exactly.
    QTest::newRow("whole") << 100.5f << "100 c";
}

void TestMatching::timeStatusRoundsHalvesToEven() {
    QFETCH(float, time);
    QFETCH(QString, text);
    Opening opening;
    opening.input.time = time;
    auto window = opening.open();
    window->tickTimer1();
    QCOMPARE(window->timeStatusText(), text);
}

// The session behind the main window, as the widgets drive it: the main
// window's clock keeps ticking under the open matching window, whose own
// timer hands each count on.
void TestMatching::mainWindowFollowsTheTimeAndItsEndEndsTheTest() {
    kx::testing::SessionFixture f;
    // Message boxes are allowed, since the time-up message must appear.
    f.dialogs.allowMessages();
    kx::testing::TestFileBuilder test;
    for (int k = 1; k <= 12; ++k)
        test.condition(k, QStringLiteral("-1"));
    // A 2-second test with one matching task whose right pairs are 11 and 22.
    f.loadTest(test.time(QStringLiteral("2"))
                   .matching(QStringLiteral("Соотнесите"), QStringLiteral("А;Б"),
                             QStringLiteral("1;2"), QStringLiteral("11;22"))
                   .raw());
    kx::shell::StartupInputs inputs;
    inputs.screen = f.session.env.screen;
    inputs.regional = QLocale(QLocale::Russian, QLocale::Russia);
    inputs.layoutCode = f.keyboard.code;
    inputs.programFolder = f.session.env.programFolder;
    // The command line opens the test file straight after start.
    inputs.commandLine = f.testDir.filePath(QStringLiteral("test.ktx"));
    MatchingWindowOpen windows;
    kx::flow::TestSession session(
        kx::flow::SessionPorts{f.dialogs, f.clock, f.random, f.keyboard, f.measure, f.pictures,
                               f.media, f.tones, f.help, windows, f.dictionaries, f.spellingWindow,
                               f.shell, f.about, f.workbooks, f.printer},
        f.session.env, kx::shell::Form_Load(inputs));

    QList<QPair<QString, double>> shown; // panel 3 and the value read out, at each count
    float timeAtOpening = 0;
    // Runs while the session shows the matching task; at most 20 ticks, so a window that never
    // closes cannot hang the test.
    windows.window = [&](const kx::ports::MatchingInput& input) {
        Opening opening;
        opening.input = input;
        auto window = opening.open();
        timeAtOpening = input.time;
        for (int ticks = 0; !window->closed() && ticks < 20; ++ticks) {
            session.tick(); // holds still: the window counts the time
            window->tickTimer1();
            // Hands the window's time back to the session, which fills panel 3 and the value a
            // screen reader reads.
            session.matchingTimeLeft(window->time());
            shown.append(
                {session.view().panel(3).text, accessibleTexts(session.view()).timeLeft.value});
        }
        return window->outcome();
    };
    session.start();
    // Ticks at most five times, stopping once the window lambda has recorded its counts.
    for (int ticks = 0; ticks < 5 && shown.isEmpty(); ++ticks)
        session.tick();

    // Each half second of the window's timer reaches panel 3 and the value a
    // screen reader reads, halves rounded to even; it closes at 0.
    QCOMPARE(timeAtOpening, 2.0f);
    const QList<QPair<QString, double>> expected{{QStringLiteral("2 c"), 2.0}, // 1.5 s
                                                 {QStringLiteral("1 c"), 1.0},
                                                 {QStringLiteral("0 c"), 0.0}, // 0.5 s
                                                 {QStringLiteral("0 c"), 0.0}};
    QCOMPARE(shown, expected);

    // Closed by the end of the time with its lines scored; the main clock then
    // ends the test as it does under any other task.
    const QString timeUp = QStringLiteral("Сожалею, время тестирования истекло");
    // Counted first so that only messages from the next tick are looked at.
    const auto shownBefore = f.dialogs.shown.size();
    QVERIFY(std::none_of(f.dialogs.shown.begin(), f.dialogs.shown.end(),
                         [&](const kx::ports::Message& m) { return m.text == timeUp; }));
    // The first main-clock tick after the window closed shows the time-up message and closes the
    // test data.
    session.tick();
    QVERIFY(f.dialogs.shown.size() > shownBefore);
    QCOMPARE(f.dialogs.shown[shownBefore].text, timeUp);
    QVERIFY(!session.context().state.data_open);
    // With the test closed, no time-left value is offered to screen readers.
    QCOMPARE(accessibleTexts(session.view()).timeLeft, AccessibleValue{});
}

void TestMatching::reviewDrawsRightGivenAndWrongPairs() {
    Opening opening;
    // Review on the second pass; sSoot5 holds the earlier answer.
    opening.input.Trenag = true;
    opening.input.povtor = 2;
    opening.input.sSoot5 = QStringLiteral("13;22;44");
    auto window = opening.open();

    QCOMPARE(window->i_Trenag(), 1);
    // nLine covers only the right pairs in slots 0 to 2; the red pairs follow after the empty slot
    // 3.
    QCOMPARE(window->nLine(), 2);
    const MatchingLines& lines = window->lines();
    QCOMPARE(lines.line(0).colour, reviewBlue); // 13 right and given before
    QCOMPARE(lines.line(1).colour, designLineColours[0]);
    QCOMPARE(lines.line(2).colour, designLineColours[0]);
    // Right pair 21 runs from left item 2 (1162.5, kept as 1162) to right item 1 (537.5, kept as
    // 538).
    QCOMPARE(lines.line(1).start, (TwipPoint{4120, 1162}));
    QCOMPARE(lines.line(1).end, (TwipPoint{6600, 538}));
    QVERIFY(!lines.line(3).visible); // the empty slot
    QVERIFY(lines.line(4).visible);
    QCOMPARE(lines.line(4).colour, reviewRed); // 22
    // Wrong pair 22 ends at right item 2: 750 + 112.5 = 862.5, kept as 862.
    QCOMPARE(lines.line(4).end, (TwipPoint{6600, 862}));
    QCOMPARE(lines.line(5).colour, reviewRed); // 44
    QVERIFY(lines.line(5).visible);
    QVERIFY(!lines.line(6).visible);

    // The first tick moves focus to OK once and steps i_Trenag to 2; later ticks leave focus
    // alone.
    QVERIFY(window->tickTimer1().focusComOK);
    QCOMPARE(window->i_Trenag(), 2);
    QVERIFY(!window->tickTimer1().focusComOK);

    window->clickComOK(); // the red lines are no answer
    QCOMPARE(window->outcome().sSoot4, QStringLiteral("13;21;35"));
    QCOMPARE(window->outcome().Sum_otv, 10.0f);
}

void TestMatching::reviewRedLinesNeverPassTheLastSlot() {
    Opening opening;
    opening.input.sSoot4 = QStringLiteral("11;12;13;14;15;21;22;23");
    opening.input.sSoot5 = QStringLiteral("31;32;33");
    opening.input.Trenag = true;
    opening.input.povtor = 2;
    auto window = opening.open();
    // Eight right pairs take slots 0 to 7, slot 8 stays empty, and only red pair 31 fits, in slot
    // 9; 32 and 33 are not drawn.
    QCOMPARE(window->nLine(), 7);
    QVERIFY(!window->lines().line(8).visible);
    QCOMPARE(window->lines().line(9).colour, reviewRed);
    QCOMPARE(window->lines().line(9).start.y, 1488); // left item 3: 1487.5 rounds to even

    Opening firstPass = opening;
    // On the first pass no review lines are drawn.
    firstPass.input.povtor = 1;
    QCOMPARE(firstPass.open()->nLine(), -1);
}

void TestMatching::linesDrawnInTheReviewCount() {
    Opening opening;
    opening.input.Trenag = true;
    opening.input.povtor = 2;
    opening.input.sSoot5 = QStringLiteral("22;44");
    auto window = opening.open();
    // Cancel clears the review drawing before the new lines.
    window->clickComNo();
    // The second new line lands in the slot that showed the red pair 22.
    drawPairs(*window, QStringLiteral("13;21;35;45;42"));
    QCOMPARE(window->lines().line(4).colour, designLineColours[4]);
    window->clickComOK();
    QCOMPARE(window->outcome().sSoot4, QStringLiteral("13;21;35;45;42"));
    // 13, 21 and 35 are right, 45 and 42 extra: two mistakes, 2 points.
    QCOMPARE(window->outcome().Sum_otv, 2.0f);
}

// how names the way out; closes and pageDown give the expected window state and direction.
void TestMatching::leavingWithoutAnswer_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("Utoch");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("pageDown");
    QTest::newRow("<") << "<" << false << true << false;
    QTest::newRow(">") << ">" << false << true << true;
    QTest::newRow("Page Up") << "PageUp" << false << true << false;
    QTest::newRow("Page Down") << "PageDown" << false << true << true;
    // In refinement Page Up and Page Down are taken by the window but do not close it.
    QTest::newRow("Page Up in refinement") << "PageUp" << true << false << false;
    QTest::newRow("Page Down in refinement") << "PageDown" << true << false << false;
}

void TestMatching::leavingWithoutAnswer() {
    QFETCH(QString, how);
    QFETCH(bool, Utoch);
    QFETCH(bool, closes);
    QFETCH(bool, pageDown);
    Opening opening;
    opening.input.Utoch = Utoch;
    auto window = opening.open();
    drawPair(*window, QStringLiteral("13"));
    if (how == u"<")
        window->clickComPrev();
    else if (how == u">")
        window->clickComNext();
    else
        QVERIFY(window->keyDown(how == u"PageUp" ? keys::PageUp : keys::PageDown));

    QCOMPARE(window->closed(), closes);
    // Leaving is no answer: the drawn 13 is not reported, and sSoot4 keeps the input's pairs.
    QVERIFY(!window->outcome().AnsSoot);
    QVERIFY(!window->outcome().Soot_OK);
    QCOMPARE(window->outcome().AnsSootPageDown, pageDown);
    QCOMPARE(window->outcome().sSoot4, QStringLiteral("13;21;35"));
}

void TestMatching::keyboardDrawsAndRemovesLines() {
    auto window = Opening().open();
    QVERIFY(!window->keyDown(keys::Enter)); // no highlight yet: Enter is OK's
    QVERIFY(window->keyDown(keys::Down));
    QCOMPARE(window->keyboard().highlighted(), 1);
    QVERIFY(window->keyDown(keys::Space));
    QCOMPARE(window->keyboard().selected(), 1);
    window->keyDown(keys::Right); // the right item nearest in height: 2 (862.5)
    QCOMPARE(window->keyboard().highlighted(), 8);
    window->keyDown(keys::Down);
    QCOMPARE(window->keyboard().highlighted(), 9);
    // Enter joins the marked item to the highlighted one, left 1 to right 3, and clears the mark.
    window->keyDown(keys::Enter);
    QCOMPARE(window->nLine(), 0);
    QCOMPARE(window->keyboard().selected(), 0);
    QCOMPARE(window->lines().line(0).start, (TwipPoint{4120, 838}));
    QCOMPARE(window->lines().line(0).end, (TwipPoint{6600, 1188}));

    // The same pair chosen from the right list removes the line.
    window->keyDown(keys::Space);
    window->keyDown(keys::Left); // nearest to right item 3: left item 2
    window->keyDown(keys::Up);
    // Choosing a pair that already has a line removes that line.
    window->keyDown(keys::Space);
    QCOMPARE(window->nLine(), -1);

    window->keyDown(keys::Down); // left item 2
    window->keyDown(keys::Space);
    window->keyDown(keys::Space); // marked twice: unmarked
    QCOMPARE(window->keyboard().selected(), 0);
    window->keyDown(keys::Space);
    window->keyDown(keys::Right);
    window->keyDown(keys::Up);
    window->keyDown(keys::Up);
    // From right item 3, two Ups reach right item 1.
    QCOMPARE(window->keyboard().highlighted(), 7);
    // Marks left 2 with right 1: pair 21 in slot 0.
    window->keyDown(keys::Space);
    QCOMPARE(window->nLine(), 0);

    // Removing a line in the middle moves the later ones down a slot.
    drawPairs(*window, QStringLiteral("13;35"));
    window->keyDown(keys::Left); // left item 1
    window->keyDown(keys::Space);
    window->keyDown(keys::Right);
    window->keyDown(keys::Down);
    // Left 1 to right 3 is the line in slot 1, so it goes and 35 moves into slot 1, ending at 1725
    // + 112.5 = 1837.5, kept as 1838.
    window->keyDown(keys::Space);
    QCOMPARE(window->nLine(), 1);
    QCOMPARE(window->lines().line(1).end, (TwipPoint{6600, 1838}));
    QVERIFY(!window->lines().line(2).visible);

    // Escape is taken and clears the highlight; Space then has nothing to mark and returns false.
    QVERIFY(window->keyDown(keys::Escape));
    QCOMPARE(window->keyboard().highlighted(), 0);
    QVERIFY(!window->keyDown(keys::Space));
    // Delete with no highlight is still taken, and afterwards the answer holds only 21.
    QVERIFY(window->keyDown(keys::Delete));
    window->clickComOK();
    QCOMPARE(window->outcome().sSoot4, QStringLiteral("21"));
}

void TestMatching::keyboardHighlightStaysOnShownItems() {
    Opening opening;
    opening.input.sSoot2 = QStringLiteral("А;Б");
    opening.randomValue = 0.9; // left rotation 4 (4.5 to even), right 7
    auto window = opening.open();
    // The first Down highlights the top shown item; Up there stays put.
    window->keyDown(keys::Down);
    const int top = window->keyboard().highlighted();
    window->keyDown(keys::Up);
    QCOMPARE(window->keyboard().highlighted(), top);
    window->keyDown(keys::Down);
    window->keyDown(keys::Down);
    window->keyDown(keys::Down);
    const int bottom = window->keyboard().highlighted();
    QVERIFY(bottom != top);
    QVERIFY(window->lb(bottom).visible);
    QVERIFY(window->lb(bottom).lb.top > window->lb(top).lb.top);
    window->keyDown(keys::Left);
    // Left from the left column keeps the highlight where it is.
    QCOMPARE(window->keyboard().highlighted(), bottom);
}

void TestMatching::linesAndHighlightAreNamedForScreenReaders() {
    Opening opening;
    opening.input.sSoot3 = QStringLiteral("1;2;flag.gif");
    opening.pictures.insert(QStringLiteral("/tests/flag.gif"), {600, 400});
    auto window = opening.open();
    const auto name = [&window](int n) { return matchingItemName(window->lb(n)); };
    QCOMPARE(name(9), QStringLiteral("flag")); // a picture item by its file's title
    // With no line the summary is the fixed "no lines" text.
    QCOMPARE(matchingLinesText(window->lines(), window->layout().lb), QStringLiteral("линий нет"));
    drawPairs(*window, QStringLiteral("13;21"));
    window->mouseDown(centreOf(*window, 3)); // a line still being drawn is no line yet
    window->mouseMove(centreOf(*window, 10));
    const QStringList expected{
        QStringLiteral("линия: ") + name(1) + QStringLiteral(" — ") + name(9),
        QStringLiteral("линия: ") + name(2) + QStringLiteral(" — ") + name(7)};
    // Lines are named in slot order, each as "линия: left — right".
    QCOMPARE(matchingLineNames(window->lines(), window->layout().lb), expected);
    window->mouseUp(centreOf(*window, 3)); // ends on a left item: dropped
    QCOMPARE(matchingLinesText(window->lines(), window->layout().lb), expected.join(u'\n'));

    // With no highlight there is no focus name; after marking left 1 and moving to left 2, the
    // name gives both.
    QVERIFY(matchingFocusName(window->keyboard(), window->layout().lb).isEmpty());
    window->keyDown(keys::Down);
    window->keyDown(keys::Space);
    window->keyDown(keys::Down);
    QCOMPARE(matchingFocusName(window->keyboard(), window->layout().lb),
             QStringLiteral("пункт: ") + name(2) + QStringLiteral("; отмечен: ") + name(1));
}

QTEST_GUILESS_MAIN(TestMatching)
#include "tst_matching.moc"
