/*
 * Makes bank texts fit a one-line Windows-1251 test file. scan makes one pass over a text with the
 * bankCharFlags table, and when nothing needs changing, htmlToText and writableText return the
 * text with no copy, or only simplified. Otherwise htmlToText cuts out tags, with readTag
 * gathering each img src, adding blanks for layout tags and noting other formatting as lost, and
 * then decodes entities. writableText replaces each character the code page lacks, in turn by its
 * nearestForm, by its decomposed form without marks, or by "?". Every loss goes through noteLoss,
 * so each kind is listed once.
 */
#include "bank_text.h"

#include "bank_chars.h"

#include <QHash>
#include <QRegularExpression>

namespace kx::kxtool {
namespace {

QString decodeEntities(const QString& text) {
    // Text with no "&" is returned as it is.
    if (!text.contains(u'&'))
        return text;
    // Matches decimal (up to 7 digits), hex (up to 6) and named (2 to 10 characters) entities. An
    // entity that htmlEntity turns into an empty string is kept as written.
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|"
                                                          "[a-zA-Z][a-zA-Z0-9]{1,9});"));
    QString out;
    qsizetype from = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString decoded = htmlEntity(m.captured(1));
        out += text.mid(from, m.capturedStart() - from);
        out += decoded.isEmpty() ? m.captured() : decoded;
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

void readTag(const QString& inside, HtmlText& html, QStringList& lost) {
    static const QRegularExpression nameForm(QStringLiteral("^/?\\s*([a-zA-Z][a-zA-Z0-9]*)"));
    static const QRegularExpression srcForm(
        QStringLiteral("\\bsrc\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // Reads the tag name after an optional "/", lowercased, so "/P" and "p" both give "p".
    const QString tag = nameForm.match(inside).captured(1).toLower();
    if (tag == u"img") {
        const auto src = srcForm.match(inside);
        if (src.hasMatch())
            html.pictures << decodeEntities(src.captured(2) + src.captured(3) + src.captured(4));
    } else if (!tag.isEmpty() && !isLayoutTag(tag)) {
        noteLoss(lost, QStringLiteral("HTML formatting (<%1>)").arg(tag));
    }
    if (inside.contains(QStringLiteral("style=")))
        noteLoss(lost, QStringLiteral("HTML formatting (style)"));
    // An opening li adds a bullet, a closing one adds a blank. Other layout tags except span add a
    // blank so that words on either side stay apart. A span adds nothing, so words split by it
    // stay joined.
    if (tag == u"li")
        html.text += inside.startsWith(u'/') ? QStringLiteral(" ") : QStringLiteral(u" • ");
    else if (isLayoutTag(tag) && tag != u"span")
        html.text += u' ';
}

QString nearestForm(char32_t c) {
    static const QHash<char32_t, QString> table = {
        {U'×', "x"},      {U'÷', ":"},      {U'−', "-"},       {U'‐', "-"},  {U'‑', "-"},
        {U'‒', "-"},      {U'≤', "<="},     {U'≥', ">="},      {U'≠', "<>"}, {U'≈', "~"},
        {U'′', "'"},      {U'″', "\""},     {U'²', "2"},       {U'³', "3"},  {U'¹', "1"},
        {U'½', "1/2"},    {U'¼', "1/4"},    {U'¾', "3/4"},     {U'→', "->"}, {U'←', "<-"},
        {U'⋅', u8"·"},    {U'∙', u8"·"},    {U'√', "V"},       {U'∞', "oo"}, {U'\t', " "},
        {U'\u2009', " "}, {U'\u200A', " "}, {U'\u202F', u8" "}};
    // An empty result means the character has no listed replacement.
    return table.value(c);
}

// What one pass over a text finds: whether it has no white space but single
// blanks between words, whether every character is written as it is, and
// whether it holds HTML markup.
struct TextScan {
    bool simplified = true;
    bool writable = true;
    bool markup = false;
};

TextScan scan(QStringView text) {
    // flags is indexed by every 16-bit code unit, so the table must have an entry for each of
    // them.
    const unsigned char* flags = bankCharFlags();
    unsigned seen = 0, doubled = 0;
    // Starting as if a blank came before makes a leading blank count as doubled. After the loop,
    // before holds the last character's flag, so a trailing blank also fails: " a", "a " and "a
    // b" are not simple, "a b" is. An empty text is simple, writable and holds no markup.
    unsigned before = text.isEmpty() ? 0 : Blank; // a blank at the start counts as doubled
    for (const QChar c : text) {
        const unsigned flag = flags[c.unicode()];
        seen |= flag;
        doubled |= flag & before;
        before = flag;
    }
    const bool simple = !(seen & OtherSpace) && !((doubled | before) & Blank);
    return {simple, !(seen & NotWritable), (seen & Markup) != 0};
}

} // namespace

QString simplifiedText(const QString& text) {
    return scan(text).simplified ? text : text.simplified();
}

void noteLoss(QStringList& lost, const QString& what) {
    if (!lost.contains(what))
        lost << what;
}

HtmlText htmlToText(const QString& html, QStringList& lost) {
    HtmlText out;
    if (const TextScan seen = scan(html); !seen.markup) {
        out.text = seen.simplified ? html : html.simplified();
        return out;
    }
    qsizetype i = 0;
    while (i < html.size()) {
        // A "<" with no ">" after it is kept, with the rest of the text, as plain text.
        const qsizetype open = html.indexOf(u'<', i);
        const qsizetype close = open < 0 ? -1 : html.indexOf(u'>', open);
        if (open < 0 || close < 0) {
            out.text += html.mid(i);
            break;
        }
        out.text += html.mid(i, open - i);
        const QString inside = html.mid(open + 1, close - open - 1);
        // Comments and declarations ("<!...>") are dropped unread.
        if (!inside.startsWith(u'!'))
            readTag(inside, out, lost);
        i = close + 1;
    }
    // Entities are decoded only after the tags are cut out, so "&lt;b&gt;" stays the text "<b>"
    // and is not read as a tag.
    out.text = decodeEntities(out.text).simplified();
    // The soft hyphen U+00AD is removed after decoding, so one written as an entity is removed
    // too.
    out.text.remove(QChar(0x00AD));
    return out;
}

QString writableText(const QString& input, QStringList& lost) {
    if (const TextScan seen = scan(input); seen.writable)
        return seen.simplified ? input : input.simplified();
    QString out;
    // Works on whole code points, so a surrogate pair is treated as one character.
    for (const char32_t c : input.toStdU32String()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (c == U'\r' || c == U'\n') {
            out += u' ';
        } else if (c == U'@') {
            out += QStringLiteral("(at)");
            noteLoss(lost, QStringLiteral("the character \"@\" (it separates the fields) "
                                          "written as \"(at)\""));
        } else if (writableInCodePage(one)) {
            out += one;
        } else if (const QString near = nearestForm(c); !near.isEmpty()) {
            out += near;
        } else {
            // Compatibility decomposition with the marks removed: "é" gives "e" when the code page
            // can write it.
            QString plain = one.normalized(QString::NormalizationForm_KD);
            plain.remove(QRegularExpression(QStringLiteral("\\p{M}")));
            const bool found = !plain.isEmpty() && plain != one && writableInCodePage(plain);
            out += found ? plain : QStringLiteral("?");
            if (!found)
                noteLoss(lost, QStringLiteral("the character \"%1\" (U+%2) has no "
                                              "Windows-1251 form: written as \"?\"")
                                   .arg(one, QString::number(uint(c), 16).toUpper()));
        }
    }
    // Simplifying merges the blanks that line breaks became with any others around them.
    return out.simplified();
}

} // namespace kx::kxtool
