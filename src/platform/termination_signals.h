#pragma once
// A logout, a shutdown or `kill` asks the program to end with SIGTERM, SIGHUP
// or SIGINT. The handler only writes a byte into a pipe; the event loop reads
// it and emits `received`, so the closing runs as ordinary program code.
#include <QObject>

class QSocketNotifier;

namespace kx::platform {

class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up.
    [[nodiscard]] bool installed() const { return notifier != nullptr; }

signals:
    void received();

private:
    void readSignal();

    QSocketNotifier* notifier = nullptr;
};

} // namespace kx::platform
