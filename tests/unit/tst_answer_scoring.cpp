// Scoring and booking an answer: the score of every task type, the list of
// tasks not answered fully right, the status bar and result bar, the protocol
// row, the recorded answers of a training test and the feedback window.
#include "core/flow/answering/answer_scoring.h"
#include "core/tasks/option_count.h"
#include "core/tasks/task_row.h"
#include "core/view/main_window_view.h"
#include "session_fixture.h"
#include "test_file_builder.h"

#include <QtTest>

using kx::testing::Cell;
using kx::testing::SessionFixture;
using kx::testing::TestFileBuilder;
namespace flow = kx::flow;
namespace tasks = kx::tasks;

namespace {

// The comma separator used by the status and protocol checks, so that shares read as "66,7" or
// "0,25".
const kx::text::DecimalSeparator comma{u',', u'.'};

// A session showing the first (and only) task of the test at position 1, as
// ShowTask leaves it: Max_otv, col_Q, Var_otv/Var_ekr and the option captions.
struct Scoring : SessionFixture {
    // Row 1 is placed at position 1 through Nom_vop, and its maximum and col_Q are worked out the
    // same way the scoring code worked them out.
    explicit Scoring(const TestFileBuilder& builder) {
        session.view = kx::view::designView();
        loadTest(builder.raw());
        auto& s = session.state;
        s.data_open = true;
        s.nt = 1;
        s.Nom_vop[1] = 1;
        session.model.header.col_vop = 1;
        const auto& row = session.model.Tab_vop.row(1);
        s.Max_otv = tasks::maximumScore(row, s.separator);
        // The test's total equals this one task's maximum unless a slot sets Sum_bal again; the
        // status percentages are shares of Sum_bal.
        s.Sum_bal = s.Max_otv;
        s.col_Q = tasks::col_Q(row);
        // All twelve answer cells, numbered 1 to 12, are copied into Var_otv, Var_ekr and both
        // kinds of caption, so the option and check-box captions match the cells.
        for (int i = 0; i < 12; ++i) {
            const QString& cell = tasks::answerCell(row, i + 1);
            session.task.Var_otv[i] = session.task.Var_ekr[i] = cell;
            session.view.Opt[i].caption = session.view.Ch[i].caption = cell;
        }
        session.view.Label1.caption = row[1];
        session.view.Command1.enabled = true;
    }
    flow::RunState& state() { return session.state; }
    kx::view::MainWindowView& view() { return session.view; }
    void tickBoxes(std::initializer_list<int> boxes) {
        for (int i : boxes)
            session.view.Ch[i].checked = true;
    }
    // Sets a point j (marker shown) at picture pixel (x, y).
    void point(int j, float x, float y) {
        session.task.Koord[0][j] = x;
        session.task.Koord[1][j] = y;
        session.view.Picture3[j].visible = true;
    }
};

// A text with no weight of its own gets weight "0".
QList<Cell> cellsFrom(const QStringList& texts, const QStringList& weights) {
    QList<Cell> cells;
    for (int i = 0; i < texts.size(); ++i)
        cells.append({texts[i], weights.value(i, QStringLiteral("0"))});
    return cells;
}

// Twelve free-text cells, empty apart from the ones given (cell number -> text, weight).
QList<Cell> freeTextCells(const QList<std::tuple<int, QString, QString>>& filled) {
    // Cell numbers n are 1-based, so cell n lands at index n - 1; the unnamed cells stay empty
    // with weight 0.
    QList<Cell> cells(12, Cell{QString(), QStringLiteral("0")});
    for (const auto& [n, text, weight] : filled)
        cells[n - 1] = {text, weight};
    return cells;
}

} // namespace

// Cell needs to be a registered metatype before QList<Cell> can serve as a QTest data column.
Q_DECLARE_METATYPE(kx::testing::Cell)

