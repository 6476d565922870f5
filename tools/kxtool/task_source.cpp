/*
 * Converts a task between its YAML mapping and its line of fields. packTask rejects a node that is
 * not a mapping. It checks a raw-line task only for raw and fields. Any other task goes through
 * friendlyTask, which reads type, question and picture and hands the rest to the packer for that
 * type; line overrides are applied after either path. describeTask goes the other way: a line
 * whose first field has no known type letter becomes a raw node, and any other line is described
 * by its type. typeNames serves both directions.
 */
#include "task_source.h"

#include "described_line.h"
#include "line_overrides.h"
#include "task_parts.h"
#include "yaml_fields.h"

namespace kx::kxtool {
namespace {

struct TypeName {
    const char* name;
    TaskType type;
};
// The names a source may use for each type, also used when writing a type back.
constexpr TypeName typeNames[] = {
    {"single", TaskType::SingleChoice},  {"multiple", TaskType::MultipleChoice},
    {"ordering", TaskType::Ordering},    {"text", TaskType::FreeText},
    {"points", TaskType::PicturePoints}, {"click", TaskType::PictureClick},
    {"matching", TaskType::Matching}};

QString typeNameOf(TaskType type) {
    for (const TypeName& t : typeNames)
        if (t.type == type)
            return QString::fromLatin1(t.name);
    return {};
}

// A one-character name not found in the table is read as the line's own type letter.
std::optional<TaskType> typeOfName(const QString& name) {
    for (const TypeName& t : typeNames)
        if (name == QLatin1String(t.name))
            return t.type;
    if (name.size() == 1)
        return tasks::typeOfLetter(name.front());
    return std::nullopt;
}

bool isPictureType(TaskType type) {
    return type == TaskType::PicturePoints || type == TaskType::PictureClick;
}

// The keys a task mapping of this type may hold: the shared ones, "picture" for picture types or
// "illustration" otherwise, and then the keys of the type.
QStringList keysOf(TaskType type) {
    QStringList keys{"type", "question", "raw", "fields"};
    keys << (isPictureType(type) ? "picture" : "illustration");
    switch (type) {
    case TaskType::SingleChoice:
    case TaskType::MultipleChoice:
        return keys << "options";
    case TaskType::FreeText:
        return keys << "answers";
    case TaskType::Ordering:
        return keys << "items"
                    << "orders";
    case TaskType::PicturePoints:
    case TaskType::PictureClick:
        return keys << "regions";
    case TaskType::Matching:
        return keys << "left"
                    << "right"
                    << "pairs"
                    << "weight";
    }
    return keys;
}

void packTypeFields(const YAML::Node& task, TaskType type, QStringList& fields,
                    const QString& where, SourceContext& ctx) {
    switch (type) {
    case TaskType::SingleChoice:
    case TaskType::MultipleChoice:
    case TaskType::FreeText:
        return packChoice(task, type, fields, where, ctx);
    case TaskType::Ordering:
        return packOrdering(task, fields, where, ctx);
    case TaskType::PicturePoints:
    case TaskType::PictureClick:
        return packRegions(task, type, fields, where, ctx);
    case TaskType::Matching:
        return packMatching(task, fields, where, ctx);
    }
}

QStringList friendlyTask(const YAML::Node& task, const QString& where, SourceContext& ctx) {
    // Starts at the long length with every field empty; it is shortened at the end when the long
    // fields go unused.
    QStringList fields(taskFieldCountLong);
    const YAML::Node typeNode = valueOf(task, QStringLiteral("type"));
    const auto name = fieldText(typeNode, childPath(where, "type"), ctx);
    const auto type = name ? typeOfName(*name) : std::nullopt;
    // Reports a missing type key, or a type text that names no type. When the node exists but
    // yields no text, no error is added here and the check below returns the empty fields.
    if (!typeNode.IsDefined() || (name && !type)) {
        ctx.error(typeNode.IsDefined() ? typeNode : task, childPath(where, "type"),
                  QStringLiteral("expected the task type: single, multiple, ordering, text, "
                                 "points, click or matching"));
        return fields;
    }
    if (!type || !checkMapping(task, keysOf(*type), where, ctx))
        return fields;
    const QString question =
        fieldText(valueOf(task, "question"), childPath(where, "question"), ctx).value_or(QString());
    // Field 0 carries the type letter followed by the question text.
    fields[0] = tasks::letterOf(*type) + question;
    const QString pictureKey = isPictureType(*type) ? "picture" : "illustration";
    fields[illustrationField] =
        fieldText(valueOf(task, pictureKey), childPath(where, pictureKey), ctx).value_or(QString());
    packTypeFields(task, *type, fields, where, ctx);
    // The long form is kept only when some field at or past taskFieldCount was filled.
    bool usesLongForm = false;
    for (int i = taskFieldCount; i < taskFieldCountLong; ++i)
        usesLongForm = usesLongForm || !fields.at(i).isEmpty();
    fields.resize(usesLongForm ? taskFieldCountLong : taskFieldCount);
    return fields;
}

} // namespace

QStringList packTask(const YAML::Node& task, const QString& where, SourceContext& ctx) {
    if (!task.IsMap()) {
        ctx.error(task, where,
                  QStringLiteral("expected a task: a mapping with type, question and the fields "
                                 "of its type"));
        // A task that is not a mapping yields a line of empty fields of the short length.
        return QStringList(taskFieldCount);
    }
    QStringList fields;
    // A raw-line task skips the friendly reading, so fields stays empty until the overrides are
    // applied.
    if (hasRawLine(task))
        checkMapping(task, {"raw", "fields"}, where, ctx);
    else
        fields = friendlyTask(task, where, ctx);
    applyLineOverrides(task, fields, where, ctx);
    return fields;
}

YAML::Node describeTask(const QStringList& fields) {
    const QString head = fieldAt(fields, 0);
    // An empty first field, or one whose letter names no type, is written back as a raw line.
    const auto type = head.isEmpty() ? std::nullopt : tasks::typeOfLetter(head.front());
    if (!type)
        return rawLineNode(fields);
    YAML::Node task(YAML::NodeType::Map);
    task["type"] = typeNameOf(*type).toStdString();
    // The question is written only when the first field holds more than the type letter.
    if (head.size() > 1)
        task["question"] = head.mid(1).toStdString();
    if (const QString picture = fieldAt(fields, illustrationField); !picture.isEmpty())
        task[isPictureType(*type) ? "picture" : "illustration"] = picture.toStdString();
    switch (*type) {
    case TaskType::SingleChoice:
    case TaskType::MultipleChoice:
    case TaskType::FreeText:
        describeChoice(fields, *type, task);
        break;
    case TaskType::Ordering:
        describeOrdering(fields, task);
        break;
    case TaskType::PicturePoints:
    case TaskType::PictureClick:
        describeRegions(fields, *type, task);
        break;
    case TaskType::Matching:
        describeMatching(fields, task);
        break;
    }
    // describedLine gets a packer that packs the node again under the path "task".
    return describedLine(task, QString(), fields, [](const YAML::Node& node, SourceContext& ctx) {
        return packTask(node, QStringLiteral("task"), ctx);
    });
}

// Any weight that is not a number becomes "0", and the line's raw field restores the text as
// written.
QString describedWeight(const QString& weight) {
    return weight.isEmpty() || isNumberText(weight) ? weight : QStringLiteral("0");
}

YAML::Node textNode(const QString& text) {
    return YAML::Node(text.toStdString());
}

} // namespace kx::kxtool
