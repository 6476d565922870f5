#include "fsync_count.h"

#include <atomic>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::atomic<int> calls{0};
} // namespace

// Linked into the test program, this definition is the one the code linked
// with it calls; the flush itself still happens.
extern "C" int fsync(int fd) {
    ++calls;
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace kx::testing {

int fsyncCalls() {
    return calls.load();
}

} // namespace kx::testing
