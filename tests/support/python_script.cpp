/*
 * Starts /usr/bin/python3 with either inline code or a script file, waits up to pythonTimeoutMs,
 * and gathers its merged output and exit code into a PythonRun.
 */
#include "python_script.h"

#include <QProcess>

namespace kx::testing {
namespace {

PythonRun runPython3(const QStringList& arguments) {
    PythonRun run;
    QProcess process;
    // stdout and stderr are merged, so output holds both, in the order they were written.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("/usr/bin/python3"), arguments);
    run.started = process.waitForStarted();
    if (!run.started)
        return run;
    // A run only counts as finished if it ends within the timeout and exits normally; a crash
    // counts as not finished.
    run.finished =
        process.waitForFinished(pythonTimeoutMs) && process.exitStatus() == QProcess::NormalExit;
    // A process still running after the timeout is killed and waited for, so QProcess is not
    // destroyed while it runs.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    // exitCode stays at -1 unless the run finished.
    run.exitCode = run.finished ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

} // namespace

bool PythonRun::missing() const {
    // A run counts as missing if it never started, or if it failed with ModuleNotFoundError in its
    // output.
    return !started || (!succeeded() && output.contains(u"ModuleNotFoundError"));
}

PythonRun runPython(const QString& script, const QStringList& arguments) {
    return runPython3(QStringList{QStringLiteral("-c"), script} + arguments);
}

PythonRun runPythonFile(const QString& path, const QStringList& arguments) {
    return runPython3(QStringList{path} + arguments);
}

} // namespace kx::testing
