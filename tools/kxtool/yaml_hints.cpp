/*
 * Recognises common mistakes in the raw source bytes so that a YAML parser failure can be
 * explained to a teacher. Each function splits the source at '\n' and numbers lines from 1,
 * matching the parser's mark. yamlMistakeHint checks the reported line and the line before it;
 * tabIndentedLine and notUtf8Line return the first offending line or 0, and pair with
 * tabIndentedText and notUtf8Text, whose messages go through Texts::tr.
 */
#include "yaml_hints.h"

#include "texts.h"

#include <QList>
#include <QStringDecoder>

namespace kx::kxtool {
namespace {

// Only the leading indentation counts: "  \tx" gives true, while "a\tb" and a line of spaces only
// give false.
bool indentedWithTab(const QByteArray& line) {
    for (char c : line) {
        if (c == '\t')
            return true;
        if (c != ' ')
            return false;
    }
    return false;
}

// The value after "key: " holds a further ": " outside quotes.
bool unquotedColonInValue(const QByteArray& line) {
    // The first ": " ends the key, so for "a: b: c" the value is "b: c" and the result is true;
    // quoted and flow values are skipped.
    const qsizetype key = line.indexOf(": ");
    if (key < 0)
        return false;
    const QByteArray value = line.mid(key + 2).trimmed();
    if (value.startsWith('"') || value.startsWith('\'') || value.startsWith('{') ||
        value.startsWith('['))
        return false;
    return value.contains(": ");
}

} // namespace

QString yamlMistakeHint(const QByteArray& source, int line) {
    const QList<QByteArray> lines = source.split('\n');
    // The parser stops on the line of the value or just after it.
    for (int n : {line, line - 1}) {
        if (n >= 1 && n <= lines.size() && unquotedColonInValue(lines.at(n - 1)))
            return Texts::tr("a text that contains \": \" must be put in double quotes, e.g. "
                             "question: \"Ответ: 42\"");
    }
    return {};
}

int tabIndentedLine(const QByteArray& source) {
    const QList<QByteArray> lines = source.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (indentedWithTab(lines.at(i)))
            return static_cast<int>(i) + 1;
    return 0;
}

QString tabIndentedText(int line) {
    return Texts::tr("line %1 is indented with a tab; indent with blanks only").arg(line);
}

int notUtf8Line(const QByteArray& source) {
    const QList<QByteArray> lines = source.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A fresh stateless decoder for each line keeps an error on one line from carrying into
        // the next, so the first bad line is the one reported.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = utf8(lines.at(i));
        if (utf8.hasError())
            return static_cast<int>(i) + 1;
    }
    return 0;
}

QString notUtf8Text() {
    return Texts::tr("the source is not UTF-8 text (it may be saved as Windows-1251 or KOI8-R); "
                     "save it as UTF-8");
}

} // namespace kx::kxtool
