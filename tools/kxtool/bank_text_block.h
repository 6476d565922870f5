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
    [[nodiscard]] char16_t* room(qsizetype most) {
        // Each text is followed by the zero a QString keeps after its characters.
        if (most + 1 > longestShared)
            return nullptr;
        if (!block || used + most + 1 > blockChars)
            start();
        return chars + used;
    }
    // The first `size` characters written at the current room, as a QString
    // that shares the block. A string changed later is copied out of the
    // block first, as any shared QString is; the block is freed with the last
    // string that holds it.
    [[nodiscard]] QString take(qsizetype size) {
        char16_t* text = chars + used;
        text[size] = u'\0';
        used += size + 1;
        --unclaimed;
        return QString(QString::DataPointer(block, text, size));
    }

    // 64 KB a block; a text longer than an eighth of it takes its own
    // allocation, so no more than that is left unused at the end of a block.
    static constexpr qsizetype blockChars = 32 * 1024;
    static constexpr qsizetype longestShared = blockChars / 8;

private:
    void start(); // a new block, the full one given up
    void retire();

    QTypedArrayData<char16_t>* block = nullptr;
    char16_t* chars = nullptr;
    qsizetype used = 0;
    int unclaimed = 0; // references the block holds in advance for its texts
};

} // namespace kx::kxtool
