#include "bank_text_block.h"

namespace kx::kxtool {
namespace {

// 64 KB a block; a text longer than an eighth of it takes its own allocation,
// so no more than that is left unused at the end of a block.
constexpr qsizetype blockChars = 32 * 1024;
constexpr qsizetype longestShared = blockChars / 8;

} // namespace

char16_t* TextBlock::room(qsizetype most) {
    // Each text is followed by the zero a QString keeps after its characters.
    if (most + 1 > longestShared)
        return nullptr;
    if (!block.d || used + most + 1 > block.d->constAllocatedCapacity()) {
        block = QString::DataPointer(QTypedArrayData<char16_t>::allocate(blockChars));
        used = 0;
    }
    return block.ptr + used;
}

QString TextBlock::take(qsizetype size) {
    QString::DataPointer text = block; // one more holder of the block
    text.ptr = block.ptr + used;
    text.size = size;
    text.ptr[size] = u'\0';
    used += size + 1;
    return QString(std::move(text));
}

} // namespace kx::kxtool
