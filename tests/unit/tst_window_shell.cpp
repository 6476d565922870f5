// The main window as a whole while a test runs, through the session as the
// widgets call it: the status-bar panels, help and its pause, the Report
// button and closing the window.
#include "core/flow/session/window_shell.h"
#include "core/results/last_result_file.h"
#include "session_fixture.h"
#include "test_file_builder.h"

#include <QFile>
#include <QtTest>

using kx::testing::SessionFixture;
using kx::testing::TestFileBuilder;
namespace flow = kx::flow;
namespace ports = kx::ports;
namespace results = kx::results;

namespace {

// A test under way at its first task, a multiple-choice one.
struct Running : SessionFixture {
    // Loads a one-task multiple-choice test and sets the state the later checks read: the test
    // frame is shown and header.time starts at 600. The help and Report tests see that figure drop
    // by the seconds their fake clock advances, so 600 - 45 = 555 and 600 - 30 = 570.
    Running() {
        loadTest(TestFileBuilder().multipleChoice("?", {{"a", "1"}, {"b", "0"}}).raw());
        auto& s = session.state;
        s.data_open = true;
        s.nt = 1;
        s.Nom_vop[1] = 1;
        session.view.Frame1.visible = true;
        session.model.header.time = 600;
    }
    // Returns an empty array when the last-result file cannot be opened, so a run that wrote
    // nothing parses as empty input rather than failing here.
    QByteArray report() const {
        QFile file(results::lastResultPath(session.env.tempFolder));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // True only for a record that parses as Good and whose fourth field, at index 3, is
    // brokenOffText; value(3) gives an empty string when the record has fewer fields.
    bool brokenOffRecorded() const {
        const results::ParsedRecord record = results::parseLastResult(report());
        return record.state == results::RecordState::Good &&
               record.fields.value(3) == results::brokenOffText;
    }
};

} // namespace

class TestWindowShell : public QObject {
    Q_OBJECT

private slots:
    void statusPanelClicks_data();
    void statusPanelClicks();
    void helpDuringATaskCountsAgainstTheTime();
    void clockSetBackDuringHelpStopsTheProgram();
    void helpWithoutATaskAsksFirst_data();
    void helpWithoutATaskAsksFirst();
    void reportDuringATestCountsAgainstTheTime();
    void closing_data();
    void closing();
    void lockedWindowRefusesTheFirstClose();
};

// Each row gives the panel clicked, the text put on it first, and how many keyboard layout
// switches the click must cause: one for a layout code on panel 4, none otherwise.
void TestWindowShell::statusPanelClicks_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("switches");
    QTest::newRow("layout panel switches") << 4 << "EN" << 1;
    QTest::newRow("UN is a layout code too") << 4 << "UN" << 1;
    QTest::newRow("panel 1 does not react") << 1 << "Готово" << 0;
    QTest::newRow("no such panel") << 9 << "EN" << 0;
}

void TestWindowShell::statusPanelClicks() {
    QFETCH(int, panel);
    QFETCH(QString, text);
    QFETCH(int, switches);
    Running f;
    f.session.view.panel(4).text = QStringLiteral("RU");
    // Text is written only to a panel within statusPanelCount, so the "no such panel" row leaves
    // every panel as it was and only checks that the click is ignored.
    if (panel <= kx::view::statusPanelCount)
        f.session.view.panel(panel).text = text;
    // Kept from before the click, so a row without a switch can check that panel 4 still shows
    // what it showed.
    const QString panel4 = f.session.view.panel(4).text;
    flow::statusPanelClick(f.session, panel);
    QCOMPARE(f.keyboard.switches, switches);
    // After a switch, both panel 4 and memory.last_layout carry the code the fake keyboard
    // reports; without one, the panel keeps its text and last_layout stays empty.
    QCOMPARE(f.session.view.panel(4).text, switches ? f.keyboard.code : panel4);
    QCOMPARE(f.session.memory.last_layout, switches ? f.keyboard.code : QString());
    QVERIFY(f.help.shown.isEmpty());
}

void TestWindowShell::helpDuringATaskCountsAgainstTheTime() {
    Running f;
    f.session.view.panel(5).text = QStringLiteral("Справка");
    // The fake help runs this while it is open, so the 45 seconds pass during help: they come off
    // header.time and are kept in Myt2.
    f.help.whileOpen = [&f] { f.clock.advance(45); };
    flow::statusPanelClick(f.session, 5);
    QCOMPARE(f.help.shown, (QList<QPair<QString, int>>{{"help.chm", 2}})); // "м" is topic 2
    QCOMPARE(f.session.model.header.time, 555.0f);
    QCOMPARE(f.session.state.Myt2, 45);
    QVERIFY(!f.session.quitRequested);
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestWindowShell::clockSetBackDuringHelpStopsTheProgram() {
    Running f;
    f.session.view.panel(5).text = QStringLiteral("Справка");
    // The clock goes back 60 seconds while help is open: one message is shown, a quit is
    // requested, and header.time stays at 600 instead of growing.
    f.help.whileOpen = [&f] { f.clock.advance(-60); };
    f.dialogs.allowMessages();
    flow::statusPanelClick(f.session, 5);
    QVERIFY(f.session.quitRequested);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.session.model.header.time, 600.0f);
}

