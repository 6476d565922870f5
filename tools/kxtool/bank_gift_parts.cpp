/*
 * Splits one GIFT question into its title, format tag, text and braced answer part, and turns the
 * text into plain text with at most one picture. Escapes are handled in three places:
 * indexOfUnescaped searches while skipping escaped characters, unescapeGift reads them and
 * escapeGift writes them. The last two share one set of escapable characters, so text written with
 * escapeGift reads back the same. giftQuestionText works on what splitGiftQuestion returns.
 */
#include "bank_gift_parts.h"

#include "bank_text.h"
#include "file_io.h"

#include <QDir>
#include <QRegularExpression>

namespace kx::kxtool {
namespace {

const QString escapable = QStringLiteral("~=#{}:\\");

// "@@PLUGINFILE@@/" is taken off and the name is the last path segment. Bytes are read only when a
// folder is given and the link is not a URL; a file that cannot be read keeps its name with no
// bytes.
BankPicture linkedPicture(QString src, const BankReadOptions& options) {
    src.remove(QStringLiteral("@@PLUGINFILE@@/"));
    BankPicture picture{QDir::fromNativeSeparators(src).section(u'/', -1), {}};
    if (options.folder.isEmpty() || src.contains(QStringLiteral("://")))
        return picture;
    QString ignored;
    QTextStream quiet(&ignored);
    picture.bytes = readWholeFile(QDir(options.folder).filePath(src), quiet).value_or(QByteArray());
    return picture;
}

QString markdownToText(const QString& text, QStringList& pictures, QStringList& lost) {
    static const QRegularExpression image(QStringLiteral("!\\[[^\\]]*\\]\\(([^)\\s]+)[^)]*\\)"));
    static const QRegularExpression emphasis(QStringLiteral("(\\*\\*|__|\\*|`)"));
    QString out = text;
    // Image links are collected in order and then removed from the text.
    for (auto it = image.globalMatch(text); it.hasNext();)
        pictures << it.next().captured(1);
    out.remove(image);
    // Emphasis markers are removed and their text is kept, so "**bold**" becomes "bold", with the
    // loss noted.
    if (out.contains(emphasis)) {
        out.remove(emphasis);
        noteLoss(lost, QStringLiteral("markdown formatting"));
    }
    return out;
}

bool looksLikeHtml(const QString& text) {
    // A tag-like "<b>" or "</p>" counts as HTML, while "a < b" does not.
    static const QRegularExpression tag(QStringLiteral("<(/?[a-zA-Z][a-zA-Z0-9]*)[^>]*>"));
    return text.contains(tag);
}

} // namespace

qsizetype indexOfUnescaped(const QString& text, const QString& what, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        // The character after a backslash is skipped, so a search for "{" does not find "\{".
        if (text.at(i) == u'\\') {
            ++i;
            continue;
        }
        if (QStringView(text).mid(i).startsWith(what))
            return i;
    }
    return -1;
}

QString unescapeGift(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // "\n" becomes a line break and an escapable character stands for itself. Other escapes
        // keep their backslash, so "\q" stays "\q", and a lone backslash at the end is kept.
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            out += next == u'n' ? QChar(u'\n') : next;
            if (next != u'n' && !escapable.contains(next))
                out.insert(out.size() - 1, u'\\');
        } else {
            out += c;
        }
    }
    return out;
}

QString escapeGift(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (escapable.contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

GiftQuestion splitGiftQuestion(const QString& block, QStringList& lost) {
    GiftQuestion q;
    QString rest = block.trimmed();
    if (rest.startsWith(QStringLiteral("::"))) {
        // A title is taken only when a closing "::" follows; otherwise the "::" stays in the text.
        const qsizetype end = indexOfUnescaped(rest, QStringLiteral("::"), 2);
        if (end > 0) {
            q.name = unescapeGift(rest.mid(2, end - 2)).simplified();
            rest = rest.mid(end + 2).trimmed();
        }
    }
    static const QRegularExpression format(QStringLiteral("^\\[(html|moodle|plain|markdown)\\]"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const auto m = format.match(rest); m.hasMatch()) {
        q.format = m.captured(1).toLower();
        rest = rest.mid(m.capturedLength());
    }
    const qsizetype open = indexOfUnescaped(rest, QStringLiteral("{"));
    // The closing brace is searched from the opening one. A missing "}" is noted and the whole
    // rest becomes text without answers.
    const qsizetype close = open < 0 ? -1 : indexOfUnescaped(rest, QStringLiteral("}"), open);
    if (open >= 0 && close < 0)
        noteLoss(lost, QStringLiteral("the answers have no closing \"}\""));
    q.hasAnswers = close > open;
    q.before = q.hasAnswers ? rest.left(open) : rest;
    if (q.hasAnswers) {
        q.answers = rest.mid(open + 1, close - open - 1);
        q.after = rest.mid(close + 1).trimmed();
    }
    return q;
}

QString giftQuestionText(const GiftQuestion& parsed, const BankReadOptions& options,
                         BankPicture& picture, QStringList& lost) {
    QString text = parsed.before.trimmed();
    // Text after the answers joins with " _____ " to show the missing word.
    if (!parsed.after.isEmpty())
        text += QStringLiteral(" _____ ") + parsed.after;
    // Escapes are resolved before any format conversion.
    text = unescapeGift(text);
    QStringList pictures;
    if (parsed.format == u"markdown") {
        text = markdownToText(text, pictures, lost);
    } else if (parsed.format == u"html" || (parsed.format != u"plain" && looksLikeHtml(text))) {
        HtmlText html = htmlToText(text, lost);
        text = html.text;
        pictures = html.pictures;
    }
    // Only the first picture is kept.
    if (!pictures.isEmpty())
        picture = linkedPicture(pictures.first(), options);
    if (pictures.size() > 1)
        noteLoss(lost, QStringLiteral("pictures after the first left out"));
    return text;
}

} // namespace kx::kxtool
