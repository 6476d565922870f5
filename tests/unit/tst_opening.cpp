// Opening a test: choosing the file, the messages that refuse it, reading it
// into the session, the remembered folder, the slide paths, the protocol
// check and identification, the start signal and the mark 0 of a broken-off
// test.
#include "core/flow/opening/opening.h"
#include "core/flow/opening/opening_file.h"
#include "core/flow/opening/opening_protocol.h"
#include "core/flow/opening/opening_slides.h"
#include "core/flow/record/run_state.h"
#include "core/results/last_result_file.h"
#include "core/settings/ini_file.h"
#include "core/testfile/test_reader.h"
#include "core/text/codec.h"
#include "session_fixture.h"
#include "test_file_builder.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sys/stat.h>

using namespace kx;
using kx::testing::Cell;
using kx::testing::SessionFixture;
using kx::testing::TestFileBuilder;

namespace {

// Status text of panel 1 when the program is waiting for a test; verifyIdle and the successful
// openings both compare against it.
const QString ready = QStringLiteral("Готово");

// Default valid file: two single-choice tasks. It is returned by value, so each caller can chain
// its own changes (title, time, option, range, comment) before taking the bytes without touching
// other tests.
TestFileBuilder twoTasks() {
    TestFileBuilder builder;
    builder.singleChoice(QStringLiteral("2+2?"),
                         {{QStringLiteral("4"), QStringLiteral("2")}, {QStringLiteral("5")}});
    builder.singleChoice(QStringLiteral("3+3?"),
                         {{QStringLiteral("6"), QStringLiteral("1")}, {QStringLiteral("7")}});
    return builder;
}

// Puts the bytes into the fixture's test folder and returns the full path that openTest is then
// given. Writing again under the same name replaces the content, which the reopening tests rely on
// to change a file behind an unchanged path.
QString writeTest(SessionFixture& f, const QByteArray& bytes,
                  const QString& name = QStringLiteral("test.ktx")) {
    return f.putBesideTest(name, bytes);
}

// Queues the answer of the next file dialog. With nothing queued, openTest meets a cancelled
// dialog, as cancellingTheDialog and openFolderRule use.
void chooseInDialog(SessionFixture& f, const QString& path) {
    f.dialogs.fileAnswers.push_back(path);
}

// Sets the state as if the program had been started with a file name, so openTest skips the file
// dialog. nom_slade stays 0 for a plain start; the slide tests pass 999 or 12.
void nameOnCommandLine(SessionFixture& f, const QString& path, int nom_slade = 0) {
    f.session.state.com_line = true;
    f.session.state.nom_slade = nom_slade;
    f.session.dialogFileName = path;
}

// Reads OpenFolder from the user settings file. The "?" default tells a missing key apart from an
// empty value.
QString openFolderSetting(SessionFixture& f) {
    return settings::sGetINI(f.session.env.userSettingsFile(), QStringLiteral("Settings"),
                             QStringLiteral("OpenFolder"), QStringLiteral("?"));
}

// QVERIFY returns only from this helper on failure, so the calling test goes on, but the failure
// is still recorded.
void setOpenFolderSetting(SessionFixture& f, const QString& folder) {
    QVERIFY(settings::writeINI(f.session.env.userSettingsFile(), QStringLiteral("Settings"),
                               QStringLiteral("OpenFolder"), folder)
                .ok());
}

// One record of a slide block: five 3-character numbers and a 40-character title.
QString slideRecord(int slide, int count, int first, int last, int handBack, const QString& title) {
    // Each number is right-justified to three characters, for example 3 gives "  3" and 12 gives "
    // 12". The title is padded to 40, so a record is 55 characters; leftJustified does not cut a
    // longer title.
    QString record;
    for (int number : {slide, count, first, last, handBack})
        record += QString::number(number).rightJustified(3);
    return record + title.leftJustified(40);
}

// A file that cannot be opened yields a marker rather than an empty array, so it never equals
// expected non-empty contents.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The state after an opening that did not take: no test open, the ready status, and no quit
// requested. Refusals, cancellations and unreadable files all end here.
void verifyIdle(SessionFixture& f) {
    QVERIFY(!f.session.state.data_open);
    QCOMPARE(f.session.view.panel(1).text, ready);
    QVERIFY(!f.session.quitRequested);
}

} // namespace

