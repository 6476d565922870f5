// The answer statistics file: reading both forms, the update after a test
// (also by a whole class at once) and the task weight correction.
#include "core/cipher/line_cipher.h"
#include "core/results/statistics_format.h"
#include "core/results/statistics_update.h"
#include "core/results/statistics_weights.h"
#include "core/settings/ini_file.h"
#include "core/text/codec.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace kx;
using namespace kx::results;

namespace {

// Comma and point settings for the decimal separator. dataLine runs each row under both, so its
// results must not depend on the setting.
const text::DecimalSeparator comma{u',', u'.'};
const text::DecimalSeparator point{u'.', u','};

// The answers of one test of three task rows: right, half right, wrong.
const std::vector<int> oneAnswerEach{0, 1, 1, 1};
// As in oneAnswerEach, element 0 is a placeholder and index k holds task row k.
const std::vector<float> rightHalfWrong{0, 1.0f, 0.5f, 0.0f};

// Returns empty bytes when the file cannot be opened, so a missing file compares equal to an empty
// one.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On failure, QVERIFY and QCOMPARE return from this helper only, and the calling test goes on with
// the file as it stands.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Builds the older form: each line is converted to cp1251, passed through the line cipher with
// false, and ended with CRLF.
QByteArray olderForm(const QStringList& plainLines) {
    cipher::LineCipher cipher;
    QByteArray bytes;
    for (const QString& line : plainLines)
        bytes += cipher.cript(text::toCp1251(line), false) + "\r\n";
    return bytes;
}

// Column 0 takes the task type. The twelve weight slots are columns 8–13 and then 23–28, filled in
// order with "0" for any slot not given. Column 29 takes the maximum.
testfile::TaskRow taskRow(const QString& type, const std::vector<QString>& weights,
                          const QString& maximum) {
    testfile::TaskRow row;
    row[0] = type;
    const int columns[] = {8, 9, 10, 11, 12, 13, 23, 24, 25, 26, 27, 28};
    for (std::size_t k = 0; k < 12; ++k)
        row[columns[k]] = k < weights.size() ? weights[k] : QStringLiteral("0");
    row[29] = maximum;
    return row;
}

double cell(const testfile::TaskRow& row, int column) {
    return QString(row[column]).replace(u',', u'.').toDouble();
}

// Run by the concurrency test in each child process.
int addOneAnswer(const QString& FileName_sts, const QString& settingsFile, const QString& go) {
    // Every child polls for the go file every 200 µs, so all of them start writing at nearly the
    // same moment.
    while (!QFile::exists(go))
        QThread::usleep(200);
    StsInput input{FileName_sts, settingsFile, 3, oneAnswerEach, rightHalfWrong, false, comma};
    bool sts_wr = false;
    // The exit code is 0 only when sts reports Written; the parent checks exactly that.
    return sts(input, sts_wr).outcome == StsOutcome::Written ? 0 : 1;
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString stsPath;
    QString settingsFile;

    // The row count is Col_otv.size() − 1 because element 0 is a placeholder. The lambda that is
    // called at once lets QVERIFY work inside a function returning StsResult. It checks that sts
    // set sts_wr.
    StsResult update(const std::vector<int>& Col_otv, const std::vector<float>& Dol_otv,
                     bool KorrectBals = false) {
        StsInput input{stsPath, settingsFile, static_cast<int>(Col_otv.size()) - 1,
                       Col_otv, Dol_otv,      KorrectBals,
                       comma};
        bool sts_wr = false;
        const StsResult result = sts(input, sts_wr);
        [&] { QVERIFY(sts_wr); }();
        return result;
    }

    // Passes Tab_vop.size() − 1 as the row count, matching task rows numbered from 1 in the
    // checks.
    bool correct(testfile::TaskTable& Tab_vop, const QString& workingCopy = {}) {
        return KorrectBals_sts(Tab_vop,
                               {stsPath, workingCopy, static_cast<int>(Tab_vop.size()) - 1, comma});
    }

private slots:
    // Runs before each test. It removes the statistics and settings files so that no test sees
    // another's files in the shared directory.
    void init() {
        QVERIFY(dir.isValid());
        stsPath = dir.filePath(QStringLiteral("test.sts"));
        settingsFile = dir.filePath(QStringLiteral("Kontrolix.ini"));
        QFile::remove(stsPath);
        QFile::remove(settingsFile);
    }

    // The extension is replaced whatever its case, as geo.KTS shows.
    void statisticsPath() {
        QCOMPARE(statisticsPathFor(QStringLiteral("/school/tests/algebra.ktx")),
                 QStringLiteral("/school/tests/algebra.sts"));
        QCOMPARE(statisticsPathFor(QStringLiteral("/school/tests/geo.KTS")),
                 QStringLiteral("/school/tests/geo.sts"));
    }

    // Rows pair a mean with its expected digits. For example, 8.2/11 = 0.74545… gives "7455". Both
    // exactly 1 and 0.99996, which rounds to 1, give "9999", and 1e-5 gives "0".
    void meanDigits_data() {
        QTest::addColumn<float>("mean");
        QTest::addColumn<QString>("digits");
        QTest::newRow("0.8333") << 0.8333f << "8333";
        QTest::newRow("0.5") << 0.5f << "5";
        QTest::newRow("0.05") << 0.05f << "05";
        QTest::newRow("0") << 0.0f << "0";
        QTest::newRow("exactly 1") << 1.0f << "9999";
        QTest::newRow("rounds to 1") << 0.99996f << "9999";
        QTest::newRow("exponent form") << 1e-5f << "0";
        QTest::newRow("0.74545") << 8.2f / 11.0f << "7455";
    }
    void meanDigits() {
        QFETCH(float, mean);
        QFETCH(QString, digits);
        QCOMPARE(results::meanDigits(mean), digits);
    }

    // "3 05" reads as 0.05. A negative count is raised to 0 and 40000 is cut to 32767. The older
    // form takes a comma or a point and clamps its mean to the range 0 to 1. A blank in the wrong
    // place, a non-number or an empty mean makes the line invalid.
    void dataLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("older");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("count");
        QTest::addColumn<float>("mean");
        QTest::newRow("plain") << "10 8" << false << true << 10 << 0.8f;
        QTest::newRow("plain leading zero") << "3 05" << false << true << 3 << 0.05f;
        QTest::newRow("no blank") << "108" << false << false << 0 << 0.0f;
        QTest::newRow("blank first") << " 10 8" << false << false << 0 << 0.0f;
        QTest::newRow("count not a number") << "x 8" << false << false << 0 << 0.0f;
        QTest::newRow("mean not a number") << "10 8a" << false << false << 0 << 0.0f;
        QTest::newRow("mean empty") << "10 " << false << false << 0 << 0.0f;
        QTest::newRow("negative count raised to 0") << "-3 5" << false << true << 0 << 0.5f;
        QTest::newRow("count kept to 16 bits") << "40000 5" << false << true << 32767 << 0.5f;
        QTest::newRow("older, comma") << "10 0,8333" << true << true << 10 << 0.8333f;
        QTest::newRow("older, point") << "10 0.8333" << true << true << 10 << 0.8333f;
        QTest::newRow("older mean clamped to 1") << "3 1,5" << true << true << 3 << 1.0f;
        QTest::newRow("older mean clamped to 0") << "3 -0,5" << true << true << 3 << 0.0f;
    }
    void dataLine() {
        QFETCH(QString, line);
        QFETCH(bool, older);
        QFETCH(bool, valid);
        QFETCH(int, count);
        QFETCH(float, mean);
        // Every row is parsed under both separators, so a mismatch shows up under either one.
        for (const auto separator : {comma, point}) {
            const auto parsed = parseStatisticsLine(
                line, older ? StatisticsForm::Older : StatisticsForm::Plain, separator);
            QCOMPARE(parsed.has_value(), valid);
            if (valid) {
                QCOMPARE(int(parsed->count), count);
                QCOMPARE(parsed->mean, mean);
            }
        }
    }

