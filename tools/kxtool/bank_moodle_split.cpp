#include "bank_moodle_split.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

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

// As a whole file is parsed, but the first PCDATA of an element is kept as
// its value (read by xmlText and xmlPiece): a node fewer for most texts.
constexpr unsigned runOptions =
    pugi::parse_default | pugi::parse_doctype | pugi::parse_embed_pcdata;

constexpr std::string_view questionOpen = "<question", questionClose = "</question>";
constexpr std::size_t runBytes = 128 * 1024;

bool startsQuestion(const char* p, const char* end) {
    if (!startsWith(p, end, questionOpen) || p + questionOpen.size() >= end)
        return false;
    const char after = p[questionOpen.size()];
    return isXmlSpace(after) || after == '>';
}

// Past the end of a run of questions starting at first: past the first
// "</question>" that ends runBytes or more after first, or past the last one
// when the rest is shorter; nullptr when there is none. Only one search per
// run: the questions inside a run are told apart by the parser, and a cut
// that is not between two questions (an end tag inside CDATA, a comment or a
// nested question) leaves a run that fails to parse or holds more than
// questions, and the whole file is then parsed at once.
const char* runEnd(const char* first, const char* end) {
    const std::string_view rest(first, std::size_t(end - first));
    std::size_t at = std::string_view::npos;
    if (rest.size() > runBytes) {
        static const std::boyer_moore_horspool_searcher closing(questionClose.begin(),
                                                                questionClose.end());
        const char* shut = std::search(first + runBytes, end, closing);
        if (shut != end)
            at = std::size_t(shut - first);
    }
    if (at == std::string_view::npos)
        at = rest.rfind(questionClose);
    return at == std::string_view::npos ? nullptr : first + at + questionClose.size();
}

// Whether a node of a parsed run is a question. Text between questions is
// dropped by the parser, as the reader of a whole file ignores it inside
// <quiz>; a document type, which the parser takes only outside an element, is
// kept as a node so that it counts against the run.
bool isQuestion(const pugi::xml_node& node) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), "question") == 0;
}

} // namespace

bool forEachMoodleQuestion(QByteArrayView bytes,
                           const std::function<void(const pugi::xml_node&)>& read) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    if (!skipDeclaration(p, end) || !skipBlanks(p, end) || !startsWith(p, end, "<quiz>"))
        return false;
    p += 6;
    // Each run is copied here and parsed in place: one buffer for the whole
    // file instead of a copy per run that the parser allocates and frees.
    // The document, which points into it, goes first.
    std::vector<char> run;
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
        if (!startsQuestion(p, end))
            return false;
        const char* last = runEnd(p, end);
        if (!last)
            return false;
        run.assign(p, last);
        if (!doc.load_buffer_inplace(run.data(), run.size(), runOptions, pugi::encoding_utf8))
            return false;
        // Each is handed on once it is known to be a question: what was
        // handed on is thrown away when a later node is not.
        for (const pugi::xml_node& node : doc.children()) {
            if (!isQuestion(node))
                return false;
            read(node);
        }
        p = last;
    }
}

} // namespace kx::kxtool
