#pragma once
// Runs a small Python program with the system's python3, for the tests that
// make or check a file with an independent writer or reader (openpyxl, xlwt):
//
//   const auto python = testing::runPython(script, {path});
//   if (python.missing())
//       QSKIP("openpyxl for /usr/bin/python3 is missing");
//   QVERIFY2(python.succeeded(), qPrintable(python.output));
#include <QString>
#include <QStringList>

namespace kx::testing {

struct PythonRun {
    bool started = false;
    bool finished = false; // ended by itself within the time allowed
    int exitCode = -1;
    QString output; // what it wrote to stdout and stderr, together

    [[nodiscard]] bool succeeded() const { return finished && exitCode == 0; }
    // python3, or a module the program imports, is not installed: the test
    // is skipped rather than failed.
    [[nodiscard]] bool missing() const;
};

inline constexpr int pythonTimeoutMs = 60000;

// The program's text, with `arguments` as sys.argv[1:].
[[nodiscard]] PythonRun runPython(const QString& script, const QStringList& arguments = {});
// A program file, likewise.
[[nodiscard]] PythonRun runPythonFile(const QString& path, const QStringList& arguments = {});

} // namespace kx::testing
