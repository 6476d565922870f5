#pragma once
// Random numbers given by the test, one by one, so that the exact drawing
// rules can be checked. Past the end of the script it returns 0, which keeps
// any redraw loop finite.
#include "core/ports/random.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace kx::testing {

class ScriptedRandom final : public ports::Random {
public:
    explicit ScriptedRandom(std::vector<double> script) : script(std::move(script)) {}

    double next() override {
        ++drawn;
        return drawn <= script.size() ? script[drawn - 1] : 0.0;
    }
    int below(int bound) override { return static_cast<int>(next() * bound); }

    // How many numbers have been handed out, including those past the script.
    std::size_t drawn = 0;

private:
    std::vector<double> script;
};

} // namespace kx::testing
