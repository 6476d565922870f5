#include "core/files/save_file.h"

#include "core/files/descriptor.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::files {
namespace {

SaveOutcome failed(const QString& path, int error, bool renaming = false) {
    return {path, failureOf(error, renaming), error};
}

QString targetOf(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

// The new file's name beside the target: hidden, and unique for this process.
QByteArray newFileName(const QString& target) {
    static std::atomic<unsigned> counter{0};
    const QFileInfo info(target);
    const QString name = info.path() + QStringLiteral("/.") + info.fileName() + u'.' +
                         QString::number(::getpid()) + u'.' + QString::number(++counter) +
                         QStringLiteral(".part");
    return QFile::encodeName(name);
}

int openNewFile(QByteArray& name, const QString& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = newFileName(target);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, QByteArrayView content) {
    const char* data = content.data();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The rename itself must survive a power loss too.
void syncFolder(const QString& target) {
    const QByteArray folder = QFile::encodeName(QFileInfo(target).path());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // the file is in place already: a failure here changes nothing
    ::close(fd);
}

// Writes, flushes (when durable) and closes the new file; the errno of the
// failure otherwise.
int fillNewFile(int fd, QByteArrayView content, const struct stat* old, Durability durability) {
    Descriptor file(fd);
    if (old != nullptr && ::fchmod(fd, old->st_mode & 07777) != 0)
        return errno;
    if (!writeAll(fd, content))
        return errno;
    if (durability == Durability::Durable && ::fsync(fd) != 0)
        return errno;
    return file.close() == 0 ? 0 : errno;
}

enum class InPlace { Written, NotPossible, Failed };

// Writes content over the target from its start and cuts it to the content's
// length; error holds the errno of a failure. Not possible where the target
// is not a writable plain file with one name, or the first write writes
// nothing: the old file is then as it was.
InPlace writeInPlace(const QByteArray& targetName, QByteArrayView content, int& error) {
    const int fd = ::open(targetName.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return InPlace::NotPossible;
    Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1)
        return InPlace::NotPossible;
    const ssize_t first =
        content.isEmpty() ? 0 : ::write(fd, content.data(), static_cast<size_t>(content.size()));
    if (first < 0)
        return InPlace::NotPossible;
    const bool written = writeAll(fd, content.sliced(first)) &&
                         (info.st_size <= content.size() || ::ftruncate(fd, content.size()) == 0);
    error = written ? 0 : errno;
    if (file.close() != 0 && written)
        error = errno;
    if (error == 0)
        return InPlace::Written;
    ::unlink(targetName.constData());
    return InPlace::Failed;
}

// Renames the new file to the target's name. A scratch file is exchanged with
// the old one, which is then removed: renamed over it instead, the new file
// would be pushed to the disk at once (ext4 does that for a file renamed over
// another, to guard programs that do not flush what they must keep).
bool replaceTarget(const QByteArray& newName, const QByteArray& targetName, bool replacesAFile,
                   Durability durability) {
    if (durability != Durability::Durable && replacesAFile &&
        ::renameat2(AT_FDCWD, newName.constData(), AT_FDCWD, targetName.constData(),
                    RENAME_EXCHANGE) == 0) {
        ::unlink(newName.constData()); // the old content, under the new file's name
        return true;
    }
    return ::rename(newName.constData(), targetName.constData()) == 0;
}

} // namespace

SaveOutcome saveFile(const QString& path, QByteArrayView content, Durability durability) {
    const QString target = targetOf(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && S_ISREG(old.st_mode) && (old.st_mode & S_IWUSR) == 0)
        return {path, SaveFailure::ReadOnlyFile, 0};
    if (durability == Durability::ScratchInPlace && exists) {
        int error = 0;
        switch (writeInPlace(targetName, content, error)) {
        case InPlace::Written:
            return {path, SaveFailure::None, 0};
        case InPlace::Failed:
            return failed(path, error);
        case InPlace::NotPossible:
            break;
        }
    }
    QByteArray newName;
    const int fd = openNewFile(newName, target);
    if (fd < 0)
        return failed(path, errno);
    const bool keepMode = exists && S_ISREG(old.st_mode);
    if (const int error = fillNewFile(fd, content, keepMode ? &old : nullptr, durability);
        error != 0) {
        ::unlink(newName.constData());
        return failed(path, error);
    }
    if (!replaceTarget(newName, targetName, exists && S_ISREG(old.st_mode), durability)) {
        const int error = errno;
        ::unlink(newName.constData());
        return failed(path, error, true);
    }
    if (durability == Durability::Durable)
        syncFolder(target);
    return {path, SaveFailure::None, 0};
}

SaveFailure failureOf(int systemError, bool renaming) {
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return SaveFailure::NoSpace;
    case EROFS:
        return SaveFailure::ReadOnlyFileSystem;
    case EACCES:
    case EPERM:
        return renaming ? SaveFailure::RenameFailed : SaveFailure::NoPermission;
    case ENOENT:
    case ENOTDIR:
        return renaming ? SaveFailure::RenameFailed : SaveFailure::FolderMissing;
    default:
        return renaming ? SaveFailure::RenameFailed : SaveFailure::WriteError;
    }
}

QString failureReason(const SaveOutcome& outcome) {
    switch (outcome.failure) {
    case SaveFailure::None:
        return {};
    case SaveFailure::NoSpace:
        return QStringLiteral("на диске нет места");
    case SaveFailure::ReadOnlyFileSystem:
        return QStringLiteral("диск доступен только для чтения");
    case SaveFailure::NoPermission:
        return QStringLiteral("нет права записи в папку");
    case SaveFailure::ReadOnlyFile:
        return QStringLiteral("файл защищён от записи");
    case SaveFailure::FolderMissing:
        return QStringLiteral("папка не существует");
    case SaveFailure::RenameFailed:
        return QStringLiteral("не удалось заменить прежний файл новым (") +
               qt_error_string(outcome.systemError) + u')';
    case SaveFailure::OldFileUnreadable:
        return QStringLiteral("прежний файл не читается, он оставлен как был");
    case SaveFailure::WriteError:
        break;
    }
    return QStringLiteral("ошибка записи (") + qt_error_string(outcome.systemError) + u')';
}

QString saveFailureMessage(const SaveOutcome& outcome) {
    return QStringLiteral("Не удалось записать файл ") + outcome.path + QStringLiteral(": ") +
           failureReason(outcome) + u'.';
}

} // namespace kx::files
