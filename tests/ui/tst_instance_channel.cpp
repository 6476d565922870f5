// The single-instance channel between two copies: the first listens on a
// socket only its user may use, a later copy asks it to come to the front and
// reads whether it came. The listening copy runs in a thread of its own here,
// as the asking copy waits for the answer without an event loop.
#include "platform/local_instance_channel.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using kx::platform::LocalInstanceChannel;
using kx::shell::FrontReply;

namespace {

// A running first copy: listens from the start until the object ends. Its
// front handler is asked in its own thread and counted.
class RunningCopy final : public QThread {
public:
    explicit RunningCopy(std::optional<bool> comesToFront) : comesToFront(comesToFront) {
        start();
        ready.acquire();
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;
    ~RunningCopy() override {
        quit();
        wait();
    }
    bool listening = false;
    std::atomic<int> asked = 0;

protected:
    void run() override {
        LocalInstanceChannel channel;
        if (comesToFront)
            channel.setFrontHandler([this] {
                ++asked;
                return *comesToFront;
            });
        channel.askRunningCopyToFront(); // the start lock is held from here
        listening = channel.listenAsFirstCopy();
        ready.release();
        exec();
    }

private:
    std::optional<bool> comesToFront;
    QSemaphore ready;
};

// What the listening copy answers to `request`, sent over a plain socket.
QByteArray answerTo(const QByteArray& request) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(LocalInstanceChannel::serverName());
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    QByteArray answer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.constData(), static_cast<std::size_t>(request.size()), MSG_NOSIGNAL) ==
            request.size()) {
        char chunk[16];
        ssize_t got = 0;
        while ((got = ::recv(fd, chunk, sizeof chunk, 0)) > 0) // to the end the copy closes
            answer.append(chunk, got);
    }
    ::close(fd);
    return answer;
}

// Another user's program listening under the name, answering "1" to anyone:
// bound as this user, then listening as `uid`, so that is who the peer is.
// Returns once it listens.
pid_t strangerListening(const QByteArray& path, uid_t uid) {
    int listens[2];
    if (::pipe(listens) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child != 0) {
        char ready = 0;
        ::close(listens[1]);
        if (::read(listens[0], &ready, 1) != 1)
            ready = 0;
        ::close(listens[0]);
        return ready == 'L' ? child : -1;
    }
    ::alarm(10);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::setgid(uid) != 0 || ::setuid(uid) != 0 || ::listen(fd, 1) != 0)
        ::_exit(1);
    (void)::write(listens[1], "L", 1);
    const int caller = ::accept(fd, nullptr, nullptr);
    (void)::send(caller, "1\n", 2, MSG_NOSIGNAL);
    ::_exit(0);
}

} // namespace

class TstInstanceChannel : public QObject {
    Q_OBJECT

private slots:
    void init() {
        runtime.emplace();
        QVERIFY(runtime->isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }

    void theRunningCopyAnswersALaterOne_data() {
        QTest::addColumn<std::optional<bool>>("comesToFront");
        QTest::addColumn<FrontReply>("reply");
        QTest::newRow("idle: comes to the front")
            << std::optional<bool>(true) << FrontReply::CameToFront;
        QTest::newRow("a test shown: busy") << std::optional<bool>(false) << FrontReply::Busy;
        QTest::newRow("window not built yet: busy") << std::optional<bool>() << FrontReply::Busy;
    }
    void theRunningCopyAnswersALaterOne() {
        QFETCH(std::optional<bool>, comesToFront);
        QFETCH(FrontReply, reply);
        RunningCopy first(comesToFront);
        QVERIFY(first.listening);
        // Each later copy gets its own answer.
        for (int copy = 1; copy <= 2; ++copy) {
            LocalInstanceChannel later;
            QCOMPARE(later.askRunningCopyToFront(), reply);
            QCOMPARE(first.asked.load(), comesToFront ? copy : 0);
        }
    }

    // From the question until listening no other copy may start; then the
    // lock goes, with no descriptor of it left open.
    void theStartLockIsHeldUntilListening() {
        LocalInstanceChannel channel;
        QCOMPARE(channel.askRunningCopyToFront(), FrontReply::NoOtherCopy);
        const QByteArray lock = QFile::encodeName(LocalInstanceChannel::serverName() + ".lock");
        const int other = ::open(lock.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(other >= 0);
        const bool heldWhileAsking = ::flock(other, LOCK_EX | LOCK_NB) != 0;
        const bool listening = channel.listenAsFirstCopy();
        const bool freeOnceListening = ::flock(other, LOCK_EX | LOCK_NB) == 0;
        ::close(other);
        QVERIFY(heldWhileAsking);
        QVERIFY(listening);
        QVERIFY(freeOnceListening);
    }

    void nobodyListeningMeansTheFirstCopy() {
        QCOMPARE(LocalInstanceChannel().askRunningCopyToFront(), FrontReply::NoOtherCopy);
        // A killed copy's socket file, with nobody behind it.
        QFile leftOver(LocalInstanceChannel::serverName());
        QVERIFY(leftOver.open(QIODevice::WriteOnly));
        leftOver.close();
        LocalInstanceChannel alone;
        QCOMPARE(alone.askRunningCopyToFront(), FrontReply::NoOtherCopy);
        // The left-over file does not keep the copy from listening.
        QVERIFY(alone.listenAsFirstCopy());
    }

    void onlyThisUserMayConnectAndTheSocketGoesWithTheCopy() {
        const QString path = LocalInstanceChannel::serverName();
        QVERIFY(path.startsWith(runtime->path()));
        {
            RunningCopy first(true);
            QVERIFY(first.listening);
            const QFileInfo socket(path);
            QVERIFY(socket.exists());
            QCOMPARE(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup |
                                             QFile::ReadOther | QFile::WriteOther),
                     QFile::Permissions());
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    void anotherUsersSocketIsNoRunningCopy() {
        if (::getuid() != 0)
            QSKIP("only the superuser can listen as another user here");
        const QByteArray path = QFile::encodeName(LocalInstanceChannel::serverName());
        const pid_t stranger = strangerListening(path, 65534);
        QVERIFY(stranger > 0);
        LocalInstanceChannel later;
        const FrontReply reply = later.askRunningCopyToFront();
        int status = 0;
        ::waitpid(stranger, &status, 0);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(reply, FrontReply::NoOtherCopy);
    }

    void aRequestOtherThanFrontIsAnsweredBusy_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("the request") << QByteArray("front\n") << QByteArray("1\n");
        QTest::newRow("another word") << QByteArray("back\n") << QByteArray("0\n");
        QTest::newRow("the word with more after it") << QByteArray("fronts\n") << QByteArray("0\n");
        QTest::newRow("a line that never ends") << QByteArray(100, 'f') << QByteArray("0\n");
    }
    void aRequestOtherThanFrontIsAnsweredBusy() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        RunningCopy first(true);
        QVERIFY(first.listening);
        QCOMPARE(answerTo(request), answer);
        QCOMPARE(first.asked.load(), answer == "1\n" ? 1 : 0);
    }

private:
    std::optional<QTemporaryDir> runtime;
};

QTEST_GUILESS_MAIN(TstInstanceChannel)
#include "tst_instance_channel.moc"
