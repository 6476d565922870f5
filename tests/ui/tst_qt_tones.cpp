// The tones through the real audio output. Qt connects to the sound server
// once per process, so each case runs in a child process of this program
// (KX_TONES_ROLE names the case); the test itself only starts them and reads
// what they report. A machine without an audio output gets a PulseAudio null
// sink of the test's own, in private folders, stopped at the end.
#include "core/flow/opening/opening.h"
#include "media/qt_tones.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <cstdio>

using namespace kx;

namespace {

// Tests the tone player by running this same program as child processes. main picks a case from
// KX_TONES_ROLE, each case prints key=value lines on standard output, and runChild gathers them
// into a ChildRun for the test slots to compare. initTestCase first asks a probe child how many
// audio outputs Qt sees. Only when there are none does startNullSink start a private pulseaudio,
// whose environment every later play child gets; cleanupTestCase then stops that server by its
// pid. The constant caps how long the play child waits for the notes to end.
constexpr int waitForPlayingMs = 10000;

// Flushes after each line, so what was already reported reaches the parent's pipe even if the
// child ends abnormally afterwards.
void report(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Child: plays the start signal and reports what the output went through.
int playCase() {
    media::QtTones tones;
    bool wasActive = false;
    // The flag only turns on, so it stays true after playback goes on from the active state to
    // idle or stopped.
    QObject::connect(&tones, &media::QtTones::stateChanged, [&](QAudio::State state) {
        wasActive = wasActive || state == QAudio::ActiveState;
    });
    QElapsedTimer clock;
    clock.start();
    tones.play(flow::startSignal());
    // Taken right after play() returns, so the parent can check that the call did not wait for the
    // notes.
    const qint64 playReturnedMs = clock.elapsed();
    // Polls for up to waitForPlayingMs, processing events so state changes arrive. It stops as
    // soon as playback was active and has left that state, so elapsedMs ends near the length of
    // the notes rather than at the cap.
    while (clock.elapsed() < waitForPlayingMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (wasActive && tones.state() != QAudio::ActiveState)
            break;
        QThread::msleep(10);
    }
    report(QStringLiteral("playReturnedMs=%1").arg(playReturnedMs));
    report(QStringLiteral("active=%1").arg(wasActive));
    report(QStringLiteral("finalState=%1").arg(int(tones.state())));
    report(QStringLiteral("error=%1").arg(int(tones.error())));
    report(QStringLiteral("elapsedMs=%1").arg(clock.elapsed()));
    return 0;
}

// Child: with no sound server play() must return at once and stay quiet.
int silentCase() {
    media::QtTones tones;
    QElapsedTimer clock;
    clock.start();
    tones.play(flow::startSignal());
    // Plays twice; the parent expects the warning about staying silent only once in standard
    // error.
    tones.play(flow::startSignal());
    report(QStringLiteral("playReturnedMs=%1").arg(clock.elapsed()));
    QElapsedTimer settle;
    settle.start();
    // Gives the output 300 ms of events to settle after the failed connection before the final
    // state is read.
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    report(QStringLiteral("finalState=%1").arg(int(tones.state())));
    return 0;
}

int probeCase() {
    report(QStringLiteral("outputs=%1").arg(QMediaDevices::audioOutputs().size()));
    return 0;
}

// exitCode stays -1 when the child timed out or did not exit normally; values stay empty on a
// timeout.
struct ChildRun {
    int exitCode = -1;
    QMap<QString, QString> values;
    QString errors;
};

ChildRun runChild(const QString& role, QProcessEnvironment environment) {
    environment.insert(QStringLiteral("KX_TONES_ROLE"), role);
    QProcess child;
    child.setProcessEnvironment(environment);
    // Starts this same executable without arguments, so main sees only the role variable and runs
    // that case instead of the test class.
    child.start(QCoreApplication::applicationFilePath(), {});
    ChildRun run;
    // A child still running after 30 s is killed and reported with exitCode -1, which fails every
    // comparison with exit code 0.
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n')) {
        // Splits each line at its first '=': "error=0" gives key "error" and value "0". Lines with
        // no '=', or starting with one, are skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            run.values.insert(line.left(equals), line.mid(equals + 1));
    }
    run.errors = QString::fromUtf8(child.readAllStandardError());
    return run;
}

// Removes PULSE_SERVER and points XDG_RUNTIME_DIR and HOME at the given folders, so the PulseAudio
// server and its clients find their socket and settings there rather than in the user's session.
QProcessEnvironment withPrivateFolders(const QString& runtimeFolder, const QString& homeFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PULSE_SERVER"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    environment.insert(QStringLiteral("HOME"), homeFolder);
    return environment;
}

} // namespace

