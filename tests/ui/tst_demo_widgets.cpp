// The demo test answered through the main window's widgets offscreen: the
// real window over the real session, opened from the command line, every
// task type's controls drawn and used with the mouse and the keyboard, the
// clock ticked by hand, to the result message.
#include "demo_test.h"
#include "demo_windows.h"
#include "session_fixture.h"

#include "core/flow/session/test_session.h"
#include "core/shell/startup.h"
#include "platform/qt_pictures.h"
#include "ui/main_window.h"
#include "ui/qt_text_measure.h"
#include "ui/startup_inputs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <memory>

using namespace kx;
using namespace kx::testing;

namespace {

// Typed key by key, Cyrillic letters included (keyClicks takes Latin-1 only).
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // The key code is the upper-case letter's code point, while the event text keeps the typed
        // character. For 'a', the key is Qt::Key_A (0x41) and the text is "a".
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

// Option buttons and check boxes take clicks on their mark.
QPoint onMark(const QWidget* widget) {
    // The point lies 6 px in from the left edge at mid-height. For a 20 px high control that is
    // (6, 10).
    return {6, widget->height() / 2};
}

} // namespace

class TestDemoWidgets : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void demoAnsweredThroughWidgetsReachesResult();

private:
    // The control is looked up by object name among all of the window's descendants. A missing
    // name calls qFatal, which ends the whole run rather than failing one check.
    template <typename T> T* child(const QString& name) const {
        auto* widget = window->findChild<T*>(name);
        if (widget == nullptr)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    // ("Opt", 2) gives "Opt(2)", the name under which the window's indexed controls are found.
    static QString indexed(const char* name, int i) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    }
    // The 300 ms clock, run by hand.
    void tick();
    void pressOk();
    void answer(const DemoAnswer& a);
    void checkChoiceControls(DemoTask task);
    void checkPictureControls();

    const ui::TwipsScale scale{96, 96};
    std::unique_ptr<SessionFixture> f;
    std::unique_ptr<ui::QtTextMeasure> measure;
    platform::QtPictures pictures;
    std::unique_ptr<DemoModalWindows> windows;
    std::unique_ptr<flow::TestSession> session;
    std::unique_ptr<ui::MainWindow> window;
};

