#pragma once
// Short tones in place of the system speaker. A machine without an audio
// device stays silent.
#include <vector>

namespace kx::ports {

struct Tone {
    int frequencyHz = 0; // 0 is a rest
    int durationMs = 0;
    bool operator==(const Tone&) const = default;
};

class Tones {
public:
    virtual ~Tones() = default;
    // Plays the notes one after the other without blocking the caller.
    virtual void play(const std::vector<Tone>& notes) = 0;
};

} // namespace kx::ports
