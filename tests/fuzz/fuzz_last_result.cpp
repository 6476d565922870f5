// Any bytes as the last-result file "report.kx": the reader must neither
// crash nor hang, and a record it calls good has five fields and a date.
#include "core/results/last_result_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const kx::results::ParsedRecord record = kx::results::parseLastResult(bytes);
    if (record.state == kx::results::RecordState::Good &&
        (record.fields.size() != kx::results::recordFieldCount || !record.writtenAt.isValid()))
        std::abort();
    return 0;
}
