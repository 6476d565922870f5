/*
 * Converts list conditions to and from their block of header fields. The block holds three
 * first/last/count slots, then a fourth slot, then further fields. With no conditions, the block
 * is "-1" followed by "0"s, and unused slots are three "0"s. With more than four conditions, the
 * fourth slot becomes "-1", a slash-joined list holding conditions four onward, and "0".
 * conditionsOf reads back each of these layouts.
 */
#include "list_conditions.h"

namespace kx::kxtool {
namespace {

const QString none = QStringLiteral("0");
const QString off = QStringLiteral("-1");

// A slot is unused only when all three of its fields are "0".
bool allZero(const QStringList& fields, int from) {
    return fields.at(from) == none && fields.at(from + 1) == none && fields.at(from + 2) == none;
}

ListCondition conditionAt(const QStringList& fields, int from) {
    return {fields.at(from), fields.at(from + 1), fields.at(from + 2)};
}

} // namespace

// Empty, "0" or "-1" as a first task each read as no condition in that slot.
bool readsAsNoCondition(const QString& first) {
    return first.isEmpty() || first == none || first == off;
}

QStringList conditionFields(const QList<ListCondition>& conditions) {
    QStringList fields;
    if (conditions.isEmpty()) {
        fields << off;
        while (fields.size() < conditionFieldCount)
            fields << none;
        return fields;
    }
    for (int i = 0; i < 3; ++i) {
        if (i < conditions.size())
            fields << conditions.at(i).first << conditions.at(i).last << conditions.at(i).count;
        else
            fields << none << none << none;
    }
    if (conditions.size() <= 3) {
        fields << none << none << none;
    } else if (conditions.size() == 4) {
        fields << conditions.at(3).first << conditions.at(3).last << conditions.at(3).count;
    } else {
        QString list;
        for (qsizetype i = 3; i < conditions.size(); ++i) {
            const ListCondition& c = conditions.at(i);
            // Example: conditions (1,5,2) and (6,9,3) from the fourth on give "/1/5/2/6/9/3".
            list += u'/' + c.first + u'/' + c.last + u'/' + c.count;
        }
        fields << off << list << none;
    }
    return fields;
}

QList<ListCondition> conditionsOf(const QStringList& fields) {
    QList<ListCondition> conditions;
    if (fields.size() != conditionFieldCount || readsAsNoCondition(fields.at(0)))
        return conditions;
    for (int i = 0; i < 3; ++i) {
        // The first slot is always taken; reading stops at the first all-zero slot after it.
        if (i > 0 && allZero(fields, 3 * i))
            return conditions;
        conditions << conditionAt(fields, 3 * i);
    }
    if (!readsAsNoCondition(fields.at(9))) {
        conditions << conditionAt(fields, 9);
    } else if (fields.at(10).size() > 6) {
        const QStringList parts = fields.at(10).split(u'/');
        // Splitting "/1/5/2/6/9/3" gives an empty part first, so triples start at index 1; a
        // trailing incomplete triple is ignored.
        for (qsizetype i = 1; i + 2 < parts.size(); i += 3)
            conditions << ListCondition{parts.at(i), parts.at(i + 1), parts.at(i + 2)};
    }
    return conditions;
}

} // namespace kx::kxtool
