#pragma once
// Prints the protocol sheet with Qt Print Support: A4 portrait with the
// sheet's margins, as many pages as the table needs, one copy, no preview.
// With no printer on the system the pages go to the PDF file instead.
#include "core/ports/printer.h"

class QPrinter;

namespace kx::ui {

class QtPrinter final : public ports::Printer {
public:
    ports::PrintOutcome print(const ports::ProtocolSheet& sheet, const QString& title,
                              const QString& pdfFallback) override;
};

// The page as HTML: header lines, the bordered table, result, mark and
// signature lines.
QString protocolHtml(const ports::ProtocolSheet& sheet);

// Draws the sheet on a printer that is set up already.
void printSheet(const ports::ProtocolSheet& sheet, QPrinter& printer);

} // namespace kx::ui
