// The answer controls and navigation: option and check-box clicks, ordering
// numbers and the cancel action, points and the click on a picture, the text
// box prompt, Page Up and Page Down over unanswered tasks, the count-up.
#include "core/flow/answering/answer_input.h"
#include "core/flow/presentation/navigation.h"
#include "core/flow/session/window_shell.h"
#include "task_stage.h"

#include <QtTest>

using namespace kx;
using kx::testing::TaskStage;
using kx::testing::TestFileBuilder;

namespace {

// The first cell starts with the code 312 and carries weight 1; the item captions appear without
// that code, as "Альфа".
TestFileBuilder orderingTask() {
    return TestFileBuilder().ordering(QStringLiteral("Порядок"),
                                      {{QStringLiteral("312 Альфа"), QStringLiteral("1")},
                                       {QStringLiteral("Бета")},
                                       {QStringLiteral("Гамма")}});
}

// Position 1 is a points task and position 2 a click task, both on map.gif with the single region
// 0,0,10,10; the click task's region weighs 2.
TestFileBuilder pictureTasks() {
    return TestFileBuilder()
        .picturePoints(QStringLiteral("Отметьте"), QStringLiteral("map.gif"),
                       {{QStringLiteral("0,0,10,10"), QStringLiteral("1")}})
        .pictureClick(QStringLiteral("Щёлкните"), QStringLiteral("map.gif"),
                      {{QStringLiteral("0,0,10,10"), QStringLiteral("2")}});
}

// The six tasks have distinct titles, so Label1 shows which one is on screen after a move.
TestFileBuilder sixTasks() {
    TestFileBuilder test;
    for (int n = 1; n <= 6; ++n)
        test.singleChoice(QStringLiteral("Задание %1").arg(n), {{QStringLiteral("да"), "1"}});
    return test;
}

} // namespace

// Every slot builds its own TaskStage and loads its own file, and stage.show sets the task that is
// on screen.
class TstAnswerInput : public QObject {
    Q_OBJECT

private slots:
    void optionClickSelectsOneAndEnablesOk();
    void optionDoubleClickScoresOnce();
    void optionPictureClick();
    void orderingClicksAndCancel();
    void pointsOnPicture();
    void pictureClickScoredOnce();
    void promptKeys_data();
    void promptKeys();
    void promptClearedByMouseAndEditsKept();
    void navigation_data();
    void navigation();
    void navigationKeysNeedVisibleButtons();
    void okWaitsForAnAnswerToTheTaskShown();
    void layoutSwitchGivesTheTextBoxTheFocus();
    void countUp();
};

void TstAnswerInput::optionClickSelectsOneAndEnablesOk() {
    TaskStage stage;
    stage.load(TestFileBuilder().singleChoice(QStringLiteral("?"),
                                              {{QStringLiteral("a"), "1"}, {"b"}, {"c"}}));
    stage.show(1);
    auto& v = stage.session.view;
    // OK is disabled first, so the check after the clicks shows that an option click enables it.
    v.Command1.enabled = false;
    // Clicking 2 and then 0 leaves only Opt[0] checked, so single choice keeps one option at a
    // time.
    flow::optionClicked(stage.session, 2);
    flow::optionClicked(stage.session, 0);
    QVERIFY(v.Opt[0].checked && !v.Opt[1].checked && !v.Opt[2].checked);
    QVERIFY(v.Command1.enabled);
}

void TstAnswerInput::optionDoubleClickScoresOnce() {
    TaskStage stage;
    stage.load(
        TestFileBuilder().singleChoice(QStringLiteral("?"), {{QStringLiteral("a"), "1"}, {"b"}}));
    stage.show(1);
    flow::optionClicked(stage.session, 0);
    // The double click books the answer: Dan_otv is set, Otv_flag is set for position 1, and the
    // option's weight of 1 goes to Sum_ok.
    flow::optionDoubleClicked(stage.session, 0);
    QVERIFY(stage.session.state.Dan_otv);
    QVERIFY(stage.session.state.Otv_flag[1]);
    QCOMPARE(stage.session.state.Sum_ok, 1.0f);
    // A second double click before the next task is shown books nothing more.
    flow::optionDoubleClicked(stage.session, 0);
    QCOMPARE(stage.session.state.Sum_ok, 1.0f);
}

void TstAnswerInput::optionPictureClick() {
    TaskStage stage;
    stage.load(TestFileBuilder()
                   .singleChoice(QStringLiteral("?"), {{QStringLiteral("a"), "1"}, {"b"}})
                   .multipleChoice(QStringLiteral("?"), {{QStringLiteral("a"), "1"}, {"b"}}));
    stage.show(1);
    auto& v = stage.session.view;
    // On a single-choice task the option's picture checks Opt[1]; on a multiple-choice task the
    // same picture toggles Ch[1] on and then off again.
    flow::optionPictureClicked(stage.session, 1);
    QVERIFY(v.Opt[1].checked);
    stage.show(2);
    flow::optionPictureClicked(stage.session, 1);
    QVERIFY(v.Ch[1].checked);
    flow::optionPictureClicked(stage.session, 1);
    QVERIFY(!v.Ch[1].checked);
}

