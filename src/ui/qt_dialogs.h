#pragma once
// The dialogs port as modal Qt dialogs over the active window.
#include "core/ports/dialogs.h"

#include <functional>

namespace kx::ui {

class QtDialogs final : public ports::Dialogs {
public:
    // Runs before each dialog opens: the main window draws what the procedure
    // asking has done so far, so the dialog never stands over a stale window.
    void setBeforeOpening(std::function<void()> hook) { beforeOpening = std::move(hook); }

    ports::Answer message(const ports::Message& message) override;
    std::optional<QString> input(const ports::InputRequest& request) override;
    std::optional<QString> openFile(const ports::OpenFileRequest& request) override;

private:
    void prepare() const {
        if (beforeOpening)
            beforeOpening();
    }

    std::function<void()> beforeOpening;
};

} // namespace kx::ui
