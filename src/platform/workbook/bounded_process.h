#pragma once
// Runs a helper program that reads a file from outside, with limits: it may
// take so much time, so much memory and print so much, and is stopped when it
// goes beyond them. Whatever the helper does, the caller gets an answer.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kx::platform {

// AddressSanitizer reserves terabytes of address space up front, so a
// sanitizer build cannot limit it; the time and output limits still hold.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool processMemoryIsLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool processMemoryIsLimited = false;
#else
inline constexpr bool processMemoryIsLimited = true;
#endif
#else
inline constexpr bool processMemoryIsLimited = true;
#endif

struct ProcessLimits {
    int milliseconds = 5000;
    qint64 outputBytes = 64 * 1024 * 1024;
    qint64 memoryBytes = 1024 * 1024 * 1024; // address space of the helper
};

struct ProcessRun {
    QByteArray output;  // standard output, complete only when ended
    bool ended = false; // the helper ended by itself (any exit code)
    QString failure;    // why it did not, in words
};

[[nodiscard]] ProcessRun runBounded(const QString& program, const QStringList& arguments,
                                    const ProcessLimits& limits);

} // namespace kx::platform
