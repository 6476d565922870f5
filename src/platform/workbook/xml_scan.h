#pragma once
// A forward scan over the XML of a workbook part: one tag after another, and
// the text of the element just opened with its entities, character references
// and CDATA decoded. No tree is built and nothing but decoded text is copied.
// It never reads outside the text it is given and every call moves forward, so
// any bytes take time in proportion to their length.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kx::platform {

struct XmlTag {
    std::string_view name;       // the local name: a prefix such as "x:" is dropped
    std::string_view attributes; // as written, between the name and the end of the tag
    bool closing = false;        // </name>
    bool empty = false;          // <name/>
};

class XmlScan {
public:
    explicit XmlScan(std::string_view xml, std::size_t from = 0) : xml(xml), at(from) {}

    // The next start, end or empty-element tag. Text, comments, processing
    // instructions, declarations and CDATA on the way are passed over. False
    // at the end of the text or at markup that does not close.
    [[nodiscard]] bool next(XmlTag& tag);

    // Appends the character data from here to the next tag, decoded to UTF-8
    // (comments and processing instructions inside it are left out); the
    // tag itself is left for next().
    void appendText(std::string& out);

    // Where the scan is: just after the last tag next() gave.
    [[nodiscard]] std::size_t position() const { return at; }
    // The text after that.
    [[nodiscard]] std::string_view rest() const { return xml.substr(at); }
    // Goes on from a place further on, found by the caller.
    void moveTo(std::size_t position) { at = std::max(at, std::min(position, xml.size())); }

private:
    [[nodiscard]] bool skipPast(std::string_view end);
    // Passes a comment, CDATA, processing instruction or declaration whose
    // '<' was just passed.
    [[nodiscard]] bool skipMarkup();

    std::string_view xml;
    std::size_t at;
};

// Appends character data as XML reads it: entity and character references
// decoded, line ends (CR LF or a lone CR) made LF.
void appendXmlText(std::string_view raw, std::string& out);

// The attributes of a tag one after another, with their raw values (entities
// are not decoded); the first that is not name="value" or name='value' ends them.
class XmlAttributes {
public:
    explicit XmlAttributes(std::string_view text) : text(text) {}
    [[nodiscard]] bool next(std::string_view& name, std::string_view& value);

private:
    std::string_view text;
    std::size_t at = 0;
};

// The raw value of an attribute in XmlTag::attributes (its entities are not
// decoded), or nothing when the attribute is not there.
[[nodiscard]] std::optional<std::string_view> xmlAttribute(std::string_view attributes,
                                                           std::string_view name);

} // namespace kx::platform
