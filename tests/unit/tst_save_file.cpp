// The one save path: a file is replaced whole or left exactly as it was, and
// a failure says why.
#include "core/files/save_file.h"
#include "fsync_count.h"
#include "write_faults.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace kx;
using files::Durability;
using files::SaveFailure;
using testing::WriteFault;

// QTest data columns and QFETCH need these types registered with the meta-type system, or rows
// carrying WriteFault, SaveFailure and Durability values would not compile.
Q_DECLARE_METATYPE(WriteFault)
Q_DECLARE_METATYPE(SaveFailure)
Q_DECLARE_METATYPE(Durability)

namespace {

// The file's number in its file system, 0 when there is no file.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    // Returns the inode of the file the path finally names, since stat follows links, or 0 when
    // stat fails. The tests compare it before and after a save to tell a file written over in
    // place from a new file put under the same name.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// Each private slot runs as one test. A slot ending in _data fills rows that QTest then feeds, one
// at a time, to the slot of the same name without the suffix.
class SaveFileTest : public QObject {
    Q_OBJECT
private slots:
    // The old content is longer than "new", so reading back exactly "new" shows that no tail of
    // the old bytes was left behind.
    void replacesWholeAndKeepsTheMode() {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.sts");
        testing::putFile(path, "old content that is longer");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        const files::SaveOutcome outcome = files::saveFile(path, "new");
        QVERIFY(outcome.ok());
        QCOMPARE(testing::fileBytes(path), QByteArray("new"));
        // ReadUser and WriteUser are in the expected set because permissions() also reports what
        // the running user may do, and the running user owns this file. The ReadOther bit set
        // above must survive the save.
        QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                               QFile::WriteUser | QFile::ReadOther);
        // Hidden is included so a leftover dot-named temporary file would also be counted; the
        // saved file must be the only entry.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void followsASymbolicLink() {
        QTemporaryDir dir;
        const QString target = dir.filePath("real.ini");
        const QString link = dir.filePath("Kontrolix.ini");
        testing::putFile(target, "old");
        QVERIFY(QFile::link(target, link));
        QVERIFY(files::saveFile(link, "new").ok());
        // Afterwards the link must still be a link, with the new bytes in its target, rather than
        // a plain file put in its place.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(testing::fileBytes(target), QByteArray("new"));
    }

