#pragma once
// How much room a text takes on the screen. Labels with word wrap grow to fit
// their text; the layouts in the core need that height without a screen.
#include <QString>

namespace kx::ports {

struct FontSpec {
    QString family = QStringLiteral("MS Sans Serif");
    double pointSize = 8.25;
    bool bold = false;
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The height in twips of the text word-wrapped at widthTwips; the height of
    // one line for an empty text.
    virtual int wrappedHeight(const QString& text, int widthTwips, const FontSpec& font) const = 0;
};

} // namespace kx::ports
