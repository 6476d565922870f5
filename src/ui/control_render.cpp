/*
 * Turns one control of the view-model into widget state. Colours and fonts become Qt values, and
 * the apply functions copy geometry, tooltip, font, colours and picture onto a widget, comparing
 * most values first so that drawing an unchanged control sets little. Fonts are remembered in a
 * list inside fontOf, and pictures pass through QPixmapCache keyed by their path. applyPicture
 * stores the path it last showed on the label, so a second call with the same picture loads
 * nothing.
 */
#include "ui/control_render.h"

#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidget>
#include <utility>
#include <vector>

namespace kx::ui {
namespace {

// Dynamic property on a label holding the picture path it last showed; main_window uses the same
// name for Command23's icon.
const char* const renderedPictureProperty = "kxPicture";
// Bound on the remembered fonts; reaching it empties the whole list rather than dropping one
// entry.
constexpr std::size_t maxBuiltFonts = 64;

QPixmap pictureOf(const QString& path) {
    QPixmap pixmap;
    // A miss reads the file and stores the result under its path, so later calls for that path
    // skip the disk while the cache keeps it.
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path); // a picture that cannot be read shows nothing
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

} // namespace

QColor colourOf(view::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

void installFontSubstitutes() {
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                           QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
}

// Searches the remembered fonts by comparing whole view::Font values; on a miss it builds a QFont
// from family, point size, bold and italic, and remembers it.
QFont fontOf(const view::Font& font) {
    // A window uses a handful of fonts: each is built once and then shared.
    static std::vector<std::pair<view::Font, QFont>> built;
    for (const auto& [known, qfont] : built)
        if (known == font)
            return qfont;
    QFont qfont(font.family);
    qfont.setPointSizeF(font.pointSize);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    // With 64 fonts remembered, the 65th new one empties the list and becomes its only entry.
    if (built.size() >= maxBuiltFonts) // a window fitted to many screens in turn
        built.clear();
    built.emplace_back(font, qfont);
    return qfont;
}

// Geometry, tooltip and font are set only when they differ from what the widget has.
void applyCommon(QWidget& widget, const view::Control& control, const TwipsScale& scale) {
    const QRect place = scale.toPixels(control.geometry);
    if (widget.geometry() != place)
        widget.setGeometry(place);
    if (widget.toolTip() != control.toolTip)
        widget.setToolTip(control.toolTip);
    const QFont font = fontOf(control.font);
    if (widget.font() != font)
        widget.setFont(font);
    widget.setEnabled(control.enabled);
    widget.setVisible(control.visible);
}

// The foreground goes to the three text roles and the background to Window and Base; the palette
// is set only when one of them changed.
void applyColours(QWidget& widget, const view::Control& control) {
    QPalette palette = widget.palette();
    const QColor fore = colourOf(control.foreColor);
    const QColor back = colourOf(control.backColor);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, fore);
    for (auto role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, back);
    if (palette != widget.palette())
        widget.setPalette(palette);
    // Without auto-fill the widget paints no background, so its parent shows through.
    widget.setAutoFillBackground(!control.transparent);
}

// Stretching is set on every call. On the first call the property is not yet set, so even an empty
// picture path reaches label.clear().
void applyPicture(QLabel& label, const view::Control& control, PictureLoader load) {
    label.setScaledContents(control.stretch);
    const QVariant shown = label.property(renderedPictureProperty);
    if (shown.isValid() && shown.toString() == control.picture)
        return;
    label.setProperty(renderedPictureProperty, control.picture);
    // An empty path clears the label, which also removes any text it had.
    if (control.picture.isEmpty())
        label.clear();
    else
        label.setPixmap(load != nullptr ? load(control.picture) : pictureOf(control.picture));
}

} // namespace kx::ui
