// The one save path: a file is replaced whole or left exactly as it was, and
// a failure says why.
#include "core/files/save_file.h"
#include "fsync_count.h"
#include "write_faults.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

using namespace kx;
using files::Durability;
using files::SaveFailure;
using testing::WriteFault;

Q_DECLARE_METATYPE(WriteFault)
Q_DECLARE_METATYPE(SaveFailure)
Q_DECLARE_METATYPE(Durability)

class SaveFileTest : public QObject {
    Q_OBJECT
private slots:
    void replacesWholeAndKeepsTheMode() {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.sts");
        testing::putFile(path, "old content that is longer");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        const files::SaveOutcome outcome = files::saveFile(path, "new");
        QVERIFY(outcome.ok());
        QCOMPARE(testing::fileBytes(path), QByteArray("new"));
        QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                               QFile::WriteUser | QFile::ReadOther);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void followsASymbolicLink() {
        QTemporaryDir dir;
        const QString target = dir.filePath("real.ini");
        const QString link = dir.filePath("Kontrolix.ini");
        testing::putFile(target, "old");
        QVERIFY(QFile::link(target, link));
        QVERIFY(files::saveFile(link, "new").ok());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(testing::fileBytes(target), QByteArray("new"));
    }

    // A scratch file skips the flushes and nothing else.
    void flushesOnlyWhatMustLast_data() {
        QTest::addColumn<Durability>("durability");
        QTest::addColumn<int>("flushes");
        QTest::newRow("durable: the file and its folder") << Durability::Durable << 2;
        QTest::newRow("scratch: none") << Durability::Scratch << 0;
    }
    void flushesOnlyWhatMustLast() {
        QFETCH(Durability, durability);
        QFETCH(int, flushes);
        QTemporaryDir dir;
        const QString path = dir.filePath("kontrolix.tmp");
        testing::putFile(path, "the previous test, longer than the next");
        const int before = testing::fsyncCalls();
        QVERIFY(files::saveFile(path, "the next test", durability).ok());
        QCOMPARE(testing::fsyncCalls() - before, flushes);
        QCOMPARE(testing::fileBytes(path), QByteArray("the next test"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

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
        QVERIFY(testing::oldContentSurvives(fault, path, "the good old file", [&] {
            outcome = files::saveFile(path, "a new content", durability);
        }));
        QCOMPARE(outcome.failure, failure);
        QCOMPARE(outcome.path, path);
        QVERIFY(files::saveFailureMessage(outcome).contains(path));
    }

    void readOnlyFileAndMissingFolder() {
        QTemporaryDir dir;
        const QString path = dir.filePath("report.kx");
        testing::putFile(path, "kept");
        QFile::setPermissions(path, QFile::ReadOwner);
        QCOMPARE(files::saveFile(path, "new").failure, SaveFailure::ReadOnlyFile);
        QCOMPARE(testing::fileBytes(path), QByteArray("kept"));
        const QString lost = dir.filePath("gone/report.kx");
        QCOMPARE(files::saveFile(lost, "new").failure, SaveFailure::FolderMissing);
    }

    void reasonsInWords_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("renaming");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << ENOSPC << false << "на диске нет места";
        QTest::newRow("quota") << EDQUOT << false << "на диске нет места";
        QTest::newRow("size limit") << EFBIG << false << "на диске нет места";
        QTest::newRow("read-only disk") << EROFS << false << "диск доступен только для чтения";
        QTest::newRow("no permission") << EACCES << false << "нет права записи в папку";
        QTest::newRow("no folder") << ENOENT << false << "папка не существует";
        QTest::newRow("rename") << EISDIR << true << "не удалось заменить прежний файл новым";
        QTest::newRow("other") << EIO << false << "ошибка записи";
    }
    void reasonsInWords() {
        QFETCH(int, error);
        QFETCH(bool, renaming);
        QFETCH(QString, reason);
        const files::SaveOutcome outcome{"/t/report.kx", files::failureOf(error, renaming), error};
        QVERIFY2(files::failureReason(outcome).startsWith(reason),
                 qPrintable(files::failureReason(outcome)));
        QVERIFY(files::saveFailureMessage(outcome).startsWith(
            QStringLiteral("Не удалось записать файл /t/report.kx: ") + reason));
    }
};

QTEST_GUILESS_MAIN(SaveFileTest)
#include "tst_save_file.moc"
