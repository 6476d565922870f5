#include "core/testfile/raw_test_file.h"

#include "core/cipher/line_cipher.h"
#include "core/text/codec.h"

namespace kx::testfile {
namespace {

// Splits at LF; a CR before the LF belongs to the line end. A file that ends
// with a line end has no further (empty) line.
QList<QByteArrayView> splitLines(QByteArrayView bytes) {
    QList<QByteArrayView> lines;
    lines.reserve(bytes.count('\n') + 1);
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

QStringList fieldsOf(QByteArrayView plainLine) {
    return text::fromCp1251(plainLine).split(u'@');
}

QByteArray lineOf(const QStringList& fields) {
    return text::toCp1251(fields.join(u'@'));
}

QString fixedPrefixTail(const QString& tail) {
    constexpr int tailLength = keystreamPrefixLength - keystreamTagLength;
    return tail.left(tailLength).leftJustified(tailLength, u' ');
}

} // namespace

bool hasKeystreamTag(QByteArrayView firstLine) {
    return firstLine.startsWith(QByteArrayView(keystreamTag, keystreamTagLength));
}

RawReadResult decipherTestFile(QByteArrayView bytes) {
    RawReadResult result;
    const QList<QByteArrayView> lines = splitLines(bytes);
    if (lines.size() < 2) {
        result.error = RawReadError::TooShort;
        return result;
    }
    RawTestFile& file = result.file;
    QByteArrayView header = lines[0];
    file.keystreamMode = hasKeystreamTag(header);
    if (file.keystreamMode) {
        if (header.size() < keystreamPrefixLength) {
            result.error = RawReadError::PrefixTooShort;
            return result;
        }
        file.prefixTail = text::fromCp1251(
            header.sliced(keystreamTagLength, keystreamPrefixLength - keystreamTagLength));
        header = header.sliced(keystreamPrefixLength);
    } else {
        file.prefixTail.clear();
    }
    cipher::LineCipher cipher;
    cipher.startKeystream(lines[1].size());
    const bool vid = file.keystreamMode;
    file.headerFields = fieldsOf(cipher.encript(header, vid));
    file.optionsFields = fieldsOf(cipher.encript(lines[1], vid));
    file.taskLines.reserve(lines.size() - 2);
    for (qsizetype i = 2; i < lines.size(); ++i)
        file.taskLines.append(fieldsOf(cipher.encript(lines[i], vid)));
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
