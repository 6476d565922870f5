/*
 * Opens an .xlsx zip from a file or from bytes, finds the first sheet's part through the
 * workbook's relationships, and unzips that part and the shared strings, each capped at
 * maxWorkbookPartBytes, for readSheetCells. A sheet part that is missing, too large or unreadable
 * gives "no readable sheet"; a missing shared-strings part only leaves the table empty.
 */
#include "platform/workbook/workbook_readers.h"

#include "platform/workbook/xlsx_sheet.h"
#include "platform/workbook/xlsx_strings.h"

#include <QFile>
#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <zip.h>

namespace kx::platform {
namespace {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// A part's unzipped bytes. The buffer is not zero-filled first: the
// whole of it is written by the unzip before anything looks at it.
struct PartBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;

    [[nodiscard]] std::string_view view() const { return {data.get(), size}; }
};

// Reads the part into `bytes`; false when it is missing, damaged or too
// large. The size in the directory may lie, so reading stops at the limit too.
bool readPart(zip_t* archive, const char* name, PartBytes& bytes) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Refused before any allocation when the size is unknown or over the limit.
    if (zip_stat(archive, name, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > static_cast<zip_uint64_t>(maxWorkbookPartBytes))
        return false;
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen(archive, name, 0));
    if (!file)
        return false;
    const auto size = static_cast<std::size_t>(stat.size);
    // One spare byte so that an empty part still has a buffer to point at.
    bytes.data = std::make_unique_for_overwrite<char[]>(size + 1);
    // The size is set only once the read succeeds, so a failed read leaves an empty view.
    bytes.size = 0;
    const zip_int64_t got = zip_fread(file.get(), bytes.data.get(), stat.size);
    char extra = 0;
    // A further one-byte read must give nothing: a part longer than its recorded size is refused
    // rather than cut off.
    if (got != static_cast<zip_int64_t>(stat.size) || zip_fread(file.get(), &extra, 1) != 0)
        return false;
    bytes.size = size;
    return true;
}

std::optional<PartBytes> readPart(zip_t* archive, const char* name) {
    PartBytes bytes;
    if (!readPart(archive, name, bytes))
        return std::nullopt;
    return bytes;
}

bool parse(pugi::xml_document& document, PartBytes& bytes) {
    // Parsed in place: the document points into the part's buffer, which must live as long as the
    // document.
    return document.load_buffer_inplace(bytes.data.get(), bytes.size, pugi::parse_default,
                                        pugi::encoding_utf8);
}

// The first sheet's part, through the workbook's relationships.
std::string firstSheetPart(zip_t* archive) {
    const std::string fallback = "xl/worksheets/sheet1.xml";
    auto workbook = readPart(archive, "xl/workbook.xml");
    auto rels = readPart(archive, "xl/_rels/workbook.xml.rels");
    // Declared after the parts they are parsed from, so they are destroyed first.
    pugi::xml_document wb, rl;
    if (!workbook || !rels || !parse(wb, *workbook) || !parse(rl, *rels))
        return fallback;
    // Only the first <sheet> is looked at; its r:id names the relationship whose Target is the
    // part.
    const pugi::xml_node sheet = wb.child("workbook").child("sheets").child("sheet");
    const std::string id = sheet.attribute("r:id").value();
    for (const pugi::xml_node& rel : rl.child("Relationships").children("Relationship")) {
        if (id != rel.attribute("Id").value())
            continue;
        std::string target = rel.attribute("Target").value();
        // A target from '/' is from the archive root; any other is relative to xl/, so
        // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml".
        if (target.starts_with('/'))
            return target.substr(1);
        return "xl/" + target;
    }
    return fallback;
}

ports::WorkbookRead readArchive(zip_t* archive, int lastRow, ports::WorkbookColumns columns) {
    PartBytes sheet, strings;
    if (!readPart(archive, "xl/sharedStrings.xml", strings))
        strings.size = 0;
    SharedStrings shared(strings.view());
    std::optional<ports::WorkbookContent> content;
    if (readPart(archive, firstSheetPart(archive).c_str(), sheet))
        content = readSheetCells(sheet.view(), shared, lastRow, columns);
    if (!content)
        return {std::nullopt, QStringLiteral("the workbook has no readable sheet")};
    return {std::move(content), QString()};
}

} // namespace

ports::WorkbookRead readXlsxBytes(const QByteArray& bytes, int lastRow,
                                  ports::WorkbookColumns columns) {
    zip_error_t error;
    zip_error_init(&error);
    // The source neither copies nor frees the bytes (freep is 0); they outlive the archive, which
    // ends within this call.
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (source == nullptr)
        return {std::nullopt, QStringLiteral("not a workbook")};
    Zip archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        // A failed open leaves the source to the caller to free.
        zip_source_free(source);
        zip_error_fini(&error);
        return {std::nullopt, QStringLiteral("not a workbook (not a zip archive)")};
    }
    // From here the archive owns the source, and zip_discard frees both.
    zip_error_fini(&error);
    return readArchive(archive.get(), lastRow, columns);
}

ports::WorkbookRead readXlsx(const QString& path, int lastRow, ports::WorkbookColumns columns) {
    int error = 0;
    // QFile::encodeName gives the path in the file system's 8-bit encoding.
    Zip archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return {std::nullopt, QStringLiteral("not a workbook (not a zip archive)")};
    return readArchive(archive.get(), lastRow, columns);
}

} // namespace kx::platform
