// The journal of a run on disk: appending reaches the disk or leaves the file
// as it was, and the reader keeps every whole record, drops a torn last one
// and never takes a broken or foreign file for a journal.
#include "core/files/append_file.h"
#include "core/flow/record/journal.h"
#include "core/results/journal_format.h"
#include "session_fixture.h"
#include "test_file_builder.h"
#include "write_faults.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using namespace kx;
using results::JournalState;
using testing::WriteFault;

// Registers JournalState as a metatype, which QTest::addColumn and QFETCH in broken_data and
// broken need to carry it as a column type.
Q_DECLARE_METATYPE(JournalState)

namespace {

// Builds one fixed start record shared by every test; the Cyrillic path and name exercise
// non-ASCII text, the unsorted task list {3, 1, 2} must come back in that order, and 12.5 is
// exactly representable, so an exact float compare is meaningful.
results::JournalStart start() {
    results::JournalStart s;
    s.at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    s.testPath = QStringLiteral("/school/тест.ktx");
    s.tasks = {3, 1, 2};
    s.testName = QStringLiteral("Дроби");
    s.sumBal = 12.5f;
    return s;
}

// Builds an answer whose time is 60 seconds after the start plus one second per row, so row 2 gets
// 1'700'000'062'000 ms and row 3 gets 1'700'000'063'000 ms; row and position both take the row
// number.
results::JournalAnswer answer(int row, float share) {
    results::JournalAnswer a;
    a.at = QDateTime::fromMSecsSinceEpoch(1'700'000'060'000 + row * 1000);
    a.row = row;
    a.position = row;
    a.share = share;
    a.count = 1;
    a.points = 0.1f; // not exact in binary: must come back bit for bit
    a.protocolRow = {QStringLiteral("1"), QStringLiteral("Вопрос"), QStringLiteral("ответ"),
                     QStringLiteral("0,5"), QStringLiteral("400")};
    return a;
}

// A frame with a correct checksum around any payload.
QByteArray framed(const QByteArray& payload, quint32 length) {
    // Lays out a frame: the 4-byte marker "KXJ1", the length as 4 little-endian bytes, then a
    // little-endian checksum over the length bytes plus the payload (not the marker), and the
    // payload itself, which starts at offset 12.
    char header[4];
    qToLittleEndian(length, header);
    QByteArray bytes = QByteArray("KXJ1") + QByteArray(header, 4);
    char crc[4];
    qToLittleEndian(results::checksumOf(QByteArray(header, 4) + payload), crc);
    return bytes + QByteArray(crc, 4) + payload;
}

// Frames a payload with its true length; the two-argument overload lets a frame claim a length it
// does not hold while its checksum still matches.
QByteArray framed(const QByteArray& payload) {
    return framed(payload, static_cast<quint32>(payload.size()));
}

// Encoded once at namespace scope and reused by every test: a start, the answer for row 2 and the
// answer for row 3.
const QByteArray first = results::journalRecord(start());
const QByteArray second = results::journalRecord(answer(2, 0.5f));
const QByteArray third = results::journalRecord(answer(3, 1.0f));

// Takes the bytes by value and XORs one byte with 0x20, toggling a single bit, so the shared
// records above stay intact.
QByteArray flipped(QByteArray bytes, qsizetype at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    return bytes;
}

} // namespace

