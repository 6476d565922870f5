#pragma once
// Printing lives in a library of its own (src/print) that the program loads
// when it first prints: Qt Print Support would otherwise be loaded at every
// start, and most tests print nothing.
#include "core/ports/printer.h"

namespace kx::ui {

// The entry point's name and type in the library; it returns the one printer.
inline constexpr const char* printModuleEntry = "kontrolixPrinter";
using PrintModuleEntry = ports::Printer* (*)();

// The printer port that loads the library when the first sheet is printed.
// Without the library nothing is printed: the outcome's error says why, with
// the loader's own words.
class LazyPrinter final : public ports::Printer {
public:
    ports::PrintOutcome print(const ports::ProtocolSheet& sheet, const QString& title,
                              const QString& pdfFallback) override;
};

} // namespace kx::ui
