#pragma once
// The conditions of the task list (groups of tasks, each a range and a count)
// and the twelve header fields 19 to 30 that hold them: three conditions in
// fields 19 to 27, a fourth in 28 to 30, or more as a "/"-separated list in
// field 29.
#include <QList>
#include <QString>
#include <QStringList>

namespace kx::kxtool {

struct ListCondition {
    QString first, last, count; // whole numbers, as written
};

inline constexpr int conditionFieldCount = 12;
inline constexpr int maxListConditions = 250;

QStringList conditionFields(const QList<ListCondition>& conditions);

// The conditions the fields hold when they are in the form conditionFields
// writes; other forms give a best guess, which the caller compares.
QList<ListCondition> conditionsOf(const QStringList& fields);

// True when the program would read this first task as "no condition here".
bool readsAsNoCondition(const QString& first);

} // namespace kx::kxtool
