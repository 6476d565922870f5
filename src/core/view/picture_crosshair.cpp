#include "core/view/picture_crosshair.h"

#include <algorithm>

namespace kx::view {

void PictureCrosshair::reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    x_ = width_ / 2;
    y_ = height_ / 2;
}

void PictureCrosshair::move(int dx, int dy, bool large) {
    const int step = large ? largeStep : 1;
    x_ = std::clamp(x_ + dx * step, 0, std::max(0, width_ - 1));
    y_ = std::clamp(y_ + dy * step, 0, std::max(0, height_ - 1));
}

QString PictureCrosshair::positionText(text::Language language) const {
    const QString word =
        language == text::Language::Ukrainian ? QStringLiteral("приціл") : QStringLiteral("прицел");
    return word + QStringLiteral(": x %1, y %2").arg(x_).arg(y_);
}

} // namespace kx::view
