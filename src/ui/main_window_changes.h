#pragma once
// Which parts of the main window's view changed between two drawings, so
// that only their widgets and texts are touched.
#include "core/view/main_window_view.h"

#include <array>
#include <cstddef>

namespace kx::ui {

// Which parts of the view differ from the one drawn before; all of them
// when nothing was drawn before.
class ViewChanges {
public:
    ViewChanges(const view::MainWindowView& now, const view::MainWindowView* before)
        : now(now), before(before) {}
    template <typename Part> bool operator()(Part view::MainWindowView::*part) const {
        return before == nullptr || !(before->*part == now.*part);
    }
    template <typename Part, std::size_t N>
    bool operator()(std::array<Part, N> view::MainWindowView::*parts, std::size_t i) const {
        return before == nullptr || !((before->*parts)[i] == (now.*parts)[i]);
    }

private:
    const view::MainWindowView& now;
    const view::MainWindowView* before;
};

} // namespace kx::ui
