/*
 * Writes a JSON object straight into the caller's QByteArray. Each writer reserves worst-case
 * room, writes through a raw pointer, and then records where it stopped with wrote(). Every
 * field() writes its key through key(), which puts a comma before all but the first key, and then
 * its value through string(), number() or literal(). close() adds the brace and cuts off the
 * reserved bytes that were not used.
 */
#include "core/results/json_record.h"

#include <QChar>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kx::results {
namespace {

// The most bytes one UTF-16 unit can take: "\u00XX", or 3 for a BMP
// character (a surrogate pair's 4 bytes come from two units).
constexpr qsizetype maxBytesPerUnit = 6;

char* escaped(char* p, char16_t c) {
    static constexpr char hex[] = "0123456789abcdef";
    *p++ = '\\';
    switch (c) {
    case u'"':
    case u'\\':
        *p++ = static_cast<char>(c);
        return p;
    case u'\n':
        *p++ = 'n';
        return p;
    case u'\r':
        *p++ = 'r';
        return p;
    case u'\t':
        *p++ = 't';
        return p;
    default:
        break;
    }
    const char code[] = {'u', '0', '0', hex[c >> 4], hex[c & 15]};
    return std::copy(code, code + sizeof code, p);
}

// Encodes one code point in 1 to 4 UTF-8 bytes; for example U+00E9 takes the two-byte branch and
// gives C3 A9.
char* utf8(char* p, char32_t c) {
    if (c < 0x80) {
        *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xc0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        *p++ = static_cast<char>(0xe0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        *p++ = static_cast<char>(0x80 | (c & 0x3f));
    } else {
        *p++ = static_cast<char>(0xf0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        *p++ = static_cast<char>(0x80 | (c & 0x3f));
    }
    return p;
}

// Only codes below 0x20, the quote and the backslash are escaped; everything else goes out as
// UTF-8.
char* character(char* p, char32_t c) {
    if (c < 0x20 || c == U'"' || c == U'\\')
        return escaped(p, static_cast<char16_t>(c));
    return utf8(p, c);
}

} // namespace

// Writing starts after any bytes already in into, so the object is appended to them.
JsonRecord::JsonRecord(QByteArray& into) : out(into), used(into.size()) {
    *room(1) = '{';
    ++used;
}

// The pointer returned points into out, and the next call may reallocate, so each writer fills one
// reservation before asking for another.
char* JsonRecord::room(qsizetype bytes) {
    // Growing keeps the capacity; the bytes beyond used are cut at close.
    if (out.size() < used + bytes)
        out.resize(used + bytes);
    return out.data() + used;
}

void JsonRecord::wrote(const char* end) {
    used = end - out.constData();
}

void JsonRecord::close() {
    *room(1) = '}';
    out.resize(used + 1);
}

void JsonRecord::key(const char* name) {
    const auto length = static_cast<qsizetype>(std::strlen(name));
    // Four extra bytes: the comma, two quotes and the colon.
    char* p = room(length + 4);
    if (!first)
        *p++ = ',';
    first = false;
    *p++ = '"';
    p = std::copy(name, name + length, p);
    *p++ = '"';
    *p++ = ':';
    wrote(p);
}

// UTF-16 to UTF-8 in one pass; a lone surrogate (not text) becomes U+FFFD.
void JsonRecord::string(QStringView text) {
    // Six bytes per UTF-16 unit covers the longest escape, and two more cover the quotes; a
    // surrogate pair uses only 4 of its 12.
    char* p = room(text.size() * maxBytesPerUnit + 2);
    *p++ = '"';
    const char16_t* c = text.utf16();
    const char16_t* const end = c + text.size();
    for (; c < end; ++c) {
        if (!QChar::isSurrogate(*c)) {
            p = character(p, *c);
        } else if (QChar::isHighSurrogate(*c) && c + 1 < end && QChar::isLowSurrogate(c[1])) {
            p = utf8(p, QChar::surrogateToUcs4(c[0], c[1]));
            ++c;
        } else {
            p = utf8(p, 0xfffd);
        }
    }
    *p++ = '"';
    wrote(p);
}

template <typename Number> void JsonRecord::number(Number value) {
    // 32 bytes is more than the 24 characters of the longest shortest-form double and more than
    // any 64-bit integer, so to_chars never runs out of room.
    constexpr qsizetype longest = 32;
    char* p = room(longest);
    wrote(std::to_chars(p, p + longest, value).ptr);
}

void JsonRecord::literal(std::string_view text) {
    wrote(std::copy(text.begin(), text.end(), room(static_cast<qsizetype>(text.size()))));
}

void JsonRecord::field(const char* name, QStringView value) {
    key(name);
    string(value);
}

void JsonRecord::field(const char* name, QLatin1StringView value) {
    key(name);
    char* p = room(value.size() * maxBytesPerUnit + 2);
    *p++ = '"';
    for (const char c : value)
        p = character(p, static_cast<unsigned char>(c));
    *p++ = '"';
    wrote(p);
}

void JsonRecord::field(const char* name, qint64 value) {
    key(name);
    number(value);
}

void JsonRecord::field(const char* name, double value) {
    key(name);
    if (std::isfinite(value))
        number(value);
    else
        literal("null"); // JSON has no infinities
}

void JsonRecord::field(const char* name, bool value) {
    key(name);
    literal(value ? "true" : "false");
}

void JsonRecord::field(const char* name, std::span<const int> values) {
    key(name);
    literal("[");
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            literal(",");
        number(values[i]);
    }
    literal("]");
}

void JsonRecord::field(const char* name, const QStringList& values) {
    key(name);
    literal("[");
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            literal(",");
        string(values[i]);
    }
    literal("]");
}

} // namespace kx::results
