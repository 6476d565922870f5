// What a screen reader is told about the main window, and the keyboard's
// cross-hair on the picture of a points or click task.
#include "core/flow/answering/answer_input.h"
#include "core/view/accessible_texts.h"
#include "core/view/key_codes.h"
#include "core/view/picture_crosshair.h"
#include "task_stage.h"

#include <QtTest>

using namespace kx;
using kx::testing::TaskStage;
using kx::testing::TestFileBuilder;

namespace {

TestFileBuilder pictureTasks() {
    return TestFileBuilder()
        .picturePoints(QStringLiteral("Отметьте"), QStringLiteral("map.gif"),
                       {{QStringLiteral("0,0,10,10"), QStringLiteral("1")}})
        .pictureClick(QStringLiteral("Щёлкните"), QStringLiteral("map.gif"),
                      {{QStringLiteral("0,0,10,10"), QStringLiteral("2")}});
}

// Space at a picture pixel, as the widget hands the cross-hair's place on.
void space(TaskStage& stage, int x, int y) {
    flow::pictureSpacePressed(stage.session, x * stage.session.env.twipsPerPixelX,
                              y * stage.session.env.twipsPerPixelY);
}

} // namespace

class TstAccessibility : public QObject {
    Q_OBJECT

private slots:
    void pointsPictureCountsItsPoints();
    void spaceTakesBackThePointUnderTheCrosshair();
    void clickPictureAnswersOnce();
    void ukrainianTexts();
    void optionPicturesAreNamedByTheirFiles();
    void timeLeftResultBarAndMark();
    void crosshairStaysOnThePicture_data();
    void crosshairStaysOnThePicture();
    void crosshairStartsAgainOnAnotherPicture();
};

void TstAccessibility::pointsPictureCountsItsPoints() {
    TaskStage stage;
    stage.f.pictures.sizes.insert(QStringLiteral("map.gif"), QSize(200, 100));
    stage.load(pictureTasks());
    stage.show(1);
    const auto name = [&stage] { return view::accessibleTexts(stage.session.view).Picture1.name; };
    QCOMPARE(name(), QStringLiteral("рисунок, отмечено точек: 0"));
    QVERIFY(view::accessibleTexts(stage.session.view).Picture1.description.contains(u"Пробел"));
    space(stage, 20, 30);
    space(stage, 60, 30);
    QCOMPARE(name(), QStringLiteral("рисунок, отмечено точек: 2"));
    // Another task's picture only illustrates it: no count.
    stage.show(2);
    QCOMPARE(name(), QStringLiteral("рисунок"));
}

void TstAccessibility::spaceTakesBackThePointUnderTheCrosshair() {
    TaskStage stage;
    stage.f.pictures.sizes.insert(QStringLiteral("map.gif"), QSize(200, 100));
    stage.load(pictureTasks());
    stage.show(1);
    auto& state = stage.session.state;
    auto& koord = stage.session.task.Koord;
    for (int x : {20, 60, 100})
        space(stage, x, 30);
    QCOMPARE(state.i_pic, 3);
    const view::Rect second = stage.session.view.Picture3[1].geometry;
    // Within the first marker's 16 pixels, but not on its centre.
    space(stage, 27, 23);
    QCOMPARE(state.i_pic, 2);
    QCOMPARE(koord[0][0], 60.0f);
    QCOMPARE(koord[0][1], 100.0f);
    QVERIFY(stage.session.view.Picture3[1].visible);
    QVERIFY(!stage.session.view.Picture3[2].visible);
    // The markers move down with their points.
    QVERIFY(stage.session.view.Picture3[0].geometry == second);
    space(stage, 140, 30);
    space(stage, 100, 30); // a middle point
    QCOMPARE(state.i_pic, 2);
    QCOMPARE(koord[0][1], 140.0f);
    // Just beyond a marker is a new point.
    space(stage, 60 + 9, 30);
    QCOMPARE(state.i_pic, 3);
}

void TstAccessibility::clickPictureAnswersOnce() {
    TaskStage stage;
    stage.f.pictures.sizes.insert(QStringLiteral("map.gif"), QSize(200, 100));
    stage.load(pictureTasks());
    stage.show(2);
    QVERIFY(view::accessibleTexts(stage.session.view).Picture1.description.contains(u"ответ"));
    space(stage, 5, 5);
    QCOMPARE(stage.session.state.Sum_ok, 2.0f);
    space(stage, 5, 5); // a second Space is no second answer, as with the mouse
    QCOMPARE(stage.session.state.Sum_ok, 2.0f);
}

void TstAccessibility::ukrainianTexts() {
    TaskStage stage;
    stage.f.pictures.sizes.insert(QStringLiteral("map.gif"), QSize(200, 100));
    stage.load(pictureTasks());
    stage.session.view.language = text::Language::Ukrainian;
    stage.show(1);
    stage.session.view.secondsLeft = 95;
    const view::AccessibleTexts texts = view::accessibleTexts(stage.session.view);
    QCOMPARE(texts.Picture1.name, QStringLiteral("малюнок, позначено точок: 0"));
    QCOMPARE(texts.timeLeft.text.name, QStringLiteral("залишилося часу: 95 c"));
    view::PictureCrosshair crosshair;
    crosshair.reset(200, 100);
    QCOMPARE(crosshair.positionText(text::Language::Ukrainian),
             QStringLiteral("приціл: x 100, y 50"));
}

