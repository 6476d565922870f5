// Reading a file the program keeps or parses: at most the limit, and no
// more memory than what was read.
#include "core/results/file_access.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kx;

class FileAccessTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the bytes written, the limit passed to readFileBytes and the size expected
    // back; the second row expects exactly the limit, 4097 of 5000 bytes, and the third shows that
    // an empty file still yields a value, only an empty one.
    void readsUpToTheLimitAndKeepsNoSpareRoom_data() {
        QTest::addColumn<int>("fileBytes");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("readBytes");
        QTest::newRow("a short file, a large limit") << 40 << 64 * 1024 * 1024 << 40;
        QTest::newRow("a file past the limit") << 5000 << 4097 << 4097;
        QTest::newRow("an empty file") << 0 << 1024 << 0;
    }
    void readsUpToTheLimitAndKeepsNoSpareRoom() {
        QFETCH(int, fileBytes);
        QFETCH(int, limit);
        QFETCH(int, readBytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(fileBytes, 'j')), qint64(fileBytes));
        file.close();
        const auto bytes = results::readFileBytes(path, limit);
        QVERIFY(bytes.has_value());
        QCOMPARE(bytes->size(), qsizetype(readBytes));
        // The capacity may exceed the size by at most 64 bytes, so reading 40 bytes under a 64 MiB
        // limit must not keep a buffer sized by the limit; on failure the message prints the
        // capacity found.
        QVERIFY2(bytes->capacity() <= readBytes + 64,
                 qPrintable(QString::number(bytes->capacity())));
    }

    void aMissingFileIsNothing() {
        QTemporaryDir dir;
        // A path that was never created gives an empty optional, not an empty byte array.
        QVERIFY(!results::readFileBytes(dir.filePath(QStringLiteral("none")), 10).has_value());
    }
};

QTEST_GUILESS_MAIN(FileAccessTest)
#include "tst_file_access.moc"
