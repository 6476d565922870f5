#pragma once
// Whole-file reading and atomic writing for the tool, with messages that
// name the file.
#include "core/testfile/raw_test_file.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <optional>

namespace kx::kxtool {

std::optional<QByteArray> readWholeFile(const QString& path, QTextStream& err);
// Written beside and renamed, so a failed write leaves the old file as it
// was; the failure is told on err with its cause.
[[nodiscard]] bool writeWholeFile(const QString& path, const QByteArray& bytes, QTextStream& err);

QString rawReadErrorText(testfile::RawReadError error);

} // namespace kx::kxtool
