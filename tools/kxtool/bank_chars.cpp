/*
 * Answers what the bank text functions ask about single characters and HTML names. Its three parts
 * are a flag table over the basic plane, decoding of numeric and named entities, and a check of
 * layout tag names. The flag table and the entity map are function-local statics, so each is built
 * on first call and then shared by every caller. The table is derived from one decode of all 256
 * bytes through the Windows-1251 codec, so it judges writability the same way writableInCodePage
 * does.
 */
#include "bank_chars.h"

#include "core/text/codec.h"

#include <QHash>
#include <array>
#include <vector>

namespace kx::kxtool {
namespace {

const QHash<QString, QString>& namedEntities() {
    static const QHash<QString, QString> entities = {
        {"nbsp", "\u00A0"}, {"amp", "&"},        {"lt", "<"},       {"gt", ">"},
        {"quot", "\""},     {"apos", "'"},       {"laquo", u8"«"},  {"raquo", u8"»"},
        {"mdash", u8"—"},   {"ndash", u8"–"},    {"hellip", u8"…"}, {"copy", u8"©"},
        {"reg", u8"®"},     {"trade", u8"™"},    {"deg", u8"°"},    {"plusmn", u8"±"},
        {"times", u8"×"},   {"divide", u8"÷"},   {"middot", u8"·"}, {"bull", u8"•"},
        {"lsquo", u8"‘"},   {"rsquo", u8"’"},    {"ldquo", u8"“"},  {"rdquo", u8"”"},
        {"sbquo", u8"‚"},   {"bdquo", u8"„"},    {"minus", u8"−"},  {"le", u8"≤"},
        {"ge", u8"≥"},      {"ne", u8"≠"},       {"euro", u8"€"},   {"sect", u8"§"},
        {"para", u8"¶"},    {"shy", u8"\u00AD"}, {"sup2", u8"²"},   {"sup3", u8"³"},
        {"frac12", u8"½"},  {"micro", u8"µ"},    {"larr", u8"←"},   {"rarr", u8"→"}};
    return entities;
}

constexpr std::array<std::string_view, 13> layoutTags = {
    "p", "br", "div", "ul", "ol", "li", "span", "html", "body", "head", "meta", "hr", "img"};

} // namespace

// The whole text is compared after the round trip, so a single character that comes back different
// anywhere makes the result false.
bool writableInCodePage(const QString& s) {
    return text::fromCp1251(text::toCp1251(s)) == s;
}

const unsigned char* bankCharFlags() {
    static const std::vector<unsigned char> table = [] {
        // A single-byte code page: a character survives the way there and
        // back exactly when one of the 256 bytes reads as it.
        QByteArray everyByte(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            everyByte[b] = static_cast<char>(b);
        // Marks each character some byte decodes to; every other character of the plane stays
        // false and so gets NotWritable below.
        std::vector<bool> readable(0x10000);
        for (const QChar c : text::fromCp1251(everyByte))
            readable[c.unicode()] = true;
        std::vector<unsigned char> t(0x10000);
        for (char32_t u = 0; u < 0x10000; ++u) {
            const QChar c{char16_t(u)};
            // Surrogate halves never count as writable on their own, and "@" is marked NotWritable
            // even though it is readable. Flags combine: "<" gives Markup (4), a blank gives Blank
            // (8), and a tab gives OtherSpace (2).
            const bool surrogate = u >= 0xD800 && u <= 0xDFFF;
            const bool kept = !surrogate && c != u'@' && readable[u];
            t[u] = static_cast<unsigned char>(
                (kept ? 0 : NotWritable) | (c.isSpace() && c != u' ' ? OtherSpace : 0) |
                (c == u'<' || c == u'&' ? Markup : 0) | (c == u' ' ? Blank : 0));
        }
        return t;
    }();
    return table.data();
}

QString htmlEntity(const QString& name) {
    if (name.startsWith(u'#')) {
        bool ok = false;
        // "#x41" is read as hex 0x41 and "#160" as decimal 160; the "x" may be either case.
        const uint code = name.at(1).toLower() == u'x' ? name.mid(2).toUInt(&ok, 16)
                                                       : name.mid(1).toUInt(&ok, 10);
        // Zero, surrogate codes, codes above 0x10FFFF and numbers that fail to parse all give an
        // empty string, as unknown names do.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        return {};
    }
    // A name missing from the map gives an empty string through QHash::value.
    return namedEntities().value(name);
}

bool isLayoutTag(std::string_view tag) {
    for (const std::string_view layout : layoutTags)
        if (tag == layout)
            return true;
    return false;
}

// The comparison is case-sensitive, so a caller must pass a lowercase name for "P" to match "p".
bool isLayoutTag(QStringView tag) {
    for (const std::string_view layout : layoutTags)
        if (tag == QLatin1StringView(layout.data(), qsizetype(layout.size())))
            return true;
    return false;
}

} // namespace kx::kxtool
