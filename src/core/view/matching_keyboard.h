#pragma once
// Answering a matching task without a mouse. The arrow keys move a highlight
// over the shown items (up and down within a list, left and right between the
// lists); Space or Enter marks the highlighted item, and on an item of the
// other list draws the line between the two, or removes it when it is there.
#include "core/view/key_codes.h"
#include "core/view/matching_layout.h"

#include <optional>
#include <utility>

namespace kx::view {

class MatchingKeyboard {
public:
    // lb index of the highlighted item and of the marked one, 0 for none.
    int highlighted() const { return highlighted_; }
    int selected() const { return selected_; }
    bool active() const { return highlighted_ != 0; }

    // Moves the highlight for an arrow key; false for any other key.
    bool move(int key, const MatchingItems& lb);
    // Space or Enter on the highlighted item. Returns (left, right) when the
    // line between the marked item and this one is to be drawn or removed.
    std::optional<std::pair<int, int>> choose();
    void clear();

    bool operator==(const MatchingKeyboard&) const = default;

private:
    int highlighted_ = 0;
    int selected_ = 0;
};

} // namespace kx::view