class TestQtTones : public QObject {
    Q_OBJECT

    QTemporaryDir runtimeDir;
    QTemporaryDir homeDir;
    // Remains the system environment unless startNullSink replaces it with the private folders.
    QProcessEnvironment playEnvironment = QProcessEnvironment::systemEnvironment();
    // Stays 0 unless a server was started, which tells cleanupTestCase there is nothing to stop.
    qint64 serverPid = 0;
    // Non-empty when no server could be made; playsTheStartSignal then skips with this text.
    QString noServerReason;

    // pulseaudio writes its pid under the pulse folder of XDG_RUNTIME_DIR, here the private
    // runtime folder.
    QString pidFile() const { return runtimeDir.filePath(QStringLiteral("pulse/pid")); }

    // A null sink: everything played goes nowhere, at the real pace.
    void startNullSink() {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty()) {
            noServerReason = QStringLiteral("no audio output and no pulseaudio to make one");
            return;
        }
        // Limits the runtime folder to its owner, the access a per-user runtime folder has.
        QFile::setPermissions(runtimeDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);
        playEnvironment = withPrivateFolders(runtimeDir.path(), homeDir.path());
        QProcess server;
        server.setProcessEnvironment(playEnvironment);
        // With --daemonize=yes the started process exits once the server runs in the background,
        // so waitForFinished ends. --exit-idle-time=-1 keeps the server up while no client plays,
        // and -n skips the default configuration. The modules give a native socket and a null sink
        // named dummy.
        server.start(pulseaudio,
                     {QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"),
                      QStringLiteral("-n"), QStringLiteral("--load=module-native-protocol-unix"),
                      QStringLiteral("--load=module-null-sink sink_name=dummy"),
                      QStringLiteral("--load=module-always-sink")});
        QVERIFY(server.waitForFinished(15000));
        QCOMPARE(server.exitCode(), 0);
        QFile pid(pidFile());
        QVERIFY2(pid.open(QIODevice::ReadOnly), "pulseaudio left no pid file");
        // The daemon's own pid comes from the pid file, because the started process has already
        // exited.
        serverPid = pid.readAll().trimmed().toLongLong();
        QVERIFY(serverPid > 0);
        // Waits up to 5 s for the native socket, through which the play child connects.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtimeDir.filePath(QStringLiteral("pulse/native"))),
                                 5000);
    }