class TestAnswerScoring : public QObject {
    Q_OBJECT

private slots:
    void freeText_data();
    void freeText();
    void freeTextReviewDropsTheGivenAnswer();
    void multipleChoice_data();
    void multipleChoice();
    void ordering_data();
    void ordering();
    void picturePoints_data();
    void picturePoints();
    void pictureClick_data();
    void pictureClick();
    void secondPictureClickIsIgnored();
    void fullyRightShare_data();
    void fullyRightShare();
    void taskWithoutMaximum();
    void bookingClearsTheDisplay();
    void statusTexts_data();
    void statusTexts();
    void matchingKeepsItsScore();
    void protocolRows();
    void recordedAnswers_data();
    void recordedAnswers();
    void feedbackWindow();
};

void TestAnswerScoring::freeText_data() {
    QTest::addColumn<QList<Cell>>("cells");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("score");

    // "  москва   а" loses its extra blanks and its case and so equals cell 3, "Москва  а", worth
    // 3. The next two rows show that neither the lower nor the higher cell number always decides
    // between two matching cells: 8 wins over 2, but 3 wins over 8.
    QTest::newRow("blanks reduced, case ignored")
        << freeTextCells({{1, "Париж", "1"}, {3, "Москва  а", "3"}})
        << QStringLiteral("  москва   а") << 3.0f;
    QTest::newRow("cells 2 and 8 match: 8 decides")
        << freeTextCells({{2, "ответ", "1"}, {8, "ОТВЕТ", "2"}}) << QStringLiteral("Ответ") << 2.0f;
    QTest::newRow("cells 8 and 3 match: 3 decides")
        << freeTextCells({{8, "ответ", "2"}, {3, "ответ", "1.5"}}) << QStringLiteral("ответ")
        << 1.5f;
    // Only the upper-case prompt is cut out, and the empty remainder scores 0; the prompt in its
    // normal case is scored like typed text.
    QTest::newRow("upper-case prompt removed: empty matches nothing")
        << freeTextCells({{1, "x", "1"}}) << QStringLiteral("ВВЕДИТЕ ОТВЕТ") << 0.0f;
    QTest::newRow("the box's own prompt is an answer like any other")
        << freeTextCells({{1, "введите ответ", "1"}}) << QStringLiteral("Введите ответ") << 1.0f;
    QTest::newRow("prompt removed inside the answer")
        << freeTextCells({{1, "да", "1"}}) << QStringLiteral("даВВЕДИТЕ ОТВЕТ") << 1.0f;
    QTest::newRow("no match") << freeTextCells({{1, "да", "1"}}) << QStringLiteral("нет") << 0.0f;
    // A tab is not reduced like a blank, so "да" followed by a tab fails to match "да".
    QTest::newRow("tabs are not blanks")
        << freeTextCells({{1, "да", "1"}}) << QStringLiteral("да\t") << 0.0f;
}

void TestAnswerScoring::freeText() {
    QFETCH(QList<Cell>, cells);
    QFETCH(QString, typed);
    QFETCH(float, score);
    Scoring f(TestFileBuilder().freeText("Столица?", cells));
    f.view().Text1.caption = typed;
    // Command23 is shown before OK, and booking hides it.
    f.view().Command23.visible = true;
    flow::okAction(f.session);
    QCOMPARE(f.state().Sum_otv, score);
    QVERIFY(!f.view().Command23.visible);
}

// During a review the box holds the right answer followed by "(Дан ответ: …)"; the score of 1
// shows that the suffix is dropped before comparing, and the recorded answer in row 5 keeps its
// earlier value.
void TestAnswerScoring::freeTextReviewDropsTheGivenAnswer() {
    Scoring f(TestFileBuilder().freeText("Столица?", freeTextCells({{1, "Москва", "1"}})));
    f.session.model.options.Trenag = true;
    f.state().povtor = 2;
    f.state().Protok_tab[5][1] = QStringLiteral("Киев");
    f.view().Text1.caption = QStringLiteral("Москва   (Дан ответ: Киев)");
    flow::okAction(f.session);
    QCOMPARE(f.state().Sum_otv, 1.0f);
    QCOMPARE(f.state().Protok_tab[5][1], QStringLiteral("Киев")); // review records nothing
}

