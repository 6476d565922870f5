#pragma once
// An answer as the person gave it, one plain value per task type, read from
// the task display once so that scoring needs neither the window nor the run.
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <variant>

namespace kx::scoring {

struct SingleChoiceAnswer {
    int chosenCell = 0; // 1 to 12; 0 when no option is selected
};

struct MultipleChoiceAnswer {
    QList<bool> ticked; // one per option shown, in cell order
};

struct FreeTextAnswer {
    QString typed;       // the answer box as it stands
    bool review = false; // the review pass prefilled the box with the right answer
};

struct OrderingAnswer {
    QString order; // the item numbers in the order clicked, "312"
};

struct PicturePoint {
    float x = 0, y = 0; // pixels of the picture
};

// Slot j holds marker j while it is shown; the slots are kept because a
// hidden marker still counts when the task has no region at all.
inline constexpr int pointMarkerCount = 6;
struct PicturePointsAnswer {
    std::array<std::optional<PicturePoint>, pointMarkerCount> markers;
};

struct PictureClickAnswer {
    int x = 0, y = 0; // whole pixels of the picture
};

struct MatchingAnswer {
    QString pairs; // "13;21", as the matching window leaves them
};

using Answer =
    std::variant<SingleChoiceAnswer, MultipleChoiceAnswer, FreeTextAnswer, OrderingAnswer,
                 PicturePointsAnswer, PictureClickAnswer, MatchingAnswer>;

} // namespace kx::scoring