private slots:
    void initTestCase() {
        QVERIFY(runtimeDir.isValid());
        QVERIFY(homeDir.isValid());
        // The probe runs with the system environment, so it counts the machine's own outputs.
        const ChildRun probe = runChild(QStringLiteral("probe"), playEnvironment);
        QCOMPARE(probe.exitCode, 0);
        if (probe.values.value(QStringLiteral("outputs")).toInt() == 0)
            startNullSink();
    }

    void cleanupTestCase() {
        if (serverPid <= 0)
            return;
        ::kill(pid_t(serverPid), SIGTERM);
        // Signal 0 only tests whether the process exists; kill fails once the server has gone,
        // which must happen within 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(serverPid), 0) != 0, 5000);
    }

    void playsTheStartSignal() {
        if (!noServerReason.isEmpty())
            QSKIP(qPrintable(noServerReason));
        const ChildRun run = runChild(QStringLiteral("play"), playEnvironment);
        QCOMPARE(run.exitCode, 0);
        // The child's standard error is shown when the output never became active.
        QVERIFY2(run.values.value(QStringLiteral("active")) == u"1", qPrintable(run.errors));
        const int finalState = run.values.value(QStringLiteral("finalState")).toInt();
        QVERIFY(finalState == QAudio::IdleState || finalState == QAudio::StoppedState);
        QCOMPARE(run.values.value(QStringLiteral("error")).toInt(), int(QAudio::NoError));
        // play() does not wait for the notes; the notes take their time.
        QVERIFY(run.values.value(QStringLiteral("playReturnedMs")).toInt() < 1000);
        const int elapsed = run.values.value(QStringLiteral("elapsedMs")).toInt();
        // At least 1500 ms means the notes played at real pace. Staying under waitForPlayingMs
        // means the child's loop ended because playback ended, not at the cap.
        QVERIFY2(elapsed >= 1500 && elapsed < waitForPlayingMs,
                 qPrintable(QString::number(elapsed)));
        QVERIFY2(!run.errors.contains(QStringLiteral("silent")), qPrintable(run.errors));
    }

    void staysQuietWithoutASoundServer() {
        QTemporaryDir emptyRuntime;
        QTemporaryDir emptyHome;
        QProcessEnvironment environment = withPrivateFolders(emptyRuntime.path(), emptyHome.path());
        // Points the client at a socket path that does not exist in an empty folder, so connecting
        // to a sound server fails.
        environment.insert(QStringLiteral("PULSE_SERVER"),
                           QStringLiteral("unix:") + emptyRuntime.filePath(QStringLiteral("none")));
        const ChildRun run = runChild(QStringLiteral("silent"), environment);
        QCOMPARE(run.exitCode, 0);
        // Even with the failed connection, both play() calls together must return within 3 s.
        QVERIFY(run.values.value(QStringLiteral("playReturnedMs")).toInt() < 3000);
        QCOMPARE(run.values.value(QStringLiteral("finalState")).toInt(), int(QAudio::StoppedState));
        QCOMPARE(run.errors.count(QStringLiteral("tones stay silent")), 1);
    }

    void synthesisedSamples() {
        const std::vector<ports::Tone> notes{{440, 100}, {0, 50}};
        const QByteArray pcm = media::tonePcm(notes, 8000, 2);
        // 440 for 100 ms at 8000 samples per second gives 800 frames, and 0 for 50 ms gives 400.
        // Each frame holds two channels of two bytes, so 1200 × 4 = 4800 bytes.
        QCOMPARE(pcm.size(), qsizetype((800 + 400) * 2 * 2));
        const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
        QCOMPARE(samples[0], qint16(0));  // faded in
        QCOMPARE(samples[1], samples[0]); // both channels
        qint16 loudest = 0;
        for (int i = 0; i < 800 * 2; ++i)
            loudest = std::max<qint16>(loudest, samples[i]);
        // 0.3 of 32767 is about 9830, so the peak over the first 800 frames must fall between 9000
        // and 10000.
        QVERIFY(loudest > 9000 && loudest < 10000); // 0.3 of full scale
        for (int i = 800 * 2; i < 1200 * 2; ++i)
            QCOMPARE(samples[i], qint16(0)); // the rest
    }
};

int main(int argc, char** argv) {
    // Any value other than the three cases, or none at all, runs the test class.
    const QByteArray role = qgetenv("KX_TONES_ROLE");
    QGuiApplication app(argc, argv);
    if (role == "play")
        return playCase();
    if (role == "silent")
        return silentCase();
    if (role == "probe")
        return probeCase();
    TestQtTones test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qt_tones.moc"
