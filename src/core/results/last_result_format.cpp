/*
 * Composes the plain last-result record by putting random symbols around five "@"-separated
 * fields. encodeRecord enciphers the record as one CP1251 line ending in CR LF. parseLastResult
 * reverses this for the first line of the file bytes, and recordFields splits the record the same
 * way for both the writer's and the reader's side.
 */
#include "core/results/last_result_format.h"

#include "core/cipher/alphabet.h"
#include "core/cipher/line_cipher.h"
#include "core/text/codec.h"
#include "core/text/datetime.h"

namespace kx::results {
namespace {

constexpr QChar fieldSeparator = u'@';

QByteArrayView firstLine(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Only the first line is deciphered; the CR LF added by encodeRecord, and anything after
        // it, is ignored.
        if (bytes[i] == '\r' || bytes[i] == '\n')
            return bytes.first(i);
    }
    return bytes;
}

int fillerLength(ports::Random& random) {
    // A draw of 0 gives 1 symbol and one just below 1 gives 39; exact halves round to even.
    return static_cast<int>(text::roundHalfEven(random.next() * 38.0 + 1.0));
}

} // namespace

float gainedPercentage(float Sum_ok, float Sum_bal) {
    // A test broken off before its first task has no points to share out.
    if (Sum_bal == 0.0f)
        return 0.0f;
    // Example: Sum_ok 7.5 out of Sum_bal 10 gives 75.
    return Sum_ok * 100.0f / Sum_bal;
}

QChar randomRecordSymbol(ports::Random& random) {
    // For draws from 0 up to 1 this picks alfavit entries 1 to 79; that byte is read as CP1251 to
    // give one character.
    const auto index = static_cast<int>(text::roundHalfEven(random.next() * 78.0 + 1.0));
    const char symbol = static_cast<char>(cipher::alfavit()[index]);
    return text::fromCp1251(QByteArrayView(&symbol, 1)).at(0);
}

QString composeRecord(const QDateTime& moment, const RecordValues& values, const QString& field3,
                      text::DecimalSeparator separator, ports::Random& random) {
    QString record;
    for (int i = 0; i < prefixLength; ++i)
        record += randomRecordSymbol(random);
    record += text::dateTimeText(moment);
    record += QStringLiteral("@Тема: ") + values.test_name;
    record += QStringLiteral("@Правильных ответов ") +
              text::singleText(gainedPercentage(values.Sum_ok, values.Sum_bal), separator) + u'%';
    // field3 sits between two separators, so the random filler after it becomes field 4 and the
    // record splits into five fields.
    record += fieldSeparator + field3 + fieldSeparator;
    const int filler = fillerLength(random);
    for (int i = 0; i < filler; ++i)
        record += randomRecordSymbol(random);
    return record;
}

QByteArray encodeRecord(const QString& plainRecord) {
    cipher::LineCipher cipher;
    return cipher.cript(text::toCp1251(plainRecord), false) + "\r\n";
}

QStringList recordFields(const QString& plainRecord) {
    return plainRecord.mid(prefixLength).split(fieldSeparator);
}

ParsedRecord parseLastResult(QByteArrayView fileBytes) {
    ParsedRecord parsed;
    // Under 10 bytes, the default TooSmall state is returned with no plain text and no fields.
    if (fileBytes.size() < damagedBelowBytes)
        return parsed;
    cipher::LineCipher cipher;
    parsed.plain = text::fromCp1251(cipher.encript(firstLine(fileBytes), false));
    parsed.fields = recordFields(parsed.plain);
    if (parsed.fields.size() != recordFieldCount) {
        parsed.state = RecordState::NotFiveFields;
        return parsed;
    }
    const auto writtenAt = text::parseDateTimeText(parsed.fields[0]);
    if (!writtenAt) {
        parsed.state = RecordState::UnreadableDate;
        return parsed;
    }
    parsed.writtenAt = *writtenAt;
    parsed.state = RecordState::Good;
    return parsed;
}

} // namespace kx::results
