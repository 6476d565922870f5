#pragma once
// Reading a folder of protocol workbooks, one per person, for a class
// summary. A workbook that is no protocol is skipped with the reason.
#include "core/ports/workbooks.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace kx::kxtool::summary {

struct ProtocolTask {
    QString task;
    QString answer;
    std::optional<double> closeness; // nothing when the cell holds no number
};

struct PersonProtocol {
    QString file; // the workbook's name in the folder
    QString person;
    QString test;
    QString topic;
    QString started;
    QString ended;
    std::optional<qint64> seconds; // from start to end, when both are read
    std::optional<double> rightPercent;
    QString mark;
    std::vector<ProtocolTask> tasks;
};

struct SkippedFile {
    QString file;
    QString reason;
};

struct FolderProtocols {
    std::vector<PersonProtocol> protocols;
    std::vector<SkippedFile> skipped;
};

// The protocol in a workbook's cells, or why they are not one.
[[nodiscard]] std::variant<PersonProtocol, QString>
protocolOf(const ports::WorkbookContent& content);

// Every .xlsx and .xls in the folder (not its subfolders), by name.
[[nodiscard]] FolderProtocols readProtocolFolder(const QString& folder,
                                                 ports::Workbooks& workbooks);

} // namespace kx::kxtool::summary
