/*
 * Writes and reads the run journal as a chain of framed records, each a 12-byte header and a JSON
 * object payload. The three journalRecord overloads fill a JsonRecord after the header's room,
 * close it, and frame() fills in the header. readJournal walks the bytes with readOne and hands
 * each payload to take, which sorts it into starts, answers or notes and enforces that one start
 * record opens the journal. Reading stops at the first record that fails; a failure at the end of
 * the bytes counts as a torn tail, anywhere else as damage.
 */
#include "core/results/journal_format.h"

#include "core/results/json_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <algorithm>
#include <optional>
#include <zlib.h>

namespace kx::results {
namespace {

// The header is this magic in bytes 0..3, the payload length in bytes 4..7 and the CRC in bytes
// 8..11, both little-endian; a 100-byte payload makes a 112-byte record.
constexpr QByteArrayView magic = "KXJ1";
constexpr qsizetype headerBytes = 12;

QDateTime timeOf(const QJsonObject& o) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(o.value(u"at").toDouble()));
}

// The CRC runs over the four length bytes, then the payload, so a corrupted length is caught as
// well as a corrupted payload.
quint32 crcOf(QByteArrayView length, QByteArrayView payload) {
    return checksumOf(payload, checksumOf(length));
}

// Frames the payload written after the header's place in record.
void frame(QByteArray& record) {
    // The header's 12 bytes are already in the record, so they are left out of the length.
    const auto length = static_cast<quint32>(record.size() - headerBytes);
    char* head = record.data();
    std::copy(magic.begin(), magic.end(), head);
    qToLittleEndian(length, head + 4);
    const QByteArrayView payload = QByteArrayView(record).sliced(headerBytes);
    qToLittleEndian(crcOf(QByteArrayView(head + 4, 4), payload), head + 8);
}

// Starts a record in bytes (emptied, its capacity kept) with room for the header.
JsonRecord startRecord(QByteArray& bytes, const char* kind, qint64 atMs) {
    // Every record starts with kind and at, which take and timeOf read back first.
    bytes.resize(headerBytes);
    JsonRecord json(bytes);
    json.field("kind", QLatin1StringView(kind));
    json.field("at", atMs);
    return json;
}

JsonRecord startRecord(QByteArray& bytes, const char* kind, const QDateTime& at) {
    return startRecord(bytes, kind, at.toMSecsSinceEpoch());
}

// Single-precision fields are written as doubles and narrowed on reading.
float single(const QJsonObject& o, QStringView key) {
    return static_cast<float>(o.value(key).toDouble());
}

JournalStart startOf(const QJsonObject& o) {
    JournalStart s;
    s.at = timeOf(o);
    s.testPath = o.value(u"test").toString();
    s.testSize = static_cast<qint64>(o.value(u"size").toDouble());
    s.testModifiedMs = static_cast<qint64>(o.value(u"modified").toDouble());
    for (const QJsonValue v : o.value(u"tasks").toArray())
        s.tasks.push_back(v.toInt());
    s.person = o.value(u"person").toString();
    s.startedAt = o.value(u"started").toString();
    s.testName = o.value(u"name").toString();
    s.statisticsPath = o.value(u"statistics").toString();
    s.lastRow = o.value(u"lastRow").toInt();
    s.correctWeights = o.value(u"correctWeights").toBool();
    // A start record without these keys reads back with "." and "," as its separators.
    s.point = o.value(u"point").toString(QStringLiteral("."));
    s.notPoint = o.value(u"notPoint").toString(QStringLiteral(","));
    s.protocol = o.value(u"protocol").toBool();
    s.testFolder = o.value(u"folder").toString();
    s.protocolExtension = o.value(u"extension").toString();
    s.sumBal = single(o, u"sumBal");
    s.ukrainian = o.value(u"ukrainian").toBool();
    s.statisticsDone = o.value(u"statisticsDone").toBool();
    return s;
}

