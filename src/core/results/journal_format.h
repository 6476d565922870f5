#pragma once
// The journal of a test run as bytes: the records it holds and how each is
// framed on disk, with no disk access. The running session appends records,
// the next start reads them back, and the fuzz target feeds the reader.
//
// A record on disk: "KXJ1", the payload's length (4 bytes, little-endian), the
// CRC-32 of the length and payload (4 bytes, little-endian), the payload (one
// compact JSON object with its "kind").
#include "core/text/local_epoch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx::results {

inline constexpr QStringView journalFileName = u"kontrolix.journal";
// Far more than the 10 000 tasks of the largest test need.
inline constexpr qint64 journalReadLimit = 64LL << 20;
inline constexpr qint64 journalRecordLimit = 4LL << 20;

QString journalPath(const QString& temporaryFolder);

// What the run was started with: enough to check the test file is still the
// same and to write its statistics, last result and protocol later.
struct JournalStart {
    QDateTime at;
    QString testPath;
    qint64 testSize = 0;
    qint64 testModifiedMs = 0;
    std::vector<int> tasks; // the formed list: task row per position
    QString person;         // a protocol test: the name given, and its start
    QString startedAt;
    QString testName;
    QString statisticsPath;
    int lastRow = 0;
    bool correctWeights = false;
    QString point = QStringLiteral("."); // the decimal separators of the run
    QString notPoint = QStringLiteral(",");
    bool protocol = false;
    QString testFolder; // with its final separator
    QString protocolExtension;
    float sumBal = 0;
    bool ukrainian = false;
    bool statisticsDone = false; // this opening's statistics were merged already
};

// One booked answer, with the accumulators after booking.
struct JournalAnswer {
    QDateTime at;
    int pass = 0; // 0 the main pass, 2 the repeat pass
    int position = 0;
    int row = 0;
    float points = 0;
    float maxPoints = 0;
    float sumOk = 0;
    float sumNo = 0;
    float share = 0;         // Dol_otv of the row
    int count = 0;           // Col_otv of the row
    QStringList protocolRow; // the five protocol cells, for a protocol test
};

enum class JournalNoteKind {
    ResultSaved, // report.kx holds the run's own result
    Merging,     // the statistics are about to be merged
    Merged,      // the statistics are merged
};

struct JournalNote {
    QDateTime at;
    JournalNoteKind kind = JournalNoteKind::Merged;
    // With Merging: the statistics file before the merge (CRC-32, or absent).
    bool statisticsExisted = false;
    quint32 statisticsChecksum = 0;
    QString mark; // with ResultSaved: the mark or percentage written (txt_2)
};

QByteArray journalRecord(const JournalStart& start);
QByteArray journalRecord(const JournalAnswer& answer);
// The same into a buffer kept from record to record (its old bytes replaced),
// the time converted through the local offset kept from record to record.
void journalRecord(const JournalAnswer& answer, QByteArray& into, text::LocalEpoch& epoch);
QByteArray journalRecord(const JournalNote& note);

enum class JournalState {
    Good,    // every record whole (a torn last one is dropped silently)
    Damaged, // a record in the middle is broken, or the content is not a journal
};

struct JournalContent {
    JournalState state = JournalState::Good;
    bool tornTail = false;
    std::vector<JournalStart> starts; // exactly one in a good journal
    std::vector<JournalAnswer> answers;
    std::vector<JournalNote> notes;
    QDateTime lastAt; // the time of the last whole record
};

[[nodiscard]] JournalContent readJournal(QByteArrayView bytes);

// CRC-32 of bytes (the statistics file's fingerprint in a Merging note);
// before is the CRC-32 of the bytes that came first, to go on from it.
[[nodiscard]] quint32 checksumOf(QByteArrayView bytes, quint32 before = 0);

} // namespace kx::results
