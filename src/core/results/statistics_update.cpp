#include "core/results/statistics_update.h"

#include "core/results/file_access.h"
#include "core/results/statistics_format.h"
#include "core/settings/ini_file.h"
#include "core/testfile/test_model.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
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

// Who holds the lock and since when, as far as the lock file tells.
struct Holder {
    qint64 pid = 0;
    QString host;
    QString program;
    QDateTime written;
    bool operator==(const Holder&) const = default;
};

// Watches the lock another program holds; a holder seen unchanged for
// statisticsIdleLockMs is taken as gone.
class LockWatch {
public:
    explicit LockWatch(const QString& lockPath) : path_(lockPath) {}

    [[nodiscard]] bool holderGone(const QLockFile& lock) {
        const Holder now = holderOf(lock);
        if (!seen_ || now != holder_) {
            holder_ = now;
            seen_ = true;
            since_.start();
            return false;
        }
        return since_.hasExpired(statisticsIdleLockMs);
    }
    // The same holder still: a lock taken meanwhile by another is left alone.
    [[nodiscard]] bool stillSame(const QLockFile& lock) const { return holderOf(lock) == holder_; }

private:
    Holder holderOf(const QLockFile& lock) const {
        Holder holder;
        if (!lock.getLockInfo(&holder.pid, &holder.host, &holder.program))
            return {};
        holder.written = QFileInfo(path_).lastModified();
        return holder;
    }

    QString path_;
    Holder holder_;
    bool seen_ = false;
    QElapsedTimer since_;
};

// QLockFile's own waiting doubles its pauses up to seconds, so a class that
// finishes together wakes in step and most wait far longer than the merges
// take. Short even pauses hand the lock on as soon as it is free.
bool takeLock(QLockFile& lock, const QString& lockPath, const std::function<void()>& waiting,
              int& systemError) {
    QDeadlineTimer deadline(statisticsLockWaitMs);
    LockWatch watch(lockPath);
    bool told = false;
    errno = 0;
    while (!lock.tryLock(0)) {
        systemError = errno;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        if (!told && waiting)
            waiting();
        told = true;
        const bool takenOver =
            watch.holderGone(lock) && watch.stillSame(lock) && lock.removeStaleLockFile();
        if (!takenOver)
            QThread::msleep(statisticsLockPollMs);
    }
    return true;
}

} // namespace

QString statisticsLockPath(const QString& FileName_sts) {
    return FileName_sts + QStringLiteral(".lock");
}

StsResult sts(const StsInput& input, bool& sts_wr, const std::function<void()>& waiting) {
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
    const QString lockPath = statisticsLockPath(input.FileName_sts);
    QLockFile lock(lockPath);
    lock.setStaleLockTime(statisticsStaleLockMs);
    int systemError = 0;
    if (!takeLock(lock, lockPath, waiting, systemError))
        return {StsOutcome::WriteFailed, lockFailure(input, lock, systemError)};
    result = mergeUnderLock(input, rows);
    lock.unlock();
    return result;
}

} // namespace kx::results
