/*
 * Writes the last-result record and makes the check at test opening. All three writers go through
 * writeRecord, which composes the record at the clock's current time, enciphers it and saves it to
 * report.kx in the temporary folder. They differ only in field 3 and in whether a read-only file
 * is made writable first.
 */
#include "core/results/last_result_file.h"

#include "core/results/file_access.h"

#include <QFileInfo>

namespace kx::results {
namespace {

// Far more than any record needs; a larger file is read only this far.
constexpr qint64 recordReadLimit = 1 << 20;

files::SaveOutcome writeRecord(const LastResultContext& context, const RecordValues& values,
                               const QString& field3, bool clearReadOnly, QString* plainRecord) {
    const QString path = lastResultPath(context.temporaryFolder);
    if (clearReadOnly)
        makeWritable(path);
    const QString record =
        composeRecord(context.clock.now(), values, field3, context.separator, context.random);
    if (plainRecord)
        *plainRecord = record;
    return files::saveFile(path, encodeRecord(record));
}

} // namespace

QString lastResultPath(const QString& temporaryFolder) {
    return temporaryFolder + lastResultFileName.toString();
}

SavedResult Save_rez(const LastResultContext& context, const RecordValues& values,
                     const QString& txt_2, float time) {
    QString field3 = txt_2;
    // A test whose time ran out gets the suffix in the file and in Rez_test, while Rez_str8 keeps
    // the bare mark.
    if (time <= 0.0f)
        field3 += timeOutSuffix;
    SavedResult saved;
    saved.Rez_str8 = txt_2;
    saved.write = writeRecord(context, values, field3, true, &saved.Rez_test);
    return saved;
}

files::SaveOutcome writeBrokenOffRecord(const LastResultContext& context,
                                        const RecordValues& values) {
    return writeRecord(context, values, brokenOffText.toString(), true, nullptr);
}

files::SaveOutcome writeClockSetBackRecord(const LastResultContext& context,
                                           const RecordValues& values) {
    return writeRecord(context, values, clockSetBackText.toString(), false, nullptr);
}

bool report(const QString& temporaryFolder, const ports::Clock& clock) {
    const QString path = lastResultPath(temporaryFolder);
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const auto bytes = readFileBytes(path, recordReadLimit);
    const auto modified = modifiedAt(path);
    // A file that cannot be read or dated, or that does not parse as Good, is deleted and the
    // opening acts on nothing.
    if (!bytes || !modified) {
        removeFile(path);
        return false;
    }
    const ParsedRecord record = parseLastResult(*bytes);
    if (record.state != RecordState::Good) {
        removeFile(path);
        return false;
    }
    // If secondsBetween field 0 and the file time exceeds 3, the record is kept on disk but not
    // acted on.
    if (secondsBetween(record.writtenAt, *modified) > openingToleranceSeconds)
        return false;
    // Example: written 12:00:00 as broken off, file time 12:00:02, opened 12:01:30; 2 ≤ 3 and 90 <
    // 120, so the result is true.
    return record.fields[3] == brokenOffText &&
           secondsBetween(record.writtenAt, clock.now()) < brokenOffShowSeconds;
}

} // namespace kx::results
