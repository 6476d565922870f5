// The library's entry point: the program finds it by name once loaded.
#include "print/qt_printer.h"
#include "ui/print_module.h"

extern "C" Q_DECL_EXPORT kx::ports::Printer* kontrolixPrinter() {
    static kx::ui::QtPrinter printer;
    return &printer;
}
