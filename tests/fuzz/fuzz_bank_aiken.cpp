// Any bytes as an Aiken question bank: no crash, no hang, and what is read packs.
#include "bank_aiken.h"
#include "bank_fuzz_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    kx::fuzz::checkBank(kx::kxtool::readAiken(bytes));
    return 0;
}
