#pragma once
// The working copy of a test in the temporary folder: the program reads the
// copy, never the teacher's file itself.
#include "core/files/save_file.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace kx::flow {

// No real test comes near this (10000 task lines of a few hundred
// characters); anything larger is not a test and is not read into memory.
inline constexpr qint64 maxTestFileBytes = qint64(64) * 1024 * 1024;

struct WorkingCopy {
    std::optional<QByteArray> bytes; // the bytes copied, when the copy was made
    files::SaveOutcome write;        // why the copy could not be written
};

// Copies the test to copyPath, keeping its modification time (the statistics
// reader compares against it). No bytes when the test is not a readable
// regular file of at most maxTestFileBytes, or the copy cannot be written.
[[nodiscard]] WorkingCopy makeWorkingCopy(const QString& testPath, const QString& copyPath);

} // namespace kx::flow
