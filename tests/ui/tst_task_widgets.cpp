// The main window's task controls offscreen, over a fake session: what the
// view shows is drawn, and every click, key, edit and timer tick reaches the
// session before the window is drawn again.
#include "core/shell/main_window_session.h"
#include "core/shell/window_layout.h"
#include "platform/qt_pictures.h"
#include "ui/app_style.h"
#include "ui/main_window.h"
#include "ui/media_module.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QVideoWidget>
#include <QtTest>
#include <memory>

using namespace kx;

namespace {

// Records every forwarded call and changes the view the way a session would
// for the controls under test.
class FakeSession final : public shell::MainWindowSession {
public:
    // Starts from the design view laid out for the given screen, with Frame1 shown, as a real
    // session would have it before a task.
    FakeSession() {
        v = view::designView();
        shell::layOutWindow(v, shell::ScreenFacts{19200, 12000, 300, 400});
        v.Frame1.visible = true;
    }

    // Public so tests edit the view directly and then call window->render() to have it drawn.
    view::MainWindowView v;
    // One entry per forwarded call, in arrival order; tests compare the whole list.
    QStringList calls;
    // When false, optionClicked records the click but leaves the view unchanged, so the next
    // drawing must undo the button's own check.
    bool honourClicks = true;
    int countUpTicks = 0;
    int countUpTo = 0; // the count-up runs while countUpTicks is below it

    // The window draws from this view alone.
    const view::MainWindowView& view() const override { return v; }
    void okClicked() override { calls << QStringLiteral("ok"); }
    void reportClicked() override { calls << QStringLiteral("report"); }
    void aboutClicked() override {}
    void statusPanelClicked(int) override {}
    void tick() override {}
    // No layout change on resize.
    std::optional<view::Rect> resized() override { return std::nullopt; }

