// The score of an answer to a task row, type by type, with no session: the
// lookups, the mistake rule and the zero-maximum clamp.
#include "core/scoring/free_text.h"
#include "core/scoring/right_answer.h"
#include "core/scoring/score.h"
#include "core/tasks/task_row.h"

#include <QtTest>

using kx::scoring::Answer;
using kx::testfile::TaskRow;
namespace scoring = kx::scoring;
namespace tasks = kx::tasks;

namespace {

// The separator pair passed to every scoring call below, with '.' and ',' as its two characters.
constexpr kx::text::DecimalSeparator point{u'.', u','};

// A task row of the given type: cells 1.. with their weights, and column 29.
TaskRow row(QChar type, const QStringList& cells, const QStringList& weights, QString maximum) {
    TaskRow r;
    r[tasks::typeColumn] = type;
    for (int n = 1; n <= cells.size(); ++n) {
        r[tasks::answerColumn(n)] = cells.at(n - 1);
        // A missing weight reads as "0", so passing fewer weights than cells, or none at all,
        // leaves the rest worth nothing.
        r[tasks::weightColumn(n)] = weights.value(n - 1, QStringLiteral("0"));
    }
    r[tasks::maximumColumn] = std::move(maximum);
    return r;
}

// Twelve free-text cells, empty apart from the ones given (cell -> text, weight).
TaskRow freeTextRow(const QList<std::tuple<int, QString, QString>>& filled) {
    // All twelve cells start empty and worth "0". Entries are numbered from 1, so cell n lands at
    // index n - 1.
    QStringList cells(12), weights(12, QStringLiteral("0"));
    for (const auto& [n, text, weight] : filled) {
        cells[n - 1] = text;
        weights[n - 1] = weight;
    }
    // Type letter 'в' with a maximum of 3.
    return row(u'в', cells, weights, QStringLiteral("3"));
}

scoring::PicturePointsAnswer points(const QList<QPointF>& shown) {
    scoring::PicturePointsAnswer answer;
    // The j-th shown point becomes marker j, with its coordinates narrowed to float. An empty list
    // gives an answer with no marker set.
    for (int j = 0; j < shown.size(); ++j)
        answer.markers[j] = scoring::PicturePoint{static_cast<float>(shown[j].x()),
                                                  static_cast<float>(shown[j].y())};
    return answer;
}

} // namespace

// Registered so that TaskRow and Answer can serve as data columns.
Q_DECLARE_METATYPE(kx::testfile::TaskRow)
Q_DECLARE_METATYPE(kx::scoring::Answer)

class TestScore : public QObject {
    Q_OBJECT

private slots:
    void score_data();
    void score();
    void preparedFreeText_data();
    void preparedFreeText();
    void bestAnswer_data();
    void bestAnswer();
    void fullyRight_data();
    void fullyRight();
};