void TestDemoWidgets::init() {
    f = std::make_unique<SessionFixture>();
    // The demo files are copied into the fixture's temporary folder, so the session works on its
    // own copy.
    copyDemo(QStringLiteral(KONTROLIX_BINARY_DIR "/examples/demo/"), f->testDir.path());
    measure = std::make_unique<ui::QtTextMeasure>(scale);
    windows = std::make_unique<DemoModalWindows>(f->random, *measure, pictures);

    const QString testPath = f->testDir.filePath(QStringLiteral("demo.ktx"));
    auto inputs = ui::gatherStartupInputs(f->session.env.programFolder, testPath, f->keyboard,
                                          QGuiApplication::primaryScreen());
    // The regional settings are set to Russian, so the run does not hang on the machine's own
    // locale.
    inputs.regional = QLocale(QLocale::Russian, QLocale::Russia);
    // The session gets a copy of the fixture's environment. Its screen and twips-per-pixel come
    // from the same scale that the text measure and the window use.
    flow::Environment environment = f->session.env;
    environment.screen = inputs.screen;
    environment.twipsPerPixelX = scale.twipsPerPixelX();
    environment.twipsPerPixelY = scale.twipsPerPixelY();
    session = std::make_unique<flow::TestSession>(
        flow::SessionPorts{f->dialogs, f->clock, f->random, f->keyboard, *measure, pictures,
                           f->media, f->tones, f->help, *windows, f->dictionaries,
                           f->spellingWindow, f->shell, f->about, f->workbooks, f->printer},
        environment, shell::Form_Load(inputs));
    window = std::make_unique<ui::MainWindow>(*session, scale);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Objects are released in the reverse of their creation. The window holds the session, and the
// session holds the text measure, the modal windows and the fixture's ports, so each goes before
// what it uses.
void TestDemoWidgets::cleanup() {
    window.reset();
    session.reset();
    windows.reset();
    measure.reset();
    f.reset();
}

// The fake clock moves forward before the session ticks, so the tick sees 300 ms pass; rendering
// then brings the widgets up to date.
void TestDemoWidgets::tick() {
    f->clock.moment = f->clock.moment.addMSecs(300);
    session->tick();
    window->render();
}

// A failed QVERIFY here returns only from this helper. Callers check QTest::currentTestFailed() to
// stop.
void TestDemoWidgets::pressOk() {
    auto* ok = child<QPushButton>(QStringLiteral("Command1"));
    QVERIFY(ok->isVisible());
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
}

void TestDemoWidgets::checkChoiceControls(DemoTask task) {
    int radios = 0;
    int boxes = 0;
    int pictureOptions = 0;
    // Visible controls are counted over all optionCount slots. The per-task counts below then fix
    // how many of each kind a task shows; any other task must show neither option buttons nor
    // check boxes.
    for (int i = 0; i < view::optionCount; ++i) {
        radios += child<QRadioButton>(indexed("Opt", i))->isVisible() ? 1 : 0;
        boxes += child<QCheckBox>(indexed("Ch", i))->isVisible() ? 1 : 0;
        pictureOptions += child<QLabel>(indexed("Picture2", i))->isVisible() ? 1 : 0;
    }
    switch (task) {
    case DemoTask::FlagPicture:
        QCOMPARE(radios, 2);
        QCOMPARE(pictureOptions, 2);
        break;
    case DemoTask::Multiplication:
        QCOMPARE(radios, 4);
        QCOMPARE(pictureOptions, 0);
        break;
    case DemoTask::Primes:
        QCOMPARE(boxes, 5);
        break;
    case DemoTask::Planets:
        QCOMPARE(boxes, 4);
        break;
    default:
        QCOMPARE(radios + boxes, 0);
    }
    // Only the Capital and Beeps tasks show the text field.
    const bool typed = task == DemoTask::Capital || task == DemoTask::Beeps;
    QCOMPARE(child<QLineEdit>(QStringLiteral("Text1"))->isVisible(), typed);
}

void TestDemoWidgets::checkPictureControls() {
    auto* picture = child<QLabel>(QStringLiteral("Picture1"));
    QVERIFY(picture->isVisible());
    QCOMPARE(picture->pixmap().size(), QSize(400, 300));
}

void TestDemoWidgets::answer(const DemoAnswer& a) {
    switch (a.control) {
    case DemoControl::Option: {
        // An option drawn as a picture is chosen by clicking its picture. Either way, the matching
        // option button must end up checked.
        auto* picture = child<QLabel>(indexed("Picture2", a.indices[0]));
        auto* option = child<QRadioButton>(indexed("Opt", a.indices[0]));
        if (picture->isVisible())
            QTest::mouseClick(picture, Qt::LeftButton);
        else
            QTest::mouseClick(option, Qt::LeftButton, {}, onMark(option));
        QVERIFY(option->isChecked());
        pressOk();
        break;
    }
    case DemoControl::CheckBox:
        for (int i : a.indices) {
            auto* box = child<QCheckBox>(indexed("Ch", i));
            QTest::mouseClick(box, Qt::LeftButton, {}, onMark(box));
            QVERIFY(box->isChecked());
        }
        // For the planets, the first box to be checked must be numbered "1:  ".
        if (a.task == DemoTask::Planets) {
            QVERIFY(child<QCheckBox>(indexed("Ch", a.indices[0]))->text().startsWith(u"1:  "));
        }
        pressOk();
        break;
    case DemoControl::Text: {
        auto* box = child<QLineEdit>(QStringLiteral("Text1"));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->text().isEmpty()); // the prompt goes at the click
        typeText(box, a.text);
        QCOMPARE(session->view().Text1.caption, a.text);
        tick(); // the clock enables OK once the box holds an answer
        pressOk();
        break;
    }
    case DemoControl::Points: {
        checkPictureControls();
        auto* picture = child<QLabel>(QStringLiteral("Picture1"));
        // Each point is in the picture's own coordinates. The i-th click must leave the marker
        // Picture3(i) visible.
        for (const QPoint& p : a.points)
            QTest::mouseClick(picture, Qt::LeftButton, {}, p);
        for (int i = 0; i < a.points.size(); ++i)
            QVERIFY(child<QLabel>(indexed("Picture3", i))->isVisible());
        pressOk();
        break;
    }
    // A single click on the picture answers the task, so OK is not pressed.
    case DemoControl::Click:
        checkPictureControls();
        QTest::mouseClick(child<QLabel>(QStringLiteral("Picture1")), Qt::LeftButton, {},
                          a.points[0]);
        break;
    case DemoControl::Matching:
        break; // answered in its window while the task was shown
    }
}

