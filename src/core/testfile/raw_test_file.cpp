#include "core/testfile/raw_test_file.h"

#include "core/cipher/line_cipher.h"
#include "core/text/codec.h"

namespace kx::testfile {
namespace {

// Splits at LF; a CR before the LF belongs to the line end. A file that ends
// with a line end has no further (empty) line.
QList<QByteArrayView> splitLines(QByteArrayView bytes) {
    QList<QByteArrayView> lines;
    lines.reserve(bytes.size() / 64 + 2); // a guess: counting the line ends costs a pass
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype length = end - start;
        if (length > 0 && end < bytes.size() && bytes[end - 1] == '\r')
            --length;
        lines.append(bytes.sliced(start, length));
        start = next;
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

PlainLineReader::PlainLineReader(QByteArrayView bytes) : lines(splitLines(bytes)) {
    if (lines.size() < 2) {
        failure = RawReadError::TooShort;
        return;
    }
    QByteArrayView headerLine = lines[0];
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
    cipher.startKeystream(lines[1].size());
    plainHeader = cipher.encript(headerLine, vid);
    plainOptions = cipher.encript(lines[1], vid);
}

QByteArray PlainLineReader::nextTaskLine() {
    if (failure != RawReadError::None || nextLine >= lines.size())
        return QByteArray();
    return cipher.encript(lines[nextLine++], vid);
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