// The cells 2 and 4 weigh 1 each, so the maximum is 2. A wrong tick takes away as much as a right
// tick gains, and ticking nothing scores 0.4, which is more than the 0 of one wrong tick with both
// right ones missed.
void TestAnswerScoring::multipleChoice_data() {
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<float>("score");
    QTest::newRow("both right") << QList<int>{0, 1} << 2.0f;
    QTest::newRow("one missed") << QList<int>{0} << 1.0f;
    QTest::newRow("one wrong added") << QList<int>{0, 1, 2} << 1.0f;
    QTest::newRow("one wrong, two missed") << QList<int>{2} << 0.0f;
    QTest::newRow("two missed") << QList<int>{} << 0.4f;
}

void TestAnswerScoring::multipleChoice() {
    QFETCH(QList<int>, ticked);
    QFETCH(float, score);
    Scoring f(TestFileBuilder().multipleChoice(
        "Чётные?", cellsFrom({"2", "4", "5", "7"}, {"1", "1", "0", "0"})));
    QCOMPARE(f.state().Max_otv, 2.0f);
    for (int i : ticked)
        f.view().Ch[i].checked = true;
    flow::okAction(f.session);
    QCOMPARE(f.state().Sum_otv, score);
}

void TestAnswerScoring::ordering_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("order");
    QTest::addColumn<float>("score");
    // Codes come from the leading digits: cell 1 carries 312 with weight 3, and cell 3 carries 213
    // with weight 1.
    const QStringList nine = {"312 Третий", "123 Первый", "213 Второй", "x", "y",
                              "z",          "u",          "v",          "w"};
    QTest::newRow("code of cell 1") << nine << "312" << 3.0f;
    QTest::newRow("code of cell 3") << nine << "213" << 1.0f;
    QTest::newRow("no code matches") << nine << "321" << 0.0f;
    // Cells 10 to 12 carry the code 321 with weight 9, yet score nothing.
    QTest::newRow("cells 10 to 12 are never compared") << (QStringList(nine) << "321 a"
                                                                             << "321 b"
                                                                             << "321 c")
                                                       << "321" << 0.0f;
    QTest::newRow("a leading blank gives no code")
        << QStringList{" 12 Один", "1 Один", "2 Два"} << "" << 0.0f;
    // Cells 1 and 2 both carry 12; the score of 1 is cell 2's weight, so the later cell replaces
    // cell 1's weight of 3.
    QTest::newRow("a later cell overwrites")
        << QStringList{"12 Один", "12 Два", "3 Три"} << "12" << 1.0f;
}

void TestAnswerScoring::ordering() {
    QFETCH(QStringList, cells);
    QFETCH(QString, order);
    QFETCH(float, score);
    Scoring f(TestFileBuilder().ordering(
        "Порядок?",
        cellsFrom(cells, {"3", "1", "1", "0", "0", "0", "0", "0", "0", "9", "9", "9"})));
    f.state().Max_otv = 3;
    f.state().constr_ovt = order;
    flow::okAction(f.session);
    QCOMPARE(f.state().Sum_otv, score);
    // Booking empties the collected order.
    QVERIFY(f.state().constr_ovt.isEmpty());
}

void TestAnswerScoring::picturePoints_data() {
    QTest::addColumn<QStringList>("regions");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<float>("score");
    // The regions weigh 2 and 0. Rows: a point in the overlap scores the full 2; two points in one
    // region score 1; a stray point with it scores 1. An edge point at x 10 counts, while x 9.9
    // scores 0.4. A malformed cell is ignored, and a single unmatched region with no point scores
    // 1.
    const QStringList overlapping = {"0,0,100,100", "50,50,150,150"};
    QTest::newRow("one point in the overlap") << overlapping << QList<QPointF>{{75, 75}} << 2.0f;
    QTest::newRow("two points in one region, none in the other")
        << overlapping << QList<QPointF>{{10, 10}, {20, 20}} << 1.0f;
    QTest::newRow("a stray point as well")
        << overlapping << QList<QPointF>{{75, 75}, {300, 300}} << 1.0f;
    QTest::newRow("on the edge") << QStringList{"10,20,30,40"} << QList<QPointF>{{10, 40}} << 2.0f;
    QTest::newRow("just outside the edge")
        << QStringList{"10,20,30,40"} << QList<QPointF>{{9.9, 40}} << 0.4f;
    QTest::newRow("no region at all: every marker is stray")
        << QStringList{"", " "} << QList<QPointF>{} << 0.0f;
    QTest::newRow("a malformed cell is no region")
        << QStringList{"1,2,3", "0,0,10,10"} << QList<QPointF>{{5, 5}} << 2.0f;
    QTest::newRow("no point, one region missed")
        << QStringList{"0,0,10,10"} << QList<QPointF>{} << 1.0f;
}

