#include "platform/local_instance_channel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kx::platform {
namespace {

constexpr int connectTimeoutMs = 1000;
// A copy that does not answer within this time is taken as busy.
constexpr int answerTimeoutMs = 3000;
constexpr char frontRequest[] = "front\n";
// Asking and listening take milliseconds, or a second when the asked copy is
// slow to answer; past this a copy starts without the lock rather than not at all.
constexpr int startLockWaitMs = 10000;
constexpr int startLockPollMs = 10;

QString userId() {
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

} // namespace

// A lock file held with flock from the question until listening: the system
// lets it go when the holder ends, so a killed copy leaves nothing to clear.
class LocalInstanceChannel::StartLock {
public:
    explicit StartLock(const QString& path) {
#ifdef Q_OS_UNIX
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                     0600);
        if (fd_ < 0)
            return;
        const QDeadlineTimer deadline(startLockWaitMs);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && !deadline.hasExpired())
            QThread::msleep(startLockPollMs);
#else
        Q_UNUSED(path);
#endif
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;
    ~StartLock() {
#ifdef Q_OS_UNIX
        if (fd_ >= 0)
            ::close(fd_); // closing lets the lock go
#endif
    }

private:
    int fd_ = -1;
};

LocalInstanceChannel::LocalInstanceChannel(QObject* parent) : QObject(parent) {
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &LocalInstanceChannel::answerNextCopy);
}

QString LocalInstanceChannel::serverName() {
    const QString name = QStringLiteral("kontrolix-") + userId();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return name;
}

LocalInstanceChannel::~LocalInstanceChannel() = default;

shell::FrontReply LocalInstanceChannel::askRunningCopyToFront() {
    // Beside the socket, or in the shared temporary folder when the name is bare.
    const QString name = serverName() + QStringLiteral(".lock");
    startLock = std::make_unique<StartLock>(
        QFileInfo(name).isAbsolute() ? name : QDir(QDir::tempPath()).filePath(name));
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(connectTimeoutMs))
        return shell::FrontReply::NoOtherCopy; // nobody listens: a left-over name at most
    socket.write(frontRequest);
    if (!socket.waitForBytesWritten(answerTimeoutMs))
        return shell::FrontReply::Busy;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(answerTimeoutMs))
            return shell::FrontReply::Busy;
    }
    const QByteArray answer = socket.readLine().trimmed();
    return answer == "1" ? shell::FrontReply::CameToFront : shell::FrontReply::Busy;
}

bool LocalInstanceChannel::listenAsFirstCopy() {
    // A copy that was killed leaves its socket file behind.
    QLocalServer::removeServer(serverName());
    const bool listening = server.listen(serverName());
    startLock.reset();
    return listening;
}

void LocalInstanceChannel::answerNextCopy() {
    QLocalSocket* socket = server.nextPendingConnection();
    if (socket == nullptr)
        return;
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine())
            return;
        const QByteArray request = socket->readLine();
        const bool cameToFront = request == frontRequest && frontHandler && frontHandler();
        socket->write(cameToFront ? "1\n" : "0\n");
        socket->flush();
        socket->disconnectFromServer();
    });
}

} // namespace kx::platform
