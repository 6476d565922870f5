/*
 * Checks the values of a YAML test source and returns each as the exact text of one field,
 * reporting every problem through ctx.error with its node and location and returning nullopt. The
 * checks build on one another: lineText requires a scalar of one line whose characters all survive
 * Windows-1251; fieldText adds the ban on "@"; itemText, numberText, weightText, integerText and
 * flagValue each start from fieldText and add one rule. checkMapping and checkList check the shape
 * of a node before its values are read, and valueOf finds a key by its text, returning
 * undefinedNode when absent, which lineText reads as empty text.
 */
#include "yaml_fields.h"

#include "core/text/codec.h"
#include "core/text/numbers.h"

#include <QSet>

namespace kx::kxtool {
namespace {

// Quotes text for an error message, cutting it after 40 characters: a 50-character text becomes
// its first 40 characters plus "…", inside double quotes.
QString shown(const QString& text) {
    constexpr int longest = 40;
    QString cut = text.size() > longest ? text.left(longest) + QStringLiteral("…") : text;
    return u'"' + cut + u'"';
}

// The first character that Windows-1251 cannot hold, if any, as its code
// point (a character beyond U+FFFF is two UTF-16 units, taken together).
std::optional<char32_t> firstUnwritable(const QString& text) {
    // toStdU32String joins surrogate pairs, so each c is one whole code point; a character whose
    // round trip through the Windows-1251 codec does not give it back is treated as unwritable.
    for (const char32_t c : text.toStdU32String()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (text::fromCp1251(text::toCp1251(one)) != one)
            return c;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> fieldText(const YAML::Node& node, const QString& where, SourceContext& ctx) {
    auto text = lineText(node, where, ctx);
    // When lineText has already failed, its nullopt is returned as it is, so one bad value gives
    // one error.
    if (text && text->contains(u'@')) {
        ctx.error(node, where,
                  QStringLiteral("the character \"@\" cannot be used: it separates the fields"));
        return std::nullopt;
    }
    return text;
}

std::optional<QString> lineText(const YAML::Node& node, const QString& where, SourceContext& ctx) {
    // A missing key or one with nothing after it is not an error here; it becomes the empty text.
    if (!node.IsDefined() || node.IsNull())
        return QString();
    if (!node.IsScalar()) {
        ctx.error(node, where,
                  QStringLiteral("expected a text or a number, found a list or mapping"));
        return std::nullopt;
    }
    const QString text = QString::fromStdString(node.Scalar());
    if (text.contains(u'\n') || text.contains(u'\r')) {
        ctx.error(node, where,
                  QStringLiteral("expected one line of text; line breaks cannot be stored"));
        return std::nullopt;
    }
    // The code point is printed as upper-case hex padded to at least four digits: 0xE9 gives
    // "U+00E9", and 0x1F600 gives "U+1F600".
    if (const auto bad = firstUnwritable(text)) {
        ctx.error(node, where,
                  QStringLiteral("the character \"%1\" (U+%2) cannot be written in a test file "
                                 "(Windows-1251)")
                      .arg(QString::fromUcs4(&*bad, 1), QString::number(static_cast<uint>(*bad), 16)
                                                            .toUpper()
                                                            .rightJustified(4, u'0')));
        return std::nullopt;
    }
    return text;
}

std::optional<QString> itemText(const YAML::Node& node, QChar separator, const QString& where,
                                SourceContext& ctx) {
    auto text = fieldText(node, where, ctx);
    if (text && text->contains(separator)) {
        ctx.error(node, where,
                  QStringLiteral("the character \"%1\" cannot be used in a list item: it "
                                 "separates the items")
                      .arg(separator));
        return std::nullopt;
    }
    return text;
}

// The text counts as a number only when text::toSingle accepts it under both orderings of "." and
// ",".
bool isNumberText(const QString& text) {
    return text::toSingle(text, {u'.', u','}).has_value() &&
           text::toSingle(text, {u',', u'.'}).has_value();
}

bool isIntegerText(const QString& text) {
    // The range is that of a signed 16-bit integer: "32767" passes, while "40000" is rejected even
    // though it parses.
    const auto value = text::toInteger(text);
    return value && *value >= -32768 && *value <= 32767;
}

std::optional<QString> numberText(const YAML::Node& node, const QString& where,
                                  SourceContext& ctx) {
    auto text = fieldText(node, where, ctx);
    if (text && !isNumberText(*text)) {
        ctx.error(
            node, where,
            QStringLiteral("expected a number such as 85, 0.5 or 0,5; found %1").arg(shown(*text)));
        return std::nullopt;
    }
    return text;
}

std::optional<QString> weightText(const YAML::Node& node, const QString& where,
                                  SourceContext& ctx) {
    auto text = fieldText(node, where, ctx);
    // The empty text, including a null value, is accepted before the number check, which is what
    // lets a weight be left empty.
    if (text && !text->isEmpty() && !isNumberText(*text)) {
        ctx.error(node, where,
                  QStringLiteral("expected a weight: a number such as 1, 0.5 or 0,5, or \"\" "
                                 "(counts as 0); found %1")
                      .arg(shown(*text)));
        return std::nullopt;
    }
    return text;
}

std::optional<QString> integerText(const YAML::Node& node, const QString& where,
                                   SourceContext& ctx) {
    auto text = fieldText(node, where, ctx);
    if (text && !isIntegerText(*text)) {
        ctx.error(node, where,
                  QStringLiteral("expected a whole number from -32768 to 32767; found %1")
                      .arg(shown(*text)));
        return std::nullopt;
    }
    return text;
}

std::optional<bool> flagValue(const YAML::Node& node, const QString& where, SourceContext& ctx) {
    const auto text = fieldText(node, where, ctx);
    if (!text)
        return std::nullopt;
    // The word is trimmed and lower-cased, so " Yes " gives true and an empty or null value gives
    // false.
    const QString word = text->trimmed().toLower();
    static const QStringList yes{"true", "yes", "on", "1"};
    static const QStringList no{"false", "no", "off", "0", ""};
    if (yes.contains(word))
        return true;
    if (no.contains(word))
        return false;
    ctx.error(node, where, QStringLiteral("expected true or false; found %1").arg(shown(*text)));
    return std::nullopt;
}

bool checkMapping(const YAML::Node& node, const QStringList& keys, const QString& where,
                  SourceContext& ctx) {
    if (!node.IsMap()) {
        ctx.error(node, where,
                  QStringLiteral("expected a mapping of the fields %1").arg(keys.join(u", ")));
        return false;
    }
    // Checking goes on after an error, so all unknown and repeated keys are reported in one pass;
    // an unknown key is reported as unknown each time it appears, never as given twice.
    bool clean = true;
    QSet<QString> seen;
    for (const auto& entry : node) {
        const QString key = keyText(entry.first);
        if (!keys.contains(key)) {
            ctx.error(entry.first, where,
                      QStringLiteral("unknown field \"%1\"; expected one of: %2")
                          .arg(key, keys.join(u", ")));
            clean = false;
        } else if (seen.contains(key)) {
            ctx.error(entry.first, where, QStringLiteral("\"%1\" is given twice").arg(key));
            clean = false;
        }
        seen.insert(key);
    }
    return clean;
}

bool checkList(const YAML::Node& node, int maxItems, const QString& where, SourceContext& ctx) {
    if (!node.IsSequence()) {
        ctx.error(node, where, QStringLiteral("expected a list (lines starting with \"- \")"));
        return false;
    }
    if (static_cast<int>(node.size()) > maxItems) {
        ctx.error(
            node, where,
            QStringLiteral("at most %1 entries fit here; found %2").arg(maxItems).arg(node.size()));
        return false;
    }
    return true;
}

YAML::Node valueOf(const YAML::Node& mapping, const QString& key) {
    // Keys are compared by their text, and the first match wins; a node that is not a mapping, or
    // one without the key, gives an undefined node.
    if (mapping.IsMap())
        for (const auto& entry : mapping)
            if (entry.first.IsScalar() && keyText(entry.first) == key)
                return entry.second;
    return undefinedNode();
}

// An undefined node fails IsDefined, so the readers above treat it as the empty text rather than
// an error.
YAML::Node undefinedNode() {
    return YAML::Node(YAML::NodeType::Undefined);
}

} // namespace kx::kxtool
