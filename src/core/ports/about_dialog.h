#pragma once
// The About window on the screen: shows the window's view and forwards its
// clicks; returns when the window is closed.
namespace kx::view {
class AboutWindow;
} // namespace kx::view

namespace kx::ports {

class AboutDialog {
public:
    virtual ~AboutDialog() = default;
    virtual void run(view::AboutWindow& window) = 0;
};

} // namespace kx::ports
