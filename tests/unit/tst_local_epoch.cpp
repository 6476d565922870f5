// Local wall times to milliseconds since the epoch with the offset kept per
// hour: every moment converts exactly as QDateTime itself converts it, in a
// zone with daylight saving, around both of its changes, in any order.
#include "core/text/local_epoch.h"

#include <QtTest>
#include <ctime>
#include <vector>

using kx::text::LocalEpoch;

namespace {

// Europe/Kyiv in 2026: 03:00 becomes 04:00 on 29 March, 04:00 becomes 03:00
// on 25 October (both at 01:00 UTC).
const qint64 springForward =
    QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
const qint64 fallBack = QDateTime(QDate(2026, 10, 25), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();

// Local moments every 7 minutes from three days before a change to three days after.
std::vector<QDateTime> aroundChange(qint64 change) {
    std::vector<QDateTime> moments;
    constexpr qint64 step = 7 * 60'000;
    constexpr qint64 span = 3 * 24 * 3'600'000LL;
    for (qint64 at = change - span; at <= change + span; at += step)
        moments.push_back(QDateTime::fromMSecsSinceEpoch(at, Qt::LocalTime));
    return moments;
}

} // namespace

class LocalEpochTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        zoneBefore = qgetenv("TZ");
        qputenv("TZ", "Europe/Kyiv");
        tzset();
        // The zone took effect: winter is UTC+2 and summer UTC+3 there.
        QCOMPARE(QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(), 2 * 3600);
        QCOMPARE(QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc(), 3 * 3600);
    }
    void cleanupTestCase() {
        if (zoneBefore.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zoneBefore);
        tzset();
    }

    // The repeated hour of October is met first in its second pass when the
    // walk goes backwards, and first in its first pass going forwards: an hour
    // kept with either offset would convert the other pass wrongly.
    void walksThroughBothChangesExactly_data() {
        QTest::addColumn<qint64>("change");
        QTest::addColumn<bool>("backwards");
        QTest::newRow("spring, forwards") << springForward << false;
        QTest::newRow("spring, backwards") << springForward << true;
        QTest::newRow("autumn, forwards") << fallBack << false;
        QTest::newRow("autumn, backwards") << fallBack << true;
    }
    void walksThroughBothChangesExactly() {
        QFETCH(qint64, change);
        QFETCH(bool, backwards);
        std::vector<QDateTime> moments = aroundChange(change);
        if (backwards)
            std::reverse(moments.begin(), moments.end());
        LocalEpoch epoch;
        for (const QDateTime& moment : moments) {
            // Each is asked twice: once to keep its hour, once from the kept hour.
            for (int pass = 0; pass < 2; ++pass) {
                if (epoch.msecsOf(moment) != moment.toMSecsSinceEpoch())
                    QFAIL(qPrintable(moment.toString(Qt::ISODateWithMs)));
            }
        }
    }

    // Moments as the clock gives them (a local date and time), in an order no
    // clock would give, all through one converter.
    void wallTimesInAnyOrder() {
        const std::vector<QDateTime> moments = {
            QDateTime(QDate(2026, 10, 25), QTime(3, 30)),
            QDateTime(QDate(2026, 10, 25), QTime(2, 59, 59, 999)),
            QDateTime::fromMSecsSinceEpoch(fallBack + 30 * 60'000, Qt::LocalTime), // 03:30 again
            QDateTime::fromMSecsSinceEpoch(fallBack - 30 * 60'000, Qt::LocalTime), // 03:30 first
            QDateTime(QDate(2026, 10, 25), QTime(4, 0)),
            QDateTime(QDate(2026, 3, 29), QTime(2, 59, 59, 999)),
            QDateTime(QDate(2026, 3, 29), QTime(3, 30)), // skipped by the clocks
            QDateTime(QDate(2026, 3, 29), QTime(4, 0)),
            QDateTime(QDate(2026, 7, 1), QTime(12, 0)),
            QDateTime(QDate(2026, 7, 1), QTime(12, 59, 59, 999)),
            QDateTime(QDate(2026, 1, 1), QTime(12, 0)),
            QDateTime(QDate(1960, 1, 1), QTime(0, 30)), // before 1970: hours below zero
            QDateTime(QDate(1960, 1, 1), QTime(0, 40)),
            QDateTime(QDate(2026, 7, 1), QTime(12, 30), Qt::UTC),
            QDateTime(QDate(2026, 7, 1), QTime(12, 30), Qt::OffsetFromUTC, 5 * 3600),
            QDateTime(),
        };
        LocalEpoch epoch;
        for (const QDateTime& moment : moments)
            QCOMPARE(epoch.msecsOf(moment), moment.toMSecsSinceEpoch());
    }

private:
    QByteArray zoneBefore;
};

QTEST_GUILESS_MAIN(LocalEpochTest)
#include "tst_local_epoch.moc"
