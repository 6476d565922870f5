/*
 * Both overloads pass the port's error and its library flag to reason, which wraps the loader's
 * error in the program's words only when the library failed to load.
 */
#include "core/results/workbook_failure.h"

namespace kx::results {
namespace {

QString reason(const QString& error, bool libraryMissing) {
    if (!libraryMissing)
        return error;
    return QStringLiteral("не загружается библиотека рабочих книг (%1)").arg(error);
}

} // namespace

QString workbookFailureReason(const ports::WorkbookBytes& made) {
    return reason(made.error, made.libraryMissing);
}

QString workbookFailureReason(const ports::WorkbookRead& read) {
    return reason(read.error, read.libraryMissing);
}

} // namespace kx::results
