#include "core/text/local_epoch.h"

namespace kx::text {
namespace {

constexpr qint64 hourMs = 3'600'000;
constexpr qint64 dayMs = 24 * hourMs;
constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01

// How far before and after an hour its offset must hold for the hour to be
// kept. A wall time of the hour could also be reached from outside this span
// only by an offset that jumps by more than a day, which no zone has done.
constexpr qint64 margin = dayMs;

qint64 floorDivide(qint64 value, qint64 by) {
    const qint64 quotient = value / by;
    return quotient * by > value ? quotient - 1 : quotient;
}

qint64 offsetAt(qint64 utcMs) {
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc() * 1000LL;
}

} // namespace

qint64 LocalEpoch::msecsOf(const QDateTime& moment) {
    if (moment.timeSpec() != Qt::LocalTime || !moment.isValid())
        return moment.toMSecsSinceEpoch();
    const qint64 wall = (moment.date().toJulianDay() - epochJulianDay) * dayMs +
                        moment.time().msecsSinceStartOfDay();
    const qint64 hour = floorDivide(wall, hourMs);
    if (hour == hour_)
        return wall - offsetMs_;
    const qint64 exact = moment.toMSecsSinceEpoch();
    const qint64 offset = wall - exact;
    // The offset at both ends of the hour, widened by the margin: a change of
    // the offset anywhere in between makes them differ (one change, or two
    // that cancel out within two days, which no zone has), and the hour is
    // then converted moment by moment.
    const qint64 start = hour * hourMs - offset;
    if (offsetAt(start - margin) == offset && offsetAt(start + hourMs + margin) == offset) {
        hour_ = hour;
        offsetMs_ = offset;
    }
    return exact;
}

} // namespace kx::text
