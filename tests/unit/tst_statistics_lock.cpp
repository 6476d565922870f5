// The statistics lock of a class on a shared folder, as the end of a test
// meets it: a lock left by a computer that went down is taken over within
// seconds, the wait shows in the status bar, and a lock that is plainly left
// over costs no wait at all.
#include "core/flow/grading/session_files.h"
#include "session_fixture.h"
#include "write_faults.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QtTest>

using namespace kx;

namespace {

enum class Holder { OtherComputerNow, OtherComputerLongAgo, EndedProgramHere };

const QString waitText = QStringLiteral("Ожидание доступа к файлу статистики ...");

// The lock file as QLockFile writes it: pid, program, host, host id, boot id.
QByteArray lockOfThisComputer(const QString& path, qint64 pid) {
    QLockFile own(path);
    if (!own.tryLock(0))
        return {};
    QList<QByteArray> lines = testing::fileBytes(path).split('\n');
    own.unlock();
    lines[0] = QByteArray::number(pid);
    return lines.join('\n');
}

qint64 endedProcessId() {
    QProcess process;
    process.start("true", QStringList{});
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

void leaveLock(Holder holder, const QString& path) {
    if (holder == Holder::EndedProgramHere) {
        testing::putFile(path, lockOfThisComputer(path, endedProcessId()));
        return;
    }
    testing::putFile(path, "4242\nkontrolix\nclassroom-pc-7\n0123abcd\n4567ef89\n");
    if (holder == Holder::OtherComputerLongAgo) {
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                         QFileDevice::FileModificationTime);
    }
}

} // namespace

Q_DECLARE_METATYPE(Holder)

class StatisticsLock : public QObject {
    Q_OBJECT
private slots:
    void leftLockIsTakenOver_data() {
        QTest::addColumn<Holder>("holder");
        QTest::addColumn<bool>("waits");
        QTest::newRow("another computer, just now") << Holder::OtherComputerNow << true;
        QTest::newRow("another computer, long ago") << Holder::OtherComputerLongAgo << false;
        QTest::newRow("a program here that ended") << Holder::EndedProgramHere << false;
    }
    void leftLockIsTakenOver() {
        QFETCH(Holder, holder);
        QFETCH(bool, waits);
        testing::SessionFixture f;
        auto& state = f.session.state;
        state.FileName_sts = f.testDir.filePath("test.sts");
        f.session.model.header.nom_last_vop = 1;
        state.Col_otv.assign(2, 1);
        state.Dol_otv.assign(2, 0.5f);
        f.session.view.panel(1).text = "Готово";
        QStringList shown;
        f.session.showNow = [&] {
            if (f.session.view.busy)
                shown << f.session.view.panel(1).text;
        };
        const QString lock = results::statisticsLockPath(state.FileName_sts);
        leaveLock(holder, lock);
        QVERIFY(QFileInfo::exists(lock));

        QElapsedTimer timer;
        timer.start();
        QCOMPARE(flow::updateStatistics(f.session).outcome, results::StsOutcome::Written);
        const qint64 took = timer.elapsed();

        QCOMPARE(testing::fileBytes(state.FileName_sts),
                 QByteArray("Sts file for Kontrolix\r\n1 5\r\n"));
        QVERIFY(!QFileInfo::exists(lock));
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.session.view.panel(1).text, QStringLiteral("Готово"));
        QVERIFY(!f.session.view.busy);
        QCOMPARE(shown, waits ? QStringList{waitText} : QStringList{});
        if (waits) {
            // Watched unchanged for a few seconds, well before the stale time.
            QVERIFY2(took >= results::statisticsIdleLockMs, qPrintable(QString::number(took)));
            QVERIFY2(took < results::statisticsStaleLockMs - 3000,
                     qPrintable(QString::number(took)));
        } else {
            QVERIFY2(took < 1000, qPrintable(QString::number(took)));
        }
    }

    // A lock that changes hands is a class at work: it is waited for, not taken.
    void lockInUseIsNotTaken() {
        testing::SessionFixture f;
        auto& state = f.session.state;
        state.FileName_sts = f.testDir.filePath("test.sts");
        f.session.model.header.nom_last_vop = 1;
        state.Col_otv.assign(2, 1);
        state.Dol_otv.assign(2, 1.0f);
        const QString path = results::statisticsLockPath(state.FileName_sts);
        int pid = 100;
        f.session.showNow = [&] {};
        f.dialogs.allowMessages(); // the failed merge's question is not the point here
        QTimer handOver;
        // Another computer after another: each lock is new, none is left over.
        QObject::connect(&handOver, &QTimer::timeout, [&] {
            testing::putFile(path, QByteArray::number(++pid) + "\nkontrolix\npc\nid\nboot\n");
        });
        testing::putFile(path, "100\nkontrolix\npc\nid\nboot\n");
        QElapsedTimer timer;
        timer.start();
        QThread worker;
        // The merge runs meanwhile on this thread; hand-overs come from the worker.
        handOver.moveToThread(&worker);
        QObject::connect(&worker, &QThread::started, &handOver, [&] { handOver.start(500); });
        worker.start();
        const auto result = flow::updateStatistics(f.session);
        QMetaObject::invokeMethod(
            &handOver, [&] { handOver.stop(); }, Qt::BlockingQueuedConnection);
        worker.quit();
        worker.wait();
        QCOMPARE(result.outcome, results::StsOutcome::WriteFailed);
        QVERIFY(timer.elapsed() >= results::statisticsLockWaitMs);
        QVERIFY(!QFileInfo::exists(state.FileName_sts));
    }
};

QTEST_GUILESS_MAIN(StatisticsLock)
#include "tst_statistics_lock.moc"
