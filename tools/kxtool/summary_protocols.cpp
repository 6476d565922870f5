/*
 * Reads a folder of protocol workbooks, one PersonProtocol per workbook. protocolOf first matches
 * cell A1 against the two titles that results::protocolLabels gives, and that choice fixes every
 * label read after it. It then reads the test, topic and person from rows 2 to 4 and the start and
 * end from rows 5 and 6, takes task rows until both of their first two columns are empty, and
 * scans the rows below them for the result and mark lines. readProtocolFolder applies this to each
 * workbook in the folder, in name order. Each workbook either yields a protocol tagged with its
 * file name or is recorded as skipped with a reason.
 */
#include "summary_protocols.h"

#include "protocol_show.h"
#include "texts.h"

#include "core/results/protocol_sheet.h"
#include "core/text/datetime.h"
#include "core/text/numbers.h"

#include <QDir>

namespace kx::kxtool::summary {
namespace {

// A protocol holds at most 10000 task rows and a few closing lines.
constexpr int lastProtocolRow = ports::firstTaskSheetRow + 10000 + 14;
// Passed to text::toSingle so that a number stored as text may be written with either a dot or a
// comma.
constexpr text::DecimalSeparator eitherSeparator{u'.', u','};

// A cell the workbook stores as a number wins; otherwise the trimmed text is parsed, so text
// "0,75" gives 0.75. The result is nothing when neither works.
std::optional<double> numberIn(const ports::WorkbookContent& content, int row, int column) {
    if (const auto number = content.number(row, column))
        return number;
    if (const auto value = text::toSingle(content.text(row, column).trimmed(), eitherSeparator))
        return static_cast<double>(*value);
    return std::nullopt;
}

// The text after the label, when the cell begins with it.
std::optional<QString> after(const ports::WorkbookContent& content, int row, const QString& label) {
    const QString cell = content.text(row, 0);
    if (!cell.startsWith(label))
        return std::nullopt;
    return cell.mid(label.size()).trimmed();
}

// Nothing unless both times parse. The result is negative when the end is earlier than the start,
// and durationText shows such a value as missing.
std::optional<qint64> secondsBetween(const QString& start, const QString& end) {
    const auto from = text::parseRegionalDateTime(start);
    const auto to = text::parseRegionalDateTime(end);
    if (!from || !to)
        return std::nullopt;
    return from->secsTo(*to);
}

// A row is a task while column 0 or column 1 holds text, so a row with text only in column 0 still
// adds a task with empty task text. The returned row is the first row past the tasks, where the
// closing lines are looked for.
int readTasks(const ports::WorkbookContent& content, PersonProtocol& protocol) {
    int row = ports::firstTaskSheetRow;
    for (; !content.text(row, 1).isEmpty() || !content.text(row, 0).isEmpty(); ++row)
        protocol.tasks.push_back(
            {content.text(row, 1), content.text(row, 2), numberIn(content, row, 3)});
    return row;
}

// The result and mark lines below the task rows.
void readClosingLines(const ports::WorkbookContent& content, int from,
                      const results::ProtocolLabels& labels, PersonProtocol& protocol) {
    // last becomes the highest row that holds any cell, but never less than from, so every row
    // below the tasks is checked whatever the closing lines' exact positions.
    int last = from;
    for (const auto& [position, cell] : content.cells)
        last = std::max(last, position.first);
    for (int row = from; row <= last; ++row) {
        // A later matching line overwrites an earlier one. A result line whose number cannot be
        // parsed leaves rightPercent empty.
        if (const auto result = after(content, row, labels.result)) {
            QString percent = *result;
            // The percent sign is dropped before parsing, so "62,5 %" gives 62.5.
            percent.remove(u'%');
            if (const auto value = text::toSingle(percent.trimmed(), eitherSeparator))
                protocol.rightPercent = static_cast<double>(*value);
        } else if (const auto mark = after(content, row, labels.mark)) {
            protocol.mark = *mark;
        }
    }
}

} // namespace

// Rows are 1-based here: row 1 is cell A1, as the error texts say.
std::variant<PersonProtocol, QString> protocolOf(const ports::WorkbookContent& content) {
    const QString title = content.text(1, 0);
    bool ukrainian = false;
    if (title == results::protocolLabels(true).title)
        ukrainian = true;
    else if (title != results::protocolLabels(false).title)
        return Texts::tr("cell A1 does not hold the protocol's title");
    const results::ProtocolLabels labels = results::protocolLabels(ukrainian);
    // Test, topic and person are required; start and end are optional and become empty texts when
    // their lines are absent.
    const auto test = after(content, 2, labels.test);
    const auto topic = after(content, 3, labels.topic);
    const auto person = after(content, 4, labels.person);
    if (!test || !topic || !person)
        return Texts::tr("cells A2 to A4 do not hold the test, topic and person lines");
    PersonProtocol protocol;
    protocol.test = *test;
    protocol.topic = *topic;
    protocol.person = *person;
    protocol.started = after(content, 5, labels.start).value_or(QString());
    protocol.ended = after(content, 6, labels.end).value_or(QString());
    protocol.seconds = secondsBetween(protocol.started, protocol.ended);
    // readTasks must run first, because its return value is where the scan for the result and mark
    // lines begins.
    readClosingLines(content, readTasks(content, protocol), labels, protocol);
    return protocol;
}

// Only the folder itself is listed, sorted by name. A name that isProtocolWorkbook rejects is
// passed over without being recorded as skipped.
FolderProtocols readProtocolFolder(const QString& folder, ports::Workbooks& workbooks) {
    FolderProtocols read;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.xlsx"), QStringLiteral("*.xls")},
                                            QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        if (!isProtocolWorkbook(name))
            continue;
        const ports::WorkbookRead workbook =
            workbooks.read(dir.filePath(name), lastProtocolRow, ports::allWorkbookColumns);
        if (!workbook.content) {
            read.skipped.push_back({name, workbook.error});
            continue;
        }
        auto protocol = protocolOf(*workbook.content);
        if (auto* reason = std::get_if<QString>(&protocol)) {
            read.skipped.push_back({name, *reason});
            continue;
        }
        auto& person = std::get<PersonProtocol>(protocol);
        // The file name is added here because protocolOf sees only the cells, not the file.
        person.file = name;
        read.protocols.push_back(std::move(person));
    }
    return read;
}

} // namespace kx::kxtool::summary
