#include "header_source.h"

#include "described_line.h"
#include "line_overrides.h"
#include "list_conditions.h"
#include "texts.h"
#include "yaml_fields.h"

namespace kx::kxtool {
namespace {

// Offset of the condition block within the header, used both to write packed conditions and to
// read them back.
constexpr int conditionsFirstField = field::condition(1);
// Stored as mark 5's name for a percentage test; describeMarks recognises it and writes percent:
// true instead of a name.
const QString percentMark = testfile::percentageTestMark.toString();

// For one mark key, the header field indexes of its name, comment and threshold.
struct MarkFields {
    const char* key;
    int name, comment, threshold; // threshold -1: none
};
// Mark 2 has no threshold field, so its mapping also refuses a threshold key.
constexpr MarkFields markFields[] = {
    {"5", field::markName(5), field::markComment(5), field::threshold(5)},
    {"4", field::markName(4), field::markComment(4), field::threshold(4)},
    {"3", field::markName(3), field::markComment(3), field::threshold(3)},
    {"2", field::markName(2), field::markComment(2), -1}};

// The field changes only when the key is present and fieldText accepts its value; otherwise it
// keeps what it held.
void setText(const YAML::Node& map, const char* key, QStringList& fields, int index,
             const QString& where, SourceContext& ctx) {
    const YAML::Node value = valueOf(map, QString::fromLatin1(key));
    if (value.IsDefined())
        if (auto text = fieldText(value, childPath(where, QString::fromLatin1(key)), ctx))
            fields[index] = *text;
}

void packMarks(const YAML::Node& marks, QStringList& fields, SourceContext& ctx) {
    const QString where = QStringLiteral("marks");
    // A marks value that fails the mapping check leaves every mark field as it was.
    if (!checkMapping(marks, {"5", "4", "3", "2", "percent"}, where, ctx))
        return;
    for (const MarkFields& mark : markFields) {
        const YAML::Node node = valueOf(marks, QString::fromLatin1(mark.key));
        if (!node.IsDefined())
            continue;
        const QString at = childPath(where, QString::fromLatin1(mark.key));
        QStringList keys{"name", "comment"};
        // The threshold key is accepted only for marks that have a threshold field.
        if (mark.threshold >= 0)
            keys << "threshold";
        if (!checkMapping(node, keys, at, ctx))
            continue;
        setText(node, "name", fields, mark.name, at, ctx);
        setText(node, "comment", fields, mark.comment, at, ctx);
        const YAML::Node threshold = valueOf(node, QStringLiteral("threshold"));
        if (threshold.IsDefined())
            if (auto text = numberText(threshold, childPath(at, QStringLiteral("threshold")), ctx))
                fields[mark.threshold] = *text;
    }
    const YAML::Node percent = valueOf(marks, QStringLiteral("percent"));
    // Only a true flag sets the mark; false, or a flag that fails to read (value_or(false)),
    // leaves mark 5's name alone.
    if (percent.IsDefined() &&
        flagValue(percent, childPath(where, "percent"), ctx).value_or(false)) {
        // The conflict is reported, but the percentage mark still replaces the name.
        if (!fields[field::markName(5)].isEmpty())
            ctx.error(percent, childPath(where, "percent"),
                      QStringLiteral("a percentage test has no name for mark 5; remove one of "
                                     "the two"));
        fields[field::markName(5)] = percentMark;
    }
}

void packProtocol(const YAML::Node& protocol, QStringList& fields, SourceContext& ctx) {
    const QString where = QStringLiteral("protocol");
    if (!checkMapping(protocol, {"write", "print", "retest"}, where, ctx))
        return;
    auto flag = [&](const char* key) {
        const YAML::Node node = valueOf(protocol, QString::fromLatin1(key));
        return node.IsDefined() &&
               flagValue(node, childPath(where, QString::fromLatin1(key)), ctx).value_or(false);
    };
    const bool write = flag("write");
    const bool print = flag("print");
    const bool retest = flag("retest");
    // Print without write is reported, yet both keywords are still added below.
    if (print && !write)
        ctx.error(protocol, where, QStringLiteral("print needs write: true"));
    // The existing comment comes first, so protocol must be packed after comment is set. Example:
    // comment "Exam" with write and retest gives "Exam", protocolKeyword and retestKeyword joined
    // by single spaces.
    QStringList parts;
    if (!fields[field::comment].isEmpty())
        parts << fields[field::comment];
    if (write)
        parts << QString::fromUtf16(protocolKeyword);
    if (print)
        parts << QString::fromUtf16(printKeyword);
    if (retest)
        parts << QString::fromUtf16(retestKeyword);
    fields[field::comment] = parts.join(u' ');
}

void packRange(const YAML::Node& range, QStringList& fields, SourceContext& ctx) {
    const QString where = QStringLiteral("range");
    if (!checkMapping(range, {"first", "last"}, where, ctx))
        return;
    const YAML::Node first = valueOf(range, QStringLiteral("first"));
    const YAML::Node last = valueOf(range, QStringLiteral("last"));
    // A missing end keeps its default from friendlyHeader: 1 for first and taskCount for last.
    if (first.IsDefined())
        if (auto text = integerText(first, childPath(where, "first"), ctx))
            fields[field::firstTask] = *text;
    if (last.IsDefined())
        if (auto text = integerText(last, childPath(where, "last"), ctx))
            fields[field::lastTask] = *text;
}

// In a test file the range's last task is also the number of tasks the
// program reads: any other end makes a file the program refuses.
void checkRangeEnd(const YAML::Node& range, const QStringList& fields, int taskCount,
                   SourceContext& ctx) {
    const QString& last = fields[16];
    // Returns without an error when last equals the task count, or is not integer text. Example:
    // 20 tasks and a range ending at 15 give the error, which suggests a condition from the
    // range's first task to 15.
    if (last == QString::number(taskCount) || !isIntegerText(last))
        return;
    ctx.error(range, QStringLiteral("range"),
              Texts::tr("the range ends at task %1, but the test has %2 tasks; in a test file "
                        "the range's last task is also the number of tasks, so the program would "
                        "not open it. To ask from tasks %3 to %1 only, write conditions: [[%3, "
                        "%1, COUNT]] and leave the range out")
                  .arg(last)
                  .arg(taskCount)
                  .arg(fields[15]));
}

std::optional<ListCondition> packCondition(const YAML::Node& node, const QString& where,
                                           SourceContext& ctx) {
    // A condition is given either as a three-item list or as a mapping with first, last and count.
    const bool isTriple = node.IsSequence() && node.size() == 3;
    if (!isTriple && !node.IsMap()) {
        ctx.error(node, where,
                  QStringLiteral("expected {first: N, last: N, count: N} or [first, last, count]"));
        return std::nullopt;
    }
    if (node.IsMap() && !checkMapping(node, {"first", "last", "count"}, where, ctx))
        return std::nullopt;
    // Bound once each: assigning yaml-cpp nodes would change the document.
    const YAML::Node first = isTriple ? node[0] : valueOf(node, "first");
    const YAML::Node last = isTriple ? node[1] : valueOf(node, "last");
    const YAML::Node count = isTriple ? node[2] : valueOf(node, "count");
    if (!first.IsDefined() || !last.IsDefined() || !count.IsDefined()) {
        ctx.error(node, where, QStringLiteral("a condition needs first, last and count"));
        return std::nullopt;
    }
    // All three are read before the check, so each bad value gets its own error.
    auto f = integerText(first, childPath(where, "first"), ctx);
    auto l = integerText(last, childPath(where, "last"), ctx);
    auto c = integerText(count, childPath(where, "count"), ctx);
    if (!f || !l || !c)
        return std::nullopt;
    return ListCondition{*f, *l, *c};
}

void packConditions(const YAML::Node& list, QStringList& fields, SourceContext& ctx) {
    const QString where = QStringLiteral("conditions");
    // An absent or null list skips the check and yields the empty-condition fields; checkList
    // bounds the length by maxListConditions.
    if (list.IsDefined() && !list.IsNull() && !checkList(list, maxListConditions, where, ctx))
        return;
    QList<ListCondition> conditions;
    // Only a sequence is walked; anything else leaves conditions empty.
    for (std::size_t i = 0; list.IsSequence() && i < list.size(); ++i) {
        const QString at = childPath(where, static_cast<qsizetype>(i + 1));
        auto condition = packCondition(list[i], at, ctx);
        // The first bad condition stops the whole list, so the condition fields keep the empty
        // texts set by friendlyHeader.
        if (!condition)
            return;
        // Conditions 1 and 4 sit where conditionsOf uses readsAsNoCondition on the first task to
        // tell whether the slot is used. An empty, 0 or -1 first task there would read back as no
        // condition.
        if ((i == 0 || i == 3) && readsAsNoCondition(condition->first)) {
            ctx.error(list[i], childPath(at, "first"),
                      QStringLiteral("the first task of condition %1 must not be empty, 0 or "
                                     "-1: the program would skip the condition")
                          .arg(i + 1));
            return;
        }
        conditions << *condition;
    }
    // conditionFields returns at least conditionFieldCount texts in every case, so each slot of
    // the block is filled.
    const QStringList texts = conditionFields(conditions);
    for (int i = 0; i < conditionFieldCount; ++i)
        fields[conditionsFirstField + i] = texts.at(i);
}

void packRefinement(const YAML::Node& node, QStringList& fields, SourceContext& ctx) {
    const QString where = QStringLiteral("refinement");
    if (!checkMapping(node, {"max_tasks", "margin"}, where, ctx))
        return;
    const YAML::Node maxTasks = valueOf(node, "max_tasks");
    const YAML::Node margin = valueOf(node, "margin");
    // Both keys are required; if either is missing, the line keeps its shorter length.
    if (!maxTasks.IsDefined() || !margin.IsDefined()) {
        ctx.error(node, where, QStringLiteral("refinement needs max_tasks and margin"));
        return;
    }
    // The line grows to the refinement layout before the values are read, so a bad value still
    // leaves the longer line with that field empty.
    fields.resize(headerFieldCountWithRefinement);
    if (auto text = integerText(maxTasks, childPath(where, "max_tasks"), ctx))
        fields[field::refinementTasks] = *text;
    if (auto text = numberText(margin, childPath(where, "margin"), ctx))
        fields[field::refinementMargin] = *text;
}

// Tells whether header › raw is a mapping that sets the given field number.
bool rawSetsField(const YAML::Node& lineNode, int index) {
    const YAML::Node raw = valueOf(lineNode, QStringLiteral("raw"));
    return raw.IsMap() && valueOf(raw, QString::number(index)).IsDefined();
}

void packTime(const YAML::Node& root, QStringList& fields, SourceContext& ctx) {
    const YAML::Node time = valueOf(root, QStringLiteral("time"));
    if (time.IsDefined()) {
        if (auto text = numberText(time, QStringLiteral("time"), ctx))
            fields[headerTimeField] = *text;
    } else if (!rawSetsField(valueOf(root, QStringLiteral("header")), headerTimeField)) {
        ctx.error(root, QStringLiteral("time"),
                  QStringLiteral("the time allowed for the test, in seconds, is required"));
    }
}

QStringList friendlyHeader(const YAML::Node& root, int taskCount, SourceContext& ctx) {
    // Defaults: range from 1 to taskCount, with taskCount tasks asked; every other field is empty.
    QStringList fields(headerFieldCount);
    fields[field::firstTask] = QStringLiteral("1");
    fields[field::lastTask] = fields[field::tasksToAsk] = QString::number(taskCount);
    setText(root, "title", fields, field::title, QString(), ctx);
    setText(root, "comment", fields, field::comment, QString(), ctx);
    setText(root, "author", fields, field::author, QString(), ctx);
    // Must come after comment, since the protocol keywords are appended to the comment text.
    if (const YAML::Node n = valueOf(root, "protocol"); n.IsDefined())
        packProtocol(n, fields, ctx);
    if (const YAML::Node n = valueOf(root, "marks"); n.IsDefined())
        packMarks(n, fields, ctx);
    if (const YAML::Node n = valueOf(root, "range"); n.IsDefined()) {
        packRange(n, fields, ctx);
        checkRangeEnd(n, fields, taskCount, ctx);
        // Without a count, every task of the range is asked.
        const auto first = fields[field::firstTask].toInt(), last = fields[field::lastTask].toInt();
        if (last >= first)
            fields[field::tasksToAsk] = QString::number(last - first + 1);
    }
    if (const YAML::Node n = valueOf(root, "count"); n.IsDefined())
        if (auto text = integerText(n, QStringLiteral("count"), ctx))
            fields[field::tasksToAsk] = *text;
    packTime(root, fields, ctx);
    // Always called, even with no key, so the condition block gets the no-condition texts ("-1",
    // then "0"s).
    packConditions(valueOf(root, "conditions"), fields, ctx);
    if (const YAML::Node n = valueOf(root, "refinement"); n.IsDefined())
        packRefinement(n, fields, ctx);
    return fields;
}

} // namespace

// Built once; packHeader uses it to refuse friendly keys beside a whole raw line.
const QStringList& headerKeys() {
    static const QStringList keys{"title", "comment", "protocol",   "author",     "marks", "range",
                                  "count", "time",    "conditions", "refinement", "header"};
    return keys;
}

QStringList packHeader(const YAML::Node& root, int taskCount, SourceContext& ctx) {
    const YAML::Node line = valueOf(root, QStringLiteral("header"));
    const QString where = QStringLiteral("header");
    // A header value that is not a proper mapping gives an all-empty line of headerFieldCount
    // fields, and nothing else is packed.
    if (line.IsDefined() && !checkMapping(line, {"raw", "fields"}, where, ctx))
        return QStringList(headerFieldCount);
    QStringList fields;
    // With a raw list, fields stays empty here; applyLineOverrides then replaces it with the list.
    if (hasRawLine(line)) {
        for (const QString& key : headerKeys())
            if (key != QStringLiteral("header") && valueOf(root, key).IsDefined())
                ctx.error(valueOf(root, key), key,
                          QStringLiteral("header › raw gives the whole header line; \"%1\" "
                                         "cannot be used with it")
                              .arg(key));
    } else {
        fields = friendlyHeader(root, taskCount, ctx);
    }
    // Applied last, so `raw` and `fields` can change any field the friendly keys produced.
    applyLineOverrides(line, fields, where, ctx);
    return fields;
}

namespace {

// Out-of-range indexes read as empty, so short lines can be described.
QString fieldAt(const QStringList& fields, int index) {
    return index < fields.size() ? fields.at(index) : QString();
}

void describeMarks(const QStringList& fields, YAML::Node& root) {
    YAML::Node marks(YAML::NodeType::Map);
    for (const MarkFields& mark : markFields) {
        YAML::Node node(YAML::NodeType::Map);
        const QString name = fieldAt(fields, mark.name);
        // Mark 5's name is omitted when it is the percentage mark; that case becomes percent: true
        // below.
        if (!name.isEmpty() && !(mark.name == field::markName(5) && name == percentMark))
            node["name"] = name.toStdString();
        if (const QString comment = fieldAt(fields, mark.comment); !comment.isEmpty())
            node["comment"] = comment.toStdString();
        if (mark.threshold >= 0)
            if (const QString t = fieldAt(fields, mark.threshold); isNumberText(t))
                node["threshold"] = t.toStdString();
        // A mark with nothing set is left out of the marks mapping.
        if (node.size() > 0)
            marks[mark.key] = node;
    }
    if (fieldAt(fields, field::markName(5)) == percentMark)
        marks["percent"] = true;
    if (marks.size() > 0)
        root["marks"] = marks;
}

QString integerOr(const QString& text, const char* placeholder) {
    return isIntegerText(text) ? text : QString::fromLatin1(placeholder);
}

void describeConditions(const QStringList& fields, YAML::Node& root) {
    const QStringList actual = fields.mid(conditionsFirstField, conditionFieldCount);
    // conditionsOf returns an empty list unless the block has exactly conditionFieldCount fields
    // and its first field is in use.
    const QList<ListCondition> conditions = conditionsOf(actual);
    // Only conditions written the usual way are shown as a list; others stay
    // field by field in `raw`.
    if (conditions.isEmpty() || conditionFields(conditions) != actual)
        return;
    YAML::Node list(YAML::NodeType::Sequence);
    for (const ListCondition& c : conditions) {
        YAML::Node node(YAML::NodeType::Map);
        node["first"] = integerOr(c.first, "1").toStdString();
        node["last"] = integerOr(c.last, "1").toStdString();
        node["count"] = integerOr(c.count, "1").toStdString();
        // Flow style writes each condition on one line as a small inline mapping.
        node.SetStyle(YAML::EmitterStyle::Flow);
        list.push_back(node);
    }
    root["conditions"] = list;
}

YAML::Node friendlyHeaderNode(const QStringList& fields) {
    YAML::Node h(YAML::NodeType::Map);
    for (auto [key, index] :
         {std::pair{"title", field::title}, {"comment", field::comment}, {"author", field::author}})
        if (!fieldAt(fields, index).isEmpty())
            h[key] = fieldAt(fields, index).toStdString();
    describeMarks(fields, h);
    YAML::Node range(YAML::NodeType::Map);
    if (isIntegerText(fieldAt(fields, field::firstTask)))
        range["first"] = fieldAt(fields, field::firstTask).toStdString();
    if (isIntegerText(fieldAt(fields, field::lastTask)))
        range["last"] = fieldAt(fields, field::lastTask).toStdString();
    if (range.size() > 0)
        h["range"] = range;
    if (isIntegerText(fieldAt(fields, field::tasksToAsk)))
        h["count"] = fieldAt(fields, field::tasksToAsk).toStdString();
    const QString time = fieldAt(fields, headerTimeField);
    // Time is always written, as "0" when the field is not a number, because packing refuses a
    // header without it.
    h["time"] = (isNumberText(time) ? time : QStringLiteral("0")).toStdString();
    // Conditions are described only when the line is long enough to hold the whole block.
    if (fields.size() >= conditionsFirstField + conditionFieldCount)
        describeConditions(fields, h);
    // A line longer than the required count is taken as having refinement; values that are not
    // numbers are shown as "0".
    if (fields.size() > headerFieldCount) {
        YAML::Node refinement(YAML::NodeType::Map);
        refinement["max_tasks"] =
            integerOr(fieldAt(fields, field::refinementTasks), "0").toStdString();
        const QString margin = fieldAt(fields, field::refinementMargin);
        refinement["margin"] = (isNumberText(margin) ? margin : QStringLiteral("0")).toStdString();
        h["refinement"] = refinement;
    }
    return h;
}

} // namespace

void describeHeader(const QStringList& fields, int taskCount, YAML::Node& root) {
    // packHeader is passed in with the task count bound, so the friendly node can be packed again
    // with the same count.
    const YAML::Node line =
        describedLine(friendlyHeaderNode(fields), QStringLiteral("header"), fields,
                      [taskCount](const YAML::Node& node, SourceContext& ctx) {
                          return packHeader(node, taskCount, ctx);
                      });
    // Each entry is copied to root's top level, because header keys are top-level keys of the
    // source.
    for (const auto& entry : line)
        root[entry.first.Scalar()] = entry.second;
}

} // namespace kx::kxtool
