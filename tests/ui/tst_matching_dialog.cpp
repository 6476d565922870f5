// The matching window on the screen: lines drawn with the mouse and the
// keyboard reach the model, and the window closes with its outcome.
#include "fixed_random.h"
#include "ui/matching_dialog.h"
#include "ui/qt_text_measure.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kx::view;
using kx::ui::MatchingDialog;

namespace {

// Builds the input for a small matching task and the MatchingWindow model over it. The model sits
// on the heap so a MatchingDialog can hold on to it while the struct lives. The sSoot2 and sSoot3
// item lists are separated by ';'.
struct SmallTask {
    kx::ports::MatchingInput input;
    std::unique_ptr<MatchingWindow> model;

    // Utoch is passed through unchanged. A non-empty folder also replaces the first sSoot2 item
    // with "flag.bmp", so the model looks for that picture under FilenamePath.
    explicit SmallTask(bool Utoch = false, const QString& folder = QString()) {
        input.sSoot1 = QStringLiteral("Соотнесите столицы и страны");
        input.sSoot2 = QStringLiteral("Москва;Киев");
        input.sSoot3 = QStringLiteral("Украина;Россия");
        // After both correct lines are drawn, outcome().sSoot4 is expected to equal this same
        // string, with Sum_otv equal to Max_otv.
        input.sSoot4 = QStringLiteral("12;21");
        input.Max_otv = 4.0f;
        input.Utoch = Utoch;
        input.time = 600.0f;
        input.caption = QStringLiteral("Задание 1 из 3");
        input.FilenamePath = folder;
        if (!folder.isEmpty())
            input.sSoot2 = QStringLiteral("flag.bmp;Киев");
        // A random source that always yields 0.0, so the model lays the items out the same way on
        // every run.
        kx::testing::FixedRandom random(0.0);
        const kx::ui::QtTextMeasure measure;
        // The model measures pictures through the dialog's own pictureSizeInTwips.
        model = std::make_unique<MatchingWindow>(input, random, measure,
                                                 &MatchingDialog::pictureSizeInTwips);
    }
};

// Returns the geometry of label lb<n>, or an empty QRect if there is none. The drags use these
// rectangles directly as positions on the surface.
QRect labelRect(const MatchingDialog& dialog, int n) {
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lb%1").arg(n));
    return label ? label->geometry() : QRect();
}

QWidget* surfaceOf(const MatchingDialog& dialog) {
    return dialog.findChild<QWidget*>(QStringLiteral("surface"));
}

// Shows the window and waits until it takes the keyboard.
[[nodiscard]] bool shownActive(MatchingDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// A move to the midpoint between press and release makes the surface see a drag rather than a
// click.
void drag(QWidget* surface, QPoint from, QPoint to) {
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(surface, (from + to) / 2);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
}

} // namespace

class TestMatchingDialog : public QObject {
    Q_OBJECT

private slots:
    void drawsLinesWithTheMouseAndScores();
    void keyboardDrawsAndPageDownLeaves();
    void surfaceTextsAreSetOnlyWhenTheyChange();
    void windowAsDesigned();
    void pictureItemShowsThePicture();
};

void TestMatchingDialog::drawsLinesWithTheMouseAndScores() {
    SmallTask task;
    MatchingDialog dialog(*task.model);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget* surface = surfaceOf(dialog);
    QVERIFY(surface);

    // From just right of Москва to just left of Россия.
    const QRect moscow = labelRect(dialog, 1);
    // lb7 and lb8 are used as the right-hand items Украина and Россия.
    const QRect russia = labelRect(dialog, 8);
    drag(surface, {moscow.right() + 3, moscow.center().y()},
         {russia.left() - 3, russia.center().y()});
    // One line drawn: nLine() is 0 here and 1 after the second line, so it counts lines from 0.
    QCOMPARE(task.model->nLine(), 0);

    // A press on the label of Киев starts the line beside it.
    const QRect kyiv = labelRect(dialog, 2);
    const QRect ukraine = labelRect(dialog, 7);
    // The press lands inside the label, not in the gap beside it, and still starts a line.
    drag(surface, kyiv.center(), {ukraine.left() + 5, ukraine.center().y()});
    QCOMPARE(task.model->nLine(), 1);

    // Released over the question: no line.
    drag(surface, moscow.center(), labelRect(dialog, 0).center());
    // A release on lb0 adds nothing, so nLine() stays at 1.
    QCOMPARE(task.model->nLine(), 1);

    // OK accepts the dialog and closes it. The model's outcome then holds the drawn pairs.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ComOK")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const kx::ports::MatchingOutcome& out = task.model->outcome();
    QVERIFY(out.AnsSoot);
    QCOMPARE(out.sSoot4, QStringLiteral("12;21"));
    QCOMPARE(out.Sum_otv, 4.0f);
    // constr_ovt lists each pair as "left - right", joined by ", ".
    QCOMPARE(out.constr_ovt, QStringLiteral("Москва - Россия, Киев - Украина"));
}

void TestMatchingDialog::keyboardDrawsAndPageDownLeaves() {
    SmallTask task;
    MatchingDialog dialog(*task.model);
    QVERIFY(shownActive(dialog));
    QWidget* surface = surfaceOf(dialog);
    QVERIFY(surface->hasFocus());

    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Space, Qt::Key_Right, Qt::Key_Space})
        QTest::keyClick(surface, key);
    QCOMPARE(task.model->nLine(), 0);
    // The four keys draw a line from the left anchor of item 1 to the right anchor of item 8, as
    // the model computes them from its layout.
    QCOMPARE(task.model->lines().line(0).start, leftAnchor(task.model->layout().lb, 1));
    QCOMPARE(task.model->lines().line(0).end, rightAnchor(task.model->layout().lb, 8));
    // Escape on the surface does not close the dialog.
    QTest::keyClick(surface, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());

    // Page Down works from the buttons too.
    auto* ComOK = dialog.findChild<QPushButton*>(QStringLiteral("ComOK"));
    ComOK->setFocus();
    QTest::keyClick(ComOK, Qt::Key_PageDown);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!task.model->outcome().AnsSoot);
    // Leaving with Page Down sets AnsSootPageDown and leaves AnsSoot false, unlike leaving with
    // OK.
    QVERIFY(task.model->outcome().AnsSootPageDown);
}

