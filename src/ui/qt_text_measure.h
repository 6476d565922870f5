#pragma once
// Text heights measured with the fonts of the screen, for the layouts of the
// core.
#include "core/ports/text_measure.h"
#include "ui/twips.h"

#include <QFont>

namespace kx::ui {

QFont fontOf(const ports::FontSpec& spec);

class QtTextMeasure final : public ports::TextMeasure {
public:
    // Measures for the primary screen.
    QtTextMeasure();
    explicit QtTextMeasure(TwipsScale scale) : scale(scale) {}

    int wrappedHeight(const QString& text, int widthTwips,
                      const ports::FontSpec& font) const override;

private:
    TwipsScale scale;
};

} // namespace kx::ui
