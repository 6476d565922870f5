/*
 * Reads the parts of Moodle question elements from pugixml nodes parsed with parse_embed_pcdata,
 * where an element's first text may sit in its own value rather than in a child. xmlPiece gives a
 * text as a view when it is one piece, and xmlText joins the pieces otherwise; the readers try the
 * view first. moodleParts and questionChildren each walk a node once, keeping the first of every
 * name they look for, plus every answer and subquestion. moodleText turns a text element into
 * plain text, trying finalText on the single piece and falling back to htmlToText, whose first
 * picture is then looked up among the element's files through moodleFiles.
 */
#include "bank_moodle_parts.h"

#include "bank_final_text.h"
#include "bank_text.h"

#include <QUrl>

namespace kx::kxtool {

// Own value and no child gives the value, while own value with children gives nothing, since the
// text is split. No value and no child gives an empty view, and this includes a missing node. A
// lone PCDATA or CDATA child gives its value, and any other layout gives nothing.
std::optional<std::string_view> xmlPiece(const pugi::xml_node& node) {
    const pugi::xml_node first = node.first_child();
    // Runs are parsed with the first PCDATA of an element kept as its value.
    if (const char* own = node.value(); *own != '\0') {
        if (!isThere(first))
            return std::string_view(own);
        return std::nullopt;
    }
    if (!isThere(first))
        return std::string_view();
    const pugi::xml_node_type type = first.type();
    if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !isThere(first.next_sibling()))
        return std::string_view(first.value());
    return std::nullopt;
}

QString xmlText(const pugi::xml_node& node) {
    // Mostly one piece: converted straight, with no joining.
    if (const auto piece = xmlPiece(node))
        return QString::fromUtf8(piece->data(), qsizetype(piece->size()));
    // Own value first, then each PCDATA and CDATA child in order; text inside nested elements and
    // comments is not included.
    QString text = QString::fromUtf8(node.value());
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += QString::fromUtf8(child.value());
    return text;
}

QList<BankPicture> moodleFiles(const pugi::xml_node& node) {
    QList<BankPicture> files;
    for (const pugi::xml_node& file : node.children("file")) {
        // simplified turns every run of blanks into one space, which remove then drops, leaving
        // base64 with no line breaks.
        const QByteArray base64 = xmlText(file).simplified().remove(u' ').toLatin1();
        const auto decoded =
            QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        files.append(
            {QString::fromUtf8(file.attribute("name").value()), decoded ? *decoded : QByteArray()});
    }
    return files;
}

QuestionChildren questionChildren(const pugi::xml_node& question) {
    QuestionChildren found;
    // take keeps the first match, so a repeated field leaves the earlier one in place, as child()
    // would.
    const auto take = [](pugi::xml_node& slot, const pugi::xml_node& child) {
        if (!isThere(slot))
            slot = child;
    };
    for (pugi::xml_node child = question.first_child(); isThere(child);
         child = child.next_sibling()) {
        // The first letter tells the names apart but for "single" and
        // "subquestion": at most two of them are compared for each child.
        const char* name = child.name();
        // Switching on the first letter leaves one compare per child, or two for 's', which
        // subquestion and single share.
        switch (*name) {
        case 'a':
            if (isNamed(name, "answer"))
                found.answers.append(child);
            break;
        case 's':
            if (isNamed(name, "subquestion"))
                found.subquestions.append(child);
            else if (isNamed(name, "single"))
                take(found.single, child);
            break;
        case 'n':
            if (isNamed(name, "name"))
                take(found.name, child);
            break;
        case 'q':
            if (isNamed(name, "questiontext"))
                take(found.text, child);
            break;
        case 'g':
            if (isNamed(name, "generalfeedback"))
                take(found.feedback, child);
            break;
        case 'u':
            if (isNamed(name, "usecase"))
                take(found.usecase, child);
            break;
        case 'd':
            if (isNamed(name, "defaultgrade"))
                take(found.grade, child);
            break;
        default:
            break;
        }
    }
    return found;
}