// QtTest pairs each _data slot with the slot of the same name, and QFETCH reads the columns row by
// row. Each test function builds its own SessionFixture, so nothing carries over between tests.
class TestOpening : public QObject {
    Q_OBJECT

private slots:
    void opensTheChosenTest() {
        SessionFixture f;
        const QString path = writeTest(f, twoTasks().bytes());
        auto& state = f.session.state;
        // Leftovers of an earlier test (counter, answers, flags, a protocol row) that openTest
        // must clear when it reads a new file.
        state.nt = 4;
        state.Col_otv[2] = 3;
        state.Otv_flag[1] = true;
        state.sts_wr = true;
        state.Protok_tab[4][1] = QStringLiteral("old row");
        chooseInDialog(f, path);
        flow::openTest(f.session);

        QCOMPARE(f.dialogs.filesAsked.size(), 1);
        // Exactly one file dialog, filtered to both test extensions.
        QCOMPARE(f.dialogs.filesAsked[0].filter, QStringLiteral("Kontrolix  tests|*.ktx;*.kts"));
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY(state.data_open);
        QCOMPARE(state.nt, 0);
        // After a first opening, all three name fields hold the full chosen path.
        QCOMPARE(state.FileName, path);
        QCOMPARE(state.FileName_, path);
        QCOMPARE(state.FileName_1, path);
        // The folder keeps its trailing separator, which is how the paths built from it expect it.
        QCOMPARE(state.FilenamePath, f.testDir.path() + u'/');
        // The .sts file sits beside the test, with the test's own name and its extension replaced.
        QCOMPARE(state.FileName_sts, f.testDir.filePath(QStringLiteral("test.sts")));
        // The test is copied into the temp folder under its own name, and the copy keeps both the
        // bytes and the modification time of the original.
        QCOMPARE(state.str_2, f.session.env.tempFolder + QStringLiteral("test.ktx"));
        QCOMPARE(fileBytes(state.str_2), fileBytes(path));
        QCOMPARE(QFileInfo(state.str_2).lastModified(), QFileInfo(path).lastModified());
        // re_start stays false because this path was not opened before; see reopeningTheSameTest.
        QVERIFY(!state.re_start);
        QCOMPARE(f.session.model.taskCount(), 2);
        // Tab_vop is 1-based: cell (1, 1) is the first task's question text.
        QCOMPARE(f.session.model.Tab_vop.cell(1, 1), QStringLiteral("2+2?"));
        QCOMPARE(f.session.model.header.vop_vsego, 2);
        // The previous test's answers, marks and protocol are gone.
        QCOMPARE(state.Col_otv[2], 0);
        QVERIFY(!state.Otv_flag[1]);
        QVERIFY(!state.sts_wr);
        QVERIFY(state.Protok_tab[4][1].isEmpty());

        const auto& view = f.session.view;
        // After reading, Command2 and Command3 are hidden, Command1 is disabled with no tooltip,
        // and the progress bar is shown full at 100.
        QVERIFY(!view.Command2.visible);
        QVERIFY(!view.Command3.visible);
        QVERIFY(!view.Command1.enabled);
        QVERIFY(view.Command1.toolTip.isEmpty());
        QVERIFY(view.ProgressBar1.visible);
        QCOMPARE(view.progressValue, 100);
        QCOMPARE(view.panel(1).text, ready);
        // A successful opening remembers the test's folder, with its separator, as the next start
        // folder of the dialog.
        QCOMPARE(openFolderSetting(f), f.testDir.path() + u'/');
        QVERIFY(f.tones.played.isEmpty());
    }

