/*
 * Makes write faults on Linux with scoped guards: each guard changes a process or file setting in
 * its constructor and puts it back in its destructor, so a fault lasts exactly for one write call.
 * underFault picks the guard for a fault and runs the call inside it. oldContentSurvives puts old
 * content in place, lists the folder, runs the write under the fault, and then compares both the
 * listing and the content. Because destructors run in reverse order, the order in which guards are
 * declared decides whether each undo step is still allowed.
 */
#include "write_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kx::testing {
namespace {

// The administrator passes permission checks; dropping the capabilities that
// allow it (for this thread only) makes a read-only folder read-only again.
class WithoutOverride {
public:
    // Reads the current capabilities in the version-3 layout of two data words; if that read
    // fails, nothing is changed and the destructor restores nothing.
    WithoutOverride() {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Only the effective set loses the three overrides. All three are numbered below 32, so
        // the first word holds them, and the permitted set keeps them so they can be raised again.
        reduced[0].effective &=
            ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH) | (1U << CAP_FOWNER));
        // active_ stays false if the change is refused, so the destructor never writes back
        // capabilities it did not lower.
        active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    WithoutOverride(const WithoutOverride&) = delete;
    WithoutOverride& operator=(const WithoutOverride&) = delete;
    ~WithoutOverride() {
        if (active_)
            ::syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder) {
        // Owner read and search only: creating, renaming or removing entries in the folder fails.
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder() {
        // Runs before withoutOverride_ is destroyed, so the write bit comes back while the
        // overrides are still dropped; the folder's owner may change its mode anyway.
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QString folder_;
    // Declared after folder_ and so built before the constructor body runs: the override is gone
    // before the folder turns read-only.
    WithoutOverride withoutOverride_;
};

constexpr uid_t otherUser = 65534;

void setOwner(const QString& path, uid_t user) {
    [[maybe_unused]] const int ignored = ::chown(QFile::encodeName(path).constData(), user, user);
}

// Hands the folder and the file to another user for the time of one write.
class OthersFile {
public:
    OthersFile(const QString& folder, const QString& file) : folder_(folder), file_(file) {
        setOwner(file_, otherUser);
        // File first, then folder; mode 01777 makes the folder writable by all with the sticky
        // bit, so only an entry's owner or the folder's owner may remove or rename an entry.
        setOwner(folder_, otherUser);
        ::chmod(QFile::encodeName(folder_).constData(), 01777);
    }
    OthersFile(const OthersFile&) = delete;
    OthersFile& operator=(const OthersFile&) = delete;
    ~OthersFile() {
        ::chmod(QFile::encodeName(folder_).constData(), 0700);
        setOwner(folder_, ::getuid());
        setOwner(file_, ::getuid());
    }

private:
    QString folder_;
    QString file_;
};

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

} // namespace

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Ignored, the signal turns into the error a full disk gives.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops; the hard limit stays, so the destructor may raise the soft limit
    // back.
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
}

bool canMake(WriteFault fault) {
    // Only ReplaceRefused needs root, to hand files to otherUser.
    return fault != WriteFault::ReplaceRefused || ::getuid() == 0;
}

void underFault(WriteFault fault, const QString& folder, const std::function<void()>& run) {
    if (fault == WriteFault::ReplaceRefused) {
        // OthersFile is declared first so it is destroyed last: its constructor changes the
        // folder's mode before the overrides are dropped, and the overrides are back before its
        // destructor changes the mode of a folder owned by otherUser.
        const OthersFile others(folder, QString());
        const WithoutOverride withoutOverride;
        run();
    } else if (fault == WriteFault::FullDisk) {
        // Limit 0: the very first byte written fails.
        const FileSizeLimit limit(0);
        run();
    } else if (fault == WriteFault::ReadOnlyFolder) {
        const ReadOnlyFolder readOnly(folder);
        run();
    } else {
        // RenameFails runs with no change here; oldContentSurvives sets up its fault.
        run();
    }
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A failed open yields a marker text rather than empty bytes, so an unreadable file does not
    // compare equal to empty old content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

bool oldContentSurvives(WriteFault fault, const QString& path, const QByteArray& oldBytes,
                        const std::function<void()>& write) {
    const QString folder = QFileInfo(path).absolutePath();
    // Only used for RenameFails, where path itself becomes a folder.
    const QString kept = path + QStringLiteral("/kept");
    if (fault == WriteFault::RenameFails) {
        QDir().mkpath(path);
        putFile(kept, oldBytes);
    } else {
        putFile(path, oldBytes);
    }
    // Nothing may be left behind either, such as a half-written new file.
    const QStringList before = entries(folder);
    if (fault == WriteFault::ReplaceRefused) {
        // Built here rather than through underFault so that the file at path changes owner too,
        // not only the folder.
        const OthersFile others(folder, path);
        const WithoutOverride withoutOverride;
        write();
    } else {
        underFault(fault, folder, write);
    }
    if (entries(folder) != before)
        return false;
    if (fault == WriteFault::RenameFails)
        return fileBytes(kept) == oldBytes && entries(path).size() == 1;
    return fileBytes(path) == oldBytes;
}

} // namespace kx::testing