    // Row 1 with mean 1 is written as "1 9999" and row 2 with mean 0.5 as "1 5". No lock file is
    // left afterwards.
    void firstStatisticsFile() {
        QCOMPARE(update({0, 1, 1}, {0, 1.0f, 0.5f}).outcome, StsOutcome::Written);
        QCOMPARE(readAll(stsPath), QByteArray("Sts file for Kontrolix\r\n1 9999\r\n1 5\r\n"));
        QVERIFY(!QFile::exists(statisticsLockPath(stsPath)));
    }

    // Ten stored answers at 0.8 plus one new answer at 0.2 give (8 + 0.2) / 11 = 0.74545, which is
    // written as "11 7455".
    void mergeWithStoredRow() {
        writeAll(stsPath, "Sts file for Kontrolix\r\n10 8\r\n");
        update({0, 1}, {0, 0.2f});
        QCOMPARE(readAll(stsPath), QByteArray("Sts file for Kontrolix\r\n11 7455\r\n"));
    }

    // Row 1 gets no answers and keeps "4 25". Row 2 holds 7 at 0.5 and gets two answers at 1, so
    // (3.5 + 2) / 9 = 0.6111 and the line becomes "9 6111".
    void unansweredRowsKeepTheirStatistics() {
        writeAll(stsPath, "Sts file for Kontrolix\r\n4 25\r\n7 5\r\n");
        update({0, 0, 2}, {0, 0.0f, 1.0f});
        QCOMPARE(readAll(stsPath), QByteArray("Sts file for Kontrolix\r\n4 25\r\n9 6111\r\n"));
    }