    // Each row gives where the name came from, the name, whether the file exists, the expected
    // text with %1 for the full path, the title and the icon. The icon is kept as an int column so
    // the enum needs no metatype registration.
    void refusedNames_data() {
        QTest::addColumn<bool>("fromDialog");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        const int information = int(ports::Icon::Information);
        const int error = int(ports::Icon::Error);
        const int warning = int(ports::Icon::Warning);
        QTest::newRow("dialog, not a test")
            << true << "notes.txt" << true << "Файл %1 не является тестом Kontrolix"
            << "Информация" << information;
        // The extension is checked only at the end of the name, so ".ktx" in the middle does not
        // make a test.
        QTest::newRow("dialog, extension only in the middle")
            << true << "test.ktx.bak" << true << "Файл %1 не является тестом Kontrolix"
            << "Информация" << information;
        // The same non-test file is refused with the same text, but it gets an Information box
        // from the dialog and an Error box from the command line.
        QTest::newRow("command line, existing file of another kind")
            << false << "notes.txt" << true << "Файл %1 не является тестом Kontrolix"
            << "Ошибка" << error;
        // A missing file gets its own warning, whether the name came from the command line or the
        // dialog.
        QTest::newRow("command line, missing test")
            << false << "missing.ktx" << false << "Файл теста %1 НЕ НАЙДЕН"
            << "Выбор теста" << warning;
        QTest::newRow("dialog, test deleted meanwhile")
            << true << "gone.kts" << false << "Файл теста %1 НЕ НАЙДЕН"
            << "Выбор теста" << warning;
    }
    void refusedNames() {
        QFETCH(bool, fromDialog);
        QFETCH(QString, fileName);
        QFETCH(bool, fileExists);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);
        SessionFixture f;
        f.dialogs.allowMessages(); // the refusal is what is checked
        // An existing file always holds a valid test, so the refusal can come only from the name
        // or from the file being absent.
        const QString path =
            fileExists ? writeTest(f, twoTasks().bytes(), fileName) : f.testDir.filePath(fileName);
        if (fromDialog)
            chooseInDialog(f, path);
        else
            nameOnCommandLine(f, path);
        flow::openTest(f.session);

        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].text, text.arg(path));
        QCOMPARE(f.dialogs.shown[0].title, title);
        QCOMPARE(int(f.dialogs.shown[0].icon), icon);
        verifyIdle(f);
        // com_line is reset after a refusal, so the next openTest goes through the dialog.
        QVERIFY(!f.session.state.com_line);
        // No copy of a test was made in the temp folder, so the refusal comes before the copying
        // step.
        QVERIFY(QDir(f.session.env.tempFolder).entryList({QStringLiteral("*.kt?")}).isEmpty());
    }

    // The extension is compared without case. The .sts name keeps the own name "TEST" but gets a
    // lowercase extension.
    void capitalExtensionIsATest() {
        SessionFixture f;
        chooseInDialog(f, writeTest(f, twoTasks().bytes(), QStringLiteral("TEST.KTX")));
        flow::openTest(f.session);
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY(f.session.state.data_open);
        QCOMPARE(f.session.state.FileName_sts, f.testDir.filePath(QStringLiteral("TEST.sts")));
    }

    // Quotes around a command-line name are removed, and every derived path uses the unquoted one.
    void quotedCommandLineName() {
        SessionFixture f;
        const QString path = writeTest(f, twoTasks().bytes());
        nameOnCommandLine(f, u'"' + path + u'"');
        flow::openTest(f.session);
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY(f.dialogs.filesAsked.isEmpty());
        QVERIFY(f.session.state.data_open);
        QCOMPARE(f.session.state.FileName, path);
        QCOMPARE(f.session.state.FilenamePath, f.testDir.path() + u'/');
        QCOMPARE(f.session.state.FileName_sts, f.testDir.filePath(QStringLiteral("test.sts")));
        QCOMPARE(f.session.state.str_2, f.session.env.tempFolder + QStringLiteral("test.ktx"));
    }

    // folderOf keeps everything up to and including the last separator of either kind, and
    // ownNameOf the rest. In "mixed" the last one is the backslash before physics.ktx; a bare name
    // has an empty folder.
    void pathSeparators_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("ownName");
        QTest::newRow("slashes") << "/home/t/physics.ktx"
                                 << "/home/t/"
                                 << "physics.ktx";
        QTest::newRow("backslashes") << "D:\\Tests\\physics.ktx"
                                     << "D:\\Tests\\"
                                     << "physics.ktx";
        QTest::newRow("mixed") << "D:\\Tests/9a\\physics.ktx"
                               << "D:\\Tests/9a\\"
                               << "physics.ktx";
        QTest::newRow("bare name") << "physics.ktx"
                                   << ""
                                   << "physics.ktx";
    }
    void pathSeparators() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, ownName);
        QCOMPARE(flow::folderOf(path), folder);
        QCOMPARE(flow::ownNameOf(path), ownName);
    }

    // A cancelled dialog shows no message and leaves OpenFolder set to programFolder, even though
    // a test folder was remembered.
    void cancellingTheDialog() {
        SessionFixture f;
        setOpenFolderSetting(f, f.testDir.path() + u'/');
        flow::openTest(f.session);
        QCOMPARE(f.dialogs.filesAsked.size(), 1);
        QVERIFY(f.dialogs.shown.isEmpty());
        verifyIdle(f);
        QCOMPARE(openFolderSetting(f), f.session.env.programFolder);
    }

    // The dialog starts in the remembered folder only when that folder exists and holds a file,
    // here other.ktx. A removed folder, an empty one or no setting all fall back to programFolder.
    void openFolderRule_data() {
        QTest::addColumn<QString>("remembered"); // "test", "deleted", "empty", "none"
        QTest::addColumn<bool>("startsThere");
        QTest::newRow("folder of the last test") << "test" << true;
        QTest::newRow("deleted folder") << "deleted" << false;
        QTest::newRow("empty folder") << "empty" << false;
        QTest::newRow("nothing remembered") << "none" << false;
    }
    void openFolderRule() {
        QFETCH(QString, remembered);
        QFETCH(bool, startsThere);
        SessionFixture f;
        f.putBesideTest(QStringLiteral("other.ktx"));
        // Created for every row but used only by the "empty" row; it is deleted when the row ends.
        QTemporaryDir emptyDir;
        QString folder = f.testDir.path() + u'/';
        // This subfolder is never created, so the remembered folder does not exist.
        if (remembered == u"deleted")
            folder = f.testDir.path() + QStringLiteral("/removed/");
        if (remembered == u"empty")
            folder = emptyDir.path() + u'/';
        if (remembered != u"none")
            setOpenFolderSetting(f, folder);
        // Nothing is queued, so the dialog is cancelled right after it is asked.
        flow::openTest(f.session);
        QCOMPARE(f.dialogs.filesAsked.size(), 1);
        QCOMPARE(f.dialogs.filesAsked[0].startFolder,
                 startsThere ? folder : f.session.env.programFolder);
        // Written before the dialog, so a cancelled one leaves the program's folder.
        QCOMPARE(openFolderSetting(f), f.session.env.programFolder);
    }

    // A first opening proposes no name. The second proposes the last path, and choosing it again
    // sets re_start: the header is read anew, but the task rows and the view are kept as they
    // were.
    void reopeningTheSameTest() {
        SessionFixture f;
        const QString path = writeTest(f, twoTasks().bytes());
        chooseInDialog(f, path);
        flow::openTest(f.session);
        QVERIFY(f.session.state.data_open);
        QCOMPARE(f.dialogs.filesAsked[0].proposedName, QString());

        // The test ends; its rows were changed meanwhile (weight correction);
        // the file now has another title and a third task.
        flow::markClosed(f.session.state);
        // A changed weight cell and a hidden progress bar would both be reset if the rows were
        // read again, as opensTheChosenTest shows, so keeping them proves they were not.
        f.session.model.Tab_vop.setCell(1, 8, QStringLiteral("0,5"));
        f.session.view.ProgressBar1.visible = false;
        writeTest(f, twoTasks().title(QStringLiteral("Новое название")).bytes());
        chooseInDialog(f, path);
        flow::openTest(f.session);

        QCOMPARE(f.dialogs.filesAsked[1].proposedName, path);
        QVERIFY(f.session.state.re_start);
        QVERIFY(f.session.state.data_open);
        QCOMPARE(f.session.model.header.test_name, QStringLiteral("Новое название"));
        QCOMPARE(f.session.model.taskCount(), 2);
        QCOMPARE(f.session.model.Tab_vop.cell(1, 8), QStringLiteral("0,5"));
        QVERIFY(!f.session.view.ProgressBar1.visible);
    }

    // A test whose reading failed is read whole next time, not taken as "the
    // same test again" with the rows of an earlier one.
    void failedOpeningIsNotReusedAsTheSameTest() {
        // The first test opens and is closed, so a path from it is remembered.
        SessionFixture f;
        const QString first = writeTest(f, twoTasks().bytes(), QStringLiteral("first.ktx"));
        chooseInDialog(f, first);
        flow::openTest(f.session);
        flow::markClosed(f.session.state);

        // A file without a time fails to read, quietly, as in unreadableFilesEndQuietly. The
        // failure clears FileName_, so no earlier path survives it.
        const QString second =
            writeTest(f, twoTasks().time(QString()).bytes(), QStringLiteral("b.ktx"));
        chooseInDialog(f, second);
        flow::openTest(f.session);
        verifyIdle(f);
        QVERIFY(f.session.state.FileName_.isEmpty());

        // The same name now holds a different valid test. It must be read whole, giving one task
        // and no re_start, instead of being matched to the remembered rows.
        TestFileBuilder repaired;
        repaired.singleChoice(QStringLiteral("Только одно"),
                              {{QStringLiteral("да"), QStringLiteral("1")}});
        writeTest(f, repaired.bytes(), QStringLiteral("b.ktx"));
        chooseInDialog(f, second);
        flow::openTest(f.session);
        QVERIFY(f.session.state.data_open);
        QVERIFY(!f.session.state.re_start);
        QCOMPARE(f.session.model.taskCount(), 1);
        QCOMPARE(f.session.model.Tab_vop.cell(1, 1), QStringLiteral("Только одно"));
    }

    // Each row is a file that cannot be read as a test; every one must end with no message at all.
    void unreadableFilesEndQuietly_data() {
        QTest::addColumn<QByteArray>("bytes");
        // A fixed byte pattern, so the row is the same on every run.
        QByteArray binary;
        for (int i = 0; i < 5000; ++i)
            binary.append(char((i * 7919) % 256));
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("binary file") << binary;
        QTest::newRow("header too short")
            << TestFileBuilder().headerFields({QStringLiteral("Тест")}).bytes();
        QTest::newRow("no time allowed") << twoTasks().time(QString()).bytes();
        QTest::newRow("options too short")
            << twoTasks().optionsFields({QStringLiteral("0")}).bytes();
        // Two task lines, while range(1, 0) allows fewer.
        QTest::newRow("more task lines than the range") << twoTasks().range(1, 0).bytes();
        // Two copies of this damaged line under range(1, 0) put both faults in one file. The row
        // still expects the quiet end, not the message damagedTypeLetter receives.
        QStringList damaged = testing::taskFields(u'а', QStringLiteral("Вопрос"),
                                                  {{QStringLiteral("да"), QStringLiteral("1")}});
        damaged[0] = QStringLiteral("xВопрос");
        // The lines beyond the range weigh more than a damaged line among them.
        QTest::newRow("more task lines than the range, the first damaged")
            << TestFileBuilder().task(damaged).task(damaged).range(1, 0).bytes();
        QStringList twentyFields = testing::taskFields(
            u'а', QStringLiteral("Вопрос"), {{QStringLiteral("да"), QStringLiteral("1")}});
        // Four empty fields on top of what taskFields returns make up the twenty fields of the row
        // name.
        twentyFields.append(QStringList(4));
        QTest::newRow("task line of 20 fields") << TestFileBuilder().task(twentyFields).bytes();
    }
    // The file comes from the command line, so no dialog is involved. A failed read leaves
    // OpenFolder as programFolder plus a separator, unlike the plain programFolder of a cancelled
    // dialog.
    void unreadableFilesEndQuietly() {
        QFETCH(QByteArray, bytes);
        SessionFixture f;
        setOpenFolderSetting(f, f.testDir.path() + u'/');
        nameOnCommandLine(f, writeTest(f, bytes));
        flow::openTest(f.session);
        QVERIFY(f.dialogs.shown.isEmpty());
        verifyIdle(f);
        QVERIFY(!f.session.view.ProgressBar1.visible);
        QCOMPARE(openFolderSetting(f), f.session.env.programFolder + u'/');
        QVERIFY(f.session.state.FileName_.isEmpty());
    }

    // All three names pass the extension check, yet none can be read as a test. Each must be
    // refused quietly and without blocking. One fixture serves all three, and nameOnCommandLine is
    // set again for each.
    void hugeFileFolderOrPipeIsNotATestToRead() {
        SessionFixture f;
        QFile huge(f.testDir.filePath(QStringLiteral("huge.ktx")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // resize on a new file creates a sparse file, so 200 MiB of length costs no disk space.
        QVERIFY(huge.resize(qint64(200) * 1024 * 1024)); // sparse: no disk used
        huge.close();
        QVERIFY(QDir(f.testDir.path()).mkdir(QStringLiteral("folder.ktx")));
        // Reading a pipe nobody writes to would never end.
        const QByteArray pipe = QFile::encodeName(f.testDir.filePath(QStringLiteral("pipe.ktx")));
        // mkfifo is POSIX, and mode 0600 gives read and write to the owner only.
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        for (const QString& name : {QStringLiteral("huge.ktx"), QStringLiteral("folder.ktx"),
                                    QStringLiteral("pipe.ktx")}) {
            nameOnCommandLine(f, f.testDir.filePath(name));
            flow::openTest(f.session);
            QVERIFY(f.dialogs.shown.isEmpty());
            verifyIdle(f);
        }
    }

    // A valid file with a third task whose type letter is unknown. Unlike the quiet failures, this
    // one shows damagedTestMessage exactly once, then ends idle.
    void damagedTypeLetter() {
        SessionFixture f;
        f.dialogs.allowMessages(); // the refusal is what is checked
        TestFileBuilder builder = twoTasks();
        builder.task(testing::taskFields(u'z', QStringLiteral("?"), {{QStringLiteral("x")}}));
        chooseInDialog(f, writeTest(f, builder.bytes()));
        flow::openTest(f.session);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0], testfile::damagedTestMessage());
        verifyIdle(f);
        QCOMPARE(openFolderSetting(f), f.session.env.programFolder + u'/');
    }

    void startSignal() {
        // The signal is a fixed list of four tones. When played, it is played as one sequence, not
        // tone by tone.
        const std::vector<ports::Tone> expected{{392, 250}, {349, 250}, {0, 250}, {349, 1300}};
        QCOMPARE(flow::startSignal(), expected);
        // A new fixture for each value: option 5 set to "1" plays the signal once after a
        // successful opening, and "0" plays nothing.
        for (const bool on : {true, false}) {
            SessionFixture f;
            chooseInDialog(f, writeTest(f, twoTasks().option(5, on ? "1" : "0").bytes()));
            flow::openTest(f.session);
            QVERIFY(f.session.state.data_open);
            QCOMPARE(f.tones.played.size(), on ? 1 : 0);
            if (on)
                QCOMPARE(f.tones.played[0], expected);
        }
    }

    void weightCorrectionWhenAsked() {
        SessionFixture f;
        // Option 8 set to "1" asks for the weight correction to run while the test opens.
        chooseInDialog(f, writeTest(f, twoTasks().option(8, QStringLiteral("1")).bytes()));
        flow::openTest(f.session);
        QVERIFY(f.session.state.data_open);
        // No statistics yet: every task's maximum becomes 1, its weights divided by it.
        QCOMPARE(f.session.model.Tab_vop.cell(1, 29), QStringLiteral("1"));
        QCOMPARE(f.session.model.Tab_vop.cell(1, 8), QStringLiteral("1"));
    }

    // A broken-off record is reopened after 60 or 180 seconds of fixture time. Only the first gets
    // mark 0, so the limit lies somewhere between these two ages.
    void markZeroAfterABrokenOffTest_data() {
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<bool>("markZero");
        QTest::newRow("reopened after a minute") << 60 << true;
        QTest::newRow("reopened after three minutes") << 180 << false;
    }
    void markZeroAfterABrokenOffTest() {
        QFETCH(int, secondsLater);
        QFETCH(bool, markZero);
        SessionFixture f;
        // The record is written into the session's temp folder, using the fixture clock and random
        // source and the state's separator.
        const results::LastResultContext context{f.session.env.tempFolder, f.clock, f.random,
                                                 f.session.state.separator};
        QVERIFY(results::writeBrokenOffRecord(context, {QStringLiteral("Алгебра"), 1, 2}).ok());
        QFile record(results::lastResultPath(f.session.env.tempFolder));
        QVERIFY(record.open(QIODevice::ReadWrite));
        // The modification time is set to the fixture clock's moment, not left at the real write
        // time, so the record's age is exactly secondsLater.
        QVERIFY(record.setFileTime(f.clock.moment, QFileDevice::FileModificationTime));
        record.close();
        f.clock.advance(secondsLater);
        auto& view = f.session.view;
        // View values that openTest must visibly change: a picture shown, Label2 hidden, and both
        // shapes wide.
        view.Image1.picture = QStringLiteral("/program/ktx.jpg");
        view.Label2.visible = false;
        view.Shape[1].geometry.width = 500;
        view.Shape[2].geometry.width = 300;

        // In both rows the shapes shrink to zero width. Only for mark 0 are Label2 shown with
        // caption "0", the picture cleared and x_lab set to 1.
        flow::openTest(f.session); // the dialog is cancelled
        QCOMPARE(view.Shape[1].geometry.width, 0);
        QCOMPARE(view.Shape[2].geometry.width, 0);
        QCOMPARE(view.Label2.visible, markZero);
        QCOMPARE(view.Image1.picture.isEmpty(), markZero);
        QCOMPARE(f.session.state.x_lab, markZero ? 1.0f : 0.0f);
        if (markZero)
            QCOMPARE(view.Label2.caption, QStringLiteral("0"));
    }

    void slideTableExport() {
        SessionFixture f;
        // The slide block goes into option 4 as a three-character prefix followed by three
        // records. The middle record has a blank title.
        const QString block = QStringLiteral(" 75") +
                              slideRecord(3, 5, 1, 10, 7, QStringLiteral("Дроби")) +
                              slideRecord(12, 5, 11, 20, 99, QString()) +
                              slideRecord(4, 5, 11, 20, 12, QStringLiteral("Проценты"));
        // With nom_slade 999, openTest only exports the slide table and requests quit; no test is
        // opened.
        nameOnCommandLine(f, writeTest(f, twoTasks().option(4, block).bytes()), 999);
        flow::openTest(f.session);
        QVERIFY(f.session.quitRequested);
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY(!f.session.state.data_open);
        // Each record with a title gives its slide and hand-back numbers as three zero-padded
        // digits, then the trimmed title and CRLF, in cp1251. For example, (3, …, 7, "Дроби")
        // gives "003007Дроби". The blank-title record is left out.
        const QByteArray expected = text::toCp1251(u"003007Дроби\r\n004012Проценты\r\n");
        QCOMPARE(fileBytes(f.session.env.tempFolder + QStringLiteral("kontrolix.kxp")), expected);
        // The second table file gets the same bytes as the first.
        QCOMPARE(fileBytes(f.session.env.tempFolder + QStringLiteral("kontrolix.kx_")), expected);
    }

    void slideTableCannotBeWritten() {
        SessionFixture f;
        f.dialogs.allowMessages(); // the refusal is what is checked
        // The table file is created in advance and made readable by its owner only, so the export
        // cannot write it.
        const QString table = f.session.env.tempFolder + QStringLiteral("kontrolix.kxp");
        QFile readOnly(table);
        QVERIFY(readOnly.open(QIODevice::WriteOnly));
        readOnly.close();
        QVERIFY(readOnly.setPermissions(QFileDevice::ReadOwner));
        const QString block =
            QStringLiteral(" 75") + slideRecord(3, 5, 1, 10, 7, QStringLiteral("Дроби"));
        nameOnCommandLine(f, writeTest(f, twoTasks().option(4, block).bytes()), 999);
        // The export still ends in a quit, but first one Error box names the temp folder that
        // needs write access.
        flow::openTest(f.session);
        QVERIFY(f.session.quitRequested);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].text,
                 QStringLiteral("Для обеспечения полной функциональности следует открыть доступ "
                                "для записи в папке ") +
                     f.session.env.tempFolder);
        QCOMPARE(f.dialogs.shown[0].icon, ports::Icon::Error);
    }

    // A slide start (nom_slade 12) on a test with no slide block quits without opening. The full
    // message and its wording are both pinned.
    void slideStartWithoutSlideBlock() {
        SessionFixture f;
        f.dialogs.allowMessages(); // the refusal is what is checked
        nameOnCommandLine(f, writeTest(f, twoTasks().bytes()), 12);
        flow::openTest(f.session);
        QVERIFY(f.session.quitRequested);
        QVERIFY(!f.session.state.data_open);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0], flow::missingSlideBlockMessage());
        QCOMPARE(f.dialogs.shown[0].text,
                 QStringLiteral("Параметры вызова из презентации PowerPoint не найдены"));
        QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("Загрузка теста"));
    }

    void protocolTestAsksTheNameAndOpens() {
        SessionFixture f;
        f.dialogs.allowMessages(); // the refusal is what is checked
        // This comment text in the file makes it a protocol test, which needs a person's name
        // before it opens.
        const QString comment = QStringLiteral("Протокол тестирования ведётся");
        chooseInDialog(f, writeTest(f, twoTasks().comment(comment).bytes()));
        // Cancel, then a name too short, then one that is accepted, so the name is asked three
        // times.
        f.dialogs.inputAnswers = {std::nullopt, QStringLiteral("Ли"), QStringLiteral("Петров")};
        flow::openTest(f.session);
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.dialogs.inputsAsked.size(), 3);
        QVERIFY(f.session.state.data_open);
        // A protocol test sets the table extension ".xlsx", and the accepted name goes in the
        // first protocol cell.
        QCOMPARE(f.session.state.EX_ver, QStringLiteral(".xlsx"));
        QCOMPARE(f.session.state.Protok_tab[0][0], QStringLiteral("Петров"));
        QCOMPARE(f.session.view.panel(1).text, QStringLiteral("Готово"));
    }

    void protocolFolderMustBeWritable() {
        // A folder is writable when a file can be created in it. The system temp folder passes,
        // and /proc/ fails even for the administrator.
        QVERIFY(flow::folderIsWritable(QDir::tempPath() + u'/'));
        // Not even the administrator can create files there.
        const QString folder = QStringLiteral("/proc/");
        QVERIFY(!flow::folderIsWritable(folder));
        // protocolRefusal returns a message only for a folder that cannot be written. The text
        // names that folder and the box has an Error icon.
        const auto refusal = flow::protocolRefusal(folder);
        QVERIFY(refusal);
        QVERIFY(refusal->text.contains(QStringLiteral("нет доступа для записи")));
        QVERIFY(refusal->text.contains(folder));
        QCOMPARE(refusal->icon, ports::Icon::Error);
    }

    void identificationNames_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("plain name") << "Иванов И.И." << true << "Иванов И.И.";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("blank") << "   " << false << "   ";
        QTest::newRow("two letters") << "Ли" << false << "Ли";
        QTest::newRow("three letters") << "Лию" << true << "Лию";
        QTest::newRow("begins with a point") << ".Ли" << false << ".Ли";
        QTest::newRow("short once cleaned") << "Л/и" << false << "Ли";
        QTest::newRow("only forbidden characters") << "*?:" << false << "";
        QTest::newRow("blank once cleaned") << " | " << false << "  ";
        QTest::newRow("every forbidden character")
            << "И*в?а:н/о\\в|>< \"“”«»Петя" << true << "Иванов Петя";
    }
    void identificationNames() {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, cleaned);
        QCOMPARE(flow::withoutForbiddenCharacters(answer), cleaned);
        QCOMPARE(flow::isAcceptableName(answer), accepted);
    }

    // The prompt and title of the name question follow the language chosen by the sLang setting.
    void identificationAsksUntilANameIsGiven_data() {
        QTest::addColumn<QString>("sLang");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::newRow("Russian") << "Rus"
                                 << "Введите, пожалуйста, Вашу фамилию и инициалы"
                                 << "Идентификация";
        QTest::newRow("Ukrainian") << "Ukr"
                                   << "Введіть, будь-ласка, Ваше прізвище та ініціали"
                                   << "Ідентифікація";
    }
    void identificationAsksUntilANameIsGiven() {
        QFETCH(QString, sLang);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        SessionFixture f;
        f.session.state.language = kx::text::languageOfSetting(sLang);
        f.session.state.FilenamePath = QStringLiteral("/tests/");
        // Cancel, empty, too short, a leading point, then «Петров», which is accepted once its
        // quotes are removed. Neither cancel nor a rejected name ends the questioning, so five
        // questions are asked.
        f.dialogs.inputAnswers = {std::nullopt, QString(), QStringLiteral("Ли"),
                                  QStringLiteral(".Лиза"), QStringLiteral("«Петров»")};
        flow::identifyPerson(f.session);
        QCOMPARE(f.dialogs.inputsAsked.size(), 5);
        QCOMPARE(f.dialogs.inputsAsked[0].prompt, prompt);
        QCOMPARE(f.dialogs.inputsAsked[0].title, title);
        const auto& state = f.session.state;
        // The accepted name starts protocol row 1: the name, the fixture clock's time, and a file
        // in FilenamePath named after the person with an .xls extension.
        QCOMPARE(state.Protok, QStringLiteral("Петров"));
        QCOMPARE(state.P_num, 1);
        QCOMPARE(state.Protok_tab[0][0], QStringLiteral("Петров"));
        QCOMPARE(state.Protok_tab[1][0], QStringLiteral("2026-03-02 09:00:00"));
        QCOMPARE(state.Protok_tab[2][0], QStringLiteral("/tests/Петров.xls"));
    }
};

// Runs every slot under a QCoreApplication. The view and the dialogs are fixture objects that
// record calls, so no GUI is needed; the .moc include is required because the Q_OBJECT class lives
// in this .cpp.
QTEST_GUILESS_MAIN(TestOpening)
#include "tst_opening.moc"
