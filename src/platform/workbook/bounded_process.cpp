/*
 * Runs a helper with standard input and error tied to the null device, and in the child, before
 * exec, caps its address space, CPU seconds and core files. The parent then reads standard output
 * against a wall-clock budget, killing the helper when the time runs out or the output grows past
 * its cap.
 */
#include "platform/workbook/bounded_process.h"

#include <QElapsedTimer>
#include <QProcess>
#include <sys/resource.h>

namespace kx::platform {
namespace {

void setLimit(decltype(RLIMIT_AS) resource, rlim_t value) {
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit); // runs in the child before exec: nothing to report to
}

ProcessRun stopped(QProcess& process, QByteArray output, QString why) {
    process.kill();
    process.waitForFinished(1000);
    return {std::move(output), false, std::move(why)};
}

} // namespace

ProcessRun runBounded(const QString& program, const QStringList& arguments,
                      const ProcessLimits& limits) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto memory = static_cast<rlim_t>(limits.memoryBytes);
    // The CPU limit rounds down to whole seconds and adds one, so 5000 ms gives 6 seconds and 1500
    // ms gives 2.
    const auto seconds = static_cast<rlim_t>(limits.milliseconds / 1000 + 1);
    process.setChildProcessModifier([memory, seconds] {
        if (processMemoryIsLimited)
            setLimit(RLIMIT_AS, memory);
        setLimit(RLIMIT_CPU, seconds);
        setLimit(RLIMIT_CORE, 0);
    });
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments, QIODevice::ReadOnly);
    // The clock is already running, so the start counts against the same budget; a helper that
    // cannot start in that time yields an empty failed run.
    if (!process.waitForStarted(limits.milliseconds))
        return {{}, false, QStringLiteral("cannot start ") + program};
    QByteArray output;
    while (process.state() != QProcess::NotRunning) {
        const qint64 left = limits.milliseconds - clock.elapsed();
        if (left <= 0)
            return stopped(process, std::move(output), QStringLiteral("took too long"));
        process.waitForReadyRead(static_cast<int>(left));
        output += process.readAllStandardOutput();
        if (output.size() > limits.outputBytes)
            return stopped(process, std::move(output), QStringLiteral("printed too much"));
    }
    // Output still buffered when the helper ended is read here and held to the same cap.
    output += process.readAllStandardOutput();
    if (output.size() > limits.outputBytes)
        return {std::move(output), false, QStringLiteral("printed too much")};
    const bool ended = process.exitStatus() == QProcess::NormalExit;
    return {std::move(output), ended, ended ? QString() : QStringLiteral("stopped early")};
}

} // namespace kx::platform