    // A scratch file skips the flushes and nothing else.
    void flushesOnlyWhatMustLast_data() {
        QTest::addColumn<Durability>("durability");
        QTest::addColumn<int>("flushes");
        // A durable save is expected to flush twice, once for the file and once for its folder,
        // and a scratch save not at all.
        QTest::newRow("durable: the file and its folder") << Durability::Durable << 2;
        QTest::newRow("scratch: none") << Durability::Scratch << 0;
    }
    void flushesOnlyWhatMustLast() {
        QFETCH(Durability, durability);
        QFETCH(int, flushes);
        QTemporaryDir dir;
        const QString path = dir.filePath("kontrolix.tmp");
        testing::putFile(path, "the previous test, longer than the next");
        // Counting from the current total keeps only the flushes made by this one save, leaving
        // out any made earlier in the process.
        const int before = testing::fsyncCalls();
        QVERIFY(files::saveFile(path, "the next test", durability).ok());
        QCOMPARE(testing::fsyncCalls() - before, flushes);
        QCOMPARE(testing::fileBytes(path), QByteArray("the next test"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Written over in place where the file is a plain one with one name;
    // made anew otherwise. Either way the content is whole and nothing else
    // is left in the folder.
    void scratchInPlace_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("a longer old file") << "longer" << true;
        // Even though the folder takes no new entries, the save is expected to succeed and keep
        // the same inode.
        QTest::newRow("a read-only folder") << "read-only folder" << true;
        QTest::newRow("a second name for the file") << "hard link" << false;
        // With no old file, the inode taken before the save is 0, which never equals the new
        // file's, so this row expects a new file.
        QTest::newRow("no file yet") << "none" << false;
    }
    void scratchInPlace() {
        QFETCH(QString, situation);
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        // The file lives in its own subfolder, so the entry count below sees only that folder and
        // not the second name made beside it.
        const QString path = dir.filePath("work/test.ktx");
        QDir(dir.path()).mkpath("work");
        const QByteArray old = "the previous test, much longer than the next one";
        if (situation != "none")
            testing::putFile(path, old);
        const QString other = dir.filePath("teacher.ktx");
        if (situation == "hard link")
            QVERIFY(::link(QFile::encodeName(path), QFile::encodeName(other)) == 0);
        const ino_t inode = inodeOf(path);
        files::SaveOutcome outcome;
        // Wrapping the save in a lambda lets the same call run either under the read-only fault on
        // the subfolder or directly.
        const auto save = [&] {
            outcome = files::saveFile(path, "the next test", Durability::ScratchInPlace);
        };
        if (situation == "read-only folder")
            testing::underFault(WriteFault::ReadOnlyFolder, dir.filePath("work"), save);
        else
            save();
        QVERIFY(outcome.ok());
        QCOMPARE(testing::fileBytes(path), QByteArray("the next test"));
        QCOMPARE(inodeOf(path) == inode, inPlace);
        QCOMPARE(QDir(dir.filePath("work")).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // In the hard-link row a new file takes this name, so the other name must still hold the
        // old bytes.
        if (situation == "hard link")
            QCOMPARE(testing::fileBytes(other), old);
    }

    // Past its first bytes, a failed write in place leaves no part-written
    // file; at its first byte, the old file as it was.
    void scratchInPlaceFailures_data() {
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<bool>("oldKept");
        // A 100 KiB limit against 300 KiB of data stops the write after some bytes are out, and
        // the row expects the old file gone and the folder empty. A limit of 0 stops it at the
        // first byte, and the old file must remain.
        QTest::newRow("fails part way") << 100 * 1024 << false;
        QTest::newRow("fails at once") << 0 << true;
    }
    void scratchInPlaceFailures() {
        QFETCH(int, sizeLimit);
        QFETCH(bool, oldKept);
        QTemporaryDir dir;
        const QString path = dir.filePath("test.ktx");
        testing::putFile(path, "the previous test");
        files::SaveOutcome outcome;
        {
            // The limit exists only within these braces, so it is lifted again before the file is
            // checked below.
            const testing::FileSizeLimit limit(sizeLimit);
            outcome =
                files::saveFile(path, QByteArray(300 * 1024, 'x'), Durability::ScratchInPlace);
        }
        // Both rows expect NoSpace, whether the limit is hit part way or at the first byte.
        QCOMPARE(outcome.failure, SaveFailure::NoSpace);
        QCOMPARE(QFileInfo::exists(path), oldKept);
        if (oldKept)
            QCOMPARE(testing::fileBytes(path), QByteArray("the previous test"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), oldKept ? 1 : 0);
    }

    // Three faults times two durabilities give six rows. Each fault must map to the same failure
    // for durable and scratch saves alike.
    void faults_data() {
        QTest::addColumn<WriteFault>("fault");
        QTest::addColumn<Durability>("durability");
        QTest::addColumn<SaveFailure>("failure");
        const std::pair<Durability, const char*> durabilities[] = {
            {Durability::Durable, "durable"}, {Durability::Scratch, "scratch"}};
        for (const auto& [durability, name] : durabilities) {
            QTest::addRow("full disk, %s", name)
                << WriteFault::FullDisk << durability << SaveFailure::NoSpace;
            QTest::addRow("read-only folder, %s", name)
                << WriteFault::ReadOnlyFolder << durability << SaveFailure::NoPermission;
            QTest::addRow("failed rename, %s", name)
                << WriteFault::RenameFails << durability << SaveFailure::RenameFailed;
        }
    }
    void faults() {
        QFETCH(WriteFault, fault);
        QFETCH(Durability, durability);
        QFETCH(SaveFailure, failure);
        QTemporaryDir dir;
        const QString path = dir.filePath("report.kx");
        files::SaveOutcome outcome;
        // The helper gets the fault, the path, the old content and the save to run, and must
        // report true for the row to pass. The lambda keeps the outcome for the checks below.
        QVERIFY(testing::oldContentSurvives(fault, path, "the good old file", [&] {
            outcome = files::saveFile(path, "a new content", durability);
        }));
        QCOMPARE(outcome.failure, failure);
        // The outcome carries the path it was asked to save, and the user message must name that
        // path.
        QCOMPARE(outcome.path, path);
        QVERIFY(files::saveFailureMessage(outcome).contains(path));
    }

    void readOnlyFileAndMissingFolder() {
        QTemporaryDir dir;
        const QString path = dir.filePath("report.kx");
        testing::putFile(path, "kept");
        QFile::setPermissions(path, QFile::ReadOwner);
        // A file only its owner may read gives ReadOnlyFile, not the NoPermission that a read-only
        // folder gives in faults, and its bytes stay as they were.
        QCOMPARE(files::saveFile(path, "new").failure, SaveFailure::ReadOnlyFile);
        QCOMPARE(testing::fileBytes(path), QByteArray("kept"));
        const QString lost = dir.filePath("gone/report.kx");
        // A path whose folder does not exist reports FolderMissing.
        QCOMPARE(files::saveFile(lost, "new").failure, SaveFailure::FolderMissing);
    }

    // Each row gives an errno value, whether the failure happened while renaming, and the text the
    // reason must start with.
    void reasonsInWords_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("renaming");
        QTest::addColumn<QString>("reason");
        // ENOSPC, EDQUOT and EFBIG all read as the same no-space reason.
        QTest::newRow("disk full") << ENOSPC << false << "на диске нет места";
        QTest::newRow("quota") << EDQUOT << false << "на диске нет места";
        QTest::newRow("size limit") << EFBIG << false << "на диске нет места";
        QTest::newRow("read-only disk") << EROFS << false << "диск доступен только для чтения";
        QTest::newRow("no permission") << EACCES << false << "нет права записи в папку";
        QTest::newRow("no folder") << ENOENT << false << "папка не существует";
        // With the renaming flag set, this row expects the rename reason rather than one chosen by
        // the error value.
        QTest::newRow("rename") << EISDIR << true << "не удалось заменить прежний файл новым";
        // EIO has no reason of its own among these rows and expects the general write error.
        QTest::newRow("other") << EIO << false << "ошибка записи";
    }
    void reasonsInWords() {
        QFETCH(int, error);
        QFETCH(bool, renaming);
        QFETCH(QString, reason);
        // The outcome is built by hand from a path, the failure that failureOf picks and the raw
        // error, so the wording is checked without touching any file.
        const files::SaveOutcome outcome{"/t/report.kx", files::failureOf(error, renaming), error};
        // Only the start is compared, so a reason may carry more text after it. On failure the
        // actual reason is printed.
        QVERIFY2(files::failureReason(outcome).startsWith(reason),
                 qPrintable(files::failureReason(outcome)));
        // The full message is a fixed lead naming the file, then ": ", then the reason.
        QVERIFY(files::saveFailureMessage(outcome).startsWith(
            QStringLiteral("Не удалось записать файл /t/report.kx: ") + reason));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(SaveFileTest)
#include "tst_save_file.moc"
