#pragma once
// Pieces of Moodle XML questions: texts with their format and files, and the
// answers of each question type.
#include "bank_build.h"

#include <pugixml.hpp>

namespace kx::kxtool {

struct MoodleText {
    QString text;
    BankPicture picture; // the first picture the text shows, with its bytes
};

// The text of an element: its PCDATA and CDATA children.
QString xmlText(const pugi::xml_node& node);
// A text element (<questiontext>, <answer>, <subquestion>): plain text from
// its <text> in its format, and its first picture from its <file> elements.
MoodleText moodleText(const pugi::xml_node& node, QStringList& lost);
// The plain text of a feedback element, empty when there is none.
QString moodleFeedback(const pugi::xml_node& node);
// The <file> elements of node by name, decoded from base64.
QList<BankPicture> moodleFiles(const pugi::xml_node& node);

// False when the question cannot become a task (the reason in lost).
bool readMoodleAnswers(const char* type, const pugi::xml_node& question,
                       const BankReadOptions& options, BankQuestion& q, QStringList& lost);

} // namespace kx::kxtool
