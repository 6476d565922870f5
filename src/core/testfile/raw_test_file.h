#pragma once
// A test file as deciphered lines split into fields, before any meaning is
// given to them. Reading and writing at this level is lossless, which the
// teacher's tool relies on (unpack then pack gives the same bytes).
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace kx::testfile {

// The first 15 characters of line 1 of a keystream-mode file.
inline constexpr const char* keystreamTag = "Kontrolix test ";
inline constexpr int keystreamPrefixLength = 18;

struct RawTestFile {
    bool keystreamMode = true;
    // The three characters after the tag in a keystream-mode file.
    QString prefixTail = QStringLiteral("1.0");
    QStringList headerFields;
    QStringList optionsFields;
    QList<QStringList> taskLines;
    bool operator==(const RawTestFile&) const = default;
};

enum class RawReadError { None, TooShort, PrefixTooShort };

struct RawReadResult {
    RawTestFile file;
    RawReadError error = RawReadError::None;
};

// Deciphers a whole file (CR LF or LF line ends; a final empty line ignored).
RawReadResult decipherTestFile(QByteArrayView bytes);

// Enciphers a file in its mode; lines end with CR LF.
QByteArray encipherTestFile(const RawTestFile& file);

} // namespace kx::testfile
