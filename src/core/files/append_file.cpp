#include "core/files/append_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kx::files {
namespace {

SaveOutcome failed(const QString& path, int error) {
    return {path, failureOf(error, false), error};
}

void syncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The errno of a failed write, 0 once every byte is written.
int writeAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written == 0 ? ENOSPC : errno;
        data += written;
        left -= written;
    }
    return 0;
}

} // namespace

AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), path_(std::move(other.path_)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        path_ = std::move(other.path_);
    }
    return *this;
}

AppendFile::~AppendFile() {
    close();
}

SaveOutcome AppendFile::open(const QString& path) {
    close();
    path_ = path;
    const QByteArray name = QFile::encodeName(path);
    // Not following a link: the journal is the program's own file.
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    const bool created = fd < 0 && errno == ENOENT;
    if (created)
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return failed(path, errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(path, error);
    }
    fd_ = fd;
    size_ = opened.st_size;
    if (created)
        syncFolderOf(path);
    return {path, SaveFailure::None, 0};
}

SaveOutcome AppendFile::append(QByteArrayView bytes) {
    if (fd_ < 0)
        return failed(path_, EBADF);
    // fdatasync is enough: it flushes the new length with the data, and the
    // times it leaves out are never read back.
    int error = writeAll(fd_, bytes);
    if (error == 0 && ::fdatasync(fd_) != 0)
        error = errno;
    if (error == 0) {
        size_ += bytes.size();
        return {path_, SaveFailure::None, 0};
    }
    // A torn piece would hide every later one from the reader.
    if (::ftruncate(fd_, size_) == 0)
        ::fdatasync(fd_);
    return failed(path_, error);
}

void AppendFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace kx::files
