// The tests' runner of small Python programs: a missing module skips a test,
// any other failure fails it with what the program wrote.
#include "python_script.h"

#include <QtTest>

using kx::testing::runPython;

class TestPythonScript : public QObject {
    Q_OBJECT

private slots:
    // Running the trivial program "pass" only checks that the interpreter can be started; if
    // `started` is false, every test in the class is skipped instead of failing.
    void initTestCase() {
        if (!runPython(QStringLiteral("pass")).started)
            QSKIP("/usr/bin/python3 is missing");
    }

    // Each row gives a script, whether the run should succeed, whether its failure should count as
    // a missing module, and a piece of text the program's output must contain.
    void outcomes_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("output");
        QTest::newRow("arguments in sys.argv")
            << "import sys; print(sys.argv[1:])" << true << false << "['a b', 'ж']";
        QTest::newRow("module not installed")
            << "import kontrolix_no_such_module" << false << true << "kontrolix_no_such_module";
        QTest::newRow("error in the program")
            << "import sys; sys.exit('the writer failed')" << false << false << "the writer failed";
    }
    void outcomes() {
        QFETCH(QString, script);
        QFETCH(bool, succeeded);
        QFETCH(bool, missing);
        QFETCH(QString, output);
        // Every row gets the same two arguments, one with a space and one non-ASCII, so the first
        // row shows that they reach sys.argv as two separate, unchanged items: ['a b', 'ж'].
        const auto run = runPython(script, {QStringLiteral("a b"), QStringLiteral("ж")});
        QCOMPARE(run.succeeded(), succeeded);
        QCOMPARE(run.missing(), missing);
        // The output is printed as the failure message, so a mismatch shows everything the program
        // wrote.
        QVERIFY2(run.output.contains(output), qPrintable(run.output));
    }
};

QTEST_MAIN(TestPythonScript)
#include "tst_python_script.moc"
