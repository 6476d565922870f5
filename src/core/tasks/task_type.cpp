/*
 * Maps task types to and from their column 0 letters, and gives each type's status bar hint and
 * how its maximum is formed. letterOf and typeOfLetter are inverse over the seven letter
 * constants, so a new type needs a case in both. typeOfCell guards typeOfLetter by requiring
 * exactly one character.
 */
#include "core/tasks/task_type.h"

namespace kx::tasks {

QChar letterOf(TaskType type) {
    switch (type) {
    case TaskType::SingleChoice:
        return letterSingleChoice;
    case TaskType::MultipleChoice:
        return letterMultipleChoice;
    case TaskType::Ordering:
        return letterOrdering;
    case TaskType::FreeText:
        return letterFreeText;
    case TaskType::PicturePoints:
        return letterPicturePoints;
    case TaskType::PictureClick:
        return letterPictureClick;
    case TaskType::Matching:
        return letterMatching;
    }
    // Reached only for a value outside the enumerators, which then gives a null character.
    return {};
}

std::optional<TaskType> typeOfLetter(QChar letter) {
    // Matches on the exact code unit, so an upper-case letter or any other character gives
    // nothing.
    switch (letter.unicode()) {
    case letterSingleChoice:
        return TaskType::SingleChoice;
    case letterMultipleChoice:
        return TaskType::MultipleChoice;
    case letterOrdering:
        return TaskType::Ordering;
    case letterFreeText:
        return TaskType::FreeText;
    case letterPicturePoints:
        return TaskType::PicturePoints;
    case letterPictureClick:
        return TaskType::PictureClick;
    case letterMatching:
        return TaskType::Matching;
    default:
        return std::nullopt;
    }
}

std::optional<TaskType> typeOfCell(const QString& column0) {
    // An empty cell, or one with extra characters such as a trailing blank, has no type.
    if (column0.size() != 1)
        return std::nullopt;
    return typeOfLetter(column0.front());
}

std::optional<QString> typeHint(TaskType type) {
    switch (type) {
    case TaskType::SingleChoice:
        return QStringLiteral("Отметьте единственный правильный ответ");
    case TaskType::MultipleChoice:
        return QStringLiteral("Отметьте один или несколько правильных ответов");
    case TaskType::Ordering:
        return QStringLiteral("Установите правильную последовательность");
    case TaskType::FreeText:
        return QStringLiteral("Щелкните мышью в текстовом поле и введите ответ");
    case TaskType::PicturePoints:
    // Both picture types share one hint.
    case TaskType::PictureClick:
        return QStringLiteral("Для ввода ответа щелкните мышью элемент рисунка");
    case TaskType::Matching:
        return std::nullopt;
    }
    return std::nullopt;
}

bool maximumIsSumOfWeights(TaskType type) {
    return type == TaskType::MultipleChoice || type == TaskType::PicturePoints;
}

} // namespace kx::tasks
