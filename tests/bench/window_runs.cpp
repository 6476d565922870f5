/*
 * Starts a private Xvfb on a free display, starts a program on it with its own home, runtime and
 * temp folders, times how long until its first top-level window is mapped, and reads its memory
 * peak and context switches from /proc. A WindowRun needs a PrivateDisplay whose ok() is true, and
 * it listens on the root window before forking, so the child's map cannot come before the
 * listening starts. Each object cleans up what it started in its destructor.
 */
#include "window_runs.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kx::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Runs only in a forked child before exec, so Xvfb's and the program's output stays out of the
// benchmark's printed results; if /dev/null cannot be opened, output is left as it was.
void silence() {
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
}

// The value of a "Key:   value ..." line of a /proc status file, or -1.
long statusValue(const std::string& path, const char* key) {
    std::ifstream status(path);
    std::string line;
    // The key includes its colon and is matched as a line prefix; atol skips the spaces and stops
    // at the unit, so "VmHWM:   51234 kB" gives 51234.
    const std::size_t length = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, length, key) == 0)
            return std::atol(line.c_str() + length);
    return -1;
}

// Waits for the first MapNotify of a top-level window, or the deadline;
// returns the window, or None.
Window waitForMap(Display* display, Clock::time_point deadline) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        // Events already read into Xlib's queue would not make the socket readable, so the queue
        // is drained before polling.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Override-redirect windows such as menus and tooltips are not top-level windows and
            // are skipped.
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return event.xmap.window;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return None;
        // Poll wakes on new data or at the deadline, and the loop then works out the time left
        // again.
        pollfd wait{fd, POLLIN, 0};
        ::poll(&wait, 1, static_cast<int>(left));
    }
}

} // namespace

// A free display number is one without a lock file; the server is ready
// once a client can connect.
PrivateDisplay::PrivateDisplay() {
    for (int number = 120; number < 160 && name.empty(); ++number) {
        if (::access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0)
            continue;
        const std::string candidate = ":" + std::to_string(number);
        server = ::fork();
        if (server == 0) {
            silence();
            ::execlp("Xvfb", "Xvfb", candidate.c_str(), "-noreset", "-nolisten", "tcp", "-screen",
                     "0", "1280x1024x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (server < 0)
            return;
        // Up to 50 tries 100 ms apart, about 5 s, for the server to accept a client.
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (Display* x = XOpenDisplay(candidate.c_str())) {
                XCloseDisplay(x);
                name = candidate;
                break;
            }
            // Xvfb exits when the display is already in use, so the loop goes on to the next
            // number.
            if (::waitpid(server, nullptr, WNOHANG) == server) { // taken after all
                server = -1;
                break;
            }
            ::usleep(100'000);
        }
        // A server that never accepted a client is ended, so the next number starts from no
        // server.
        if (name.empty() && server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
            server = -1;
        }
    }
}

PrivateDisplay::~PrivateDisplay() {
    if (server > 0) {
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }
}

WindowRun::WindowRun(const PrivateDisplay& display, const std::string& program,
                     const std::vector<std::string>& arguments) {
    char folder[] = "/tmp/kontrolix-bench.XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return;
    work = folder;
    for (const char* sub : {"/home", "/runtime", "/tmp"})
        ::mkdir((work + sub).c_str(), 0700);
    Display* x = XOpenDisplay(display.display().c_str());
    if (x == nullptr)
        return;
    // Selecting and syncing before the fork makes sure the server already sends map events when
    // the child maps its window.
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Taken before the fork, so the start time includes fork and exec.
    const auto started = Clock::now();
    child = ::fork();
    if (child == 0) {
        ::setenv("HOME", (work + "/home").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (work + "/runtime").c_str(), 1);
        ::setenv("TMPDIR", (work + "/tmp").c_str(), 1);
        ::setenv("DISPLAY", display.display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        silence();
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // With a failed fork there is nothing to wait for and the run has no start time.
    const Window window = child > 0 ? waitForMap(x, started + std::chrono::seconds(20)) : None;
    if (window != None) {
        mapped = Clock::now() - started;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x, window, &attributes) != 0)
            mappedPlace =
                WindowPlace{attributes.width, attributes.height, attributes.x, attributes.y};
    }
    XCloseDisplay(x);
}

WindowRun::~WindowRun() {
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    if (!work.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(work, ignored);
    }
}

long peakResidentKiB(pid_t pid) {
    return statusValue("/proc/" + std::to_string(pid) + "/status", "VmHWM:");
}

long voluntarySwitches(pid_t pid) {
    long total = 0;
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    // Threads whose status cannot be read count as 0; an unreadable task folder, such as one of an
    // ended process, gives -1.
    for (const auto& thread : std::filesystem::directory_iterator(tasks, error)) {
        const long switches =
            statusValue(thread.path().string() + "/status", "voluntary_ctxt_switches:");
        total += switches > 0 ? switches : 0;
    }
    return error ? -1 : total;
}

} // namespace kx::bench
