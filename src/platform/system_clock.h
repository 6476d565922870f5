#pragma once
// Wall time from the system.
#include "core/ports/clock.h"

namespace kx::platform {

class SystemClock final : public ports::Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace kx::platform
