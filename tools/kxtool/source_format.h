#pragma once
// The test source: a YAML text a teacher can read and write, turned into a
// test file's fields (pack) and back (unpack). Unpack keeps whatever the
// friendly keys cannot say in `raw`/`fields` entries, so packing an unpacked
// file gives the same fields, and so the same bytes.
#include "source_context.h"

#include "core/testfile/raw_test_file.h"

#include <QByteArray>

namespace kx::kxtool {

struct PackOptions {
    bool forcePerLine = false; // the --per-line switch: overrides the source's mode
};

struct PackResult {
    testfile::RawTestFile file;
    QList<SourceError> errors;
    bool ok() const { return errors.isEmpty(); }
};

// source: UTF-8 YAML text.
PackResult packSource(const QByteArray& source, const PackOptions& options = {});

// The source of a file, UTF-8 YAML text.
QByteArray unpackSource(const testfile::RawTestFile& file);

} // namespace kx::kxtool
