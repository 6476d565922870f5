#pragma once
// Small file services shared by the result files.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace kx::results {

// Sets a file's attributes to normal: gives the owner write access again, so
// that a file made read-only can be replaced or deleted.
void makeWritable(const QString& path);

// Makes the file writable and deletes it; false when it is still there.
bool removeFile(const QString& path);

// The content of a file, or nothing when it cannot be read. Result files are
// small; reading stops after maxBytes so a stray huge file cannot exhaust memory.
std::optional<QByteArray> readFileBytes(const QString& path, qint64 maxBytes);

// The file's last-modification time to the whole second, or nothing.
std::optional<QDateTime> modifiedAt(const QString& path);

// Sets the file's last-modification time; false when it cannot be set.
bool setModifiedAt(const QString& path, const QDateTime& moment);

// Whole seconds from earlier to later (negative when later is earlier),
// counted as second boundaries passed.
qint64 secondsBetween(const QDateTime& earlier, const QDateTime& later);

} // namespace kx::results
