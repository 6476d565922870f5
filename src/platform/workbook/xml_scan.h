#pragma once
// A forward-only pass over the tags and texts of a workbook's XML part, with
// no tree built: the sheet and its strings are read in one streaming pass, so
// reading back a protocol costs little more than unzipping it. It knows the
// XML a workbook holds: elements, attributes, texts with their entities,
// CDATA, comments and declarations (skipped). A namespace prefix is dropped
// from a name. Malformed input ends the scan; it never reads past the bytes.
#include <string>
#include <string_view>

namespace kx::platform {

class XmlScan {
public:
    enum class Item { Start, End, Text, Done };

    explicit XmlScan(std::string_view xml) : xml(xml) {}
    // The next tag or text; Done at the end or at the first malformed tag.
    Item next();
    // The element's name without its prefix (Start and End).
    [[nodiscard]] std::string_view name() const { return name_; }
    // A Start tag that closes itself ("<c r=\"A1\"/>").
    [[nodiscard]] bool selfClosing() const { return selfClosing_; }
    // An attribute of the Start tag by its name without prefix, entities
    // still in it; empty when missing.
    [[nodiscard]] std::string_view attribute(std::string_view wanted) const;
    // Calls each(name without prefix, raw value) for the Start tag's
    // attributes in order until it returns false.
    template <typename Each> void eachAttribute(Each each) const {
        std::string_view rest = attributes, key, value;
        while (nextAttribute(rest, key, value) && each(key, value)) {
        }
    }
    // The scan stopped at a malformed tag or an unclosed construct.
    [[nodiscard]] bool malformed() const { return malformed_; }
    // Appends the Text's characters, entities replaced, as UTF-8.
    void appendText(std::string& into) const;

private:
    Item tag(std::size_t open);
    Item stop();
    static bool nextAttribute(std::string_view& rest, std::string_view& key,
                              std::string_view& value);
    std::string_view xml;
    std::size_t at = 0;
    std::string_view name_;
    std::string_view attributes;
    std::string_view text;
    bool literal = false; // CDATA: no entities in it
    bool selfClosing_ = false;
    bool malformed_ = false;
};

// Appends raw with its entities (&amp; &#1078; ...) replaced; an unknown or
// broken entity stays as written.
void appendDecoded(std::string& into, std::string_view raw);

} // namespace kx::platform