void TstAnswerInput::orderingClicksAndCancel() {
    TaskStage stage;
    stage.load(orderingTask());
    stage.show(1);
    auto& v = stage.session.view;
    auto& state = stage.session.state;
    // Clicks on items 2, 0 and 1 number them 1, 2 and 3, each with the prefix "n:" and two blanks;
    // constr_ovt collects the clicked items' 1-based indices in order, 3, 1, 2, which gives "312",
    // the code held in the first cell.
    for (int i : {2, 0, 1})
        flow::checkBoxClicked(stage.session, i);
    QCOMPARE(v.Ch[2].caption, QStringLiteral("1:  Гамма"));
    QCOMPARE(v.Ch[0].caption, QStringLiteral("2:  Альфа"));
    QCOMPARE(v.Ch[1].caption, QStringLiteral("3:  Бета"));
    QCOMPARE(state.constr_ovt, QStringLiteral("312"));
    // A numbered item stays checked and is disabled, which is why a second click on it changes
    // neither the code nor the caption.
    QVERIFY(v.Ch[0].checked && !v.Ch[0].enabled);
    QVERIFY(v.Command1.enabled);

    // A numbered item cannot be clicked again.
    flow::checkBoxClicked(stage.session, 2);
    QCOMPARE(state.constr_ovt, QStringLiteral("312"));
    QCOMPARE(v.Ch[2].caption, QStringLiteral("1:  Гамма"));

    // Cancel empties the code, sets the counter ch_nomer back to 0, restores the plain captions,
    // and unchecks and enables every item.
    flow::cancelClicked(stage.session);
    QCOMPARE(state.constr_ovt, QString());
    QCOMPARE(state.ch_nomer, 0);
    const QStringList items{QStringLiteral("Альфа"), QStringLiteral("Бета"),
                            QStringLiteral("Гамма")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(v.Ch[i].caption, items[i]);
        QVERIFY(!v.Ch[i].checked && v.Ch[i].enabled);
    }
    // Numbering starts again at 1, and the item at index 1 adds "2" to the code.
    flow::checkBoxClicked(stage.session, 1);
    QCOMPARE(v.Ch[1].caption, QStringLiteral("1:  Бета"));
    QCOMPARE(state.constr_ovt, QStringLiteral("2"));
}

void TstAnswerInput::pointsOnPicture() {
    TaskStage stage;
    stage.f.pictures.sizes.insert(QStringLiteral("map.gif"), QSize(200, 100));
    stage.load(pictureTasks());
    stage.show(1);
    auto& v = stage.session.view;
    auto& state = stage.session.state;
    v.Command1.enabled = false;
    // Seven clicks at x = 100, 110 … 160 twips store only six points; index 5 still holds the
    // sixth click at 150 twips, so the seventh is dropped.
    for (int j = 0; j < 7; ++j)
        flow::pictureMouseDown(stage.session, 100 + 10 * j, 50);
    QCOMPARE(state.i_pic, 6);
    // Pixels keep their fractions: 100 twips are 6.67 pixels at 15 twips each.
    QCOMPARE(stage.session.task.Koord[0][0], 100.0f / 15.0f);
    QCOMPARE(stage.session.task.Koord[1][5], 50.0f / 15.0f);
    QCOMPARE(stage.session.task.Koord[0][5], 150.0f / 15.0f);
    const view::Control& marker = v.Picture3[5];
    QVERIFY(marker.visible);
    // The marker is centred on the point: the frame's left, plus the picture's left, plus the
    // point's 150 twips, minus half the marker's width, all in twips.
    QCOMPARE(marker.geometry.left,
             v.Frame1.geometry.left + v.Picture1.geometry.left + 150 - marker.geometry.width / 2);
    QCOMPARE(marker.geometry.top,
             v.Frame1.geometry.top + v.Picture1.geometry.top + 50 - marker.geometry.height / 2);
    QVERIFY(v.Command1.enabled);

    // Cancel drops every point, and every one of the markers in Picture3 is hidden.
    flow::cancelClicked(stage.session);
    QCOMPARE(state.i_pic, 0);
    for (const auto& green : v.Picture3)
        QVERIFY(!green.visible);
}

