#include "platform/local_instance_channel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kx::platform {
namespace {

constexpr int connectTimeoutMs = 1000;
// A copy that does not answer within this time is taken as busy.
constexpr int answerTimeoutMs = 3000;
constexpr char frontRequest[] = "front\n";

QString userId() {
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

} // namespace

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

shell::FrontReply LocalInstanceChannel::askRunningCopyToFront() {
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
    return server.listen(serverName());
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
