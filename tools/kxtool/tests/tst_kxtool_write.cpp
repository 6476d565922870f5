// kxtool's outputs under a full disk, a read-only folder and a failed
// replace: the older file stays, the cause is told, and the exit status is 1.
#include "commands.h"
#include "write_faults.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kx;
using testing::WriteFault;

// Registering WriteFault as a metatype lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(WriteFault)

namespace {

const QString demoSource = QStringLiteral(KONTROLIX_SOURCE_DIR "/examples/demo/demo.yaml");
const QString kxtoolPath = QStringLiteral(KXTOOL_PATH);
// The bytes placed at the output before each failing run; afterwards the output must still hold
// exactly these bytes.
const QByteArray older = "an older file the teacher keeps\r\n";

} // namespace

class KxtoolWrite : public QObject {
    Q_OBJECT
private slots:
    // Builds eight rows, each of the two commands with each of four faults; the two replace rows
    // give only the opening of the cause, since it is matched with startsWith and the text after
    // ": " may vary.
    void failedWriteKeepsTheOlderFile_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<WriteFault>("fault");
        QTest::addColumn<QString>("cause");
        for (const char* command : {"pack", "unpack"}) {
            QTest::addRow("%s, full disk", command)
                << command << WriteFault::FullDisk << "(no space left on the disk)";
            QTest::addRow("%s, read-only folder", command)
                << command << WriteFault::ReadOnlyFolder
                << "(no permission to write in the folder)";
            QTest::addRow("%s, failed rename", command)
                << command << WriteFault::RenameFails << "(the old file could not be replaced: ";
            QTest::addRow("%s, replace refused", command)
                << command << WriteFault::ReplaceRefused << "(the old file could not be replaced: ";
        }
    }
    void failedWriteKeepsTheOlderFile() {
        QFETCH(QString, command);
        QFETCH(WriteFault, fault);
        QFETCH(QString, cause);
        if (!testing::canMake(fault))
            QSKIP("handing files to another user needs root");
        QTemporaryDir inputs, outputs;
        QString input = demoSource;
        // Unpack needs a packed file, so the demo source is first packed in-process into the
        // inputs folder; its messages go to a discarded stream, and a nonzero status stops the
        // test before any fault is set up.
        if (command == u"unpack") {
            input = inputs.filePath("demo.ktx");
            QString ignored;
            QTextStream quiet(&ignored);
            QCOMPARE(kxtool::runCommand({"pack", demoSource, "-o", input}, quiet, quiet), 0);
        }
        const QString output = outputs.filePath(command == u"pack" ? "demo.ktx" : "demo.yaml");
        int exit = -1;
        QString said, errors;
        QTextStream out(&said), err(&errors);
        // The command runs inside the callback handed to oldContentSurvives together with the
        // fault, the output path and the older bytes; the test requires it to return true.
        QVERIFY(testing::oldContentSurvives(fault, output, older, [&] {
            exit = kxtool::runCommand({command, input, "-o", output}, out, err);
        }));
        // The stream buffers its text, so it is flushed before errors is compared.
        err.flush();
        QCOMPARE(exit, 1);
        QVERIFY(said.isEmpty());
        // QVERIFY2 prints the actual error text when the prefix does not match.
        QVERIFY2(errors.startsWith(output + ": cannot write the file " + cause),
                 qPrintable(errors));
    }

    // The built tool, as a teacher runs it, under a file size limit of 0.
    void builtToolUnderAFileSizeLimit() {
        QTemporaryDir folder;
        const QString output = folder.filePath("demo.ktx");
        testing::putFile(output, older);
        QProcess tool;
        // prlimit sets RLIMIT_FSIZE to 0, so writing any byte to a file fails; exceeding that
        // limit raises SIGXFSZ, which ends a process by default, so the NormalExit check below
        // also requires the tool to get past that signal.
        tool.start("prlimit", {"--fsize=0", kxtoolPath, "pack", demoSource, "-o", output});
        // Waits at most 30000 ms; a tool still running after that fails the test.
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY(tool.readAllStandardOutput().isEmpty());
        QVERIFY(tool.readAllStandardError().contains("(no space left on the disk)"));
        QCOMPARE(testing::fileBytes(output), older);
    }
};

QTEST_GUILESS_MAIN(KxtoolWrite)
#include "tst_kxtool_write.moc"
