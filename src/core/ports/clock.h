#pragma once
// Wall time. Tests use a fake clock that they move by hand.
#include <QDateTime>

namespace kx::ports {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace kx::ports