JournalAnswer answerOf(const QJsonObject& o) {
    JournalAnswer a;
    a.at = timeOf(o);
    a.pass = o.value(u"pass").toInt();
    a.position = o.value(u"position").toInt();
    a.row = o.value(u"row").toInt();
    a.points = single(o, u"points");
    a.maxPoints = single(o, u"max");
    a.sumOk = single(o, u"sumOk");
    a.sumNo = single(o, u"sumNo");
    a.share = single(o, u"share");
    a.count = o.value(u"count").toInt();
    for (const QJsonValue v : o.value(u"protocolRow").toArray())
        a.protocolRow.append(v.toString());
    return a;
}

// Merged and any value not listed fall through to "merged".
const char* noteName(JournalNoteKind kind) {
    switch (kind) {
    case JournalNoteKind::ResultSaved:
        return "result";
    case JournalNoteKind::Merging:
        return "merging";
    case JournalNoteKind::Merged:
        break;
    }
    return "merged";
}

std::optional<JournalNote> noteOf(const QJsonObject& o, const QString& kind) {
    JournalNote n;
    n.at = timeOf(o);
    if (kind == u"result")
        n.kind = JournalNoteKind::ResultSaved;
    else if (kind == u"merging")
        n.kind = JournalNoteKind::Merging;
    else if (kind == u"merged")
        n.kind = JournalNoteKind::Merged;
    else
        return std::nullopt;
    // Absent keys read as false, 0 or empty: only Merging records carry existed and checksum, and
    // only ResultSaved records carry mark.
    n.statisticsExisted = o.value(u"existed").toBool();
    n.statisticsChecksum = static_cast<quint32>(o.value(u"checksum").toDouble());
    n.mark = o.value(u"mark").toString();
    return n;
}

// Adds one payload to the content; false when it is not a record of ours.
bool take(JournalContent& content, const QJsonObject& o) {
    // With no start taken yet, any other kind is refused; after it, a second start is refused.
    const QString kind = o.value(u"kind").toString();
    // The run's start comes first and only once.
    if ((kind == u"start") != content.starts.empty())
        return false;
    if (kind == u"start")
        content.starts.push_back(startOf(o));
    else if (kind == u"answer")
        content.answers.push_back(answerOf(o));
    else if (const auto note = noteOf(o, kind))
        content.notes.push_back(*note);
    else
        return false;
    // lastAt follows the last record taken, whatever its kind.
    content.lastAt = timeOf(o);
    return true;
}

// Taken moves past a record; Torn marks an unfinished record at the end of the bytes; Broken marks
// bytes that are not a journal record.
enum class Step { Taken, Torn, Broken };

Step readOne(QByteArrayView bytes, qsizetype& offset, JournalContent& content) {
    const qsizetype left = bytes.size() - offset;
    // With fewer than 12 bytes left, a prefix of the magic ("KXJ" with 3 bytes left) is a record
    // being written, while anything else ("KXX") is damage.
    const QByteArrayView head = bytes.sliced(offset, std::min(left, headerBytes));
    // A record cut short by the end of the file was being written.
    if (left < headerBytes)
        return magic.startsWith(head.first(std::min<qsizetype>(left, 4))) ? Step::Torn
                                                                          : Step::Broken;
    if (head.first(4) != magic)
        return Step::Broken;
    // A length above the limit is treated as damage rather than waited for, so a garbled length
    // cannot pass as a tail that was still being written.
    const quint32 length = qFromLittleEndian<quint32>(head.data() + 4);
    if (length > journalRecordLimit)
        return Step::Broken;
    // The length fits the limit but runs past the end: the payload was still being written.
    if (static_cast<qsizetype>(length) > left - headerBytes)
        return Step::Torn;
    const QByteArrayView payload = bytes.sliced(offset + headerBytes, length);
    // A CRC mismatch only in the final record is taken as an interrupted write; earlier in the
    // file it is damage.
    const bool last = offset + headerBytes + length == bytes.size();
    const quint32 expected = qFromLittleEndian<quint32>(head.data() + 8);
    if (crcOf(head.sliced(4, 4), payload) != expected)
        return last ? Step::Torn : Step::Broken;
    QJsonParseError error{};
    // A payload that checks out but is not a JSON object of a known kind, or is out of order, is
    // damage.
    const QJsonDocument document = QJsonDocument::fromJson(payload.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !take(content, document.object()))
        return Step::Broken;
    // The offset moves only on success, so after Torn or Broken it still points at the failing
    // record.
    offset += headerBytes + length;
    return Step::Taken;
}

} // namespace

