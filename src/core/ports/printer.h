#pragma once
// Printing the protocol sheet: one copy on the default printer, no preview.
// Where the system has no printer the page goes to a PDF file instead.
#include "core/ports/workbook_sheet.h"

#include <QString>

namespace kx::ports {

struct PrintOutcome {
    bool printed = false; // sent to a printer
    QString pdfPath;      // written to this PDF file instead; empty when not
    QString error;        // neither worked: why, in words
};

class Printer {
public:
    virtual ~Printer() = default;
    [[nodiscard]] virtual PrintOutcome print(const ProtocolSheet& sheet, const QString& title,
                                             const QString& pdfFallback) = 0;
};

} // namespace kx::ports