void TestMatchingDialog::surfaceTextsAreSetOnlyWhenTheyChange() {
    SmallTask task;
    MatchingDialog dialog(*task.model);
    QVERIFY(shownActive(dialog));
    QWidget* surface = surfaceOf(dialog);
    // Set behind the window's back: a tick of the timer changes neither text,
    // so neither is set again.
    const QString untouched = QStringLiteral("untouched");
    surface->setAccessibleName(untouched);
    surface->setAccessibleDescription(untouched);
    // The wait lasts until the model's time has dropped below its start, which shows a timer tick
    // has run.
    QTRY_VERIFY(task.model->time() < task.input.time);
    QCOMPARE(surface->accessibleName(), untouched);
    QCOMPARE(surface->accessibleDescription(), untouched);

    // Drawing a line changes both texts, so they are set again and the marker goes away.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Space, Qt::Key_Right, Qt::Key_Space})
        QTest::keyClick(surface, key);
    QVERIFY(surface->accessibleName().contains(u"Россия"));
    QVERIFY2(surface->accessibleDescription().contains(u"Москва") &&
                 surface->accessibleDescription().contains(u"Россия"),
             qPrintable(surface->accessibleDescription()));
}

void TestMatchingDialog::windowAsDesigned() {
    SmallTask task(true);
    MatchingDialog dialog(*task.model);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Задание 1 из 3"));
    // Equal minimum and maximum sizes make the window's size fixed.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.windowFlags().testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(224, 224, 224));

    const auto* kyiv = dialog.findChild<QLabel*>(QStringLiteral("lb2"));
    QCOMPARE(kyiv->text(), QStringLiteral("Киев"));
    QVERIFY(kyiv->isVisible());
    // lb3 exists but is hidden.
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("lb3"))->isVisible());
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("ComPrev"))->isVisible());
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("ComNext"))->isVisible());
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("ComNo"))->toolTip(),
             QStringLiteral("Переопределить линии"));

    // Neither Escape nor Page Down closes it while refinement tasks are asked.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(surfaceOf(dialog), Qt::Key_PageDown);
    QVERIFY(dialog.isVisible());
    // Besides staying visible, the model does not record a close.
    QVERIFY(!task.model->closed());
}

// Writes a 30×20 red BMP into a temporary folder. The folder, with a trailing '/', becomes
// FilenamePath, so the first item is read as a picture.
void TestMatchingDialog::pictureItemShowsThePicture() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(folder.filePath(QStringLiteral("flag.bmp")), "BMP"));

    SmallTask task(false, folder.path() + u'/');
    const MatchingItem& flag = task.model->lb(1);
    QVERIFY(flag.pictureVisible);
    // 1440 twips per inch at 96 dots per inch gives 15 twips per pixel, so 30 pixels are 450
    // twips.
    QCOMPARE(flag.picture.width, 30 * 15); // 96 dots per inch offscreen
    // The item keeps the file name as its text.
    QCOMPARE(flag.lb_txt, QStringLiteral("flag.bmp"));

    MatchingDialog dialog(*task.model);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto* picture = dialog.findChild<QLabel*>(QStringLiteral("Picture1_1"));
    QVERIFY(picture && picture->isVisible());
    // Right-aligned in the left column, whose edge is at 4120 twips.
    QCOMPARE(picture->geometry().size(), QSize(30, 20));
    // The right edge 4120 twips / 15 ≈ 274.7, which is 275 pixels.
    QCOMPARE(picture->geometry().left() + picture->width(), 275);
    QCOMPARE(picture->pixmap().size(), QSize(30, 20));
}

QTEST_MAIN(TestMatchingDialog)
#include "tst_matching_dialog.moc"
