#pragma once
// A test file as deciphered lines split into fields, before any meaning is
// given to them. Reading and writing at this level is lossless, which the
// teacher's tool relies on (unpack then pack gives the same bytes).
//
// Text is Windows-1251 in the file and Unicode here. The one byte of the code
// page without a character, 0x98, is held as U+0098 (the control character of
// the same number) and written back as 0x98, so no byte is ever lost.
#include "core/cipher/line_cipher.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace kx::testfile {

// The first 15 characters of line 1 of a keystream-mode file.
inline constexpr const char* keystreamTag = "Kontrolix test ";
inline constexpr int keystreamTagLength = 15;
inline constexpr int keystreamPrefixLength = 18;

struct RawTestFile {
    bool keystreamMode = true;
    // The three characters after the tag in a keystream-mode file.
    QString prefixTail = QStringLiteral("1.0");
    // Fields must not hold a carriage return or a line feed: lines are
    // told apart by them.
    QStringList headerFields;
    QStringList optionsFields;
    QList<QStringList> taskLines;
    bool operator==(const RawTestFile&) const = default;
};

// TooShort: fewer than two lines (no header or no options line).
// PrefixTooShort: a keystream-mode line 1 shorter than its 18-character prefix.
enum class RawReadError { None, TooShort, PrefixTooShort };

struct RawReadResult {
    RawTestFile file;
    RawReadError error = RawReadError::None;
};

// A task line deciphered into the task text (PlainLineReader::takeTaskLine):
// where it lies there, [start, end), and where its field separators '@'
// are: the first separatorCount entries of separators, in order, followed
// by the line's end, so field f always runs from after entry f - 1 (or the
// line's start) to entry f.
struct PlainTaskLine {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t separatorCount = 0;
    std::vector<std::uint32_t> separators; // may run on past the line's end
};

// Deciphers a test file line by line in file order, the keystream running on
// from line to line; lines come out as plain Windows-1251 bytes. The header
// and options lines are deciphered at once, task lines one by one as they
// are asked for: a line is found only when it is read, so a file of more
// lines than a test may have costs no memory beyond its bytes.
class PlainLineReader {
public:
    explicit PlainLineReader(QByteArrayView bytes);
    // Keeps the file's bytes, so the task text can be deciphered in place.
    explicit PlainLineReader(QByteArray&& bytes);
    [[nodiscard]] RawReadError error() const { return failure; }
    [[nodiscard]] bool keystreamMode() const { return vid; }
    [[nodiscard]] const QString& prefixTail() const { return tail; }
    [[nodiscard]] const QByteArray& header() const { return plainHeader; }
    [[nodiscard]] const QByteArray& options() const { return plainOptions; }
    // Whether a task line is left to read.
    [[nodiscard]] bool hasTaskLine() const;
    // The next task line, or an empty one when none is left.
    [[nodiscard]] QByteArray nextTaskLine();
    // Task lines taken or skipped so far.
    [[nodiscard]] qsizetype taskLinesCounted() const { return counted; }

    // The task lines as one text without line ends, each line found,
    // deciphered and searched for its separators in one go. The file's own
    // bytes hold the text when the reader keeps them (a plain line is never
    // longer than its enciphered one and lands at or before it); otherwise
    // it gets a buffer of its own. taskText() is where the lines are
    // written; it does not move while lines are taken.
    [[nodiscard]] char* taskText();
    // Deciphers the next task line after those taken; false when none is left.
    bool takeTaskLine(PlainTaskLine& line);
    // Skips up to `most` task lines without deciphering them; returns how many.
    qsizetype skipTaskLines(qsizetype most);
    // Ends the task lines: the text of those taken. No task line is left.
    [[nodiscard]] QByteArray takeTaskText();

private:
    void start();
    void beginTaskText();

    QByteArray owned;
    QByteArrayView bytes;
    qsizetype next = 0; // where the next task line starts
    qsizetype counted = 0;
    QByteArray text;       // the task text once begun
    qsizetype written = 0; // its length so far
    bool inPlace = false;  // the text is the file's own bytes
    QByteArray aside;      // a line deciphered aside where it overlaps its own bytes
    cipher::LineCipher cipher;
    RawReadError failure = RawReadError::None;
    bool vid = false;
    QString tail;
    QByteArray plainHeader;
    QByteArray plainOptions;
};

// The fields of one plain line.
QStringList fieldsOf(QByteArrayView plainLine);

// Deciphers a whole file (CR LF or LF line ends; a final empty line ignored).
// The header, options and task lines are deciphered in one pass, the
// keystream running on from line to line.
RawReadResult decipherTestFile(QByteArrayView bytes);

// Enciphers a file in its mode; lines end with CR LF. A prefixTail that is not
// three characters long is cut or padded with blanks, so the file reads back.
QByteArray encipherTestFile(const RawTestFile& file);

// True when line 1 of the file carries the keystream tag.
bool hasKeystreamTag(QByteArrayView firstLine);

} // namespace kx::testfile
