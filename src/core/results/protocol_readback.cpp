/*
 * Locates the person's earlier protocol and reads back what a re-test needs: the start moment from
 * cell a5, compared with now to refuse a second test on one day, and the tasks whose closeness was
 * not full, gathered by walking the workbook's cells once in order.
 */
#include "core/results/protocol_readback.h"

#include "core/results/file_access.h"
#include "core/results/protocol_save.h"
#include "core/text/datetime.h"
#include "core/text/numbers.h"

#include <QFileInfo>

namespace kx::results {
namespace {

constexpr int columnB = 1;
constexpr int columnD = 3;

// A stored number is used as it is; a text cell is read with either a full stop or a comma as the
// decimal separator; an absent or non-numeric cell gives nothing.
std::optional<double> closeness(const ports::WorkbookCell* cell) {
    if (cell == nullptr)
        return std::nullopt;
    if (cell->number)
        return cell->number;
    const auto value = text::toSingle(cell->text, {u'.', u','});
    if (!value)
        return std::nullopt;
    return static_cast<double>(*value);
}

// The cells in order, walked forward once: each lookup is of a position
// after the one before.
class CellWalk {
public:
    explicit CellWalk(const ports::WorkbookContent& content)
        : at(content.cells.begin()), end(content.cells.end()) {}

    // Relies on the cells being sorted by position and on each call asking for a later position
    // than the one before; an earlier position finds nothing.
    [[nodiscard]] const ports::WorkbookCell* cell(int row, int column) {
        const ports::WorkbookContent::Position position{row, column};
        while (at != end && at->first < position)
            ++at;
        return at != end && at->first == position ? &at->second : nullptr;
    }

private:
    std::vector<std::pair<ports::WorkbookContent::Position, ports::WorkbookCell>>::const_iterator
        at,
        end;
};

} // namespace

QString previousProtocolPath(const QString& FilenamePath, const QString& Protok) {
    const QString xlsx = protocolPath(FilenamePath, Protok, QStringLiteral(".xlsx"));
    const QString xls = protocolPath(FilenamePath, Protok, QStringLiteral(".xls"));
    const auto xlsxTime = modifiedAt(xlsx);
    const auto xlsTime = modifiedAt(xls);
    // The newer file wins; at equal times the ".xlsx" is taken.
    if (xlsxTime && xlsTime)
        return *xlsTime > *xlsxTime ? xls : xlsx;
    if (xlsxTime)
        return xlsx;
    if (xlsTime)
        return xls;
    return QString();
}

std::optional<QDateTime> startOfPreviousTest(const QString& a5) {
    const QString moment = a5.mid(droppedStartCharacters).trimmed();
    if (const auto own = text::parseDateTimeText(moment))
        return own;
    static const QStringList forms{
        QStringLiteral("d.M.yyyy H:mm:ss"), QStringLiteral("d.M.yyyy H:mm"),
        QStringLiteral("d.M.yyyy"),         QStringLiteral("d.M.yy H:mm:ss"),
        QStringLiteral("d.M.yy H:mm"),      QStringLiteral("d.M.yy"),
        QStringLiteral("yyyy-MM-dd H:mm"),  QStringLiteral("yyyy-MM-dd")};
    for (const QString& form : forms) {
        QDateTime read = QDateTime::fromString(moment, form);
        if (!read.isValid())
            continue;
        // Two-digit years are of this century.
        if (form.contains(QStringLiteral(".yy ")) || form.endsWith(QStringLiteral(".yy")))
            read = read.addYears(100);
        return read;
    }
    return std::nullopt;
}

// Compares dates only: a start at 23:59 yesterday allows a test at 00:01 today, while a start
// dated later than today also refuses it.
bool isSameDayRetest(const QDateTime& previousStart, const QDateTime& now) {
    return previousStart.date() >= now.date();
}

std::vector<QString> imperfectTasks(const ports::WorkbookContent& content) {
    std::vector<QString> tasks;
    CellWalk cells(content);
    for (int row = firstTaskSheetRow; row <= lastReadBackSheetRow; ++row) {
        const ports::WorkbookCell* task = cells.cell(row, columnB);
        if (task == nullptr || task->text.isEmpty())
            break;
        // An absent or unreadable closeness compares unequal to 1.0, so its task counts as
        // imperfect.
        if (closeness(cells.cell(row, columnD)) != 1.0)
            tasks.push_back(task->text);
    }
    return tasks;
}

} // namespace kx::results
