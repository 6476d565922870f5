#pragma once
// The opening layout of the matching window: the question, the left and
// right items in rotated order, picture items, the buttons and the height.
#include "core/ports/matching_exchange.h"
#include "core/ports/random.h"
#include "core/ports/text_measure.h"
#include "core/view/matching_geometry.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace kx::view {

struct MatchingItem {
    QString caption; // what the label shows
    QString lb_txt;  // the text of an item shown as a picture
    Rect lb;
    bool visible = false;
    QString picturePath; // Picture1(n) file, empty when the item is text
    Rect picture;
    bool pictureVisible = false;
    // The item's text in answers: the caption, or lb_txt once it moved there.
    QString text() const { return caption.isEmpty() ? lb_txt : caption; }
};

using MatchingItems = std::array<MatchingItem, itemCount>;

struct MatchingButton {
    QString caption;
    QString toolTip;
    Rect rect;
    bool visible = true;
};

struct MatchingLayout {
    MatchingItems lb;
    MatchingButton ComOK;
    MatchingButton ComNo;
    MatchingButton ComPrev;
    MatchingButton ComNext;
    int windowHeight = 0; // the whole window, title bar included
    TwipSize client;      // the area inside the frame
    Rect statusBar;       // StatusBar1, docked at the bottom of the client area
};

// Design values of the window, in twips.
inline constexpr int designWindowWidth = 10695;
inline constexpr int titleBarTwips = 360; // title bar and top frame
inline constexpr int frameTwips = 30;     // each of the other frame edges
inline constexpr int buttonHeight = 375;
inline constexpr int statusBarHeight = 300;
inline constexpr int labelBorderTwips = 15; // the single border, each edge

inline const ports::FontSpec& itemFont() {
    static const ports::FontSpec font{QStringLiteral("MS Sans Serif"), 8.25, true};
    return font;
}

// Size in twips of a picture file, or nothing when there is no readable
// picture of that name. An item whose text looks like a picture name shows
// the picture when the file of that name in the test's folder gives a size.
using PictureSizeLookup = std::function<std::optional<TwipSize>(const QString& path)>;

MatchingLayout layOutMatching(const ports::MatchingInput& input, ports::Random& random,
                              const ports::TextMeasure& measure,
                              const PictureSizeLookup& pictureSize);

} // namespace kx::view
