#include "platform/workbook/xlsx_sheet.h"

#include "platform/workbook/utf8_text.h"
#include "platform/workbook/workbook_readers.h"

#include <algorithm>
#include <array>
#include <bit>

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
    if (column == 0 || i == reference.size() || reference[i] < '1' || reference[i] > '9')
        return std::nullopt;
    int row = 0;
    for (; i < reference.size(); ++i) {
        const char digit = reference[i];
        if (digit < '0' || digit > '9')
            return std::nullopt;
        row = row * 10 + (digit - '0');
        if (row > maxSheetRow)
            return std::nullopt;
    }
    return std::pair{row, column - 1};
}

std::optional<int> rowNumber(std::string_view text) {
    int row = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    if (error != std::errc() || stop != text.data() + text.size() || row < 1 || row > maxSheetRow)
        return std::nullopt;
    return row;
}

// A shared string's index: decimal digits only; a number too large to be
// an index is taken as one past any there are.
std::optional<std::size_t> stringIndex(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    constexpr std::size_t beyondAny = std::size_t{1} << 40;
    std::size_t index = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        index = std::min(index * 10 + static_cast<std::size_t>(digit - '0'), beyondAny);
    }
    return index;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where a start or empty-element tag written plainly ends.
struct PlainTagEnd {
    std::size_t after = 0; // just after its '>'
    bool empty = false;    // it ended with "/>"
};

// The attributes of a tag whose name ends at `at` in `text`, when they are
// written plainly: name="value" or name='value' with blanks around, up to '>'
// or "/>". `seen` is given each pair. Nothing for a tag written in any other
// way: the general scan reads that one, and reads a plain one the same.
template <typename Seen>
std::optional<PlainTagEnd> plainAttributes(std::string_view text, std::size_t at, Seen&& seen) {
    const char* p = text.data() + at;
    const char* const end = text.data() + text.size();
    for (;;) {
        while (p < end && isBlank(*p))
            ++p;
        if (p == end)
            return std::nullopt;
        if (*p == '>' || (*p == '/' && p + 1 < end && p[1] == '>')) {
            const bool empty = *p == '/';
            return PlainTagEnd{static_cast<std::size_t>(p - text.data()) + (empty ? 2 : 1), empty};
        }
        const char* const nameStart = p;
        while (p < end && *p != '=' && !isBlank(*p) && *p != '>' && *p != '/' && *p != '"' &&
               *p != '\'' && *p != '<')
            ++p;
        if (p == nameStart || p + 1 >= end || *p != '=' || (p[1] != '"' && p[1] != '\''))
            return std::nullopt;
        const std::string_view name(nameStart, static_cast<std::size_t>(p - nameStart));
        const char quote = p[1];
        p += 2;
        const char* const valueStart = p;
        while (p < end && *p != quote)
            ++p;
        if (p == end)
            return std::nullopt;
        seen(name, std::string_view(valueStart, static_cast<std::size_t>(p - valueStart)));
        ++p;
    }
}

// Whether `rest` opens the tag `name` (not one whose name only starts so).
bool opens(std::string_view rest, std::string_view name) {
    if (rest.size() <= name.size() + 1 || rest[0] != '<')
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) // a short name: no call to memcmp
        if (rest[i + 1] != name[i])
            return false;
    const char after = rest[name.size() + 1];
    return isBlank(after) || after == '>' || after == '/';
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
        for (;;) {
            if (readPlainTag(content))
                continue;
            if (!scan.next(tag))
                return false;
            if (tag.closing) {
                if (tag.name == "sheetData")
                    return true;
            } else if (tag.name == "row") {
                startRow(xmlAttribute(tag.attributes, "r"));
            } else if (tag.name == "c") {
                std::optional<std::string_view> r;
                std::string_view type;
                XmlAttributes attributes(tag.attributes);
                std::string_view name, text;
                while (attributes.next(name, text))
                    noteCellAttribute(name, text, r, type);
                readCell(r, type, tag.empty, content);
            }
        }
    }

