#pragma once
// The single-instance channel over a per-user local socket. The first copy
// listens; a later copy connects, asks it to come to the front and reads the
// answer: "1" it came, "0" it is busy with a test.
#include "core/shell/instance_channel.h"

#include <QLocalServer>
#include <QObject>
#include <functional>
#include <memory>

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
    void answerNextCopy();

    QLocalServer server;
    std::unique_ptr<StartLock> startLock;
    std::function<bool()> frontHandler;
};

} // namespace kx::platform
