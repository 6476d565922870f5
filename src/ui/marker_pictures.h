#pragma once
// The 16 by 16 pixel markers set on pictures: a green plus for points set
// and right answers (Picture3), a red cross for answers given before (Picture4).
#include <QPixmap>

namespace kx::ui {

QPixmap greenPlusMarker();
QPixmap redCrossMarker();

} // namespace kx::ui
