#include "bank_final_text.h"

#include "bank_chars.h"
#include "bank_text.h"

#include <cstring>
#include <iterator>

namespace kx::kxtool {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What the entity pattern of htmlToText takes between "&" and ";": "#" and
// 1 to 7 digits, "#x" and 1 to 6 hex digits, or a name of 2 to 10 letters
// and digits that starts with a letter.
bool isEntityName(std::string_view name) {
    const auto all = [](std::string_view s, bool (*is)(char)) {
        for (const char c : s)
            if (!is(c))
                return false;
        return true;
    };
    if (name.starts_with("#x") || name.starts_with("#X"))
        return name.size() >= 3 && name.size() <= 8 && all(name.substr(2), isHexDigit);
    if (name.starts_with('#'))
        return name.size() >= 2 && name.size() <= 8 && all(name.substr(1), isAsciiDigit);
    return name.size() >= 2 && name.size() <= 10 && isAsciiLetter(name[0]) &&
           all(name, [](char c) { return isAsciiLetter(c) || isAsciiDigit(c); });
}

// Writes characters into a buffer as simplified text in the code page, and
// says when one cannot be written that way.
class FinalWriter {
public:
    FinalWriter(char16_t* buffer, TextForm form) : begin(buffer), out(buffer), form(form) {}

