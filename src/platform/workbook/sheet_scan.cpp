/*
 * Reads a worksheet's XML into cells keyed by row and column, and the shared-strings XML into
 * texts that cells of type "s" refer to by index. readSheet walks the scan item by item, tracking
 * whether it is inside sheetData and a row, and hands each wanted cell to CellScan, which reads on
 * up to that cell's end. SharedStrings keeps all texts in one byte buffer with end offsets and
 * turns one into a QString only when it is first asked for. Cells past lastRow or the column limit
 * are dropped, and a malformed scan yields no content at all.
 */
#include "platform/workbook/sheet_scan.h"

#include "platform/workbook/workbook_readers.h"
#include "platform/workbook/xml_scan.h"

#include <charconv>

namespace kx::platform {
namespace {

using Item = XmlScan::Item;

// "C12" -> row 12, column 2; false for anything else.
bool cellPosition(std::string_view reference, int& row, int& column) {
    // Up to three capital letters are read as base 26 with A as 1, so "AB7" gives 28, which is
    // column 27, and row 7; a lowercase or fourth letter makes the final check fail.
    std::size_t p = 0;
    int letters = 0;
    for (; p < reference.size() && p < 3 && reference[p] >= 'A' && reference[p] <= 'Z'; ++p)
        letters = letters * 26 + (reference[p] - 'A' + 1);
    column = letters - 1;
    row = 0;
    for (; p < reference.size() && reference[p] >= '0' && reference[p] <= '9'; ++p) {
        row = row * 10 + (reference[p] - '0');
        // Rows beyond 1048576 are refused, which also keeps the sum from overflowing an int.
        if (row > 1048576)
            return false;
    }
    return p == reference.size() && column >= 0 && row >= 1;
}

// A number as a workbook writes it, blanks around it allowed.
std::optional<double> numberOf(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // from_chars takes a leading minus but not a plus, so the plus is stripped here; an empty or
    // partly numeric text gives no number.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// The texts of <t> elements in the element just opened, up to its end:
// its own and those of its runs, not those of phonetic hints.
void collectStrings(XmlScan& scan, std::string_view element, std::string& into) {
    bool inText = false;
    int hints = 0;
    for (Item item = scan.next(); item != Item::Done; item = scan.next()) {
        if (item == Item::Text) {
            if (inText && hints == 0)
                scan.appendText(into);
        } else if (scan.name() == element && item == Item::End) {
            return;
        } else if (scan.name() == "t") {
            // An end tag or a self-closing t turns text collection off.
            inText = item == Item::Start && !scan.selfClosing();
        } else if (scan.name() == "rPh" && !scan.selfClosing()) {
            // Counts the nesting of phonetic runs, so text inside any of them is skipped.
            hints += item == Item::Start ? 1 : -1;
        }
    }
}

struct CellScan {
    XmlScan& scan;
    SharedStrings& strings;
    std::string value;

    // The cell opened just now (its type given), read up to its end.
    ports::WorkbookCell read(std::string_view type) {
        value.clear();
        if (!scan.selfClosing())
            readContent();
        ports::WorkbookCell cell;
        // For a shared string the value is an index; a malformed or out-of-range index leaves the
        // cell's text empty.
        if (type == "s") {
            std::size_t index = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), index);
            if (error == std::errc() && end == value.data() + value.size())
                cell.text = strings.at(index);
            return cell;
        }
        cell.text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        // Only untyped or "n" cells get a number; cells of other types keep only their text.
        if (type.empty() || type == "n")
            cell.number = numberOf(value);
        return cell;
    }

    void readContent() {
        for (Item item = scan.next(); item != Item::Done; item = scan.next()) {
            if (item == Item::End && scan.name() == "c")
                return;
            if (item != Item::Start || scan.selfClosing())
                continue;
            // Inline strings are collected the same way as shared ones, into value.
            if (scan.name() == "v")
                collectValue();
            else if (scan.name() == "is")
                collectStrings(scan, "is", value);
        }
    }

    void collectValue() {
        for (Item item = scan.next(); item != Item::Done; item = scan.next()) {
            if (item == Item::Text)
                scan.appendText(value);
            else if (item == Item::End && scan.name() == "v")
                return;
        }
    }
};

} // namespace

SharedStrings::SharedStrings(std::string_view xml) {
    XmlScan scan(xml);
    for (Item item = scan.next(); item != Item::Done; item = scan.next()) {
        if (item != Item::Start || scan.name() != "si")
            continue;
        if (!scan.selfClosing())
            collectStrings(scan, "si", characters);
        // This end is pushed even for an empty or self-closing si, so indices keep matching the
        // order of the si elements.
        ends.push_back(characters.size());
    }
    texts.resize(ends.size());
    made.resize(ends.size());
}

QString SharedStrings::at(std::size_t index) {
    if (index >= ends.size())
        return QString();
    if (!made[index]) {
        // Each text runs from the previous end to its own: ends 3 and 7 give bytes 3 to 6 for
        // index 1.
        const std::size_t begin = index == 0 ? 0 : ends[index - 1];
        texts[index] = QString::fromUtf8(characters.data() + begin,
                                         static_cast<qsizetype>(ends[index] - begin));
        made[index] = true;
    }
    return texts[index];
}

std::optional<ports::WorkbookContent> readSheet(std::string_view xml, SharedStrings& strings,
                                                int lastRow) {
    ports::WorkbookContent content;
    XmlScan scan(xml);
    CellScan cells{scan, strings, {}};
    int depth = 0; // 1 in sheetData, 2 in one of its rows
    for (Item item = scan.next(); item != Item::Done; item = scan.next()) {
        if (item == Item::Text)
            continue;
        const std::string_view name = scan.name();
        if (item == Item::End) {
            if ((depth == 2 && name == "row") || (depth == 1 && name == "sheetData"))
                --depth;
            continue;
        }
        if ((depth == 0 && name == "sheetData") || (depth == 1 && name == "row")) {
            // A self-closing sheetData or row opens nothing, so the depth stays as it was.
            depth += scan.selfClosing() ? 0 : 1;
            continue;
        }
        if (depth != 2 || name != "c")
            continue;
        std::string_view reference, type;
        scan.eachAttribute([&](std::string_view key, std::string_view value) {
            if (key == "r")
                reference = value;
            else if (key == "t")
                type = value;
            return true;
        });
        int row = 0, column = 0;
        // A cell without a valid r attribute is skipped, since its position comes only from that
        // reference.
        if (!cellPosition(reference, row, column) || row > lastRow || column >= maxWorkbookColumns)
            continue; // its content is passed over as the scan goes on
        // Cells come in order, so each goes in at the end; a repeated one
        // replaces the earlier.
        content.cells.insert_or_assign(content.cells.end(), std::pair{row, column},
                                       cells.read(type));
    }
    // Malformed XML discards the whole sheet, even the cells already read.
    if (scan.malformed())
        return std::nullopt;
    return content;
}

} // namespace kx::platform
