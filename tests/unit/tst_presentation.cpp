// Showing a task: caption, options and their rotation, option pictures,
// illustrations, the review marks, the setting "Mouse", the guard, and the
// hand-back of the matching window.
#include "core/flow/presentation/presentation.h"
#include "core/flow/presentation/presentation_caption.h"
#include "core/settings/ini_file.h"
#include "task_stage.h"

#include <QtTest>

using namespace kx;
using kx::testing::Cell;
using kx::testing::TaskStage;
using kx::testing::TestFileBuilder;

namespace {

// The first character is the decimal mark used in the caption's percentage. The regional comma row
// gives "33,3" where this separator would give "33.3".
const text::DecimalSeparator point{u'.', u','};
const text::DecimalSeparator comma{u',', u'.'};

// A single choice task whose only scored option is the first, worth 1. The review test expects
// that option, index 0, to be the checked one.
TestFileBuilder threeOptions() {
    return TestFileBuilder().singleChoice(QStringLiteral("Сколько?"),
                                          {{QStringLiteral("один"), QStringLiteral("1")},
                                           {QStringLiteral("два")},
                                           {QStringLiteral("три")}});
}

// Option indices from the top of the frame down.
QList<int> orderOnScreen(const view::MainWindowView& v) {
    // Takes every index whose Opt or Ch control is visible and sorts the indices by Opt's top
    // edge, so the list reads the screen from top to bottom. For example, {1, 2, 0} means option 1
    // is highest.
    QList<int> shown;
    for (int i = 0; i < view::optionCount; ++i)
        if (v.Opt[i].visible || v.Ch[i].visible)
            shown.append(i);
    std::sort(shown.begin(), shown.end(),
              [&v](int a, int b) { return v.Opt[a].geometry.top < v.Opt[b].geometry.top; });
    return shown;
}

} // namespace

// Each slot loads a test through TaskStage and shows one task number with show. It then reads the
// resulting view fields, session state and recorded calls. Data-driven slots run once per row of
// their _data partner.
class TstPresentation : public QObject {
    Q_OBJECT

private slots:
    void caption_data();
    void caption();
    void captionOfShownTask();
    void rotation_data();
    void rotation();
    void orderingHiddenRowIsNotShown();
    void pictureOption();
    void pictureNameWithoutFileIsText();
    void illustration_data();
    void illustration();
    void mediaOnPictureTaskWarns();
    void pictureTaskLayout();
    void freeTextPrompt();
    void recordedAnswerClearedInFirstPassOnly();
    void reviewSingleChoice();
    void reviewMultipleChoice();
    void reviewOrdering();
    void reviewFreeText();
    void reviewPicturePoints();
    void reviewPictureClick();
    void mouseSettingSelectsOptionOne();
    void guardEndsProgram();
    void refinementHidesNavigation();
    void matchingAnswerHandedBack();
    void matchingLeftByNavigation();
    void matchingWindowReopenedWithoutNesting();
    void matchingWindowsTakeTurns();
};

void TstPresentation::caption_data() {
    QTest::addColumn<int>("povtor");
    QTest::addColumn<float>("Max_otv");
    QTest::addColumn<float>("Sum_bal");
    QTest::addColumn<bool>("commaSeparator");
    QTest::addColumn<QString>("expected");
    // The percentage is 100 * Max_otv / Sum_bal with at most one decimal. 2 of 40 gives 5, written
    // without a decimal part.
    QTest::newRow("first pass") << 0 << 2.0f << 40.0f << false
                                << QStringLiteral("Физика: задание 3 из 20 (5 %)");
    // 1 of 16 is 6.25. Rounding half to even keeps the 2, giving 6.2 rather than 6.3.
    QTest::newRow("one decimal, half to even")
        << 0 << 1.0f << 16.0f << false << QStringLiteral("Физика: задание 3 из 20 (6.2 %)");
    // 1 of 3 is 33.33..., cut to one decimal and written with the comma separator.
    QTest::newRow("regional comma")
        << 0 << 1.0f << 3.0f << true << QStringLiteral("Физика: задание 3 из 20 (33,3 %)");
    // With no points in the test, 0 / 0 still has to come out as 0 %.
    QTest::newRow("no points in the test")
        << 0 << 0.0f << 0.0f << false << QStringLiteral("Физика: задание 3 из 20 (0 %)");
    // Any nonzero povtor switches to the repeat wording. It puts the count in parentheses and
    // shows the same 100 * 2 / 40 = 5 as a whole number.
    QTest::newRow("repeat pass") << 1 << 2.0f << 40.0f << false
                                 << QStringLiteral(
                                        "ПОВТОР! Физика: задание 3 (из 20). Макс. оценка 5");
    // 100 * 1 / 40 = 2.5 rounds half to even to 2. povtor 2 shows that values above 1 also select
    // the repeat wording.
    QTest::newRow("repeat, whole number half to even")
        << 2 << 1.0f << 40.0f << false
        << QStringLiteral("ПОВТОР! Физика: задание 3 (из 20). Макс. оценка 2");
}

