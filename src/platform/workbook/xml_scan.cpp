#include "platform/workbook/xml_scan.h"

#include <charconv>
#include <cstring>

namespace kx::platform {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view localName(std::string_view name) {
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void appendUtf8(std::string& into, char32_t c) {
    if (c < 0x80) {
        into += static_cast<char>(c);
    } else if (c < 0x800) {
        into += static_cast<char>(0xc0 | (c >> 6));
        into += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        into += static_cast<char>(0xe0 | (c >> 12));
        into += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        into += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        into += static_cast<char>(0xf0 | (c >> 18));
        into += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        into += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        into += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// The character an entity body ("amp", "#1078", "#x416") stands for, or 0.
char32_t entity(std::string_view body) {
    if (body == "amp")
        return U'&';
    if (body == "lt")
        return U'<';
    if (body == "gt")
        return U'>';
    if (body == "quot")
        return U'"';
    if (body == "apos")
        return U'\'';
    if (body.size() < 2 || body[0] != '#')
        return 0;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    const bool valid = error == std::errc() && end == digits.data() + digits.size() && code > 0 &&
                       code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
    return valid ? static_cast<char32_t>(code) : 0;
}

// Where the construct opened at open ends (just past its closing text), or npos.
std::size_t pastClosing(std::string_view xml, std::size_t open, std::string_view closing) {
    const auto found = xml.find(closing, open);
    return found == std::string_view::npos ? found : found + closing.size();
}

// The '>' that ends a tag whose attributes start at from: the first one not
// inside a quoted value; npos when there is none.
std::size_t tagEnd(std::string_view xml, std::size_t from) {
    for (std::size_t p = from; p < xml.size(); ++p) {
        const char c = xml[p];
        if (c == '>')
            return p;
        if (c == '"' || c == '\'') {
            p = xml.find(c, p + 1);
            if (p == std::string_view::npos)
                break;
        }
    }
    return std::string_view::npos;
}

} // namespace

void appendDecoded(std::string& into, std::string_view raw) {
    while (!raw.empty()) {
        const auto amp = raw.find('&');
        into.append(raw.substr(0, amp));
        if (amp == std::string_view::npos)
            return;
        const auto semicolon = raw.find(';', amp);
        const char32_t c = semicolon == std::string_view::npos
                               ? 0
                               : entity(raw.substr(amp + 1, semicolon - amp - 1));
        if (c == 0) {
            into += '&';
            raw.remove_prefix(amp + 1);
            continue;
        }
        appendUtf8(into, c);
        raw.remove_prefix(semicolon + 1);
    }
}

XmlScan::Item XmlScan::next() {
    while (at < xml.size()) {
        const std::size_t open = xml.find('<', at);
        if (open != at) {
            const std::size_t end = open == std::string_view::npos ? xml.size() : open;
            text = xml.substr(at, end - at);
            literal = false;
            at = end;
            return Item::Text;
        }
        const std::string_view rest = xml.substr(open);
        if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = pastClosing(xml, open + 9, "]]>");
            if (end == std::string_view::npos)
                return stop();
            text = xml.substr(open + 9, end - 3 - (open + 9));
            literal = true;
            at = end;
            return Item::Text;
        }
        if (rest.starts_with("<!--") || rest.starts_with("<?") || rest.starts_with("<!")) {
            const std::string_view closing =
                rest.starts_with("<!--") ? "-->" : (rest[1] == '?' ? "?>" : ">");
            at = pastClosing(xml, open + 2, closing);
            if (at == std::string_view::npos)
                return stop();
            continue;
        }
        return tag(open);
    }
    at = xml.size();
    return Item::Done;
}

XmlScan::Item XmlScan::stop() {
    at = xml.size();
    malformed_ = true;
    return Item::Done;
}

// A start or end tag opened at open; the end of a tag is its first '>' that
// is not inside a quoted attribute value.
XmlScan::Item XmlScan::tag(std::size_t open) {
    const bool end = open + 1 < xml.size() && xml[open + 1] == '/';
    std::size_t p = open + (end ? 2 : 1);
    std::size_t nameStart = p;
    for (; p < xml.size(); ++p) {
        const char c = xml[p];
        if (c == ':')
            nameStart = p + 1; // the prefix goes
        else if (isSpace(c) || c == '>' || c == '/')
            break;
    }
    name_ = xml.substr(nameStart, p - nameStart);
    const std::size_t attributesStart = p;
    p = tagEnd(xml, p);
    if (p >= xml.size() || name_.empty())
        return stop();
    selfClosing_ = !end && xml[p - 1] == '/';
    attributes = xml.substr(attributesStart, p - attributesStart - (selfClosing_ ? 1 : 0));
    at = p + 1;
    return end ? Item::End : Item::Start;
}

bool XmlScan::nextAttribute(std::string_view& rest, std::string_view& key,
                            std::string_view& value) {
    const auto equals = rest.find('=');
    if (equals == std::string_view::npos)
        return false;
    key = rest.substr(0, equals);
    while (!key.empty() && isSpace(key.front()))
        key.remove_prefix(1);
    while (!key.empty() && isSpace(key.back()))
        key.remove_suffix(1);
    auto quote = equals + 1;
    while (quote < rest.size() && isSpace(rest[quote]))
        ++quote;
    if (quote >= rest.size() || (rest[quote] != '"' && rest[quote] != '\''))
        return false;
    const auto close = rest.find(rest[quote], quote + 1);
    if (close == std::string_view::npos)
        return false;
    value = rest.substr(quote + 1, close - quote - 1);
    rest.remove_prefix(close + 1);
    key = key.starts_with("xmlns") ? std::string_view() : localName(key);
    return true;
}

std::string_view XmlScan::attribute(std::string_view wanted) const {
    std::string_view found;
    eachAttribute([&](std::string_view key, std::string_view value) {
        if (key == wanted)
            found = value;
        return key != wanted;
    });
    return found;
}

void XmlScan::appendText(std::string& into) const {
    if (literal)
        into.append(text);
    else
        appendDecoded(into, text);
}

} // namespace kx::platform
