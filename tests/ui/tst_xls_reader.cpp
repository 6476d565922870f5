// The .xls reader runs as a program of its own, with limits: whether it
// crashes, hangs, floods its output or takes too much memory, the caller gets
// an answer in time, and what it prints is checked line by line.
#include "platform/workbook/bounded_process.h"
#include "platform/workbook/xls_reader_output.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace kx;

class XlsReader : public QObject {
    Q_OBJECT
private slots:
    void everyEndIsAnswered_data() {
        // Each row is a shell script run under the limits set below. ended says whether it exited
        // by itself, failure holds the expected reason (empty when it ended), and output holds the
        // bytes caught before it stopped.
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QByteArray>("output");
        // An exit code of 2 still counts as ended with no failure, so the exit status itself is
        // not judged.
        QTest::newRow("ends") << "printf 'a\\nb\\n'; exit 2" << true << "" << QByteArray("a\nb\n");
        QTest::newRow("crashes") << "printf 'half'; kill -SEGV $$" << false << "stopped early"
                                 << QByteArray("half");
        QTest::newRow("hangs") << "printf 'x'; exec sleep 30" << false << "took too long"
                               << QByteArray("x");
        // yes prints without end and must be stopped for passing the 1 MiB output limit. Its
        // output is not compared, since where it is cut varies.
        QTest::newRow("floods") << "exec yes" << false << "printed too much" << QByteArray();
    }
    void everyEndIsAnswered() {
        QFETCH(QString, script);
        QFETCH(bool, ended);
        QFETCH(QString, failure);
        QFETCH(QByteArray, output);
        platform::ProcessLimits limits;
        limits.milliseconds = 1500;
        limits.outputBytes = 1024 * 1024;
        QElapsedTimer clock;
        clock.start();
        const auto run =
            platform::runBounded(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, limits);
        // 4000 ms leaves room above the 1500 ms limit for stopping the child and collecting its
        // output. A script left to sleep its full 30 s would fail here.
        QVERIFY(clock.elapsed() < 4000);
        QCOMPARE(run.ended, ended);
        QCOMPARE(run.failure, failure);
        // An empty expected output means it is not compared.
        if (!output.isEmpty())
            QCOMPARE(run.output, output);
    }

    void memoryIsLimited() {
        if (!platform::processMemoryIsLimited)
            QSKIP("a sanitizer build cannot limit a helper's address space");
        platform::ProcessLimits limits;
        // The 256 MiB limit is set against a 1 GiB allocation. Only the absence of the printed
        // word is checked, not how the run ended.
        limits.memoryBytes = 256 * 1024 * 1024;
        const auto run = platform::runBounded(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("x = bytearray(1024 ** 3); x[-1] = 1; print('allocated')")},
            limits);
        QVERIFY(!run.output.contains("allocated"));
    }

    void outputIsChecked_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("error"); // empty: read, with the cell at row 3, column B
        // Every accepted output starts with this head line and closes with an end line. Each cell
        // line gives row, column, kind and value.
        const QByteArray head = "kontrolix-xls 1\n";
        QTest::newRow("text") << head + "3 1 t d09fd0b0\nend\n"
                              << "";
        QTest::newRow("whole number") << head + "3 1 i 7\nend\n"
                                      << "";
        QTest::newRow("number") << head + "3 1 d 0.75\nend\n"
                                << "";
        const QString damaged =
            QStringLiteral("the workbook is damaged (its reader stopped early)");
        // With no end line the output counts as cut short, and it gets the same message as a
        // crash.
        QTest::newRow("cut short") << head + "3 1 t d09f\n" << damaged;
        QTest::newRow("no head") << QByteArray("3 1 i 7\nend\n") << damaged;
        // The reader is given 10 as the last row below, so row 11 is out. Rows count from 1, so
        // row 0 is out too.
        QTest::newRow("row past the last") << head + "11 1 i 7\nend\n" << damaged;
        QTest::newRow("row 0") << head + "0 1 i 7\nend\n" << damaged;
        // Columns count from 0, so A to Z are 0 to 25 and 26 is past Z.
        QTest::newRow("column past Z") << head + "3 26 i 7\nend\n" << damaged;
        // Hex text needs an even count of digits, so three digits are refused.
        QTest::newRow("odd hex") << head + "3 1 t d09\nend\n" << damaged;
        QTest::newRow("lines after end") << head + "end\n3 1 i 7\n" << damaged;
        QTest::newRow("unknown kind") << head + "3 1 x 7\nend\n" << damaged;
        // An error line in place of cells gets its own message instead of the damaged one.
        QTest::newRow("not a workbook") << head + "error open\n"
                                        << "not a workbook of the older kind (.xls)";
    }
    void outputIsChecked() {
        QFETCH(QByteArray, output);
        QFETCH(QString, error);
        const auto read = platform::parseXlsReaderOutput(output, 10);
        QCOMPARE(read.error, error);
        // Content and error exclude each other: content exists exactly when no error is expected.
        QCOMPARE(read.content.has_value(), error.isEmpty());
        if (!read.content)
            return;
        QCOMPARE(read.content->cells.size(), std::size_t(1));
        QCOMPARE(read.content->cells.front().first, std::pair(3, 1));
        const ports::WorkbookCell& cell = read.content->cells.front().second;
        // A text row must yield the expected text with no number. A number row keeps as text the
        // number printed back, so 7 gives "7" and 0.75 gives "0.75".
        if (output.contains(" t "))
            QCOMPARE(cell, (ports::WorkbookCell{QStringLiteral("Па"), std::nullopt}));
        else
            QCOMPARE(cell.text, QString::number(*cell.number));
    }

    void missingProgram() {
        // With empty limits, a program that cannot be started is reported as not ended with a
        // "cannot start" failure.
        const auto run = platform::runBounded(QStringLiteral("/nonexistent/reader"), {}, {});
        QVERIFY(!run.ended);
        QVERIFY(run.failure.startsWith(QStringLiteral("cannot start")));
    }
};

QTEST_GUILESS_MAIN(XlsReader)
#include "tst_xls_reader.moc"