class JournalTest : public QObject {
    Q_OBJECT
private slots:
    // Beyond the counts, lastAt must equal the note's time, 1'700'000'099'000 ms, which is later
    // than the row 3 answer at 1'700'000'063'000 ms, so it tracks the latest record read.
    void recordsComeBackAsWritten() {
        results::JournalNote note;
        note.kind = results::JournalNoteKind::Merging;
        note.statisticsExisted = true;
        note.statisticsChecksum = 0xfedcba98u;
        note.at = QDateTime::fromMSecsSinceEpoch(1'700'000'099'000);
        // The reader takes the whole file as one byte array; here it holds a start, two answers
        // and one note in that order.
        const auto content =
            results::readJournal(first + second + third + results::journalRecord(note));
        QCOMPARE(content.state, JournalState::Good);
        QVERIFY(!content.tornTail);
        QCOMPARE(content.starts.size(), 1u);
        QCOMPARE(content.starts[0].testPath, start().testPath);
        QCOMPARE(content.starts[0].tasks, start().tasks);
        QCOMPARE(content.starts[0].sumBal, 12.5f);
        QCOMPARE(content.answers.size(), 2u);
        QCOMPARE(content.answers[0].points, 0.1f);
        QCOMPARE(content.answers[1].row, 3);
        QCOMPARE(content.answers[0].protocolRow, answer(2, 0.5f).protocolRow);
        QCOMPARE(content.notes.size(), 1u);
        QCOMPARE(content.notes[0].statisticsChecksum, 0xfedcba98u);
        QCOMPARE(content.lastAt, note.at);
    }