void TestAnswerScoring::picturePoints() {
    QFETCH(QStringList, regions);
    QFETCH(QList<QPointF>, points);
    QFETCH(float, score);
    Scoring f(TestFileBuilder().picturePoints("Где?", "map.gif", cellsFrom(regions, {"2", "0"})));
    QCOMPARE(f.state().Max_otv, 2.0f);
    // All markers are hidden first, so only the points that point() sets below are on the picture.
    for (auto& marker : f.view().Picture3)
        marker.visible = false;
    for (int j = 0; j < points.size(); ++j)
        f.point(j, static_cast<float>(points[j].x()), static_cast<float>(points[j].y()));
    flow::okAction(f.session);
    QCOMPARE(f.state().Sum_otv, score);
}

void TestAnswerScoring::pictureClick_data() {
    QTest::addColumn<QStringList>("regions");
    QTest::addColumn<double>("xTwips");
    QTest::addColumn<double>("yTwips");
    QTest::addColumn<float>("score");
    // 15 twips per pixel.
    QTest::newRow("on the left edge") << QStringList{"10,10,20,20"} << 150.0 << 225.0 << 2.0f;
    QTest::newRow("outside") << QStringList{"10,10,20,20"} << 135.0 << 225.0 << 0.0f;
    QTest::newRow("10.5 pixels rounds to 10, inside")
        << QStringList{"0,0,10,10"} << 157.5 << 0.0 << 2.0f;
    QTest::newRow("11.5 pixels rounds to 12, outside")
        << QStringList{"0,0,11,11"} << 172.5 << 0.0 << 0.0f;
    QStringList twelve(12, QString());
    twelve[0] = "0,0,100,100";
    twelve[11] = "0,0,50,50";
    // Pixel (10, 10) lies in cell 1 and cell 12, and cell 12's weight of 0.5 is booked; at pixel
    // 80 only cell 1 holds it.
    QTest::newRow("cell 12 holds it too and decides") << twelve << 150.0 << 150.0 << 0.5f;
    QTest::newRow("only cell 1 holds it") << twelve << 1200.0 << 150.0 << 2.0f;
}

void TestAnswerScoring::pictureClick() {
    QFETCH(QStringList, regions);
    QFETCH(double, xTwips);
    QFETCH(double, yTwips);
    QFETCH(float, score);
    QStringList weights(12, QStringLiteral("0"));
    weights[0] = "2";
    weights[11] = "0.5";
    Scoring f(TestFileBuilder().pictureClick("Где?", "map.gif", cellsFrom(regions, weights)));
    // Command1 starts hidden; a booked click shows it, and Label1 moves to the same top of 5600
    // that booking sets.
    f.view().Command1.visible = false;
    flow::scorePictureClick(f.session, xTwips, yTwips);
    QCOMPARE(f.state().Sum_otv, score);
    QVERIFY(f.state().Dan_otv);
    QVERIFY(f.state().Otv_flag[1]);
    QVERIFY(f.view().Command1.visible);
    QCOMPARE(f.view().Label1.geometry.top, 5600);
}