QString journalPath(const QString& temporaryFolder) {
    return temporaryFolder + journalFileName.toString();
}

// before carries a running CRC, so calls can be chained as crcOf does over the length bytes and
// then the payload.
quint32 checksumOf(QByteArrayView bytes, quint32 before) {
    uLong crc = before;
    qsizetype offset = 0;
    // zlib counts in uInt: large inputs go in pieces.
    while (offset < bytes.size()) {
        // Pieces of at most 2^30 bytes fit in uInt; a 3 GiB input goes as three calls.
        const auto piece = static_cast<uInt>(std::min<qsizetype>(bytes.size() - offset, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + offset), piece);
        offset += piece;
    }
    return static_cast<quint32>(crc);
}

QByteArray journalRecord(const JournalStart& s) {
    QByteArray bytes;
    JsonRecord json = startRecord(bytes, "start", s.at);
    json.field("test", s.testPath);
    json.field("size", s.testSize);
    json.field("modified", s.testModifiedMs);
    json.field("tasks", std::span<const int>(s.tasks));
    json.field("person", s.person);
    json.field("started", s.startedAt);
    json.field("name", s.testName);
    json.field("statistics", s.statisticsPath);
    json.field("lastRow", s.lastRow);
    json.field("correctWeights", s.correctWeights);
    json.field("point", s.point);
    json.field("notPoint", s.notPoint);
    json.field("protocol", s.protocol);
    json.field("folder", s.testFolder);
    json.field("extension", s.protocolExtension);
    // The checksum in a note below is written as qint64 so that every quint32 value survives as a
    // JSON number.
    json.field("sumBal", static_cast<double>(s.sumBal));
    json.field("ukrainian", s.ukrainian);
    json.field("statisticsDone", s.statisticsDone);
    json.close();
    frame(bytes);
    return bytes;
}

// into is reused across answers: startRecord empties it but keeps its capacity, and epoch turns
// a.at into milliseconds.
void journalRecord(const JournalAnswer& a, QByteArray& into, text::LocalEpoch& epoch) {
    JsonRecord json = startRecord(into, "answer", epoch.msecsOf(a.at));
    json.field("pass", a.pass);
    json.field("position", a.position);
    json.field("row", a.row);
    json.field("points", static_cast<double>(a.points));
    json.field("max", static_cast<double>(a.maxPoints));
    json.field("sumOk", static_cast<double>(a.sumOk));
    json.field("sumNo", static_cast<double>(a.sumNo));
    json.field("share", static_cast<double>(a.share));
    json.field("count", a.count);
    json.field("protocolRow", a.protocolRow);
    json.close();
    frame(into);
}

// Makes a buffer and an epoch for a single record.
QByteArray journalRecord(const JournalAnswer& a) {
    QByteArray bytes;
    text::LocalEpoch epoch;
    journalRecord(a, bytes, epoch);
    return bytes;
}

QByteArray journalRecord(const JournalNote& n) {
    QByteArray bytes;
    JsonRecord json = startRecord(bytes, noteName(n.kind), n.at);
    // Only the fields this kind reads back are written.
    if (n.kind == JournalNoteKind::Merging) {
        json.field("existed", n.statisticsExisted);
        json.field("checksum", static_cast<qint64>(n.statisticsChecksum));
    }
    if (n.kind == JournalNoteKind::ResultSaved)
        json.field("mark", n.mark);
    json.close();
    frame(bytes);
    return bytes;
}

// The result's tornTail and state tell the caller how the walk ended; every record taken before
// the stop is kept in the content.
JournalContent readJournal(QByteArrayView bytes) {
    JournalContent content;
    qsizetype offset = 0;
    while (offset < bytes.size()) {
        const Step step = readOne(bytes, offset, content);
        // Taken goes on to the next record; Torn or Broken sets its flag and ends the walk.
        if (step == Step::Taken)
            continue;
        if (step == Step::Torn)
            content.tornTail = true;
        else
            content.state = JournalState::Damaged;
        break;
    }
    return content;
}

} // namespace kx::results
