#pragma once
// Sound and video of tasks and the feedback clips. Video is shown inside the
// illustration area of the main window; the widgets decide where that is.
#include <QString>

namespace kx::ports {

class Media {
public:
    virtual ~Media() = default;
    // Opens and plays a sound or video file; video plays in the illustration area.
    virtual void play(const QString& path, bool video) = 0;
    // Stops and closes whatever is playing ("Close"); harmless when nothing is.
    virtual void close() = 0;
};

} // namespace kx::ports
