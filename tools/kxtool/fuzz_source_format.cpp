// Fuzz target for the test source reader: any text must be either refused
// with messages or packed; what packs must unpack and pack again to the very
// same file.
#include "source_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray source(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const kx::kxtool::PackResult first = kx::kxtool::packSource(source);
    if (!first.ok())
        return 0;
    const kx::kxtool::PackResult second =
        kx::kxtool::packSource(kx::kxtool::unpackSource(first.file));
    if (!second.ok() || !(second.file == first.file))
        std::abort();
    return 0;
}
