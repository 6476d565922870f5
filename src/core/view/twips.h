#pragma once
// Points, sizes and rectangles in twips, the unit every window's layout is
// worked out in.
namespace kx::view {

struct TwipPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TwipPoint&) const = default;
};

struct TwipSize {
    int width = 0;
    int height = 0;
    bool operator==(const TwipSize&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    // Top plus half the height; may end in .5.
    double middle() const { return top + height / 2.0; }
    // The left and top edges belong to the rectangle, the right and bottom ones not.
    bool contains(TwipPoint p) const {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    bool operator==(const Rect&) const = default;
};

} // namespace kx::view