    // Checks only the clicked option; other options keep their state.
    void optionClicked(int i) override {
        calls << QStringLiteral("optionClicked %1").arg(i);
        if (honourClicks)
            v.Opt[static_cast<std::size_t>(i)].checked = true;
    }
    void optionDoubleClicked(int i) override {
        calls << QStringLiteral("optionDoubleClicked %1").arg(i);
    }
    // Toggles and prefixes "1:  " on each click, so a changed caption shows the window redrew from
    // the view.
    void checkBoxClicked(int i) override {
        calls << QStringLiteral("checkBoxClicked %1").arg(i);
        auto& box = v.Ch[static_cast<std::size_t>(i)];
        box.checked = !box.checked;
        box.caption = QStringLiteral("1:  ") + box.caption;
    }
    void optionPictureClicked(int i) override {
        calls << QStringLiteral("optionPictureClicked %1").arg(i);
    }
    void optionPictureDoubleClicked(int i) override {
        calls << QStringLiteral("optionPictureDoubleClicked %1").arg(i);
    }
    void textBoxMouseDown() override { calls << QStringLiteral("textBoxMouseDown"); }
    // The prompt "Введите ответ" is cleared on the first key that is not 16, the code a Shift
    // press arrives with (see typingInTextBox), so Shift alone leaves it in place.
    void textBoxKeyPressed(int key) override {
        calls << QStringLiteral("textBoxKeyPressed %1").arg(key);
        if (key != 16 && v.Text1.caption == u"Введите ответ")
            v.Text1.caption.clear();
    }
    // Stores the whole edited text, so the next drawing keeps what was typed.
    void textBoxEdited(const QString& text) override {
        calls << QStringLiteral("textBoxEdited ") + text;
        v.Text1.caption = text;
    }
    void pictureMouseDown(double x, double y) override {
        calls << QStringLiteral("pictureMouseDown %1 %2").arg(x).arg(y);
    }
    // Showing the first green marker counts as one set point in the picture's accessible name.
    void pictureSpacePressed(double x, double y) override {
        calls << QStringLiteral("pictureSpacePressed %1 %2").arg(x).arg(y);
        v.Picture3[0].visible = true; // a point set
    }
    void previousClicked() override { calls << QStringLiteral("previousClicked"); }
    void nextClicked() override { calls << QStringLiteral("nextClicked"); }
    void keyPressed(int key) override { calls << QStringLiteral("keyPressed %1").arg(key); }
    // Each tick shows the tick count in Label2.
    void countUpTick() override {
        ++countUpTicks;
        v.Label2.visible = true;
        v.Label2.caption = QString::number(countUpTicks);
    }
    // With countUpTo left at 0 the session never counts up.
    bool countingUp() const override { return countUpTicks < countUpTo; }
};

// Rows of the image that hold a pixel darker than mid grey (text, marks).
QList<int> darkRows(const QImage& image) {
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// Option buttons and check boxes take clicks on their mark and caption.
QPoint onMark(const QWidget* widget) {
    return {6, widget->height() / 2};
}

} // namespace

class TstTaskWidgets : public QObject {
    Q_OBJECT

private slots:
    // The program's own look: its style draws the push buttons' focus mark.
    void initTestCase() { kx::ui::installAppStyle(); }
    void init();
    void cleanup();
    void singleChoiceShownAndClicked();
    void clickTheSessionRefusesIsUndone();
    void doubleClickOnOptionIsOneClickAndOneDoubleClick();
    void checkBoxClickFollowsSession();
    void optionPictureClicks();
    void pointsOnPictureAnyButton();
    void pictureAtItsOwnSize();
    void crosshairAnswersFromTheKeyboard();
    void timeAndResultAreReadAsValues();
    void aClockTickTouchesOnlyTheTextsThatChanged();
    void markersAreDrawn();
    void typingInTextBox();
    void pageKeys();
    void navigationButtons();
    void focusAndSelection();
    void enterIsOkWhereverTheFocusIs();
    void tabFollowsTheOptionsAsShown();
    void focusMarkOnEveryControl_data();
    void focusMarkOnEveryControl();
    void longOptionsWrapWithTheMarkAtTheFirstLine_data();
    void longOptionsWrapWithTheMarkAtTheFirstLine();
    void countUpTimer();
    void pictureSizesWithoutDecoding();
    void videoPlaysOverPicture1();

private:
    // Stops the whole run, naming the control, rather than handing a null pointer to the test.
    template <typename T> T* child(const QString& name) const {
        auto* widget = window->findChild<T*>(name);
        if (widget == nullptr)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    void showPictureTask();
    // Through the window system, as a person double-clicks: press, release,
    // press, release.
    void doubleClick(QWidget* widget, QPoint at) const {
        // The point is mapped from the widget into the window, since the event goes to the window
        // handle.
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                           widget->mapTo(window.get(), at));
    }

