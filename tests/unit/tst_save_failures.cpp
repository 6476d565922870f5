// Every file the program writes (the protocol workbook too), under a full disk, a read-only folder
// and a failed replace: the old file stays byte for byte, the cause is returned, and the session
// tells the person.
#include "core/flow/grading/grading.h"
#include "core/flow/grading/grading_slide.h"
#include "core/flow/grading/session_files.h"
#include "core/flow/opening/opening.h"
#include "core/flow/opening/opening_slides.h"
#include "core/flow/opening/opening_working_copy.h"
#include "core/flow/session/window_shell.h"
#include "core/results/last_result_file.h"
#include "core/results/protocol_save.h"
#include "core/results/statistics_update.h"
#include "core/settings/ini_file.h"
#include "core/settings/temporary_directory.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "fake_workbooks.h"
#include "fsync_count.h"
#include "session_fixture.h"
#include "write_faults.h"

#include <QtTest>

using namespace kx;
using files::SaveFailure;
using testing::WriteFault;

// Registering these types lets addColumn and QFETCH carry them in the data-driven tests.
Q_DECLARE_METATYPE(WriteFault)
Q_DECLARE_METATYPE(SaveFailure)
Q_DECLARE_METATYPE(kx::ports::Answer)

namespace {

// Each value selects one writer of a file; targetOf maps it to the file's name and a call that
// writes into a given folder.
enum class Writer {
    Statistics,
    LastResult,
    BrokenOff,
    Settings,
    HandBack,
    SlideTable,
    WorkingCopy,
    Protocol
};

// fileName is relative to the folder handed to write. Every writer puts its file directly in that
// folder.
struct Target {
    QString fileName;
    std::function<files::SaveOutcome(const QString& folder)> write;
};

// Both vectors have two entries, so index 1 holds one answer with a share of 0.5, while index 0
// stays zero.
const std::vector<int> oneAnswer{0, 1};
const std::vector<float> halfRight{0, 0.5f};

// The clock and random source are static locals, so the capture-free lambdas can use them and they
// outlive every returned Target. Only values, which is not static, is captured by copy.
Target targetOf(Writer writer) {
    static testing::FakeClock clock;
    static ports::SeededRandom random{1};
    const results::RecordValues values{QStringLiteral("Алгебра"), 1, 2};
    switch (writer) {
    case Writer::Statistics:
        return {"test.sts", [](const QString& folder) {
                    // The statistics call takes this flag by reference. Only the write part of its
                    // result is returned, so the tests see just the save outcome.
                    bool sts_wr = false;
                    return results::sts({folder + "test.sts",
                                         folder + "Kontrolix.ini",
                                         1,
                                         oneAnswer,
                                         halfRight,
                                         false,
                                         {u',', u'.'}},
                                        sts_wr)
                        .write;
                }};
    case Writer::LastResult:
        return {
            "report.kx", [values](const QString& folder) {
                return results::Save_rez({folder, clock, random, {}}, values, "Хорошо", 9).write;
            }};
    case Writer::BrokenOff:
        return {"report.kx", [values](const QString& folder) {
                    return results::writeBrokenOffRecord({folder, clock, random, {}}, values);
                }};
    case Writer::Settings:
        return {"Kontrolix.ini", [](const QString& folder) {
                    return settings::writeINI(folder + "Kontrolix.ini", "Settings", "Lang", "Ukr");
                }};
    case Writer::HandBack:
        return {"kontrolix.tmp",
                [](const QString& folder) { return flow::handBack(folder, false, 7); }};
    case Writer::SlideTable:
        return {"kontrolix.kxp", [](const QString& folder) {
                    testfile::TestModel model;
                    model.Slide_par[6][1] = QStringLiteral("slide");
                    testing::FakeDialogs dialogs;
                    dialogs.expect({ports::Answer::Ok});
                    const bool written = flow::exportSlideTable(model, folder, dialogs);
                    // Its own message, asking for write access, stands for the cause.
                    const bool told = !written && dialogs.shown.size() == 1;
                    // On success the outcome has no failure. On failure only the message counts,
                    // so WriteError stands for whatever the fault was.
                    return files::SaveOutcome{folder + "kontrolix.kxp",
                                              told ? SaveFailure::WriteError : SaveFailure::None,
                                              0};
                }};
    case Writer::Protocol:
        return {"Петров.xlsx", [](const QString& folder) {
                    testing::FakeWorkbooks workbooks;
                    // The working folder lies outside the folder under the fault.
                    const results::ProtocolSave where{folder, QStringLiteral("Петров"),
                                                      QStringLiteral(".xlsx"), folder + "../"};
                    const auto saved =
                        results::saveProtocol(workbooks, ports::ProtocolSheet(), where);
                    // Its own message, naming the cause, stands for the cause.
                    return files::SaveOutcome{
                        folder + "Петров.xlsx",
                        saved.failure ? SaveFailure::WriteError : SaveFailure::None, 0};
                }};
    case Writer::WorkingCopy:
        return {
            "test.ktx", [](const QString& folder) {
                return flow::makeWorkingCopy(folder + "../teacher.ktx", folder + "test.ktx").write;
            }};
    }
    return {};
}

} // namespace

