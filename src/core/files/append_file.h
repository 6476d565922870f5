#pragma once
// The one way the program extends a file it only ever appends to (the journal
// of a test run): each piece reaches the disk before append returns, or the
// file is cut back to where it was and the reason is told.
#include "core/files/save_file.h"

#include <QByteArrayView>
#include <QString>
#include <sys/types.h>

namespace kx::files {

class AppendFile {
public:
    AppendFile() = default;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    ~AppendFile();

    // Opens path for appending, creating it when missing; a new file's folder
    // is flushed too, so the file itself survives a power loss.
    [[nodiscard]] SaveOutcome open(const QString& path);
    // Writes the bytes at the end and flushes them to the disk. A failed or
    // partial write leaves the file as long as it was before.
    [[nodiscard]] SaveOutcome append(QByteArrayView bytes);
    void close();
    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
    [[nodiscard]] const QString& path() const { return path_; }

private:
    int fd_ = -1;
    off_t size_ = 0; // what a failed append cuts the file back to
    QString path_;
};

} // namespace kx::files
