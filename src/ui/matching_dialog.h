#pragma once
// frmSootv on the screen: draws the matching window's model and hands every
// press, move, release, key, button and timer tick to it. It closes when the
// model says the window is left.
#include "core/ports/random.h"
#include "core/view/matching_window.h"
#include "ui/twips.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QPushButton;
class QStatusBar;
class QTimer;

namespace kx::ui {

class MatchingDialog : public QDialog {
    Q_OBJECT

public:
    MatchingDialog(view::MatchingWindow& model, QWidget* parent = nullptr);

    // Opens the window modally for one matching task and returns how it was
    // left. onTimeText receives the text of the main window's time panel.
    static ports::MatchingOutcome ask(const ports::MatchingInput& input, ports::Random& random,
                                      QWidget* parent,
                                      const std::function<void(const QString&)>& onTimeText = {});

    // The size of a picture file in twips of the primary screen, or nothing
    // when it cannot be read.
    static std::optional<view::TwipSize> pictureSizeInTwips(const QString& path);

    // The window has no close box: it is left only through its buttons,
    // Page Up and Page Down, or the timer.
    void reject() override {}

signals:
    // Status-bar panel 3 of the main window: the seconds left.
    void timeTextChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildItems();
    void buildButtons();
    QPushButton* addButton(const view::MatchingButton& spec, const char* name);
    QRect toPixels(const view::Rect& rect) const;
    QPoint toPixels(view::TwipPoint point) const;
    view::TwipPoint toTwips(QPointF pixels) const;
    void paintOverlay(QPainter& painter) const;
    bool handleMouse(QEvent* event);
    bool handleKey(QEvent* event);
    void tick();
    void renderAccessibility();
    void afterEvent();

    view::MatchingWindow& model;
    TwipsScale scale;
    QWidget* surface = nullptr;
    QWidget* overlay = nullptr;
    QPushButton* ComOK = nullptr;
    QTimer* Timer1 = nullptr;
};

} // namespace kx::ui
