#pragma once
// Faults a write can meet on a user's machine, made on purpose around one
// call: a full disk, a folder without write access, a replace that fails.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <sys/resource.h>

namespace kx::testing {

enum class WriteFault {
    FullDisk,       // the file size limit at 0 bytes: every write fails as on a full disk
    ReadOnlyFolder, // the folder loses its write permission (even for the administrator)
    RenameFails,    // the file's name is taken by a folder that holds a file
    // The old file and its folder belong to another user and the folder is
    // shared with the sticky bit (as /tmp is): a new file can be made beside
    // the old one and the old one read, but not replaced. Needs root.
    ReplaceRefused,
};

// The file size limit lowered to bytes while this lives: a write past it
// fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// The fault can be made by this user.
[[nodiscard]] bool canMake(WriteFault fault);

// Puts oldBytes at path (or, for RenameFails, a folder holding a file named
// "kept"), runs write under the fault, then undoes the fault. True when
// path holds afterwards exactly what it held before.
[[nodiscard]] bool oldContentSurvives(WriteFault fault, const QString& path,
                                      const QByteArray& oldBytes,
                                      const std::function<void()>& write);

// Runs run with the fault made on folder (RenameFails makes nothing).
void underFault(WriteFault fault, const QString& folder, const std::function<void()>& run);

QByteArray fileBytes(const QString& path);
void putFile(const QString& path, const QByteArray& bytes);

} // namespace kx::testing