void TestDemoWidgets::demoAnsweredThroughWidgetsReachesResult() {
    // The primes wrong: at most 75 % remain, "Хорошо" is certain only once
    // every task is answered, and a mistake brings the result message.
    const auto rightFor = [](DemoTask task) { return task != DemoTask::Primes; };
    // The modal matching window will draw the right pairs.
    windows->pairsToDraw = demoMatchingPairs(true);

    // The information screen; the result's offer to repeat is declined.
    f->dialogs.expect({ports::Answer::Ok, ports::Answer::No});
    // As the program does once its window is up.
    session->start();
    // One tick after start must show exactly one dialog, the information screen, with the first
    // task already in the frame.
    window->render();
    tick();
    QCOMPARE(f->dialogs.shown.size(), 1);
    QCOMPARE(f->dialogs.shown[0].title, QStringLiteral("Сведения о тесте"));
    QVERIFY(child<QFrame>(QStringLiteral("Frame1"))->isVisible());
    QVERIFY2(window->windowTitle().contains(QStringLiteral("задание 1 из")),
             qPrintable(window->windowTitle()));

    QList<DemoTask> answered;
    // The guard allows three passes per task, so a task that never advances ends the loop instead
    // of hanging. The loop also stops once the session closes the test.
    for (int guard = 0; guard < 3 * demoTaskCount && session->context().state.data_open; ++guard) {
        const std::optional<DemoTask> task = demoTaskShown(session->context());
        // The matching task is answered in its window while a tick shows it.
        if (task && task != DemoTask::Capitals) {
            QVERIFY2(child<QLabel>(QStringLiteral("Label1"))->text().contains(demoQuestion(*task)),
                     qPrintable(demoQuestion(*task)));
            checkChoiceControls(*task);
            // A check that failed inside a helper only returned from that helper, so the test
            // stops here.
            if (QTest::currentTestFailed())
                return;
            answered.append(*task);
            answer(demoAnswer(session->context(), *task, rightFor(*task)));
            if (QTest::currentTestFailed())
                return;
        }
        // Three ticks (900 ms) pass each round. A new matching outcome during them means the
        // matching task was shown and answered in its window.
        const auto matched = windows->matchingOutcomes.size();
        for (int i = 0; i < 3; ++i)
            tick();
        if (windows->matchingOutcomes.size() > matched)
            answered.append(DemoTask::Capitals);
    }
    // Every task must have been met exactly once before the test closed.
    QCOMPARE(answered.size(), demoTaskCount);
    QVERIFY(!session->context().state.data_open);
    // Every answer but the primes scored in full through the widgets.
    QCOMPARE(session->context().state.Sum_ok, 9.0f);
    QVERIFY(!child<QFrame>(QStringLiteral("Frame1"))->isVisible());
    // The one sound played is the Beeps task's file.
    QCOMPARE(f->media.played.size(), 1);
    QVERIFY(f->media.played[0].path.endsWith(QStringLiteral("beeps.wav")));
    QCOMPARE(windows->matchingOutcomes.size(), 1);
    // A score of 1 means the matching pairs were drawn as right.
    QCOMPARE(windows->matchingOutcomes[0].Sum_otv, 1.0f);
    // With one task answered wrong, no congratulations are shown.
    QVERIFY(windows->congratulations.isEmpty());

    // The last dialog is the result. It offers a repeat with Yes and No, and the scripted No
    // leaves povtor at 0.
    const ports::Message& result = f->dialogs.shown.last();
    QCOMPARE(result.title, QStringLiteral("Хорошо  Тема: Демонстрационный тест"));
    QVERIFY(result.text.contains(QStringLiteral("Правильных ответов 75%")));
    QCOMPARE(result.buttons, ports::Buttons::YesNo);
    QCOMPARE(session->context().state.povtor, 0); // the offer was declined
    // Once the test is over, the window's title drops the task counter and shows the program's
    // name.
    QCOMPARE(window->windowTitle(), QStringLiteral("Контроликс"));
}

QTEST_MAIN(TestDemoWidgets)
#include "tst_demo_widgets.moc"
