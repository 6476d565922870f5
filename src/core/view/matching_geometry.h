#pragma once
// Geometry and colours of the matching window frmSootv, in twips of its
// client area.
#include "core/view/main_window_view.h"

#include <array>

namespace kx::view {

// Line colours are screen colours like those of the main window.
using LineColour = Rgb;

inline constexpr int lineCount = 10;    // Line1(0..9)
inline constexpr int itemCount = 16;    // lb(0..15): the question and the items
inline constexpr int firstLeftItem = 1; // lb(1..6)
inline constexpr int lastLeftItem = 6;
inline constexpr int firstRightItem = 7; // lb(7..15)
inline constexpr int lastRightItem = 15;

inline bool isLeftItem(int n) {
    return n >= firstLeftItem && n <= lastLeftItem;
}
inline bool isRightItem(int n) {
    return n >= firstRightItem && n <= lastRightItem;
}

// Each of the ten lines has its own design colour.
inline constexpr std::array<LineColour, lineCount> designLineColours{{
    {0, 0, 0},
    {192, 0, 0},
    {128, 64, 64},
    {0, 64, 0},
    {0, 192, 0},
    {0, 0, 192},
    {192, 0, 192},
    {255, 255, 0},
    {0, 255, 255},
    {255, 255, 255},
}};
// Review colours: right pairs given before, and wrong pairs given before.
inline constexpr LineColour reviewBlue{0, 0, 255};
inline constexpr LineColour reviewRed{255, 0, 0};

inline constexpr LineColour windowBackColour{224, 224, 224};
inline constexpr LineColour questionForeColour{0, 0, 128};

} // namespace kx::view
