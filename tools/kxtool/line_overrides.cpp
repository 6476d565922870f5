/*
 * Applies the per-line `raw` and `fields` overrides to a list of fields, and derives them again
 * when describing a line. applyLineOverrides applies `raw` first: a list replaces the whole line,
 * and a mapping sets fields by number, growing the line as needed. It then applies `fields`, which
 * sets the line's length and refuses to drop a non-empty field. describeLineOverrides does the
 * reverse. It writes only the fields where the file's line differs from the friendly result, and
 * adds a count when the lengths differ. rawLineNode gives the whole-line list form.
 */
#include "line_overrides.h"

#include "yaml_fields.h"

namespace kx::kxtool {
namespace {

void applyRawList(const YAML::Node& raw, QStringList& fields, const QString& where,
                  SourceContext& ctx) {
    // checkList bounds the list at maxFieldsPerLine entries.
    if (!checkList(raw, maxFieldsPerLine, where, ctx))
        return;
    if (raw.size() == 0) {
        ctx.error(raw, where, QStringLiteral("a line has at least one field"));
        return;
    }
    // A list replaces the line outright; an entry that fieldText refuses becomes empty text and
    // keeps its position.
    fields.clear();
    for (std::size_t i = 0; i < raw.size(); ++i)
        fields.append(
            fieldText(raw[i], childPath(where, QString::number(i)), ctx).value_or(QString()));
}

void applyRawMapping(const YAML::Node& raw, QStringList& fields, const QString& where,
                     SourceContext& ctx) {
    for (const auto& entry : raw) {
        const QString key = keyText(entry.first);
        bool isNumber = false;
        const int index = key.toInt(&isNumber);
        // Keys such as "-1", "1000" or "x" are reported and skipped, while the other entries are
        // still applied.
        if (!isNumber || index < 0 || index >= maxFieldsPerLine) {
            ctx.error(entry.first, where,
                      QStringLiteral("expected a field number from 0 to %1; found \"%2\"")
                          .arg(maxFieldsPerLine - 1)
                          .arg(key));
            continue;
        }
        const auto text = fieldText(entry.second, childPath(where, key), ctx);
        if (!text)
            continue;
        // Pads with empty fields: setting field 5 on a 3-field line leaves fields 3 and 4 empty.
        while (fields.size() <= index)
            fields.append(QString());
        fields[index] = *text;
    }
}

void applyFieldCount(const YAML::Node& count, QStringList& fields, const QString& where,
                     SourceContext& ctx) {
    // A non-scalar gives empty text, which fails toInt and is reported.
    const QString text = count.IsScalar() ? QString::fromStdString(count.Scalar()) : QString();
    bool isNumber = false;
    const int wanted = text.toInt(&isNumber);
    if (!isNumber || wanted < 1 || wanted > maxFieldsPerLine) {
        ctx.error(count, where,
                  QStringLiteral("expected the number of fields, 1 to %1").arg(maxFieldsPerLine));
        return;
    }
    // Only empty fields may be cut: with wanted 2 and fields a, b, "", d, field 3 ("d") is
    // reported and nothing changes.
    for (qsizetype i = wanted; i < fields.size(); ++i) {
        if (!fields.at(i).isEmpty()) {
            ctx.error(count, where,
                      QStringLiteral("the line has %1 fields, but field %2 is set (\"%3\")")
                          .arg(wanted)
                          .arg(i)
                          .arg(fields.at(i).left(40)));
            return;
        }
    }
    // Also grows a shorter line, adding empty fields.
    fields.resize(wanted);
}

} // namespace

bool hasRawLine(const YAML::Node& lineNode) {
    if (!lineNode.IsMap())
        return false;
    const YAML::Node raw = valueOf(lineNode, QStringLiteral("raw"));
    return raw.IsDefined() && raw.IsSequence();
}

void applyLineOverrides(const YAML::Node& lineNode, QStringList& fields, const QString& where,
                        SourceContext& ctx) {
    // A line node that is not a mapping is ignored here; packHeader has already checked the
    // header's mapping.
    if (!lineNode.IsDefined() || !lineNode.IsMap())
        return;
    const YAML::Node raw = valueOf(lineNode, QStringLiteral("raw"));
    const QString rawWhere = childPath(where, QStringLiteral("raw"));
    if (raw.IsDefined() && raw.IsSequence())
        applyRawList(raw, fields, rawWhere, ctx);
    else if (raw.IsDefined() && raw.IsMap())
        applyRawMapping(raw, fields, rawWhere, ctx);
    else if (raw.IsDefined() && !raw.IsNull())
        ctx.error(raw, rawWhere,
                  QStringLiteral("expected a mapping of field numbers to texts, or a list of "
                                 "all the fields of the line"));
    // The count is applied after raw, so it sets the length of the line raw produced.
    const YAML::Node count = valueOf(lineNode, QStringLiteral("fields"));
    if (count.IsDefined())
        applyFieldCount(count, fields, childPath(where, QStringLiteral("fields")), ctx);
}

void describeLineOverrides(const QStringList& packed, const QStringList& actual,
                           YAML::Node& lineNode) {
    if (packed == actual)
        return;
    YAML::Node raw(YAML::NodeType::Map);
    // size is the length the line has after the raw mapping is applied: the packed length,
    // extended to just past the highest differing index.
    qsizetype size = packed.size();
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const QString friendly = i < packed.size() ? packed.at(i) : QString();
        // Fields beyond the packed line are compared with empty text, so extra empty fields need
        // no raw entry.
        if (friendly != actual.at(i)) {
            raw[static_cast<int>(i)] = actual.at(i).toStdString();
            size = std::max(size, i + 1);
        }
    }
    if (raw.size() > 0)
        lineNode["raw"] = raw;
    // Example: 5 packed fields against 3 identical actual ones give no raw and fields: 3. Actual
    // fields 3 and 4 set to "x" beyond 3 packed ones give raw {3: x, 4: x} and no count.
    if (size != actual.size())
        lineNode["fields"] = static_cast<int>(actual.size());
}

YAML::Node rawLineNode(const QStringList& fields) {
    YAML::Node line(YAML::NodeType::Map);
    YAML::Node raw(YAML::NodeType::Sequence);
    for (const QString& field : fields)
        raw.push_back(field.toStdString());
    line["raw"] = raw;
    return line;
}

} // namespace kx::kxtool
