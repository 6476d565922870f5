// The windows on a small screen (KONTROLIX_TEST_SCREEN, 1280x800 unless
// set), at the scale factor or font resolution the run sets (QT_SCALE_FACTOR,
// QT_FONT_DPI as ctest runs it): each fits the screen with every control
// inside it, and the texts a student reads show whole in their controls.
#include "core/flow/session/test_session.h"
#include "core/view/focus_mark.h"
#include "demo_test.h"
#include "fixed_random.h"
#include "platform/qt_pictures.h"
#include "session_fixture.h"
#include "ui/about_dialog.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/matching_dialog.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_modal_windows.h"
#include "ui/qt_text_measure.h"
#include "ui/screen_fit.h"
#include "ui/startup_inputs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryFile>
#include <QtTest>
#include <memory>

using namespace kx;

namespace {

// Shows each window of the program on the primary screen and checks that its frame lies within the
// available area and that its named visible children lie within the window; outside does the child
// check and cutTexts checks the texts of the demo tasks. Before the application exists, main
// writes a one-screen configuration for the offscreen platform, so every check measures against
// that screen. The windows are built on test sessions and fakes from the session fixture, and the
// demo run swaps in the Qt text measure and pictures.
QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Every visible child lies inside the window.
QStringList outside(const QWidget& window) {
    QStringList found;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // Unnamed or hidden widgets are skipped, so only controls the window names are checked.
        if (!child->isVisibleTo(&window) || child->objectName().isEmpty())
            continue;
        // Each child's rectangle is mapped into window coordinates, so nested children are checked
        // against the window itself and not against their parent.
        const QRect place(child->mapTo(&window, QPoint(0, 0)), child->size());
        if (!window.rect().contains(place))
            found << child->objectName();
    }
    return found;
}

// The room a text needs and the room its control leaves it, for the texts a
// student reads in the main window: option rows (text beside the mark, clear
// of the focus mark), labels, status bar panels and buttons.
QStringList cutTexts(const QWidget& window) {
    QStringList cut;
    // Records a text as cut when its needed width or its needed height exceeds the room, e.g.
    // "Label1 needs 512x40 in 480x40".
    const auto note = [&cut](const QWidget* w, QSize need, QSize room) {
        if (need.width() > room.width() || need.height() > room.height())
            cut << QStringLiteral("%1 needs %2x%3 in %4x%5")
                       .arg(w->objectName())
                       .arg(need.width())
                       .arg(need.height())
                       .arg(room.width())
                       .arg(room.height());
    };
    const int mark = view::focusMarkWidth;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&window) || b->text().isEmpty())
            continue;
        const QFontMetrics metrics(b->font());
        QString text = b->text();
        // Ampersands mark keyboard shortcuts and are not drawn, so they are removed before
        // measuring.
        text.remove(u'&');
        if (qobject_cast<const QPushButton*>(b) != nullptr) {
            // A push button's text is measured on one line, without wrapping, against the button
            // inset by the focus mark on every side.
            note(b, {metrics.horizontalAdvance(text), metrics.height()},
                 b->rect().adjusted(mark, mark, -mark, -mark).size());
            continue;
        }
        // An option row loses the indicator, its spacing and a focus mark on the left, and another
        // mark on the right. For example, a 300 px row with a 13 px indicator, 6 px spacing and a
        // 2 px mark leaves 300 − 21 − 2 = 277 px.
        const int beside = b->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                           b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + mark;
        const QSize room(b->width() - beside - mark, b->height() - 2 * mark);
        // The height of 1 << 20 leaves the wrapped text free to grow downwards, so a text too long
        // for its width shows up as extra height against the room.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                  Qt::AlignLeft | Qt::TextWordWrap, text);
        note(b, bounds.size(), room);
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        // A label wraps only when it is set to; a non-wrapping label is measured as one line, so a
        // long one shows up as extra width.
        const int flags = Qt::AlignLeft | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect bounds =
            metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, label->text());
        note(label, bounds.size(), room.size());
    }
    return cut;
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void matchingWindowFitsTheScreen();
    void feedbackWindowShowsItsWholeTitle();
    void mainWindowFitsTheScreen();
    void demoTasksShowTheirTextsWhole();
    void helpAndAboutFitTheScreen();
    void messageAndNameDialogFitTheScreen();
};

