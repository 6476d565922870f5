#pragma once
// The small modal windows on the screen: the answer feedback frmSplash, the
// congratulation frmGold, the slide result frmAvi, and the matching window.
// They only show what the core has put in the request.
#include "core/ports/modal_windows.h"
#include "core/ports/random.h"
#include "ui/media_module.h"
#include "ui/twips.h"

#include <QDialog>
#include <QPixmap>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace kx::ui {

// A white window with a fixed size, no title-bar buttons and an optional
// picture drawn from its top left corner.
class SmallWindow : public QDialog {
    Q_OBJECT

public:
    SmallWindow(QWidget* parent, const TwipsScale& scale, int widthTwips, int heightTwips);

protected:
    QLabel* addLabel(int left, int top, int width, int height);
    QPushButton* addButton(const QString& caption, int left, int top, int width, int height);
    // Grows the window so that its title and every control show whole.
    void fitContents();
    void paintEvent(QPaintEvent* event) override;

    TwipsScale scale;
    QPixmap background;
};

class FeedbackWindow final : public SmallWindow {
    Q_OBJECT

public:
    static constexpr int closeAfterMs = 2000;
    FeedbackWindow(const ports::FeedbackRequest& request, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

class CongratulationWindow final : public SmallWindow {
    Q_OBJECT

public:
    CongratulationWindow(const ports::CongratulationRequest& request, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class AnimationWindow final : public SmallWindow {
    Q_OBJECT

public:
    static constexpr int tickMs = 200;
    AnimationWindow(const ports::AnimationRequest& request, QWidget* parent = nullptr);
    ~AnimationWindow() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tick();
    void stopClip();

    QString clipPath;
    QPushButton* okButton = nullptr;
    QWidget* Picture1 = nullptr;
    std::unique_ptr<VideoClip> clip; // its view is a child of this window
    QTimer* Timer1 = nullptr;
    int ticks = 0;
};

class QtModalWindows final : public ports::ModalWindows {
public:
    // onTimeLeft receives the test's seconds left while the matching window
    // counts the time down.
    explicit QtModalWindows(ports::Random& random, std::function<void(float)> onTimeLeft = {});

    // The window the small windows open over; the active window when none.
    void setParentWindow(QWidget* window) { parentWindow = window; }
    // Runs before each window opens (see QtDialogs::setBeforeOpening).
    void setBeforeOpening(std::function<void()> hook) { beforeOpening = std::move(hook); }

    void showFeedback(const ports::FeedbackRequest& request) override;
    void showCongratulation(const ports::CongratulationRequest& request) override;
    void showAnimation(const ports::AnimationRequest& request) override;
    ports::MatchingOutcome runMatching(const ports::MatchingInput& input) override;

private:
    QWidget* parentOfWindows() const;

    ports::Random& random;
    std::function<void(float)> onTimeLeft;
    QWidget* parentWindow = nullptr;
    std::function<void()> beforeOpening;
};

} // namespace kx::ui
