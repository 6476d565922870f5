#pragma once
// frmAbout on the screen: draws the core's AboutView and forwards the clicks
// of the links and of "&Справка"; "&OK" (Enter or Escape) closes it.
#include "core/ports/about_dialog.h"
#include "core/view/about_window.h"
#include "ui/twips.h"

#include <QDialog>
#include <QLabel>
#include <functional>
#include <memory>

namespace kx::ui {

// A label that acts like a link: underlined, a hand pointer, and a click (or
// Enter and Space while it has the focus) runs its action.
class LinkLabel final : public QLabel {
    Q_OBJECT

public:
    LinkLabel(QWidget* parent, std::function<void()> action);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> action;
};

class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    AboutDialog(view::AboutWindow& window, const TwipsScale& scale, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeLabel(QLabel& label, const view::Control& control, bool sizedToText);

    view::AboutWindow& window;
    TwipsScale scale;
};

class QtAboutDialog final : public ports::AboutDialog {
public:
    void setParentWindow(QWidget* parent) { parentWindow = parent; }
    void run(view::AboutWindow& window) override;
    // The dialog fitted to the screen it opens on, shrunk evenly on a small
    // or scaled screen.
    static std::unique_ptr<ui::AboutDialog> made(view::AboutWindow& window, QWidget* parent);

private:
    QWidget* parentWindow = nullptr;
};

} // namespace kx::ui
