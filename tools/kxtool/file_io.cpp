/*
 * Reads and writes whole files for the tool, and reports each failure on err as a line that starts
 * with the path. isRegularFile checks a path with stat before it is used. readWholeFile opens the
 * path without blocking and checks the opened descriptor again with fstat, because the file may
 * have changed since the earlier check. readBounded then gathers 64 KiB chunks until end of file,
 * or stops once more than readLimitBytes are held. writeWholeFile passes the bytes to
 * files::saveFile and turns a failed outcome into a message through saveFailureText.
 * rawReadErrorText gives the text for a raw test-file read error, or empty text for None.
 */
#include "file_io.h"

#include "core/files/save_file.h"
#include "texts.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::kxtool {
namespace {

void tellNotRegular(const QString& path, QTextStream& err) {
    err << path << ": "
        << Texts::tr("not a regular file (a folder, a device or a pipe); nothing was read") << "\n";
}

void tellUnreadable(const QString& path, int error, QTextStream& err) {
    err << path << ": " << Texts::tr("cannot read the file (%1)").arg(qt_error_string(error))
        << "\n";
}

// Reads up to one byte past the limit, so a longer file is told apart.
std::optional<QByteArray> readBounded(int fd, const QString& path, QTextStream& err) {
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        // A read cut short by a signal is retried; any other negative result ends the read with
        // the system error's text.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            tellUnreadable(path, errno, err);
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        bytes.append(buffer, got);
        // The limit is checked after each chunk is appended, so up to one chunk past the limit is
        // held before everything is dropped.
        if (bytes.size() > readLimitBytes) {
            err << path << ": "
                << Texts::tr("the file is larger than %1 MiB, more than any test or result "
                             "file holds; nothing was read")
                       .arg(readLimitBytes >> 20)
                << "\n";
            return std::nullopt;
        }
    }
}

} // namespace

bool isRegularFile(const QString& path, QTextStream& err) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes and a missing file is
    // reported as unreadable.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        tellUnreadable(path, errno, err);
        return false;
    }
    if (S_ISREG(info.st_mode))
        return true;
    tellNotRegular(path, err);
    return false;
}

std::optional<QByteArray> readWholeFile(const QString& path, QTextStream& err) {
    // Not blocking: a pipe put in the file's place after a check cannot hold the tool.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        tellUnreadable(path, errno, err);
        return std::nullopt;
    }
    struct stat info {};
    std::optional<QByteArray> bytes;
    // fstat examines the file actually opened, not whatever the path names now, so the type check
    // cannot be raced.
    if (::fstat(fd, &info) != 0)
        tellUnreadable(path, errno, err);
    else if (!S_ISREG(info.st_mode))
        tellNotRegular(path, err);
    else
        bytes = readBounded(fd, path, err);
    ::close(fd);
    return bytes;
}

QString saveFailureText(const files::SaveOutcome& outcome) {
    switch (outcome.failure) {
    case files::SaveFailure::None:
        return {};
    case files::SaveFailure::NoSpace:
        return QStringLiteral("no space left on the disk");
    case files::SaveFailure::ReadOnlyFileSystem:
        return QStringLiteral("the disk is read-only");
    case files::SaveFailure::NoPermission:
        return QStringLiteral("no permission to write in the folder");
    case files::SaveFailure::ReadOnlyFile:
        return QStringLiteral("the file is read-only");
    case files::SaveFailure::FolderMissing:
        return QStringLiteral("the folder does not exist");
    case files::SaveFailure::RenameFailed:
        // Only this case adds a cause before the system error text.
        return QStringLiteral("the old file could not be replaced: ") +
               qt_error_string(outcome.systemError);
    // These two, and any value not listed, fall through to the plain system error text.
    case files::SaveFailure::OldFileUnreadable:
    case files::SaveFailure::WriteError:
        break;
    }
    return qt_error_string(outcome.systemError);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QTextStream& err) {
    const files::SaveOutcome outcome = files::saveFile(path, bytes);
    // The outcome's ok() decides both whether a message is written and the return value.
    if (!outcome.ok())
        err << path << ": "
            << Texts::tr("cannot write the file (%1); any older file there is unchanged")
                   .arg(saveFailureText(outcome))
            << "\n";
    return outcome.ok();
}

QString rawReadErrorText(testfile::RawReadError error) {
    switch (error) {
    case testfile::RawReadError::TooShort:
        return Texts::tr("not a test file: it needs a header line and an options line");
    case testfile::RawReadError::PrefixTooShort:
        return Texts::tr("not a test file: line 1 is shorter than its 18-character prefix");
    // None has no message, so the caller gets empty text.
    case testfile::RawReadError::None:
        break;
    }
    return {};
}

} // namespace kx::kxtool
