#pragma once
// `kxtool show`: a last-result file ("report.kx") or an answer statistics
// file (".sts") in plain words.
#include <QByteArray>
#include <QString>
#include <QTextStream>

namespace kx::kxtool {

enum class ResultFileKind { LastResult, Statistics };

// By the name (".sts", ".kx"), else by the content.
ResultFileKind resultFileKind(const QString& path, const QByteArray& bytes);

// The texts shown; false when the file is damaged (the text says why).
bool showLastResult(const QByteArray& bytes, QTextStream& out);
bool showStatistics(const QByteArray& bytes, QTextStream& out);

int showCommand(const QString& path, QTextStream& out, QTextStream& err);

} // namespace kx::kxtool
