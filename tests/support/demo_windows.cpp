#include "demo_windows.h"

#include "core/text/numbers.h"

namespace kx::testing {
namespace {

// Twips per pixel at 96 dots per inch, as the matching window measures pictures.
constexpr int twipsPerPixel = 15;

// The shown item between first and last whose text is text.
int itemNamed(const view::MatchingWindow& window, int first, int last, const QString& text) {
    for (int n = first; n <= last; ++n) {
        if (window.lb(n).visible && window.lb(n).text() == text)
            return n;
    }
    qFatal("the matching window shows no item %s", qPrintable(text));
}

// A line dragged from beside the left item to the middle of the right one.
void drawLine(view::MatchingWindow& window, const QString& left, const QString& right) {
    const int from = itemNamed(window, view::firstLeftItem, view::lastLeftItem, left);
    const int to = itemNamed(window, view::firstRightItem, view::lastRightItem, right);
    const view::Rect& target = window.lb(to).lb;
    const view::TwipPoint end{target.left + target.width / 2,
                              static_cast<int>(text::roundHalfEven(target.middle()))};
    window.itemDown(from);
    window.mouseMove(end);
    window.mouseUp(end);
}

} // namespace

DemoModalWindows::DemoModalWindows(ports::Random& random, const ports::TextMeasure& measure,
                                   const ports::Pictures& pictures)
    : random(random), measure(measure), pictures(pictures) {}

ports::MatchingOutcome DemoModalWindows::runMatching(const ports::MatchingInput& input) {
    matchingInputs.append(input);
    const auto sizeInTwips = [this](const QString& path) -> std::optional<view::TwipSize> {
        const auto size = pictures.pixelSize(path);
        if (!size)
            return std::nullopt;
        return view::TwipSize{size->width() * twipsPerPixel, size->height() * twipsPerPixel};
    };
    view::MatchingWindow window(input, random, measure, sizeInTwips);
    if (pairsToDraw) {
        for (const auto& [left, right] : *pairsToDraw)
            drawLine(window, left, right);
        window.clickComOK();
    } else {
        window.clickComNext();
    }
    matchingOutcomes.append(window.outcome());
    return window.outcome();
}

} // namespace kx::testing
