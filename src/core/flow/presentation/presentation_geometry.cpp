/*
 * Converts picture sizes from pixels to twips with the environment's separate twips-per-pixel
 * factors for each axis, rounding half to even. It also tells whether the review pass of a
 * training test is on.
 */
#include "core/flow/presentation/presentation_geometry.h"

#include "core/text/numbers.h"

namespace kx::flow {
namespace {

int whole(double value) {
    return static_cast<int>(text::roundHalfEven(value));
}

} // namespace

int pixelsToTwipsX(const SessionContext& session, double pixels) {
    return whole(pixels * session.env.twipsPerPixelX);
}

int pixelsToTwipsY(const SessionContext& session, double pixels) {
    return whole(pixels * session.env.twipsPerPixelY);
}

QSize pictureSizeTwips(const SessionContext& session, QSize pixels) {
    return {pixelsToTwipsX(session, pixels.width()), pixelsToTwipsY(session, pixels.height())};
}

bool inReview(const SessionContext& session) {
    // Review needs a training test (Trenag) and starts at the second repeat pass (povtor 2).
    return session.model.options.Trenag && session.state.povtor >= 2;
}

} // namespace kx::flow
