// Any bytes as the journal of a run: the reader must neither crash nor hang,
// and a journal it calls good holds its records under exactly one start.
#include "core/results/journal_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const kx::results::JournalContent content = kx::results::readJournal(bytes);
    const bool anyRecord = !content.answers.empty() || !content.notes.empty();
    if (content.state == kx::results::JournalState::Good &&
        (content.starts.size() > 1 || (anyRecord && content.starts.size() != 1)))
        std::abort();
    return 0;
}
