#pragma once
// Saving the protocol workbook beside the test, under the person's name.
// The new workbook is saved with the one save helper (whole, or not at all);
// only then is an older ".xls" of the same name removed. When the folder refuses it, the workbook
// goes to the private working folder and the person is told where: a protocol is never lost
// silently.
#include "core/ports/dialogs.h"
#include "core/ports/workbooks.h"
#include "core/results/protocol_sheet.h"

#include <QString>
#include <optional>

namespace kx::results {

struct ProtocolSave {
    QString FilenamePath; // the test's folder, with its final separator
    QString Protok;       // the person's name
    QString EX_ver;       // ".xlsx"
    QString tempFolder;   // the private working folder, with its final separator
    bool ukrainian = false;
};

struct ProtocolSaved {
    QString path; // where the workbook is now; empty when nowhere
    std::optional<ports::Message> failure;
};

// <folder><name><extension>, the name made safe by protocolFileName.
[[nodiscard]] QString protocolPath(const QString& folder, const QString& Protok,
                                   const QString& extension);

[[nodiscard]] ProtocolSaved saveProtocol(ports::Workbooks& workbooks, const ProtocolSheet& sheet,
                                         const ProtocolSave& where);

} // namespace kx::results
