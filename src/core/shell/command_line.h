#pragma once
// The test named on the command line, and a presentation's slide number.
#include <QString>

namespace kx::shell {

struct CommandLineTest {
    QString fileName;  // the test to open, empty when none was named
    int com_line = 0;  // 1 when a test was named: the opening asks for no file
    int nom_slade = 0; // the slide that started the test, 0 for an ordinary start
    bool operator==(const CommandLineTest&) const = default;
};

// commandLine is the whole argument text after the program's name; a bare
// name is looked up in programFolder. A name ending in three digits
// ("physics.012") carries a slide number and opens the ".ktx" of that name.
CommandLineTest parseCommandLine(const QString& commandLine, const QString& programFolder);

} // namespace kx::shell
