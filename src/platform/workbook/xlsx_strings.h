#pragma once
// The strings of an .xlsx sheet: shared ones (xl/sharedStrings.xml) and
// inline ones in a cell. A string item holds its text in one <t>, or in the
// <t> of each of its formatted runs; phonetic hints (<rPh>) are not its text.
#include "platform/workbook/xml_scan.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx::platform {

// Appends the text of the string item whose start tag the scan has just
// passed, and leaves the scan after the item's end tag `end`.
void appendStringItem(XmlScan& scan, std::string_view end, std::string& out);

// The shared strings by index. Only where each item starts is found at first;
// an item's text is made when a cell asks for it. Most items are asked for
// once: an item's text is kept for the cells after only when it is asked for
// a second time, so a text asked for once is not shared with a copy here.
class SharedStrings {
public:
    // The XML must outlive this object; no XML at all means no strings.
    explicit SharedStrings(std::string_view xml);
    SharedStrings(std::string&&) = delete; // a temporary would not outlive it

    [[nodiscard]] std::size_t size() const { return items.size(); }
    // The item's text; empty for an index that is not there.
    [[nodiscard]] QString at(std::size_t index);

private:
    static constexpr std::uint32_t emptyItem = UINT32_MAX;
    static constexpr std::uint32_t notPlain = UINT32_MAX;

    // Where an item is: the text of the usual <si><t>text</t></si> and its
    // size, or just after the <si> of any other (size notPlain); emptyItem
    // for <si/>.
    struct Item {
        std::uint32_t start;
        std::uint32_t plainSize;
    };

    static constexpr std::uint8_t askedOnce = 1;
    static constexpr std::uint8_t askedAgain = 2;

    [[nodiscard]] QString textOf(Item item);

    std::string_view xml;
    std::vector<Item> items;
    std::vector<std::uint8_t> timesAsked; // 0, askedOnce or askedAgain
    std::vector<QString> kept;            // by index, once any item is asked for again
    std::string utf8;
};

} // namespace kx::platform
