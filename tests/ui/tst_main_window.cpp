// The main window offscreen: what start-up shows, the layout indicator kept
// current by the clock and switched by a click, and the Qt dialogs in the
// program's language.
#include "core/flow/session/test_session.h"
#include "platform/qt_translations.h"
#include "session_fixture.h"
#include "ui/file_filter.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/startup_inputs.h"

#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>

using namespace kx;

// Each slot gets a window of its own: init builds the fixture, the session and the window again
// before every test function (and before every data row), and cleanup tears them down after it, so
// a click or a layout change in one slot never reaches the next.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsIdle();
    void onlyOkReportAboutVisible();
    void statusPanels();
    void clockKeepsLayoutCurrent();
    void panelChangeRepaintsThePanelOnly();
    void layoutPanelClickSwitches();
    void fileFilter_data();
    void fileFilter();
    void messageBoxShowsExactTexts();
    void standardButtonsSpeakTheProgramsLanguage_data();
    void standardButtonsSpeakTheProgramsLanguage();

private:
    QLabel* panel(int number) const;

    // The session the program runs behind its window, with no test open.
    std::unique_ptr<testing::SessionFixture> fixture;
    // Built from the fixture's ports and environment, so it must not outlive the fixture; cleanup
    // resets it after the window and before the fixture.
    std::unique_ptr<flow::TestSession> session;
    // Constructed over *session, which is why cleanup resets it first.
    std::unique_ptr<ui::MainWindow> window;
};

// The order of steps matters. The keyboard code is set before the start-up inputs are gathered, so
// the layout panel starts at RU. The screen from those inputs is written into the environment
// before the session is made from that environment. The window is built last, on the finished
// session.
void TestMainWindow::init() {
    fixture = std::make_unique<testing::SessionFixture>();
    // A known starting layout, which statusPanels checks and clockKeepsLayoutCurrent and
    // layoutPanelClickSwitches change away from.
    fixture->keyboard.code = QStringLiteral("RU");
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto inputs = ui::gatherStartupInputs(fixture->session.env.programFolder, QString(),
                                                fixture->keyboard, screen);
    fixture->session.env.screen = inputs.screen;
    session = std::make_unique<flow::TestSession>(fixture->ports(), fixture->session.env,
                                                  shell::Form_Load(inputs));
    // The scale converts the program's twip measures into pixels of this screen.
    window = std::make_unique<ui::MainWindow>(*session, ui::TwipsScale::of(screen));
    window->show();
    // Later slots inspect geometry, visibility and paint, which only hold once the window is
    // really exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Teardown runs in reverse order of construction: window, then session, then fixture.
void TestMainWindow::cleanup() {
    window.reset();
    session.reset();
    fixture.reset();
}

// Finds a status-bar label by its object name, which is built from the number (4 gives
// "StatusBar1.Panel4"). Returns null when there is no such child.
QLabel* TestMainWindow::panel(int number) const {
    return window->findChild<QLabel*>(QStringLiteral("StatusBar1.Panel%1").arg(number));
}

void TestMainWindow::startsIdle() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Контроликс"));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Placed at the top left, as wide as the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(window->pos(), QPoint(0, 0));
    // The width may differ from the screen's by at most one pixel either way.
    QVERIFY(qAbs(window->width() - screen.width()) <= 1);
    // The window is strictly shorter than the screen, so it does not fill it.
    QVERIFY(window->height() < screen.height());
}

void TestMainWindow::onlyOkReportAboutVisible() {
    QStringList visible;
    // Only visible buttons are collected as "name=text". The list is sorted so the comparison does
    // not depend on the order in which findChildren returns children.
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisible())
            visible << button->objectName() + u'=' + button->text();
    }
    visible.sort();
    QCOMPARE(visible,
             (QStringList{QStringLiteral("Command1=&OK"), QStringLiteral("Command2=&Report"),
                          QStringLiteral("Command3=&About")}));
    const auto* ok = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    QCOMPARE(ok->toolTip(), QStringLiteral("Выбор"));
    // These three children exist at start-up but are hidden.
    QVERIFY(!window->findChild<QWidget*>(QStringLiteral("Frame1"))->isVisible());
    QVERIFY(!window->findChild<QWidget*>(QStringLiteral("Label2"))->isVisible());
    QVERIFY(!window->findChild<QWidget*>(QStringLiteral("ProgressBar1"))->isVisible());
}

void TestMainWindow::statusPanels() {
    QCOMPARE(panel(1)->text(), QStringLiteral("Готово"));
    QCOMPARE(panel(2)->text(), QString());
    // RU is the code init gave the fake keyboard.
    QCOMPARE(panel(4)->text(), QStringLiteral("RU"));
    // The comparison is exact, so the double blank inside the text is part of what is checked.
    QCOMPARE(panel(4)->toolTip(), QStringLiteral("Щёлкните для переключения  клавиатуры RU/EN"));
    QCOMPARE(panel(5)->text(), QStringLiteral("Справка"));
    QCOMPARE(panel(5)->toolTip(), QStringLiteral("Щелкните для получения справки"));
    QVERIFY(panel(5)->isVisible());
}

void TestMainWindow::clockKeepsLayoutCurrent() {
    fixture->keyboard.code = QStringLiteral("EN"); // switched outside the program
    // The test makes no call into the window. The new code must be picked up by the window's own
    // timer, polled here for up to 2000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(panel(4)->text(), QStringLiteral("EN"), 2000);
}

