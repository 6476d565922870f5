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
    // left. onTimeLeft receives the seconds left after each tick of its timer.
    static ports::MatchingOutcome ask(const ports::MatchingInput& input, ports::Random& random,
                                      QWidget* parent,
                                      const std::function<void(float)>& onTimeLeft = {});

    // The size of a picture file in twips of the primary screen, or nothing
    // when it cannot be read.
    static std::optional<view::TwipSize> pictureSizeInTwips(const QString& path);

    // The window has no close box: it is left only through its buttons,
    // Page Up and Page Down, or the timer.
    void reject() override {}

signals:
    // The test's seconds left, counted down by the window's timer.
    void timeLeftChanged(float seconds);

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
    void renderFocusName();
    void afterEvent();

    view::MatchingWindow& model;
    TwipsScale scale;
    QWidget* surface = nullptr;
    QWidget* overlay = nullptr;
    QPushButton* ComOK = nullptr;
    QTimer* Timer1 = nullptr;
    // What the accessible texts were last built from; none before the first.
    std::optional<view::MatchingKeyboard> renderedKeyboard;
    std::optional<view::MatchingLines> renderedLines;
};

} // namespace kx::ui