    // Holds the pictures the tests write; it lives as long as the test object, across all tests.
    QTemporaryDir folder;
    std::unique_ptr<FakeSession> session;
    // Made again for each test in init; the window keeps a reference to *session.
    std::unique_ptr<ui::MainWindow> window;
};

void TstTaskWidgets::init() {
    session = std::make_unique<FakeSession>();
    // TwipsScale(96, 96) gives the 15 twips per pixel the tests' worked numbers rely on, e.g. 600
    // by 450 twips drawn as 40 by 30 pixels.
    window = std::make_unique<ui::MainWindow>(*session, ui::TwipsScale(96, 96));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Under a real X server without a window manager the window is not
    // active by itself, and only an active window's controls take the focus.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TstTaskWidgets::cleanup() {
    // The window goes first because it refers to the session.
    window.reset();
    session.reset();
}

// Three options at tops 600, 1000 and 1400 twips; Opt(3) and Ch(0) stay hidden. The click must
// reach the session, which checks the option in the view, and the drawing after it shows the
// check.
void TstTaskWidgets::singleChoiceShownAndClicked() {
    for (std::size_t i = 0; i < 3; ++i) {
        session->v.Opt[i].visible = true;
        session->v.Opt[i].caption = QStringLiteral("Ответ %1").arg(i + 1);
        session->v.Opt[i].geometry.top = 600 + 400 * static_cast<int>(i);
    }
    window->render();
    auto* second = child<QRadioButton>(QStringLiteral("Opt(1)"));
    QVERIFY(second->isVisible());
    QCOMPARE(second->text(), QStringLiteral("Ответ 2"));
    QVERIFY(!child<QRadioButton>(QStringLiteral("Opt(3)"))->isVisible());
    QVERIFY(!child<QCheckBox>(QStringLiteral("Ch(0)"))->isVisible());

    QTest::mouseClick(second, Qt::LeftButton, {}, onMark(second));
    QCOMPARE(session->calls, QStringList{QStringLiteral("optionClicked 1")});
    QVERIFY(second->isChecked());
}

// The radio button would check itself on the click; since the session refuses, the redraw must
// leave it unchecked.
void TstTaskWidgets::clickTheSessionRefusesIsUndone() {
    session->v.Opt[0].visible = true;
    session->honourClicks = false;
    window->render();
    auto* option = child<QRadioButton>(QStringLiteral("Opt(0)"));
    QTest::mouseClick(option, Qt::LeftButton, {}, onMark(option));
    QCOMPARE(session->calls, QStringList{QStringLiteral("optionClicked 0")});
    QVERIFY(!option->isChecked()); // the view is what is drawn
}

// A double click must arrive as exactly one click followed by one double click, with no second
// click.
void TstTaskWidgets::doubleClickOnOptionIsOneClickAndOneDoubleClick() {
    session->v.Opt[2].visible = true;
    window->render();
    auto* option = child<QRadioButton>(QStringLiteral("Opt(2)"));
    doubleClick(option, onMark(option));
    QCOMPARE(session->calls, (QStringList{QStringLiteral("optionClicked 2"),
                                          QStringLiteral("optionDoubleClicked 2")}));
}

// The first click toggles the box and numbers its caption. Once disabled, the box must not forward
// a click, so the list stays at one entry.
void TstTaskWidgets::checkBoxClickFollowsSession() {
    session->v.Ch[0].visible = true;
    session->v.Ch[0].caption = QStringLiteral("Альфа");
    window->render();
    auto* box = child<QCheckBox>(QStringLiteral("Ch(0)"));
    QTest::mouseClick(box, Qt::LeftButton, {}, onMark(box));
    QCOMPARE(session->calls, QStringList{QStringLiteral("checkBoxClicked 0")});
    QVERIFY(box->isChecked());
    QCOMPARE(box->text(), QStringLiteral("1:  Альфа"));
    // A numbered, disabled box takes no click.
    session->v.Ch[0].enabled = false;
    window->render();
    QTest::mouseClick(box, Qt::LeftButton, {}, onMark(box));
    QCOMPARE(session->calls.size(), 1);
}

void TstTaskWidgets::optionPictureClicks() {
    session->v.Picture2[4].visible = true;
    // 3000, 1500, 600, 450 twips are 200, 100, 40 and 30 pixels at 15 twips each; the click lands
    // on the label's centre.
    session->v.Picture2[4].geometry = {3000, 1500, 600, 450};
    window->render();
    auto* picture = child<QLabel>(QStringLiteral("Picture2(4)"));
    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(session->calls, QStringList{QStringLiteral("optionPictureClicked 4")});
    session->calls.clear();
    doubleClick(picture, QPoint(5, 5));
    // As the system reports it: a click, then the double click; the second
    // release is no click.
    QCOMPARE(session->calls, (QStringList{QStringLiteral("optionPictureClicked 4"),
                                          QStringLiteral("optionPictureDoubleClicked 4")}));
}

// Writes a yellow 40 by 30 PNG into the temporary folder and shows it as Picture1.
// Picture1.visible is not set here; callers that need it set it first.
void TstTaskWidgets::showPictureTask() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    const QString path = folder.filePath(QStringLiteral("map.png"));
    QVERIFY(image.save(path));
    session->v.Picture1.picture = path;
    session->v.Picture1.geometry = {240, 600, 600, 450}; // 40 by 30 pixels at 15 twips
    window->render();
}

