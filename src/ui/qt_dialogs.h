#pragma once
// The dialogs port as modal Qt dialogs over the active window.
#include "core/ports/dialogs.h"

namespace kx::ui {

class QtDialogs final : public ports::Dialogs {
public:
    ports::Answer message(const ports::Message& message) override;
    std::optional<QString> input(const ports::InputRequest& request) override;
    std::optional<QString> openFile(const ports::OpenFileRequest& request) override;
};

} // namespace kx::ui
