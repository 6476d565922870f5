/*
 * Dispatches the kxtool command line. `--version` and `summary` are answered first, `import` and
 * `export` go to their own handlers, and `pack`, `unpack`, `check` and `show` share one argument
 * parse and one usage check. `pack` turns YAML source into an enciphered test file. `unpack`
 * deciphers a test file, turns it back into source, and packs that source again; it writes only
 * when the result reproduces the input bytes exactly. Each path returns exitOk, exitProblems, or
 * exitUsage, and exitUsage comes with the usage text on err.
 */
#include "commands.h"

#include "bank_commands.h"
#include "file_io.h"
#include "kontrolix_version.h"
#include "result_show.h"
#include "source_format.h"
#include "summary_command.h"
#include "test_check.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>

namespace kx::kxtool {
namespace {

// Marked with QT_TRANSLATE_NOOP so the text stays untranslated here and is translated only when
// printed through Texts::tr.
const char* const usage = QT_TRANSLATE_NOOP(
    "kxtool",
    "usage:\n"
    "  kxtool pack SOURCE.yaml [-o TEST.ktx] [--per-line] build a test file (beside the source\n"
    "                                                     when -o is left out)\n"
    "  kxtool unpack TEST.ktx -o SOURCE.yaml              turn a test file back into source\n"
    "  kxtool check TEST.ktx|SOURCE.yaml                  find what would stop or derail a test\n"
    "  kxtool show FILE                                   report.kx, .sts, protocol .xlsx/.xls\n"
    "  kxtool --version                                   print the version\n");
const char* const bankUsage = QT_TRANSLATE_NOOP(
    "kxtool",
    "  kxtool import BANK [-o SOURCE.yaml] [--pictures DIR] [--from gift|aiken|moodle]\n"
    "                [--by-category N] [--language ru|uk|en] [--strict]\n"
    "                                                     a GIFT, Aiken or Moodle XML bank into "
    "source\n"
    "  kxtool export TEST.ktx|SOURCE.yaml --to gift|moodle -o FILE [--strict]\n"
    "                                                     a test out to a question bank\n");

struct Arguments {
    QStringList positional;
    QString output;
    bool perLine = false;
    bool valid = true;
};

// `-o` takes the next argument, and a repeated `-o` keeps the last one. A trailing `-o` with
// nothing after it falls through to the dash branch and makes the arguments invalid. A lone `-`
// counts as a positional name.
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

// SOURCE.yaml packs to SOURCE.ktx beside it.
QString besideSource(const QString& source) {
    // completeBaseName keeps every dot but the last, so "dir/test.v2.yaml" gives
    // "dir/test.v2.ktx".
    const QFileInfo info(source);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".ktx"));
}

// The program's file dialog offers only .ktx and .kts, and on its command
// line a name ending in a digit carries a slide number.
void warnAboutOutputName(const QString& output, QTextStream& err) {
    // The suffix is lowercased, so "TEST.KTX" passes. Any other name is only warned about and is
    // still written.
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix == QStringLiteral("ktx") || suffix == QStringLiteral("kts"))
        return;
    err << output << ": "
        << Texts::tr("warning: the program opens only tests named *.ktx or *.kts");
    // For example "test5", with no suffix, gets both warnings.
    if (!output.isEmpty() && output.back().isDigit())
        err << " " << Texts::tr("(a name ending in a digit is read as a slide number)");
    err << "\n";
}

int pack(const Arguments& a, QTextStream& out, QTextStream& err) {
    const auto source = readWholeFile(a.positional.at(0), err);
    if (!source)
        return exitProblems;
    // Every error is printed before ok() is consulted, so a failed pack lists all its problems at
    // once.
    const PackResult result = packSource(*source, {a.perLine});
    for (const SourceError& e : result.errors)
        err << a.positional.at(0) << ": " << errorText(e) << "\n";
    if (!result.ok())
        return exitProblems;
    const QString output = a.output.isEmpty() ? besideSource(a.positional.at(0)) : a.output;
    warnAboutOutputName(output, err);
    if (!writeWholeFile(output, testfile::encipherTestFile(result.file), err))
        return exitProblems;
    out << Texts::tr("wrote %1 (tasks: %2)").arg(output).arg(result.file.taskLines.size()) << "\n";
    return exitOk;
}