    // The line "3x5" ends the reading, so "4 5" is lost. Row 2 is left with "0 0" and row 3 starts
    // anew at "1 9999".
    void badLineEndsReading() {
        writeAll(stsPath, "Sts file for Kontrolix\r\n3 5\r\n3x5\r\n4 5\r\n");
        update({0, 0, 0, 1}, {0, 0.0f, 0.0f, 1.0f});
        QCOMPARE(readAll(stsPath),
                 QByteArray("Sts file for Kontrolix\r\n3 5\r\n0 0\r\n1 9999\r\n"));
    }

    // The date on the first line and the row after it are read from the older form. The update
    // then writes the plain form: (8 + 0.2) / 11 gives "11 7455".
    void olderFormIsReadAndReplaced() {
        writeAll(stsPath,
                 olderForm({QStringLiteral("2025-11-20 14:03:00"), QStringLiteral("10 0,8")}));
        const ParsedStatistics parsed = parseStatistics(readAll(stsPath), point);
        QCOMPARE(parsed.form, StatisticsForm::Older);
        QCOMPARE(parsed.olderDate, QDateTime(QDate(2025, 11, 20), QTime(14, 3)));
        QCOMPARE(parsed.rowCount(), 1);
        update({0, 1}, {0, 0.2f});
        QCOMPARE(readAll(stsPath), QByteArray("Sts file for Kontrolix\r\n11 7455\r\n"));
    }

    void switchedOff_data() {
        QTest::addColumn<bool>("KorrectBals");
        QTest::addColumn<bool>("written");
        QTest::newRow("correction off") << false << false;
        QTest::newRow("correction on") << true << true;
    }
    // With WriteSTS set to 0, the update is switched off and no file appears. Turning correction
    // on makes it write the file all the same.
    void switchedOff() {
        QFETCH(bool, KorrectBals);
        QFETCH(bool, written);
        QVERIFY(settings::writeINI(settingsFile, QStringLiteral("Settings"),
                                   QStringLiteral("WriteSTS"), QStringLiteral("0"))
                    .ok());
        const StsResult result = update({0, 1}, {0, 1.0f}, KorrectBals);
        QCOMPARE(result.outcome == StsOutcome::SwitchedOff, !written);
        QCOMPARE(QFile::exists(stsPath), written);
    }

    // An sts_wr of true on entry gives AlreadyWritten and leaves no file.
    void onlyOncePerOpenedTest() {
        StsInput input{stsPath, settingsFile, 3, oneAnswerEach, rightHalfWrong, false, comma};
        bool sts_wr = true;
        QCOMPARE(sts(input, sts_wr).outcome, StsOutcome::AlreadyWritten);
        QVERIFY(!QFile::exists(stsPath));
    }

