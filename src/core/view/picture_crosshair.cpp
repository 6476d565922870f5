/*
 * A cross-hair that tracks a picture's size in pixels. follow() restarts it in the middle whenever
 * the picture or its size changes. Arrow keys move it one pixel, or largeStep with Shift, always
 * held within the picture.
 */
#include "core/view/picture_crosshair.h"

#include "core/view/key_codes.h"

#include <algorithm>

namespace kx::view {

void PictureCrosshair::reset(int width, int height) {
    // Negative sizes count as 0, so the cross-hair stays at 0, 0.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Integer middle, for example width 7 gives x 3.
    x_ = width_ / 2;
    y_ = height_ / 2;
}

void PictureCrosshair::follow(const QString& picture, int width, int height) {
    // Name and size form one key, so the same picture at a new size restarts the cross-hair, while
    // all empty names share one key.
    const QString shown = picture.isEmpty() ? QString()
                                            : picture + u'|' + QString::number(width) + u'x' +
                                                  QString::number(height);
    if (shown == followed_)
        return;
    followed_ = shown;
    reset(width, height);
}

bool PictureCrosshair::pressArrow(int key, bool large) {
    switch (key) {
    case keys::Left:
        move(-1, 0, large);
        return true;
    case keys::Right:
        move(1, 0, large);
        return true;
    case keys::Up:
        move(0, -1, large);
        return true;
    case keys::Down:
        move(0, 1, large);
        return true;
    default:
        return false;
    }
}

void PictureCrosshair::move(int dx, int dy, bool large) {
    const int step = large ? largeStep : 1;
    // Held to the last pixel, width − 1. A width of 0 pins x at 0.
    x_ = std::clamp(x_ + dx * step, 0, std::max(0, width_ - 1));
    y_ = std::clamp(y_ + dy * step, 0, std::max(0, height_ - 1));
}

QString PictureCrosshair::positionText(text::Language language) const {
    const QString word =
        language == text::Language::Ukrainian ? QStringLiteral("приціл") : QStringLiteral("прицел");
    return word + QStringLiteral(": x %1, y %2").arg(x_).arg(y_);
}

} // namespace kx::view
