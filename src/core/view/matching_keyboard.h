#pragma once
// Answering a matching task without a mouse. The arrow keys move a highlight
// over the shown items (up and down within a list, left and right between the
// lists); Space or Enter marks the highlighted item, and on an item of the
// other list draws the line between the two, or removes it when it is there.
#include "core/view/matching_layout.h"

#include <optional>
#include <utility>

namespace kx::view {

// Key codes as the window receives them (Windows virtual-key codes).
namespace keys {
inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
} // namespace keys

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

private:
    int highlighted_ = 0;
    int selected_ = 0;
};

} // namespace kx::view