void TstPresentation::caption() {
    QFETCH(int, povtor);
    QFETCH(float, Max_otv);
    QFETCH(float, Sum_bal);
    QFETCH(bool, commaSeparator);
    QFETCH(QString, expected);
    // The fields go in by position: subject, task number 3, task count 20, the row's Max_otv and
    // Sum_bal, then povtor.
    const flow::CaptionFacts facts{QStringLiteral("Физика"), 3, 20, Max_otv, Sum_bal, povtor};
    QCOMPARE(flow::taskCaption(facts, commaSeparator ? comma : point), expected);
}

void TstPresentation::captionOfShownTask() {
    TaskStage stage;
    TestFileBuilder test;
    test.title(QStringLiteral("Физика"));
    for (int n = 0; n < 4; ++n)
        test.singleChoice(QStringLiteral("Вопрос"),
                          {{QStringLiteral("да"), QStringLiteral("2")}, {QStringLiteral("нет")}});
    stage.load(test);
    // Only four tasks are loaded, yet the caption must say 20, so the count shown comes from
    // header.col_vop. Sum_bal is likewise set by hand after load.
    stage.session.model.header.col_vop = 20;
    stage.session.state.Sum_bal = 40;
    stage.show(3);
    // Max_otv is taken from the shown task's option worth 2, giving 2 / 40 = 5 %.
    QCOMPARE(stage.session.view.caption, QStringLiteral("Физика: задание 3 из 20 (5 %)"));
    QCOMPARE(stage.session.state.Max_otv, 2.0f);
    // Showing a single choice task records its type as the letter "а" in Typ_vop.
    QCOMPARE(stage.session.state.Typ_vop, QStringLiteral("а"));
}

void TstPresentation::rotation_data() {
    // The shift is random * 3 rounded half to even, and the options then run from that index
    // around the list. 0.4 * 3 = 1.2 gives 1, so the order is 1, 2, 0; 0.75 * 3 = 2.25 gives 2.
    QTest::addColumn<double>("random");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("0: as written") << 0.0 << QList<int>{0, 1, 2};
    QTest::newRow("0.4: starts at 2") << 0.4 << QList<int>{1, 2, 0};
    QTest::newRow("0.75: starts at 3") << 0.75 << QList<int>{2, 0, 1};
    // 0.5 * 3 = 1.5 is halfway and rounds to the even 2.
    QTest::newRow("1.5 rounds to 2") << 0.5 << QList<int>{2, 0, 1};
    // 1/6 * 3 = 0.5 is halfway and rounds to the even 0, so there is no shift.
    QTest::newRow("0.5 rounds to 0") << 1.0 / 6.0 << QList<int>{0, 1, 2};
    // 0.9 * 3 = 2.7 rounds to 3, which equals the option count and wraps back to the written
    // order.
    QTest::newRow("3 is no rotation") << 0.9 << QList<int>{0, 1, 2};
}

void TstPresentation::rotation() {
    QFETCH(double, random);
    QFETCH(QList<int>, order);
    // The row's value is what the stage's random source hands to the rotation draw.
    TaskStage stage({random});
    stage.load(threeOptions());
    stage.show(1);
    const view::MainWindowView& v = stage.session.view;
    QCOMPARE(orderOnScreen(v), order);
    // col_Q counts the options put on screen, here all three.
    QCOMPARE(stage.session.state.col_Q, 3);
    // The first option 100 below the question, 80 between options, the
    // frame 130 below the last one.
    const auto& first = v.Opt[order[0]].geometry;
    const auto& last = v.Opt[order[2]].geometry;
    QCOMPARE(first.top, v.Label1.geometry.bottom() + 100);
    QCOMPARE(v.Opt[order[1]].geometry.top, first.bottom() + 80);
    QCOMPARE(v.Frame1.geometry.height, last.bottom() + 130);
    QCOMPARE(v.L[order[2]].caption, stage.session.task.Var_ekr[order[2]] + "111111111111111");
}

void TstPresentation::orderingHiddenRowIsNotShown() {
    TaskStage stage;
    stage.load(TestFileBuilder().ordering(QStringLiteral("Порядок"),
                                          {{QStringLiteral("12 первый"), QStringLiteral("1")},
                                           {QStringLiteral("21 ")},
                                           {QStringLiteral("третий")}}));
    stage.show(1);
    const auto& v = stage.session.view;
    // The row "21 " has a number prefix and nothing after it, so it gets no visible control. col_Q
    // drops to 2, index 1 stays hidden, and indices 0 and 2 keep their places.
    QCOMPARE(stage.session.state.col_Q, 2);
    QVERIFY(v.Ch[0].visible && !v.Ch[1].visible && v.Ch[2].visible);
    // The leading number and space are cut from the screen text in Var_ekr, while Var_otv keeps
    // the whole row, prefix included.
    QCOMPARE(v.Ch[0].caption, QStringLiteral("первый"));
    QCOMPARE(stage.session.task.Var_ekr[0], QStringLiteral("первый"));
    QCOMPARE(stage.session.task.Var_otv[0], QStringLiteral("12 первый"));
    QCOMPARE(v.Ch[2].caption, QStringLiteral("третий"));
    // Both items on show are laid out, one below the other.
    QCOMPARE(v.Ch[2].geometry.top, v.Ch[0].geometry.bottom() + 80);
    // Ordering tasks relabel Command2 as a cancel button whose tooltip refers to the chosen
    // sequence.
    QCOMPARE(v.Command2.caption, QStringLiteral("Отмена"));
    QCOMPARE(v.Command2.toolTip, QStringLiteral("Отмена выбора последовательности"));
}