// Twips (15, 15) is pixel (1, 1), inside the region; the second click changes neither the sum, the
// answer count nor the number of feedback windows.
void TestAnswerScoring::secondPictureClickIsIgnored() {
    Scoring f(TestFileBuilder().pictureClick("Где?", "map.gif", {{"0,0,10,10", "1"}}));
    flow::scorePictureClick(f.session, 15, 15);
    flow::scorePictureClick(f.session, 15, 15);
    QCOMPARE(f.state().Sum_ok, 1.0f);
    QCOMPARE(f.state().Col_otv[1], 1);
    QCOMPARE(f.windows.feedback.size(), 1);
}

// With a maximum of 1, the weight is the share: 0.995 counts as fully right, while 0.98 puts the
// task into the list of tasks not answered fully right, as Nom_npav[1] = 1.
void TestAnswerScoring::fullyRightShare_data() {
    QTest::addColumn<QString>("weight");
    QTest::addColumn<bool>("listed");
    QTest::newRow("0.995 is fully right") << "0.995" << false;
    QTest::newRow("0.98 is not") << "0.98" << true;
    QTest::newRow("the maximum") << "1" << false;
}

void TestAnswerScoring::fullyRightShare() {
    QFETCH(QString, weight);
    QFETCH(bool, listed);
    Scoring f(TestFileBuilder().singleChoice("?", {{"a", "1"}, {"b", weight}}));
    f.view().Opt[1].checked = true;
    flow::okAction(f.session);
    QCOMPARE(f.state().col_npav, listed ? 1 : 0);
    QCOMPARE(f.state().Nom_npav[1], listed ? 1 : 0);
    QCOMPARE(f.state().Dol_otv[1], weight.toFloat());
    QCOMPARE(f.state().Col_otv[1], 1);
}

// With every weight 0, the maximum and the total are both 0. Booking still gives a full share of 1
// and leaves the task off the list; both status texts read 0 %, the blue bar is 0 wide, and no
// feedback window opens even with ok.gif present.
void TestAnswerScoring::taskWithoutMaximum() {
    Scoring f(TestFileBuilder().singleChoice("?", {{"a", "0"}, {"b", "0"}}));
    QCOMPARE(f.state().Max_otv, 0.0f);
    QCOMPARE(f.state().Sum_bal, 0.0f);
    f.putInProgramFolder("ok.gif");
    f.view().Opt[0].checked = true;
    flow::okAction(f.session);
    QCOMPARE(f.state().Sum_otv, 0.0f);
    QCOMPARE(f.state().Dol_otv[1], 1.0f);
    QCOMPARE(f.state().col_npav, 0);
    QVERIFY(f.state().Otv_flag[1]);
    QCOMPARE(f.view().panel(1).text, QStringLiteral("OK: 0 %"));
    QCOMPARE(f.view().panel(2).text, QStringLiteral("Неправильно: 0 %"));
    QCOMPARE(f.view().Shape[2].geometry.width, 0);
    QVERIFY(f.windows.feedback.isEmpty());
}

// Booking clears the display. The help panel gets its text back, media is closed, option pictures
// are hidden, and the controls move to a top of 5600. The box regains its 13-character prompt,
// wholly selected, and OK is disabled.
void TestAnswerScoring::bookingClearsTheDisplay() {
    Scoring f(TestFileBuilder().singleChoice("?", {{"a", "1"}, {"b", "0"}}));
    f.view().Opt[0].checked = true;
    f.view().Ch[3].checked = true;
    f.view().Picture2[2].visible = true;
    f.view().panel(5).text = QStringLiteral("x");
    f.view().Text1.caption = QStringLiteral("abc");
    flow::okAction(f.session);
    QCOMPARE(f.view().panel(5).text, QStringLiteral("Справка"));
    QCOMPARE(f.media.closes, 1);
    QVERIFY(!f.view().Picture2[2].visible);
    QVERIFY(!f.view().Opt[0].checked);
    QVERIFY(!f.view().Ch[3].checked);
    QCOMPARE(f.view().Opt[5].geometry.top, 5600);
    QCOMPARE(f.view().Ch[0].geometry.top, 5600);
    QCOMPARE(f.view().Label1.geometry.top, 5600);
    QCOMPARE(f.view().Text1.geometry.top, 5600);
    QCOMPARE(f.view().Text1.caption, QStringLiteral("Введите ответ"));
    QCOMPARE(f.view().Text1SelStart, 0);
    QCOMPARE(f.view().Text1SelLength, 13); // wholly selected
    QVERIFY(!f.view().Command1.enabled);
    QVERIFY(f.state().Dan_otv);
    QVERIFY(f.state().Otv_flag[1]);
    QCOMPARE(f.state().Sum_ok, 1.0f);
    QCOMPARE(f.state().Sum_no, 0.0f);
}