    // A read-only file gives WriteFailed with the ReadOnlyFile reason, and its bytes stay
    // unchanged.
    void readOnlyFileIsKept() {
        const QByteArray stored = "Sts file for Kontrolix\r\n10 8\r\n";
        writeAll(stsPath, stored);
        QVERIFY(QFile::setPermissions(stsPath, QFileDevice::ReadOwner));
        const StsResult result = update({0, 1}, {0, 0.2f});
        QCOMPARE(result.outcome, StsOutcome::WriteFailed);
        QCOMPARE(result.write.failure, files::SaveFailure::ReadOnlyFile);
        QCOMPARE(readAll(stsPath), stored);
    }

    // Worked values: a count of 10 at mean 0.6 gives 1 − 0.9·0.6·10/30 = 0.82. Counts of 30 and 45
    // both give 1 − 0.9·0.6 = 0.46. A count of 0 gives 1, and 31 at mean 1 gives 0.1.
    void weightFactors() {
        QVERIFY(qAbs(weightFactor(10, 0.6f) - 0.82) < 1e-7);
        QVERIFY(qAbs(weightFactor(45, 0.6f) - 0.46) < 1e-7);
        QVERIFY(qAbs(weightFactor(30, 0.6f) - 0.46) < 1e-7);
        QCOMPARE(weightFactor(0, 0.0f), 1.0);
        QCOMPARE(weightFactor(31, 1.0f), 1 - 0.9);
    }

    // Each weight becomes factor × weight ÷ old maximum, and the maximum becomes the factor
    // written to two places. Row 1 (10 at 0.6) gets "0,82". Row 2 (45 at 0.6) gets "0,46" and
    // keeps its zero weight as "0".
    void correctionFromStatistics() {
        writeAll(stsPath, "Sts file for Kontrolix\r\n10 6\r\n45 6\r\n");
        testfile::TaskTable Tab_vop;
        Tab_vop.appendRow(taskRow(QStringLiteral("а"), {"2", "1"}, "2"));
        Tab_vop.appendRow(taskRow(QStringLiteral("м"), {"1", "0", "1"}, "2"));
        QVERIFY(correct(Tab_vop));
        // The means are single precision: 0.6 is 0.60000002, so f is 0.8199999928.
        const double f10 = 1 - 0.9 * double(0.6f) * 10 / 30;
        const double f45 = 1 - 0.9 * double(0.6f);
        QCOMPARE(cell(Tab_vop.row(1), 8), f10 * 2 / 2);
        QCOMPARE(cell(Tab_vop.row(1), 9), f10 * 1 / 2);
        QCOMPARE(Tab_vop.cell(1, 29), QStringLiteral("0,82"));
        QCOMPARE(cell(Tab_vop.row(2), 8), f45 * 1 / 2);
        QCOMPARE(Tab_vop.cell(2, 9), QStringLiteral("0"));
        QCOMPARE(Tab_vop.cell(2, 29), QStringLiteral("0,46"));
    }

    // With no statistics file the factor is 1, so weights are simply divided by the maximum: 1.5 /
    // 3 gives "0,5" and −1 / 3 stays negative.
    void withoutStatisticsEveryMaximumIsOne() {
        testfile::TaskTable Tab_vop;
        Tab_vop.appendRow(taskRow(QStringLiteral("а"), {"3", "1,5"}, "3"));
        Tab_vop.appendRow(taskRow(QStringLiteral("н"), {"2", "2", "-1"}, "3"));
        Tab_vop.appendRow(taskRow(QStringLiteral("к"), {"0,5"}, "0,5"));
        QVERIFY(correct(Tab_vop));
        for (int j = 1; j <= 3; ++j)
            QCOMPARE(Tab_vop.cell(j, 29), QStringLiteral("1"));
        QCOMPARE(Tab_vop.cell(1, 9), QStringLiteral("0,5"));
        QCOMPARE(cell(Tab_vop.row(2), 10), -1.0 / 3);
    }

    // A row whose maximum is "0" is left exactly as it was. The row after it is still corrected to
    // "1".
    void zeroMaximumRowKeepsWeights() {
        testfile::TaskTable Tab_vop;
        const testfile::TaskRow allNegative = taskRow(QStringLiteral("а"), {"-1", "-2"}, "0");
        Tab_vop.appendRow(allNegative);
        Tab_vop.appendRow(taskRow(QStringLiteral("а"), {"4"}, "4"));
        QVERIFY(correct(Tab_vop));
        QCOMPARE(Tab_vop.row(1), allNegative);
        QCOMPARE(Tab_vop.cell(2, 29), QStringLiteral("1"));
    }

