// Every way the program ends writes exactly the files its rule names: a rule
// that ends the program (clock set back, a missing illustration, a slide
// without its record, a task row that does not exist) writes no closing
// record of its own, while the system ending the program (logout, kill) runs
// the closing steps without the question.
#include "session_fixture.h"
#include "test_file_builder.h"

#include "core/flow/session/test_session.h"
#include "core/results/last_result_format.h"
#include "core/shell/startup.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <optional>

using namespace kx;
using namespace kx::testing;

namespace {

// Help that takes a while, during which the system clock is set back.
class HelpSettingClockBack final : public ports::Help {
public:
    explicit HelpSettingClockBack(FakeClock& clock) : clock(clock) {}
    void show(const QString&, int) override { clock.advance(-3600); }

private:
    FakeClock& clock;
};

// Two tasks drawn from one range.
TestFileBuilder twoTasks() {
    TestFileBuilder builder;
    for (int k = 1; k <= 12; ++k)
        builder.condition(k, QStringLiteral("-1"));
    builder.singleChoice(QStringLiteral("2+2?"),
                         {{QStringLiteral("4"), QStringLiteral("1")}, {QStringLiteral("5")}});
    builder.singleChoice(QStringLiteral("3+3?"),
                         {{QStringLiteral("6"), QStringLiteral("1")}, {QStringLiteral("7")}});
    return builder;
}

QString slideBlock(int slide, int handBack) {
    QString record;
    for (int number : {slide, 2, 1, 2, handBack})
        record += QString::number(number).rightJustified(3);
    return QStringLiteral(" 75") + record + QStringLiteral("Слайд").leftJustified(40);
}

// The program with a test named on its command line, over the fakes.
class Program {
public:
    explicit Program(const testfile::RawTestFile& test, int nom_slade = 0)
        : clockBackHelp(f.clock) {
        // What each ending shows is tested with its rule; here the point is
        // which files it leaves.
        f.dialogs.allowMessages();
        f.loadTest(test);
        shell::StartupInputs inputs;
        inputs.screen = f.session.env.screen;
        inputs.regional = QLocale(QLocale::Russian, QLocale::Russia);
        inputs.layoutCode = f.keyboard.code;
        inputs.programFolder = f.session.env.programFolder;
        inputs.commandLine = f.testDir.filePath(QStringLiteral("test.ktx"));
        session.emplace(flow::SessionPorts{f.dialogs, f.clock, f.random, f.keyboard, f.measure,
                                           f.pictures, f.media, f.tones, clockBackHelp, f.windows,
                                           f.dictionaries, f.spellingWindow, f.shell, f.about,
                                           f.workbooks, f.printer},
                        f.session.env, shell::Form_Load(inputs));
        session->context().state.nom_slade = nom_slade;
        session->start();
        session->tick();
    }

    // What the main window does when it is closed or the program is quit.
    void closeWindow() {
        if (session->closeRequested())
            session->closing();
    }

