#pragma once
// The milliseconds since the epoch of a local date and time, as
// QDateTime::toMSecsSinceEpoch gives them, without a look-up in the time-zone
// database for every moment: the offset from UTC of the local hour last asked
// about is kept, and moments in that hour only subtract it. An hour near a
// change of the offset (daylight saving, a new zone rule) is never kept, so
// its moments are converted one by one, as before.
#include <QDateTime>
#include <limits>

namespace kx::text {

class LocalEpoch {
public:
    [[nodiscard]] qint64 msecsOf(const QDateTime& moment);

private:
    // The local hour kept, counted in hours of wall time from 1970-01-01 00:00.
    qint64 hour_ = std::numeric_limits<qint64>::min();
    qint64 offsetMs_ = 0; // local wall time minus UTC within that hour
};

} // namespace kx::text
