#pragma once
// A wall clock that moves only when a test moves it.
#include "core/ports/clock.h"

namespace kx::testing {

class FakeClock final : public ports::Clock {
public:
    QDateTime moment = QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0));
    QDateTime now() const override { return moment; }
    void advance(int seconds) { moment = moment.addSecs(seconds); }
};

} // namespace kx::testing