void TstAccessibility::optionPicturesAreNamedByTheirFiles() {
    view::MainWindowView v = view::designView();
    v.Picture2[0].picture = QStringLiteral("/tests/geo/paris.map.gif");
    v.Opt[0].visible = true;
    v.Ch[0].visible = false;
    v.Picture2[1].picture = QStringLiteral("/tests/geo/rome.gif");
    v.Ch[1].visible = true;
    v.Ch[1].caption = QStringLiteral("1:  "); // ordered first
    v.Ch[2].caption = QStringLiteral("Берлин");
    const view::AccessibleTexts texts = view::accessibleTexts(v);
    QCOMPARE(texts.Picture2[0].name, QStringLiteral("paris.map"));
    QCOMPARE(texts.Picture2[0].description, QStringLiteral("рисунок варианта ответа"));
    QCOMPARE(texts.optionNames[0], QStringLiteral("paris.map"));
    QCOMPARE(texts.optionNames[1], QStringLiteral("1: rome"));
    // A text option is read by its own caption.
    QVERIFY(texts.optionNames[2].isEmpty());
    QVERIFY(texts.Picture2[2].name.isEmpty());
}

void TstAccessibility::timeLeftResultBarAndMark() {
    view::MainWindowView v = view::designView();
    QCOMPARE(view::accessibleTexts(v).timeLeft, view::AccessibleValue{});
    v.secondsLeft = 57;
    v.panel(3).toolTip = QStringLiteral("Оставшееся время");
    v.Shape[0].visible = true;
    v.Shape[0].geometry.width = 400;
    v.Shape[2].geometry.width = 100; // right
    v.Shape[1].geometry.width = 150; // wrong
    v.Label2.visible = true;
    v.Label2.caption = QStringLiteral("4.5");
    const view::AccessibleTexts texts = view::accessibleTexts(v);
    QCOMPARE(texts.timeLeft.text.name, QStringLiteral("осталось времени: 57 c"));
    QCOMPARE(texts.timeLeft.text.description, QStringLiteral("Оставшееся время"));
    QCOMPARE(texts.timeLeft.value, 57.0);
    QCOMPARE(texts.resultBar.value, 63.0); // 250 of 400, rounded
    QCOMPARE(texts.resultBar.text.name, QStringLiteral("выполнено теста: 63 %"));
    QCOMPARE(texts.mark.name, QStringLiteral("оценка: 4.5"));
    v.Shape[0].geometry.width = 0; // a bar with no width reads nothing, never a division by 0
    v.Label2.visible = false;
    QCOMPARE(view::accessibleTexts(v).resultBar, view::AccessibleValue{});
    QVERIFY(view::accessibleTexts(v).mark.name.isEmpty());
}

void TstAccessibility::crosshairStaysOnThePicture_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("times");
    QTest::addColumn<QPoint>("at");
    // A picture of 30 by 20 pixels: the cross-hair starts at 15, 10.
    QTest::newRow("one step right") << view::keys::Right << false << 1 << QPoint(16, 10);
    QTest::newRow("one step left") << view::keys::Left << false << 1 << QPoint(14, 10);
    QTest::newRow("large step up") << view::keys::Up << true << 1 << QPoint(15, 0);
    QTest::newRow("held at the right edge") << view::keys::Right << true << 3 << QPoint(29, 10);
    QTest::newRow("held at the left edge") << view::keys::Left << false << 40 << QPoint(0, 10);
    QTest::newRow("large steps down") << view::keys::Down << true << 5 << QPoint(15, 19);
    QTest::newRow("another key moves nothing")
        << view::keys::PageDown << false << 1 << QPoint(15, 10);
}

void TstAccessibility::crosshairStaysOnThePicture() {
    QFETCH(int, key);
    QFETCH(bool, large);
    QFETCH(int, times);
    QFETCH(QPoint, at);
    view::PictureCrosshair crosshair;
    crosshair.follow(QStringLiteral("map.gif"), 30, 20);
    const bool arrow = key >= view::keys::Left && key <= view::keys::Down;
    for (int i = 0; i < times; ++i)
        QCOMPARE(crosshair.pressArrow(key, large), arrow);
    QCOMPARE(QPoint(crosshair.x(), crosshair.y()), at);
    QCOMPARE(crosshair.positionText(text::Language::Russian),
             QStringLiteral("прицел: x %1, y %2").arg(at.x()).arg(at.y()));
}

// The cross-hair keeps its place while the same picture is shown at the same
// size, and starts again in the middle of another picture, of the same one at
// another size, or of the same one shown again after a task without it.
void TstAccessibility::crosshairStartsAgainOnAnotherPicture() {
    view::PictureCrosshair crosshair;
    bool everyPressMoved = true;
    // Where it starts on the picture; then one step to the right.
    const auto movedOnce = [&](const QString& picture, int width, int height) {
        crosshair.follow(picture, width, height);
        const QPoint at(crosshair.x(), crosshair.y());
        everyPressMoved = crosshair.pressArrow(view::keys::Right, false) && everyPressMoved;
        return at;
    };
    QCOMPARE(movedOnce(QStringLiteral("map.gif"), 30, 20), QPoint(15, 10));
    QCOMPARE(movedOnce(QStringLiteral("map.gif"), 30, 20), QPoint(16, 10));
    QCOMPARE(movedOnce(QStringLiteral("map.gif"), 40, 20), QPoint(20, 10));
    QCOMPARE(movedOnce(QStringLiteral("river.gif"), 40, 20), QPoint(20, 10));
    crosshair.follow(QString(), 40, 20);
    QCOMPARE(movedOnce(QStringLiteral("river.gif"), 40, 20), QPoint(20, 10));
    QVERIFY(everyPressMoved);
}

QTEST_GUILESS_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
