#pragma once
// Writing "report.kx" in the temporary folder, and the check made at every
// test opening (report). The Report button's view is in last_result_view.h.
#include "core/files/save_file.h"
#include "core/ports/clock.h"
#include "core/ports/random.h"
#include "core/results/last_result_format.h"

namespace kx::results {

// A record is genuine when the file was last modified no more than a few
// seconds after the moment in field 0. Writing takes well under a second, but
// the file time may lag the clock: coarse file times (two-second steps on FAT
// media, rounded up) plus one second boundary make up to 3 s. The opening check
// acts on the record (mark 0 for a broken-off test), so it keeps to those 3 s;
// the Report button only shows a record and allows more for slow shared drives.
inline constexpr qint64 openingToleranceSeconds = 3;
inline constexpr qint64 reportToleranceSeconds = 10;
// A broken-off test is shown as the mark 0 only by an opening this soon after.
inline constexpr qint64 brokenOffShowSeconds = 120;

struct LastResultContext {
    QString temporaryFolder; // TemporaryDirectory(): ends with "/"
    const ports::Clock& clock;
    ports::Random& random;
    text::DecimalSeparator separator{};
};

QString lastResultPath(const QString& temporaryFolder);

// What Save_rez leaves in the main window.
struct SavedResult {
    QString Rez_test; // the plain record, prefix and filler included
    QString Rez_str8; // the mark text txt_2
    files::SaveOutcome write;
};

// The record of a finished test. The caller reports a failed write; the
// record is still returned, so the Report button shows this test and not an
// older one.
[[nodiscard]] SavedResult Save_rez(const LastResultContext& context, const RecordValues& values,
                                   const QString& txt_2, float time);

// The record written when the main window closes with a test under way.
[[nodiscard]] files::SaveOutcome writeBrokenOffRecord(const LastResultContext& context,
                                                      const RecordValues& values);

// The record written when the system clock was set back; a read-only file is
// left alone.
[[nodiscard]] files::SaveOutcome writeClockSetBackRecord(const LastResultContext& context,
                                                         const RecordValues& values);

// The check at test opening: deletes a damaged file and tells whether a test
// broken off less than two minutes ago must be shown as the large mark 0.
bool report(const QString& temporaryFolder, const ports::Clock& clock);

} // namespace kx::results
