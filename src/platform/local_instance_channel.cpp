#include "platform/local_instance_channel.h"

#include "core/files/descriptor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kx::platform {
namespace {

constexpr int connectTimeoutMs = 1000;
// A copy that does not answer within this time is taken as busy.
constexpr int answerTimeoutMs = 3000;
constexpr char frontRequest[] = "front\n";
// A caller that sends this much without ending its line asks for nothing.
constexpr qsizetype longestRequest = 64;
constexpr int listenBacklog = 8;
// Asking and listening take milliseconds, or a second when the asked copy is
// slow to answer; past this a copy starts without the lock rather than not at all.
constexpr int startLockWaitMs = 10000;
constexpr int startLockPollMs = 10;

// The socket file: a bare name lies in the shared temporary folder.
QString socketPath() {
    const QString name = LocalInstanceChannel::serverName();
    return QFileInfo(name).isAbsolute() ? name : QDir(QDir::tempPath()).filePath(name);
}

// False when the path does not fit an address.
bool addressOf(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

// Waits for `events` on fd; false on a time-out or an error.
bool waitFor(int fd, short events, int timeoutMs) {
    pollfd wanted{fd, events, 0};
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const int ready = ::poll(&wanted, 1, static_cast<int>(deadline.remainingTime()));
        if (ready > 0)
            return (wanted.revents & events) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Connects without waiting longer than connectTimeoutMs; false when nobody listens.
bool connectTo(int fd, const sockaddr_un& address) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    if (errno != EINPROGRESS && errno != EAGAIN)
        return false;
    if (!waitFor(fd, POLLOUT, connectTimeoutMs))
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// Writes all of `bytes`; false when the other side stops taking them.
bool sendAll(int fd, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::send(fd, bytes.constData() + sent,
                                       static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (written > 0)
            sent += written;
        else if (written < 0 && errno == EINTR)
            continue;
        else if (written < 0 && errno == EAGAIN && waitFor(fd, POLLOUT, answerTimeoutMs))
            continue;
        else
            return false;
    }
    return true;
}

// Reads up to the first line end; empty when none came in time.
QByteArray readLine(int fd) {
    QByteArray received;
    while (!received.contains('\n') && received.size() < longestRequest) {
        if (!waitFor(fd, POLLIN, answerTimeoutMs))
            return {};
        char chunk[longestRequest];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return {};
        if (got > 0)
            received.append(chunk, got);
    }
    return received.left(received.indexOf('\n') + 1);
}

// Only a copy run by this same user may answer: a socket another user left
// under the name in a shared folder is nobody's.
bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

QString userId() {
    return QString::number(::getuid());
}

} // namespace

// A lock file held with flock from the question until listening: the system
// lets it go when the holder ends, so a killed copy leaves nothing to clear.
class LocalInstanceChannel::StartLock {
public:
    explicit StartLock(const QString& path)
        : file(::open(QFile::encodeName(path).constData(),
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
        if (file.get() < 0)
            return;
        const QDeadlineTimer deadline(startLockWaitMs);
        while (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && !deadline.hasExpired())
            QThread::msleep(startLockPollMs);
    }

private:
    const files::Descriptor file; // closing it lets the lock go
};

// A later copy connected to this one, and what it has sent so far.
class LocalInstanceChannel::Caller {
public:
    Caller(int fd, QObject* parent)
        : fd(fd), notifier(new QSocketNotifier(fd, QSocketNotifier::Read, parent)) {}
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;
    ~Caller() {
        // It may be the notifier whose signal is being handled.
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(fd);
    }
    const int fd;
    QSocketNotifier* const notifier;
    QByteArray received;
};

LocalInstanceChannel::LocalInstanceChannel(QObject* parent) : QObject(parent) {}

QString LocalInstanceChannel::serverName() {
    const QString name = QStringLiteral("kontrolix-") + userId();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return name;
}

LocalInstanceChannel::~LocalInstanceChannel() {
    callers.clear();
    if (listening >= 0) {
        incoming->setEnabled(false);
        ::close(listening);
        ::unlink(QFile::encodeName(listeningPath).constData());
    }
}

shell::FrontReply LocalInstanceChannel::askRunningCopyToFront() {
    // Beside the socket, or in the shared temporary folder when the name is bare.
    const QString name = serverName() + QStringLiteral(".lock");
    startLock = std::make_unique<StartLock>(
        QFileInfo(name).isAbsolute() ? name : QDir(QDir::tempPath()).filePath(name));
    sockaddr_un address;
    if (!addressOf(socketPath(), address))
        return shell::FrontReply::NoOtherCopy;
    const files::Descriptor socket(
        ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0 || !connectTo(socket.get(), address))
        return shell::FrontReply::NoOtherCopy; // nobody listens: a left-over name at most
    if (!peerIsThisUser(socket.get()))
        return shell::FrontReply::NoOtherCopy;
    if (!sendAll(socket.get(), QByteArray(frontRequest)))
        return shell::FrontReply::Busy;
    return readLine(socket.get()).trimmed() == "1" ? shell::FrontReply::CameToFront
                                                   : shell::FrontReply::Busy;
}

bool LocalInstanceChannel::listenAsFirstCopy() {
    const QString path = socketPath();
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address;
    bool ok = listening < 0 && addressOf(path, address);
    const int fd = ok ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0) : -1;
    if (fd >= 0) {
        // A copy that was killed leaves its socket file behind.
        ::unlink(file.constData());
        // Only this user may connect: the mode is set before anyone can.
        ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
             ::chmod(file.constData(), S_IRWXU) == 0 && ::listen(fd, listenBacklog) == 0;
        if (ok) {
            listening = fd;
            listeningPath = path;
            incoming = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            connect(incoming, &QSocketNotifier::activated, this,
                    &LocalInstanceChannel::answerNextCopy);
        } else {
            ::close(fd);
        }
    }
    startLock.reset();
    return ok && fd >= 0;
}

void LocalInstanceChannel::answerNextCopy() {
    const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    auto& caller = callers.emplace_back(std::make_unique<Caller>(fd, this));
    Caller* const added = caller.get();
    connect(added->notifier, &QSocketNotifier::activated, this,
            [this, added] { readFrom(*added); });
}

void LocalInstanceChannel::readFrom(Caller& caller) {
    char chunk[longestRequest];
    const ssize_t got = ::recv(caller.fd, chunk, sizeof chunk, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) { // gone before it asked
        forget(caller);
        return;
    }
    caller.received.append(chunk, got);
    const qsizetype end = caller.received.indexOf('\n');
    if (end < 0 && caller.received.size() < longestRequest)
        return;
    const bool cameToFront =
        caller.received.left(end + 1) == frontRequest && frontHandler && frontHandler();
    // Two bytes into an empty socket buffer: the send does not wait.
    (void)::send(caller.fd, cameToFront ? "1\n" : "0\n", 2, MSG_NOSIGNAL);
    forget(caller);
}

void LocalInstanceChannel::forget(const Caller& caller) {
    const auto found = std::find_if(callers.begin(), callers.end(), [&caller](const auto& known) {
        return known.get() == &caller;
    });
    if (found != callers.end())
        callers.erase(found);
}

} // namespace kx::platform
