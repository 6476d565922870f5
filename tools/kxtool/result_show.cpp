/*
 * Implements `show`. A workbook name goes to the protocol printer before any bytes are read. Other
 * files are read whole, and a test file is refused with a hint. The rest is printed as answer
 * statistics or as a last result, chosen by suffix or else by the statistics header. Both printers
 * return false on damaged input, which becomes exit code 1.
 */
#include "result_show.h"

#include "commands.h"
#include "file_io.h"
#include "protocol_show.h"
#include "texts.h"

#include "core/results/last_result_format.h"
#include "core/results/statistics_format.h"
#include "core/testfile/raw_test_file.h"
#include "core/text/datetime.h"

#include <QFileInfo>

namespace kx::kxtool {
namespace {

// Passed both to parseStatistics and to fixedText, so the percentages are read and printed with
// the same separator pair.
constexpr text::DecimalSeparator point{u'.', u','};
// Prefixes stored in fields 1 and 2 of a last-result record; withoutLabel strips them before
// printing.
const QString topicLabel = QStringLiteral("Тема: ");
const QString percentLabel = QStringLiteral("Правильных ответов ");

// Only a leading label is removed; a field that does not start with it is printed whole.
QString withoutLabel(const QString& field, const QString& label) {
    return field.startsWith(label) ? field.mid(label.size()) : field;
}

// Good gives an empty text; showLastResult returns before it would use that text.
QString recordStateText(results::RecordState state) {
    switch (state) {
    case results::RecordState::TooSmall:
        return Texts::tr("the file is damaged: it is too small to hold a result");
    case results::RecordState::NotFiveFields:
        return Texts::tr("the file is damaged: its record does not have five fields");
    case results::RecordState::UnreadableDate:
        return Texts::tr("the file is damaged: the date and time are unreadable");
    case results::RecordState::Good:
        break;
    }
    return {};
}

// A test file given to `show` by mistake: by its name, or by its content
// when the name says nothing.
bool isTestFile(const QString& path, const QByteArray& bytes) {
    // The suffixes ktx and kts always count as a test file, and kx and sts never do. Any other
    // name counts as a test file only when decipherTestFile reads the bytes without error.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("ktx") || suffix == QStringLiteral("kts"))
        return true;
    if (suffix == QStringLiteral("kx") || suffix == QStringLiteral("sts"))
        return false;
    return testfile::decipherTestFile(bytes).error == testfile::RawReadError::None;
}

} // namespace

// Without a known suffix, the file counts as statistics only when its bytes start with
// statisticsHeader in Latin-1; everything else is taken as a last result.
ResultFileKind resultFileKind(const QString& path, const QByteArray& bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("sts"))
        return ResultFileKind::Statistics;
    if (suffix == QStringLiteral("kx"))
        return ResultFileKind::LastResult;
    return bytes.startsWith(results::statisticsHeader.toLatin1()) ? ResultFileKind::Statistics
                                                                  : ResultFileKind::LastResult;
}

bool showLastResult(const QByteArray& bytes, QTextStream& out) {
    const results::ParsedRecord record = results::parseLastResult(bytes);
    out << Texts::tr("Last test result") << "\n";
    if (record.state != results::RecordState::Good) {
        out << "  " << recordStateText(record.state) << "\n";
        return false;
    }
    out << "  " << Texts::tr("finished:      ") << text::dateTimeText(record.writtenAt) << "\n";
    // Fields 1, 2 and 3 hold the test, the right answers and the mark.
    out << "  " << Texts::tr("test:          ") << withoutLabel(record.fields[1], topicLabel)
        << "\n";
    out << "  " << Texts::tr("right answers: ") << withoutLabel(record.fields[2], percentLabel)
        << "\n";
    // As stored: the program's own texts for a broken-off test or a late end.
    out << "  " << Texts::tr("mark:          ") << record.fields[3] << "\n";
    return true;
}

bool showStatistics(const QByteArray& bytes, QTextStream& out) {
    const results::ParsedStatistics stats = results::parseStatistics(bytes, point);
    out << "Answer statistics";
    if (stats.form == results::StatisticsForm::Older) {
        out << " (older enciphered form";
        if (stats.olderDate)
            out << ", written " << text::dateTimeText(*stats.olderDate);
        out << ")";
    }
    out << ": " << stats.rowCount() << (stats.rowCount() == 1 ? " task" : " tasks") << "\n";
    for (int row = 1; row <= stats.rowCount(); ++row) {
        // Both arrays are indexed from 1 by task row.
        const int count = stats.Col_sts[static_cast<std::size_t>(row)];
        const float mean = stats.Sred_otv[static_cast<std::size_t>(row)];
        out << "  task " << row << ": ";
        if (count == 0)
            out << "not answered yet\n";
        else
            out << count << (count == 1 ? " answer" : " answers") << ", on average "
                << text::fixedText(mean * 100.0, 1, point) << "% of the maximum\n";
    }
    const qsizetype lines = bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1);
    if (lines - 1 > stats.rowCount())
        out << "  line " << stats.rowCount() + 2
            << " is not a statistics line: the program reads no further\n";
    return true;
}

int showCommand(const QString& path, QTextStream& out, QTextStream& err) {
    if (isProtocolWorkbook(path))
        return showProtocolCommand(path, out, err);
    const auto bytes = readWholeFile(path, err);
    if (!bytes)
        return exitProblems;
    if (isTestFile(path, *bytes)) {
        err << path << ": "
            << Texts::tr("this is a test file, not a result file; use `kxtool check` to check "
                         "it or `kxtool unpack` to read it")
            << "\n";
        return exitProblems;
    }
    const bool good = resultFileKind(path, *bytes) == ResultFileKind::Statistics
                          ? showStatistics(*bytes, out)
                          : showLastResult(*bytes, out);
    return good ? exitOk : exitProblems;
}

} // namespace kx::kxtool
