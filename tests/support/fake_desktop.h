#pragma once
// The desktop's address handler and the About window, recorded.
#include "core/ports/about_dialog.h"
#include "core/ports/shell.h"
#include "core/view/about_window.h"

#include <QStringList>
#include <functional>

namespace kx::testing {

class FakeShell final : public ports::Shell {
public:
    QStringList opened;
    bool works = true;
    bool open(const QString& url) override {
        opened.append(url);
        return works;
    }
};

class FakeAboutDialog final : public ports::AboutDialog {
public:
    QList<view::AboutView> shown;
    std::function<void(view::AboutWindow&)> clicks; // what the person does before OK
    void run(view::AboutWindow& window) override {
        shown.append(window.view());
        if (clicks)
            clicks(window);
    }
};

} // namespace kx::testing
