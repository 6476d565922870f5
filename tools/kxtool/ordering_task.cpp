// Ordering: each cell is "order code, blank, item text". Orders are attached
// to cells 1, 2, ... in turn; orders beyond the items become hidden rows
// (code and blank only). An item without an order starts with the blank, so
// a blank inside its text is never taken for the end of a code.
#include "core/tasks/ordering_cell.h"
#include "task_parts.h"
#include "yaml_fields.h"

namespace kx::kxtool {
namespace {

constexpr int maxOrderingCells = 9; // codes are read from cells 1 to 9 only

// The code and weight text of one order that passed every check.
struct Order {
    QString code, weight;
};

// An entry is either a bare code such as 213 or a mapping with order and weight; the weight is "1"
// unless given. If the mapping lacks "order", the error is attached to the entry itself. Any
// failure drops the order.
std::optional<Order> packOrder(const YAML::Node& entry, const QString& where, SourceContext& ctx) {
    // yaml-cpp nodes are references: assigning one to another would change
    // the document, so every node here is bound once.
    const bool isMap = entry.IsMap();
    if (isMap && !checkMapping(entry, {"order", "weight"}, where, ctx))
        return std::nullopt;
    const YAML::Node codeNode = isMap ? valueOf(entry, "order") : entry;
    const YAML::Node weightNode = isMap ? valueOf(entry, "weight") : undefinedNode();
    const auto weight = weightNode.IsDefined()
                            ? weightText(weightNode, childPath(where, "weight"), ctx)
                            : std::optional(QStringLiteral("1"));
    const QString codeWhere = isMap ? childPath(where, "order") : where;
    auto code = fieldText(codeNode, codeWhere, ctx);
    if (code && !tasks::isValidOrderCode(*code)) {
        ctx.error(codeNode.IsDefined() ? codeNode : entry, codeWhere,
                  QStringLiteral("expected an order: the item numbers 1 to 9 in the accepted "
                                 "order, such as 213"));
        return std::nullopt;
    }
    if (!code || !weight)
        return std::nullopt;
    return Order{*code, *weight};
}

} // namespace

// An item whose text cannot be read is kept as "?" and an empty item is reported but still kept,
// so the cell numbering stays. Rejected orders are dropped, so later orders move up to earlier
// cells. There are max(items, orders) cells: 3 items and 5 orders give cells 1 to 5, and cells 4
// and 5 become hidden rows.
void packOrdering(const YAML::Node& task, QStringList& fields, const QString& where,
                  SourceContext& ctx) {
    const YAML::Node items = valueOf(task, "items");
    const YAML::Node orders = valueOf(task, "orders");
    const QString itemsAt = childPath(where, "items");
    const QString ordersAt = childPath(where, "orders");
    QStringList texts;
    if (items.IsDefined() && checkList(items, maxOrderingCells, itemsAt, ctx)) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const QString at = childPath(itemsAt, static_cast<qsizetype>(i + 1));
            const QString text = fieldText(items[i], at, ctx).value_or(QStringLiteral("?"));
            if (text.isEmpty())
                ctx.error(items[i], at, QStringLiteral("an item needs a text"));
            texts << text;
        }
    }
    QList<Order> accepted;
    if (orders.IsDefined() && checkList(orders, maxOrderingCells, ordersAt, ctx))
        for (std::size_t i = 0; i < orders.size(); ++i)
            if (auto order =
                    packOrder(orders[i], childPath(ordersAt, static_cast<qsizetype>(i + 1)), ctx))
                accepted << *order;
    const qsizetype cells = std::max(texts.size(), accepted.size());
    for (int cell = 1; cell <= cells; ++cell) {
        const QString code = cell <= accepted.size() ? accepted.at(cell - 1).code : QString();
        const QString text = cell <= texts.size() ? texts.at(cell - 1) : QString();
        // For example "213 Apple", " Apple" for an item without an order, or "12 " for a hidden
        // row.
        fields[cellField(cell)] = code + u' ' + text;
        fields[weightField(cell)] =
            cell <= accepted.size() ? accepted.at(cell - 1).weight : QStringLiteral("0");
    }
}

void describeOrdering(const QStringList& fields, YAML::Node& task) {
    YAML::Node items(YAML::NodeType::Sequence);
    YAML::Node orders(YAML::NodeType::Sequence);
    bool itemsEnded = false;
    bool ordersEnded = false;
    // Reading stops at the first empty cell or after cell 9.
    for (int cell = 1; cell <= maxOrderingCells && !cellOf(fields, cell).isEmpty(); ++cell) {
        const QString text = cellOf(fields, cell);
        const qsizetype blank = text.indexOf(u' ');
        // A code exists only when the blank is at position 1 or later, so a leading blank means no
        // code. A cell without any blank has no code and shows its whole text.
        const QString code = blank >= 1 ? text.left(blank) : QString();
        const QString shown = blank >= 0 ? text.mid(blank + 1) : text;
        // The first empty text (a hidden row) ends the items, and the first invalid code ends the
        // orders, each for good, so a later cell cannot resume either list.
        itemsEnded = itemsEnded || shown.isEmpty();
        if (!itemsEnded)
            items.push_back(textNode(shown));
        ordersEnded = ordersEnded || !tasks::isValidOrderCode(code);
        if (ordersEnded)
            continue;
        const QString weight = describedWeight(weightOf(fields, cell));
        // A weight of "1" is written as the bare code, the same form packOrder accepts without a
        // mapping.
        if (weight == QStringLiteral("1")) {
            orders.push_back(textNode(code));
        } else {
            YAML::Node order(YAML::NodeType::Map);
            order["order"] = code.toStdString();
            order["weight"] = weight.toStdString();
            orders.push_back(order);
        }
    }
    if (items.size() > 0)
        task["items"] = items;
    if (orders.size() > 0)
        task["orders"] = orders;
}

} // namespace kx::kxtool
