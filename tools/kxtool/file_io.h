#pragma once
// Whole-file reading and atomic writing for the tool, with messages that
// name the file.
#include "core/testfile/raw_test_file.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <optional>

namespace kx::kxtool {

// Far above any test, source or result file (10 000 tasks of a few hundred
// characters are a few megabytes), and low enough that a stray huge file
// cannot exhaust memory.
inline constexpr qint64 readLimitBytes = qint64{16} << 20;

// A regular file (or a link to one); a folder, a device or a pipe is refused
// with a message on err, as the tool could wait on it forever.
[[nodiscard]] bool isRegularFile(const QString& path, QTextStream& err);

// The whole file when it is a regular file of at most readLimitBytes;
// otherwise nothing, with the reason on err.
std::optional<QByteArray> readWholeFile(const QString& path, QTextStream& err);
// Written beside and renamed, so a failed write leaves the old file as it
// was; the failure is told on err with its cause.
[[nodiscard]] bool writeWholeFile(const QString& path, const QByteArray& bytes, QTextStream& err);

QString rawReadErrorText(testfile::RawReadError error);

} // namespace kx::kxtool