class SaveFailures : public QObject {
    Q_OBJECT
private slots:
    void oldFileSurvives_data();
    void oldFileSurvives();
    void onlyScratchFilesSkipTheFlush_data();
    void onlyScratchFilesSkipTheFlush();
    void workingFolderProbeIsNotFlushed();
    void unsavedResultIsReported();
    void statisticsFailureAsks_data();
    void statisticsFailureAsks();
    void statisticsOnAFullDiskSaysSo();
    void handBackHasOneWriter_data();
    void handBackHasOneWriter();
    void closingReportsWhatWasNotWritten();
    void settingsFailureIsToldOnce();
};

void SaveFailures::oldFileSurvives_data() {
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<WriteFault>("fault");
    QTest::addColumn<SaveFailure>("failure");
    // With 8 writers and 4 faults the loops add 31 rows. The one combination skipped below is the
    // working copy under a read-only folder.
    const std::pair<Writer, const char*> writers[] = {
        {Writer::Statistics, "statistics"},       {Writer::LastResult, "last result"},
        {Writer::BrokenOff, "broken-off record"}, {Writer::Settings, "settings"},
        {Writer::HandBack, "hand-back"},          {Writer::SlideTable, "slide table"},
        {Writer::WorkingCopy, "working copy"},    {Writer::Protocol, "protocol workbook"}};
    // Both a failed rename and a refused replace are expected to report RenameFailed, unless a
    // writer's override below applies.
    const std::tuple<WriteFault, const char*, SaveFailure> faults[] = {
        {WriteFault::FullDisk, "full disk", SaveFailure::NoSpace},
        {WriteFault::ReadOnlyFolder, "read-only folder", SaveFailure::NoPermission},
        {WriteFault::RenameFails, "failed rename", SaveFailure::RenameFailed},
        {WriteFault::ReplaceRefused, "replace refused", SaveFailure::RenameFailed}};
    for (const auto& [writer, writerName] : writers) {
        for (const auto& [fault, faultName, failure] : faults) {
            SaveFailure expected = failure;
            if (writer == Writer::SlideTable || writer == Writer::Protocol)
                expected = SaveFailure::WriteError; // told by its own message
            else if (writer == Writer::Settings && fault == WriteFault::RenameFails)
                expected = SaveFailure::OldFileUnreadable; // a folder cannot be read as settings
            else if (writer == Writer::Statistics && fault == WriteFault::RenameFails)
                expected = SaveFailure::None; // nor as statistics: nothing is merged or written
            // A working copy already there is written over in place, which the
            // folder's permissions do not govern (see tst_save_file).
            if (writer == Writer::WorkingCopy && fault == WriteFault::ReadOnlyFolder)
                continue;
            QTest::addRow("%s, %s", writerName, faultName) << writer << fault << expected;
        }
    }
}

