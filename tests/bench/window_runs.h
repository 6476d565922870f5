#pragma once
// Running window programs under a private X server for the window benchmark:
// the server, a started program with its own home and runtime folders, the
// moment its first window is mapped, and what /proc says of it.
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kx::bench {

// A private Xvfb, ended with the object.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    bool ok() const { return !name.empty(); }
    const std::string& display() const { return name; }

private:
    pid_t server = -1;
    std::string name;
};

// A top-level window's size and its place on the screen, in pixels.
struct WindowPlace {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

// One started program; killed and its folders removed with the object.
class WindowRun {
public:
    // Starts program with arguments on display, and waits up to 20 s for its
    // first top-level window to be mapped.
    WindowRun(const PrivateDisplay& display, const std::string& program,
              const std::vector<std::string>& arguments);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // From just before the start to the window mapped; empty when it never was.
    std::optional<std::chrono::duration<double, std::milli>> startTime() const { return mapped; }
    // The size and place of that window when it was mapped.
    std::optional<WindowPlace> place() const { return mappedPlace; }
    pid_t pid() const { return child; }
    const std::string& folder() const { return work; }

private:
    pid_t child = -1;
    std::string work;
    std::optional<std::chrono::duration<double, std::milli>> mapped;
    std::optional<WindowPlace> mappedPlace;
};

// Peak resident memory of a process in KiB (VmHWM), or -1.
long peakResidentKiB(pid_t pid);
// Voluntary context switches of all threads of a process: each is a time
// a thread went to sleep, so each is followed by a wake-up.
long voluntarySwitches(pid_t pid);

} // namespace kx::bench
