#pragma once
// What the bank text functions know of single characters and of HTML names:
// flags per character of the basic plane, the entities we decode, and the
// tags whose meaning survives as blanks. Shared by the general text functions
// and the one-pass reader of Moodle texts, so both judge alike.
#include <QString>
#include <QStringView>
#include <string_view>

namespace kx::kxtool {

enum BankCharFlag : unsigned char { NotWritable = 1, OtherSpace = 2, Markup = 4, Blank = 8 };

// Per character of the basic plane, worked out once: whether Windows-1251
// lacks it (or it is "@", written otherwise), whether it is white space other
// than a blank, whether it starts HTML markup, and whether it is a blank.
const unsigned char* bankCharFlags();

// Whether the text survives the way to Windows-1251 and back unchanged.
bool writableInCodePage(const QString& text);

// The text an entity stands for, by what comes between "&" and ";"
// ("amp", "#160", "#x41"); empty when we do not know it.
QString htmlEntity(const QString& name);

// Tags whose meaning survives as blanks between blocks, by lowercase name.
bool isLayoutTag(std::string_view tag);
bool isLayoutTag(QStringView tag);

} // namespace kx::kxtool