// Pixels go to the session as twips: (10, 20) becomes 150, 300 and (4, 2) becomes 60, 30, and the
// right button is reported as the left one is.
void TstTaskWidgets::pointsOnPictureAnyButton() {
    showPictureTask();
    auto* picture = child<QLabel>(QStringLiteral("Picture1"));
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(4, 2));
    QCOMPARE(session->calls, (QStringList{QStringLiteral("pictureMouseDown 150 300"),
                                          QStringLiteral("pictureMouseDown 60 30")}));
}

// The crosshair starts at the centre of the 40 by 30 picture, x 20, y 15. Right moves x by one, to
// 21; Shift+Down moves y by ten, to 25; Space reports 21 × 15 = 315 and 25 × 15 = 375 twips. Three
// Shift+Right steps from 21 would pass 40, so x stops at 39.
void TstTaskWidgets::crosshairAnswersFromTheKeyboard() {
    session->v.Picture1.visible = true;
    showPictureTask();
    auto* picture = child<QLabel>(QStringLiteral("Picture1"));
    auto* crosshair = child<QWidget>(QStringLiteral("Picture1.crosshair"));
    // A picture that only illustrates the task takes no keys.
    QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    session->v.pictureInput = view::PictureInput::Points;
    window->render();
    QCOMPARE(picture->focusPolicy(), Qt::TabFocus);
    QVERIFY(!crosshair->isVisible());
    picture->setFocus(Qt::TabFocusReason);
    // Focus changes arrive through events, so the check retries until it holds.
    QTRY_VERIFY(picture->hasFocus());
    QVERIFY(crosshair->isVisible());
    QCOMPARE(picture->accessibleName(), QStringLiteral("рисунок, отмечено точек: 0"));
    QVERIFY2(picture->accessibleDescription().startsWith(u"прицел: x 20, y 15;"),
             qPrintable(picture->accessibleDescription()));
    QTest::keyClick(picture, Qt::Key_Right);
    QTest::keyClick(picture, Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(picture->accessibleDescription().startsWith(u"прицел: x 21, y 25;"));
    QTest::keyClick(picture, Qt::Key_Space);
    // The same twips a click on pixel 21, 25 gives.
    // Shift goes on to the window as any key does; the arrows stop at the picture.
    QCOMPARE(session->calls, (QStringList{QStringLiteral("keyPressed 16"),
                                          QStringLiteral("pictureSpacePressed 315 375")}));
    QCOMPARE(picture->accessibleName(), QStringLiteral("рисунок, отмечено точек: 1"));
    // Held on the picture's last pixel.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(picture, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(picture->accessibleDescription().startsWith(u"прицел: x 39, y 25;"));
    picture->clearFocus();
    QVERIFY(!crosshair->isVisible());
}

// The remaining time is read as the value 95. Progress comes out as 50 %, from Shape(2)'s width of
// 500 against Shape(0)'s 1000. valueOf pairs the accessible name with the current value, or an
// empty QVariant where there is no value interface.
void TstTaskWidgets::timeAndResultAreReadAsValues() {
    auto& v = session->v;
    v.secondsLeft = 95;
    v.Shape[0].visible = true;
    v.Shape[0].geometry.width = 1000;
    v.Shape[2].geometry.width = 500;
    window->render();
    const auto valueOf = [this](const QString& name) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(child<QWidget>(name));
        return std::pair(access->text(QAccessible::Name),
                         access->valueInterface() == nullptr
                             ? QVariant()
                             : access->valueInterface()->currentValue());
    };
    QCOMPARE(valueOf(QStringLiteral("StatusBar1.Panel3")),
             std::pair(QStringLiteral("осталось времени: 95 c"), QVariant(95.0)));
    QCOMPARE(valueOf(QStringLiteral("Shape(0)")),
             std::pair(QStringLiteral("выполнено теста: 50 %"), QVariant(50.0)));
    v.secondsLeft = 94;
    // A clock tick alone must carry the new time into the accessible value, with no render.
    window->clockTick();
    QCOMPARE(valueOf(QStringLiteral("StatusBar1.Panel3")).second, QVariant(94.0));
}