MoodleParts moodleParts(const pugi::xml_node& node) {
    // The node comes first, and every other slot stays empty until it is found.
    MoodleParts parts{node, {}, {}, {}, {}, {}};
    for (pugi::xml_attribute a = node.first_attribute(); isThere(a); a = a.next_attribute()) {
        const char* name = a.name();
        // Both attributes wanted start with 'f', so other attributes are skipped after one
        // character and only the rest of the name is compared.
        if (name[0] != 'f')
            continue;
        if (isNamed(name + 1, "ormat")) {
            if (!isThere(parts.format))
                parts.format = a;
        } else if (isNamed(name + 1, "raction")) {
            if (!isThere(parts.fraction))
                parts.fraction = a;
        }
    }
    const auto take = [](pugi::xml_node& slot, const pugi::xml_node& child) {
        if (!isThere(slot))
            slot = child;
    };
    for (pugi::xml_node child = node.first_child(); isThere(child); child = child.next_sibling()) {
        const char* name = child.name();
        if (*name == 't' && isNamed(name, "text"))
            take(parts.text, child);
        else if (*name == 'f' && isNamed(name, "feedback"))
            take(parts.feedback, child);
        else if (*name == 'a' && isNamed(name, "answer"))
            take(parts.answer, child);
    }
    return parts;
}

MoodleText moodleText(const MoodleParts& parts, QStringList& lost, TextBlock& texts) {
    // A missing format attribute is taken as html.
    const char* format = isThere(parts.format) ? parts.format.value() : "html";
    // Markdown is kept as plain text, not rendered.
    const bool plain = isNamed(format, "plain_text") || isNamed(format, "markdown");
    const pugi::xml_node& node = parts.node;
    const pugi::xml_node& textNode = parts.text;
    MoodleText out;
    // Fast path: a one-piece text that finalText accepts is taken as final and written into texts;
    // otherwise the text is read the slower way and final stays false.
    if (const auto piece = xmlPiece(textNode))
        if (auto done = finalText(*piece, plain ? TextForm::Plain : TextForm::Html, lost, texts)) {
            out.text = *std::move(done);
            out.final = true;
            return out;
        }
    const QString raw = xmlText(textNode);
    // Plain text is taken raw, with no cleaning and no picture.
    if (plain) {
        out.text = raw;
        return out;
    }
    const HtmlText html = htmlToText(raw, lost);
    out.text = html.text;
    if (html.pictures.isEmpty())
        return out;
    // Only the first picture is kept.
    if (html.pictures.size() > 1)
        noteLoss(lost, QStringLiteral("pictures after the first left out"));
    QString name = html.pictures.first();
    name.remove(QStringLiteral("@@PLUGINFILE@@/"));
    name = QUrl::fromPercentEncoding(name.toUtf8());
    out.picture.name = name;
    // With no matching file the picture holds only the name and no bytes; with several files of
    // that name the last one wins.
    for (const BankPicture& file : moodleFiles(node))
        if (file.name == name)
            out.picture = file;
    return out;
}

QString plainText(const pugi::xml_node& node, bool& final, TextBlock& texts) {
    // none only takes in notes and drops them.
    QStringList none; // a plain text notes no losses
    if (const auto piece = xmlPiece(node))
        if (auto done = finalText(*piece, TextForm::Plain, none, texts))
            return *std::move(done);
    final = false;
    return xmlText(node);
}

bool hasFeedback(const pugi::xml_node& node) {
    const pugi::xml_node textNode = node.child("text");
    // A text that is one piece of nothing but spaces, tabs and line breaks is no feedback and
    // needs no HTML parse; otherwise feedback counts only when its HTML leaves some text.
    if (const auto piece = xmlPiece(textNode);
        piece && piece->find_first_not_of(" \t\n\r") == std::string_view::npos)
        return false;
    QStringList ignored;
    return !htmlToText(xmlText(textNode), ignored).text.isEmpty();
}

} // namespace kx::kxtool