void TstAnswerInput::pictureClickScoredOnce() {
    TaskStage stage;
    stage.f.pictures.sizes.insert(QStringLiteral("map.gif"), QSize(200, 100));
    stage.load(pictureTasks());
    stage.show(2);
    flow::pictureMouseDown(stage.session, 75, 75); // pixel 5, 5: inside the region
    // The click task's region weighs 2, so one click inside it adds 2 to Sum_ok.
    QCOMPARE(stage.session.state.Sum_ok, 2.0f);
    QVERIFY(stage.session.state.Otv_flag[2]);
    flow::pictureMouseDown(stage.session, 75, 75);
    QCOMPARE(stage.session.state.Sum_ok, 2.0f);
    // Shown again, the task takes a click again.
    stage.show(2);
    flow::pictureMouseDown(stage.session, 75, 75);
    // The task, shown again, books another 2, bringing the total to 4.
    QCOMPARE(stage.session.state.Sum_ok, 4.0f);
}

// The key codes follow the row names: Num Lock, Shift, End and Home leave the prompt in place,
// while a letter, Ctrl and Delete empty the box.
void TstAnswerInput::promptKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keepsPrompt");
    QTest::newRow("Num Lock") << 144 << true;
    QTest::newRow("Shift") << 16 << true;
    QTest::newRow("End") << 35 << true;
    QTest::newRow("Home") << 36 << true;
    QTest::newRow("letter A") << 65 << false;
    QTest::newRow("Ctrl") << 17 << false;
    QTest::newRow("Delete") << 46 << false;
}

void TstAnswerInput::promptKeys() {
    QFETCH(int, key);
    QFETCH(bool, keepsPrompt);
    TaskStage stage;
    stage.load(TestFileBuilder().freeText(QStringLiteral("?"), {{QStringLiteral("да"), "1"}}));
    stage.show(1);
    flow::textBoxKeyPressed(stage.session, key);
    // The prompt text of the box is "Введите ответ"; keys that do not keep it leave an empty
    // caption.
    QCOMPARE(stage.session.view.Text1.caption,
             keepsPrompt ? QStringLiteral("Введите ответ") : QString());
}

void TstAnswerInput::promptClearedByMouseAndEditsKept() {
    TaskStage stage;
    stage.load(TestFileBuilder().freeText(QStringLiteral("?"), {{QStringLiteral("да"), "1"}}));
    stage.show(1);
    auto& box = stage.session.view.Text1;
    flow::textBoxMouseDown(stage.session);
    QCOMPARE(box.caption, QString());
    // The typed text is only part of the prompt, so the next mouse press and letter key leave it
    // as it is.
    flow::textBoxEdited(stage.session, QStringLiteral("Введите"));
    QCOMPARE(box.caption, QStringLiteral("Введите"));
    flow::textBoxMouseDown(stage.session); // only the prompt itself is emptied
    flow::textBoxKeyPressed(stage.session, 65);
    QCOMPARE(box.caption, QStringLiteral("Введите"));
}

// Page Down goes to the next unanswered position after the one shown and wraps past 6; Page Up
// goes to the one before and wraps past 1. For example, with 2 and 5 open and 5 shown, Page Down
// wraps to 2 and Page Up also lands on 2. When nothing is unanswered, the task shown stays.
void TstAnswerInput::navigation_data() {
    QTest::addColumn<QList<int>>("unanswered");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("afterPageDown");
    QTest::addColumn<int>("afterPageUp");
    QTest::newRow("2 and 5 of 6 open, 5 shown") << QList<int>{2, 5} << 5 << 2 << 2;
    QTest::newRow("2 and 5 open, 2 shown") << QList<int>{2, 5} << 2 << 5 << 5;
    QTest::newRow("neighbours") << QList<int>{1, 3, 4} << 3 << 4 << 1;
    QTest::newRow("last unanswered shows itself") << QList<int>{4} << 4 << 4 << 4;
    QTest::newRow("answered shown, wraps forward") << QList<int>{1} << 6 << 1 << 1;
    QTest::newRow("everything answered") << QList<int>{} << 3 << 3 << 3;
}

void TstAnswerInput::navigation() {
    QFETCH(QList<int>, unanswered);
    QFETCH(int, shown);
    QFETCH(int, afterPageDown);
    QFETCH(int, afterPageUp);
    TaskStage stage;
    stage.load(sixTasks());
    auto& state = stage.session.state;
    // Otv_flag is indexed by position, 1 to 6, and marks the positions already answered.
    for (int position = 1; position <= 6; ++position)
        state.Otv_flag[position] = !unanswered.contains(position);
    stage.show(shown);
    // 34 is taken as Page Down here, and 33 below as Page Up.
    flow::keyPressed(stage.session, 34);
    QCOMPARE(state.nt, afterPageDown);
    // The caption is checked only after a real move, to show that the new task was displayed and
    // not just given a new number.
    if (afterPageDown != shown)
        QCOMPARE(stage.session.view.Label1.caption,
                 QStringLiteral("Задание %1").arg(afterPageDown));
    // The same task is shown again before Page Up, so both keys start from the same place.
    stage.show(shown);
    flow::keyPressed(stage.session, 33);
    QCOMPARE(state.nt, afterPageUp);
}

