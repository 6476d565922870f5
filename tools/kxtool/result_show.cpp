#include "result_show.h"

#include "commands.h"
#include "file_io.h"
#include "protocol_show.h"

#include "core/results/last_result_format.h"
#include "core/results/statistics_format.h"
#include "core/text/datetime.h"

#include <QFileInfo>

namespace kx::kxtool {
namespace {

constexpr text::DecimalSeparator point{u'.', u','};
const QString topicLabel = QStringLiteral("Тема: ");
const QString percentLabel = QStringLiteral("Правильных ответов ");

QString withoutLabel(const QString& field, const QString& label) {
    return field.startsWith(label) ? field.mid(label.size()) : field;
}

QString recordStateText(results::RecordState state) {
    switch (state) {
    case results::RecordState::TooSmall:
        return QStringLiteral("the file is damaged: it is too small to hold a result");
    case results::RecordState::NotFiveFields:
        return QStringLiteral("the file is damaged: its record does not have five fields");
    case results::RecordState::UnreadableDate:
        return QStringLiteral("the file is damaged: the date and time are unreadable");
    case results::RecordState::Good:
        break;
    }
    return {};
}

QString eventText(const QString& field3) {
    if (field3 == results::brokenOffText)
        return QStringLiteral("the test was broken off (the window was closed during the test)");
    if (field3 == results::clockSetBackText)
        return QStringLiteral("the system clock was set back during the test");
    if (field3.endsWith(results::timeOutSuffix))
        return field3.chopped(results::timeOutSuffix.size()) +
               QStringLiteral(" (the time ran out)");
    return field3;
}

} // namespace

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
    out << "Last test result\n";
    if (record.state != results::RecordState::Good) {
        out << "  " << recordStateText(record.state) << "\n";
        return false;
    }
    out << "  finished:      " << text::dateTimeText(record.writtenAt) << "\n";
    out << "  test:          " << withoutLabel(record.fields[1], topicLabel) << "\n";
    out << "  right answers: " << withoutLabel(record.fields[2], percentLabel) << "\n";
    out << "  mark:          " << eventText(record.fields[3]) << "\n";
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
    const bool good = resultFileKind(path, *bytes) == ResultFileKind::Statistics
                          ? showStatistics(*bytes, out)
                          : showLastResult(*bytes, out);
    return good ? exitOk : exitProblems;
}

} // namespace kx::kxtool
