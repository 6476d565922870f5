// Any bytes as an .xlsx protocol workbook: no crash, no hang, bounded memory
// (parts over the size limit are refused), and only cells in the rows and
// columns asked for.
#include "core/results/protocol_readback.h"
#include "platform/workbook/workbook_readers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto read = kx::platform::readXlsxBytes(bytes, kx::results::lastReadBackSheetRow,
                                                  kx::results::readBackColumns);
    if (!read.content)
        return 0;
    for (const auto& [position, cell] : read.content->cells)
        if (position.first < 1 || position.first > kx::results::lastReadBackSheetRow ||
            position.second < 0 || position.second >= kx::platform::maxWorkbookColumns ||
            (kx::results::readBackColumns & kx::ports::workbookColumn(position.second)) == 0)
            std::abort();
    (void)kx::results::imperfectTasks(*read.content);
    (void)kx::results::startOfPreviousTest(read.content->text(5, 0));
    return 0;
}
