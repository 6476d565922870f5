/*
 * Decodes XML character data and walks tags for the workbook readers. XmlScan::next finds the next
 * tag from the current position and leaves the position just after it, passing text, comments,
 * CDATA, processing instructions and declarations on the way. appendText decodes the text that
 * follows and stops on the next '<' so that next() reads that tag. XmlAttributes splits a tag's
 * attribute text into name and value pairs, and xmlAttribute finds one of them by name.
 */
#include "platform/workbook/xml_scan.h"

#include <charconv>
#include <cstring>

namespace kx::platform {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Standard UTF-8: one to four bytes by code point range. For example, U+00E9 gives 0xC3 0xA9.
// entity() never passes a surrogate or a code above 0x10FFFF.
void appendUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character an entity or character reference (without & and ;) stands
// for, or nothing for one XML does not define.
std::optional<char32_t> entity(std::string_view name) {
    if (name == "lt")
        return U'<';
    if (name == "gt")
        return U'>';
    if (name == "amp")
        return U'&';
    if (name == "quot")
        return U'"';
    if (name == "apos")
        return U'\'';
    if (name.size() < 2 || name[0] != '#')
        return std::nullopt;
    // Only a lowercase x marks hex, so "#x41" and "#65" both give 'A'. Empty digits, trailing
    // characters, zero, values past 0x10FFFF and surrogates are refused.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return static_cast<char32_t>(code);
}

} // namespace

void appendXmlText(std::string_view text, std::string& out) {
    if (text.empty())
        return;
    // With no '&' and no CR, the text is already decoded and is copied whole.
    if (std::memchr(text.data(), '&', text.size()) == nullptr &&
        std::memchr(text.data(), '\r', text.size()) == nullptr) {
        out.append(text);
        return;
    }
    std::size_t from = 0;
    while (from < text.size()) {
        // When nothing special is left, special is npos and the substr takes the rest of the text.
        const std::size_t special = text.find_first_of("&\r", from);
        out.append(text.substr(from, special - from));
        if (special == std::string_view::npos)
            return;
        if (text[special] == '\r') {
            out += '\n';
            // A CR followed by LF is consumed as one line end, and a lone CR also becomes LF.
            from = special + (special + 1 < text.size() && text[special + 1] == '\n' ? 2 : 1);
            continue;
        }
        const std::size_t semicolon = text.find(';', special);
        const auto code = semicolon == std::string_view::npos
                              ? std::nullopt
                              : entity(text.substr(special + 1, semicolon - special - 1));
        // An unknown or unterminated reference keeps its '&' as a literal and resumes right after
        // it, so "a&b;c" stays "a&b;c", while "&lt;" becomes '<'.
        if (!code) {
            out += '&';
            from = special + 1;
            continue;
        }
        appendUtf8(*code, out);
        from = semicolon + 1;
    }
}

namespace {} // namespace

bool XmlScan::skipPast(std::string_view end) {
    const std::size_t found = xml.find(end, at);
    // When end is missing, the scan moves to the end of the text, so a later call finds nothing.
    at = found == std::string_view::npos ? xml.size() : found + end.size();
    return found != std::string_view::npos;
}

// The rest starts just after '<'. CDATA and comments are matched before the generic '>' because
// they may hold a '>' of their own.
bool XmlScan::skipMarkup() {
    const std::string_view rest = xml.substr(at);
    if (rest.starts_with("!--"))
        return skipPast("-->");
    if (rest.starts_with("![CDATA["))
        return skipPast("]]>");
    if (rest.starts_with('?'))
        return skipPast("?>");
    return skipPast(">"); // a declaration such as <!DOCTYPE ...>
}

