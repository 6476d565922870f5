#include "ui/print_module.h"

#include "platform/module_path.h"

#include <QLibrary>

namespace kx::ui {
namespace {

struct LoadedPrinter {
    ports::Printer* printer = nullptr;
    QString failure;
};

LoadedPrinter loadPrinter() {
    // Never unloaded: Qt Print Support keeps state until the program ends.
    static QLibrary library(platform::modulePath(QStringLiteral("kontrolix-print.so")));
    if (!library.load())
        return {nullptr, library.errorString()};
    const auto entry = reinterpret_cast<PrintModuleEntry>(library.resolve(printModuleEntry));
    if (entry == nullptr)
        return {
            nullptr,
            QStringLiteral("%1: no %2").arg(library.fileName(), QLatin1String(printModuleEntry))};
    return {entry(), QString()};
}

} // namespace

ports::PrintOutcome LazyPrinter::print(const ports::ProtocolSheet& sheet, const QString& title,
                                       const QString& pdfFallback) {
    static const LoadedPrinter loaded = loadPrinter();
    if (loaded.printer == nullptr) {
        ports::PrintOutcome outcome;
        outcome.error = loaded.failure;
        return outcome;
    }
    return loaded.printer->print(sheet, title, pdfFallback);
}

} // namespace kx::ui