void TstAnswerInput::navigationKeysNeedVisibleButtons() {
    TaskStage stage;
    stage.load(sixTasks());
    stage.session.state.Utoch = true; // refinement: the buttons are hidden
    stage.show(3);
    flow::keyPressed(stage.session, 34);
    flow::keyPressed(stage.session, 33);
    // With the buttons hidden, neither key moves away from task 3.
    QCOMPARE(stage.session.state.nt, 3);
    // The buttons themselves still move on when clicked by the program.
    flow::nextTask(stage.session);
    QCOMPARE(stage.session.state.nt, 4);
}

// An answer begun and left by ">" or Page Down is lost with its controls; OK
// must not stay enabled for the next task, where it would book nothing as 0.
void TstAnswerInput::okWaitsForAnAnswerToTheTaskShown() {
    // Position 7 holds an ordering task added after the six single-choice ones.
    TaskStage stage;
    stage.load(sixTasks().ordering(QStringLiteral("Порядок"),
                                   {{QStringLiteral("21 А"), "1"}, {QStringLiteral("Б")}}));
    auto& v = stage.session.view;
    stage.show(7);
    flow::checkBoxClicked(stage.session, 0);
    QVERIFY(v.Command1.enabled);
    flow::nextTask(stage.session); // the numbered item goes with the task
    // ">" on the last of the seven positions wraps round to position 1.
    QCOMPARE(stage.session.state.nt, 1);
    QVERIFY(!v.Command1.enabled);
    flow::optionClicked(stage.session, 0);
    QVERIFY(v.Command1.enabled);
    flow::keyPressed(stage.session, 34);
    QCOMPARE(stage.session.state.nt, 2);
    // Page Down leaves the begun option answer behind in the same way that ">" did, and OK is
    // disabled again.
    QVERIFY(!v.Command1.enabled);
}

// A click on status panel 4 switches the keyboard layout every time, and switches counts up
// through the loop, to 1 and then 2. Only while the free-text task 7 is shown is one focus request
// made, moving the focus to Text1.
void TstAnswerInput::layoutSwitchGivesTheTextBoxTheFocus() {
    TaskStage stage;
    stage.load(sixTasks().freeText(QStringLiteral("Столица?"), {{QStringLiteral("Париж"), "1"}}));
    auto& v = stage.session.view;
    v.Frame1.visible = true;
    // The panel is given a layout text before the click on it.
    v.panel(4).text = QStringLiteral("EN");
    for (int nt : {1, 7}) {
        stage.show(nt);
        v.focusControl = QStringLiteral("Command1"); // the person clicked elsewhere
        const int requests = v.focusRequests;
        flow::statusPanelClick(stage.session, 4);
        QCOMPARE(stage.f.keyboard.switches, nt == 1 ? 1 : 2);
        const bool typing = nt == 7;
        QCOMPARE(v.focusRequests, requests + (typing ? 1 : 0));
        QCOMPARE(v.focusControl, typing ? QStringLiteral("Text1") : QStringLiteral("Command1"));
    }
}

// Once started, the count-up's step grows by 0.1 each tick: 1 becomes 1.1, 1.3, 1.6, 2, 2.5, 3.1,
// 3.8, 4.6 and 5.5. The next step would pass end_test1 = 5, so the label shows 5 and the count-up
// stops.
void TstAnswerInput::countUp() {
    TaskStage stage;
    stage.load(sixTasks());
    auto& state = stage.session.state;
    state.x_lab = 0;
    flow::countUpTick(stage.session);
    // With x_lab at 0, a tick only shows "0.0".
    QCOMPARE(stage.session.view.Label2.caption, QStringLiteral("0.0")); // idle

    // From here the separator pair puts a comma into the fractions, and whole values such as 2
    // show no fraction.
    state.separator = {u',', u'.'};
    state.x_lab = 1;
    state.end_test1 = 5;
    QStringList shown;
    for (int tick = 0; tick < 10; ++tick) {
        flow::countUpTick(stage.session);
        shown << stage.session.view.Label2.caption;
    }
    QCOMPARE(shown,
             (QStringList{"1,1", "1,3", "1,6", "2", "2,5", "3,1", "3,8", "4,6", "5,5", "5"}));
    // Reaching the end sets x_lab back to 0 and clears the tick count kept in memory.
    QCOMPARE(state.x_lab, 0.0f);
    QCOMPARE(stage.session.memory.countUpTicks, 0);
}

QTEST_GUILESS_MAIN(TstAnswerInput)
#include "tst_answer_input.moc"