void TestScore::score_data() {
    QTest::addColumn<TaskRow>("task");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<float>("expected");

    // Options are numbered from 1: choosing 3 earns option c's weight of 0.5, and choosing nothing
    // earns 0.
    const TaskRow single = row(u'а', {"a", "b", "c"}, {"0", "2", "0.5"}, "2");
    QTest::newRow("single: chosen option's weight")
        << single << Answer{scoring::SingleChoiceAnswer{3}} << 0.5f;
    QTest::newRow("single: nothing chosen")
        << single << Answer{scoring::SingleChoiceAnswer{}} << 0.0f;

    // Read together, these rows score by mistakes rather than by summing weights. An unticked
    // positive weight or a ticked zero weight is a mistake, and with maximum 2 the rows expect 2
    // for no mistakes, 1 for one, 0.4 for two and 0 for three.
    const TaskRow multiple = row(u'м', {"2", "4", "5", "7", "8"}, {"1", "1", "0", "0", "-1"}, "2");
    const auto ticks = [](QList<bool> t) { return Answer{scoring::MultipleChoiceAnswer{t}}; };
    QTest::newRow("multiple: both right") << multiple << ticks({1, 1, 0, 0, 0}) << 2.0f;
    QTest::newRow("multiple: one missed") << multiple << ticks({1, 0, 0, 0, 0}) << 1.0f;
    QTest::newRow("multiple: one wrong added") << multiple << ticks({1, 1, 1, 0, 0}) << 1.0f;
    QTest::newRow("multiple: two missed") << multiple << ticks({0, 0, 0, 0, 0}) << 0.4f;
    QTest::newRow("multiple: one wrong, two missed") << multiple << ticks({0, 0, 1, 0, 0}) << 0.0f;
    // Ticking the -1 option adds no mistake and takes nothing away, so the score is still 2.
    QTest::newRow("multiple: a negative weight is never a mistake")
        << multiple << ticks({1, 1, 0, 0, 1}) << 2.0f;
    // A tick list of two covers only the first two options. The rest are not read, so both right
    // still earns 2.
    QTest::newRow("multiple: options not shown are not read") << multiple << ticks({1, 1}) << 2.0f;

    const auto typed = [](const QString& t, bool review = false) {
        return Answer{scoring::FreeTextAnswer{t, review}};
    };
    // The typed text and cell 3 both reduce to "москва а" once blanks are trimmed, runs are cut to
    // one and case is ignored, so cell 3's weight of 3 is earned.
    QTest::newRow("free text: blanks reduced, case ignored")
        << freeTextRow({{1, "Париж", "1"}, {3, "Москва  а", "3"}}) << typed("  москва   а") << 3.0f;
    // Cells 2 and 8 both match, and cell 8 decides, giving its weight of 2.
    QTest::newRow("free text: cells 2 and 8 match, 8 decides")
        << freeTextRow({{2, "ответ", "1"}, {8, "ОТВЕТ", "2"}}) << typed("Ответ") << 2.0f;
    // Cell 3 decides over cell 8 even though its weight is lower, 1.5 against 2, so which cell
    // wins does not follow the weights.
    QTest::newRow("free text: cells 8 and 3 match, 3 decides")
        << freeTextRow({{8, "ответ", "2"}, {3, "ответ", "1.5"}}) << typed("ответ") << 1.5f;
    // The upper-case prompt is removed from the typed text, leaving it empty, and an empty answer
    // matches no cell.
    QTest::newRow("free text: upper-case prompt removed, empty matches nothing")
        << freeTextRow({{1, "x", "1"}}) << typed("ВВЕДИТЕ ОТВЕТ") << 0.0f;
    // Only the upper-case form is removed. The prompt in mixed case stays and matches cell 1 like
    // any other text.
    QTest::newRow("free text: the box's own prompt is an answer like any other")
        << freeTextRow({{1, "введите ответ", "1"}}) << typed("Введите ответ") << 1.0f;
    // Only spaces count as blanks, so the trailing tab keeps "да\t" from matching "да".
    QTest::newRow("free text: tabs are not blanks")
        << freeTextRow({{1, "да", "1"}}) << typed("да\t") << 0.0f;
    // With the review flag set, the given-answer mark after the answer is dropped before matching.
    // Without the flag the mark stays, and nothing matches.
    QTest::newRow("free text: review drops the given answer")
        << freeTextRow({{1, "Москва", "1"}}) << typed("Москва   (Дан ответ: Киев)", true) << 1.0f;
    QTest::newRow("free text: outside review the mark is part of the answer")
        << freeTextRow({{1, "Москва", "1"}}) << typed("Москва   (Дан ответ: Киев)") << 0.0f;

    // Each ordering cell opens with a code of digits that an answer is compared with. Cells 4 to 9
    // hold no code.
    const QStringList nine = {"312 Третий", "123 Первый", "213 Второй", "x",     "y",     "z",
                              "u",          "v",          "w",          "321 a", "321 b", "321 c"};
    const TaskRow ordering =
        row(u'к', nine, {"3", "1", "1", "0", "0", "0", "0", "0", "0", "9", "9", "9"}, "3");
    const auto order = [](const QString& o) { return Answer{scoring::OrderingAnswer{o}}; };
    QTest::newRow("ordering: code of cell 1") << ordering << order("312") << 3.0f;
    QTest::newRow("ordering: code of cell 3") << ordering << order("213") << 1.0f;
    // Cells 10 to 12 carry code 321 with weight 9, yet "321" earns 0 because those cells are never
    // compared.
    QTest::newRow("ordering: cells 10 to 12 are never compared")
        << ordering << order("321") << 0.0f;
    // " 12 Один" begins with a blank and so yields no code. An empty answer matches nothing, not
    // even cell 2's code.
    QTest::newRow("ordering: a leading blank gives no code, nothing given matches nothing")
        << row(u'к', {" 12 Один", "1 Один"}, {"1", "1"}, "1") << order("") << 0.0f;
    // Both cells carry code 12. The later cell overwrites the earlier one, so 1 is earned instead
    // of 3.
    QTest::newRow("ordering: a later cell overwrites")
        << row(u'к', {"12 Один", "12 Два"}, {"3", "1"}, "3") << order("12") << 1.0f;

    // A region is four comma-separated bounds. The point (75,75) lies in both overlapping regions,
    // so one point covers both and the full 2 is earned.
    const TaskRow overlapping = row(u'н', {"0,0,100,100", "50,50,150,150"}, {"1", "1"}, "2");
    const TaskRow small = row(u'н', {"10,20,30,40"}, {"1"}, "2");
    QTest::newRow("points: one point in the overlap")
        << overlapping << Answer{points({{75, 75}})} << 2.0f;
    // With maximum 2, these rows follow the same mistake count: a missed region or a stray point
    // is one mistake each. One mistake gives 1, and two give 0.4.
    QTest::newRow("points: two in one region, none in the other")
        << overlapping << Answer{points({{10, 10}, {20, 20}})} << 1.0f;
    QTest::newRow("points: a stray point as well")
        << overlapping << Answer{points({{75, 75}, {300, 300}})} << 1.0f;
    // Edges belong to the region: (10,40) lies on its border and counts as inside.
    QTest::newRow("points: on the edge") << small << Answer{points({{10, 40}})} << 2.0f;
    // At x = 9.9 the point misses the region and is also stray. That is two mistakes, which gives
    // 0.4.
    QTest::newRow("points: just outside the edge") << small << Answer{points({{9.9, 40}})} << 0.4f;
    // Blank cells give no region, and markers never placed count as stray, so nothing is earned.
    QTest::newRow("points: no region at all, hidden markers are stray too")
        << row(u'н', {"", " "}, {"1", "1"}, "2") << Answer{points({})} << 0.0f;
    // Three numbers do not make a region. That leaves only cell 2, which (5,5) hits for the full
    // 2.
    QTest::newRow("points: a malformed cell is no region")
        << row(u'н', {"1,2,3", "0,0,10,10"}, {"1", "1"}, "2") << Answer{points({{5, 5}})} << 2.0f;
    // With no point, the single region is missed. That is one mistake, which gives 1.
    QTest::newRow("points: no point, one region missed") << small << Answer{points({})} << 1.0f;

    // Only cells 1 and 12 hold regions, worth 2 and 0.5. Cell 12's region lies inside cell 1's.
    QStringList twelve(12), weights(12, QStringLiteral("0"));
    twelve[0] = "0,0,100,100";
    twelve[11] = "0,0,50,50";
    weights[0] = "2";
    weights[11] = "0.5";
    const TaskRow click = row(u'у', twelve, weights, "2");
    const auto at = [](int x, int y) { return Answer{scoring::PictureClickAnswer{x, y}}; };
    // (10,10) lies in both regions and cell 12 decides, giving 0.5 instead of 2.
    QTest::newRow("click: cell 12 holds it too and decides") << click << at(10, 10) << 0.5f;
    QTest::newRow("click: only cell 1 holds it") << click << at(80, 10) << 2.0f;
    // The corner (100,100) still counts as inside cell 1's region.
    QTest::newRow("click: on the edge") << click << at(100, 100) << 2.0f;
    QTest::newRow("click: outside") << click << at(101, 10) << 0.0f;

    // The matching row has no answer cells. Its right pairs go straight into column 4.
    TaskRow matching = row(u'с', {}, {}, "2");
    matching[4] = QStringLiteral("11;22");
    const auto pairs = [](const QString& p) { return Answer{scoring::MatchingAnswer{p}}; };
    // The same pairs in another order still earn the full 2.
    QTest::newRow("matching: all pairs") << matching << pairs("22;11") << 2.0f;
    // One wrong pair expects 0.4 of the maximum of 2.
    QTest::newRow("matching: one wrong pair") << matching << pairs("11;21") << 0.4f;
    QTest::newRow("matching: nothing given") << matching << pairs("") << 0.0f;

    // With a zero maximum nothing is earned, whether through a positive weight or through a
    // mistake-free tick list.
    QTest::newRow("zero maximum: a positive weight earns nothing")
        << row(u'а', {"a"}, {"1"}, "0") << Answer{scoring::SingleChoiceAnswer{1}} << 0.0f;
    QTest::newRow("zero maximum: the mistake rule earns nothing")
        << row(u'м', {"a"}, {"0"}, "0") << ticks({false}) << 0.0f;
}

