#pragma once
// The command line of kxtool: pack, unpack, check, show, import, export.
#include <QStringList>
#include <QTextStream>

namespace kx::kxtool {

enum ExitCode { exitOk = 0, exitProblems = 1, exitUsage = 2 };

// arguments: without the program name. Messages go to out and err.
int runCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
int runCommand(const QStringList& arguments);

} // namespace kx::kxtool
