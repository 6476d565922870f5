#include "platform/workbook/xlsx_sheet.h"

#include "platform/workbook/workbook_readers.h"

#include <charconv>

namespace kx::platform {
namespace {

constexpr int maxSheetRow = 1048576;
constexpr int maxSheetColumn = 16384;

// "C12" -> row 12, column 2 (from 0); nothing for anything else.
std::optional<std::pair<int, int>> cellPosition(std::string_view reference) {
    std::size_t i = 0;
    int column = 0;
    for (; i < reference.size() && i < 3 && reference[i] >= 'A' && reference[i] <= 'Z'; ++i)
        column = column * 26 + (reference[i] - 'A' + 1);
    int row = 0;
    const char* digits = reference.data() + i;
    const char* end = reference.data() + reference.size();
    const auto [stop, error] = std::from_chars(digits, end, row);
    if (column == 0 || digits == end || *digits < '1' || *digits > '9' || error != std::errc() ||
        stop != end || row > maxSheetRow)
        return std::nullopt;
    return std::pair{row, column - 1};
}

std::optional<int> rowNumber(std::string_view text) {
    int row = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    if (error != std::errc() || stop != text.data() + text.size() || row < 1 || row > maxSheetRow)
        return std::nullopt;
    return row;
}

std::optional<double> numberOf(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    double number = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || stop != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Where the scan stands in the sheet, for rows and cells without a
// reference: the row being read (0 before the first, -1 when a reference
// could not be read) and the column of the cell before.
struct Place {
    int row = 0;
    int column = -1;
};

class SheetReader {
public:
    SheetReader(XmlScan& scan, SharedStrings& strings, int lastRow, ports::WorkbookColumns columns)
        : scan(scan), strings(strings), lastRow(lastRow), columns(columns) {}

    // Reads up to </sheetData>; false when the part ends before it.
    bool readRows(ports::WorkbookContent& content) {
        XmlTag tag;
        while (scan.next(tag)) {
            if (tag.closing) {
                if (tag.name == "sheetData")
                    return true;
            } else if (tag.name == "row") {
                startRow(tag);
            } else if (tag.name == "c") {
                readCell(tag, content);
            }
        }
        return false;
    }

private:
    void startRow(const XmlTag& tag) {
        const auto r = xmlAttribute(tag.attributes, "r");
        place.row = r ? rowNumber(*r).value_or(-1) : (place.row < 0 ? -1 : place.row + 1);
        place.column = -1;
    }

    void readCell(const XmlTag& tag, ports::WorkbookContent& content) {
        std::optional<std::string_view> r;
        std::string_view type;
        XmlAttributes attributes(tag.attributes);
        std::string_view name, text;
        while (attributes.next(name, text)) {
            if (name == "r")
                r = text;
            else if (name == "t")
                type = text;
        }
        const auto position =
            r ? cellPosition(*r)
              : (place.row > 0 ? std::optional(std::pair{place.row, place.column + 1})
                               : std::nullopt);
        // A cell whose place is unknown leaves the next one's unknown too.
        place.row = position ? position->first : place.row;
        place.column = position ? position->second : maxSheetColumn;
        const bool kept = position && place.row <= lastRow && place.column < maxWorkbookColumns &&
                          (columns & ports::workbookColumn(place.column)) != 0;
        value.clear();
        inlineText.clear();
        if (!tag.empty)
            readCellContent(kept);
        if (kept)
            content.set(*position, cellOf(type));
    }

    // The text of <v> and of an inline <is> of a cell that is kept, up to </c>.
    void readCellContent(bool kept) {
        // The usual cell, <v>value</v></c>, is taken without the general scan.
        static constexpr std::string_view valueStart = "<v>";
        static constexpr std::string_view valueEnd = "</v></c>";
        const std::string_view rest = scan.rest();
        if (rest.starts_with(valueStart)) {
            std::size_t end = valueStart.size();
            while (end < rest.size() && rest[end] != '<') // a short value: no call to memchr
                ++end;
            if (rest.substr(end).starts_with(valueEnd)) {
                if (kept)
                    appendXmlText(rest.substr(valueStart.size(), end - valueStart.size()), value);
                scan.moveTo(scan.position() + end + valueEnd.size());
                return;
            }
        }
        XmlTag tag;
        while (scan.next(tag)) {
            if (tag.closing) {
                if (tag.name == "c")
                    return;
            } else if (!kept || tag.empty) {
                continue;
            } else if (tag.name == "v") {
                scan.appendText(value);
            } else if (tag.name == "is") {
                appendStringItem(scan, "is", inlineText);
            }
        }
    }

    ports::WorkbookCell cellOf(std::string_view type) {
        ports::WorkbookCell cell;
        if (type == "s") {
            std::size_t index = 0;
            const auto [stop, error] =
                std::from_chars(value.data(), value.data() + value.size(), index);
            if (error == std::errc() && stop == value.data() + value.size() && !value.empty())
                cell.text = strings.at(index);
        } else if (type == "inlineStr") {
            cell.text = QString::fromUtf8(inlineText);
        } else {
            cell.text = QString::fromUtf8(value);
            if (type.empty() || type == "n")
                cell.number = numberOf(value);
        }
        return cell;
    }

    XmlScan& scan;
    SharedStrings& strings;
    const int lastRow;
    const ports::WorkbookColumns columns;
    Place place;
    std::string value;
    std::string inlineText;
};

} // namespace

std::optional<ports::WorkbookContent> readSheetCells(std::string_view xml, SharedStrings& strings,
                                                     int lastRow, ports::WorkbookColumns columns) {
    XmlScan scan(xml);
    XmlTag tag;
    while (scan.next(tag)) {
        if (tag.closing || tag.name != "sheetData")
            continue;
        ports::WorkbookContent content;
        if (tag.empty)
            return content;
        SheetReader reader(scan, strings, lastRow, columns);
        if (!reader.readRows(content))
            return std::nullopt;
        return content;
    }
    return std::nullopt;
}

} // namespace kx::platform
