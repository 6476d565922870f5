#include "bank_moodle_split.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace kx::kxtool {
namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool startsWith(const char* p, const char* end, std::string_view what) {
    return std::size_t(end - p) >= what.size() && std::memcmp(p, what.data(), what.size()) == 0;
}

// The first `what` at or after p, or nullptr.
const char* find(const char* p, const char* end, std::string_view what) {
    const std::string_view rest(p, std::size_t(end - p));
    const std::size_t at = rest.find(what);
    return at == std::string_view::npos ? nullptr : p + at;
}

// Past blanks and comments; false at a comment with no end.
bool skipBlanks(const char*& p, const char* end) {
    for (;;) {
        while (p < end && isXmlSpace(*p))
            ++p;
        if (!startsWith(p, end, "<!--"))
            return true;
        const char* close = find(p + 4, end, "-->");
        if (!close)
            return false;
        p = close + 3;
    }
}

bool isUtf8Name(std::string_view name) {
    constexpr std::string_view utf8 = "utf-8";
    if (name.size() != utf8.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((name[i] | (name[i] >= 'A' && name[i] <= 'Z' ? 0x20 : 0)) != utf8[i])
            return false;
    return true;
}

// Past a byte order mark and an XML declaration that names no encoding but
// UTF-8 (the parser would read another one otherwise).
bool skipDeclaration(const char*& p, const char* end) {
    if (startsWith(p, end, "\xEF\xBB\xBF"))
        p += 3;
    if (!startsWith(p, end, "<?"))
        return true;
    if (!startsWith(p, end, "<?xml") || p + 5 >= end || !isXmlSpace(p[5]))
        return false;
    const char* close = find(p, end, "?>");
    if (!close)
        return false;
    const std::string_view declaration(p, std::size_t(close - p));
    if (const std::size_t at = declaration.find("encoding"); at != std::string_view::npos) {
        const std::size_t open = declaration.find_first_of("\"'", at);
        if (open == std::string_view::npos)
            return false;
        const std::size_t shut = declaration.find(declaration[open], open + 1);
        if (shut == std::string_view::npos ||
            !isUtf8Name(declaration.substr(open + 1, shut - open - 1)))
            return false;
    }
    p = close + 2;
    return true;
}

constexpr std::string_view questionOpen = "<question", questionClose = "</question>";
constexpr std::ptrdiff_t runBytes = 16 * 1024;

// Past the </question> that closes the question starting at p, or nullptr
// when p starts no question. The first end tag is taken: one inside a
// comment, CDATA or a nested question leaves a piece that fails to parse or
// holds more than questions, and the whole file is then parsed at once.
const char* questionEnd(const char* p, const char* end) {
    if (!startsWith(p, end, questionOpen) || p + questionOpen.size() >= end)
        return nullptr;
    const char after = p[questionOpen.size()];
    if (!isXmlSpace(after) && after != '>')
        return nullptr;
    static const std::boyer_moore_horspool_searcher closing(questionClose.begin(),
                                                            questionClose.end());
    const char* shut = std::search(p, end, closing);
    return shut == end ? nullptr : shut + questionClose.size();
}

} // namespace

bool forEachMoodleQuestion(QByteArrayView bytes,
                           const std::function<void(const pugi::xml_node&)>& read) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    if (!skipDeclaration(p, end) || !skipBlanks(p, end) || !startsWith(p, end, "<quiz>"))
        return false;
    p += 6;
    pugi::xml_document doc;
    for (;;) {
        if (!skipBlanks(p, end))
            return false;
        if (startsWith(p, end, "</quiz>")) {
            p += 7;
            return skipBlanks(p, end) && p == end;
        }
        // A run of whole questions, parsed together: small enough to stay in
        // cache while it is read, large enough that parsing a piece costs
        // little more than parsing the file at once.
        const char* first = p;
        const char* last = nullptr;
        do {
            last = questionEnd(p, end);
            if (!last)
                return false;
            p = last;
            if (!skipBlanks(p, end))
                return false;
        } while (p - first < runBytes && startsWith(p, end, "<question"));
        if (!doc.load_buffer(first, std::size_t(last - first), pugi::parse_default,
                             pugi::encoding_utf8))
            return false;
        // Anything but questions side by side: the cut was not where it
        // seemed (or the file holds more than questions).
        for (const pugi::xml_node& node : doc.children())
            if (node.type() != pugi::node_element || std::strcmp(node.name(), "question") != 0)
                return false;
        for (const pugi::xml_node& question : doc.children())
            read(question);
    }
}

} // namespace kx::kxtool
