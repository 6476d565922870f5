#pragma once
// A Moodle XML bank read question by question: each <question> element is
// parsed on its own and handed on while its bytes and nodes are still in
// cache, instead of parsing the whole file first and walking it after.
#include <QByteArrayView>
#include <functional>
#include <pugixml.hpp>

namespace kx::kxtool {

// Hands each <question> of the bank to read, in order, when the file is laid
// out plainly: a UTF-8 declaration, <quiz>, then only questions, blanks and
// comments up to </quiz>. False when it is laid out any other way (text
// between two questions of a run is let through: the reader of a whole file
// ignores it too) or a run of questions does not parse on its own; what was
// handed on must then be thrown away and the whole file parsed at once, which
// reads every file alike. The questions handed on are parsed with
// parse_embed_pcdata: their texts are read with xmlText and xmlPiece.
[[nodiscard]] bool forEachMoodleQuestion(QByteArrayView bytes,
                                         const std::function<void(const pugi::xml_node&)>& read);

} // namespace kx::kxtool
