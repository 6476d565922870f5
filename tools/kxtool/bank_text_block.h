#pragma once
// Texts read from a bank written side by side into shared blocks: each text
// is a QString of its own that holds its block, instead of one allocation per
// text. A bank of thousands of questions builds tens of thousands of short
// texts, and building and freeing each on its own costs more than reading it.
#include <QString>

namespace kx::kxtool {

class TextBlock {
public:
    TextBlock() = default;
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;
    ~TextBlock();

    // Room for a text of at most `most` characters, or nullptr when it is too
    // long to share a block (it then takes an allocation of its own). The
    // room stays the current one until a text is taken from it.
    [[nodiscard]] char16_t* room(qsizetype most);
    // The first `size` characters written at the current room, as a QString
    // that shares the block. A string changed later is copied out of the
    // block first, as any shared QString is; the block is freed with the last
    // string that holds it.
    [[nodiscard]] QString take(qsizetype size);

private:
    void retire();

    QTypedArrayData<char16_t>* block = nullptr;
    char16_t* chars = nullptr;
    qsizetype used = 0;
    int unclaimed = 0; // references the block holds in advance for its texts
};

} // namespace kx::kxtool
