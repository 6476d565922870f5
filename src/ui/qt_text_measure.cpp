/*
 * Converts the core's font descriptions into Qt fonts and measures how tall text is when wrapped
 * to a width in twips. Every conversion between twips and pixels uses the one scale fixed at
 * construction.
 */
#include "ui/qt_text_measure.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace kx::ui {

QFont fontOf(const ports::FontSpec& spec) {
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    return font;
}

QtTextMeasure::QtTextMeasure() : scale(TwipsScale::of(QGuiApplication::primaryScreen())) {}

int QtTextMeasure::wrappedHeight(const QString& text, int widthTwips,
                                 const ports::FontSpec& font) const {
    const QFontMetrics metrics(fontOf(font));
    // Empty text still takes one line: the font's line height, never zero.
    if (text.isEmpty())
        return scale.toTwipsY(metrics.height());
    // The same measure a word-wrapping plain-text label uses for its height.
    const int width = std::max(1, scale.toPixelsX(widthTwips));
    // The 2^20-pixel height bound leaves the height free, so only the width decides where lines
    // break. The width is kept at 1 pixel or more, so a zero or negative twips width still
    // measures.
    const QRect bounds = metrics.boundingRect(0, 0, width, 1 << 20, Qt::TextWordWrap, text);
    return scale.toTwipsY(bounds.height());
}

} // namespace kx::ui