void TstPresentation::pictureOption() {
    TaskStage stage;
    // Registering a size for cat.gif is what makes that option name a picture. Without it, as the
    // next slot shows, a .gif name stays text.
    stage.f.pictures.sizes.insert(QStringLiteral("cat.gif"), QSize(40, 30));
    stage.load(TestFileBuilder().singleChoice(
        QStringLiteral("Кто?"), {{QStringLiteral("собака")}, {QStringLiteral("cat.gif"), "1"}}));
    stage.show(1);
    const auto& v = stage.session.view;
    const view::Control& picture = v.Picture2[1];
    QVERIFY(picture.visible);
    QCOMPARE(picture.picture, stage.session.state.FilenamePath + "cat.gif");
    // The picture sits 1500 to the right of its option, top aligned. Frame1's offset is added to
    // the option's own position.
    QCOMPARE(picture.geometry.left, v.Frame1.geometry.left + v.Opt[1].geometry.left + 1500);
    QCOMPARE(picture.geometry.top, v.Frame1.geometry.top + v.Opt[1].geometry.top);
    // Sizes are in twips at 15 per pixel, so 40 x 30 pixels become 600 x 450.
    QCOMPARE(picture.geometry.width, 600);
    QCOMPARE(picture.geometry.height, 450);
    // The option grows to the picture's height and loses its caption, while Var_otv keeps the file
    // name.
    QCOMPARE(v.Opt[1].geometry.height, 450);
    QCOMPARE(v.Opt[1].caption, QString());
    QCOMPARE(stage.session.task.Var_otv[1], QStringLiteral("cat.gif"));
    QVERIFY(!v.Picture2[0].visible);
}

void TstPresentation::pictureNameWithoutFileIsText() {
    TaskStage stage;
    // No size is registered for either name, so in this multiple choice task both .gif names show
    // as plain captions and no Picture2 control appears.
    stage.load(TestFileBuilder().multipleChoice(
        QStringLiteral("Что?"), {{QStringLiteral("dog.gif"), "1"}, {QStringLiteral("x.gif")}}));
    stage.show(1);
    const auto& v = stage.session.view;
    QCOMPARE(v.Ch[0].caption, QStringLiteral("dog.gif"));
    QCOMPARE(v.Ch[1].caption, QStringLiteral("x.gif"));
    QVERIFY(!v.Picture2[0].visible && !v.Picture2[1].visible);
}

void TstPresentation::illustration_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("video");
    // The .avi row expects playback as video, and the .wav row as sound with a picture.
    QTest::newRow("video") << QStringLiteral("clip.avi") << true;
    QTest::newRow("sound") << QStringLiteral("song.wav") << false;
}

void TstPresentation::illustration() {
    QFETCH(QString, name);
    QFETCH(bool, video);
    TaskStage stage;
    // music.gif, 32 x 20 pixels in the program folder, is what the sound row shows: 480 x 300
    // twips.
    stage.f.pictures.sizes.insert(QStringLiteral("music.gif"), QSize(32, 20));
    stage.f.putInProgramFolder(QStringLiteral("music.gif"));
    stage.load(TestFileBuilder().task(
        testing::taskFields(tasks::letterSingleChoice, QStringLiteral("Слушайте"),
                            {{QStringLiteral("да"), "1"}, {QStringLiteral("нет")}}, name)));
    stage.show(1);
    const auto& v = stage.session.view;
    const view::Control& picture = v.Picture1;
    if (video) {
        QCOMPARE(picture.picture, QString());
        // Video gets no picture file; Picture1 instead takes a fixed height of 4695 and the full
        // Frame1 width.
        QCOMPARE(picture.geometry.height, 4695);
        QCOMPARE(picture.geometry.width, v.Frame1.geometry.width);
    } else {
        QCOMPARE(picture.picture, stage.session.env.programFile(QStringLiteral("music.gif")));
        QCOMPARE(picture.geometry.width, 480);
        QCOMPARE(picture.geometry.height, 300);
    }
    // In both modes the question label starts 10 below the illustration.
    QCOMPARE(v.Label1.geometry.top, picture.geometry.bottom() + 10);
    QVERIFY(v.MMControlCDPlayer.visible);
    QCOMPARE(stage.f.media.played.size(), 1);
    // Exactly one medium is played, from FilenamePath joined with the illustration name, with the
    // video flag matching the row.
    QCOMPARE(stage.f.media.played[0].path, stage.session.state.FilenamePath + name);
    QCOMPARE(stage.f.media.played[0].video, video);
    QVERIFY(stage.f.media.closes >= 1); // the previous medium is closed first
}