namespace {

// Every accessible value set on a widget, as "object name"; each one set is
// announced to a screen reader.
class ValueSets final : public QObject {
public:
    // Object names in the order their value was set; repeats show as repeated entries.
    QStringList sets;

protected:
    // Counts changes of the dynamic property kxAccessibleValue and lets every event go on by
    // returning false.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "kxAccessibleValue")
            sets << watched->objectName();
        return false;
    }
};

} // namespace

// Two ticks, only the first of which changes anything. The mark's and the bar's names, overwritten
// by hand, must survive, which proves the tick left them alone. Only Panel3 is set, and only once.
void TstTaskWidgets::aClockTickTouchesOnlyTheTextsThatChanged() {
    auto& v = session->v;
    v.secondsLeft = 95;
    v.Shape[0].visible = true;
    v.Shape[0].geometry.width = 1000;
    v.Label2.visible = true;
    v.Label2.caption = QStringLiteral("5");
    window->render();
    auto* mark = child<QLabel>(QStringLiteral("Label2"));
    auto* bar = child<QWidget>(QStringLiteral("Shape(0)"));
    QCOMPARE(mark->accessibleName(), QStringLiteral("оценка: 5"));
    // Set behind the window's back: a text set again on the tick would undo them.
    mark->setAccessibleName(QStringLiteral("untouched"));
    bar->setAccessibleName(QStringLiteral("untouched"));

    ValueSets values;
    qApp->installEventFilter(&values);
    v.secondsLeft = 94;
    window->clockTick();
    window->clockTick(); // nothing changed since
    qApp->removeEventFilter(&values);

    QCOMPARE(mark->accessibleName(), QStringLiteral("untouched"));
    QCOMPARE(bar->accessibleName(), QStringLiteral("untouched"));
    QCOMPARE(child<QWidget>(QStringLiteral("StatusBar1.Panel3"))->accessibleName(),
             QStringLiteral("осталось времени: 94 c"));
    QCOMPARE(values.sets, QStringList{QStringLiteral("StatusBar1.Panel3")});
}

