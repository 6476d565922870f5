#include "options_source.h"

#include "described_line.h"
#include "line_overrides.h"
#include "yaml_fields.h"

namespace kx::kxtool {
namespace {

// Pairs an options key with the index of the field its "1" or "0" goes to.
struct FlagField {
    const char* key;
    int index;
};
constexpr FlagField flagFields[] = {
    {"start_signal", 5}, {"training", 6}, {"weight_correction", 8}, {"locked_window", 9}};
// Every number in the slide block (the threshold and the five numbers of each record) takes three
// characters, padded with blanks on the right.
constexpr int slideNumberWidth = 3;

// The accepted keys of the options mapping; "raw" and "fields" are not in flagFields, so
// friendlyOptions never reads them.
const QStringList optionLineKeys{"training",     "locked_window", "weight_correction",
                                 "start_signal", "raw",           "fields"};
// The order matters: the first five keys are the three-character columns of a record, in the order
// packRecord writes them and slidesNode reads them by index; the title comes last.
const QStringList recordKeys{"slide", "count", "first", "last", "hand_back", "title"};

// Gives the trimmed number text and reports anything wider than three characters, so " 12 "
// becomes "12" and "1000" is rejected.
std::optional<QString> shortNumber(const YAML::Node& node, const QString& where,
                                   SourceContext& ctx) {
    auto text = numberText(node, where, ctx);
    if (text && text->trimmed().size() > slideNumberWidth) {
        ctx.error(node, where, QStringLiteral("at most three characters fit here"));
        return std::nullopt;
    }
    return text ? std::optional(text->trimmed()) : std::nullopt;
}

// Builds one record as five columns of three characters (15) followed by a 40-character title, 55
// in all, which equals slideRecordLength. A missing or rejected number leaves three blanks. An
// overlong title is reported and also cut to 40 characters.
QString packRecord(const YAML::Node& node, const QString& where, SourceContext& ctx) {
    if (!checkMapping(node, recordKeys, where, ctx))
        return {};
    QString record;
    for (int i = 0; i < 5; ++i) {
        const QString key = recordKeys.at(i);
        const YAML::Node value = valueOf(node, key);
        QString text;
        if (value.IsDefined())
            text = shortNumber(value, childPath(where, key), ctx).value_or(QString());
        record += text.leftJustified(slideNumberWidth, u' ');
    }
    const YAML::Node title = valueOf(node, QStringLiteral("title"));
    QString titleText = fieldText(title, childPath(where, "title"), ctx).value_or(QString());
    if (titleText.trimmed().size() > slideTitleLength)
        ctx.error(
            title, childPath(where, "title"),
            QStringLiteral("at most %1 characters fit in a slide title").arg(slideTitleLength));
    return record +
           titleText.trimmed().left(slideTitleLength).leftJustified(slideTitleLength, u' ');
}

// Starts with the three-character threshold and appends each record with no separator, so two
// records give 3 + 55 + 55 = 113 characters.
QString packSlides(const YAML::Node& slides, SourceContext& ctx) {
    const QString where = QStringLiteral("slides");
    if (!checkMapping(slides, {"threshold", "records"}, where, ctx))
        return {};
    const YAML::Node threshold = valueOf(slides, "threshold");
    QString block;
    if (threshold.IsDefined())
        block = shortNumber(threshold, childPath(where, "threshold"), ctx).value_or(QString());
    block = block.leftJustified(slideNumberWidth, u' ');
    const YAML::Node records = valueOf(slides, "records");
    const QString at = childPath(where, "records");
    if (records.IsDefined() && checkList(records, maxSlideRecords, at, ctx))
        for (std::size_t i = 0; i < records.size(); ++i)
            block += packRecord(records[i], childPath(at, static_cast<qsizetype>(i + 1)), ctx);
    return block;
}

// Every flag field gets "1" or "0"; an absent key or an unreadable value gives "0". The other
// fields stay empty unless a slides mapping fills field 4, and that mapping is read from the root,
// not from the options line.
QStringList friendlyOptions(const YAML::Node& root, const YAML::Node& line, SourceContext& ctx) {
    QStringList fields(optionsFieldCount);
    for (const FlagField& flag : flagFields) {
        const YAML::Node value = valueOf(line, QString::fromLatin1(flag.key));
        const bool on = value.IsDefined() &&
                        flagValue(value, childPath("options", QString::fromLatin1(flag.key)), ctx)
                            .value_or(false);
        fields[flag.index] = on ? QStringLiteral("1") : QStringLiteral("0");
    }
    const YAML::Node slides = valueOf(root, QStringLiteral("slides"));
    if (slides.IsDefined())
        fields[slideBlockField] = packSlides(slides, ctx);
    return fields;
}

} // namespace

const QStringList& optionsKeys() {
    static const QStringList keys{"options", "slides"};
    return keys;
}

// When the options mapping has unknown keys, ten empty fields come back and no overrides are
// applied.
QStringList packOptions(const YAML::Node& root, SourceContext& ctx) {
    const YAML::Node line = valueOf(root, QStringLiteral("options"));
    if (line.IsDefined() && !checkMapping(line, optionLineKeys, QStringLiteral("options"), ctx))
        return QStringList(optionsFieldCount);
    QStringList fields;
    if (hasRawLine(line)) {
        // A size above 1 means raw sits next to at least one other key. In the raw case fields
        // stays empty here and goes to applyLineOverrides as it is.
        if (line.size() > 1 || valueOf(root, QStringLiteral("slides")).IsDefined())
            ctx.error(line, QStringLiteral("options"),
                      QStringLiteral("options › raw gives the whole options line; no other option "
                                     "or slides can be used with it"));
    } else {
        fields = friendlyOptions(root, line, ctx);
    }
    applyLineOverrides(line, fields, QStringLiteral("options"), ctx);
    return fields;
}

// Records follow the three-character threshold every 55 characters. With 110 characters after the
// threshold, the first record is read, 110 ≥ 56 so the rest shrinks to 55, and the second record
// is read and ends the loop. A short last record keeps whatever characters exist, trimmed. An
// empty field gives an empty threshold and no records.
SlideBlock slideBlockOf(const QString& ppoint) {
    SlideBlock block;
    block.threshold = ppoint.left(slideNumberWidth).trimmed();
    QString rest = ppoint.mid(slideNumberWidth);
    while (!rest.isEmpty()) {
        SlideRecord r;
        QString* parts[] = {&r.slide, &r.count, &r.first, &r.last, &r.handBack};
        for (int i = 0; i < 5; ++i)
            *parts[i] = rest.mid(i * slideNumberWidth, slideNumberWidth).trimmed();
        r.title = rest.mid(5 * slideNumberWidth, slideTitleLength).trimmed();
        block.records << r;
        if (rest.size() < slideRecordLength + 1)
            break;
        rest = rest.mid(slideRecordLength);
    }
    return block;
}

namespace {

// Empty parts and empty titles are left out of a record, but the threshold is always written, even
// when it is empty.
YAML::Node slidesNode(const QString& ppoint) {
    const SlideBlock block = slideBlockOf(ppoint);
    YAML::Node slides(YAML::NodeType::Map);
    slides["threshold"] = block.threshold.toStdString();
    YAML::Node records(YAML::NodeType::Sequence);
    for (const SlideRecord& r : block.records) {
        YAML::Node node(YAML::NodeType::Map);
        const QString* parts[] = {&r.slide, &r.count, &r.first, &r.last, &r.handBack};
        for (int i = 0; i < 5; ++i)
            if (!parts[i]->isEmpty())
                node[recordKeys.at(i).toStdString()] = parts[i]->toStdString();
        if (!r.title.isEmpty())
            node["title"] = r.title.toStdString();
        records.push_back(node);
    }
    if (records.size() > 0)
        slides["records"] = records;
    return slides;
}

} // namespace

// Only flags stored as exactly "1" become true. The top-level entries of the node that
// describedLine returns (such as options or slides) are then copied onto root.
void describeOptions(const QStringList& fields, YAML::Node& root) {
    YAML::Node friendly(YAML::NodeType::Map);
    YAML::Node options(YAML::NodeType::Map);
    for (const FlagField& flag : flagFields)
        if (flag.index < fields.size() && fields.at(flag.index) == QStringLiteral("1"))
            options[flag.key] = true;
    if (options.size() > 0)
        friendly["options"] = options;
    if (slideBlockField < fields.size() && !fields.at(slideBlockField).isEmpty())
        friendly["slides"] = slidesNode(fields.at(slideBlockField));
    const YAML::Node line = describedLine(
        friendly, QStringLiteral("options"), fields,
        [](const YAML::Node& node, SourceContext& ctx) { return packOptions(node, ctx); });
    for (const auto& entry : line)
        root[entry.first.Scalar()] = entry.second;
}

} // namespace kx::kxtool
