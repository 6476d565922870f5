/*
 * Converts picture sizes from pixels to twips using the environment's per-pixel factors, places
 * marker controls by their centres in window coordinates, and sets the option selection and the
 * focus request in the window's view-model. Every position is rounded to a whole twip by one
 * helper before it is stored.
 */
#include "core/flow/presentation_geometry.h"

#include "core/text/numbers.h"

namespace kx::flow {
namespace {

int whole(double value) {
    return static_cast<int>(text::roundHalfEven(value));
}

} // namespace

// With the default 15 twips per pixel, 20 pixels become 300 twips.
int pixelsToTwipsX(const SessionContext& session, double pixels) {
    return whole(pixels * session.env.twipsPerPixelX);
}

int pixelsToTwipsY(const SessionContext& session, double pixels) {
    return whole(pixels * session.env.twipsPerPixelY);
}

QSize pictureSizeTwips(const SessionContext& session, QSize pixels) {
    return {pixelsToTwipsX(session, pixels.width()), pixelsToTwipsY(session, pixels.height())};
}

int statusBarTop(const view::MainWindowView& v) {
    return v.StatusBar1.geometry.top;
}

void centreMarker(view::Control& marker, double centreLeft, double centreTop) {
    // A marker 240 twips wide centred at 1000 gets left 880; halves are settled by whole.
    marker.geometry.left = whole(centreLeft - marker.geometry.width / 2.0);
    marker.geometry.top = whole(centreTop - marker.geometry.height / 2.0);
    marker.visible = true;
}

void centreMarkerOnPicture1(view::MainWindowView& v, view::Control& marker, double xTwips,
                            double yTwips) {
    // Markers lie on the window: the frame's and the picture box's offsets add.
    centreMarker(marker, v.Frame1.geometry.left + v.Picture1.geometry.left + xTwips,
                 v.Frame1.geometry.top + v.Picture1.geometry.top + yTwips);
}

void centreMarkerOnPicture(view::Control& marker, const view::Control& picture) {
    centreMarker(marker, picture.geometry.left + picture.geometry.width / 2.0,
                 picture.geometry.top + picture.geometry.height / 2.0);
}

void selectOption(view::MainWindowView& v, int index) {
    // An index outside 0 to size minus 1, such as -1, leaves every option cleared.
    for (std::size_t i = 0; i < v.Opt.size(); ++i)
        v.Opt[i].checked = static_cast<int>(i) == index;
}

void requestFocus(view::MainWindowView& v, const QString& controlName) {
    v.focusControl = controlName;
    ++v.focusRequests;
}

// Review needs the training option and povtor at 2, the repeat pass; the main pass (0) and an
// accepted repeat (1) do not count.
bool inReview(const SessionContext& session) {
    return session.model.options.Trenag && session.state.povtor >= 2;
}

} // namespace kx::flow