void TestScore::score() {
    QFETCH(TaskRow, task);
    QFETCH(Answer, answer);
    QFETCH(float, expected);
    // QCOMPARE on floats compares fuzzily, so small rounding differences in values such as 0.4
    // still pass.
    QCOMPARE(scoring::score(task, answer, point), expected);
}

void TestScore::preparedFreeText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("prepared");
    QTest::newRow("trimmed, runs reduced") << "  москва    а "
                                           << "москва а";
    // The upper-case prompt is removed even when it is glued to the answer.
    QTest::newRow("upper-case prompt removed inside") << "даВВЕДИТЕ ОТВЕТ"
                                                      << "да";
    QTest::newRow("the box's prompt kept") << "Введите ответ"
                                           << "Введите ответ";
    // A run of any length, here 158 blanks, shrinks to a single blank.
    QTest::newRow("a run of 158 blanks ends as one") << "a" + QString(158, u' ') + "b"
                                                     << "a b";
}

void TestScore::preparedFreeText() {
    QFETCH(QString, typed);
    // Compares the result with the row's "prepared" column.
    QTEST(scoring::preparedFreeText(typed), "prepared");
}

// The best answer of a task, scored as any answer: what the teacher's tool
// checks against the maximum.
void TestScore::bestAnswer_data() {
    QTest::addColumn<TaskRow>("task");
    QTest::addColumn<float>("expected");
    // Option d has the top weight, 5, among the shown options.
    QTest::newRow("single: the highest weight among the options shown")
        << row(u'а', {"a", "b", "c", "d"}, {"0", "1", "1", "5"}, "5") << 5.0f;
    // With cell b empty, option c is not among those shown, so its weight of 3 cannot be chosen
    // and the best answer earns a's 1.
    QTest::newRow("single: an empty cell hides the best option")
        << row(u'а', {"a", "", "c"}, {"1", "0", "3"}, "3") << 1.0f;
    QTest::newRow("multiple: every positive weight ticked")
        << row(u'м', {"a", "b", "c"}, {"1", "0", "0.5"}, "1.5") << 1.5f;
    // The empty cell 1 accepts no answer despite its weight of 5, so the best answer is "Kyiv" at
    // 2.
    QTest::newRow("free text: the best accepted answer")
        << row(u'в', {"", "Киев", "Kyiv"}, {"5", "1", "2"}, "5") << 2.0f;
    // " ДА" in cell 7 matches "да" after preparation and is checked later with weight 1, so even
    // the best answer scores 1, not 2.
    QTest::newRow("free text: the same answer checked later with less")
        << row(u'в', {"да", "нет", "", "", "", "", " ДА"}, {"2", "0", "0", "0", "0", "0", "1"}, "2")
        << 1.0f;
    // Cell 1 has no code, and cell 5 carries 312 with weight 2. Cell 10's code 123 with weight 7
    // is never compared, so the best order earns 2.
    QTest::newRow("ordering: a hidden row may carry the order")
        << row(u'к', {"Шаг", "1 a", "2 b", "3 c", "312 ", "", "", "", "", "123 x"},
               {"9", "0", "0", "0", "2", "0", "0", "0", "0", "7"}, "9")
        << 2.0f;
    QTest::newRow("points: a point at the centre of each region")
        << row(u'н', {"0,0,10,10", "20,20,30,30"}, {"1", "1"}, "2") << 2.0f;
    // Bounds given in reverse make an empty region. The point meant for it lands outside, so the
    // region is missed and the point is stray: two mistakes, giving 0.4.
    QTest::newRow("points: an empty region cannot hold its point: missed, and the point stray")
        << row(u'н', {"0,0,10,10", "30,30,20,20"}, {"1", "1"}, "2") << 0.4f;
    // The malformed and empty cells carry weight 9 but never win. The best answer is cell 4 at 2.
    QTest::newRow("click: the best region; a malformed cell never wins")
        << row(u'у', {"0,0,10,10", "bad", "", "20,20,30,30"}, {"1", "9", "9", "2"}, "9") << 2.0f;
    // Every point of cell 1 also lies in cell 2, which decides, so the best click earns 0.5.
    QTest::newRow("click: the best region inside a later, poorer one")
        << row(u'у', {"0,0,10,10", "0,0,20,20"}, {"1", "0.5"}, "1") << 0.5f;
    TaskRow matching = row(u'с', {}, {}, "2");
    matching[4] = QStringLiteral("13;21");
    QTest::newRow("matching: the right pairs") << matching << 2.0f;
}