void TstPresentation::mediaOnPictureTaskWarns() {
    TaskStage stage;
    stage.f.dialogs.allowMessages(); // the warning is what is checked
    stage.load(TestFileBuilder().picturePoints(QStringLiteral("Где?"), QStringLiteral("beep.wav"),
                                               {{QStringLiteral("1,1,5,5"), "1"}}));
    // With Zapret and alwaysOnTop both set, the check below covers a message shown while the
    // window is held on top.
    stage.session.model.options.Zapret = true;
    stage.session.view.alwaysOnTop = true;
    stage.show(1);
    // A sound file is not accepted as the illustration of a picture points task. One warning names
    // the file, nothing is shown or played, and no quit is requested.
    QCOMPARE(stage.f.dialogs.shown.size(), 1);
    const ports::Message& warning = stage.f.dialogs.shown[0];
    QCOMPARE(warning.title, QStringLiteral("Ошибка составления теста"));
    QCOMPARE(
        warning.text,
        QStringLiteral("Для этого типа вопроса файл иллюстрации должен быть рисунком!beep.wav"));
    QCOMPARE(warning.icon, ports::Icon::Warning);
    QCOMPARE(stage.session.view.Picture1.picture, QString());
    QVERIFY(stage.f.media.played.isEmpty());
    QVERIFY(stage.session.view.alwaysOnTop); // locked again after the warning
    QVERIFY(!stage.session.quitRequested);
}

void TstPresentation::pictureTaskLayout() {
    TaskStage stage;
    stage.f.pictures.sizes.insert(QStringLiteral("map.gif"), QSize(200, 100));
    // Two picture tasks share one 200 x 100 map, which becomes 3000 x 1500 twips. Task 1 is
    // picture points and task 2 is picture click.
    stage.load(TestFileBuilder()
                   .picturePoints(QStringLiteral("Где?"), QStringLiteral("map.gif"),
                                  {{QStringLiteral("1,1,5,5"), "1"}})
                   .pictureClick(QStringLiteral("Где?"), QStringLiteral("map.gif"),
                                 {{QStringLiteral("1,1,5,5"), "1"}}));
    stage.show(1);
    const auto& v = stage.session.view;
    // Picture tasks put the question label at the top of the frame and the picture 10 below it.
    // The frame ends at the picture's bottom edge.
    QCOMPARE(v.Label1.geometry.top, 0);
    QCOMPARE(v.Picture1.geometry.top, v.Label1.geometry.height + 10);
    QCOMPARE(v.Picture1.picture, stage.session.state.FilenamePath + "map.gif");
    QCOMPARE(v.Picture1.geometry.width, 3000);
    QCOMPARE(v.Picture1.geometry.height, 1500);
    QCOMPARE(v.Frame1.geometry.height, v.Picture1.geometry.bottom());
    QCOMPARE(v.Command2.geometry.top, v.Frame1.geometry.bottom() + 200);
    // Task 1 shows Command1 level with Command2, 200 below the frame.
    QVERIFY(v.Command1.visible);
    QCOMPARE(v.Command1.geometry.top, v.Command2.geometry.top);
    QCOMPARE(v.Command2.caption, QStringLiteral("Отмена"));
    QCOMPARE(v.Command2.toolTip, QStringLiteral("Результат последнего тестирования"));
    QCOMPARE(v.panel(5).toolTip, QStringLiteral("Для ввода ответа щелкните мышью элемент рисунка"));

    // v still refers to the same view, so this second show checks that picture click hides
    // Command1 and gives Command2 the report caption.
    stage.show(2);
    QVERIFY(!v.Command1.visible);
    QCOMPARE(v.Command2.caption, QStringLiteral("&Report"));
}

void TstPresentation::freeTextPrompt() {
    TaskStage stage;
    stage.load(
        TestFileBuilder().freeText(QStringLiteral("Столица?"), {{QStringLiteral("Москва"), "1"}}));
    stage.show(1);
    const auto& v = stage.session.view;
    QVERIFY(v.Text1.visible);
    QCOMPARE(v.Text1.caption, QStringLiteral("Введите ответ"));
    QCOMPARE(v.Text1SelStart, 0);
    // The selection spans all 13 characters of the prompt "Введите ответ".
    QCOMPARE(v.Text1SelLength, 13);
    QCOMPARE(v.focusControl, QStringLiteral("Text1"));
    QCOMPARE(v.Text1.geometry.top, v.Label1.geometry.bottom() + 100);
    QVERIFY(v.Command23.visible);
    // Command23 sits 70 above the entry field and 490 left of its right edge. Frame1's offset is
    // added to the field's geometry.
    QCOMPARE(v.Command23.geometry.top, v.Frame1.geometry.top + v.Text1.geometry.top - 70);
    QCOMPARE(v.Command23.geometry.left, v.Frame1.geometry.left + v.Text1.geometry.right() - 490);
    QCOMPARE(v.Frame1.geometry.height, v.Text1.geometry.top + 500);
    // The frame ends 500 below the field's top. Command1 sits 500 below Frame1's height value, not
    // below its bottom edge.
    QCOMPARE(v.Command1.geometry.top, v.Frame1.geometry.height + 500);
    QCOMPARE(v.Command2.caption, QStringLiteral("&Report"));
}

