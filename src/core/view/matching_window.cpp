/*
 * Models the matching window. The constructor lays out the items and, on a repeated training pass,
 * draws the review lines. Mouse, item and key events edit the drawn lines in MatchingLines. OK
 * reads the lines back as pairs, scores them and fills the outcome; Prev and Next only record the
 * direction. Each 500 ms tick counts the time down and presses OK at zero. Once any of these sets
 * closed_, every later event returns early, so the outcome is written by only one close.
 */
#include "core/view/matching_window.h"

#include "core/scoring/matching_score.h"
#include "core/text/numbers.h"
#include "core/view/matching_answer.h"
#include "core/view/matching_review.h"

namespace kx::view {

namespace {

// Must match Timer1's 500 ms period, since each tick subtracts this from the seconds left.
constexpr float timerSeconds = 0.5f;
// A press on an item lands this far beside it: right of a left item, left of
// the question and of a right item.
constexpr int besideLeftItem = 90;
// Negative, so the press lands 20 twips left of the item's left edge.
constexpr int besideOtherItem = -20;

} // namespace

MatchingWindow::MatchingWindow(const ports::MatchingInput& input, ports::Random& random,
                               const ports::TextMeasure& measure,
                               const PictureSizeLookup& pictureSize)
    : input_(input), layout_(layOutMatching(input, random, measure, pictureSize)),
      time_(input.time) {
    // Prev and Next leave without touching sSoot4, so the outcome then reports the input's answer
    // and the time left.
    outcome_.sSoot4 = input.sSoot4;
    outcome_.time = time_;
    // Review only on a training pass after the first. i_Trenag_ 1 tells the first timer tick to
    // move focus to OK.
    if (input.Trenag && input.povtor > 1) {
        i_Trenag_ = 1;
        drawReview(lines_, layout_.lb, input.sSoot4, input.sSoot5);
    }
}

QString matchingTimeText(float seconds) {
    // Half to even, for example 2.5 s shows "2 c" and 3.5 s shows "4 c".
    return QString::number(static_cast<long long>(text::roundHalfEven(seconds))) +
           QStringLiteral(" c");
}

QString MatchingWindow::keyboardHint() {
    return QStringLiteral("Стрелки — выбор пункта, Пробел — отметить его или провести линию, "
                          "Delete — убрать последнюю линию");
}

QString MatchingWindow::keyboardHelp() {
    return QStringLiteral(
        "Проведите мышью линию от пункта левого списка к пункту правого.\n"
        "Без мыши: стрелки вверх и вниз выбирают пункт списка, влево и вправо — "
        "переход между списками.\n"
        "Пробел или Enter отмечают выбранный пункт; на пункте другого списка они "
        "проводят линию между ним и отмеченным пунктом или убирают её, если она уже есть.\n"
        "Delete или Backspace убирает последнюю линию, Esc снимает выбор, "
        "Tab переходит к кнопкам.");
}

int MatchingWindow::itemAt(TwipPoint p) const {
    // The lowest index whose visible picture or label holds p wins where items overlap.
    for (int n = 0; n < itemCount; ++n) {
        const MatchingItem& item = lb(n);
        if ((item.pictureVisible && item.picture.contains(p)) ||
            (item.visible && item.lb.contains(p)))
            return n;
    }
    return -1;
}

void MatchingWindow::mouseDown(TwipPoint p) {
    if (!closed_)
        lines_.start(p);
}

void MatchingWindow::mouseMove(TwipPoint p) {
    if (!closed_)
        lines_.follow(p);
}

void MatchingWindow::mouseUp(TwipPoint p) {
    if (!closed_)
        lines_.finish(p, layout_.lb);
}

void MatchingWindow::itemDown(int n) {
    // Bounds check first, because lb() uses at() and would throw on a bad index.
    if (n < 0 || n >= itemCount)
        return;
    const Rect& item = lb(n).lb;
    // For example, a left item at left 500, width 1200, top 100, height 45 is pressed at x 1790, y
    // 122, since the middle 122.5 rounds half to even to 122.
    const int beside = isLeftItem(n) ? item.width + besideLeftItem : besideOtherItem;
    mouseDown({item.left + beside, static_cast<int>(text::roundHalfEven(item.middle()))});
}

void MatchingWindow::clickComNo() {
    if (!closed_)
        lines_.removeAll();
}

void MatchingWindow::clickComOK() {
    if (closed_)
        return;
    // The answer is scored against the input's sSoot4, and only afterwards does the outcome's
    // sSoot4 take the given pairs.
    const GivenPairs answer = readGivenPairs(lines_, layout_.lb, input_.Trenag);
    outcome_.AnsSoot = true;
    outcome_.constr_ovt = answer.constr_ovt;
    outcome_.Sum_otv = scoring::scoreMatching(answer.given, input_.sSoot4, input_.Max_otv);
    outcome_.Soot_OK = true;
    // Feedback is shown only for a positive score and only when the input asks for current
    // results.
    outcome_.showFeedback = outcome_.Sum_otv > 0.0f && input_.ViewCurrentRez;
    outcome_.sSoot4 = answer.given;
    outcome_.time = time_;
    closed_ = true;
}

void MatchingWindow::leave(bool pageDown) {
    if (closed_)
        return;
    outcome_.AnsSootPageDown = pageDown;
    outcome_.time = time_;
    closed_ = true;
}

void MatchingWindow::clickComPrev() {
    leave(false);
}

void MatchingWindow::clickComNext() {
    leave(true);
}

void MatchingWindow::toggleLine(int left, int right) {
    // Keyboard toggling is ignored while a mouse line is still being drawn, so the two never mix.
    if (lines_.drawing())
        return;
    // A second press on the same two items removes the line the first press drew.
    const int existing = lines_.findBetween(left, right, layout_.lb);
    if (existing >= 0)
        lines_.remove(existing);
    else
        lines_.addBetween(left, right, layout_.lb);
}

bool MatchingWindow::keyDown(int key) {
    if (closed_)
        return false;
    switch (key) {
    case keys::PageUp:
    // The key is consumed even when Utoch blocks leaving, so it never reaches default handling.
    case keys::PageDown:
        // No moving away while refinement tasks are asked.
        if (!input_.Utoch)
            leave(key == keys::PageDown);
        return true;
    case keys::Space:
    case keys::Enter:
        // Without a keyboard selection the key is not handled, so Enter falls through to the
        // default OK.
        if (!keyboard_.active())
            return false;
        if (const auto pair = keyboard_.choose())
            toggleLine(pair->first, pair->second);
        return true;
    case keys::Delete:
    case keys::Backspace:
        lines_.removeLast();
        return true;
    case keys::Escape:
        keyboard_.clear();
        return true;
    default:
        // The keyboard model reports whether an arrow or other key moved the selection.
        return keyboard_.move(key, layout_.lb);
    }
}

MatchingWindow::TimerTick MatchingWindow::tickTimer1() {
    TimerTick tick;
    if (closed_)
        return tick;
    time_ -= timerSeconds;
    outcome_.time = time_;
    // At zero the window scores itself and closes. Later ticks then return an empty tick.
    if (time_ <= 0.0f)
        clickComOK();
    // Runs on the first tick only, even if that tick also closed the window.
    if (i_Trenag_ == 1) {
        i_Trenag_ = 2;
        tick.focusComOK = true;
    }
    return tick;
}

} // namespace kx::view
