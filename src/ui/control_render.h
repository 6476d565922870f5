#pragma once
// Drawing one control of a view-model onto its widget.
#include "core/view/main_window_view.h"
#include "ui/twips.h"

#include <QColor>
#include <QFont>
#include <QPixmap>

class QWidget;
class QLabel;

namespace kx::ui {

QColor colourOf(view::Rgb rgb);

// The design's families ("Arial", "MS Sans Serif") map to the metric-compatible
// fonts a Debian machine has; call once before the first window is built.
void installFontSubstitutes();
QFont fontOf(const view::Font& font);

// Geometry, visibility, enabled state, tooltip and font.
void applyCommon(QWidget& widget, const view::Control& control, const TwipsScale& scale);
// Fore and back colour; a transparent control lets its container show through.
void applyColours(QWidget& widget, const view::Control& control);
// How a picture file becomes pixels.
using PictureLoader = QPixmap (*)(const QString& path);
// The picture of an image or picture box, stretched over it when asked; read
// by `load` when given, else by Qt's readers through the pixmap cache.
void applyPicture(QLabel& label, const view::Control& control, PictureLoader load = nullptr);

} // namespace kx::ui
