#pragma once
// Random numbers. The program seeds it from the time; tests seed it fixed.
#include <cstdint>

namespace kx::ports {

class Random {
public:
    virtual ~Random() = default;
    // A number in [0, 1), like the classic single-precision generator.
    virtual double next() = 0;
    // A whole number from 0 to bound - 1 (bound > 0).
    virtual int below(int bound) = 0;
};

} // namespace kx::ports