// The chosen cell weighs 1 of the task's maximum of 2, so Sum_ok goes from 2 to 3 and one point is
// lost. With a total of 4.5, OK shows 3/4.5 = 66,7 % after OK and 67 % after a click, and the blue
// bar is 2895 × 3/4.5 = 1930 twips. For a click, 3/24 = 12.5 % rounds to even, to 12, and 2895 ×
// 0.125 = 361.9 gives 362.
void TestAnswerScoring::statusTexts_data() {
    QTest::addColumn<bool>("click");
    QTest::addColumn<float>("Sum_bal");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<int>("blueWidth");
    // One point earned of the task's 2; Sum_ok 2 before it.
    QTest::newRow("OK, two thirds") << false << 4.5f << "OK: 66,7 %"
                                    << "Неправильно: 22,2 %" << 1930;
    QTest::newRow("click, two thirds") << true << 4.5f << "OK: 67 %"
                                       << "Неправильно: 22 %" << 1930;
    QTest::newRow("OK, exactly a half") << false << 6.0f << "OK: 50 %"
                                        << "Неправильно: 16,7 %" << 1448;
    QTest::newRow("click, 12.5 rounds to even") << true << 24.0f << "OK: 12 %"
                                                << "Неправильно: 4 %" << 362;
}

void TestAnswerScoring::statusTexts() {
    QFETCH(bool, click);
    QFETCH(float, Sum_bal);
    QFETCH(QString, right);
    QFETCH(QString, wrong);
    QFETCH(int, blueWidth);
    const QList<Cell> cells = {{"0,0,10,10", "1"}, {"20,0,30,10", "2"}};
    Scoring f(click ? TestFileBuilder().pictureClick("?", "p.gif", cells)
                    : TestFileBuilder().singleChoice("?", cells));
    // The comma separator is what makes the status texts read "66,7".
    f.state().separator = comma;
    f.state().Sum_ok = 2;
    f.state().Sum_bal = Sum_bal;
    if (click) {
        flow::scorePictureClick(f.session, 15, 15);
    } else {
        f.view().Opt[0].checked = true;
        flow::okAction(f.session);
    }
    QCOMPARE(f.view().panel(1).text, right);
    QCOMPARE(f.view().panel(2).text, wrong);
    // Shape(0) is 2895 twips wide; the red part starts where the blue one ends.
    QCOMPARE(f.view().Shape[2].geometry.width, blueWidth);
    // The red part of the bar starts where the blue part ends.
    QCOMPARE(f.view().Shape[1].geometry.left, f.view().Shape[0].geometry.left + blueWidth);
}

// Sum_otv is set to 1 of a maximum of 2 beforehand. OK books that score as it stands: it adds 1 to
// Sum_ok and lists the task as not fully right.
void TestAnswerScoring::matchingKeepsItsScore() {
    Scoring f(TestFileBuilder().matching("Пары?", "a;b", "c;d", "11;22", "2"));
    f.putInProgramFolder("ok.gif");
    f.state().Max_otv = 2;
    f.state().Sum_otv = 1;
    flow::okAction(f.session);
    QCOMPARE(f.state().Sum_ok, 1.0f);
    QCOMPARE(f.state().col_npav, 1);
    QVERIFY(f.windows.feedback.isEmpty()); // the matching window showed it
}

