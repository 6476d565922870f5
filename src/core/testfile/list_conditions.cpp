/*
 * Turns the thirteen Dop_usl texts into the integer table Usl_vop, zeroed first. Rows 1 to 3 come
 * from fixed triples of fields, then row 4 comes either from fields 10 to 12 or, failing that,
 * rows 4 onward come from a slash-separated list in field 11. fillRow does every conversion and
 * the row-limit check for both ways. The first error ends reading, and rows filled before it stay
 * as written.
 */
#include "core/testfile/list_conditions.h"

#include "core/testfile/field_numbers.h"

namespace kx::testfile {
namespace {

// "-1", "0" and an empty field all mean "no condition here".
bool holdsCondition(const QString& field) {
    return !field.isEmpty() && field != u"-1" && field != u"0";
}

// Field 11 shorter than this is not read as a list, even when it holds slashes.
constexpr int listMinimumLength = 7;

// Column k of the row gets the k-th text as a whole number; on a text that is not one, the columns
// already written keep their new values.
std::optional<QString> fillRow(ConditionTable& Usl_vop, int row,
                               const std::array<QString, 3>& texts, const QString& source,
                               text::DecimalSeparator separator) {
    if (row > maxConditionRows)
        return QStringLiteral("more than %1 task-list conditions").arg(maxConditionRows);
    for (int k = 0; k < 3; ++k) {
        const std::optional<int> value = wholeNumber(texts[k], separator);
        if (!value)
            return QStringLiteral("%1: \"%2\" is not a whole number").arg(source, texts[k]);
        Usl_vop[k][row] = *value;
    }
    return std::nullopt;
}

// Parts after the first come in triples; one part left over is ignored, two
// make the list unreadable (the rounding below asks for a missing third part).
std::optional<QString> readConditionList(const QString& list, text::DecimalSeparator separator,
                                         ConditionTable& Usl_vop) {
    const QStringList parts = list.split(u'/');
    const qsizetype u = parts.size() - 1;
    // g is the index of the last triple. u = 3 gives round(0) = 0, one triple; u = 4 gives
    // round(0.33) = 0; u = 5 gives round(0.67) = 1, so a second triple is asked for and found
    // incomplete; u = 6 gives 1, two triples.
    const auto g = static_cast<qsizetype>(text::roundHalfEven(static_cast<double>(u) / 3.0 - 1.0));
    for (qsizetype i = 0; i <= g; ++i) {
        if (3 * i + 3 > u)
            return QStringLiteral("Dop_usl(11): the last condition of the list is incomplete");
        const std::array<QString, 3> triple{parts[3 * i + 1], parts[3 * i + 2], parts[3 * i + 3]};
        // List triples fill rows 4, 5 and on, after the three fixed rows.
        const int row = static_cast<int>(4 + i);
        if (auto error = fillRow(Usl_vop, row, triple, QStringLiteral("Dop_usl(11)"), separator))
            return error;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> readListConditions(const std::array<QString, 13>& Dop_usl,
                                          text::DecimalSeparator separator,
                                          ConditionTable& Usl_vop) {
    for (auto& column : Usl_vop)
        column.fill(0);
    // Without a condition in field 1, the table stays all zero and no other field is read.
    if (!holdsCondition(Dop_usl[1]))
        return std::nullopt;
    for (int r = 1; r <= 3; ++r) {
        // r = 1 takes fields 1 to 3 and r = 3 takes fields 7 to 9, so Dop_usl[0] is never read.
        const std::array<QString, 3> texts{Dop_usl[3 * r - 2], Dop_usl[3 * r - 1], Dop_usl[3 * r]};
        if (auto error =
                fillRow(Usl_vop, r, texts,
                        QStringLiteral("Dop_usl(%1..%2)").arg(3 * r - 2).arg(3 * r), separator))
            return error;
    }
    if (holdsCondition(Dop_usl[10])) {
        const std::array<QString, 3> texts{Dop_usl[10], Dop_usl[11], Dop_usl[12]};
        return fillRow(Usl_vop, 4, texts, QStringLiteral("Dop_usl(10..12)"), separator);
    }
    // Field 11 is read as a list only when field 10 holds no condition.
    if (Dop_usl[11].size() >= listMinimumLength)
        return readConditionList(Dop_usl[11], separator, Usl_vop);
    return std::nullopt;
}

} // namespace kx::testfile
