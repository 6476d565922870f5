#pragma once
// Counts the flushes to the disk (fsync) of the program's code in a test:
// a test program that uses this replaces the system's fsync with one that
// counts each call and then does it.
namespace kx::testing {

// The fsync calls of this process so far.
[[nodiscard]] int fsyncCalls();

} // namespace kx::testing