// Column P_num 3 gets the task's number, its text, the chosen option, the share 1/4 = "0,25" and
// 1/12 of the total as 8.33 %, stored as 833; P_num then moves on to 4.
void TestAnswerScoring::protocolRows() {
    Scoring f(TestFileBuilder().singleChoice("Сколько?", {{"три", "1"}, {"два", "4"}}));
    f.session.model.header.Protokol = true;
    f.state().separator = comma;
    f.state().P_num = 3;
    f.state().Sum_bal = 12;
    f.view().Opt[0].checked = true;
    flow::okAction(f.session);
    const auto& p = f.state().Protok_tab;
    QCOMPARE(p[0][3], QStringLiteral("3"));
    QCOMPARE(p[1][3], QStringLiteral("Сколько?"));
    QCOMPARE(p[2][3], QStringLiteral("три"));
    QCOMPARE(p[3][3], QStringLiteral("0,25"));
    QCOMPARE(p[4][3], QStringLiteral("833")); // 1 of 12 in hundredths of a percent
    QCOMPARE(f.state().P_num, 4);

    Scoring click(TestFileBuilder().pictureClick("Где?", "p.gif", {{"0,0,10,10", "1"}}));
    click.session.model.header.Protokol = true;
    click.state().separator = comma;
    click.state().P_num = 1;
    // 157.5 and 300 twips are pixels 10.5 and 20; the protocol keeps the unrounded 10,5, and y 20
    // lies outside the region, so the share is 0.
    flow::scorePictureClick(click.session, 157.5, 300);
    QCOMPARE(click.state().Protok_tab[2][1],
             QStringLiteral("Указана точка с координатами 10,5, 20"));
    QCOMPARE(click.state().Protok_tab[3][1], QStringLiteral("0"));
    QCOMPARE(click.state().P_num, 2);

    // Without Protokol, no row is written and P_num stays at 1.
    Scoring off(TestFileBuilder().singleChoice("?", {{"a", "1"}}));
    off.state().P_num = 1;
    off.view().Opt[0].checked = true;
    flow::okAction(off.session);
    QVERIFY(off.state().Protok_tab[2][1].isEmpty());
    QCOMPARE(off.state().P_num, 1);
}

void TestAnswerScoring::recordedAnswers_data() {
    QTest::addColumn<int>("povtor");
    QTest::newRow("first pass records") << 0;
    QTest::newRow("review records nothing") << 2;
}

// Five tasks of different types are answered one after another at positions 1 to 5. Row 2 of the
// protocol holds the display text, and row 5 holds the recorded answer of a training test, which
// is written only while povtor is below 2.
void TestAnswerScoring::recordedAnswers() {
    QFETCH(int, povtor);
    const bool records = povtor < 2;
    TestFileBuilder b;
    b.multipleChoice("м", cellsFrom({"a", "b", "c"}, {"1", "1", "0"}))
        .freeText("в", {{"Москва а", "1"}})
        .ordering("к", cellsFrom({"21 один", "12 два"}, {"1", "0"}))
        .picturePoints("н", "p.gif", {{"0,0,10,10", "1"}})
        .pictureClick("у", "p.gif", {{"0,0,10,10", "1"}});
    Scoring f(b);
    f.session.model.options.Trenag = true;
    f.session.model.header.Protokol = true;
    f.state().povtor = povtor;
    f.state().P_num = 1;
    f.state().Sum_bal = 5;
    for (int t = 1; t <= 5; ++t)
        f.state().Nom_vop[t] = t;
    // Each task gets its position, a maximum of 1 and its own col_Q before it is answered.
    const auto answer = [&](int t) {
        f.state().nt = t;
        f.state().Max_otv = 1;
        f.state().col_Q = tasks::col_Q(f.session.model.Tab_vop.row(t));
    };
    const auto record = [&](int t) { return f.state().Protok_tab[5][t]; };

    answer(1);
    f.tickBoxes({0, 2});
    flow::okAction(f.session);
    answer(2);
    f.view().Text1.caption = QStringLiteral("  москва    а ");
    flow::okAction(f.session);
    answer(3);
    // The captions carry the numbers given in click order: item 2 first, then item 1, which gives
    // the code 21.
    f.view().Ch[1].caption = QStringLiteral("1:  два");
    f.view().Ch[0].caption = QStringLiteral("2:  один");
    f.state().constr_ovt = QStringLiteral("21");
    flow::okAction(f.session);
    answer(4);
    for (auto& marker : f.view().Picture3)
        marker.visible = false;
    // Only markers 0 and 2 are visible, so the hidden index 1 adds no point; (4.5, 5.5) reads as
    // 4,6, each half rounded to the even pixel.
    f.point(0, 4.5f, 5.5f);
    f.point(2, 20, 30);
    flow::okAction(f.session);
    answer(5);
    // 157.5 and 30 twips are pixels 10.5 and 2; the recorded answer keeps them with a point and a
    // semicolon, as "10.5;2".
    flow::scorePictureClick(f.session, 157.5, 30);

    const auto& p = f.state().Protok_tab;
    QCOMPARE(p[2][1], QStringLiteral("a; c"));
    QCOMPARE(p[2][2], QStringLiteral("москва    а"));
    QCOMPARE(p[2][3], QStringLiteral("1:  два, 2:  один"));
    QCOMPARE(p[2][4], QStringLiteral("Указаны точки с координатами: 4,6; 20,30"));
    QCOMPARE(f.state().Sum_otv, 1.0f); // the click at (10.5, 2) lies in the region
    QCOMPARE(record(1), records ? QStringLiteral("a; c") : QString());
    QCOMPARE(record(2), records ? QStringLiteral("москва а") : QString());
    // The recorded order holds the item texts without their numbers, joined by ";", while the
    // protocol joins the numbered captions with ", ".
    QCOMPARE(record(3), records ? QStringLiteral("два;один") : QString());
    QCOMPARE(record(4), records ? QStringLiteral("4,6; 20,30") : QString());
    QCOMPARE(record(5), records ? QStringLiteral("10.5;2") : QString());
}