    // False when the text must take the general way.
    [[nodiscard]] inline bool put(char32_t c) {
        if (c > 0xFFFF || c == 0xAD)
            return false;
        const unsigned flag = flags[c];
        if (flag & (Blank | OtherSpace)) {
            if (form == TextForm::Plain && (flag & OtherSpace || out == begin || blankPending))
                return false;
            blankPending = out != begin;
            return true;
        }
        if (flag & NotWritable)
            return false;
        if (blankPending)
            *out++ = u' ';
        blankPending = false;
        *out++ = char16_t(c);
        return true;
    }
    // A blank between blocks, as a tag leaves it.
    void blank() { blankPending = out != begin; }
    // The run of characters from p that are written as they are (printable
    // ASCII and basic Cyrillic letters), with the blanks between them when `withBlanks` (an HTML
    // text, where a blank only marks a gap), in a loop of its own that keeps
    // its place in a register; returns where the run ends (p when there is
    // none).
    template <bool withBlanks> const char* putKeptRun(const char* p, const char* end);
    // A blank at the end is dropped; a Plain text cannot have one.
    [[nodiscard]] bool finish() const { return !(form == TextForm::Plain && blankPending); }
    qsizetype size() const { return out - begin; }

private:
    const unsigned char* flags = bankCharFlags();
    char16_t* begin;
    char16_t* out;
    TextForm form;
    bool blankPending = false;
};

// One UTF-8 character at p (p < end); 0 for a sequence QString::fromUtf8
// would not take as it stands (it becomes U+FFFD there, a character the code
// page lacks, so the general way handles it).
char32_t nextCharacter(const char*& p, const char* end) {
    const auto lead = static_cast<unsigned char>(*p);
    const auto cont = [&](int i) {
        return p + i < end && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80
                   ? char32_t(static_cast<unsigned char>(p[i]) & 0x3F)
                   : char32_t(0xFFFFFFFF);
    };
    if (lead < 0x80) {
        ++p;
        return lead;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
        const char32_t c1 = cont(1);
        if (c1 > 0x3F)
            return 0;
        p += 2;
        return (char32_t(lead & 0x1F) << 6) | c1;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        const char32_t c1 = cont(1), c2 = cont(2);
        if (c1 > 0x3F || c2 > 0x3F)
            return 0;
        const char32_t c = (char32_t(lead & 0x0F) << 12) | (c1 << 6) | c2;
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
            return 0;
        p += 3;
        return c;
    }
    return 0; // four bytes (outside the basic plane) or not UTF-8
}

// ASCII bytes written as they are in any text: printable, and neither
// markup ("<", "&") nor "@".
struct KeptAscii {
    bool kept[256] = {};
    constexpr KeptAscii() {
        for (int b = 0x21; b < 0x7F; ++b)
            kept[b] = b != '<' && b != '&' && b != '@';
    }
};
constexpr KeptAscii keptAscii;

// The basic Cyrillic letters by their two UTF-8 bytes read as one number,
// counted from D0 90: А to п are D0 90 to D0 BF (U+0410 to U+043F), р to я
// are D1 80 to D1 8F (U+0440 to U+044F); zero for every other pair between.
struct CyrillicPairs {
    static constexpr unsigned first = 0xD090;
    char16_t letter[0xD190 - first] = {};
    constexpr CyrillicPairs() {
        for (unsigned i = 0; i < 0x30; ++i)
            letter[i] = char16_t(0x410 + i);
        for (unsigned i = 0; i < 0x10; ++i)
            letter[0xD180 - first + i] = char16_t(0x440 + i);
    }
};
constexpr CyrillicPairs cyrillicPairs;

// The kept characters: printable ASCII and basic Cyrillic letters, which
// every text writes as they are. А to п are D0 90 to D0 BF, р to я are D1 80
// to D1 8F in UTF-8: U+0410 to U+044F.
template <bool withBlanks> const char* FinalWriter::putKeptRun(const char* p, const char* end) {
    char16_t* at = out;
    // A pending blank is written ahead of the next character and taken back
    // when the run ends on it, so that no character has to ask for it.
    bool blankAhead = blankPending;
    if (blankAhead)
        *at++ = u' ';
    // An ASCII byte at p written; false when it ends the run.
    const auto ascii = [&](unsigned char lead) {
        if (withBlanks && lead == ' ') {
            if (!blankAhead && at != begin) {
                *at++ = u' ';
                blankAhead = true;
            }
            ++p;
            return true;
        }
        if (!keptAscii.kept[lead])
            return false;
        *at++ = char16_t(lead);
        ++p;
        blankAhead = false;
        return true;
    };
    // Up to the last byte, a second byte is always there to read: a letter
    // takes both at once with no check of the end between them.
    const char* last = end - 1;
    while (p < last) {
        const auto lead = static_cast<unsigned char>(*p);
        if (lead < 0x80) {
            if (!ascii(lead))
                break;
            continue;
        }
        // Both bytes at once, looked up: no branch between the two halves of
        // the alphabet, which alternate unpredictably in a text.
        const unsigned pair = (unsigned(lead) << 8) | static_cast<unsigned char>(p[1]);
        const unsigned from = pair - cyrillicPairs.first;
        const char16_t letter =
            from < std::size(cyrillicPairs.letter) ? cyrillicPairs.letter[from] : 0;
        if (letter == 0)
            break;
        *at++ = letter;
        p += 2;
        blankAhead = false;
    }
    // The last byte alone can only be ASCII.
    if (p == last && static_cast<unsigned char>(*p) < 0x80)
        ascii(static_cast<unsigned char>(*p));
    if (blankAhead)
        --at;
    blankPending = blankAhead;
    out = at;
    return p;
}

// The character at p written and passed; false when the text must take the
// general way. ASCII and two-byte characters (Cyrillic) go the short way.
inline bool copyCharacter(const char*& p, const char* end, FinalWriter& writer) {
    const auto lead = static_cast<unsigned char>(*p);
    if (lead < 0x80) {
        ++p;
        return writer.put(lead);
    }
    if (lead >= 0xC2 && lead < 0xE0 && p + 1 < end &&
        (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) {
        const char32_t c = (char32_t(lead & 0x1F) << 6) | (static_cast<unsigned char>(p[1]) & 0x3F);
        p += 2;
        return writer.put(c);
    }
    const char32_t c = nextCharacter(p, end);
    return c && writer.put(c);
}

// Reads an HTML text in one pass. A tag or an entity that the general way
// reads otherwise than a single pass can (a picture, an entity broken by a
// tag) ends the pass with false.
class HtmlPass {
public:
    HtmlPass(std::string_view text, FinalWriter& writer, QStringList& lost)
        : p(text.data()), end(text.data() + text.size()), writer(writer), lost(lost) {}

    [[nodiscard]] bool run() {
        while (p < end) {
            // Most of a text: printable ASCII, blanks and Cyrillic letters.
            if (const char* run = writer.putKeptRun<true>(p, end); run != p) {
                p = run;
                continue;
            }
            if (*p == ' ') {
                writer.blank();
                ++p;
                continue;
            }
            if (*p == '<' && tagsLeft) {
                const char* close = static_cast<const char*>(std::memchr(p + 1, '>', end - p - 1));
                if (!close) {
                    tagsLeft = false; // the rest is text, "<" and all
                    continue;
                }
                if (!tag(std::string_view(p + 1, close - p - 1)))
                    return false;
                p = close + 1;
            } else if (*p == '&') {
                if (!entity())
                    return false;
            } else if (!copyCharacter(p, end, writer)) {
                return false;
            }
        }
        return true;
    }

private:
    bool tag(std::string_view inside) {
        if (inside.starts_with('!'))
            return true;
        const bool closing = inside.starts_with('/');
        std::size_t i = closing ? 1 : 0;
        while (i < inside.size() &&
               (inside[i] == ' ' || inside[i] == '\t' || inside[i] == '\n' || inside[i] == '\r'))
            ++i;
        if (i < inside.size() && (inside[i] == '\v' || inside[i] == '\f'))
            return false; // white space the tag pattern may read otherwise
        std::size_t nameEnd = i;
        if (nameEnd < inside.size() && isAsciiLetter(inside[nameEnd]))
            while (nameEnd < inside.size() &&
                   (isAsciiLetter(inside[nameEnd]) || isAsciiDigit(inside[nameEnd])))
                ++nameEnd;
        char lower[16];
        const std::size_t length = nameEnd - i;
        std::string_view name;
        QString longName;
        if (length < sizeof lower) {
            for (std::size_t k = 0; k < length; ++k)
                lower[k] = char(inside[i + k] | (isAsciiLetter(inside[i + k]) ? 0x20 : 0));
            name = std::string_view(lower, length);
        } else {
            longName = QString::fromLatin1(inside.substr(i, length)).toLower();
        }
        if (name == "img")
            return false; // pictures are read the general way
        const bool layout = isLayoutTag(name);
        if (length > 0 && !layout)
            noteLoss(lost, QStringLiteral("HTML formatting (<%1>)")
                               .arg(longName.isEmpty() ? QString::fromLatin1(name) : longName));
        if (inside.find("style=") != std::string_view::npos)
            noteLoss(lost, QStringLiteral("HTML formatting (style)"));
        if (name == "li") {
            writer.blank();
            if (!closing) {
                if (!writer.put(U'•'))
                    return false;
                writer.blank();
            }
        } else if (layout && name != "span") {
            writer.blank();
        }
        return true;
    }

    // At "&": what the entity pattern of htmlToText matches, decoded; an
    // ampersand that starts no entity is a character of its own.
    bool entity() {
        const char* name = p + 1;
        const char* stop = name;
        while (stop < end && stop - name < 12 &&
               (isAsciiLetter(*stop) || isAsciiDigit(*stop) || *stop == '#'))
            ++stop;
        // A tag where the entity could go on: the general way removes it
        // first and may read the pieces on both sides as one entity.
        if (stop < end && *stop == '<' && tagsLeft)
            return false;
        if (stop == end || *stop != ';' || !isEntityName(std::string_view(name, stop - name))) {
            ++p;
            return writer.put(U'&');
        }
        const QString decoded = htmlEntity(QString::fromLatin1(name, stop - name));
        if (decoded.isEmpty()) {
            for (const char* c = p; c <= stop; ++c)
                if (!writer.put(char32_t(*c)))
                    return false;
        } else {
            for (const QChar c : decoded)
                if (!writer.put(c.unicode()))
                    return false;
        }
        p = stop + 1;
        return true;
    }

    const char* p;
    const char* end;
    FinalWriter& writer;
    QStringList& lost;
    bool tagsLeft = true;
};

bool plainPass(std::string_view text, FinalWriter& writer) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (const char* run = writer.putKeptRun<false>(p, end); run != p)
            p = run;
        else if (!copyCharacter(p, end, writer))
            return false;
    }
    return true;
}

