// The keyboard layout read through the X keyboard extension, on a real X
// server: tests/e2e/keyboard_layout.sh runs it under a private Xvfb. Anywhere
// else it is skipped, since it changes the display's layouts. The code is kept between ticks, so it
// must follow a switch made by another client and a new set of layouts, told by the server's
// events.
#include "platform/x11_keyboard_layout.h"

#include <QProcess>
#include <QtTest>

using kx::platform::X11KeyboardLayout;

namespace {

bool setLayouts(const QString& layouts) {
    return QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layouts}) ==
           0;
}

// What the server says now, asked by a fresh connection.
QString serverCode() {
    return X11KeyboardLayout::open()->currentCode();
}

} // namespace

class TstX11KeyboardLayout : public QObject {
    Q_OBJECT

private slots:
    void followsChangesMadeElsewhere() {
        if (!qEnvironmentVariableIsSet("KONTROLIX_PRIVATE_DISPLAY"))
            QSKIP("changes the layouts: runs only on a private X server");
        QVERIFY(X11KeyboardLayout::open() != nullptr);
        QVERIFY(setLayouts(QStringLiteral("us,ru")));
        const auto layout = X11KeyboardLayout::open();
        QCOMPARE(layout->currentCode(), QStringLiteral("EN"));

        // Another client (the desktop's indicator) switches the group.
        X11KeyboardLayout::open()->switchToPrevious();
        QCOMPARE(serverCode(), QStringLiteral("RU"));
        QTRY_COMPARE(layout->currentCode(), QStringLiteral("RU"));

        // Our own switch, back again.
        layout->switchToPrevious();
        QCOMPARE(layout->currentCode(), QStringLiteral("EN"));

        // A new set of layouts.
        QVERIFY(setLayouts(QStringLiteral("de")));
        QCOMPARE(serverCode(), QStringLiteral("UN"));
        QTRY_COMPARE(layout->currentCode(), QStringLiteral("UN"));
        QVERIFY(setLayouts(QStringLiteral("ru")));
        QTRY_COMPARE(layout->currentCode(), QStringLiteral("RU"));
    }
};

QTEST_APPLESS_MAIN(TstX11KeyboardLayout)
#include "tst_x11_keyboard_layout.moc"