void TestScreenFit::matchingWindowFitsTheScreen() {
    ports::MatchingInput input;
    // Long captions and nine works for six writers give the dialog many wide rows to fit.
    input.sSoot1 = QStringLiteral("Соотнесите писателей и их произведения");
    input.sSoot2 = QStringLiteral("Пушкин;Толстой;Гоголь;Чехов;Тургенев;Лермонтов");
    input.sSoot3 = QStringLiteral("Евгений Онегин;Война и мир;Мёртвые души;Вишнёвый сад;"
                                  "Отцы и дети;Герой нашего времени;Ревизор;Анна Каренина;"
                                  "Дама с собачкой");
    input.sSoot4 = QStringLiteral("11;22;33;44;55;66");
    input.Max_otv = 6.0f;
    input.time = 600.0f;
    input.caption = QStringLiteral("Литература: задание 1 из 3");
    // A fixed random value makes any arrangement the model draws from it repeat on every run.
    testing::FixedRandom random(0.0);
    const ui::QtTextMeasure measure;
    view::MatchingWindow model(input, random, measure, &ui::MatchingDialog::pictureSizeInTwips);
    ui::MatchingDialog dialog(model);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // On failure the message gives the frame size and the available size, e.g. "1300x820 on
    // 1280x760".
    QVERIFY2(available().contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(dialog.frameGeometry().width())
                            .arg(dialog.frameGeometry().height())
                            .arg(available().width())
                            .arg(available().height())));
    QVERIFY2(outside(dialog).isEmpty(), qPrintable(outside(dialog).join(u' ')));
    // The OK button must be visible, not merely placed inside the window.
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("ComOK"))->isVisible());
}

void TestScreenFit::feedbackWindowShowsItsWholeTitle() {
    // The leading spaces are part of the captions, and the window must be at least as wide as
    // titleWidth reports for each caption with them.
    for (const QString& caption :
         {QStringLiteral("       Правильно!"), QStringLiteral("    Частично правильно")}) {
        ui::FeedbackWindow window({caption, QStringLiteral("Правильно на  75%"), QString()});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.width() >= ui::titleWidth(caption));
        QVERIFY(available().contains(window.frameGeometry()));
        QVERIFY2(outside(window).isEmpty(), qPrintable(outside(window).join(u' ')));
    }
}

void TestScreenFit::mainWindowFitsTheScreen() {
    testing::SessionFixture f;
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto inputs =
        ui::gatherStartupInputs(f.session.env.programFolder, QString(), f.keyboard, screen);
    f.session.env.screen = inputs.screen;
    flow::TestSession session(f.ports(), f.session.env, shell::Form_Load(inputs));
    ui::MainWindow window(session, ui::TwipsScale::of(screen));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Compared with the screen's full geometry, not with the available area as for the dialogs.
    QVERIFY(window.width() <= screen->geometry().width());
    QVERIFY(window.height() <= screen->geometry().height());
    // Each of the three command buttons must exist and lie wholly inside the window's own
    // rectangle.
    for (const char* name : {"Command1", "Command2", "Command3"}) {
        const auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY(button != nullptr);
        const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
        QVERIFY2(window.rect().contains(place), name);
    }
}

// Every task of the demo, reached with the ">" button, on the real window
// over the real session with the program's own text measure.
void TestScreenFit::demoTasksShowTheirTextsWhole() {
    testing::SessionFixture f;
    // The demo is copied from the build folder into the fixture's test folder, where demo.ktx is
    // then opened.
    testing::copyDemo(QStringLiteral(KONTROLIX_BINARY_DIR "/examples/demo/"), f.testDir.path());
    QScreen* screen = QGuiApplication::primaryScreen();
    const ui::TwipsScale scale = ui::TwipsScale::of(screen);
    ui::QtTextMeasure measure(scale);
    platform::QtPictures pictures;
    const QString testPath = f.testDir.filePath(QStringLiteral("demo.ktx"));
    auto inputs =
        ui::gatherStartupInputs(f.session.env.programFolder, testPath, f.keyboard, screen);
    flow::Environment environment = f.session.env;
    environment.screen = inputs.screen;
    // The session's twips per pixel come from the same screen scale that the window is given.
    environment.twipsPerPixelX = scale.twipsPerPixelX();
    environment.twipsPerPixelY = scale.twipsPerPixelY();
    // The fixture's fakes serve every port except the text measure and the pictures, which are the
    // Qt ones, so texts are laid out as the program lays them out.
    flow::TestSession session(flow::SessionPorts{f.dialogs, f.clock, f.random, f.keyboard, measure,
                                                 pictures, f.media, f.tones, f.help, f.windows,
                                                 f.dictionaries, f.spellingWindow, f.shell, f.about,
                                                 f.workbooks, f.printer},
                              environment, shell::Form_Load(inputs));
    ui::MainWindow window(session, scale);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Each tick moves the fake clock on by 300 ms, then ticks the session and redraws the window,
    // so timed steps advance without real waiting.
    const auto tick = [&] {
        f.clock.moment = f.clock.moment.addMSecs(300);
        session.tick();
        window.render();
    };
    // Queued before start(), so the dialog raised during start is answered.
    f.dialogs.expect({ports::Answer::Ok}); // the information screen
    session.start();
    window.render();
    tick();
    QSet<QString> questions;
    auto* next = window.findChild<QPushButton*>(QStringLiteral("ComNext"));
    // Walks at most nine tasks and stops early once the next button is hidden. On each task it
    // checks every visible button and label text and the next button's place before moving on.
    for (int task = 0; task < 9 && next->isVisible(); ++task) {
        const auto* question = window.findChild<QLabel*>(QStringLiteral("Label1"));
        questions << question->text();
        QVERIFY2(cutTexts(window).isEmpty(),
                 qPrintable(question->text() + u' ' + cutTexts(window).join(u"; ")));
        QVERIFY2(window.rect().contains(QRect(next->mapTo(&window, QPoint()), next->size())),
                 qPrintable(question->text()));
        QTest::mouseClick(next, Qt::LeftButton);
        tick();
    }
    // The questions are kept in a set, so at least six different texts prove that the next button
    // really moved through the tasks.
    QVERIFY2(questions.size() >= 6, qPrintable(QStringList(questions.values()).join(u'|')));
}

