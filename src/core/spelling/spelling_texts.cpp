/*
 * Picks the spelling window's ten labels by language. Ukrainian gets its own set, and every other
 * language value falls through to the Russian set. Both lists follow the member order of
 * SpellingTexts, so a new field needs a string in both lists at the same place.
 */
#include "core/spelling/spelling_texts.h"

namespace kx::spelling {

SpellingTexts spellingTexts(text::Language language) {
    if (language == text::Language::Ukrainian) {
        return {QStringLiteral("Правопис"),          QStringLiteral("Немає у словнику:"),
                QStringLiteral("Замінити на:"),      QStringLiteral("Варіанти:"),
                QStringLiteral("(немає варіантів)"), QStringLiteral("Замінити"),
                QStringLiteral("Замінити всі"),      QStringLiteral("Пропустити"),
                QStringLiteral("Пропустити всі"),    QStringLiteral("Закрити")};
    }
    return {QStringLiteral("Правописание"),    QStringLiteral("Нет в словаре:"),
            QStringLiteral("Заменить на:"),    QStringLiteral("Варианты:"),
            QStringLiteral("(нет вариантов)"), QStringLiteral("Заменить"),
            QStringLiteral("Заменить все"),    QStringLiteral("Пропустить"),
            QStringLiteral("Пропустить все"),  QStringLiteral("Закрыть")};
}

} // namespace kx::spelling