void TstPresentation::recordedAnswerClearedInFirstPassOnly() {
    TaskStage stage;
    stage.load(threeOptions());
    // Row 5, column 1 of Protok_tab holds the answer recorded for task 1. The reference lets the
    // slot watch that one cell across both shows.
    auto& recorded = stage.session.state.Protok_tab[5][1];
    recorded = QStringLiteral("два");
    // In a repeat pass (povtor 1) showing the task keeps the earlier answer; at povtor 0 the same
    // show empties it.
    stage.session.state.povtor = 1;
    stage.show(1);
    QCOMPARE(recorded, QStringLiteral("два"));
    stage.session.state.povtor = 0;
    stage.show(1);
    QCOMPARE(recorded, QString());
}

void TstPresentation::reviewSingleChoice() {
    TaskStage stage;
    stage.load(threeOptions());
    // review enters "три" as the answer given for task 1 before the show.
    stage.review(1, QStringLiteral("три"));
    stage.show(1);
    const auto& v = stage.session.view;
    // In review the scored option is checked, not the given one. The given option gets the "Дан
    // ответ:" prefix in red, the others stay black, and Command1 takes focus.
    QVERIFY(v.Opt[0].checked && !v.Opt[1].checked && !v.Opt[2].checked);
    QVERIFY(v.Command1.enabled);
    QCOMPARE(v.Opt[2].caption, QStringLiteral("Дан ответ:  три"));
    QCOMPARE(v.Opt[2].foreColor, (view::Rgb{255, 0, 0}));
    QCOMPARE(v.Opt[0].foreColor, view::black);
    QCOMPARE(v.focusControl, QStringLiteral("Command1"));
}

void TstPresentation::reviewMultipleChoice() {
    TaskStage stage;
    stage.load(TestFileBuilder().multipleChoice(
        QStringLiteral("Какие?"),
        {{QStringLiteral("A"), "1"}, {QStringLiteral("B")}, {QStringLiteral("C"), "1"}}));
    // The given answer lists options by their text, separated by "; ".
    stage.review(1, QStringLiteral("A; B"));
    stage.show(1);
    const auto& v = stage.session.view;
    // A, given and scored, is blue with the prefix. B, given but unscored, is red with the prefix.
    // C, scored but not given, keeps its plain caption. The checks expect the two scored options
    // checked.
    QVERIFY(v.Ch[0].checked && !v.Ch[1].checked && v.Ch[2].checked);
    QCOMPARE(v.Ch[0].caption, QStringLiteral("Дан ответ:  A"));
    QCOMPARE(v.Ch[0].foreColor, (view::Rgb{0, 0, 255}));
    QCOMPARE(v.Ch[1].caption, QStringLiteral("Дан ответ:  B"));
    QCOMPARE(v.Ch[1].foreColor, (view::Rgb{255, 0, 0}));
    QCOMPARE(v.Ch[2].caption, QStringLiteral("C"));
}

void TstPresentation::reviewOrdering() {
    TaskStage stage;
    stage.load(
        TestFileBuilder().ordering(QStringLiteral("Порядок"), {{QStringLiteral("312 Альфа"), "2"},
                                                               {QStringLiteral("123 Бета"), "1"},
                                                               {QStringLiteral("213 Гамма")}}));
    // The given order is Бета, Альфа, Гамма.
    stage.review(1, QStringLiteral("Бета;Альфа;Гамма"));
    stage.show(1);
    const auto& v = stage.session.view;
    // Each caption starts with the item's place in the expected order and ends with the place it
    // was given. Гамма is 1st expected and 3rd given.
    QCOMPARE(v.Ch[2].caption, QStringLiteral("1:  Гамма (3:)"));
    QCOMPARE(v.Ch[0].caption, QStringLiteral("2:  Альфа (2:)"));
    QCOMPARE(v.Ch[1].caption, QStringLiteral("3:  Бета (1:)"));
    // Every item is left checked and disabled.
    for (int i = 0; i < 3; ++i)
        QVERIFY(v.Ch[i].checked && !v.Ch[i].enabled);
    // constr_ovt "312" lists option numbers in the expected order: Гамма, Альфа, Бета. It equals
    // the prefix of Альфа, the row worth the most points.
    QCOMPARE(stage.session.state.constr_ovt, QStringLiteral("312"));
    QCOMPARE(stage.session.state.ch_nomer, 3);
}

void TstPresentation::reviewFreeText() {
    TaskStage stage;
    stage.load(
        TestFileBuilder().freeText(QStringLiteral("Столица?"), {{QStringLiteral("Moscow"), "0.5"},
                                                                {QStringLiteral("Москва"), "1"}}));
    // "Масква" matches neither listed answer.
    stage.review(1, QStringLiteral("Масква"));
    stage.show(1);
    const auto& v = stage.session.view;
    // The entry shows the answer worth 1, not the first listed "Moscow", followed by the given
    // text. The selection covers its 6 characters.
    QCOMPARE(v.Text1.caption, QStringLiteral("Москва   (Дан ответ: Масква)"));
    QCOMPARE(v.Text1SelStart, 0);
    QCOMPARE(v.Text1SelLength, 6);
}

