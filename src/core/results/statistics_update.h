#pragma once
// sts: merges the answers of the test just taken into the statistics file
// beside the test, at most once per opened test.
#include "core/files/save_file.h"
#include "core/text/numbers.h"

#include <QString>
#include <functional>
#include <span>

namespace kx::results {

// Statistics files on a shared folder are updated by a whole class at once:
// the read-merge-write runs under a lock file beside the statistics file. A
// merge takes milliseconds, so a lock untouched for 10 s is left over from a
// crash; waiting a little longer than that lets such a lock be taken over.
inline constexpr int statisticsStaleLockMs = 10000;
inline constexpr int statisticsLockWaitMs = 12000;
// Its age by the file's time needs the clocks of two computers to agree. A
// lock watched unchanged for this long on this computer's own clock is taken
// over as well, so a lock left by another computer that went down costs
// seconds, not the full stale time.
inline constexpr int statisticsIdleLockMs = 3000;
inline constexpr int statisticsLockPollMs = 20;

QString statisticsLockPath(const QString& FileName_sts);

struct StsInput {
    QString FileName_sts;
    QString settingsFile; // the settings file with WriteSTS and WriteSTS_Msg
    int nom_last_vop = 0;
    // Indexed by task row 0..nom_last_vop; missing entries count as 0.
    std::span<const int> Col_otv;
    std::span<const float> Dol_otv;
    bool KorrectBals = false;
    text::DecimalSeparator separator{};
};

enum class StsOutcome {
    AlreadyWritten, // sts_wr was set: nothing done
    SwitchedOff,    // WriteSTS = "0" and no weight correction
    Written,
    ReadFailed,  // the statistics file could not be read: left as it was
    WriteFailed, // not written (or the lock could not be had): see write
};

struct StsResult {
    StsOutcome outcome = StsOutcome::AlreadyWritten;
    files::SaveOutcome write; // why the file was not written, with WriteFailed
};

// Sets sts_wr. Shows nothing: the caller reports a failure. waiting is called
// once when another program holds the lock, before waiting for it.
[[nodiscard]] StsResult sts(const StsInput& input, bool& sts_wr,
                            const std::function<void()>& waiting = {});

} // namespace kx::results
