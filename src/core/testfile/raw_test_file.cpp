#include "core/testfile/raw_test_file.h"

#include "core/cipher/line_cipher.h"
#include "core/text/codec.h"

#include <cstring>
#include <utility>

namespace kx::testfile {
namespace {

// The line starting at `start`, without its line end (LF, or CR LF), and
// where the next line starts. A file that ends with a line end has no
// further (empty) line.
std::pair<QByteArrayView, qsizetype> lineAt(QByteArrayView bytes, qsizetype start) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
        return {bytes.sliced(start), bytes.size()};
    const qsizetype next = end + 1;
    if (end > start && bytes[end - 1] == '\r')
        --end;
    return {bytes.sliced(start, end - start), next};
}

// The lines from `start` on, counted without splitting them.
qsizetype linesFrom(QByteArrayView bytes, qsizetype start) {
    if (start >= bytes.size())
        return 0;
    qsizetype lines = 0;
    const char* at = bytes.data() + start;
    const char* const end = bytes.data() + bytes.size();
    while (at < end) {
        const void* lineEnd = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        ++lines;
        if (lineEnd == nullptr)
            break;
        at = static_cast<const char*>(lineEnd) + 1;
    }
    return lines;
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
    // Detached now, so the view stays valid when takeTaskText writes.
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
    taskLines = linesFrom(bytes, next);
}

QByteArray PlainLineReader::nextTaskLine() {
    if (failure != RawReadError::None || next >= bytes.size())
        return QByteArray();
    const auto [line, after] = lineAt(bytes, next);
    next = after;
    return cipher.encript(line, vid);
}

// A plain line is as long as its enciphered one, and the line ends and the
// lines before are dropped, so each plain line lands at or before the place
// its own line started. It is deciphered aside first, as the two may overlap.
QByteArray PlainLineReader::takeTaskText(std::vector<qsizetype>& ends) {
    ends.clear();
    if (failure != RawReadError::None)
        return QByteArray();
    ends.reserve(static_cast<std::size_t>(taskLines));
    const bool inPlace = !owned.isNull();
    QByteArray text =
        inPlace ? std::move(owned) : QByteArray(bytes.size() - next, Qt::Uninitialized);
    owned = QByteArray();
    char* out = text.data();
    qsizetype written = 0;
    QByteArray line;
    while (next < bytes.size()) {
        const auto [enciphered, after] = lineAt(bytes, next);
        line.resize(enciphered.size());
        cipher.encriptInto(enciphered, vid, line.data());
        std::memcpy(out + written, line.constData(), static_cast<std::size_t>(line.size()));
        written += line.size();
        ends.push_back(written);
        next = after;
    }
    bytes = QByteArrayView();
    next = 0;
    text.resize(written);
    return text;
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
    file.taskLines.reserve(reader.taskLineCount());
    for (qsizetype i = reader.taskLineCount(); i > 0; --i)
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
