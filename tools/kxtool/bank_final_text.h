#pragma once
// A Moodle text made final in one pass over its UTF-8 bytes: markup taken
// out, entities decoded, blanks simplified and every character checked
// against Windows-1251, with no QString in between.
#include "bank_text_block.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

namespace kx::kxtool {

enum class TextForm {
    Html,  // as htmlToText reads it
    Plain, // taken as it stands
};

// The text as htmlToText (Html) gives it or as it stands (Plain), when that
// is already what writableText keeps unchanged. Nothing when the text needs
// the general way: a picture, a character Windows-1251 lacks, "@", a soft
// hyphen, or a Plain text whose blanks are not single blanks between words;
// lost is then left as it was. Losses of HTML formatting are noted in lost
// as htmlToText notes them.
[[nodiscard]] std::optional<QString> finalText(std::string_view utf8, TextForm form,
                                               QStringList& lost);
// The same, written into the shared block of texts where it fits there.
[[nodiscard]] std::optional<QString> finalText(std::string_view utf8, TextForm form,
                                               QStringList& lost, TextBlock& texts);

} // namespace kx::kxtool
