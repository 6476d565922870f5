#pragma once
// The real workbooks: .xlsx made by libxlsxwriter; .xlsx and .xls read
// by the readers of this folder, chosen by the file's extension.
#include "core/ports/workbooks.h"

namespace kx::platform {

class FileWorkbooks final : public ports::Workbooks {
public:
    ports::WorkbookBytes make(const ports::ProtocolSheet& sheet) override;
    ports::WorkbookRead read(const QString& path, int lastRow,
                             ports::WorkbookColumns columns) override;
};

} // namespace kx::platform
