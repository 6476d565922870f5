#pragma once
// A random source that always gives the same number, for layouts that are
// to come out the same in every run.
#include "core/ports/random.h"

#include <algorithm>

namespace kx::testing {

class FixedRandom final : public ports::Random {
public:
    explicit FixedRandom(double value) : value(value) {}
    double next() override { return value; }
    int below(int bound) override {
        return std::clamp(static_cast<int>(value * bound), 0, bound - 1);
    }

private:
    double value;
};

} // namespace kx::testing