    // The working copy's modification time is set to the statistics date plus the offset. Up to 5
    // s later the statistics apply ("0,82"); 6 s later the factor is 1 ("1"). A date alone means
    // midnight, so a test changed at 14:03 counts as later. A first line that is not a date makes
    // correct return false and leaves the maximum at "2".
    void olderFormDateAgainstTheTest_data() {
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("testChangedAfter");
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<QString>("maximum");
        QTest::newRow("test older than the statistics")
            << "2025-11-20 14:03:00" << -600 << true << "0,82";
        QTest::newRow("within the tolerance") << "2025-11-20 14:03:00" << 5 << true << "0,82";
        QTest::newRow("test changed later") << "2025-11-20 14:03:00" << 6 << true << "1";
        // Older files hold the date as the regional setting of the time wrote it.
        QTest::newRow("day.month.year") << "20.11.2025 14:03:00" << 5 << true << "0,82";
        QTest::newRow("day.month.year, later") << "20.11.2025 14:03:00" << 6 << true << "1";
        QTest::newRow("no seconds") << "20.11.2025 14:03" << -600 << true << "0,82";
        QTest::newRow("slashes, two-digit year") << "20/11/25 14:03:00" << 0 << true << "0,82";
        QTest::newRow("date only: midnight, test later") << "20.11.2025" << 0 << true << "1";
        QTest::newRow("first line not a date") << "вчера" << 0 << false << "2";
    }
    void olderFormDateAgainstTheTest() {
        QFETCH(QString, firstLine);
        QFETCH(int, testChangedAfter);
        QFETCH(bool, corrected);
        QFETCH(QString, maximum);
        writeAll(stsPath, olderForm({firstLine, QStringLiteral("10 0,6")}));
        const QString workingCopy = dir.filePath(QStringLiteral("1.ktx"));
        writeAll(workingCopy, "test");
        QFile copy(workingCopy);
        QVERIFY(copy.open(QIODevice::ReadWrite));
        QVERIFY(
            copy.setFileTime(QDateTime(QDate(2025, 11, 20), QTime(14, 3)).addSecs(testChangedAfter),
                             QFileDevice::FileModificationTime));
        copy.close();
        testfile::TaskTable Tab_vop;
        Tab_vop.appendRow(taskRow(QStringLiteral("а"), {"2"}, "2"));
        QCOMPARE(correct(Tab_vop, workingCopy), corrected);
        QCOMPARE(Tab_vop.cell(1, 29), maximum);
    }

    // Twenty copies of this binary each add one answer per row. They wait for the go file so that
    // their writes overlap. Every row must end with a count of 20, and no lock file may remain.
    void classFinishingAtOnceLosesNoAnswer() {
        constexpr int processes = 20;
        const QString go = dir.filePath(QStringLiteral("go"));
        std::vector<std::unique_ptr<QProcess>> children;
        for (int i = 0; i < processes; ++i) {
            children.push_back(std::make_unique<QProcess>());
            children.back()->start(QCoreApplication::applicationFilePath(),
                                   {QStringLiteral("--add-one-answer"), stsPath, settingsFile, go});
        }
        // All launches are confirmed before the go file is written, so a child that failed to
        // start fails the test here and not as a short count.
        for (auto& child : children)
            QVERIFY(child->waitForStarted(30000));
        writeAll(go, "go");
        for (auto& child : children) {
            QVERIFY(child->waitForFinished(60000));
            QCOMPARE(child->exitStatus(), QProcess::NormalExit);
            QCOMPARE(child->exitCode(), 0);
        }
        QCOMPARE(readAll(stsPath),
                 QByteArray("Sts file for Kontrolix\r\n20 9999\r\n20 5\r\n20 0\r\n"));
        QVERIFY(!QFile::exists(statisticsLockPath(stsPath)));
    }
};

// The binary runs as a child when it gets exactly four arguments with "--add-one-answer" first: it
// performs one update and exits with its code. Otherwise it runs the tests.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--add-one-answer")
        return addOneAnswer(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]));
    TestStatistics test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_statistics.moc"