// With Yes, the help opens at topic 0; with No, nothing opens. Both rows expect the Yes/No
// question.
void TestWindowShell::helpWithoutATaskAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("helpShown");
    QTest::newRow("yes opens the contents") << int(ports::Answer::Yes) << 1;
    QTest::newRow("no") << int(ports::Answer::No) << 0;
}

void TestWindowShell::helpWithoutATaskAsksFirst() {
    QFETCH(int, answer);
    QFETCH(int, helpShown);
    SessionFixture f;
    // With Frame1 hidden, the click first asks a Yes/No question titled "Справка" before any help
    // is shown.
    f.session.view.Frame1.visible = false; // no test on screen
    f.session.view.panel(5).text = QStringLiteral("Справка");
    f.dialogs.expect({ports::Answer(answer)});
    flow::statusPanelClick(f.session, 5);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("Справка"));
    QCOMPARE(f.dialogs.shown[0].buttons, ports::Buttons::YesNo);
    QCOMPARE(f.help.shown.size(), helpShown);
    if (helpShown)
        QCOMPARE(f.help.shown[0], (QPair<QString, int>{"help.chm", 0}));
}

void TestWindowShell::reportDuringATestCountsAgainstTheTime() {
    Running f;
    // No record yet: the button says so, and the time spent reading counts.
    f.dialogs.allowMessages();
    // The 30 seconds spent on the "no record" message count against the test: header.time goes
    // from 600 to 570.
    f.dialogs.whileShown = [&f](const ports::Message&) { f.clock.advance(30); };
    flow::showLastResult(f.session);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(!f.session.quitRequested);
    QCOMPARE(f.session.model.header.time, 570.0f);
}

// An answer of -1 means no dialog is expected; slide and povtor set the state before the close is
// asked.
void TestWindowShell::closing_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("slide");
    QTest::addColumn<int>("povtor");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("brokenOff");
    QTest::newRow("the person stays") << int(ports::Answer::No) << 0 << 0 << false << false;
    QTest::newRow("the person leaves: broken off")
        << int(ports::Answer::Yes) << 0 << 0 << true << true;
    QTest::newRow("in the repeat pass, without asking") << -1 << 0 << 2 << true << false;
    QTest::newRow("a slide start hands its number back")
        << int(ports::Answer::Yes) << 7 << 0 << true << false;
}

void TestWindowShell::closing() {
    QFETCH(int, answer);
    QFETCH(int, slide);
    QFETCH(int, povtor);
    QFETCH(bool, closes);
    QFETCH(bool, brokenOff);
    Running f;
    f.session.state.povtor = povtor;
    f.session.state.nom_slade = slide;
    // nom_slade_no is what gets handed back: the kontrolix.tmp file must hold " 42\r\n" only when
    // the window closes with a non-zero nom_slade.
    f.session.state.nom_slade_no = 42;
    if (answer >= 0)
        f.dialogs.expect({ports::Answer(answer)});
    // unload runs only when queryUnload allows the close, as the window does. Only the "person
    // leaves" row records a broken-off result; the repeat pass and a slide start do not.
    const bool mayClose = flow::queryUnload(f.session);
    QCOMPARE(mayClose, closes);
    QCOMPARE(f.dialogs.shown.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0)
        QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("Тест не закончен !"));
    if (mayClose)
        flow::unload(f.session);
    QCOMPARE(f.brokenOffRecorded(), brokenOff);
    QFile handBack(f.session.env.tempFolder + QStringLiteral("kontrolix.tmp"));
    QCOMPARE(handBack.exists(), mayClose && slide != 0);
    if (handBack.open(QIODevice::ReadOnly))
        QCOMPARE(handBack.readAll(), QByteArray(" 42\r\n"));
    // The media port is closed once per unload and not at all when the close is refused.
    QCOMPARE(f.media.closes, mayClose ? 1 : 0);
}

// With Zapret set, the window on top and QueryUnload.gif present, the first close is refused and
// Image2 is shown for 10 ticks. The second close goes through and clears alwaysOnTop, and unload
// then records the test as broken off without any dialog.
void TestWindowShell::lockedWindowRefusesTheFirstClose() {
    Running f;
    f.session.model.options.Zapret = true;
    f.session.view.alwaysOnTop = true;
    f.putInProgramFolder(QStringLiteral("QueryUnload.gif"));
    QVERIFY(!flow::queryUnload(f.session));
    QVERIFY(f.session.view.Image2.visible);
    QCOMPARE(f.session.memory.image2Ticks, 10);
    QVERIFY(flow::queryUnload(f.session)); // the second close is let through
    QVERIFY(!f.session.view.alwaysOnTop);
    flow::unload(f.session);
    QVERIFY(f.brokenOffRecorded());
    QVERIFY(f.dialogs.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestWindowShell)
#include "tst_window_shell.moc"
