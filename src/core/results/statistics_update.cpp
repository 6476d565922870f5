#include "core/results/statistics_update.h"

#include "core/results/file_access.h"
#include "core/results/statistics_format.h"
#include "core/settings/ini_file.h"
#include "core/testfile/test_model.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace kx::results {
namespace {

// 10000 rows of at most a dozen characters; anything past this is not ours.
constexpr qint64 statisticsReadLimit = 1 << 20;

template <typename T> T entry(std::span<const T> values, int row) {
    const auto index = static_cast<std::size_t>(row);
    return index < values.size() ? values[index] : T{};
}

struct Merged {
    std::vector<std::int16_t> Col_sts;
    std::vector<float> Sred_otv;
};

void mergeAnswers(const StsInput& input, Merged& merged) {
    for (int i = 1; i <= input.nom_last_vop; ++i) {
        const int answers = std::max(0, entry(input.Col_otv, i));
        const int stored = merged.Col_sts[i];
        if (answers + stored != 0) {
            merged.Sred_otv[i] = (static_cast<float>(answers) * entry(input.Dol_otv, i) +
                                  static_cast<float>(stored) * merged.Sred_otv[i]) /
                                 static_cast<float>(answers + stored);
        }
        // Saturates instead of overflowing, so a much-used test keeps updating.
        merged.Col_sts[i] =
            static_cast<std::int16_t>(std::min(stored + answers, maxStatisticsCount));
    }
}

StsResult mergeUnderLock(const StsInput& input, int rows) {
    Merged merged{std::vector<std::int16_t>(rows + 1), std::vector<float>(rows + 1)};
    if (QFileInfo::exists(input.FileName_sts)) {
        const auto bytes = readFileBytes(input.FileName_sts, statisticsReadLimit);
        if (!bytes)
            return {StsOutcome::ReadFailed, {}};
        const ParsedStatistics stored = parseStatistics(*bytes, input.separator, rows);
        std::copy(stored.Col_sts.begin(), stored.Col_sts.end(), merged.Col_sts.begin());
        std::copy(stored.Sred_otv.begin(), stored.Sred_otv.end(), merged.Sred_otv.begin());
    }
    StsInput bounded = input;
    bounded.nom_last_vop = rows;
    mergeAnswers(bounded, merged);
    StsResult result;
    result.write = files::saveFile(input.FileName_sts,
                                   composeStatistics(merged.Col_sts, merged.Sred_otv, rows));
    result.outcome = result.write.ok() ? StsOutcome::Written : StsOutcome::WriteFailed;
    return result;
}

// Why the lock could not be had, in the terms of a failed save.
files::SaveOutcome lockFailure(const StsInput& input, const QLockFile& lock, int systemError) {
    if (lock.error() == QLockFile::PermissionError)
        return {input.FileName_sts, files::SaveFailure::NoPermission, systemError};
    if (lock.error() == QLockFile::LockFailedError || systemError == 0)
        return {input.FileName_sts, files::SaveFailure::WriteError, systemError};
    return {input.FileName_sts, files::failureOf(systemError, false), systemError};
}

// QLockFile's own waiting doubles its pauses up to seconds, so a class that
// finishes together wakes in step and most wait far longer than the merges
// take. Short even pauses hand the lock on as soon as it is free.
bool takeLock(QLockFile& lock, int& systemError) {
    QDeadlineTimer deadline(statisticsLockWaitMs);
    errno = 0;
    while (!lock.tryLock(0)) {
        systemError = errno;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(statisticsLockPollMs);
    }
    return true;
}

} // namespace

QString statisticsLockPath(const QString& FileName_sts) {
    return FileName_sts + QStringLiteral(".lock");
}

StsResult sts(const StsInput& input, bool& sts_wr) {
    StsResult result;
    if (sts_wr)
        return result;
    sts_wr = true;
    const QString writeSts = settings::sGetINI(input.settingsFile, settings::settingsSection,
                                               QStringLiteral("WriteSTS"), settings::notSet);
    if (!input.KorrectBals && writeSts == u"0") {
        result.outcome = StsOutcome::SwitchedOff;
        return result;
    }
    const int rows = std::clamp(input.nom_last_vop, 0, testfile::maxTaskRows);
    QLockFile lock(statisticsLockPath(input.FileName_sts));
    lock.setStaleLockTime(statisticsStaleLockMs);
    int systemError = 0;
    if (!takeLock(lock, systemError))
        return {StsOutcome::WriteFailed, lockFailure(input, lock, systemError)};
    result = mergeUnderLock(input, rows);
    lock.unlock();
    return result;
}

} // namespace kx::results
