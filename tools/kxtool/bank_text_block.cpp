#include "bank_text_block.h"

namespace kx::kxtool {
namespace {

// A new block counts this many references at once: one for each text it can
// hold at most (a text takes at least its closing zero) and one of its own.
// A text taken claims one without touching the count, and the ones left over
// are given back together when the block is full, so that the count is not
// changed for each text; a string freed meanwhile can never bring it to zero
// while texts are still written into the block.
constexpr int referencesInAdvance = int(TextBlock::blockChars) + 1;

} // namespace

TextBlock::~TextBlock() {
    retire();
}

void TextBlock::retire() {
    // The last holder frees the block: here, when no text of it is left.
    if (block && block->ref_.fetchAndAddOrdered(-unclaimed) == unclaimed)
        QTypedArrayData<char16_t>::deallocate(block);
    block = nullptr;
}

void TextBlock::start() {
    retire();
    auto [header, data] = QTypedArrayData<char16_t>::allocate(blockChars);
    Q_CHECK_PTR(header);
    header->ref_.storeRelaxed(referencesInAdvance);
    block = header;
    chars = data;
    used = 0;
    unclaimed = referencesInAdvance;
}

} // namespace kx::kxtool