// Writers that cannot have a fault made, such as handing the folder to another user without root,
// skip their row instead of failing it.
void SaveFailures::oldFileSurvives() {
    QFETCH(Writer, writer);
    QFETCH(WriteFault, fault);
    QFETCH(SaveFailure, failure);
    if (!testing::canMake(fault))
        QSKIP("handing files to another user needs root");
    QTemporaryDir dir;
    // Writers get the "temp" subfolder. The source file for the working copy and the protocol's
    // working folder lie one level above it, outside the fault.
    QDir(dir.path()).mkpath("temp");
    const QString folder = dir.path() + "/temp/";
    testing::putFile(dir.path() + "/teacher.ktx", "a test file"); // what the working copy copies
    const Target target = targetOf(writer);
    files::SaveOutcome outcome;
    // The old content is settings text. A writer that reads the old file first, such as the
    // settings writer, can then parse it when no fault blocks the read.
    QVERIFY(testing::oldContentSurvives(fault, folder + target.fileName,
                                        "[Settings]\r\nOpenFolder=/old\r\n",
                                        [&] { outcome = target.write(folder); }));
    QCOMPARE(outcome.failure, failure);
}

// The files made again whenever they are needed (the working copy of the
// test; the probe of the working folder, removed at once) are not flushed to
// the disk; everything else is, file and folder.
void SaveFailures::onlyScratchFilesSkipTheFlush_data() {
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<bool>("flushed");
    QTest::newRow("statistics") << Writer::Statistics << true;
    QTest::newRow("last result") << Writer::LastResult << true;
    QTest::newRow("broken-off record") << Writer::BrokenOff << true;
    QTest::newRow("settings") << Writer::Settings << true;
    QTest::newRow("hand-back") << Writer::HandBack << true;
    QTest::newRow("slide table") << Writer::SlideTable << true;
    QTest::newRow("protocol workbook") << Writer::Protocol << true;
    QTest::newRow("working copy") << Writer::WorkingCopy << false;
}

void SaveFailures::onlyScratchFilesSkipTheFlush() {
    QFETCH(Writer, writer);
    QFETCH(bool, flushed);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("temp");
    const QString folder = dir.path() + "/temp/";
    testing::putFile(dir.path() + "/teacher.ktx", "a test file");
    const Target target = targetOf(writer);
    // Flushes are counted as the change in the global fsync counter. A flushed writer needs at
    // least two, one for the file and one for its folder; the working copy must cause none.
    const int before = testing::fsyncCalls();
    QCOMPARE(target.write(folder).failure, SaveFailure::None);
    QVERIFY(QFileInfo::exists(folder + target.fileName));
    const int flushes = testing::fsyncCalls() - before;
    if (flushed)
        QVERIFY2(flushes >= 2, qPrintable(QString::number(flushes)));
    else
        QCOMPARE(flushes, 0);
}

