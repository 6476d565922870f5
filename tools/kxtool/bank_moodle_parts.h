#pragma once
// Pieces of Moodle XML questions: texts with their format and files, and the
// answers of each question type.
#include "bank_build.h"
#include "bank_text_block.h"

#include <QVarLengthArray>
#include <bit>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <type_traits>

namespace kx::kxtool {

struct MoodleText {
    QString text;
    BankPicture picture; // the first picture the text shows, with its bytes
    bool final = false;  // the text is already as writableText makes it
};

// Whether a node or an attribute is there, read from the handle itself (one
// pointer, null when empty) instead of a call into the library for each.
template <typename Handle> inline bool isThere(const Handle& handle) {
    static_assert(sizeof(Handle) == sizeof(const void*) && std::is_trivially_copyable_v<Handle>);
    return std::bit_cast<const void*>(handle) != nullptr;
}

// Whether a name the parser gives is `name`, compared in place.
inline bool isNamed(const char* given, std::string_view name) {
    for (const char c : name)
        if (*given++ != c)
            return false;
    return *given == '\0';
}

// What a text element (<questiontext>, <answer>, <subquestion>) holds, found
// in one walk over its attributes and one over its children: the first of
// each name, as pugi::xml_node::attribute and child find it.
struct MoodleParts {
    pugi::xml_node node;
    pugi::xml_attribute format, fraction;
    pugi::xml_node text, feedback, answer;
};
MoodleParts moodleParts(const pugi::xml_node& node);

// The children of a <question> the readers take, found in one walk over
// them: the first of each single field (as pugi::xml_node::child finds it),
// and every <answer> and <subquestion> in order.
struct QuestionChildren {
    pugi::xml_node name, text, feedback, single, usecase, grade;
    QVarLengthArray<pugi::xml_node, 16> answers, subquestions;
};
QuestionChildren questionChildren(const pugi::xml_node& question);

// The text of an element: its PCDATA and CDATA children, after the PCDATA the
// element holds as its value when it was parsed with parse_embed_pcdata.
QString xmlText(const pugi::xml_node& node);
// The text of an element when it is one piece (or none), without a copy;
// nothing when it has several pieces or other children.
std::optional<std::string_view> xmlPiece(const pugi::xml_node& node);
// A text element (<questiontext>, <answer>, <subquestion>): plain text from
// its <text> in its format, and its first picture from its <file> elements.
// A text already final is written into texts.
MoodleText moodleText(const MoodleParts& parts, QStringList& lost, TextBlock& texts);
inline MoodleText moodleText(const pugi::xml_node& node, QStringList& lost, TextBlock& texts) {
    return moodleText(moodleParts(node), lost, texts);
}
// The text of an element as it stands (as xmlText gives it); final is
// cleared when writableText would change it.
QString plainText(const pugi::xml_node& node, bool& final, TextBlock& texts);
// Whether a feedback element has any text.
bool hasFeedback(const pugi::xml_node& node);
// The <file> elements of node by name, decoded from base64.
QList<BankPicture> moodleFiles(const pugi::xml_node& node);

// False when the question cannot become a task (the reason in lost). final
// is cleared unless every text read is already as writableText makes it.
bool readMoodleAnswers(const char* type, const pugi::xml_node& question,
                       const QuestionChildren& children, const BankReadOptions& options,
                       BankQuestion& q, QStringList& lost, bool& final, TextBlock& texts);

} // namespace kx::kxtool
