#pragma once
// The single-instance channel over a per-user local (Unix domain) socket. The
// first copy listens; a later copy connects, asks it to come to the front and
// reads the answer: "1" it came, "0" it is busy with a test. Plain sockets
// with Qt Core's notifier: a network library loaded at every start only for
// this would cost the start time and memory of a dozen libraries.
#include "core/shell/instance_channel.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace kx::platform {

class LocalInstanceChannel final : public QObject, public shell::InstanceChannel {
    Q_OBJECT

public:
    explicit LocalInstanceChannel(QObject* parent = nullptr);

    // The user's private runtime folder when there is one, so no other user
    // can take the name; the user id keeps users apart in the shared folder.
    static QString serverName();

    shell::FrontReply askRunningCopyToFront() override;
    bool listenAsFirstCopy() override;

    // Answers a later copy: true when this copy came to the front. Until it is
    // set (the window is not built yet) the answer is "busy".
    void setFrontHandler(std::function<bool()> handler) { frontHandler = std::move(handler); }

    ~LocalInstanceChannel() override;

private:
    class StartLock;
    class Caller;
    void answerNextCopy();
    void readFrom(Caller& caller);
    void forget(const Caller& caller);

    int listening = -1;
    QString listeningPath;
    QSocketNotifier* incoming = nullptr; // a child of this channel
    std::vector<std::unique_ptr<Caller>> callers;
    std::unique_ptr<StartLock> startLock;
    std::function<bool()> frontHandler;
};

} // namespace kx::platform
