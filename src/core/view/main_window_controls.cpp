/*
 * Places markers and sets the selection and focus fields on a MainWindowView. Centring rounds to
 * whole twips, halves to even.
 */
#include "core/view/main_window_controls.h"

#include "core/text/numbers.h"

namespace kx::view {
namespace {

int whole(double value) {
    return static_cast<int>(text::roundHalfEven(value));
}

} // namespace

int statusBarTop(const MainWindowView& v) {
    return v.StatusBar1.geometry.top;
}

void centreMarker(Control& marker, double centreLeft, double centreTop) {
    // Example: a 240-twip marker centred at 1000.5 gets left 880.5, rounded to the even 880.
    marker.geometry.left = whole(centreLeft - marker.geometry.width / 2.0);
    marker.geometry.top = whole(centreTop - marker.geometry.height / 2.0);
    marker.visible = true;
}

void centreMarkerOnPicture1(MainWindowView& v, Control& marker, double xTwips, double yTwips) {
    // Markers lie on the window: the frame's and the picture box's offsets add.
    centreMarker(marker, v.Frame1.geometry.left + v.Picture1.geometry.left + xTwips,
                 v.Frame1.geometry.top + v.Picture1.geometry.top + yTwips);
}

// Option pictures lie on the window, so their own geometry is already in window coordinates.
void centreMarkerOnPicture(Control& marker, const Control& picture) {
    centreMarker(marker, picture.geometry.left + picture.geometry.width / 2.0,
                 picture.geometry.top + picture.geometry.height / 2.0);
}

void selectOption(MainWindowView& v, int index) {
    for (std::size_t i = 0; i < v.Opt.size(); ++i)
        v.Opt[i].checked = static_cast<int>(i) == index;
}

void requestFocus(MainWindowView& v, const QString& controlName) {
    v.focusControl = controlName;
    // Counting the requests lets a repeated request for the same control move the focus again.
    ++v.focusRequests;
}

} // namespace kx::view
