#pragma once
// The Random port over a seeded standard engine with integer-only scaling, so
// that the same seed gives the same numbers on every platform.
#include "core/ports/random.h"

#include <random>

namespace kx::ports {

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : engine(seed) {}
    double next() override { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }
    int below(int bound) override {
        // Lemire's multiply-shift: no modulo bias, the same on every compiler.
        return static_cast<int>(((engine() >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
    }

private:
    std::mt19937_64 engine;
};

} // namespace kx::ports
