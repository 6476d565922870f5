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

std::optional<double> closeness(const ports::WorkbookContent& content, int row) {
    if (const auto number = content.number(row, columnD))
        return number;
    const auto value = text::toSingle(content.text(row, columnD), {u'.', u','});
    if (!value)
        return std::nullopt;
    return static_cast<double>(*value);
}

} // namespace

QString previousProtocolPath(const QString& FilenamePath, const QString& Protok) {
    const QString xlsx = protocolPath(FilenamePath, Protok, QStringLiteral(".xlsx"));
    const QString xls = protocolPath(FilenamePath, Protok, QStringLiteral(".xls"));
    const auto xlsxTime = modifiedAt(xlsx);
    const auto xlsTime = modifiedAt(xls);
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

bool isSameDayRetest(const QDateTime& previousStart, const QDateTime& now) {
    return previousStart.date() >= now.date();
}

std::vector<QString> imperfectTasks(const ports::WorkbookContent& content) {
    std::vector<QString> tasks;
    for (int row = firstTaskSheetRow; row <= lastReadBackSheetRow; ++row) {
        const QString task = content.text(row, columnB);
        if (task.isEmpty())
            break;
        if (closeness(content, row) != 1.0)
            tasks.push_back(task);
    }
    return tasks;
}

} // namespace kx::results