void TstPresentation::reviewPicturePoints() {
    TaskStage stage;
    stage.f.pictures.sizes.insert(QStringLiteral("map.gif"), QSize(200, 100));
    stage.load(TestFileBuilder().picturePoints(
        QStringLiteral("Где?"), QStringLiteral("map.gif"),
        {{QStringLiteral("10,10,30,20"), "1"}, {QStringLiteral(" ")}, {"40,40,50,61", "1"}}));
    // Two points are given, in pixels: (3,4) and (100,50).
    stage.review(1, QStringLiteral("3,4; 100,50"));
    stage.show(1);
    const auto& v = stage.session.view;
    const int frameLeft = v.Frame1.geometry.left + v.Picture1.geometry.left;
    const int frameTop = v.Frame1.geometry.top + v.Picture1.geometry.top;
    // Markers are 16 pixels square, centred on their points.
    QVERIFY(v.Picture4[0].visible && v.Picture4[1].visible && !v.Picture4[2].visible);
    // Point (100,50) becomes 1500, 750 twips inside the picture, less 120, which is half the
    // 240-twip marker.
    QCOMPARE(v.Picture4[1].geometry.left, frameLeft + 1500 - 120);
    QCOMPARE(v.Picture4[1].geometry.top, frameTop + 750 - 120);
    // i_pic counts the given points, 2.
    QCOMPARE(stage.session.state.i_pic, 2);
    // Picture3 marks one centre per answer area. The blank second row yields none, so the third
    // row's area lands at index 1.
    QVERIFY(v.Picture3[0].visible && v.Picture3[1].visible && !v.Picture3[2].visible);
    // Koord[0] holds centre x and Koord[1] centre y: x 40..50 gives 45, and y 40..61 gives 50.5.
    QCOMPARE(stage.session.task.Koord[0][1], 45.0f);
    QCOMPARE(stage.session.task.Koord[1][1], 50.5f);
    // The first area's x centre, (10 + 30) / 2 = 20 pixels, is 300 twips.
    QCOMPARE(v.Picture3[0].geometry.left, frameLeft + 20 * 15 - 120);
    QVERIFY(v.Command1.enabled);
    // Shape1 stays hidden for picture points; the picture click review below shows it.
    QVERIFY(!v.Shape1.visible);
}

void TstPresentation::reviewPictureClick() {
    TaskStage stage;
    stage.f.pictures.sizes.insert(QStringLiteral("map.gif"), QSize(200, 100));
    stage.load(TestFileBuilder().pictureClick(
        QStringLiteral("Где?"), QStringLiteral("map.gif"),
        {{QStringLiteral("1,1,5,5"), "1"}, {QStringLiteral("10,20,30,60"), "2"}}));
    // The given click is at x 12.5, y 7 pixels.
    stage.review(1, QStringLiteral("12.5;7"));
    stage.show(1);
    const auto& v = stage.session.view;
    QVERIFY(v.Shape1.visible);
    // Shape1 outlines the area worth 2, scaled by 15. 10..30 by 20..60 pixels become left 150, top
    // 300, 300 wide and 600 tall.
    QCOMPARE(v.Shape1.geometry, (view::Rect{150, 300, 300, 600}));
    QVERIFY(v.Picture4[0].visible);
    // x 12.5 pixels is 187.5 twips right of the picture's left edge (960 + 240),
    // less half the marker: 1267.5, rounded to the even 1268.
    QCOMPARE(v.Picture4[0].geometry.left, 1268);
    // y 7 pixels is 105 twips below the picture's top, less the 120 half-marker.
    QCOMPARE(v.Picture4[0].geometry.top,
             v.Frame1.geometry.top + v.Picture1.geometry.top + 105 - 120);
}

void TstPresentation::mouseSettingSelectsOptionOne() {
    TaskStage stage;
    stage.load(TestFileBuilder()
                   .singleChoice(QStringLiteral("?"), {{QStringLiteral("a"), "1"}, {"b"}, {"c"}})
                   .multipleChoice(QStringLiteral("?"), {{QStringLiteral("a"), "1"}, {"b"}}));
    stage.show(1);
    // With the default setting, the first show leaves option 1 unchecked.
    QVERIFY(!stage.session.view.Opt[1].checked);
    // Mouse=False is written to the user settings file after the first show. The later shows
    // reacting to it means the setting is read on each show.
    QVERIFY(settings::writeINI(stage.session.env.userSettingsFile(), QStringLiteral("Settings"),
                               QStringLiteral("Mouse"), QStringLiteral("False"))
                .ok());
    for (int nt : {1, 2}) {
        // Command1 is disabled by hand so that its enabling can be seen to come from the show.
        stage.session.view.Command1.enabled = false;
        stage.show(nt);
        // Both the single and the multiple choice task end with option 1 checked, option 0 not,
        // and Command1 enabled.
        QVERIFY(stage.session.view.Opt[1].checked);
        QVERIFY(!stage.session.view.Opt[0].checked);
        QVERIFY(stage.session.view.Command1.enabled);
    }
}

