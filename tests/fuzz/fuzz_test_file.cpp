// Any bytes as a test file: deciphering and reading must end with a model or
// an error, never crash or hang. Reading is linear in the input size and the
// model is bounded (10000 task rows, 250 conditions, 100 slide records).
#include "core/testfile/raw_test_file.h"
#include "core/testfile/test_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the reading conditions; the rest is the file.
    const std::uint8_t choice = data[0];
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1),
                               static_cast<qsizetype>(size - 1));
    kx::testfile::TestReadInputs inputs;
    if (choice & 1)
        inputs.separator = {u',', u'.'};
    inputs.startedFromSlide = (choice & 2) != 0;
    const kx::testfile::TestReadResult result = kx::testfile::readTestFile(bytes, inputs);
    if (result.ok() && (choice & 4)) {
        // Reading again as a re-start keeps the rows just read.
        inputs.previous = &result.model;
        const kx::testfile::TestReadResult again = kx::testfile::readTestFile(bytes, inputs);
        if (!again.ok() || again.model.Tab_vop.size() != result.model.Tab_vop.size())
            __builtin_trap();
    }
    if (!result.ok())
        (void)kx::testfile::errorText(*result.error);

    // Whatever deciphers, enciphers back to a file that deciphers the same.
    const kx::testfile::RawReadResult raw = kx::testfile::decipherTestFile(bytes);
    if (raw.error == kx::testfile::RawReadError::None) {
        const QByteArray written = kx::testfile::encipherTestFile(raw.file);
        const kx::testfile::RawReadResult back = kx::testfile::decipherTestFile(written);
        if (back.error != kx::testfile::RawReadError::None ||
            back.file.taskLines.size() != raw.file.taskLines.size())
            __builtin_trap();
    }
    return 0;
}