void TstTaskWidgets::pictureAtItsOwnSize() {
    showPictureTask();
    auto* picture = child<QLabel>(QStringLiteral("Picture1"));
    // No scaling: the label takes the image's own 40 by 30 pixels, drawn at the top left.
    QCOMPARE(picture->size(), QSize(40, 30));
    QCOMPARE(picture->pixmap().size(), QSize(40, 30));
    QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

// 1500 twips place the green marker at pixel 100, 100, and 240 twips make it 16 pixels square.
// Picture4(11) keeps its design geometry. The centre pixel 8, 8 tells the green plus from the red
// cross, and the transparent corner shows the marker is not painted on a filled square.
void TstTaskWidgets::markersAreDrawn() {
    session->v.Picture3[0].visible = true;
    session->v.Picture3[0].geometry = {1500, 1500, 240, 240};
    session->v.Picture4[11].visible = true;
    window->render();
    auto* green = child<QLabel>(QStringLiteral("Picture3(0)"));
    auto* red = child<QLabel>(QStringLiteral("Picture4(11)"));
    QVERIFY(green->isVisible() && red->isVisible());
    QCOMPARE(green->pixmap().size(), QSize(16, 16));
    QCOMPARE(green->geometry(), QRect(100, 100, 16, 16));
    const QImage plus = green->pixmap().toImage();
    const QImage cross = red->pixmap().toImage();
    QVERIFY(qGreen(plus.pixel(8, 8)) > 100 && qRed(plus.pixel(8, 8)) < 100);
    QVERIFY(qRed(cross.pixel(8, 8)) > 200);
    QCOMPARE(qAlpha(plus.pixel(0, 0)), 0); // the background shows through
}

// Shift alone must keep the prompt; typing "ab" then replaces it, arriving as key 65 for the first
// letter. The last call is the whole edited text.
void TstTaskWidgets::typingInTextBox() {
    session->v.Text1.visible = true;
    session->v.Text1.caption = QStringLiteral("Введите ответ");
    window->render();
    auto* box = child<QLineEdit>(QStringLiteral("Text1"));
    QCOMPARE(box->text(), QStringLiteral("Введите ответ"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Shift);
    QCOMPARE(box->text(), QStringLiteral("Введите ответ"));
    QTest::keyClicks(box, QStringLiteral("ab"));
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QCOMPARE(session->v.Text1.caption, QStringLiteral("ab"));
    QVERIFY(session->calls.contains(QStringLiteral("textBoxKeyPressed 16")));
    QVERIFY(session->calls.contains(QStringLiteral("textBoxKeyPressed 65")));
    QCOMPARE(session->calls.last(), QStringLiteral("textBoxEdited ab"));
    // Typing in the middle keeps the cursor where it is.
    box->setCursorPosition(1);
    QTest::keyClicks(box, QStringLiteral("x"));
    QCOMPARE(box->text(), QStringLiteral("axb"));
    QCOMPARE(box->cursorPosition(), 2);

    session->calls.clear();
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(session->calls, QStringList{QStringLiteral("textBoxMouseDown")});
}

// From an option, PageDown and PageUp go to the session as keyPressed 34 and 33. From the text box
// only the box's own handler reports them, with no second keyPressed.
void TstTaskWidgets::pageKeys() {
    session->v.Opt[0].visible = true;
    session->v.Text1.visible = true;
    window->render();
    auto* option = child<QRadioButton>(QStringLiteral("Opt(0)"));
    option->setFocus();
    QTest::keyClick(option, Qt::Key_PageDown);
    QTest::keyClick(option, Qt::Key_PageUp);
    QCOMPARE(session->calls,
             (QStringList{QStringLiteral("keyPressed 34"), QStringLiteral("keyPressed 33")}));
    session->calls.clear();
    auto* box = child<QLineEdit>(QStringLiteral("Text1"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_PageDown);
    // The text box's own handler runs the navigation keys; once is enough.
    QCOMPARE(session->calls, QStringList{QStringLiteral("textBoxKeyPressed 34")});
}

void TstTaskWidgets::navigationButtons() {
    session->v.ComPrev.visible = true;
    session->v.ComNext.visible = true;
    // Command3 is hidden so only the two navigation buttons are clicked.
    session->v.Command3.visible = false;
    window->render();
    QTest::mouseClick(child<QPushButton>(QStringLiteral("ComNext")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("ComPrev")), Qt::LeftButton);
    QCOMPARE(session->calls,
             (QStringList{QStringLiteral("nextClicked"), QStringLiteral("previousClicked")}));
}

// A focus request is carried out when focusRequests changes. Selection 0 with length 6 selects
// "Москва". A render with an unchanged counter must leave the focus where the person put it.
void TstTaskWidgets::focusAndSelection() {
    session->v.Text1.visible = true;
    session->v.Text1.caption = QStringLiteral("Москва   (Дан ответ: Масква)");
    session->v.focusControl = QStringLiteral("Text1");
    session->v.Text1SelStart = 0;
    session->v.Text1SelLength = 6;
    ++session->v.focusRequests;
    window->render();
    auto* box = child<QLineEdit>(QStringLiteral("Text1"));
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("Москва"));
    // The request is carried out once: the person may move the focus on.
    child<QPushButton>(QStringLiteral("Command1"))->setFocus();
    window->render();
    QVERIFY(!box->hasFocus());
    session->v.focusControl = QStringLiteral("Command2");
    ++session->v.focusRequests;
    window->render();
    QTRY_VERIFY(child<QPushButton>(QStringLiteral("Command2"))->hasFocus());
}

// Return on Cancel, on ComPrev and on OK itself each reaches the session as ok, once. With OK
// disabled the keypad Enter must reach nothing.
void TstTaskWidgets::enterIsOkWhereverTheFocusIs() {
    auto& v = session->v;
    v.Command1.enabled = true;
    v.Command2.visible = true;
    v.Command2.caption = QStringLiteral("Отмена");
    v.ComPrev.visible = true;
    window->render();
    for (const auto* name : {"Command2", "ComPrev", "Command1"}) {
        auto* focused = child<QPushButton>(QString::fromLatin1(name));
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        session->calls.clear();
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(session->calls, QStringList{QStringLiteral("ok")});
    }
    // OK disabled: Enter does nothing at all.
    v.Command1.enabled = false;
    window->render();
    session->calls.clear();
    QTest::keyClick(child<QPushButton>(QStringLiteral("Command2")), Qt::Key_Enter);
    QVERIFY(session->calls.isEmpty());
}

// Tops 1400, 1000 and 600 put Opt(2) at the top, so Tab must go Opt(2), Opt(1), Opt(0): screen
// order, not stored order.
void TstTaskWidgets::tabFollowsTheOptionsAsShown() {
    // Stored order 0, 1, 2 shown bottom to top.
    for (std::size_t i = 0; i < 3; ++i) {
        session->v.Opt[i].visible = true;
        session->v.Opt[i].caption = QStringLiteral("Ответ %1").arg(i + 1);
        session->v.Opt[i].geometry.top = 1400 - 400 * static_cast<int>(i);
    }
    window->render();
    child<QRadioButton>(QStringLiteral("Opt(2)"))->setFocus();
    for (const auto* next : {"Opt(1)", "Opt(0)"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
}

void TstTaskWidgets::focusMarkOnEveryControl_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The picture option has no caption, so only the focus mark can change its drawing.
    QTest::newRow("picture option, no text") << "Opt(0)" << QString();
    QTest::newRow("option") << "Opt(1)"
                            << "Ответ";
    QTest::newRow("check box") << "Ch(2)"
                               << "Ответ";
    QTest::newRow("cancel button") << "Command2"
                                   << "Отмена";
}

// All four controls are shown with the row's caption, and Opt(1) and Ch(2) share a top of 1600.
// The control is grabbed once without the focus and once with it; the two images must differ.
void TstTaskWidgets::focusMarkOnEveryControl() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    auto& v = session->v;
    for (view::Control* c : {&v.Opt[0], &v.Opt[1], &v.Ch[2], &v.Command2}) {
        c->visible = true;
        c->caption = caption;
    }
    v.Opt[1].geometry.top = v.Ch[2].geometry.top = 1600;
    window->render();
    auto* widget = window->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    child<QPushButton>(QStringLiteral("Command1"))->setFocus();
    QTRY_VERIFY(!widget->hasFocus());
    const QImage without = widget->grab().toImage();
    widget->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(widget->hasFocus());
    const QImage with = widget->grab().toImage();
    QVERIFY(with != without);
}

void TstTaskWidgets::longOptionsWrapWithTheMarkAtTheFirstLine_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("option") << "Opt(0)";
    QTest::newRow("check box") << "Ch(0)";
}

void TstTaskWidgets::longOptionsWrapWithTheMarkAtTheFirstLine() {
    QFETCH(QString, name);
    auto& control = name.startsWith(u"Opt") ? session->v.Opt[0] : session->v.Ch[0];
    control.visible = true;
    control.caption = QStringLiteral("Длинный ответ, который не помещается в одну строку "
                                     "и должен переноситься внутри своей строки списка");
    // 3000 by 1200 twips give 200 by 80 pixels, too narrow for the caption on one line.
    control.geometry.width = 3000;  // 200 pixels
    control.geometry.height = 1200; // 80 pixels: several lines
    window->render();
    auto* widget = window->findChild<QWidget*>(name);
    // A dark row above one line height means the text starts on the first line; one below two line
    // heights means it reaches at least the third.
    const int line = widget->fontMetrics().height();
    const QList<int> rows = darkRows(widget->grab().toImage());
    QVERIFY(!rows.isEmpty());
    // Text from the first line to the third: nothing is cut at the right edge.
    QVERIFY2(rows.first() < line, qPrintable(QString::number(rows.first())));
    QVERIFY2(rows.last() > 2 * line, qPrintable(QString::number(rows.last())));
}

// Timer2 runs only while the session counts up, and stops when it is done.
void TstTaskWidgets::countUpTimer() {
    // Three intervals with countUpTo at 0 must bring no tick. After the render the five ticks have
    // up to 2000 ms, and three more intervals must add none, so the timer stopped.
    QTest::qWait(3 * ui::MainWindow::countUpIntervalMs);
    QCOMPARE(session->countUpTicks, 0);
    session->countUpTo = 5;
    window->render(); // the event that starts the count-up ends with a drawing
    QTRY_COMPARE_WITH_TIMEOUT(session->countUpTicks, 5, 2000);
    // Each tick's mark is drawn.
    auto* mark = child<QLabel>(QStringLiteral("Label2"));
    QCOMPARE(mark->text(), QStringLiteral("5"));
    QVERIFY(mark->isVisible());
    QTest::qWait(3 * ui::MainWindow::countUpIntervalMs);
    QCOMPARE(session->countUpTicks, 5);
}

void TstTaskWidgets::pictureSizesWithoutDecoding() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The .gif file holds PNG data, so the size must come from the content rather than the name.
    // Text in a .jpg, a missing file and a folder each give no size.
    QVERIFY(image.save(folder.filePath(QStringLiteral("a.gif")), "PNG"));
    QVERIFY(image.save(folder.filePath(QStringLiteral("b.bmp"))));
    QFile text(folder.filePath(QStringLiteral("c.jpg")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no picture here");
    text.close();
    const platform::QtPictures pictures;
    QCOMPARE(pictures.pixelSize(folder.filePath(QStringLiteral("a.gif"))), QSize(40, 30));
    QCOMPARE(pictures.pixelSize(folder.filePath(QStringLiteral("b.bmp"))), QSize(40, 30));
    QCOMPARE(pictures.pixelSize(folder.filePath(QStringLiteral("c.jpg"))), std::nullopt);
    QCOMPARE(pictures.pixelSize(folder.filePath(QStringLiteral("none.gif"))), std::nullopt);
    QCOMPARE(pictures.pixelSize(folder.path()), std::nullopt);
}

// LazyMedia asks the window for its video host only when a video plays. A sound creates no video
// widget, even for a missing file. The video widget sits inside Picture1 at its full size, follows
// a later resize to 64 by 48, and is hidden by close; a following sound leaves it hidden.
void TstTaskWidgets::videoPlaysOverPicture1() {
    showPictureTask();
    // The video widget is made when the first video plays, not before.
    QCOMPARE(window->findChild<QVideoWidget*>(), nullptr);
    // The program's media port: it loads the media library on the first play.
    ui::LazyMedia media;
    media.setVideoHost([this] { return window->videoHost(); });
    media.play(folder.filePath(QStringLiteral("missing.wav")), false);
    QCOMPARE(window->findChild<QVideoWidget*>(), nullptr); // sound needs none
    media.close();
    media.play(folder.filePath(QStringLiteral("missing.avi")), true);
    auto* video = window->findChild<QVideoWidget*>();
    QVERIFY(video != nullptr);
    QCOMPARE(video->parentWidget(), child<QLabel>(QStringLiteral("Picture1")));
    QCOMPARE(video->geometry(), QRect(0, 0, 40, 30));
    QVERIFY(video->isVisible());
    // The next task's picture has another size: the video still covers it.
    child<QLabel>(QStringLiteral("Picture1"))->resize(64, 48);
    QCOMPARE(video->geometry(), QRect(0, 0, 64, 48));
    media.close();
    QVERIFY(!video->isVisible());
    media.play(folder.filePath(QStringLiteral("missing.wav")), false);
    QVERIFY(!video->isVisible()); // sound leaves the picture as it is
    media.close();
}

QTEST_MAIN(TstTaskWidgets)
#include "tst_task_widgets.moc"
