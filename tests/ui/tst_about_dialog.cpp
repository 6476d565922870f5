// The About window on the screen: caption and fixed size, the texts of the
// view-model, the links and the help button forwarded, OK as default and
// cancel button.
#include "session_fixture.h"
#include "ui/about_dialog.h"

#include <QPushButton>
#include <QtTest>

using namespace kx;

class TstAboutDialog : public QObject {
    Q_OBJECT

private slots:
    void drawsAndForwards();
    void enterAndEscapeClose_data();
    void enterAndEscapeClose();
};

void TstAboutDialog::drawsAndForwards() {
    testing::SessionFixture f;
    // The resources folder from the source tree supplies the emblem picture checked below; the
    // version label must end with the version passed here.
    view::AboutWindow about(QStringLiteral("1.2"),
                            QStringLiteral(KONTROLIX_SOURCE_DIR "/resources"), f.measure, f.shell,
                            f.help);
    ui::AboutDialog dialog(about, ui::TwipsScale(96, 96));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Kontrolix"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    auto* version = dialog.findChild<QLabel*>(QStringLiteral("lblVersion"));
    QVERIFY(version->text().endsWith(QStringLiteral(" 1.2")));
    auto* emblem = dialog.findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(emblem->isVisible());
    QVERIFY(!emblem->pixmap().isNull());

    auto* mail = dialog.findChild<ui::LinkLabel*>(QStringLiteral("lb_mail"));
    QVERIFY(mail->font().underline());
    QCOMPARE(mail->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(mail, Qt::LeftButton);
    // The fake shell lists the second link even though opening it fails, so both links appear in
    // opened, and the dialog must stay open.
    f.shell.works = false; // no browser: the window stays as it is
    QTest::mouseClick(dialog.findChild<ui::LinkLabel*>(QStringLiteral("lb_web1")), Qt::LeftButton);
    QCOMPARE(f.shell.opened,
             (QStringList{QStringLiteral("mailto:") + view::programMail(), view::programSite()}));
    QVERIFY(dialog.isVisible());
    // Command1 opens help at topic 0 of the help file, and the dialog stays open.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(f.help.shown, (QList<QPair<QString, int>>{{QStringLiteral("Kontrolix.chm"), 0}}));
    QVERIFY(dialog.isVisible());
}

void TstAboutDialog::enterAndEscapeClose_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter presses OK") << int(Qt::Key_Return);
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape);
}

void TstAboutDialog::enterAndEscapeClose() {
    QFETCH(int, key);
    testing::SessionFixture f;
    // No resources folder is given; only the buttons matter here.
    view::AboutWindow about(QStringLiteral("1.2"), QString(), f.measure, f.shell, f.help);
    ui::AboutDialog dialog(about, ui::TwipsScale(96, 96));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
    // Return goes to the default cmdOK and Escape to cancel; either way the dialog hides without
    // opening help.
    QTest::keyClick(&dialog, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QVERIFY(f.help.shown.isEmpty());
}

QTEST_MAIN(TstAboutDialog)
#include "tst_about_dialog.moc"
