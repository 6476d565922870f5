#include "commands.h"

#include "file_io.h"
#include "kontrolix_version.h"
#include "result_show.h"
#include "source_format.h"
#include "test_check.h"

#include <QFileInfo>

namespace kx::kxtool {
namespace {

const char* const usage =
    "usage:\n"
    "  kxtool pack SOURCE.yaml -o TEST.ktx [--per-line]   build a test file\n"
    "  kxtool unpack TEST.ktx -o SOURCE.yaml              turn a test file back into source\n"
    "  kxtool check TEST.ktx                              find what would stop or derail a test\n"
    "  kxtool show FILE                                   report.kx, .sts, protocol .xlsx/.xls\n"
    "  kxtool --version                                   print the version\n";

struct Arguments {
    QStringList positional;
    QString output;
    bool perLine = false;
    bool valid = true;
};

Arguments parse(const QStringList& arguments) {
    Arguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QStringLiteral("-o") && i + 1 < arguments.size())
            parsed.output = arguments.at(++i);
        else if (a == QStringLiteral("--per-line"))
            parsed.perLine = true;
        else if (a.startsWith(u'-') && a.size() > 1)
            parsed.valid = false;
        else
            parsed.positional << a;
    }
    return parsed;
}

int pack(const Arguments& a, QTextStream& out, QTextStream& err) {
    const auto source = readWholeFile(a.positional.at(0), err);
    if (!source)
        return exitProblems;
    const PackResult result = packSource(*source, {a.perLine});
    for (const SourceError& e : result.errors)
        err << a.positional.at(0) << ": " << errorText(e) << "\n";
    if (!result.ok())
        return exitProblems;
    if (!writeWholeFile(a.output, testfile::encipherTestFile(result.file), err))
        return exitProblems;
    out << "wrote " << a.output << " (" << result.file.taskLines.size() << " tasks)\n";
    return exitOk;
}

int unpack(const Arguments& a, QTextStream& out, QTextStream& err) {
    const auto bytes = readWholeFile(a.positional.at(0), err);
    if (!bytes)
        return exitProblems;
    const testfile::RawReadResult read = testfile::decipherTestFile(*bytes);
    if (read.error != testfile::RawReadError::None) {
        err << a.positional.at(0) << ": " << rawReadErrorText(read.error) << "\n";
        return exitProblems;
    }
    const QByteArray source = unpackSource(read.file);
    const PackResult again = packSource(source);
    if (!again.ok() || testfile::encipherTestFile(again.file) != *bytes) {
        err << a.positional.at(0)
            << ": this file cannot be written as source without a change (its line ends or "
               "characters are not those the program writes); nothing was written\n";
        return exitProblems;
    }
    if (!writeWholeFile(a.output, source, err))
        return exitProblems;
    out << "wrote " << a.output << "\n";
    return exitOk;
}

} // namespace

int runCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments == QStringList{QStringLiteral("--version")}) {
        out << "kxtool " << programVersion << "\n";
        return exitOk;
    }
    const Arguments a = parse(arguments.mid(1));
    const QString command = arguments.value(0);
    const bool needsOutput =
        command == QStringLiteral("pack") || command == QStringLiteral("unpack");
    const bool known =
        needsOutput || command == QStringLiteral("check") || command == QStringLiteral("show");
    if (!known || !a.valid || a.positional.size() != 1 || needsOutput == a.output.isEmpty() ||
        (a.perLine && command != QStringLiteral("pack"))) {
        err << usage;
        return exitUsage;
    }
    if (command == QStringLiteral("pack"))
        return pack(a, out, err);
    if (command == QStringLiteral("unpack"))
        return unpack(a, out, err);
    if (command == QStringLiteral("check"))
        return checkCommand(a.positional.at(0), out, err);
    return showCommand(a.positional.at(0), out, err);
}

int runCommand(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommand(arguments, out, err);
}

} // namespace kx::kxtool