void TstPresentation::guardEndsProgram() {
    TaskStage stage;
    stage.f.dialogs.allowMessages(); // the message is what is checked
    stage.load(threeOptions());
    // Position 1 is pointed at row 7, which the one-task file does not hold.
    stage.session.state.Nom_vop[1] = 7;
    stage.show(1);
    // The guard shows one error message with the task number, and it is the one check here that
    // requests a quit.
    QCOMPARE(stage.f.dialogs.shown.size(), 1);
    const ports::Message& message = stage.f.dialogs.shown[0];
    QCOMPARE(message.title, QStringLiteral("Ошибка в параметрах теста"));
    QCOMPARE(message.text, QStringLiteral("Тестирование невозможно, так так задание №7 не "
                                          "существует.\r\n\r\nПроверьте дополнительные "
                                          "параметры теста."));
    QCOMPARE(message.icon, ports::Icon::Error);
    QVERIFY(stage.session.quitRequested);
}

void TstPresentation::refinementHidesNavigation() {
    TaskStage stage;
    stage.load(threeOptions());
    // Sum_bal 10 is set by hand so that the caption's percentage has a known base.
    stage.session.state.Sum_bal = 10;
    stage.show(1);
    QVERIFY(stage.session.view.ComNext.visible && stage.session.view.ComPrev.visible);
    // With Utoch set, the next show hides both navigation buttons and adds the task's 1 point to
    // Sum_bal: 10 + 1 = 11.
    stage.session.state.Utoch = true;
    stage.show(1);
    QCOMPARE(stage.session.state.Sum_bal, 11.0f);
    QVERIFY(!stage.session.view.ComNext.visible && !stage.session.view.ComPrev.visible);
    // The caption was written before the refinement task's points were added.
    QCOMPARE(stage.session.view.caption, QStringLiteral("Проверочный тест: задание 1 из 1 (10 %)"));
}

void TstPresentation::matchingAnswerHandedBack() {
    TaskStage stage;
    stage.f.putInProgramFolder(QStringLiteral("ok.gif"));
    // The arguments are the question, left items, right items, key, and points 2.
    stage.load(TestFileBuilder().matching(QStringLiteral("Сопоставьте"), QStringLiteral("a;b"),
                                          QStringLiteral("x;y"), QStringLiteral("11;22"),
                                          QStringLiteral("2")));
    auto& state = stage.session.state;
    stage.session.model.options.Trenag = true;
    stage.session.model.header.Protokol = true;
    stage.session.model.header.time = 300;
    state.P_num = 1;
    // This outcome is what the matching window hands back when the show opens it: one point of
    // two, time 250 and feedback requested.
    ports::MatchingOutcome outcome;
    outcome.AnsSoot = true;
    outcome.sSoot4 = QStringLiteral("11;21");
    outcome.constr_ovt = QStringLiteral("a - x, b - x");
    outcome.Sum_otv = 1;
    outcome.Soot_OK = true;
    outcome.time = 250;
    outcome.showFeedback = true;
    stage.f.windows.matchingOutcomes.push_back(outcome);
    stage.show(1);

    // Exactly one window opened. It was given the task's texts, an empty sSoot5, the 2 points, the
    // test's time and the main caption.
    QCOMPARE(stage.f.windows.matchingInputs.size(), 1);
    const ports::MatchingInput& input = stage.f.windows.matchingInputs[0];
    QCOMPARE(input.sSoot1, QStringLiteral("Сопоставьте"));
    QCOMPARE(input.sSoot2, QStringLiteral("a;b"));
    QCOMPARE(input.sSoot3, QStringLiteral("x;y"));
    QCOMPARE(input.sSoot4, QStringLiteral("11;22"));
    QCOMPARE(input.sSoot5, QString());
    QCOMPARE(input.Max_otv, 2.0f);
    QCOMPARE(input.time, 300.0f);
    QCOMPARE(input.caption, stage.session.view.caption);

    // The returned time replaces the test's time, and task 1 counts as answered.
    QCOMPARE(stage.session.model.header.time, 250.0f);
    QVERIFY(state.Otv_flag[1]);
    QVERIFY(state.Soot_OK);
    QCOMPARE(state.Sum_otv, 1.0f);
    // Protok_tab rows receive the returned key string (row 5), the description text (row 2), the
    // points 1 (row 0) and the share 1 / 2 = 0.5 (row 3).
    QCOMPARE(state.Protok_tab[5][1], QStringLiteral("11;21"));
    QCOMPARE(state.Protok_tab[2][1], QStringLiteral("a - x, b - x"));
    QCOMPARE(state.constr_ovt, QString()); // the protocol took it
    QCOMPARE(state.Protok_tab[0][1], QStringLiteral("1"));
    QCOMPARE(state.Protok_tab[3][1], QStringLiteral("0.5"));
    // The handed-back answer leaves P_num unchanged.
    QCOMPARE(state.P_num, 1);
    QCOMPARE(stage.f.windows.feedback.size(), 1);
    // The feedback shows the same share as a percentage: 1 / 2 = 50 %.
    QCOMPARE(stage.f.windows.feedback[0].label, QStringLiteral("Правильно на  50%"));
    QVERIFY(stage.session.view.Frame1.visible);
}

