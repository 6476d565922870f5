/*
 * Builds the YAML written for one unpacked line. The friendly description is packed, and any
 * fields that differ from the actual line are added as overrides, either on the node itself or
 * under overridesKey. The node is then packed once more and kept only if that gives the actual
 * fields back exactly. If the first pack reports errors, or the final check fails, the line is
 * written whole as a raw list instead.
 */
#include "described_line.h"

#include "line_overrides.h"
#include "yaml_fields.h"

namespace kx::kxtool {
namespace {

// With a key, the raw list is nested under it; without one, the raw list is the node itself.
YAML::Node rawOnly(const QString& overridesKey, const QStringList& actual) {
    if (overridesKey.isEmpty())
        return rawLineNode(actual);
    YAML::Node node(YAML::NodeType::Map);
    node[overridesKey.toStdString()] = rawLineNode(actual);
    return node;
}

bool gives(const YAML::Node& node, const QStringList& actual, const LinePacker& pack) {
    SourceContext ctx;
    const QStringList packed = pack(node, ctx);
    // Both parts must hold: no error reported while packing, and every field equal to the actual
    // line.
    return ctx.ok() && packed == actual;
}

} // namespace

YAML::Node describedLine(YAML::Node friendly, const QString& overridesKey,
                         const QStringList& actual, const LinePacker& pack) {
    SourceContext ctx;
    const QStringList packed = pack(friendly, ctx);
    if (!ctx.ok())
        return rawOnly(overridesKey, actual);
    if (overridesKey.isEmpty()) {
        describeLineOverrides(packed, actual, friendly);
    } else {
        const std::string key = overridesKey.toStdString();
        // An existing map under the key is reused. Otherwise a fresh map is attached only if
        // overrides were put into it, so an unchanged line gains no empty entry.
        YAML::Node holder = valueOf(friendly, overridesKey).IsMap()
                                ? friendly[key]
                                : YAML::Node(YAML::NodeType::Map);
        describeLineOverrides(packed, actual, holder);
        if (holder.size() > 0)
            friendly[key] = holder;
    }
    // Packing again with the overrides in place confirms they really restore the line before the
    // friendly form is kept.
    if (!gives(friendly, actual, pack))
        return rawOnly(overridesKey, actual);
    return friendly;
}

} // namespace kx::kxtool
