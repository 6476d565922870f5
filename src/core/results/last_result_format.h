#pragma once
// The last-result file "report.kx" as bytes: composing a record and reading one
// back, with no disk access. The program's writers and readers, the fuzz target
// and the teacher's tool all go through these functions.
//
// Plain record: three random symbols, then five fields joined by "@":
//   0 date and time written ("yyyy-MM-dd HH:mm:ss"), 1 "Тема: " + test name,
//   2 "Правильных ответов " + percentage + "%", 3 mark or event text,
//   4 random filler (1 to 39 symbols).
// The file holds this record enciphered in per-line mode, then CR LF.
#include "core/ports/random.h"
#include "core/text/numbers.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kx::results {

inline constexpr QStringView lastResultFileName = u"report.kx";
// Files below this size cannot hold a record and count as damaged.
inline constexpr qint64 damagedBelowBytes = 10;
inline constexpr int recordFieldCount = 5;
inline constexpr int prefixLength = 3;

// Field 3 of the writers other than the end of a test.
inline constexpr QStringView brokenOffText = u"ВЫПОЛНЕНИЕ ТЕСТА ПРЕРВАНО!!!";
inline constexpr QStringView clockSetBackText =
    u"Изменение системного времени во время работы программы!!!";
// Appended to the mark text when the test's time ran out.
inline constexpr QStringView timeOutSuffix = u"  (время закончилось)";

// What a record says about the test besides field 3.
struct RecordValues {
    QString test_name;
    float Sum_ok = 0;
    float Sum_bal = 0;
};

// Sum_ok × 100 / Sum_bal in single precision; 0 when nothing could be scored.
float gainedPercentage(float Sum_ok, float Sum_bal);

// One symbol of alfavit entries 1 to 79 (never "@"), drawn from random.
QChar randomRecordSymbol(ports::Random& random);

// The plain record, prefix and filler included.
QString composeRecord(const QDateTime& moment, const RecordValues& values, const QString& field3,
                      text::DecimalSeparator separator, ports::Random& random);

// The bytes of the file for a plain record: enciphered line and CR LF.
QByteArray encodeRecord(const QString& plainRecord);

// The fields of a plain record: its prefix removed, split at "@".
QStringList recordFields(const QString& plainRecord);

enum class RecordState {
    Good,           // five fields and a readable date in field 0
    TooSmall,       // the file has fewer than damagedBelowBytes bytes
    NotFiveFields,  // damaged
    UnreadableDate, // field 0 is not a date and time
};

struct ParsedRecord {
    RecordState state = RecordState::TooSmall;
    QString plain;       // the deciphered first line, prefix included
    QStringList fields;  // prefix removed, split at "@" (empty when TooSmall)
    QDateTime writtenAt; // field 0 read back (Good only)
};

// Reads the whole content of a last-result file.
ParsedRecord parseLastResult(QByteArrayView fileBytes);

} // namespace kx::results
