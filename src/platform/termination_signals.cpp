/*
 * On Unix, turns SIGTERM, SIGHUP and SIGINT into the received signal. A socket pair is made, each
 * handler writes one byte into one end, and a notifier on the other end reads the bytes in the
 * event loop and emits. Only the first object made sets this up, since the pair is a global; later
 * objects stay uninstalled. Destroying the installed object restores default handling and closes
 * both ends.
 */
#include "platform/termination_signals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kx::platform {
namespace {

// One program, one bridge: the handler can reach only a global.
std::array<int, 2> pipeEnds{-1, -1};
constexpr std::array<int, 3> endingSignals{SIGTERM, SIGHUP, SIGINT};

extern "C" void onEndingSignal(int) {
    // The write may change errno, and the interrupted code may be reading it.
    const int saved = errno;
    const char byte = 1;
    // Nothing else is safe here; a full pipe already holds a wake-up.
    [[maybe_unused]] const auto written = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

bool installHandlers() {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls interrupted by one of these signals resume instead of failing
    // with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : endingSignals) {
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    }
    return true;
}

void restoreDefaults() {
    for (const int signal : endingSignals)
        std::signal(signal, SIG_DFL);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (pipeEnds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds.data()) != 0)
        return;
    if (!installHandlers()) {
        restoreDefaults();
        return;
    }
    notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
}

TerminationSignals::~TerminationSignals() {
    if (notifier == nullptr)
        return;
    restoreDefaults();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds = {-1, -1};
}

void TerminationSignals::readSignal() {
    char bytes[16];
    // Drains every byte waiting, so signals that arrived before this read give a single emission.
    while (::read(pipeEnds[1], bytes, sizeof bytes) > 0) {
    }
    emit received();
}

} // namespace kx::platform

#else

namespace kx::platform {

// Windows ends a program through its window's closing instead.
TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}
TerminationSignals::~TerminationSignals() = default;
void TerminationSignals::readSignal() {}

} // namespace kx::platform

#endif