// The paint of a panel's new text stays within that panel: a repaint of the
// whole status bar each second of a test costs a wake-up more.
void TestMainWindow::panelChangeRepaintsThePanelOnly() {
    // An event filter that adds up the region of every paint event the status bar receives. It
    // returns false, so painting still goes ahead.
    struct PaintedRegion : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } bar;
    QWidget* statusBar = window->findChild<QWidget*>(QStringLiteral("StatusBar1"));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The wait lets the start-up paints finish before the filter is installed, so they do not
    // enlarge the recorded region.
    QTest::qWait(50);
    statusBar->installEventFilter(&bar);
    fixture->keyboard.code = QStringLiteral("EN");
    // The tick is called directly, so the change is seen at once instead of on the timer's
    // schedule.
    window->clockTick();
    QTRY_VERIFY_WITH_TIMEOUT(!bar.painted.isEmpty(), 2000);
    // A further 50 ms gathers any later paints caused by the same change, for example a repaint of
    // the whole bar, so they count against the check.
    QTest::qWait(50);
    // The painted region is in the status bar's coordinates. The check relies on panel 4's
    // geometry being in those same coordinates.
    const QRect panel4 = panel(4)->geometry();
    QVERIFY2(panel4.contains(bar.painted.boundingRect()),
             qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                            .arg(bar.painted.boundingRect().x())
                            .arg(bar.painted.boundingRect().y())
                            .arg(bar.painted.boundingRect().width())
                            .arg(bar.painted.boundingRect().height())));
}

void TestMainWindow::layoutPanelClickSwitches() {
    // One click on panel 4 switches the layout once. The panel shows EN straight away, with no
    // clock tick in between.
    QTest::mouseClick(panel(4), Qt::LeftButton);
    QCOMPARE(fixture->keyboard.switches, 1);
    QCOMPARE(panel(4)->text(), QStringLiteral("EN"));
    QTest::mouseClick(panel(1), Qt::LeftButton);
    // A click on panel 1 leaves the switch count at 1, so only panel 4 switches.
    QCOMPARE(fixture->keyboard.switches, 1);
}

// Each row turns a pipe-separated filter into Qt's form. Each description|pattern pair becomes
// "description (patterns)", with ';' between patterns becoming a blank, and pairs are joined by
// ";;". For example, "Tests|*.ktx|All|*.*" gives "Tests (*.ktx);;All (*.*)". An empty filter stays
// empty.
void TestMainWindow::fileFilter_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("qt");
    QTest::newRow("tests") << QStringLiteral("Kontrolix  tests|*.ktx;*.kts")
                           << QStringLiteral("Kontrolix  tests (*.ktx *.kts)");
    QTest::newRow("two filters") << QStringLiteral("Tests|*.ktx|All|*.*")
                                 << QStringLiteral("Tests (*.ktx);;All (*.*)");
    QTest::newRow("empty") << QString() << QString();
}

void TestMainWindow::fileFilter() {
    QFETCH(QString, program);
    QFETCH(QString, qt);
    QCOMPARE(ui::qtFileFilter(program), qt);
}

// message() runs the box's own modal loop and does not return until a button is pressed. The timer
// fires 100 ms into that loop, reads what the box shows and clicks Yes. Because message() blocks
// until then, the locals captured by reference are still alive when the lambda runs.
void TestMainWindow::messageBoxShowsExactTexts() {
    ports::Message message;
    message.title = QStringLiteral("Тест не закончен !");
    message.text = QStringLiteral("Вы действительно хотите завершить работу?");
    message.icon = ports::Icon::Error;
    message.buttons = ports::Buttons::YesNo;
    message.defaultButton = ports::Answer::No;
    QString seenTitle;
    QString seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    bool defaultIsNo = false;
    QTimer::singleShot(100, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        // Answer::No as the default is expected to become the box's default button.
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        box->button(QMessageBox::Yes)->click();
    });
    ui::QtDialogs dialogs;
    QCOMPARE(dialogs.message(message), ports::Answer::Yes);
    QCOMPARE(seenTitle, message.title);
    QCOMPARE(seenText, message.text);
    // Icon::Error is shown as QMessageBox::Critical.
    QCOMPARE(seenIcon, QMessageBox::Critical);
    QVERIFY(defaultIsNo);
}

// Each row names a language setting, passed through text::languageOfSetting, with the texts Qt's
// own Yes and No buttons should show in that language.
void TestMainWindow::standardButtonsSpeakTheProgramsLanguage_data() {
    QTest::addColumn<QString>("sLang");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::newRow("Rus") << QStringLiteral("Rus") << QStringLiteral("Да") << QStringLiteral("Нет");
    QTest::newRow("Ukr") << QStringLiteral("Ukr") << QStringLiteral("Так") << QStringLiteral("Ні");
}

void TestMainWindow::standardButtonsSpeakTheProgramsLanguage() {
    QFETCH(QString, sLang);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    // The translator is owned here. A null result means Qt's translation for the language could
    // not be installed, and the check below reports it.
    std::unique_ptr<QTranslator> translator(platform::installQtTranslation(
        *QCoreApplication::instance(), text::languageOfSetting(sLang)));
    QVERIFY2(translator != nullptr, "Qt's translations (qt6-translations-l10n) are missing");
    QStringList seen;
    QTimer::singleShot(100, this, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        for (auto button : {QMessageBox::Yes, QMessageBox::No})
            seen << box->button(button)->text().remove(u'&');
        // No is clicked, so message() returns Answer::No.
        box->button(QMessageBox::No)->click();
    });
    ui::QtDialogs dialogs;
    ports::Message question;
    question.title = QStringLiteral("Справка");
    question.text = QStringLiteral("Желаете открыть справочную систему?");
    question.buttons = ports::Buttons::YesNo;
    QCOMPARE(dialogs.message(question), ports::Answer::No);
    QCOMPARE(seen, (QStringList{yes, no}));
    // Removed before the unique_ptr deletes it at scope end; the next row installs its own.
    QCoreApplication::removeTranslator(translator.get());
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