// "почти" weighs 1.5 of the maximum 2, which gives the 75 % in the label. Zapret is set and
// Otv_flag is cleared, so the same task can be booked again.
void TestAnswerScoring::feedbackWindow() {
    Scoring f(TestFileBuilder().freeText("?", {{"да", "2"}, {"почти", "1.5"}}));
    f.view().Text1.caption = QStringLiteral("почти");
    flow::okAction(f.session); // no ok.gif in the program's folder: no window
    QVERIFY(f.windows.feedback.isEmpty());

    const QString okGif = f.putInProgramFolder("ok.gif");
    f.putInProgramFolder("ok1_.gif");
    f.pictures.sizes.insert("ok1_.gif", QSize(40, 20));
    f.session.model.options.Zapret = true;
    f.state().Otv_flag[1] = false;
    f.view().Text1.caption = QStringLiteral("почти");
    flow::okAction(f.session);
    QCOMPARE(f.windows.feedback.size(), 1);
    QCOMPARE(f.windows.feedback[0].caption, QStringLiteral("    Частично правильно"));
    QCOMPARE(f.windows.feedback[0].label, QStringLiteral("Правильно на  75%"));
    QVERIFY(f.windows.feedback[0].picturePath.isEmpty()); // ok_.gif is missing
    QVERIFY(!f.view().Image2.visible);                    // hidden once the window closed
    QVERIFY(f.view().Image2.picture.endsWith("ok1_.gif"));
    QCOMPARE(f.view().Image2.geometry.top, f.view().Command2.geometry.top - 250);
    // The 20-pixel-high ok1_.gif picture becomes 300 twips at 15 twips per pixel, placed 250 twips
    // above Command2.
    QCOMPARE(f.view().Image2.geometry.height, 300);

    f.view().Text1.caption = QStringLiteral("да");
    flow::okAction(f.session);
    QCOMPARE(f.windows.feedback.size(), 2);
    // A fully right answer gets the "Правильно!" caption and the path of ok.gif.
    QCOMPARE(f.windows.feedback[1],
             (kx::ports::FeedbackRequest{QStringLiteral("       Правильно!"),
                                         QStringLiteral("Абсолютно правильно!"), okGif}));
}

QTEST_GUILESS_MAIN(TestAnswerScoring)
#include "tst_answer_scoring.moc"
