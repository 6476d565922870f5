// Any bytes as an answer statistics file, read with either decimal separator:
// no crash, no hang, and every row read within the file's value ranges.
#include "core/results/statistics_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const auto separator :
         {kx::text::DecimalSeparator{u',', u'.'}, kx::text::DecimalSeparator{u'.', u','}}) {
        const auto parsed = kx::results::parseStatistics(bytes, separator);
        for (int i = 1; i <= parsed.rowCount(); ++i) {
            const float mean = parsed.Sred_otv[i];
            if (parsed.Col_sts[i] < 0 || !(mean >= 0.0f && mean <= 1.0f))
                std::abort();
        }
    }
    return 0;
}