bool XmlScan::next(XmlTag& tag) {
    const char* const begin = xml.data();
    const char* const end = begin + xml.size();
    while (at < xml.size()) {
        // Tags mostly follow one another with no text between.
        const auto* open =
            begin[at] == '<'
                ? begin + at
                : static_cast<const char*>(std::memchr(begin + at, '<', xml.size() - at));
        // A '<' on the last byte cannot start a tag.
        if (open == nullptr || open + 1 == end)
            break;
        at = static_cast<std::size_t>(open + 1 - begin);
        if (open[1] == '!' || open[1] == '?') {
            if (!skipMarkup())
                return false;
            continue;
        }
        tag.closing = open[1] == '/';
        const char* p = open + (tag.closing ? 2 : 1);
        const char* nameStart = p;
        // Each ':' moves the name start past it, so "</x:row>" gives the closing name "row".
        while (p < end && !isBlank(*p) && *p != '/' && *p != '>') {
            if (*p == ':') // a namespace prefix
                nameStart = p + 1;
            ++p;
        }
        tag.name = std::string_view(nameStart, static_cast<std::size_t>(p - nameStart));
        const char* const attributesStart = p;
        // Quotes are tracked so that a '>' inside an attribute value does not end the tag. A tag
        // with no '>' ends the scan.
        char quote = 0;
        for (; p < end; ++p) {
            if (quote != 0) {
                if (*p == quote)
                    quote = 0;
            } else if (*p == '"' || *p == '\'') {
                quote = *p;
            } else if (*p == '>') {
                break;
            }
        }
        if (p == end)
            break;
        // For <c r="A1"/> the attributes are ` r="A1"`, with the '/' dropped. For <br/> they are
        // empty.
        tag.empty = p > attributesStart && p[-1] == '/';
        tag.attributes = std::string_view(
            attributesStart, static_cast<std::size_t>(p - attributesStart) - (tag.empty ? 1 : 0));
        at = static_cast<std::size_t>(p + 1 - begin);
        return true;
    }
    at = xml.size();
    return false;
}

// CDATA is appended as written, while comments and processing instructions are skipped and the
// text goes on. At any other '<', the position stays on it. An unterminated CDATA or comment ends
// the text.
void XmlScan::appendText(std::string& out) {
    while (at < xml.size()) {
        const std::size_t open = xml.find('<', at);
        appendXmlText(xml.substr(at, open - at), out);
        if (open == std::string_view::npos) {
            at = xml.size();
            return;
        }
        at = open;
        const std::string_view rest = xml.substr(at);
        if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = rest.find("]]>");
            if (end == std::string_view::npos) {
                at = xml.size();
                return;
            }
            // 9 and 3 are the lengths of "<![CDATA[" and "]]>".
            out.append(rest.substr(9, end - 9));
            at += end + 3;
        } else if (rest.starts_with("<!--")) {
            (void)skipPast("-->");
        } else if (rest.starts_with("<?")) {
            (void)skipPast("?>");
        } else {
            return;
        }
    }
}

bool XmlAttributes::next(std::string_view& name, std::string_view& value) {
    // Plain loops: a tag's attributes are a few short pieces.
    const char* const end = text.data() + text.size();
    const char* p = text.data() + at;
    // The position goes to the end first, so any malformed pair ends all later calls. Only a
    // complete pair moves it to just after the closing quote. For ` r="A1" t='s'`, the calls give
    // (r, A1), then (t, s), then false.
    at = text.size();
    while (p < end && isBlank(*p))
        ++p;
    const char* const nameStart = p;
    while (p < end && *p != '=' && !isBlank(*p))
        ++p;
    name = std::string_view(nameStart, static_cast<std::size_t>(p - nameStart));
    while (p < end && isBlank(*p))
        ++p;
    if (p == end || *p != '=')
        return false;
    ++p;
    while (p < end && isBlank(*p))
        ++p;
    if (p == end || (*p != '"' && *p != '\''))
        return false;
    const char quote = *p++;
    const char* const valueStart = p;
    while (p < end && *p != quote)
        ++p;
    if (p == end)
        return false;
    value = std::string_view(valueStart, static_cast<std::size_t>(p - valueStart));
    at = static_cast<std::size_t>(p + 1 - text.data());
    return true;
}

std::optional<std::string_view> xmlAttribute(std::string_view attributes, std::string_view name) {
    XmlAttributes all(attributes);
    std::string_view key, value;
    // With a repeated name, the first one wins.
    while (all.next(key, value))
        if (key == name)
            return value;
    return std::nullopt;
}

} // namespace kx::platform