void TestScreenFit::helpAndAboutFitTheScreen() {
    ui::HelpWindow help(false);
    help.showPage(QStringLiteral("Help.chm"), 0);
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QVERIFY2(available().contains(help.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(help.width()).arg(help.height())));

    testing::SessionFixture f;
    view::AboutWindow about(QStringLiteral("1.2"),
                            QStringLiteral(KONTROLIX_SOURCE_DIR "/resources"), f.measure, f.shell,
                            f.help);
    // The Qt about dialog is built from the view model and shown without a parent.
    auto dialog = ui::QtAboutDialog::made(about, nullptr);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(available().contains(dialog->frameGeometry()));
    QVERIFY2(outside(*dialog).isEmpty(), qPrintable(outside(*dialog).join(u' ')));
}

// A long message (a test's description of many lines) and the name dialog,
// as the dialogs port opens them; each is checked and closed once shown.
void TestScreenFit::messageAndNameDialogFitTheScreen() {
    ui::QtDialogs dialogs;
    QStringList placed;
    // Each call schedules a check 50 ms ahead. The dialog blocks in its own event loop, where the
    // timer fires, records the modal box's title and whether its frame fits, and closes the box so
    // the call returns.
    const auto checkShown = [&placed] {
        QTimer::singleShot(50, [&placed] {
            QWidget* box = QApplication::activeModalWidget();
            // With no modal box open nothing is recorded, and the final comparison then fails on
            // the missing entry.
            if (box == nullptr)
                return;
            placed << QStringLiteral("%1 %2")
                          .arg(box->windowTitle())
                          .arg(available().contains(box->frameGeometry()) ? "inside" : "outside");
            box->close();
        });
    };
    QStringList lines;
    // Forty lines make a tall message for the box to fit on the screen.
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("Строка описания теста номер %1").arg(i);
    // Must come before each blocking call, since nothing runs on this side until the dialog
    // closes.
    checkShown();
    ports::Message message;
    message.title = QStringLiteral("Сведения о тесте");
    message.text = lines.join(u'\n');
    message.icon = ports::Icon::Information;
    (void)dialogs.message(message);
    checkShown();
    (void)dialogs.input(
        {QStringLiteral("Введите фамилию и имя"), QStringLiteral("Регистрация"), QString()});
    // Both dialogs must have been seen, in this order, and inside the available area.
    QCOMPARE(placed, (QStringList{QStringLiteral("Сведения о тесте inside"),
                                  QStringLiteral("Регистрация inside")}));
}

// Offscreen, a small screen of its own; under an X server (the e2e run) the
// server's screen.
int main(int argc, char** argv) {
    // XXXXXX is replaced by a unique part of the name. The file stays on disk until main returns,
    // so it exists whenever the platform reads it.
    QTemporaryFile config(QDir::tempPath() + QStringLiteral("/kontrolix_screen_XXXXXX.json"));
    if (!config.open())
        return 1;
    QSize size(1280, 800);
    // A value such as "1024x600" gives 1024 by 600. Anything that does not split into exactly two
    // parts keeps 1280x800.
    if (const QStringList wh = qEnvironmentVariable("KONTROLIX_TEST_SCREEN").split(u'x');
        wh.size() == 2)
        size = QSize(wh[0].toInt(), wh[1].toInt());
    config.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1,
                    "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(size.width())
                     .arg(size.height())
                     .toUtf8());
    // Flushed so the platform, which reads the file by its name, sees the whole text.
    config.flush();
    // Only an offscreen run gets the configured screen; under any other platform the real screen
    // is used.
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_fit.moc"