int unpack(const Arguments& a, QTextStream& out, QTextStream& err) {
    const auto bytes = readWholeFile(a.positional.at(0), err);
    if (!bytes)
        return exitProblems;
    // Any decipher error stops the command before any source is produced.
    const testfile::RawReadResult read = testfile::decipherTestFile(*bytes);
    if (read.error != testfile::RawReadError::None) {
        err << a.positional.at(0) << ": " << rawReadErrorText(read.error) << "\n";
        return exitProblems;
    }
    const QByteArray source = unpackSource(read.file);
    // The regenerated source is packed and enciphered again and compared with the original bytes.
    // Only a byte-exact round trip is written, so unpack never writes a source that would pack to
    // a different file.
    const PackResult again = packSource(source);
    if (!again.ok() || testfile::encipherTestFile(again.file) != *bytes) {
        err << a.positional.at(0) << ": "
            << Texts::tr("this file cannot be written as source without a change (its line ends "
                         "or characters are not those the program writes); nothing was written")
            << "\n";
        return exitProblems;
    }
    if (!writeWholeFile(a.output, source, err))
        return exitProblems;
    out << Texts::tr("wrote %1").arg(a.output) << "\n";
    return exitOk;
}

} // namespace

int runCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // `--version` is recognised only as the sole argument; with anything beside it, it falls to
    // the usage check.
    if (arguments == QStringList{QStringLiteral("--version")}) {
        out << "kxtool " << programVersion << "\n";
        return exitOk;
    }
    const QString command = arguments.value(0);
    if (command == QStringLiteral("summary"))
        return summaryCommand(arguments.mid(1), out, err);
    if (command == QStringLiteral("import") || command == QStringLiteral("export")) {
        // Picks the handler by command. If the handler returns exitUsage, the general and bank
        // usage texts are appended here.
        const int code = (command == QStringLiteral("import") ? importCommand : exportCommand)(
            arguments.mid(1), out, err);
        if (code == exitUsage)
            err << Texts::tr(usage) << Texts::tr(bankUsage);
        return code;
    }
    const Arguments a = parse(arguments.mid(1));
    const bool packing = command == QStringLiteral("pack");
    const bool needsOutput = command == QStringLiteral("unpack");
    const bool known = packing || needsOutput || command == QStringLiteral("check") ||
                       command == QStringLiteral("show");
    // pack may have `-o` or not, unpack needs it, and check and show must not have it. For
    // example, `check f -o x` gives needsOutput false and output non-empty, so false != false is
    // false and the usage text is printed.
    const bool outputRight = packing || needsOutput != a.output.isEmpty();
    if (!known || !a.valid || a.positional.size() != 1 || !outputRight ||
        (a.perLine && command != QStringLiteral("pack"))) {
        err << Texts::tr(usage) << Texts::tr(bankUsage) << summaryUsage();
        return exitUsage;
    }
    // The single positional must be a regular file before any command runs.
    if (!isRegularFile(a.positional.at(0), err))
        return exitProblems;
    if (command == QStringLiteral("pack"))
        return pack(a, out, err);
    if (command == QStringLiteral("unpack"))
        return unpack(a, out, err);
    if (command == QStringLiteral("check"))
        return checkCommand(a.positional.at(0), out, err);
    // Only `show` is left here, since every other name failed the `known` test above.
    return showCommand(a.positional.at(0), out, err);
}

// Convenience overload that writes to the process's standard output and error streams.
int runCommand(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommand(arguments, out, err);
}

} // namespace kx::kxtool
