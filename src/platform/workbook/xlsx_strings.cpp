#include "platform/workbook/xlsx_strings.h"

#include "platform/workbook/utf8_text.h"
#include "platform/workbook/workbook_readers.h"

#include <cstring>

namespace kx::platform {
namespace {

constexpr std::string_view plainItemEnd = "</t></si>";

// The text of the usual item, <si><t>text</t></si>, found without the
// general scan; nothing for any other form.
std::optional<std::string_view> plainItemText(std::string_view item) {
    static constexpr std::string_view plain = "<t>";
    static constexpr std::string_view kept = "<t xml:space=\"preserve\">";
    const std::size_t start = item.starts_with(plain)  ? plain.size()
                              : item.starts_with(kept) ? kept.size()
                                                       : 0;
    if (start == 0)
        return std::nullopt;
    const std::size_t end = item.find('<', start);
    if (end == std::string_view::npos || !item.substr(end).starts_with(plainItemEnd))
        return std::nullopt;
    return item.substr(start, end - start);
}

// Whether character data needs decoding before it is text.
bool hasReferenceOrCr(std::string_view raw) {
    return std::memchr(raw.data(), '&', raw.size()) != nullptr ||
           std::memchr(raw.data(), '\r', raw.size()) != nullptr;
}

} // namespace

void appendStringItem(XmlScan& scan, std::string_view end, std::string& out) {
    int phonetic = 0;
    XmlTag tag;
    while (scan.next(tag)) {
        if (tag.closing) {
            if (tag.name == end)
                return;
            if (tag.name == "rPh" && phonetic > 0)
                --phonetic;
        } else if (!tag.empty) {
            if (tag.name == "rPh")
                ++phonetic;
            else if (tag.name == "t" && phonetic == 0)
                scan.appendText(out);
        }
    }
}

SharedStrings::SharedStrings(std::string_view xml) : xml(xml) {
    XmlScan scan(xml);
    XmlTag tag;
    static_assert(maxWorkbookPartBytes < emptyItem, "offsets into a part fit in 32 bits");
    for (;;) {
        // Items mostly follow one another as <si> with nothing between.
        static constexpr std::string_view itemStart = "<si>";
        if (scan.rest().starts_with(itemStart)) {
            scan.moveTo(scan.position() + itemStart.size());
        } else if (!scan.next(tag)) {
            break;
        } else if (tag.closing || tag.name != "si") {
            continue;
        } else if (tag.empty) {
            items.push_back({emptyItem, 0});
            continue;
        }
        // The usual item is passed over whole and its text kept in place;
        // any other is walked tag by tag, now and when it is asked for.
        if (const auto text = plainItemText(xml.substr(scan.position()))) {
            const auto start = static_cast<std::size_t>(text->data() - xml.data());
            items.push_back(
                {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(text->size())});
            scan.moveTo(start + text->size() + plainItemEnd.size());
        } else {
            items.push_back({static_cast<std::uint32_t>(scan.position()), notPlain});
        }
    }
    timesAsked.resize(items.size());
}

QString SharedStrings::at(std::size_t index) {
    if (index >= items.size() || items[index].start == emptyItem)
        return QString();
    std::uint8_t& asked = timesAsked[index];
    if (asked == askedAgain)
        return kept[index];
    QString text = textOf(items[index]);
    if (asked == 0) {
        asked = askedOnce;
        return text;
    }
    asked = askedAgain;
    if (kept.empty())
        kept.resize(items.size());
    kept[index] = text;
    return text;
}

QString SharedStrings::textOf(Item item) {
    if (item.plainSize != notPlain) {
        const std::string_view plain = xml.substr(item.start, item.plainSize);
        if (!hasReferenceOrCr(plain))
            return qStringOfUtf8(plain); // the usual item: its bytes are its text
        utf8.clear();
        appendXmlText(plain, utf8);
    } else {
        utf8.clear();
        XmlScan scan(xml, item.start);
        appendStringItem(scan, "si", utf8);
    }
    return qStringOfUtf8(utf8);
}

} // namespace kx::platform
