// kxtool show: a last-result file and a statistics file in plain words.
#include "commands.h"
#include "result_show.h"
#include "source_format.h"

#include "core/cipher/line_cipher.h"
#include "core/ports/system_random.h"
#include "core/results/last_result_format.h"
#include "core/results/statistics_format.h"
#include "core/text/codec.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kx;

namespace {

// Builds a last-result file as the program writes it: test "География" with 17 of 20 right, the
// given third field, the separator pair {',', '.'} and a random source seeded with 7, so the bytes
// are the same on every run.
QByteArray lastResultFile(const QString& field3) {
    ports::SeededRandom random(7);
    const QDateTime moment(QDate(2026, 3, 14), QTime(9, 5, 7));
    const QString plain = results::composeRecord(moment, {QStringLiteral("География"), 17, 20},
                                                 field3, {u',', u'.'}, random);
    return results::encodeRecord(plain);
}

// Writes the bytes under the given name in a temporary folder and runs show in-process, since the
// kind of file can follow from its name; an empty text comes back if the file cannot be created.
QString shown(const QString& name, const QByteArray& bytes, int expectedExit) {
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    file.close();
    QString output, errors;
    QTextStream out(&output), err(&errors);
    const int exit = kxtool::runCommand({"show", path}, out, err);
    out.flush();
    // A wrong exit code is recorded as a failure, but the output is still returned, so the
    // caller's own comparison reports too.
    if (exit != expectedExit)
        QTest::qFail("unexpected exit code", __FILE__, __LINE__);
    return output;
}

} // namespace

class KxtoolShow : public QObject {
    Q_OBJECT
private slots:
    void lastResult_data() {
        QTest::addColumn<QString>("field3");
        QTest::addColumn<QString>("mark");
        QTest::newRow("mark") << "Хорошо"
                              << "Хорошо";
        // Shown as stored, not retold.
        QTest::newRow("time out") << "Хорошо  (время закончилось)"
                                  << "Хорошо  (время закончилось)";
        QTest::newRow("broken off")
            << results::brokenOffText.toString() << results::brokenOffText.toString();
    }
    void lastResult() {
        QFETCH(QString, field3);
        QFETCH(QString, mark);
        // 17 right of 20 gives 17 / 20 = 85%; the mark line repeats the stored third field
        // whatever it holds.
        const QString output = shown(QStringLiteral("report.kx"), lastResultFile(field3), 0);
        QCOMPARE(output, QStringLiteral("Last test result\n"
                                        "  finished:      2026-03-14 09:05:07\n"
                                        "  test:          География\n"
                                        "  right answers: 85%\n"
                                        "  mark:          ") +
                             mark + u'\n');
    }

    void damagedLastResult() {
        // "tiny" is four bytes, too short to hold a record.
        const QString output = shown(QStringLiteral("report.kx"), "tiny", 1);
        QVERIFY2(output.contains(QStringLiteral("too small")), qPrintable(output));
        cipher::LineCipher cipher;
        // A line enciphered like a record but with six @-separated fields after the moment; show
        // must say that it expects five.
        const QByteArray sixFields =
            cipher.cript(text::toCp1251(u"abc2026-03-14 09:05:07@a@b@c@d@e"), false) + "\r\n";
        QVERIFY(shown(QStringLiteral("report.kx"), sixFields, 1).contains(u"five fields"));
    }

    void statistics() {
        // Index 0 goes unused: with 3 tasks, entries 1 to 3 become tasks 1 to 3, and a count of 0
        // shows as not answered yet.
        const std::int16_t counts[] = {0, 3, 0, 11};
        const float means[] = {0, 0.5f, 0, 0.74545f}; // written as 7455
        QByteArray bytes = results::composeStatistics(counts, means, 3);
        bytes += "broken line\r\n1 5\r\n";
        const QString output = shown(QStringLiteral("test.sts"), bytes, 0);
        QCOMPARE(output, QStringLiteral("Answer statistics: 3 tasks\n"
                                        "  task 1: 3 answers, on average 50.0% of the maximum\n"
                                        "  task 2: not answered yet\n"
                                        "  task 3: 11 answers, on average 74.6% of the maximum\n"
                                        "  line 5 is not a statistics line: the program reads "
                                        "no further\n"));
    }

    // A test file is named as such, by its name or its content, not called damaged.
    void testFileIsNamedAsSuch() {
        // A minimal test, packed and enciphered, gives real test-file bytes; saved both as .ktx
        // and as .bak, show must refuse with exitProblems and say what the file is.
        const kxtool::PackResult packed =
            kxtool::packSource("title: T\ntime: 60\ntasks:\n  - {type: text, question: Q, "
                               "answers: [a]}\n");
        QVERIFY(packed.ok());
        const QByteArray bytes = testfile::encipherTestFile(packed.file);
        QTemporaryDir folder;
        for (const QString& name : {QStringLiteral("t.ktx"), QStringLiteral("t.bak")}) {
            const QString path = folder.filePath(name);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            QString output, errors;
            QTextStream out(&output), err(&errors);
            QCOMPARE(kxtool::runCommand({"show", path}, out, err), int(kxtool::exitProblems));
            err.flush();
            QVERIFY2(errors.contains(QStringLiteral("this is a test file")), qPrintable(errors));
            QVERIFY(!errors.contains(QStringLiteral("damaged")));
        }
    }

    void kindByContentWhenTheNameSaysNothing() {
        // "copy.bak" tells nothing about the kind, so the content decides: the statistics first
        // line in one case, a real last-result record in the other.
        QCOMPARE(kxtool::resultFileKind(QStringLiteral("copy.bak"), "Sts file for Kontrolix\r\n"),
                 kxtool::ResultFileKind::Statistics);
        QCOMPARE(
            kxtool::resultFileKind(QStringLiteral("copy.bak"), lastResultFile(QStringLiteral("5"))),
            kxtool::ResultFileKind::LastResult);
    }
};

QTEST_GUILESS_MAIN(KxtoolShow)
#include "tst_kxtool_show.moc"