    QStringList tempFiles() const {
        return QDir(f.session.env.tempFolder).entryList(QDir::Files, QDir::Name);
    }
    bool statisticsWritten() const {
        return QFile::exists(f.testDir.filePath(QStringLiteral("test.sts")));
    }
    QString recordEvent() const {
        QFile file(f.session.env.tempFolder + QStringLiteral("report.kx"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const auto record = results::parseLastResult(file.readAll());
        return record.fields.size() > 3 ? record.fields[3] : QString();
    }
    QByteArray handBack() const {
        QFile file(f.session.env.tempFolder + QStringLiteral("kontrolix.tmp"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    SessionFixture f;
    HelpSettingClockBack clockBackHelp;
    std::optional<flow::TestSession> session;
};

// The working files of an opening, which every path leaves in the temporary folder.
QStringList withoutWorkingCopies(QStringList files) {
    files.removeIf(
        [](const QString& name) { return name.endsWith(u".ktx") || name == u"Kontrolix.ini"; });
    return files;
}

} // namespace

class ProgramEndings : public QObject {
    Q_OBJECT

private slots:
    void rulesThatEndTheProgramWriteOnlyTheirOwnFiles_data();
    void rulesThatEndTheProgramWriteOnlyTheirOwnFiles();
    void systemEndingRunsTheClosingSteps_data();
    void systemEndingRunsTheClosingSteps();
    void systemEndingAfterTheTestWritesNothing();
};

void ProgramEndings::rulesThatEndTheProgramWriteOnlyTheirOwnFiles_data() {
    QTest::addColumn<int>("path");
    QTest::addColumn<QStringList>("tempFiles");
    QTest::addColumn<QString>("event");
    QTest::newRow("clock set back during help")
        << 0 << QStringList{QStringLiteral("report.kx")} << results::clockSetBackText.toString();
    QTest::newRow("missing illustration") << 1 << QStringList{} << QString();
    QTest::newRow("slide without its record") << 2 << QStringList{} << QString();
    QTest::newRow("task row that does not exist") << 3 << QStringList{} << QString();
}

void ProgramEndings::rulesThatEndTheProgramWriteOnlyTheirOwnFiles() {
    QFETCH(int, path);
    QFETCH(QStringList, tempFiles);
    QFETCH(QString, event);
    TestFileBuilder test = twoTasks();
    int slide = 0;
    if (path == 1)
        test.task(taskFields(u'а', QStringLiteral("Где?"),
                             {{QStringLiteral("тут"), QStringLiteral("1")}},
                             QStringLiteral("missing.gif")));
    if (path == 2) {
        test.option(4, slideBlock(3, 7));
        slide = 4;
    }
    Program program(test.raw(), slide);
    if (path == 0) {
        QVERIFY(program.session->view().Frame1.visible);
        program.session->statusPanelClicked(5);
    }
    if (path == 3) {
        // The next position names a row the file does not hold.
        auto& state = program.session->context().state;
        state.Nom_vop[state.nt == 1 ? 2 : 1] = 99;
        program.session->optionClicked(1);
        program.session->okClicked();
    }
    for (int i = 0; i < 3 && !program.session->quitRequested(); ++i)
        program.session->tick();
    QVERIFY(program.session->quitRequested());
    program.closeWindow();
    QCOMPARE(withoutWorkingCopies(program.tempFiles()), tempFiles);
    QCOMPARE(program.recordEvent(), event);
    QVERIFY(!program.statisticsWritten());
}

void ProgramEndings::systemEndingRunsTheClosingSteps_data() {
    QTest::addColumn<int>("nom_slade");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QByteArray>("handBack");
    QTest::newRow("test") << 0 << results::brokenOffText.toString() << QByteArray();
    QTest::newRow("slide test") << 3 << QString() << QByteArray(" 7\r\n");
}

void ProgramEndings::systemEndingRunsTheClosingSteps() {
    QFETCH(int, nom_slade);
    QFETCH(QString, event);
    QFETCH(QByteArray, handBack);
    TestFileBuilder test = twoTasks();
    test.option(4, slideBlock(3, 7));
    Program program(test.raw(), nom_slade);
    QVERIFY(program.session->view().Frame1.visible);
    const auto messages = program.f.dialogs.shown.size();
    program.session->terminated();
    QVERIFY(program.session->quitRequested());
    QCOMPARE(program.f.dialogs.shown.size(), messages); // no question
    QVERIFY(program.statisticsWritten());
    QCOMPARE(program.recordEvent(), event);
    QCOMPARE(program.handBack(), handBack);
    // The window closes afterwards without writing anything again.
    const QStringList before = program.tempFiles();
    program.closeWindow();
    QCOMPARE(program.tempFiles(), before);
}

void ProgramEndings::systemEndingAfterTheTestWritesNothing() {
    SessionFixture f;
    shell::StartupInputs inputs;
    inputs.screen = f.session.env.screen;
    inputs.programFolder = f.session.env.programFolder;
    flow::TestSession session(flow::SessionPorts{f.dialogs, f.clock, f.random, f.keyboard,
                                                 f.measure, f.pictures, f.media, f.tones, f.help,
                                                 f.windows, f.dictionaries, f.spellingWindow,
                                                 f.shell, f.about, f.workbooks, f.printer},
                              f.session.env, shell::Form_Load(inputs));
    session.terminated();
    QVERIFY(session.quitRequested());
    QVERIFY(QDir(f.session.env.tempFolder).entryList(QDir::Files).isEmpty());
    QVERIFY(f.dialogs.shown.isEmpty());
}

QTEST_GUILESS_MAIN(ProgramEndings)
#include "tst_program_endings.moc"