void SaveFailures::workingFolderProbeIsNotFlushed() {
    QTemporaryDir dir;
    const int before = testing::fsyncCalls();
    // The probe works on a folder that does not exist yet under the temporary directory. It must
    // report no problem, flush nothing and leave the folder empty, with even hidden entries gone.
    const settings::WorkingFolder working = settings::checkPrivateFolder(dir.filePath("kontrolix"));
    QVERIFY2(working.problem.isEmpty(), qPrintable(working.problem));
    QCOMPARE(testing::fsyncCalls() - before, 0);
    QVERIFY(QDir(dir.filePath("kontrolix"))
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void SaveFailures::unsavedResultIsReported() {
    testing::SessionFixture f;
    f.session.model.header.test_name = QStringLiteral("Алгебра");
    f.session.model.header.txt_2 = QStringLiteral("Хорошо");
    f.session.state.Sum_ok = 3;
    f.session.state.Sum_bal = 4;
    f.session.state.data_open = true;
    const QString report = f.session.env.tempFolder + QStringLiteral("report.kx");
    // Two Ok answers are queued: the first for the failure message, the second for the result
    // shown after it.
    f.dialogs.expect({ports::Answer::Ok, ports::Answer::Ok}); // the failure, then the result
    QVERIFY(testing::oldContentSurvives(WriteFault::RenameFails, report, "old",
                                        [&] { flow::grade(f.session); }));
    QVERIFY(!f.dialogs.shown.isEmpty());
    const ports::Message& told = f.dialogs.shown.first();
    // The first message names the full path of the result file that could not be replaced.
    QCOMPARE(told.text, QStringLiteral("Невозможно сохранить результат тестирования ") + report);
    QCOMPARE(told.title, QStringLiteral("Kontrolix"));
    QCOMPARE(told.icon, ports::Icon::Information);
    QVERIFY(!f.session.state.Rez_test.isEmpty()); // the Report button still shows this test
}

void SaveFailures::statisticsFailureAsks_data() {
    QTest::addColumn<ports::Answer>("answer");
    QTest::addColumn<QString>("WriteSTS_Msg");
    // Answering No stores "0" under WriteSTS_Msg. Answering Yes leaves the setting reading as "?",
    // the default given to sGetINI below.
    QTest::newRow("No stops the question") << ports::Answer::No << "0";
    QTest::newRow("Yes keeps it") << ports::Answer::Yes << "?";
}

void SaveFailures::statisticsFailureAsks() {
    QFETCH(ports::Answer, answer);
    QFETCH(QString, WriteSTS_Msg);
    testing::SessionFixture f;
    auto& state = f.session.state;
    state.FileName_sts = f.testDir.filePath(QStringLiteral("test.sts"));
    f.session.model.header.nom_last_vop = 1;
    state.Col_otv.assign(2, 1);
    state.Dol_otv.assign(2, 0.2f);
    const QByteArray stored = "Sts file for Kontrolix\r\n10 8\r\n";
    testing::putFile(state.FileName_sts, stored);
    // Only the owner-read permission is left on the file, so updating the statistics cannot write
    // to it.
    QVERIFY(QFile::setPermissions(state.FileName_sts, QFileDevice::ReadOwner));
    f.dialogs.answers.push_back(answer);
    QCOMPARE(flow::updateStatistics(f.session).outcome, results::StsOutcome::WriteFailed);
    QCOMPARE(f.dialogs.shown.size(), 1);
    const ports::Message& asked = f.dialogs.shown[0];
    QCOMPARE(asked.text, QStringLiteral("Невозможно обновить статистику ответов, так как нет "
                                        "доступа для записи файла ") +
                             state.FileName_sts +
                             QStringLiteral("\r\n\r\nСообщать о подобных ошибках?"));
    QCOMPARE(asked.title, QStringLiteral("Kontrolix"));
    QCOMPARE(asked.icon, ports::Icon::Warning);
    QCOMPARE(asked.buttons, ports::Buttons::YesNo);
    QCOMPARE(asked.defaultButton, ports::Answer::No);
    QCOMPARE(f.session.view.panel(5).toolTip, QStringLiteral("Щелкните для получения справки"));
    // The refused update leaves the statistics file byte for byte as it was stored.
    QCOMPARE(testing::fileBytes(state.FileName_sts), stored);
    QCOMPARE(settings::sGetINI(f.session.env.userSettingsFile(), QStringLiteral("Settings"),
                               QStringLiteral("WriteSTS_Msg"), QStringLiteral("?")),
             WriteSTS_Msg);

    // The second update resets sts_wr and fails again. With "0" stored, nothing more is asked;
    // otherwise the question comes a second time and is answered No.
    state.sts_wr = false;
    if (WriteSTS_Msg != u"0")
        f.dialogs.expect({ports::Answer::No});
    QCOMPARE(flow::updateStatistics(f.session).outcome, results::StsOutcome::WriteFailed);
    QCOMPARE(f.dialogs.shown.size(), WriteSTS_Msg == u"0" ? 1 : 2);
}

// "No write access" would send the teacher after the wrong fault.
void SaveFailures::statisticsOnAFullDiskSaysSo() {
    testing::SessionFixture f;
    auto& state = f.session.state;
    state.FileName_sts = f.testDir.filePath(QStringLiteral("test.sts"));
    f.session.model.header.nom_last_vop = 1;
    state.Col_otv.assign(2, 1);
    state.Dol_otv.assign(2, 0.2f);
    // Yes is queued so the question is answered and the setting is left unchanged.
    f.dialogs.answers.push_back(ports::Answer::Yes);
    QVERIFY(testing::oldContentSurvives(
        WriteFault::FullDisk, state.FileName_sts, "Sts file for Kontrolix\r\n10 8\r\n", [&] {
            QCOMPARE(flow::updateStatistics(f.session).outcome, results::StsOutcome::WriteFailed);
        }));
    QCOMPARE(f.dialogs.shown.size(), 1);
    // Under a full disk the message names the lack of space instead of write access.
    QCOMPARE(f.dialogs.shown[0].text,
             QStringLiteral("Невозможно обновить статистику ответов в файле ") +
                 state.FileName_sts +
                 QStringLiteral(": на диске нет места\r\n\r\nСообщать о подобных ошибках?"));
}

// Ending a test and closing the window write the same line: the number as a
// print statement writes it, a blank in the place of a plus sign.
void SaveFailures::handBackHasOneWriter_data() {
    QTest::addColumn<int>("nom_slade_no");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("forward") << 7 << QByteArray(" 7\r\n");
    QTest::newRow("back") << -3 << QByteArray("-3\r\n");
}

void SaveFailures::handBackHasOneWriter() {
    QFETCH(int, nom_slade_no);
    QFETCH(QByteArray, line);
    testing::SessionFixture f;
    auto& state = f.session.state;
    state.data_open = true;
    // With the data open and a non-zero nom_slade, unloading writes the hand-back file carrying
    // nom_slade_no.
    state.nom_slade = 5;
    state.nom_slade_no = nom_slade_no;
    flow::unload(f.session);
    const QString path = f.session.env.tempFolder + QStringLiteral("kontrolix.tmp");
    QCOMPARE(testing::fileBytes(path), line);
    // The file is removed before handBack runs, so the second comparison shows what handBack alone
    // wrote.
    QVERIFY(QFile::remove(path));
    QVERIFY(flow::handBack(f.session.env.tempFolder, false, nom_slade_no).ok());
    QCOMPARE(testing::fileBytes(path), line);
    QVERIFY(f.dialogs.shown.isEmpty());
}

void SaveFailures::closingReportsWhatWasNotWritten() {
    // Case 5 means a non-zero nom_slade, for which unloading writes the hand-back file. Case 0
    // means unloading writes the result file instead. Each case is checked under a full disk.
    for (const int nom_slade : {5, 0}) {
        testing::SessionFixture f;
        f.session.state.data_open = true;
        f.session.state.nom_slade = nom_slade;
        const QString path =
            f.session.env.tempFolder + (nom_slade != 0 ? "kontrolix.tmp" : "report.kx");
        f.dialogs.expect({ports::Answer::Ok});
        QVERIFY(testing::oldContentSurvives(WriteFault::FullDisk, path, "old",
                                            [&] { flow::unload(f.session); }));
        QCOMPARE(f.dialogs.shown.size(), 1);
        // One message per case names the file not written and the lack of space.
        QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Не удалось записать файл ") + path +
                                              QStringLiteral(": на диске нет места."));
    }
}

void SaveFailures::settingsFailureIsToldOnce() {
    testing::SessionFixture f;
    const QString ini = f.session.env.userSettingsFile();
    f.dialogs.expect({ports::Answer::Ok});
    QVERIFY(
        testing::oldContentSurvives(WriteFault::FullDisk, ini, "[Settings]\r\nLang=Ukr\r\n", [&] {
            flow::openTest(f.session); // the file dialog is cancelled
            flow::openTest(f.session);
        }));
    // Both openings asked for a file, yet the settings failure was told only once.
    QCOMPARE(f.dialogs.filesAsked.size(), 2);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Не удалось записать файл ") + ini +
                                          QStringLiteral(": на диске нет места."));
}

QTEST_GUILESS_MAIN(SaveFailures)
#include "tst_save_failures.moc"
