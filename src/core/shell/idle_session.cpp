/*
 * Idle main-window session that holds the Startup result and keeps status panel 4 showing the
 * keyboard layout code on every tick and after each switch.
 */
#include "core/shell/idle_session.h"

namespace kx::shell {

bool isLayoutPanelText(const QString& text) {
    return text == u"RU" || text == u"EN" || text == u"UN";
}

IdleSession::IdleSession(Startup startup, ScreenFacts screen, ports::KeyboardLayout& keyboard)
    : current(std::move(startup)), screen(screen), keyboard(keyboard) {}

void IdleSession::showLayout() {
    current.view.panel(4).text = keyboard.currentCode();
}

void IdleSession::statusPanelClicked(int panel) {
    if (panel < 1 || panel > view::statusPanelCount)
        return;
    // Any panel showing RU, EN or UN switches the layout, not only panel 4.
    if (!isLayoutPanelText(current.view.panel(panel).text))
        return;
    keyboard.switchToPrevious();
    showLayout();
}

void IdleSession::tick() {
    showLayout();
}

std::optional<view::Rect> IdleSession::resized() {
    return Form_Resize(Zapret, screen);
}

} // namespace kx::shell
