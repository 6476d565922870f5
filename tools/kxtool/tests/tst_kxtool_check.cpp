// kxtool check: each problem found in a small test made for it, a clean test
// and the demo passing, and the command's output and exit code.
#include "commands.h"
#include "source_format.h"
#include "test_check.h"

#include "core/testfile/raw_test_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace kx;

namespace {

// A single-choice task with a question, one right option and one wrong option. The rows append it
// to reach a task count or to stand beside a faulty task.
const QByteArray goodTask = "  - {type: single, question: q, options: [{right: a}, b]}\n";

QByteArray test(const QByteArray& tasks, const QByteArray& header = {}) {
    return "time: 60\n" + header + "tasks:\n" + tasks;
}

// Packs the source and prints every pack error. On failure it returns an empty array, which
// callers reject with QVERIFY before checking anything.
QByteArray fileOf(const QByteArray& source) {
    const kxtool::PackResult result = kxtool::packSource(source);
    for (const auto& e : result.errors)
        qWarning().noquote() << kxtool::errorText(e);
    return result.ok() ? testfile::encipherTestFile(result.file) : QByteArray();
}

// A white GIF of 20 x 20 pixels.
const QByteArray gif20 = QByteArray::fromHex(
    "47494638396114001400f00000ffffff00000021f90400000000002c0000000014001400000211848fa9cbed0fa3"
    "9cb4da8bb3debcfbaf15003b");

// QVERIFY here returns only from this helper, so a file that fails to open fails the test without
// ending the caller.
void touch(const QString& path, const QByteArray& bytes = gif20) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class KxtoolCheck : public QObject {
    Q_OBJECT
private slots:
    void findsEachProblem_data() {
        QTest::addColumn<QByteArray>("source");
        // Rows match by prefix, so an expected text may stop part-way through the problem text.
        QTest::addColumn<QString>("expected"); // a part of one problem text, from its start

        QTest::newRow("unreadable field")
            << test(goodTask, "header: {raw: {18: abc}}\n") << "line 1: field 18";
        QTest::newRow("unreadable weight")
            << test("  - {type: single, question: q, options: [a], raw: {7: x}}\n")
            << "line 3 (task 1): column 8: weight";
        QTest::newRow("type letter")
            << test(goodTask + "  - raw: [яq, '', '', '', '', '', '', '', '', '', '', '', '', '', "
                               "'', '']\n")
            << "line 4 (task 2): the task type letter";
        // The list forming is the program's own: what it would show is reported.
        const QString notStarting =
            QStringLiteral("line 1: started as usual, the test would not start; the program "
                           "shows \"");
        // The count of 5 is more than the 2 tasks the range 1 to 2 covers.
        QTest::newRow("count above range")
            << test(goodTask + goodTask, "range: {first: 1, last: 2}\ncount: 5\n")
            << notStarting + "В тесте задано заданий больше (5), чем есть в диапазоне с 1 по 2";
        QTest::newRow("reversed range") << test(goodTask, "header: {raw: {15: '2', 16: '1'}}\n")
                                        << notStarting + "Диапазон заданий с 2 по 1 пуст";
        QTest::newRow("range beyond tasks")
            << test(goodTask, "header: {raw: {16: '4'}}\n")
            << notStarting + "Диапазон заданий с 1 по 4 пуст или выходит за пределы теста";
        // This is the same source as the row before it. It yields both a start problem and a
        // per-task-lines problem, and each row looks for one of them.
        QTest::newRow("range end beyond the task lines")
            << test(goodTask, "header: {raw: {16: '4'}}\n")
            << "line 1: the range ends at task 4, but the file holds 1 task lines";
        QTest::newRow("count zero")
            << test(goodTask, "count: 0\n")
            << notStarting + "Число заданий теста должно быть больше нуля (задано 0).";
        QTest::newRow("condition too big")
            << test(goodTask + goodTask, "conditions: [[1, 2, 3]]\n")
            << notStarting + "Условие формирования списка заданий номер 1 требует 3 заданий";
        // Only the common prefix is expected here, so this row does not depend on the wording of
        // the overlap message.
        QTest::newRow("conditions overlap")
            << test(goodTask + goodTask + goodTask, "conditions: [[1, 3, 2], [2, 3, 1]]\n")
            << QStringLiteral("line 1: started as usual, the test would not start (in ");
        QTest::newRow("condition setting not a number")
            << test(goodTask, "header: {raw: {19: ''}}\n")
            << notStarting + "Дополнительное условие формирования списка заданий номер 1 («»)";
        QTest::newRow("no points in the list")
            << test("  - {type: multiple, question: q, options: [a, b]}\n")
            << notStarting + "Задания, отобранные для теста, не имеют баллов.";
        QTest::newRow("best answer short of the maximum")
            << test("  - {type: text, answers: [{text: да, weight: 2}, {text: ДА, weight: 1}]}\n")
            << "line 3 (task 1): the best answer earns 1 of the maximum 2";
        QTest::newRow("best region inside a later, poorer one")
            << test("  - {type: click, picture: here.gif, regions: ['0,0,10,10', "
                    "{region: '0,0,20,20', weight: 0.5}]}\n")
            << "line 3 (task 1): the best answer earns 0.5 of the maximum 1";
        QTest::newRow("missing illustration")
            << test("  - {type: single, question: q, illustration: nowhere.gif, options: "
                    "[{right: a}]}\n")
            << "line 3 (task 1): the illustration file \"nowhere.gif\" is not in";
        QTest::newRow("missing option picture")
            << test("  - {type: ordering, items: [a, lost.jpg], orders: ['12']}\n")
            << "line 3 (task 1): option 2 names the picture file \"lost.jpg\"";
        QTest::newRow("malformed region")
            << test("  - {type: click, picture: here.gif, regions: ['1,1,5,5'], raw: {2: '1,2,x'}}"
                    "\n")
            << "line 3 (task 1): region 2 \"1,2,x\" is not four whole numbers";
        // x2 = 5 is below x1 = 10, so the region has no area.
        QTest::newRow("empty region")
            << test("  - {type: points, picture: here.gif, regions: ['10,10,5,20']}\n")
            << "line 3 (task 1): region 1 \"10,10,5,20\" is empty";
        // The order code "15" names item 5, but only 3 items exist.
        QTest::newRow("order naming no item")
            << test("  - {type: ordering, items: [a, b, c], orders: ['15']}\n")
            << "line 3 (task 1): the order code \"15\" of cell 1 names item 5";
        QTest::newRow("order with zero")
            << test("  - {type: ordering, items: [a, b], orders: ['12'], raw: {2: '20 b'}}\n")
            << "line 3 (task 1): the order code \"20\" of cell 2 holds characters other than";
        // The second task has no weighted option, so its maximum is 0.
        QTest::newRow("maximum score zero")
            << test(goodTask + "  - {type: multiple, question: q, options: [a, b]}\n")
            << "line 4 (task 2): the maximum score is 0";
        // sound.wav holds the same GIF bytes as here.gif, so this row is told apart from a picture
        // by its name alone.
        QTest::newRow("media on a picture task")
            << test("  - {type: click, picture: sound.wav, regions: ['1,1,5,5']}\n")
            << "line 3 (task 1): a picture task needs a picture, but \"sound.wav\"";
        QTest::newRow("picture task without picture")
            << test("  - {type: points, regions: ['1,1,5,5']}\n")
            << "line 3 (task 1): a picture task needs a picture";
        QTest::newRow("slide record")
            << test(goodTask, "options: {raw: {4: '60 ab 1  1  1  Слайд'}}\n")
            << "line 2: slide record 1: the slide number \"ab\" is not a whole number";
        // The slide record asks for 3 tasks from a range that holds only task 1.
        QTest::newRow("slide range")
            << test(goodTask, "slides: {threshold: 60, records: [{slide: 1, count: 3, first: 1, "
                              "last: 1, hand_back: 0}]}\n")
            << "line 2: started from slide 1 (slide record 1), the test would not start; the "
               "program shows \"В тесте задано заданий больше (3)";
        QTest::newRow("option gap")
            << test("  - {type: single, options: [{right: a}, b, c], raw: {2: ''}}\n")
            << "line 3 (task 1): an empty option cell comes before a filled one";
        // The right list has 3 items, so the right index 4 in the pair [2, 4] is out of range.
        QTest::newRow("matching pair")
            << test("  - {type: matching, left: [a, b], right: [x, y, z], pairs: [[1, 2], [2, 4]]}"
                    "\n")
            << "line 3 (task 1): the right pair \"24\" names no shown left and right item";
        // What opens but derails or misleads the test while it runs.
        QTest::newRow("no time") << QByteArray("time: 0\ntasks:\n" + goodTask)
                                 << "line 1: the time allowed is 0 seconds";
        QTest::newRow("thresholds falling")
            << test(goodTask, "marks: {5: {threshold: 60}, 4: {threshold: 70}}\n")
            << "line 1: the threshold of mark 4 (70%) is above that of mark 5 (60%)";
        QTest::newRow("threshold above 100") << test(goodTask, "marks: {5: {threshold: 120}}\n")
                                             << "line 1: the threshold of mark 5 is 120%";
        QTest::newRow("range shorter than the tasks")
            << test(goodTask + goodTask + goodTask, "header: {raw: {16: '2'}}\n")
            << "line 1: the range ends at task 2, but the file holds 3 task lines";
        QTest::newRow("no question") << test("  - {type: single, options: [{right: a}]}\n")
                                     << "line 3 (task 1): the task has no question";
#ifdef KXTOOL_READS_PICTURES // a build without the GUI modules reads no pictures
        // The region reaches x = 30 on a picture that is 20 pixels wide.
        QTest::newRow("region off the picture")
            << test("  - {type: click, question: q, picture: here.gif, regions: ['5,5,30,10']}\n")
            << "line 3 (task 1): region 1 \"5,5,30,10\" reaches beyond its picture (20 x 20";
        QTest::newRow("picture the program cannot show")
            << test("  - {type: single, question: q, illustration: fake.gif, options: "
                    "[{right: a}]}\n")
            << "line 3 (task 1): the illustration \"fake.gif\" is not a picture the program can";
#endif
    }
    // Every row runs against the same folder: here.gif and sound.wav hold the 20 x 20 GIF, and
    // fake.gif holds only a six-byte header. A row passes if any problem text starts with the
    // expected text; on failure, all the texts are printed.
    void findsEachProblem() {
        QFETCH(QByteArray, source);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        for (const char* name : {"here.gif", "sound.wav"})
            touch(folder.filePath(QString::fromLatin1(name)));
        touch(folder.filePath(QStringLiteral("fake.gif")), "GIF89a");
        const QByteArray bytes = fileOf(source);
        QVERIFY(!bytes.isEmpty());
        const QList<kxtool::CheckProblem> problems = kxtool::checkTestFile(bytes, folder.path());
        QStringList texts;
        for (const auto& problem : problems)
            texts << kxtool::problemText(problem);
        const bool found = std::any_of(texts.begin(), texts.end(), [&](const QString& text) {
            return text.startsWith(expected);
        });
        QVERIFY2(found, qPrintable(texts.join(u'\n')));
    }

    // Per task, and only there: the start check does not tell it again.
    void missingIllustrationReportedOnce() {
        QTemporaryDir folder;
        const QByteArray bytes =
            fileOf(test("  - {type: single, question: q, illustration: nowhere.gif, options: "
                        "[{right: a}]}\n"));
        QStringList texts;
        for (const auto& problem : kxtool::checkTestFile(bytes, folder.path()))
            texts << kxtool::problemText(problem);
        // The file name must appear in exactly one problem, and that must be the only problem.
        QCOMPARE(texts.filter(QStringLiteral("nowhere.gif")).size(), 1);
        QVERIFY2(texts.size() == 1, qPrintable(texts.join(u'\n')));
    }

    // The test uses each task kind that has a picture, two list-forming conditions and one slide
    // record over tasks 1 to 4. A failure prints the first problem, or an empty problem when there
    // is none.
    void cleanTestHasNoProblems() {
        QTemporaryDir folder;
        touch(folder.filePath(QStringLiteral("here.gif")));
        const QByteArray bytes = fileOf(test(
            goodTask +
                "  - {type: click, question: q, picture: here.gif, regions: ['1,1,5,5', "
                "'0,0,0,0']}\n" +
                "  - {type: ordering, question: q, items: [here.gif, b], orders: ['12', '21']}\n" +
                "  - {type: matching, question: q, left: [a, b], right: [x, y], pairs: [[1, 2], "
                "[2, 1]]}\n",
            "conditions: [[1, 2, 1], [3, 4, 2]]\nslides: {threshold: 60, records: [{slide: 1, "
            "count: 1, first: 1, last: 4, hand_back: 0}]}\n"));
        const auto problems = kxtool::checkTestFile(bytes, folder.path());
        QVERIFY2(problems.isEmpty(), qPrintable(kxtool::problemText(problems.value(0))));
    }

    // The exact output holds one line per problem in the order found, then the total. The exit
    // code is exitProblems.
    void commandReportsAndExits() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("t.ktx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileOf(test(goodTask + "  - {type: multiple, options: [a]}\n", "count: 0\n")));
        file.close();
        QString output, errors;
        QTextStream out(&output), err(&errors);
        QCOMPARE(kxtool::runCommand({"check", path}, out, err), int(kxtool::exitProblems));
        out.flush();
        const QString expected = QStringLiteral(
            "line 1: started as usual, the test would not start; the program shows \"Число "
            "заданий теста должно быть больше нуля (задано 0). Тест не может быть начат.\"\nline 4 "
            "(task 2): the maximum score is 0: no weight is above 0, so no answer can score\nline "
            "4 (task 2): the task has no question\nproblems found: 3\n");
        QVERIFY2(output == expected, qPrintable(output));
    }

    // A source is checked as the test it packs into, beside its pictures.
    void sourceIsCheckedAsItsTest() {
        QTemporaryDir folder;
        touch(folder.filePath(QStringLiteral("here.gif")));
        const QString path = folder.filePath(QStringLiteral("t.yaml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
#ifdef KXTOOL_READS_PICTURES
        // The region reaches x = 25 on the 20-pixel-wide here.gif.
        file.write(test("  - {type: click, question: q, picture: here.gif, regions: "
                        "['1,1,25,5']}\n"));
        const QString expected = QStringLiteral("line 3 (task 1): region 1 \"1,1,25,5\"");
#else // no picture reading: a problem of the task itself
        file.write(test("  - {type: single, options: [{right: a}]}\n"));
        const QString expected = QStringLiteral("line 3 (task 1): the task has no question");
#endif
        file.close();
        QString output, errors;
        QTextStream out(&output), err(&errors);
        QCOMPARE(kxtool::runCommand({"check", path}, out, err), int(kxtool::exitProblems));
        out.flush();
        QVERIFY2(output.startsWith(expected), qPrintable(output));

        // Reopening for writing truncates the source to a broken YAML text. Its complaint goes to
        // the error stream, and the exit code is still exitProblems.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("time: [\n");
        file.close();
        QCOMPARE(kxtool::runCommand({"check", path}, out, err), int(kxtool::exitProblems));
        err.flush();
        QVERIFY2(errors.contains(QStringLiteral("not a valid YAML text")), qPrintable(errors));
    }

    // Reads the demo test from the build folder, so the demo must have been built first.
    void demoPasses() {
        QString output, errors;
        QTextStream out(&output), err(&errors);
        const QString demo = QStringLiteral(KONTROLIX_BINARY_DIR "/examples/demo/demo.ktx");
        QCOMPARE(kxtool::runCommand({"check", demo}, out, err), int(kxtool::exitOk));
        out.flush();
        QCOMPARE(output, QStringLiteral("no problems found\n"));
    }

    // A single CRLF-ended line is not a test file. It yields exactly one problem, and no other
    // checks run on it.
    void notATestFile() {
        const auto problems = kxtool::checkTestFile("only one line\r\n", QString());
        QCOMPARE(problems.size(), 1);
        QVERIFY(
            kxtool::problemText(problems.front()).startsWith(QStringLiteral("file: not a test")));
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(KxtoolCheck)
#include "tst_kxtool_check.moc"
