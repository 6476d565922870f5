// The windows on a small screen (1280 x 800 pixels), at the scale factor the
// run sets (QT_SCALE_FACTOR 1.25, 1.5, 2 as ctest runs it): each fits the
// screen with every control inside it, and the feedback window's title shows
// whole.
#include "core/flow/session/test_session.h"
#include "fixed_random.h"
#include "session_fixture.h"
#include "ui/main_window.h"
#include "ui/matching_dialog.h"
#include "ui/qt_modal_windows.h"
#include "ui/qt_text_measure.h"
#include "ui/screen_fit.h"
#include "ui/startup_inputs.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QtTest>
#include <memory>

using namespace kx;

namespace {

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Every visible child lies inside the window.
QStringList outside(const QWidget& window) {
    QStringList found;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&window) || child->objectName().isEmpty())
            continue;
        const QRect place(child->mapTo(&window, QPoint(0, 0)), child->size());
        if (!window.rect().contains(place))
            found << child->objectName();
    }
    return found;
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void matchingWindowFitsTheScreen();
    void feedbackWindowShowsItsWholeTitle();
    void mainWindowFitsTheScreen();
};

void TestScreenFit::matchingWindowFitsTheScreen() {
    ports::MatchingInput input;
    input.sSoot1 = QStringLiteral("Соотнесите писателей и их произведения");
    input.sSoot2 = QStringLiteral("Пушкин;Толстой;Гоголь;Чехов;Тургенев;Лермонтов");
    input.sSoot3 = QStringLiteral("Евгений Онегин;Война и мир;Мёртвые души;Вишнёвый сад;"
                                  "Отцы и дети;Герой нашего времени;Ревизор;Анна Каренина;"
                                  "Дама с собачкой");
    input.sSoot4 = QStringLiteral("11;22;33;44;55;66");
    input.Max_otv = 6.0f;
    input.time = 600.0f;
    input.caption = QStringLiteral("Литература: задание 1 из 3");
    testing::FixedRandom random(0.0);
    const ui::QtTextMeasure measure;
    view::MatchingWindow model(input, random, measure, &ui::MatchingDialog::pictureSizeInTwips);
    ui::MatchingDialog dialog(model);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(available().contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(dialog.frameGeometry().width())
                            .arg(dialog.frameGeometry().height())
                            .arg(available().width())
                            .arg(available().height())));
    QVERIFY2(outside(dialog).isEmpty(), qPrintable(outside(dialog).join(u' ')));
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("ComOK"))->isVisible());
}

void TestScreenFit::feedbackWindowShowsItsWholeTitle() {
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
    QVERIFY(window.width() <= screen->geometry().width());
    QVERIFY(window.height() <= screen->geometry().height());
    for (const char* name : {"Command1", "Command2", "Command3"}) {
        const auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY(button != nullptr);
        const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
        QVERIFY2(window.rect().contains(place), name);
    }
}

// Offscreen, a small screen of its own; under an X server (the e2e run) the
// server's screen.
int main(int argc, char** argv) {
    QTemporaryFile config(QDir::tempPath() + QStringLiteral("/kontrolix_screen_XXXXXX.json"));
    if (!config.open())
        return 1;
    config.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280,
                    "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.flush();
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_fit.moc"