void TstPresentation::matchingLeftByNavigation() {
    TaskStage stage;
    stage.load(TestFileBuilder()
                   .singleChoice(QStringLiteral("Первый"), {{QStringLiteral("a"), "1"}})
                   .matching(QStringLiteral("Сопоставьте"), QStringLiteral("a;b"),
                             QStringLiteral("x;y"), QStringLiteral("11;22"))
                   .singleChoice(QStringLiteral("Третий"), {{QStringLiteral("a"), "1"}}));
    stage.session.model.options.Trenag = true;
    stage.session.state.povtor = 1;
    // In a repeat pass, the answer recorded for task 2, "12", goes back into the window as sSoot5.
    stage.session.state.Protok_tab[5][2] = QStringLiteral("12");
    // down leaves by page down, and up leaves with neither flag set. Each hands back its own time.
    ports::MatchingOutcome down;
    down.AnsSootPageDown = true;
    down.time = 100;
    ports::MatchingOutcome up;
    up.time = 90;
    stage.f.windows.matchingOutcomes = {down, up};

    stage.show(2);
    // Leaving by page down moves on to task 3 without marking task 2 answered.
    QCOMPARE(stage.session.state.nt, 3);
    QCOMPARE(stage.session.view.Label1.caption, QStringLiteral("Третий"));
    QCOMPARE(stage.f.windows.matchingInputs[0].sSoot5, QStringLiteral("12"));
    QVERIFY(!stage.session.state.Otv_flag[2]);

    // Showing task 2 again consumes the next outcome. Its plain leave goes back to task 1 and
    // hands back 90 as the time.
    stage.show(2);
    QCOMPARE(stage.session.state.nt, 1);
    QCOMPARE(stage.session.model.header.time, 90.0f);
}

void TstPresentation::matchingWindowReopenedWithoutNesting() {
    // The only task left is a matching task: leaving its window by "<" or ">"
    // opens it again, as often as the person leaves it, until the window's
    // timer ends the time and scores the lines (none).
    TaskStage stage;
    stage.load(TestFileBuilder().matching(QStringLiteral("Сопоставьте"), QStringLiteral("a;b"),
                                          QStringLiteral("x;y"), QStringLiteral("11;22")));
    // The test has two units of time, and every queued outcome hands back that same 2.
    stage.session.model.header.time = 2;
    ports::MatchingOutcome down;
    down.AnsSootPageDown = true;
    down.time = 2;
    ports::MatchingOutcome up;
    up.time = 2;
    // 20000 quick leaves make the reopening loop long. The two matchingFrames values must still be
    // equal once all of them are done.
    const int leftQuickly = 20000;
    for (int n = 0; n < leftQuickly; ++n)
        stage.f.windows.matchingOutcomes.push_back(n % 2 == 0 ? down : up);

    stage.show(1);
    // Then four openings of one timer tick each use up the two seconds.
    QCOMPARE(stage.f.windows.matchingInputs.size(), leftQuickly + 4);
    QCOMPARE(stage.f.windows.matchingFrames.first, stage.f.windows.matchingFrames.second);
    const auto& state = stage.session.state;
    // The window's timer ends the task: task 1 is marked answered with Sum_otv 0 and no time left,
    // and Frame1 is visible again.
    QCOMPARE(state.nt, 1);
    QVERIFY(state.Otv_flag[1]);
    QVERIFY(state.Soot_OK);
    QCOMPARE(state.Sum_otv, 0.0f);
    QCOMPARE(stage.session.model.header.time, 0.0f);
    QVERIFY(stage.session.view.Frame1.visible);
}

void TstPresentation::matchingWindowsTakeTurns() {
    TaskStage stage;
    const QString left = QStringLiteral("a;b"), right = QStringLiteral("x;y");
    stage.load(TestFileBuilder()
                   .matching(QStringLiteral("Первое"), left, right, QStringLiteral("11;22"))
                   .matching(QStringLiteral("Второе"), left, right, QStringLiteral("11;22")));
    ports::MatchingOutcome down;
    down.AnsSootPageDown = true;
    ports::MatchingOutcome up;
    ports::MatchingOutcome answer;
    answer.AnsSoot = true;
    answer.Soot_OK = true;
    answer.sSoot4 = QStringLiteral("11;22");
    // The outcomes come in turn: leave forward, leave forward, leave back, then answer.
    stage.f.windows.matchingOutcomes = {down, down, up, answer};

    stage.show(1);
    QStringList questions;
    for (const ports::MatchingInput& input : stage.f.windows.matchingInputs)
        questions << input.sSoot1;
    // With two tasks, moving on from the second opens the first and moving back from the first
    // opens the second, so the windows alternate.
    QCOMPARE(questions, QStringList({"Первое", "Второе", "Первое", "Второе"}));
    QCOMPARE(stage.f.windows.matchingFrames.first, stage.f.windows.matchingFrames.second);
    // Task 2, where the answer came back, is the one marked answered, and it stays the shown task.
    QCOMPARE(stage.session.state.nt, 2);
    QVERIFY(stage.session.state.Otv_flag[2]);
    QVERIFY(!stage.session.state.Otv_flag[1]);
    QCOMPARE(stage.session.view.Label1.caption, QStringLiteral("Второе"));
}

// Runs the slots without a GUI application; every check reads recorded view fields rather than
// widgets.
QTEST_GUILESS_MAIN(TstPresentation)
#include "tst_presentation.moc"