// Writes the final text into out (room for utf8.size() characters) and
// gives its length; nothing when the text needs the general way, with lost
// as it was.
std::optional<qsizetype> writeFinal(std::string_view utf8, TextForm form, QStringList& lost,
                                    char16_t* out) {
    FinalWriter writer(out, form);
    const qsizetype lossesBefore = lost.size();
    bool done = false;
    if (form == TextForm::Plain) {
        done = plainPass(utf8, writer);
    } else {
        HtmlPass pass(utf8, writer, lost);
        done = pass.run();
    }
    if (!done || !writer.finish()) {
        lost.resize(lossesBefore);
        return std::nullopt;
    }
    return writer.size();
}

} // namespace

std::optional<QString> finalText(std::string_view utf8, TextForm form, QStringList& lost) {
    if (utf8.empty())
        return QString();
    // Never longer than the bytes: a character takes at least one byte, and
    // each blank stands for at least one byte of space or markup before it.
    QString text(qsizetype(utf8.size()), Qt::Uninitialized);
    const auto size = writeFinal(utf8, form, lost, reinterpret_cast<char16_t*>(text.data()));
    if (!size)
        return std::nullopt;
    text.truncate(*size);
    return text;
}

std::optional<QString> finalText(std::string_view utf8, TextForm form, QStringList& lost,
                                 TextBlock& texts) {
    if (utf8.empty())
        return QString();
    char16_t* room = texts.room(qsizetype(utf8.size()));
    if (!room)
        return finalText(utf8, form, lost);
    const auto size = writeFinal(utf8, form, lost, room);
    if (!size)
        return std::nullopt;
    return texts.take(*size);
}

} // namespace kx::kxtool
