#pragma once
// What a teacher most likely did wrong where the YAML parser gave up, in
// words that say how to write it instead.
#include <QByteArray>
#include <QString>

namespace kx::kxtool {

// source: the whole source; line: 1-based line of the parser's mark (0 when
// unknown). Empty when no common mistake is recognised.
QString yamlMistakeHint(const QByteArray& source, int line);

// The first line (1-based) indented with a tab, which YAML does not allow
// and which parsers read in surprising ways; 0 for none.
int tabIndentedLine(const QByteArray& source);
QString tabIndentedText(int line);

// The first line (1-based) that is not UTF-8, as a source saved in
// Windows-1251 or KOI8-R is; 0 when the whole source is UTF-8.
int notUtf8Line(const QByteArray& source);
QString notUtf8Text();

} // namespace kx::kxtool
