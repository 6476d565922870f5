/*
 * Turns a YAML test source into RawTestFile fields and back. packSource rejects text that is not
 * UTF-8 or is indented with tabs before any YAML parse, and turns yaml-cpp exceptions into line
 * errors with a hint. Otherwise packRoot fills the file keys, the tasks, then the header and
 * options, all reporting into one SourceContext. unpackSource writes only the file keys that
 * differ from the defaults, then the header, options and tasks.
 */
#include "source_format.h"

#include "header_source.h"
#include "options_source.h"
#include "task_source.h"
#include "yaml_fields.h"
#include "yaml_hints.h"

#include <yaml-cpp/yaml.h>

namespace kx::kxtool {
namespace {

// unpackSource writes no prefix key for a keystream file whose tail equals this.
const QString defaultPrefixTail = QStringLiteral("1.0");
constexpr int prefixTailLength = 3;

QStringList topLevelKeys() {
    QStringList keys{"file", "tasks"};
    return keys + headerKeys() + optionsKeys();
}

void packFileKeys(const YAML::Node& root, testfile::RawTestFile& file, SourceContext& ctx) {
    const YAML::Node node = valueOf(root, "file");
    const QString where = QStringLiteral("file");
    if (!node.IsDefined() || !checkMapping(node, {"mode", "prefix"}, where, ctx))
        return;
    if (const YAML::Node mode = valueOf(node, "mode"); mode.IsDefined()) {
        const QString text = fieldText(mode, childPath(where, "mode"), ctx).value_or(QString());
        // Only "per-line" changes the file; "keystream" leaves keystreamMode as it stands, and any
        // other text is reported, including the empty text a failed read leaves.
        if (text == QStringLiteral("per-line"))
            file.keystreamMode = false;
        else if (text != QStringLiteral("keystream"))
            ctx.error(mode, childPath(where, "mode"),
                      QStringLiteral("expected keystream or per-line"));
    }
    if (const YAML::Node prefix = valueOf(node, "prefix"); prefix.IsDefined()) {
        const QString text = lineText(prefix, childPath(where, "prefix"), ctx).value_or(QString());
        if (text.size() != prefixTailLength)
            ctx.error(prefix, childPath(where, "prefix"),
                      QStringLiteral("expected the three characters that follow the file's tag"));
        // The tail is stored even when its length is wrong; the recorded error already makes the
        // result fail.
        file.prefixTail = text;
    }
}

void packTasks(const YAML::Node& root, testfile::RawTestFile& file, SourceContext& ctx) {
    const YAML::Node tasks = valueOf(root, "tasks");
    const QString where = QStringLiteral("tasks");
    // An absent key and a bare "tasks:" with no value both mean a test without tasks, not an
    // error.
    if (!tasks.IsDefined() || tasks.IsNull())
        return;
    if (!checkList(tasks, maxTaskLines, where, ctx))
        return;
    file.taskLines.reserve(static_cast<qsizetype>(tasks.size()));
    for (std::size_t i = 0; i < tasks.size(); ++i)
        file.taskLines.append(packTask(tasks[i], QStringLiteral("task %1").arg(i + 1), ctx));
}

void packRoot(const YAML::Node& root, PackResult& result, SourceContext& ctx) {
    if (!root.IsMap()) {
        ctx.error(root, QString(),
                  QStringLiteral("expected a test: a mapping with title, time, tasks and the "
                                 "other fields"));
        return;
    }
    // The result is ignored, so unknown keys are reported together with the mistakes found in
    // every other field.
    checkMapping(root, topLevelKeys(), QString(), ctx);
    packFileKeys(root, result.file, ctx);
    // Tasks are packed before the header because packHeader is given the number of task lines.
    packTasks(root, result.file, ctx);
    const int taskCount = static_cast<int>(result.file.taskLines.size());
    result.file.headerFields = packHeader(root, taskCount, ctx);
    result.file.optionsFields = packOptions(root, ctx);
}

} // namespace

PackResult packSource(const QByteArray& source, const PackOptions& options) {
    PackResult result;
    SourceContext ctx;
    try {
        // At most one of these three is reported: a non-UTF-8 line skips the tab check, and either
        // one skips the YAML parse.
        if (const int bad = notUtf8Line(source); bad > 0)
            ctx.errorAtLine(bad, QString(), notUtf8Text());
        else if (const int tab = tabIndentedLine(source); tab > 0)
            ctx.errorAtLine(tab, QString(), tabIndentedText(tab));
        else
            packRoot(YAML::Load(source.toStdString()), result, ctx);
    } catch (const YAML::Exception& e) {
        // yaml-cpp marks count lines from 0; a null mark becomes 0, the "place unknown" line of
        // SourceError.
        const int line = e.mark.is_null() ? 0 : e.mark.line + 1;
        QString message =
            QStringLiteral("not a valid YAML text: %1").arg(QString::fromStdString(e.msg));
        if (const QString hint = yamlMistakeHint(source, line); !hint.isEmpty())
            message += QStringLiteral(" (%1)").arg(hint);
        ctx.errorAtLine(line, QString(), message);
    }
    // Applied after parsing, so the switch wins over the source's mode, even when the source had
    // errors.
    if (options.forcePerLine)
        result.file.keystreamMode = false;
    // A per-line file keeps no prefix tail, matching unpackSource, which writes no prefix for such
    // a file.
    if (!result.file.keystreamMode)
        result.file.prefixTail.clear();
    result.errors = ctx.errors();
    return result;
}

QByteArray unpackSource(const testfile::RawTestFile& file) {
    YAML::Node root(YAML::NodeType::Map);
    YAML::Node fileNode(YAML::NodeType::Map);
    if (!file.keystreamMode)
        fileNode["mode"] = "per-line";
    else if (file.prefixTail != defaultPrefixTail)
        fileNode["prefix"] = file.prefixTail.toStdString();
    // An empty file map is left out, so a keystream file with the default tail gets no file key at
    // all.
    if (fileNode.size() > 0)
        root["file"] = fileNode;
    describeHeader(file.headerFields, static_cast<int>(file.taskLines.size()), root);
    describeOptions(file.optionsFields, root);
    YAML::Node tasks(YAML::NodeType::Sequence);
    for (const QStringList& line : file.taskLines)
        tasks.push_back(describeTask(line));
    if (tasks.size() > 0)
        root["tasks"] = tasks;
    YAML::Emitter out;
    out.SetIndent(2);
    out << root;
    // The final newline ends the emitter's last line.
    QByteArray text("# Kontrolix test source (see docs/authoring.md)\n");
    text += QByteArray(out.c_str(), static_cast<qsizetype>(out.size()));
    text += '\n';
    return text;
}

} // namespace kx::kxtool
