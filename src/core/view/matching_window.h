#pragma once
// frmSootv, the matching window: the question, two lists of items and the
// lines drawn between them. The widgets draw what this model holds and hand
// every mouse, key, button and timer event to it; the model decides what the
// events mean, scores the answer and says how the window was left.
#include "core/ports/matching_exchange.h"
#include "core/ports/random.h"
#include "core/ports/text_measure.h"
#include "core/view/matching_keyboard.h"
#include "core/view/matching_layout.h"
#include "core/view/matching_lines.h"

#include <QString>

namespace kx::view {

// Status-bar panel 3 of the main window while the matching window counts the
// time: the seconds left, rounded half to even, and " c".
QString matchingTimeText(float seconds);

class MatchingWindow {
public:
    MatchingWindow(const ports::MatchingInput& input, ports::Random& random,
                   const ports::TextMeasure& measure, const PictureSizeLookup& pictureSize);

    QString caption() const { return input_.caption; }
    const MatchingLayout& layout() const { return layout_; }
    const MatchingItem& lb(int n) const { return layout_.lb.at(static_cast<std::size_t>(n)); }
    const MatchingLines& lines() const { return lines_; }
    int nLine() const { return lines_.nLine(); }
    int iDraw() const { return lines_.iDraw(); }
    int i_Trenag() const { return i_Trenag_; }
    const MatchingKeyboard& keyboard() const { return keyboard_; }
    float time() const { return time_; }
    QString timeStatusText() const { return matchingTimeText(time_); }
    // A short line on the keys for the window's status bar, and the full text.
    static QString keyboardHint();
    static QString keyboardHelp();

    bool closed() const { return closed_; }
    const ports::MatchingOutcome& outcome() const { return outcome_; }

    // The item (0 the question, 1 to 15) whose picture or label is under p,
    // or -1.
    int itemAt(TwipPoint p) const;

    // Mouse on the window's surface, in twips of the client area.
    void mouseDown(TwipPoint p);
    void mouseMove(TwipPoint p);
    void mouseUp(TwipPoint p);
    // A press on an item label or picture starts a line beside the item.
    void itemDown(int n);

    void clickComOK();
    void clickComNo();
    void clickComPrev();
    void clickComNext();
    // A key pressed in the window; false when the window leaves it to the
    // default handling (Enter then presses OK).
    bool keyDown(int key);

    struct TimerTick {
        bool focusComOK = false; // the review is up: Enter is to confirm it
    };
    // Timer1, every 500 ms.
    TimerTick tickTimer1();

private:
    void leave(bool pageDown);
    void toggleLine(int left, int right);

    ports::MatchingInput input_;
    MatchingLayout layout_;
    MatchingLines lines_;
    MatchingKeyboard keyboard_;
    int i_Trenag_ = 0;
    float time_ = 0.0f;
    bool closed_ = false;
    ports::MatchingOutcome outcome_;
};

} // namespace kx::view
