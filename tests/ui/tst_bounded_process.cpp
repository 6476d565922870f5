// A helper program that reads outside files is run with limits: whether it
// crashes, hangs, floods its output or takes too much memory, the caller gets
// an answer in time, and a helper that ends by itself is heard in full.
#include "platform/workbook/bounded_process.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace kx;

class BoundedProcess : public QObject {
    Q_OBJECT
private slots:
    // Each row runs its script through "/bin/sh -c". Only the "ends" row finishes by itself: it
    // exits with status 2, yet expects ended true and an empty failure, so a nonzero exit is still
    // a full ending. The "hangs" and "floods" scripts use exec, so sleep and yes replace the shell
    // rather than running as its children.
    void everyEndIsAnswered_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("ends") << "printf 'a\\nb\\n'; exit 2" << true << "" << QByteArray("a\nb\n");
        QTest::newRow("crashes") << "printf 'half'; kill -SEGV $$" << false << "stopped early"
                                 << QByteArray("half");
        QTest::newRow("hangs") << "printf 'x'; exec sleep 30" << false << "took too long"
                               << QByteArray("x");
        QTest::newRow("floods") << "exec yes" << false << "printed too much" << QByteArray();
    }
    void everyEndIsAnswered() {
        QFETCH(QString, script);
        QFETCH(bool, ended);
        QFETCH(QString, failure);
        QFETCH(QByteArray, output);
        platform::ProcessLimits limits;
        // With a 1500 ms limit, the 30 s sleep must be cut off. The 4000 ms ceiling leaves room
        // for starting and stopping the helper, but not for waiting out the sleep.
        limits.milliseconds = 1500;
        limits.outputBytes = 1024 * 1024;
        QElapsedTimer clock;
        clock.start();
        const auto run =
            platform::runBounded(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, limits);
        QVERIFY(clock.elapsed() < 4000);
        QCOMPARE(run.ended, ended);
        QCOMPARE(run.failure, failure);
        // Output is compared only when a row gives one, so whatever the flood printed before it
        // was stopped goes unchecked.
        if (!output.isEmpty())
            QCOMPARE(run.output, output);
    }

    void memoryIsLimited() {
        if (!platform::processMemoryIsLimited)
            QSKIP("a sanitizer build cannot limit a helper's address space");
        platform::ProcessLimits limits;
        // 256 MiB against a 1 GiB bytearray. Writing its last byte touches the allocation, so the
        // check passes only if the helper dies or fails before printing "allocated".
        limits.memoryBytes = 256 * 1024 * 1024;
        const auto run = platform::runBounded(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("x = bytearray(1024 ** 3); x[-1] = 1; print('allocated')")},
            limits);
        QVERIFY(!run.output.contains("allocated"));
    }

    void missingProgram() {
        // No arguments and default limits. A program that never starts counts as not ended, with a
        // failure beginning "cannot start".
        const auto run = platform::runBounded(QStringLiteral("/nonexistent/reader"), {}, {});
        QVERIFY(!run.ended);
        QVERIFY(run.failure.startsWith(QStringLiteral("cannot start")));
    }
};

QTEST_GUILESS_MAIN(BoundedProcess)
#include "tst_bounded_process.moc"
