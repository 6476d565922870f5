// Any bytes as a Moodle XML question bank: no crash, no hang, and what is read packs.
#include "bank_fuzz_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    kx::fuzz::checkBank(kx::kxtool::readMoodle(bytes, {}));
    return 0;
}