private:
    static void noteCellAttribute(std::string_view name, std::string_view text,
                                  std::optional<std::string_view>& r, std::string_view& type) {
        if (name == "r")
            r = text;
        else if (name == "t")
            type = text;
    }

    // The tags a sheet is mostly made of, <row ...>, </row> and <c ...>,
    // when they are written plainly; false, with the scan where it was, for
    // anything else.
    bool readPlainTag(ports::WorkbookContent& content) {
        std::string_view rest = scan.rest();
        std::size_t blanks = 0;
        while (blanks < rest.size() && isBlank(rest[blanks]))
            ++blanks;
        rest.remove_prefix(blanks);
        if (opens(rest, "c")) {
            std::optional<std::string_view> r;
            std::string_view type;
            const auto end =
                plainAttributes(rest, 2, [&](std::string_view name, std::string_view text) {
                    noteCellAttribute(name, text, r, type);
                });
            if (!end)
                return false;
            scan.moveTo(scan.position() + blanks + end->after);
            readCell(r, type, end->empty, content);
            return true;
        }
        static constexpr std::string_view rowEnd = "</row>";
        if (rest.starts_with(rowEnd)) {
            scan.moveTo(scan.position() + blanks + rowEnd.size());
            return true;
        }
        if (opens(rest, "row")) {
            std::optional<std::string_view> r;
            const auto end =
                plainAttributes(rest, 4, [&](std::string_view name, std::string_view text) {
                    if (name == "r" && !r) // the first, as xmlAttribute takes it
                        r = text;
                });
            if (!end)
                return false;
            scan.moveTo(scan.position() + blanks + end->after);
            startRow(r);
            return true;
        }
        return false;
    }

    void startRow(std::optional<std::string_view> r) {
        place.row = r ? rowNumber(*r).value_or(-1) : (place.row < 0 ? -1 : place.row + 1);
        place.column = -1;
    }

    void readCell(std::optional<std::string_view> r, std::string_view type, bool empty,
                  ports::WorkbookContent& content) {
        const auto position =
            r ? cellPosition(*r)
              : (place.row > 0 ? std::optional(std::pair{place.row, place.column + 1})
                               : std::nullopt);
        // A cell whose place is unknown leaves the next one's unknown too.
        place.row = position ? position->first : place.row;
        place.column = position ? position->second : maxSheetColumn;
        const bool kept = position && place.row <= lastRow && place.column < maxWorkbookColumns &&
                          (columns & ports::workbookColumn(place.column)) != 0;
        value = std::string_view();
        inlineText.clear();
        if (!empty)
            readCellContent(kept);
        if (kept)
            content.set(*position, cellOf(type));
    }

    // The text of <v> and of an inline <is> of a cell that is kept, up to </c>.
    void readCellContent(bool kept) {
        // The usual cell, <v>value</v></c>, is taken without the general scan,
        // and its value where it is written when it needs no decoding.
        static constexpr std::string_view valueStart = "<v>";
        static constexpr std::string_view valueEnd = "</v></c>";
        const std::string_view rest = scan.rest();
        if (rest.starts_with(valueStart)) {
            std::size_t end = valueStart.size();
            bool plain = true;
            for (; end < rest.size() && rest[end] != '<'; ++end) // short: no call to memchr
                plain = plain && rest[end] != '&' && rest[end] != '\r';
            if (rest.substr(end).starts_with(valueEnd)) {
                const std::string_view raw =
                    rest.substr(valueStart.size(), end - valueStart.size());
                if (kept && plain) {
                    value = raw;
                } else if (kept) {
                    decoded.clear();
                    appendXmlText(raw, decoded);
                    value = decoded;
                }
                scan.moveTo(scan.position() + end + valueEnd.size());
                return;
            }
        }
        decoded.clear();
        XmlTag tag;
        while (scan.next(tag)) {
            if (tag.closing) {
                if (tag.name == "c")
                    break;
            } else if (!kept || tag.empty) {
                continue;
            } else if (tag.name == "v") {
                scan.appendText(decoded);
            } else if (tag.name == "is") {
                appendStringItem(scan, "is", inlineText);
            }
        }
        value = decoded;
    }

    ports::WorkbookCell cellOf(std::string_view type) {
        ports::WorkbookCell cell;
        if (type == "s") {
            if (const auto index = stringIndex(value))
                cell.text = strings.at(*index);
        } else if (type == "inlineStr") {
            cell.text = qStringOfUtf8(inlineText);
        } else if (type.empty() || type == "n") {
            const NumberCell& number = numberCell(value);
            cell.text = number.text;
            cell.number = number.number;
        } else {
            cell.text = qStringOfUtf8(value);
        }
        return cell;
    }

    // Numbers repeat down the columns of a protocol (0.5, 1, 0): the last
    // few read are kept, so each such value is decoded and parsed once and
    // its cells share one text.
    struct NumberCell {
        std::string raw;
        QString text;
        std::optional<double> number;
    };
    static constexpr std::size_t keptNumberLength = 32;

    const NumberCell& numberCell(std::string_view raw) {
        if (raw.size() <= keptNumberLength)
            for (const NumberCell& recent : recentNumbers)
                if (recent.raw == raw && !recent.text.isNull())
                    return recent;
        NumberCell& made = recentNumbers[nextRecentNumber];
        nextRecentNumber = (nextRecentNumber + 1) % recentNumbers.size();
        made.raw.assign(raw.substr(0, keptNumberLength + 1));
        made.text = qStringOfUtf8(raw);
        made.number = numberOf(raw);
        return made;
    }

    XmlScan& scan;
    SharedStrings& strings;
    const int lastRow;
    const ports::WorkbookColumns columns;
    Place place;
    std::string_view value; // the kept cell's value: in the part, or in `decoded`
    std::string decoded;
    std::string inlineText;
    std::array<NumberCell, 4> recentNumbers;
    std::size_t nextRecentNumber = 0;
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
        // Room for the cells at once: no more than the places asked for, nor
        // than the rest of the part could hold at some bytes each.
        constexpr std::size_t bytesPerCell = 32;
        constexpr std::size_t mostReserved = 1 << 16;
        const auto places =
            static_cast<std::size_t>(std::max(lastRow, 0)) *
            static_cast<std::size_t>(std::popcount(columns & ports::allWorkbookColumns));
        content.cells.reserve(std::min({places, scan.rest().size() / bytesPerCell, mostReserved}));
        SheetReader reader(scan, strings, lastRow, columns);
        if (!reader.readRows(content))
            return std::nullopt;
        return content;
    }
    return std::nullopt;
}

} // namespace kx::platform
