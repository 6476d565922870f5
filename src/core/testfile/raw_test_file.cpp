#include "core/testfile/raw_test_file.h"

#include "core/cipher/line_cipher.h"
#include "core/text/codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kx::testfile {
namespace {

// The line starting at `start`, without its line end (LF, or CR LF), and
// where the next line starts. A file that ends with a line end has no
// further (empty) line.
std::pair<QByteArrayView, qsizetype> lineAt(QByteArrayView bytes, qsizetype start) {
    if (start >= bytes.size())
        return {QByteArrayView(), bytes.size()};
    const char* const from = bytes.data() + start;
    const auto* found = static_cast<const char*>(
        std::memchr(from, '\n', static_cast<std::size_t>(bytes.size() - start)));
    if (found == nullptr)
        return {bytes.sliced(start), bytes.size()};
    const qsizetype next = found - bytes.data() + 1;
    qsizetype end = next - 1;
    if (end > start && bytes[end - 1] == '\r')
        --end;
    return {QByteArrayView(from, end - start), next};
}

// Notes where '@' stands in the `size` plain bytes at `line`, counted from
// `base`: sixteen bytes compared at once, a mask bit per separator. The
// line is looked at in stretches, each with room made first for as many
// places as it has bytes. The line's end is noted after the last place.
void findSeparators(const char* line, std::uint32_t size, std::uint32_t base,
                    PlainTaskLine& found) {
    constexpr std::uint32_t stretch = 1024;
    std::vector<std::uint32_t>& places = found.separators;
    std::uint32_t* to = places.data();
    for (std::uint32_t from = 0; from < size; from += stretch) {
        const std::uint32_t end = std::min(size, from + stretch);
        const auto count = static_cast<std::size_t>(to - places.data());
        if (places.size() < count + stretch) {
            places.resize(std::max<std::size_t>(2 * places.size(), count + stretch));
            to = places.data() + count;
        }
        std::uint32_t i = from;
#if defined(__SSE2__)
        const __m128i separator = _mm_set1_epi8('@');
        for (; i + 16 <= end; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, separator)));
            for (; mask != 0; mask &= mask - 1)
                *to++ = base + i + static_cast<std::uint32_t>(std::countr_zero(mask));
        }
#endif
        for (; i < end; ++i)
            if (line[i] == '@')
                *to++ = base + i;
    }
    found.separatorCount = static_cast<std::uint32_t>(to - places.data());
    if (places.size() == found.separatorCount)
        places.resize(places.size() + 1);
    places[found.separatorCount] = base + size;
}

QByteArray lineOf(const QStringList& fields) {
    return text::toCp1251(fields.join(u'@'));
}

QString fixedPrefixTail(const QString& tail) {
    constexpr int tailLength = keystreamPrefixLength - keystreamTagLength;
    return tail.left(tailLength).leftJustified(tailLength, u' ');
}

} // namespace

QStringList fieldsOf(QByteArrayView plainLine) {
    return text::fromCp1251(plainLine).split(u'@');
}

bool hasKeystreamTag(QByteArrayView firstLine) {
    return firstLine.startsWith(QByteArrayView(keystreamTag, keystreamTagLength));
}

PlainLineReader::PlainLineReader(QByteArrayView bytes) : bytes(bytes) {
    start();
}

PlainLineReader::PlainLineReader(QByteArray&& bytes) : owned(std::move(bytes)) {
    // Detached now, so the view stays valid when the task text is written.
    owned.data();
    this->bytes = owned;
    start();
}

void PlainLineReader::start() {
    const auto [firstLine, afterFirst] = lineAt(bytes, 0);
    if (afterFirst >= bytes.size()) {
        failure = RawReadError::TooShort;
        return;
    }
    const auto [optionsLine, afterOptions] = lineAt(bytes, afterFirst);
    QByteArrayView headerLine = firstLine;
    vid = hasKeystreamTag(headerLine);
    if (vid) {
        if (headerLine.size() < keystreamPrefixLength) {
            failure = RawReadError::PrefixTooShort;
            return;
        }
        tail = text::fromCp1251(
            headerLine.sliced(keystreamTagLength, keystreamPrefixLength - keystreamTagLength));
        headerLine = headerLine.sliced(keystreamPrefixLength);
    }
    cipher.startKeystream(optionsLine.size());
    plainHeader = cipher.encript(headerLine, vid);
    plainOptions = cipher.encript(optionsLine, vid);
    next = afterOptions;
}

