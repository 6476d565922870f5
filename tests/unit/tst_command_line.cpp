// The test named on the command line: quotes, bare names, slide numbers.
#include "core/shell/command_line.h"

#include <QtTest>

using kx::shell::CommandLineTest;
using kx::shell::parseCommandLine;

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
};

void TestCommandLine::rules_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("nom_slade");
    // Must equal the program folder passed to parseCommandLine in rules(), since the bare-name
    // rows expect it joined in front of the name.
    const QString home = QStringLiteral("/opt/kx");

    QTest::newRow("nothing") << QString() << QString() << 0;
    QTest::newRow("blanks only") << QStringLiteral("   ") << QString() << 0;
    QTest::newRow("only quotes") << QStringLiteral("\"\"") << QString() << 0;
    // A name with no folder is placed in the program folder: "test.ktx" becomes
    // "/opt/kx/test.ktx".
    QTest::newRow("bare name in the program folder")
        << QStringLiteral("test.ktx") << home + QStringLiteral("/test.ktx") << 0;
    QTest::newRow("quoted path with blanks") << QStringLiteral("  \"C:\\My tests\\a.ktx\"  ")
                                             << QStringLiteral("C:\\My tests\\a.ktx") << 0;
    // An extension of three digits gives the slide number and is replaced by ".ktx": "a.007"
    // becomes "a.ktx" with slide 7.
    QTest::newRow("slide number") << QStringLiteral("C:\\t\\a.007")
                                  << QStringLiteral("C:\\t\\a.ktx") << 7;
    QTest::newRow("slide number 12 of the example")
        << QStringLiteral("C:\\t\\physics.012") << QStringLiteral("C:\\t\\physics.ktx") << 12;
    QTest::newRow("plain test, slide 0")
        << QStringLiteral("C:\\t\\a.ktx") << QStringLiteral("C:\\t\\a.ktx") << 0;
    // ".b5" is not three digits, so the name stays as given and the slide is 0.
    QTest::newRow("last three not a number")
        << QStringLiteral("/t/a.b5") << QStringLiteral("/t/a.b5") << 0;
    QTest::newRow("forward slashes")
        << QStringLiteral("/home/u/tests/b.123") << QStringLiteral("/home/u/tests/b.ktx") << 123;
    QTest::newRow("mixed slashes")
        << QStringLiteral("D:/tests\\c.kts") << QStringLiteral("D:/tests\\c.kts") << 0;
    // Quotes are stripped before the folder and slide rules apply: "demo.005" becomes
    // "/opt/kx/demo.ktx" with slide 5.
    QTest::newRow("bare name with slide")
        << QStringLiteral("\"demo.005\"") << home + QStringLiteral("/demo.ktx") << 5;
    QTest::newRow("blanks inside the quotes stay")
        << QStringLiteral("\"/t/my test.ktx\"") << QStringLiteral("/t/my test.ktx") << 0;
}

void TestCommandLine::rules() {
    QFETCH(QString, commandLine);
    QFETCH(QString, fileName);
    QFETCH(int, nom_slade);
    const CommandLineTest test = parseCommandLine(commandLine, QStringLiteral("/opt/kx"));
    QCOMPARE(test.fileName, fileName);
    QCOMPARE(test.nom_slade, nom_slade);
    // com_line is 1 exactly when a file name results, and 0 for empty, blank-only or quotes-only
    // command lines.
    QCOMPARE(test.com_line, fileName.isEmpty() ? 0 : 1);
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
