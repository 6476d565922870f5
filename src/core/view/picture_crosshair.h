#pragma once
// The keyboard's stand-in for the mouse on the picture of a points or click
// task: a cross-hair the arrow keys move over the picture, one pixel at a
// time or a larger step with Shift, and whose place Space hands to the same
// rules as a click there.
#include "core/text/language.h"

#include <QString>

namespace kx::view {

class PictureCrosshair {
public:
    static constexpr int largeStep = 10;

    // A new picture of the given size in pixels: the cross-hair starts in
    // its middle. An empty picture leaves it at 0, 0.
    void reset(int width, int height);
    // The picture shown now, by name and size in pixels (an empty name when
    // the task is not answered on a picture): another picture, or the same
    // one at another size, starts the cross-hair again in its middle.
    void follow(const QString& picture, int width, int height);
    // Moves by whole steps, held on the picture.
    void move(int dx, int dy, bool large);
    // An arrow key (view::keys) moves one step, or a large one with Shift;
    // false for any other key, which moves nothing.
    [[nodiscard]] bool pressArrow(int key, bool large);
    int x() const { return x_; }
    int y() const { return y_; }
    // Its place as a screen reader announces it.
    QString positionText(text::Language language) const;

private:
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    QString followed_; // the picture and size it was last started on
};

} // namespace kx::view