bool PlainLineReader::hasTaskLine() const {
    return failure == RawReadError::None && next < bytes.size();
}

QByteArray PlainLineReader::nextTaskLine() {
    if (!hasTaskLine())
        return QByteArray();
    const auto [line, after] = lineAt(bytes, next);
    next = after;
    ++counted;
    return cipher.encript(line, vid);
}

char* PlainLineReader::taskText() {
    beginTaskText();
    return text.data();
}

void PlainLineReader::beginTaskText() {
    if (text.isNull()) {
        inPlace = !owned.isNull();
        // Moving keeps the bytes where they are, so the view of them holds.
        text = inPlace ? std::move(owned)
                       : QByteArray(std::max<qsizetype>(bytes.size() - next, 1), Qt::Uninitialized);
        owned = QByteArray();
        written = 0;
    }
}

// In place, the text written so far ends at or before the line's own bytes;
// where the plain line would reach into them, it is deciphered aside first,
// as it is written back to front.
bool PlainLineReader::takeTaskLine(PlainTaskLine& line) {
    line.separatorCount = 0;
    if (!hasTaskLine())
        return false;
    char* const out = taskText() + written;
    const auto [enciphered, after] = lineAt(bytes, next);
    const qsizetype size = enciphered.size();
    if (inPlace && written + size > next) {
        aside.resize(size);
        cipher.encriptInto(enciphered, vid, aside.data());
        std::memcpy(out, aside.constData(), static_cast<std::size_t>(size));
    } else {
        cipher.encriptInto(enciphered, vid, out);
    }
    line.start = static_cast<std::uint32_t>(written);
    line.end = static_cast<std::uint32_t>(written + size);
    findSeparators(out, static_cast<std::uint32_t>(size), line.start, line);
    written += size;
    next = after;
    ++counted;
    return true;
}

qsizetype PlainLineReader::skipTaskLines(qsizetype most) {
    qsizetype skipped = 0;
    for (; skipped < most && hasTaskLine(); ++skipped)
        next = lineAt(bytes, next).second;
    counted += skipped;
    return skipped;
}

QByteArray PlainLineReader::takeTaskText() {
    beginTaskText();
    QByteArray result = std::move(text);
    result.resize(written);
    text = QByteArray();
    aside = QByteArray();
    written = 0;
    bytes = QByteArrayView();
    next = 0;
    return result;
}

RawReadResult decipherTestFile(QByteArrayView bytes) {
    RawReadResult result;
    PlainLineReader reader(bytes);
    result.error = reader.error();
    if (result.error != RawReadError::None)
        return result;
    RawTestFile& file = result.file;
    file.keystreamMode = reader.keystreamMode();
    file.prefixTail = reader.prefixTail();
    file.headerFields = fieldsOf(reader.header());
    file.optionsFields = fieldsOf(reader.options());
    while (reader.hasTaskLine())
        file.taskLines.append(fieldsOf(reader.nextTaskLine()));
    return result;
}
QByteArray encipherTestFile(const RawTestFile& file) {
    const QByteArray header = lineOf(file.headerFields);
    const QByteArray options = lineOf(file.optionsFields);
    cipher::LineCipher cipher;
    cipher.startKeystream(options.size());
    const bool vid = file.keystreamMode;

    QByteArray out;
    out.reserve((header.size() + options.size() + 2 * keystreamPrefixLength) +
                file.taskLines.size() * 128);
    if (vid) {
        out.append(keystreamTag, keystreamTagLength);
        out.append(text::toCp1251(fixedPrefixTail(file.prefixTail)));
    }
    out.append(cipher.cript(header, vid)).append("\r\n");
    out.append(cipher.cript(options, vid)).append("\r\n");
    for (const QStringList& task : file.taskLines)
        out.append(cipher.cript(lineOf(task), vid)).append("\r\n");
    return out;
}

} // namespace kx::testfile
