#pragma once
// `kxtool show NAME.xlsx` / `NAME.xls`: a protocol workbook in plain words.
#include "core/ports/workbooks.h"

#include <QString>
#include <QTextStream>

namespace kx::kxtool {

bool isProtocolWorkbook(const QString& path);

// The header lines, one block per task row and the closing lines.
void showProtocol(const ports::WorkbookContent& content, QTextStream& out);

int showProtocolCommand(const QString& path, QTextStream& out, QTextStream& err);

} // namespace kx::kxtool
