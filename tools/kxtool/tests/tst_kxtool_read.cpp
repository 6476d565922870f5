// The built tool given what is not a test or result file it can read whole:
// it refuses at once with the reason and exit status 1, and never waits on a
// pipe or reads a device without end.
#include "file_io.h"
#include "write_faults.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace kx;

namespace {

const QString kxtoolPath = QStringLiteral(KXTOOL_PATH);
const QString demoSource = QStringLiteral(KONTROLIX_SOURCE_DIR "/examples/demo/demo.yaml");
// The reason expected for a pipe, a device and a folder; the two huge-file rows expect the size
// reason instead.
const QString notRegular = QStringLiteral("not a regular file");

} // namespace

class KxtoolRead : public QObject {
    Q_OBJECT
private slots:
    void refusesWhatItCannotReadWhole_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("reason");
        // Each pipe is a FIFO with no writer, so a tool that opened it for reading would block;
        // finishing in time shows it refused before reading.
        for (const char* command : {"pack", "unpack", "check", "show"})
            QTest::addRow("%s, a pipe", command) << command << "pipe.ktx" << notRegular;
        QTest::newRow("pack, an endless device") << "pack"
                                                 << "/dev/zero" << notRegular;
        QTest::newRow("show, a folder") << "show"
                                        << "folder.xlsx" << notRegular;
        QTest::newRow("check, a huge file")
            << "check"
            << "huge.ktx" << QStringLiteral("the file is larger than 16 MiB");
        QTest::newRow("pack, a huge source")
            << "pack"
            << "huge.yaml" << QStringLiteral("the file is larger than 16 MiB");
    }
    void refusesWhatItCannotReadWhole() {
        QFETCH(QString, command);
        QFETCH(QString, input);
        QFETCH(QString, reason);
        // Every row builds the same fixtures, a pipe, a folder and two sparse files one byte over
        // the limit, and then picks one of them by name.
        QTemporaryDir dir;
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe.ktx")).constData(), 0600) == 0);
        QVERIFY(QDir(dir.path()).mkdir("folder.xlsx"));
        for (const char* huge : {"huge.ktx", "huge.yaml"}) {
            QFile file(dir.filePath(huge));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(kxtool::readLimitBytes + 1)); // sparse: costs no disk
        }
        // An input starting with '/' such as /dev/zero is used as it stands; every other input
        // names a fixture in the temporary folder.
        const QString path = input.startsWith(u'/') ? input : dir.filePath(input);
        QStringList arguments{command, path};
        // pack writes a test and unpack writes a source, so the output name follows the command;
        // check and show take no -o, so their arguments are cut back to the command and the path.
        arguments << "-o" << dir.filePath(command == u"unpack" ? "out.yaml" : "out.ktx");
        if (command == u"check" || command == u"show")
            arguments = arguments.mid(0, 2);
        QProcess tool;
        tool.start(kxtoolPath, arguments);
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        // A refusal prints nothing on standard output, and its message must begin with the path, a
        // colon and the reason.
        QVERIFY(tool.readAllStandardOutput().isEmpty());
        const QString said = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(said.startsWith(path + ": " + reason), qPrintable(said));
        // Neither output name may exist afterwards, so a refusal must write nothing, not even an
        // empty file.
        QVERIFY(!QFileInfo::exists(dir.filePath("out.ktx")));
        QVERIFY(!QFileInfo::exists(dir.filePath("out.yaml")));
    }

    // A file right at the limit is still read: the limit refuses nothing real.
    void readsUpToTheLimit() {
        QTemporaryDir dir;
        QFile file(dir.filePath("big.bin"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Exactly readLimitBytes, one byte fewer than the refused huge files, must come back whole
        // with no error text.
        QVERIFY(file.resize(kxtool::readLimitBytes));
        file.close();
        QString errors;
        QTextStream err(&errors);
        const auto bytes = kxtool::readWholeFile(file.fileName(), err);
        QVERIFY(bytes.has_value());
        QCOMPARE(bytes->size(), kxtool::readLimitBytes);
        QVERIFY(errors.isEmpty());
        // An ordinary source well under the limit reads as well.
        QVERIFY(kxtool::readWholeFile(demoSource, err).has_value());
    }
};

QTEST_GUILESS_MAIN(KxtoolRead)
#include "tst_kxtool_read.moc"
