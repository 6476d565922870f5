#include "platform/workbook/workbook_readers.h"

#include <QFile>
#include <memory>
#include <pugixml.hpp>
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

// The part's bytes, or nothing when it is missing, damaged or too large.
// The size in the directory may lie, so reading stops at the limit too.
std::optional<std::string> readPart(zip_t* archive, const char* name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > static_cast<zip_uint64_t>(maxWorkbookPartBytes))
        return std::nullopt;
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen(archive, name, 0));
    if (!file)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t got = zip_fread(file.get(), bytes.data(), stat.size);
    char extra = 0;
    if (got != static_cast<zip_int64_t>(stat.size) || zip_fread(file.get(), &extra, 1) != 0)
        return std::nullopt;
    return bytes;
}

bool parse(pugi::xml_document& document, std::string& bytes) {
    return document.load_buffer_inplace(bytes.data(), bytes.size(), pugi::parse_default,
                                        pugi::encoding_utf8);
}

// The text of a shared or inline string: its own <t>, or the <t> of every run.
QString stringText(const pugi::xml_node& item) {
    std::string text = item.child("t").text().get();
    for (const pugi::xml_node& run : item.children("r"))
        text += run.child("t").text().get();
    return QString::fromUtf8(text);
}

std::vector<QString> sharedStrings(zip_t* archive) {
    std::vector<QString> strings;
    auto bytes = readPart(archive, "xl/sharedStrings.xml");
    pugi::xml_document document;
    if (!bytes || !parse(document, *bytes))
        return strings;
    for (const pugi::xml_node& item : document.child("sst").children("si"))
        strings.push_back(stringText(item));
    return strings;
}

// The first sheet's part, through the workbook's relationships.
std::string firstSheetPart(zip_t* archive) {
    const std::string fallback = "xl/worksheets/sheet1.xml";
    auto workbook = readPart(archive, "xl/workbook.xml");
    auto rels = readPart(archive, "xl/_rels/workbook.xml.rels");
    pugi::xml_document wb, rl;
    if (!workbook || !rels || !parse(wb, *workbook) || !parse(rl, *rels))
        return fallback;
    const pugi::xml_node sheet = wb.child("workbook").child("sheets").child("sheet");
    const std::string id = sheet.attribute("r:id").value();
    for (const pugi::xml_node& rel : rl.child("Relationships").children("Relationship")) {
        if (id != rel.attribute("Id").value())
            continue;
        std::string target = rel.attribute("Target").value();
        if (target.starts_with('/'))
            return target.substr(1);
        return "xl/" + target;
    }
    return fallback;
}

// "C12" -> row 12, column 2; false for anything else.
bool cellPosition(const char* reference, int& row, int& column) {
    const char* p = reference;
    int letters = 0;
    for (; *p >= 'A' && *p <= 'Z' && p - reference < 3; ++p)
        letters = letters * 26 + (*p - 'A' + 1);
    column = letters - 1;
    row = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        row = row * 10 + (*p - '0');
        if (row > 1048576)
            return false;
    }
    return *p == '\0' && column >= 0 && row >= 1;
}

ports::WorkbookCell cellValue(const pugi::xml_node& c, const std::vector<QString>& strings) {
    const std::string type = c.attribute("t").value();
    const char* value = c.child("v").text().get();
    ports::WorkbookCell cell;
    if (type == "s") {
        const auto index = c.child("v").text().as_ullong(strings.size());
        if (index < strings.size())
            cell.text = strings[index];
    } else if (type == "inlineStr") {
        cell.text = stringText(c.child("is"));
    } else {
        cell.text = QString::fromUtf8(value);
        bool ok = false;
        const double number = cell.text.toDouble(&ok);
        if (ok && (type.empty() || type == "n"))
            cell.number = number;
    }
    return cell;
}

ports::WorkbookRead readArchive(zip_t* archive, int lastRow) {
    const std::vector<QString> strings = sharedStrings(archive);
    auto bytes = readPart(archive, firstSheetPart(archive).c_str());
    pugi::xml_document document;
    if (!bytes || !parse(document, *bytes))
        return {std::nullopt, QStringLiteral("the workbook has no readable sheet")};
    ports::WorkbookContent content;
    for (const pugi::xml_node& r : document.child("worksheet").child("sheetData").children("row")) {
        for (const pugi::xml_node& c : r.children("c")) {
            int row = 0, column = 0;
            if (!cellPosition(c.attribute("r").value(), row, column) || row > lastRow ||
                column >= maxWorkbookColumns)
                continue;
            content.cells[{row, column}] = cellValue(c, strings);
        }
    }
    return {std::move(content), QString()};
}

} // namespace

ports::WorkbookRead readXlsxBytes(const QByteArray& bytes, int lastRow) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (source == nullptr)
        return {std::nullopt, QStringLiteral("not a workbook")};
    Zip archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        zip_error_fini(&error);
        return {std::nullopt, QStringLiteral("not a workbook (not a zip archive)")};
    }
    zip_error_fini(&error);
    return readArchive(archive.get(), lastRow);
}

ports::WorkbookRead readXlsx(const QString& path, int lastRow) {
    int error = 0;
    Zip archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive)
        return {std::nullopt, QStringLiteral("not a workbook (not a zip archive)")};
    return readArchive(archive.get(), lastRow);
}

} // namespace kx::platform
