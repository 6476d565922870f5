/*
 * Loads the print library on the first print and forwards every sheet to the printer it returns.
 * The load happens once: its printer or its failure text is kept, so without the library each
 * print returns at once with that text as its error.
 */
#include "ui/print_module.h"

#include "platform/module_path.h"

namespace kx::ui {
namespace {

struct LoadedPrinter {
    ports::Printer* printer = nullptr;
    QString failure;
};

LoadedPrinter loadPrinter() {
    const platform::ModuleEntry loaded = platform::loadModuleEntry(
        platform::modulePath(QStringLiteral("kontrolix-print.so")), printModuleEntry);
    if (loaded.entry == nullptr)
        return {nullptr, loaded.failure};
    return {reinterpret_cast<PrintModuleEntry>(loaded.entry)(), QString()};
}

} // namespace

ports::PrintOutcome LazyPrinter::print(const ports::ProtocolSheet& sheet, const QString& title,
                                       const QString& pdfFallback) {
    static const LoadedPrinter loaded = loadPrinter();
    if (loaded.printer == nullptr) {
        // The outcome's other fields keep their defaults; only the error is set.
        ports::PrintOutcome outcome;
        outcome.error = loaded.failure;
        return outcome;
    }
    return loaded.printer->print(sheet, title, pdfFallback);
}

} // namespace kx::ui