void TestScore::bestAnswer() {
    QFETCH(TaskRow, task);
    QFETCH(float, expected);
    const auto type = tasks::typeOf(task);
    // typeOf must recognise the type letter before its result is dereferenced below.
    QVERIFY(type);
    // The right answer is built for the type and then scored by the same function as any other
    // answer.
    QCOMPARE(scoring::score(task, scoring::rightAnswer(task, *type, point), point), expected);
}

void TestScore::fullyRight_data() {
    QTest::addColumn<float>("earned");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<bool>("fullyRight");
    QTest::newRow("the maximum") << 1.0f << 1.0f << true;
    // The rows put the line at one hundredth of the maximum: 99 of 100 and 0.995 of 1 pass, while
    // 98.9 of 100 and 0.98 of 1 fail.
    QTest::newRow("99 of 100: exactly one hundredth short") << 99.0f << 100.0f << true;
    QTest::newRow("0.995 of 1") << 0.995f << 1.0f << true;
    QTest::newRow("98.9 of 100") << 98.9f << 100.0f << false;
    QTest::newRow("0.98 of 1") << 0.98f << 1.0f << false;
    // Earning more than the maximum counts as fully right, and so does 0 of a zero maximum.
    QTest::newRow("one hundredth above") << 101.0f << 100.0f << true;
    QTest::newRow("no maximum") << 0.0f << 0.0f << true;
}

void TestScore::fullyRight() {
    QFETCH(float, earned);
    QFETCH(float, maximum);
    QTEST(scoring::answeredFullyRight(earned, maximum), "fullyRight");
}

QTEST_GUILESS_MAIN(TestScore)
#include "tst_score.moc"
