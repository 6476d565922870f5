// Closing a locked test is refused once with the program's picture, shown
// whole just above the button row; the second attempt closes.
#include "core/flow/session/window_shell.h"
#include "session_fixture.h"
#include "test_file_builder.h"

#include <QtTest>

using namespace kx;
using namespace kx::testing;

class TestClosingRefusal : public QObject {
    Q_OBJECT

private slots:
    void refusalShowsThePictureWholeOnce();
    void refusalWithoutPictureStillRefuses();
};

namespace {

void openLockedTest(SessionFixture& f) {
    f.loadTest(TestFileBuilder().singleChoice("?", {{"да", "1"}}).raw());
    f.session.state.data_open = true;
    f.session.model.options.Zapret = true;
}

} // namespace

void TestClosingRefusal::refusalShowsThePictureWholeOnce() {
    SessionFixture f;
    openLockedTest(f);
    const QString picture = f.putInProgramFolder(QStringLiteral("QueryUnload.gif"));
    f.pictures.sizes.insert(QStringLiteral("QueryUnload.gif"), QSize(96, 80));
    const view::MainWindowView& v = f.session.view;

    QVERIFY(!flow::queryUnload(f.session));
    QVERIFY(v.Image2.visible);
    QCOMPARE(v.Image2.picture, picture);
    // At its own size (15 twips a pixel here), not cut to Image2's design size.
    QCOMPARE(v.Image2.geometry.width, 96 * 15);
    QCOMPARE(v.Image2.geometry.height, 80 * 15);
    QCOMPARE(v.Image2.geometry.top, v.Command2.geometry.top - 250);
    QCOMPARE(f.session.memory.image2Ticks, 10);
    QVERIFY(f.dialogs.shown.isEmpty());

    QVERIFY(flow::queryUnload(f.session));
}

void TestClosingRefusal::refusalWithoutPictureStillRefuses() {
    SessionFixture f;
    openLockedTest(f);
    const view::Control before = f.session.view.Image2;
    QVERIFY(!flow::queryUnload(f.session));
    QVERIFY(f.session.view.Image2.picture.isEmpty());
    QCOMPARE(f.session.view.Image2.visible, before.visible);
    QCOMPARE(f.session.memory.image2Ticks, 0);
    QVERIFY(flow::queryUnload(f.session));
}

QTEST_GUILESS_MAIN(TestClosingRefusal)
#include "tst_closing_refusal.moc"
