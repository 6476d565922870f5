// Any bytes as the output of the .xls reader program: the program trusts
// nothing its reader prints, so no crash, no hang, and only cells in the rows
// and columns asked for. (libfreexl itself runs in the reader program, where
// a fault on a damaged file ends only the reader.)
#include "core/results/protocol_readback.h"
#include "platform/workbook/workbook_readers.h"
#include "platform/workbook/xls_reader_output.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = kx::platform::parseXlsReaderOutput(
        QByteArrayView(data, static_cast<qsizetype>(size)), kx::results::lastReadBackSheetRow);
    if (!read.content) {
        if (read.error.isEmpty()) // a refusal always says why
            std::abort();
        return 0;
    }
    for (const auto& [position, cell] : read.content->cells)
        if (position.first < 1 || position.first > kx::results::lastReadBackSheetRow ||
            position.second < 0 || position.second >= kx::platform::maxWorkbookColumns)
            std::abort();
    (void)kx::results::imperfectTasks(*read.content);
    return 0;
}
