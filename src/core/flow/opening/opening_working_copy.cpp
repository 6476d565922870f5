#include "core/flow/opening/opening_working_copy.h"

#include "core/results/file_access.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::flow {
namespace {

struct TestBytes {
    QByteArray bytes;
    timespec modified{};
};

// Reads up to `want` bytes; fewer only at the end of the file.
bool readUpTo(int fd, char* into, qsizetype want, qsizetype& got) {
    got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd, into + got, static_cast<std::size_t>(want - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    return true;
}

// Devices and pipes are not files a test can be read from: reading one
// could block or never end, so the file is opened without waiting and
// looked at before it is read. One read of the size the file has, and one
// byte more, which shows a file still growing.
std::optional<TestBytes> readTest(const QString& testPath) {
    const QByteArray name = QFile::encodeName(testPath);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<TestBytes> result;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxTestFileBytes) {
        TestBytes test{QByteArray(qsizetype(info.st_size) + 1, Qt::Uninitialized), info.st_mtim};
        qsizetype got = 0;
        bool read = readUpTo(fd, test.bytes.data(), test.bytes.size(), got);
        if (read && got > info.st_size) { // grown since: read on to the limit
            qsizetype more = 0;
            test.bytes.resize(maxTestFileBytes + 1);
            read = readUpTo(fd, test.bytes.data() + got, test.bytes.size() - got, more);
            got += more;
        }
        if (read && got <= maxTestFileBytes) {
            test.bytes.resize(got);
            result = std::move(test);
        }
    }
    ::close(fd);
    return result;
}

// The copy keeps the test's modification time, set by name in one call.
bool keepTime(const QString& copyPath, const timespec& modified) {
    const QByteArray name = QFile::encodeName(copyPath);
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    return ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
}

} // namespace

WorkingCopy makeWorkingCopy(const QString& testPath, const QString& copyPath) {
    WorkingCopy copy;
    std::optional<TestBytes> test = readTest(testPath);
    if (!test)
        return copy;
    // A scratch file, made again on every open: the test itself is what
    // must survive a power loss, and it is not written here. Only its time
    // is read later, so it is written over in place.
    constexpr auto scratch = files::Durability::ScratchInPlace;
    copy.write = files::saveFile(copyPath, test->bytes, scratch);
    // The copy is the program's own file; one left read-only must not stop it.
    if (copy.write.failure == files::SaveFailure::ReadOnlyFile) {
        results::makeWritable(copyPath);
        copy.write = files::saveFile(copyPath, test->bytes, scratch);
    }
    if (copy.write.ok() && keepTime(copyPath, test->modified))
        copy.bytes = std::move(test->bytes);
    return copy;
}

} // namespace kx::flow