    // Any text a task or a name can hold comes back as it was; a lone
    // surrogate (no character at all) comes back as U+FFFD.
    void textsComeBackWhateverTheyHold_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        const QString plain = QStringLiteral("Сколько будет 2+2?");
        QTest::newRow("plain") << plain << plain;
        const QString quoted = QStringLiteral(R"(ответ "4", путь C:\тест\)");
        QTest::newRow("quotes and backslashes") << quoted << quoted;
        // Includes NUL and 0x1f beside newline, carriage return and tab, so an encoding that
        // stopped at NUL or dropped control characters would fail.
        const QString controls = QStringLiteral("a\nb\r\tc") + QChar(1) + QChar(0) + QChar(0x1f);
        QTest::newRow("control characters") << controls << controls;
        const QString astral = QStringLiteral("x😀y");
        QTest::newRow("a surrogate pair") << astral << astral;
        QTest::newRow("a lone surrogate")
            << QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b")
            << QStringLiteral("a") + QChar(0xfffd) + QStringLiteral("b");
    }
    // Each row writes its text into the second protocol cell and expects the reader to return the
    // row's read column, which differs from written only for the lone surrogate.
    void textsComeBackWhateverTheyHold() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        results::JournalAnswer a = answer(2, 0.5f);
        a.protocolRow[1] = written;
        // The buffer held a longer record before: none of it may be left over.
        QByteArray bytes;
        text::LocalEpoch epoch;
        results::JournalAnswer longer = answer(3, 1.0f);
        longer.protocolRow[1] = QString(500, u'ж');
        // Writes a 500-character cell into the reused buffer first, so the second call must
        // replace the buffer's contents rather than overwrite only its start; comparing with the
        // one-shot overload proves no tail is left.
        results::journalRecord(longer, bytes, epoch);
        results::journalRecord(a, bytes, epoch);
        QCOMPARE(bytes, results::journalRecord(a));
        const auto content = results::readJournal(first + bytes);
        QCOMPARE(content.state, JournalState::Good);
        QCOMPARE(content.answers.size(), 1u);
        QCOMPARE(content.answers[0].protocolRow[1], read);
    }

    // Every cut of the last record: it was being written when the program
    // died, so it is dropped and the records before it stay.
    void aTornLastRecordIsDropped() {
        // Cut runs from 1 to one byte short of the full record; cut 0 would mean no third record
        // at all, which is a complete file with no torn tail, so it is left out.
        for (qsizetype cut = 1; cut < third.size(); ++cut) {
            const auto content = results::readJournal(first + second + third.left(cut));
            QCOMPARE(content.state, JournalState::Good);
            QVERIFY(content.tornTail);
            QCOMPARE(content.answers.size(), 1u);
            QCOMPARE(content.answers[0].row, 2);
        }
    }

    void broken_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<JournalState>("state");
        QTest::addColumn<bool>("torn");
        QTest::addColumn<int>("answers");
        // Offset of the payload inside a frame: 4 marker bytes, 4 length bytes and 4 checksum
        // bytes.
        const qsizetype payload = 12;
        QTest::newRow("empty") << QByteArray() << JournalState::Good << false << 0;
        // A bad checksum on the last frame counts as a torn tail, not damage, so the answer before
        // it survives; the same change in a middle frame makes the whole journal Damaged.
        QTest::newRow("last record's payload changed")
            << first + second + flipped(third, payload + 5) << JournalState::Good << true << 1;
        QTest::newRow("a middle record's payload changed")
            << first + flipped(second, payload + 5) + third << JournalState::Damaged << false << 0;
        QTest::newRow("a middle record's length changed")
            << first + flipped(second, 4) + third << JournalState::Damaged << false << 0;
        QTest::newRow("garbage between records")
            << first + QByteArray("xx") + second << JournalState::Damaged << false << 0;
        // A zero-filled tail longer than a frame header is Damaged rather than torn, unlike a
        // cut-off last record.
        QTest::newRow("zeros after a power loss")
            << first + QByteArray(64, '\0') << JournalState::Damaged << false << 0;
        QTest::newRow("not a journal")
            << QByteArray("[Settings]\r\nLang=Rus\r\n") << JournalState::Damaged << false << 0;
        QTest::newRow("answers without a start")
            << second + third << JournalState::Damaged << false << 0;
        // The answer read before the second start is still counted, so the expected count is 1
        // here, not 0.
        QTest::newRow("two starts")
            << first + second + first << JournalState::Damaged << false << 1;
        QTest::newRow("a whole record that is not JSON")
            << first + framed("{not json") + second << JournalState::Damaged << false << 0;
        QTest::newRow("a record of an unknown kind")
            << first + framed(R"({"kind":"format-disk"})") << JournalState::Damaged << false << 0;
        // The frame claims about 2 GiB but holds only "{}" with a correct checksum; the reader
        // must call this Damaged, not a torn tail waiting for more bytes.
        QTest::newRow("a huge length")
            << first + framed("{}", 0x7fffffffu) << JournalState::Damaged << false << 0;
    }
    void broken() {
        QFETCH(QByteArray, bytes);
        QFETCH(JournalState, state);
        QFETCH(bool, torn);
        QFETCH(int, answers);
        const auto content = results::readJournal(bytes);
        QCOMPARE(content.state, state);
        QCOMPARE(content.tornTail, torn);
        QCOMPARE(static_cast<int>(content.answers.size()), answers);
    }

    // The first AppendFile lives in its own scope and is destroyed before the file is reopened, so
    // the second open must append to the existing bytes, not truncate them.
    void appendsAndCreates() {
        QTemporaryDir dir;
        const QString path = dir.filePath("kontrolix.journal");
        {
            files::AppendFile file;
            QVERIFY(file.open(path).ok());
            QVERIFY(file.append(first).ok());
        }
        files::AppendFile again;
        QVERIFY(again.open(path).ok());
        QVERIFY(again.append(second).ok());
        QCOMPARE(testing::fileBytes(path), first + second);
        // The created file must grant no read permission to group or others.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
    }

    // A full disk: the record does not land, and no part of it stays behind
    // to hide the records appended after it.
    void aFullDiskLeavesTheJournalAsItWas() {
        QTemporaryDir dir;
        const QString path = dir.filePath("kontrolix.journal");
        files::AppendFile file;
        files::SaveOutcome outcome;
        // The helper receives the full-disk fault, the path, the prior content `first` and the
        // open-and-append step; on a successful open the failure is taken from the append of
        // `second`.
        QVERIFY(testing::oldContentSurvives(WriteFault::FullDisk, path, first, [&] {
            outcome = file.open(path);
            if (outcome.ok())
                outcome = file.append(second);
        }));
        QCOMPARE(outcome.failure, files::SaveFailure::NoSpace);
        // The same object must still append after the failure; only third's answer is then
        // readable, since second left no bytes behind.
        QVERIFY(file.append(third).ok());
        QCOMPARE(results::readJournal(testing::fileBytes(path)).answers.size(), 1u);
    }

    // The disk fills in the middle of a record: the part written is cut off
    // again, so the next record follows the last whole one.
    void aPartialWriteIsCutBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath("kontrolix.journal");
        files::AppendFile file;
        QVERIFY(file.open(path).ok());
        QVERIFY(file.append(first).ok());
        // Caps the file size at first.size() + 5 bytes, so writing second stops after 5 of its
        // bytes and the file briefly holds a partial frame.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Exceeding the size limit raises SIGXFSZ, whose default action ends the process; ignoring
        // it makes the write fail with an error instead.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = static_cast<rlim_t>(first.size() + 5);
        ::setrlimit(RLIMIT_FSIZE, &limited);
        const files::SaveOutcome outcome = file.append(second);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        QCOMPARE(outcome.failure, files::SaveFailure::NoSpace);
        // The 5 partial bytes must be gone, or third would land after them and the reader would
        // find garbage after the start record.
        QCOMPARE(testing::fileBytes(path), first);
        QVERIFY(file.append(third).ok());
        const auto content = results::readJournal(testing::fileBytes(path));
        QCOMPARE(content.state, JournalState::Good);
        QCOMPARE(content.answers.size(), 1u);
    }

    void anOpenJournalIsNotFollowedThroughALink() {
        QTemporaryDir dir;
        const QString target = dir.filePath("elsewhere");
        testing::putFile(target, "keep");
        // The journal's name is a symbolic link to another file; open must refuse it and leave
        // that file's "keep" unchanged.
        QVERIFY(QFile::link(target, dir.filePath("kontrolix.journal")));
        files::AppendFile file;
        QVERIFY(!file.open(dir.filePath("kontrolix.journal")).ok());
        QCOMPARE(testing::fileBytes(target), QByteArray("keep"));
    }

    // Booked answers of a protocol test, as the session journals them with
    // its kept buffers: each record holds its own row and its own time, and
    // the protocol's cells are not held by the journal afterwards.
    void bookedAnswersCarryTheirOwnRowAndTime() {
        testing::SessionFixture f;
        f.loadTest(
            testing::TestFileBuilder()
                .singleChoice(QStringLiteral("?"), {{QStringLiteral("a"), QStringLiteral("1")}})
                .raw());
        // Turns on the protocol so journalAnswer takes its row from Protok_tab, which is indexed
        // by column first and then by row.
        f.session.model.header.Protokol = true;
        auto& p = f.session.state.Protok_tab;
        flow::journalStart(f.session);
        QVERIFY(f.session.journal.isOpen());
        std::vector<QDateTime> times;
        for (int row = 1; row <= 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                p[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] =
                    QStringLiteral("r%1c%2").arg(row).arg(column);
            }
            f.session.state.P_num = row + 1;
            // Each answer gets a distinct clock time, recorded in times to be compared with what
            // the reader returns.
            f.clock.advance(20 * 60); // the hour changes between the records
            times.push_back(f.clock.now());
            flow::journalAnswer(f.session, 1);
            // After journalAnswer each cell must be detached, meaning the record shares no string
            // data with the protocol table.
            for (int column = 0; column < 5; ++column)
                QVERIFY(p[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]
                            .isDetached());
        }
        const auto content = results::readJournal(testing::fileBytes(f.session.journal.path()));
        QCOMPARE(content.state, JournalState::Good);
        QCOMPARE(content.answers.size(), 3u);
        // Each answer must carry its own row's cells and its own time, not those of a later row
        // written through the reused buffers.
        for (int row = 1; row <= 3; ++row) {
            const auto& a = content.answers[static_cast<std::size_t>(row - 1)];
            QCOMPARE(a.at, times[static_cast<std::size_t>(row - 1)]);
            QCOMPARE(a.protocolRow.size(), 5);
            for (int column = 0; column < 5; ++column)
                QCOMPARE(a.protocolRow[column], QStringLiteral("r%1c%2").arg(row).arg(column));
        }
    }
};

// Runs the tests with a non-GUI application object, since nothing here needs widgets.
QTEST_GUILESS_MAIN(JournalTest)
#include "tst_journal.moc"
