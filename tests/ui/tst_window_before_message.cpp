// A message opened inside a procedure stands over the main window as that
// procedure has left it: the window is drawn before the message opens, not
// only when the procedure (often the clock's tick) returns.
#include "core/shell/main_window_session.h"
#include "core/shell/window_layout.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QFrame>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace kx;

namespace {

// A running test whose OK ends it: the display closes, then the result
// message opens.
class EndingSession final : public shell::MainWindowSession {
public:
    explicit EndingSession(ports::Dialogs& dialogs) : dialogs(dialogs) {
        v = view::designView();
        shell::layOutWindow(v, shell::ScreenFacts{19200, 12000, 300, 400});
        v.caption = QStringLiteral("Задание 3 из 5");
        v.Frame1.visible = true;
    }

    const view::MainWindowView& view() const override { return v; }
    void okClicked() override {
        v.caption = QStringLiteral("Контроликс");
        v.Frame1.visible = false;
        dialogs.message({QStringLiteral("Хорошо  Тема: Дроби"),
                         QStringLiteral("Тестирование закончено. "), ports::Icon::Information,
                         ports::Buttons::Ok, std::nullopt, false});
    }
    void reportClicked() override {}
    void aboutClicked() override {}
    void statusPanelClicked(int) override {}
    void tick() override {}
    std::optional<view::Rect> resized() override { return std::nullopt; }

private:
    view::MainWindowView v;
    ports::Dialogs& dialogs;
};

} // namespace

class TestWindowBeforeMessage : public QObject {
    Q_OBJECT

private slots:
    void resultMessageOverTheClosedDisplay();
};

void TestWindowBeforeMessage::resultMessageOverTheClosedDisplay() {
    ui::QtDialogs dialogs;
    EndingSession session(dialogs);
    ui::MainWindow window(session, ui::TwipsScale(96, 96));
    dialogs.setBeforeOpening([&window] { window.render(); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* frame = window.findChild<QFrame*>(QStringLiteral("Frame1"));
    QVERIFY(frame->isVisible());

    QString titleUnderMessage;
    bool frameUnderMessage = true;
    bool messageSeen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        messageSeen = true;
        titleUnderMessage = window.windowTitle();
        frameUnderMessage = frame->isVisible();
        box->accept();
    });
    poll.start(20);
    session.okClicked(); // as the clock's tick would, with no drawing afterwards
    poll.stop();
    QVERIFY(messageSeen);
    QCOMPARE(titleUnderMessage, QStringLiteral("Контроликс"));
    QVERIFY(!frameUnderMessage);
}

QTEST_MAIN(TestWindowBeforeMessage)
#include "tst_window_before_message.moc"
