#pragma once
// The seven task types and their one-letter codes (lower-case Cyrillic, one
// Windows-1251 byte each in a test file).
#include <QChar>
#include <QString>
#include <optional>

namespace kx::tasks {

enum class TaskType {
    SingleChoice,   // "а"
    MultipleChoice, // "м"
    Ordering,       // "к"
    FreeText,       // "в"
    PicturePoints,  // "н"
    PictureClick,   // "у"
    Matching,       // "с"
};

inline constexpr char16_t letterSingleChoice = u'а';
inline constexpr char16_t letterMultipleChoice = u'м';
inline constexpr char16_t letterOrdering = u'к';
inline constexpr char16_t letterFreeText = u'в';
inline constexpr char16_t letterPicturePoints = u'н';
inline constexpr char16_t letterPictureClick = u'у';
inline constexpr char16_t letterMatching = u'с';

QChar letterOf(TaskType type);
// The type of a row's column 0 letter; nothing for any other character.
std::optional<TaskType> typeOfLetter(QChar letter);
std::optional<TaskType> typeOfCell(const QString& column0);

// The status bar's help-panel tooltip while a task of this type is shown;
// nothing for matching, which leaves the tooltip as it was.
std::optional<QString> typeHint(TaskType type);

// Multiple choice and picture points score the sum of their weights at most;
// every other type the largest weight.
bool maximumIsSumOfWeights(TaskType type);

} // namespace kx::tasks
