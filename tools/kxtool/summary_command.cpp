/*
 * Runs the summary command. It parses the arguments, switches the language of the texts and reads
 * every protocol workbook in the folder. It summarises them, writes the table or the CSV to out,
 * and may also write a workbook. Bad arguments return exitUsage. A missing folder, no readable
 * protocol or a failed workbook write returns exitProblems.
 */
#include "summary_command.h"

#include "commands.h"
#include "file_io.h"
#include "summary_output.h"
#include "texts.h"

#include "platform/workbook/file_workbooks.h"

#include <QDir>

namespace kx::kxtool {
namespace {

struct SummaryArguments {
    QString folder;
    QString output;
    QString language = QStringLiteral("ru");
    bool csv = false;
};

std::optional<SummaryArguments> parseSummary(const QStringList& arguments) {
    SummaryArguments a;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        const bool valued = i + 1 < arguments.size();
        // An option takes the next argument only when one follows; "-o" given last falls to the
        // dash test below. Unknown options and a second folder make the whole line a usage error.
        if (arg == QStringLiteral("-o") && valued)
            a.output = arguments.at(++i);
        else if (arg == QStringLiteral("--lang") && valued)
            a.language = arguments.at(++i);
        else if (arg == QStringLiteral("--csv"))
            a.csv = true;
        else if (arg.startsWith(u'-') || !a.folder.isEmpty())
            return std::nullopt;
        else
            a.folder = arg;
    }
    // Only ru and uk are accepted; any other --lang value is a usage error.
    const bool knownLanguage =
        a.language == QStringLiteral("ru") || a.language == QStringLiteral("uk");
    if (a.folder.isEmpty() || !knownLanguage)
        return std::nullopt;
    return a;
}

bool writeWorkbook(const summary::ClassSummary& s, const QString& path, QTextStream& err) {
    QString error;
    const auto bytes = summary::summaryWorkbook(s, error);
    if (!bytes) {
        err << path << ": " << error << '\n';
        return false;
    }
    return writeWholeFile(path, *bytes, err);
}

} // namespace

QString summaryUsage() {
    return Texts::tr("  kxtool summary FOLDER [-o FILE.xlsx] [--csv] [--lang ru|uk]\n"
                     "                                                     class table and task "
                     "analysis of\n"
                     "                                                     the protocols in a "
                     "folder\n");
}

int summaryCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const auto a = parseSummary(arguments);
    if (!a) {
        err << Texts::tr("usage:") << '\n' << summaryUsage();
        return exitUsage;
    }
    // Set before any message below, so even the folder error comes in this language.
    useLanguage(a->language);
    if (!QDir(a->folder).exists()) {
        err << a->folder << ": " << Texts::tr("no such folder") << '\n';
        return exitProblems;
    }
    platform::FileWorkbooks workbooks;
    const summary::ClassSummary s =
        summary::summarise(summary::readProtocolFolder(a->folder, workbooks), a->folder);
    if (a->csv)
        summary::writeCsv(s, out);
    else
        summary::printSummary(s, out);
    // Checked after writing the output, so with --csv the skipped files are still listed before
    // the error.
    if (s.tests.empty()) {
        err << a->folder << ": " << Texts::tr("no readable protocol workbook in this folder")
            << '\n';
        return exitProblems;
    }
    // The workbook is written only when -o was given and at least one test was summarised.
    if (!a->output.isEmpty() && !writeWorkbook(s, a->output, err))
        return exitProblems;
    return exitOk;
}

} // namespace kx::kxtool
