// The last-result file "report.kx": writing, the check at test opening, the
// Report button's view and the time check after it.
#include "core/cipher/alphabet.h"
#include "core/ports/system_random.h"
#include "core/results/last_result_file.h"
#include "core/results/last_result_view.h"
#include "core/text/codec.h"
#include "fake_clock.h"
#include "fixed_random.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kx;
using namespace kx::results;

namespace {

// The comma separator is what makes the share read "87,5%" in the record's third field and in the
// message.
const text::DecimalSeparator comma{u',', u'.'};
// The fake clock's starting moment, set in init. saveAt writes it as field 0 of each record, and
// the date line repeats it once the age reaches an hour.
const QString written = QStringLiteral("2026-03-02 09:00:00");

// The open and last-result checks compare this time with the date inside the record. On failure,
// QVERIFY returns only from this helper, not from the calling test.
void setModified(const QString& path, const QDateTime& moment) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(moment, QFileDevice::FileModificationTime));
}

// Message lines are joined with CRLF. Index 3 holds the mark, 4 the age line and 6 the line naming
// where the result came from.
QStringList messageLines(const ports::Message& message) {
    return message.text.split(QStringLiteral("\r\n"));
}

} // namespace

// QtTest runs every slot on this one object, so fields keep their values between slots. init
// resets only the folder, path, file and clock, so a test that changes values must restore them
// itself.
class TestLastResult : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString folder;
    QString path;
    testing::FakeClock clock;
    ports::SeededRandom random{2026};
    // 17.5 out of 20 gives the 87.5% that the expected texts show as "87,5%".
    RecordValues values{QStringLiteral("Алгебра"), 17.5f, 20.0f};

    // Built on each call so that a changed folder, as in saveFailure, reaches the writer.
    LastResultContext context() { return {folder, clock, random, comma}; }

    // Writes a record through the given writer, dated by the fake clock, and
    // gives the file that moment (plus an offset) as its modification time.
    SavedResult saveAt(const QString& txt_2, int modifiedAfterSeconds = 0, float time = 30) {
        const SavedResult saved = Save_rez(context(), values, txt_2, time);
        // The stamp comes from the fake clock because the checks measure the file time against the
        // record's date, which that same clock supplied.
        setModified(path, clock.moment.addSecs(modifiedAfterSeconds));
        return saved;
    }
    // Stores bytes exactly as given and stamps them with the clock's moment, so only the content
    // decides how they are judged.
    void writeRaw(const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        setModified(path, clock.moment);
    }
    // An empty Rez_test means no result from the current session, so the view has to use the file.
    // The 100.0f comes back as time1, which fileRecordView and timeCheckAfterView read.
    ResultView view(const QString& Rez_test = {}, const QString& sLang = {}, bool Zapret = false) {
        return viewLastResult({folder, Rez_test, text::languageOfSetting(sLang), Zapret, 100.0f},
                              clock);
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        // The trailing slash is needed because the record's path is built by appending the file
        // name to the folder; saveFailure expects folder + "report.kx".
        folder = dir.path() + u'/';
        path = lastResultPath(folder);
        // Each test starts without a record file.
        QFile::remove(path);
        clock.moment = QDateTime::fromString(written, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    void recordRoundTrip() {
        const SavedResult saved = saveAt(QStringLiteral("Хорошо"));
        QVERIFY(saved.write.ok());
        QCOMPARE(saved.Rez_str8, QStringLiteral("Хорошо"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The whole record is one CRLF-terminated line.
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count('\n'), 1);
        // Plain cp1251 "Тема" must not appear in the bytes, so the file holds only the enciphered
        // form.
        QVERIFY(!bytes.contains(text::toCp1251(u"Тема")));

        const ParsedRecord record = parseLastResult(bytes);
        QCOMPARE(record.state, RecordState::Good);
        // The deciphered line equals Rez_test, the copy that the caller keeps for the session.
        QCOMPARE(record.plain, saved.Rez_test);
        QCOMPARE(record.fields.mid(0, 4), QStringList({written, QStringLiteral("Тема: Алгебра"),
                                                       QStringLiteral("Правильных ответов 87,5%"),
                                                       QStringLiteral("Хорошо")}));
        // The fifth field is random filler of 1 to 39 symbols.
        const QString filler = record.fields[4];
        QVERIFY(filler.size() >= 1 && filler.size() <= 39);
        const auto& index = cipher::alphabetIndex();
        // The three leading symbols and the filler must all be alphabet entries 1 to 79. The
        // line-cipher test shows none of these is '@', so random symbols can never add a field.
        for (QChar symbol : record.plain.left(3) + filler) {
            const int at = index[static_cast<unsigned char>(text::toCp1251(QString(symbol))[0])];
            QVERIFY2(at >= 1 && at <= 79, qPrintable(QString(symbol)));
        }
    }

    // The rows fit entry = r × 78 + 1, rounded half to even. 0 gives 1. 0.5/78 gives 1.5, which
    // rounds to 2. 0.9999999 gives 78.99999…, which rounds to 79.
    void randomSymbolIndex_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("index");
        QTest::newRow("0 gives entry 1") << 0.0 << 1;
        QTest::newRow("half to even") << 0.5 / 78 << 2;
        QTest::newRow("just below 1 gives entry 79") << 0.9999999 << 79;
    }
    void randomSymbolIndex() {
        QFETCH(double, r);
        QFETCH(int, index);
        testing::FixedRandom fixed(r);
        // The expected character is the alphabet byte decoded from cp1251.
        const QChar expected =
            text::fromCp1251(QByteArray(1, static_cast<char>(cipher::alfavit()[index]))).at(0);
        QCOMPARE(randomRecordSymbol(fixed), expected);
    }

    void nothingScoredGivesZeroPercent() {
        values.Sum_ok = 0;
        values.Sum_bal = 0;
        // With nothing scored, 0 out of 0 must still write "0%". Field 3 then carries the
        // broken-off text instead of a mark.
        QVERIFY(writeBrokenOffRecord(context(), values).ok());
        // Restored because init does not reset values and later slots expect the 87,5% record.
        values = {QStringLiteral("Алгебра"), 17.5f, 20.0f};
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const ParsedRecord record = parseLastResult(file.readAll());
        QCOMPARE(record.fields[2], QStringLiteral("Правильных ответов 0%"));
        QCOMPARE(record.fields[3], brokenOffText.toString());
    }

    void fieldRule_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("state");
        // A record is three leading symbols, a date in yyyy-MM-dd HH:mm:ss form, and four '@'
        // separators, which make five fields.
        const QString good = QStringLiteral("abc") + written + QStringLiteral("@Тема: x@П 5%@5@zz");
        QTest::newRow("four @ is well formed") << good << int(RecordState::Good);
        QTest::newRow("five @ is damaged") << good + u'@' << int(RecordState::NotFiveFields);
        QTest::newRow("three @ is damaged")
            << QStringLiteral("abc") + written + QStringLiteral("@Тема: x@П 5%@5")
            << int(RecordState::NotFiveFields);
        // The same moment written as dd.MM.yyyy H:mm:ss is rejected.
        QTest::newRow("field 0 not a date")
            << QStringLiteral("abc02.03.2026 9:00:00@Тема: x@П 5%@5@zz")
            << int(RecordState::UnreadableDate);
    }
    void fieldRule() {
        QFETCH(QString, plain);
        QFETCH(int, state);
        writeRaw(encodeRecord(plain));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(int(parseLastResult(file.readAll()).state), state);
        file.close();
        // None of these rows is a broken-off record, so the opening check returns false. It
        // deletes the file when the record is damaged and keeps it when the record is good.
        QVERIFY(!report(folder, clock));
        QCOMPARE(QFile::exists(path), state == int(RecordState::Good));
    }

    void damagedRecordInReportButton() {
        // Six fields count as damaged. The Report button warns about this but leaves the file in
        // place.
        writeRaw(encodeRecord(QStringLiteral("abc") + written + QStringLiteral("@a@b@c@d@e")));
        const ResultView shown = view();
        QVERIFY(shown.message);
        QCOMPARE(shown.message->text, QStringLiteral("Файл результатов теста испорчен"));
        QCOMPARE(shown.message->title, QStringLiteral("Результаты последнего тестирования"));
        QCOMPARE(shown.message->icon, ports::Icon::Warning);
        QVERIFY(QFile::exists(path)); // only a too small file is deleted here
    }

    void nineByteFile() {
        // Nine bytes are too few for the opening check and for the Report button. Each deletes the
        // file, and the view then reports it as not found.
        writeRaw("123456789");
        QVERIFY(!report(folder, clock));
        QVERIFY(!QFile::exists(path));

        writeRaw("123456789");
        const ResultView shown = view();
        QVERIFY(!QFile::exists(path));
        QVERIFY(shown.message);
        QCOMPARE(shown.message->text, QStringLiteral("Файл результатов теста не найден"));
        QCOMPARE(shown.message->title, QStringLiteral("Результаты последнего тестирования"));
        QCOMPARE(shown.message->icon, ports::Icon::Warning);
    }

    // Minutes are counted across the clock's minute marks, not as elapsed seconds. Written at :50
    // and read 20 s later gives 1 minute; written at :05 and read 50 s later gives 0. From 60
    // minutes on, the date line replaces the age.
    void ageLine_data() {
        QTest::addColumn<int>("writtenSecond");
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<QString>("line");
        QTest::newRow("59 min") << 0 << 59 * 60
                                << QStringLiteral("С момента окончания теста прошло 59 мин.");
        QTest::newRow("60 min") << 0 << 60 * 60
                                << QStringLiteral("Последний тест выполнен 2026-03-02 09:00:00");
        QTest::newRow("20 s over a minute boundary")
            << 50 << 20 << QStringLiteral("С момента окончания теста прошло 1 мин.");
        QTest::newRow("50 s within a minute")
            << 5 << 50 << QStringLiteral("С момента окончания теста прошло 0 мин.");
    }
    void ageLine() {
        QFETCH(int, writtenSecond);
        QFETCH(int, secondsLater);
        QFETCH(QString, line);
        // Moving the clock before saving sets the seconds of the written date.
        clock.advance(writtenSecond);
        saveAt(QStringLiteral("Хорошо"));
        clock.advance(secondsLater);
        const ResultView shown = view();
        QVERIFY(shown.message);
        QCOMPARE(shown.Rez_str0, line);
        QCOMPARE(messageLines(*shown.message).value(4), shown.Rez_str0);
    }

    void fileRecordView() {
        saveAt(QStringLiteral("Хорошо"));
        // 125 s after writing gives 2 minutes. Myt1 is the moment of the view, 09:02:05, not the
        // record's date.
        clock.advance(125);
        const ResultView shown = view();
        QVERIFY(shown.message);
        // The title is the mark, two spaces, then the topic field.
        QCOMPARE(shown.message->title, QStringLiteral("Хорошо  Тема: Алгебра"));
        QCOMPARE(shown.message->icon, ports::Icon::Warning);
        QCOMPARE(messageLines(*shown.message),
                 QStringList({QStringLiteral("Тема: Алгебра"),
                              QStringLiteral("Правильных ответов 87,5%"), QString(),
                              QStringLiteral("Оценка  Хорошо"),
                              QStringLiteral("С момента окончания теста прошло 2 мин."), QString(),
                              QStringLiteral("Результат считан с диска")}));
        QCOMPARE(shown.Myt1, QStringLiteral("2026-03-02 09:02:05"));
        QCOMPARE(shown.time1, 100.0f);
    }

    // The file may be older than its date by any amount. It may be at most 3 s newer for the
    // opening check to take it, and less than 10 s newer for the Report button to show it.
    void tolerances_data() {
        QTest::addColumn<int>("modifiedAfter");
        QTest::addColumn<bool>("openingTakesIt");
        QTest::addColumn<bool>("reportShowsIt");
        QTest::newRow("same second") << 0 << true << true;
        QTest::newRow("file older than its date") << -30 << true << true;
        QTest::newRow("at the opening tolerance") << 3 << true << true;
        QTest::newRow("between the two") << 4 << false << true;
        QTest::newRow("just within the Report tolerance") << 9 << false << true;
        QTest::newRow("at the Report tolerance") << 10 << false << false;
    }
    void tolerances() {
        QFETCH(int, modifiedAfter);
        QFETCH(bool, openingTakesIt);
        QFETCH(bool, reportShowsIt);
        QVERIFY(writeBrokenOffRecord(context(), values).ok());
        setModified(path, clock.moment.addSecs(modifiedAfter));
        // 30 s later the broken-off record is still under the 120 s limit, so only the file time
        // decides the opening result.
        clock.advance(30);
        QCOMPARE(report(folder, clock), openingTakesIt);
        // The opening check keeps the file in every row, even when it refuses the record.
        QVERIFY(QFile::exists(path));
        const ResultView shown = view();
        QVERIFY(shown.message);
        QCOMPARE(shown.message->text == QStringLiteral("Файл результатов теста испорчен"),
                 !reportShowsIt);
    }

    // A broken-off record younger than 120 s makes the opening check return true. One at 120 s, or
    // a finished test, returns false.
    void markZeroAtOpening_data() {
        QTest::addColumn<bool>("brokenOff");
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<bool>("markZero");
        QTest::newRow("broken off 119 s ago") << true << 119 << true;
        QTest::newRow("broken off 120 s ago") << true << 120 << false;
        QTest::newRow("finished test") << false << 5 << false;
    }
    void markZeroAtOpening() {
        QFETCH(bool, brokenOff);
        QFETCH(int, secondsLater);
        QFETCH(bool, markZero);
        if (brokenOff)
            QVERIFY(writeBrokenOffRecord(context(), values).ok());
        else
            QVERIFY(Save_rez(context(), values, QStringLiteral("Хорошо"), 30).write.ok());
        setModified(path, clock.moment);
        clock.advance(secondsLater);
        QCOMPARE(report(folder, clock), markZero);
        QVERIFY(QFile::exists(path));
    }

    void sessionResultWithoutFile() {
        const SavedResult saved = saveAt(QStringLiteral("Отлично"));
        // With the file gone, the view must fall back to the session's Rez_test and show the
        // Information icon instead of a warning.
        QVERIFY(QFile::remove(path));
        clock.advance(60);
        const ResultView shown = view(saved.Rez_test);
        QVERIFY(shown.message);
        QCOMPARE(shown.message->icon, ports::Icon::Information);
        QCOMPARE(shown.message->title, QStringLiteral("Отлично  Тема: Алгебра"));
        QCOMPARE(messageLines(*shown.message).value(6),
                 QStringLiteral("Результат получен в текущем сеансе работы"));
        // Rez_str1 is Rez_test without its three leading symbols.
        QCOMPARE(shown.Rez_str1, saved.Rez_test.mid(3));
    }

    void timeOutSuffix() {
        // A remaining time of 0 adds "(время закончилось)" to the title and the mark line, but
        // Rez_str8 keeps the bare mark.
        const SavedResult saved = saveAt(QStringLiteral("Хорошо"), 0, 0.0f);
        QCOMPARE(saved.Rez_str8, QStringLiteral("Хорошо"));
        const ResultView shown = view(saved.Rez_test);
        QVERIFY(shown.message);
        QCOMPARE(shown.message->title,
                 QStringLiteral("Хорошо  (время закончилось)  Тема: Алгебра"));
        QCOMPARE(messageLines(*shown.message).value(3),
                 QStringLiteral("Оценка  Хорошо  (время закончилось)"));
    }

    void ukrainianTexts() {
        const SavedResult saved = saveAt(QStringLiteral("Добре"));
        // 61 minutes is past the hour, so the Ukrainian view shows the date line.
        clock.advance(61 * 60);
        QCOMPARE(
            messageLines(*view(saved.Rez_test, QStringLiteral("Ukr")).message),
            QStringList({QStringLiteral("Тема: Алгебра"),
                         QStringLiteral("Правильних відповідей 87,5%"), QString(),
                         QStringLiteral("Оцінка  Добре"),
                         QStringLiteral("Останній тест виконаний 2026-03-02 09:00:00"), QString(),
                         QStringLiteral("Результат отримано в поточному сеансі роботи")}));
        // Setting the clock back an hour leaves 1 minute since the record. The empty Rez_test then
        // makes the view read the file.
        clock.moment = clock.moment.addSecs(-60 * 60);
        const QStringList fromDisk = messageLines(*view({}, QStringLiteral("Ukr")).message);
        QCOMPARE(fromDisk.value(4),
                 QStringLiteral("З моменту закінчення тестування пройшла 1 хв."));
        QCOMPARE(fromDisk.value(6), QStringLiteral("Результат інтерпретується диска"));
    }

    void zapretWritesPanel5() {
        // With Zapret set, no message box is produced; the text goes to panel5, and Rez_str0 is
        // still filled.
        ResultView shown = view({}, {}, true);
        QVERIFY(!shown.message);
        QCOMPARE(shown.panel5, QStringLiteral("Файл результатов теста не найден"));

        saveAt(QStringLiteral("Хорошо"));
        shown = view({}, {}, true);
        QVERIFY(!shown.message);
        QCOMPARE(shown.panel5, QStringLiteral("Предыдущий тест: Хорошо"));
        QCOMPARE(shown.Rez_str0, QStringLiteral("С момента окончания теста прошло 0 мин."));
    }

    void readOnlyFile() {
        saveAt(QStringLiteral("Хорошо"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        // On a read-only file only the clock-set-back writer reports ReadOnlyFile. Save_rez and
        // the broken-off writer both still succeed.
        QCOMPARE(writeClockSetBackRecord(context(), values).failure,
                 files::SaveFailure::ReadOnlyFile);
        QVERIFY(Save_rez(context(), values, QStringLiteral("Отлично"), 30).write.ok());
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        QVERIFY(writeBrokenOffRecord(context(), values).ok());
    }

    void saveFailure() {
        // A folder that does not exist makes the save fail with FolderMissing and the full file
        // path. Rez_test is still produced for the session.
        folder = dir.path() + QStringLiteral("/missing/");
        const SavedResult saved = Save_rez(context(), values, QStringLiteral("Хорошо"), 30);
        QCOMPARE(saved.write.failure, files::SaveFailure::FolderMissing);
        QCOMPARE(saved.write.path, folder + QStringLiteral("report.kx"));
        QVERIFY(!saved.Rez_test.isEmpty());
    }

    void timeCheckAfterView() {
        const ResultView shown = view();
        clock.advance(42);
        // With no file, the view still returns Myt1 and time1 = 100. 42 s later, 100 − 42 leaves
        // 58.
        PauseOutcome outcome = afterResultView(shown.Myt1, shown.time1, clock);
        QVERIFY(!outcome.endProgram);
        QCOMPARE(outcome.time, 58.0f);

        // Setting the clock back to 1 s before Myt1 makes the check end the program.
        clock.advance(-43);
        outcome = afterResultView(shown.Myt1, shown.time1, clock);
        QVERIFY(outcome.endProgram);
    }
};

QTEST_GUILESS_MAIN(TestLastResult)
#include "tst_last_result.moc"
