// Matching: the left list (up to six items) and the right list (up to nine),
// each stored as items joined by ";", the right pairs ("13;21": left item
// number, right item number) and one weight, the task's maximum score.
#include "task_parts.h"
#include "yaml_fields.h"

#include <QRegularExpression>

namespace kx::kxtool {
namespace {

// Indexes into the task's field list: left items in 1, right items in 2, the pairs in 3 and the
// weight in 7.
constexpr int leftField = 1, rightField = 2, pairsField = 3, weightFieldOfTask = 7;
constexpr int maxLeft = 6, maxRight = 9;

// An absent node gives an empty field, and a scalar is taken as the already joined text. A list
// longer than maxItems is reported and gives an empty field. Each item gets its own 1-based path;
// an item that itemText rejects becomes an empty slot, so the later items keep their positions.
QString packList(const YAML::Node& node, int maxItems, const QString& where, SourceContext& ctx) {
    if (!node.IsDefined())
        return {};
    if (!node.IsSequence())
        return fieldText(node, where, ctx).value_or(QString());
    if (!checkList(node, maxItems, where, ctx))
        return {};
    QStringList items;
    for (std::size_t i = 0; i < node.size(); ++i)
        items << itemText(node[i], u';', childPath(where, static_cast<qsizetype>(i + 1)), ctx)
                     .value_or(QString());
    return items.join(u';');
}

// Exactly two characters, a digit 1 to 6 followed by a digit 1 to 9: "13" passes, while "71",
// "1;3" and "103" fail.
bool isPair(const QString& pair) {
    return pair.size() == 2 && pair.at(0) >= u'1' && pair.at(0) <= u'6' && pair.at(1) >= u'1' &&
           pair.at(1) <= u'9';
}

// Both [1, 3] and "13" become "13". Any other shape leaves the pair empty, which fails the check.
// The error is recorded, but the text is still returned and goes into the field.
QString packPair(const YAML::Node& node, const QString& where, SourceContext& ctx) {
    QString pair;
    if (node.IsSequence() && node.size() == 2)
        pair = QString::fromStdString(node[0].Scalar()) + QString::fromStdString(node[1].Scalar());
    else if (node.IsScalar())
        pair = QString::fromStdString(node.Scalar());
    if (!isPair(pair))
        ctx.error(node, where,
                  QStringLiteral("expected a pair [left item 1 to 6, right item 1 to 9], such "
                                 "as [1, 3]"));
    return pair;
}

// The pairs list has no length check; each entry is packed on its own and the results are joined
// with ";".
QString packPairs(const YAML::Node& node, const QString& where, SourceContext& ctx) {
    if (!node.IsDefined())
        return {};
    if (!node.IsSequence())
        return fieldText(node, where, ctx).value_or(QString());
    QStringList pairs;
    for (std::size_t i = 0; i < node.size(); ++i)
        pairs << packPair(node[i], childPath(where, static_cast<qsizetype>(i + 1)), ctx);
    return pairs.join(u';');
}

// More items than maxItems are kept as one text, so that packList's scalar path writes the field
// back unchanged; "a;b;c" with a maximum of 6 gives three items.
YAML::Node listNode(const QString& joined, int maxItems) {
    const QStringList items = joined.split(u';');
    if (items.size() > maxItems)
        return textNode(joined);
    YAML::Node list(YAML::NodeType::Sequence);
    for (const QString& item : items)
        list.push_back(textNode(item));
    return list;
}

// Only text fully in the pair form becomes a list, so "13;21" gives [[1, 3], [2, 1]] in flow
// style; anything else stays plain text.
YAML::Node pairsNode(const QString& pairs) {
    static const QRegularExpression form(QStringLiteral("^[1-6][1-9](;[1-6][1-9])*$"));
    if (!form.match(pairs).hasMatch())
        return textNode(pairs);
    YAML::Node list(YAML::NodeType::Sequence);
    for (const QString& pair : pairs.split(u';')) {
        YAML::Node node(YAML::NodeType::Sequence);
        node.push_back(pair.left(1).toStdString());
        node.push_back(pair.mid(1).toStdString());
        node.SetStyle(YAML::EmitterStyle::Flow);
        list.push_back(node);
    }
    list.SetStyle(YAML::EmitterStyle::Flow);
    return list;
}

} // namespace

// A task with no weight key gets "1".
void packMatching(const YAML::Node& task, QStringList& fields, const QString& where,
                  SourceContext& ctx) {
    fields[leftField] = packList(valueOf(task, "left"), maxLeft, childPath(where, "left"), ctx);
    fields[rightField] = packList(valueOf(task, "right"), maxRight, childPath(where, "right"), ctx);
    fields[pairsField] = packPairs(valueOf(task, "pairs"), childPath(where, "pairs"), ctx);
    const YAML::Node weight = valueOf(task, "weight");
    fields[weightFieldOfTask] =
        weight.IsDefined() ? weightText(weight, childPath(where, "weight"), ctx).value_or(QString())
                           : QStringLiteral("1");
}

// Empty fields, and a weight of "1", are left out; packMatching restores the same values from
// their absence.
void describeMatching(const QStringList& fields, YAML::Node& task) {
    if (const QString left = fieldAt(fields, leftField); !left.isEmpty())
        task["left"] = listNode(left, maxLeft);
    if (const QString right = fieldAt(fields, rightField); !right.isEmpty())
        task["right"] = listNode(right, maxRight);
    if (const QString pairs = fieldAt(fields, pairsField); !pairs.isEmpty())
        task["pairs"] = pairsNode(pairs);
    const QString weight = describedWeight(fieldAt(fields, weightFieldOfTask));
    if (weight != QStringLiteral("1"))
        task["weight"] = weight.toStdString();
}

} // namespace kx::kxtool
