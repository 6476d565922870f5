#pragma once
// The font configuration read on a thread of its own while the program
// connects to the display. Fontconfig reads its configuration files and font
// caches once per process, the first time a text is measured; that reading is
// the largest single step between the program's start and its window, and
// nothing before the first measured text needs it.
#include <thread>

namespace kx::platform {

class FontConfigWarmUp {
public:
    // Starts reading.
    FontConfigWarmUp();
    // Waits for the reading, if wait() was not called.
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is read: Qt's font database then finds
    // it ready instead of reading it on the main thread.
    void wait();

private:
    std::thread reader;
};

} // namespace kx::platform
