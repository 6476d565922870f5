/*
 * Computes the window's opening layout from the input strings. The question label goes on top, and
 * each label's height comes from the TextMeasure port. Each column is then filled from its
 * ';'-separated list, and picture items are found through the lookup. Each column is stacked from
 * a random starting place, and the buttons, window, client area and status bar are sized from the
 * lower column end. Pictures must be loaded before stacking, because placePicture changes an
 * item's height and stacking reads it.
 */
#include "core/view/matching_layout.h"

#include "core/tasks/picture_name.h"
#include "core/text/numbers.h"

#include <QStringList>
#include <algorithm>

namespace kx::view {

namespace {

constexpr int questionLeft = 720;
constexpr int questionWidth = 9435;
constexpr int leftColumnX = 120;
constexpr int leftColumnWidth = 4000;
constexpr int rightColumnX = 6600;
constexpr int rightColumnWidth = 4005;
// Six left places and nine right places.
constexpr int leftCount = lastLeftItem - firstLeftItem + 1;
constexpr int rightCount = lastRightItem - firstRightItem + 1;
constexpr int itemGap = 100;

int labelHeight(const QString& text, int width, const ports::TextMeasure& measure) {
    // The border is taken off the width available for wrapping and added back, once per edge, to
    // the height.
    const int textWidth = width - 2 * labelBorderTwips;
    return measure.wrappedHeight(text, textWidth, itemFont()) + 2 * labelBorderTwips;
}

// Items 0 to count - 1 of the list become the captions of lb(first...);
// a label is shown when its caption is not empty.
void fillColumn(MatchingItems& lb, const QString& list, int first, int count, Rect column,
                const ports::TextMeasure& measure) {
    // An empty list yields no parts, so every label of that column stays hidden.
    const QStringList parts = list.isEmpty() ? QStringList() : list.split(u';');
    for (int i = 0; i < count; ++i) {
        MatchingItem& item = lb[static_cast<std::size_t>(first + i)];
        item.lb = column;
        // Parts beyond count are ignored; places without a part keep the caption they had.
        if (i < parts.size())
            item.caption = parts[i];
        item.visible = !item.caption.isEmpty();
        if (item.visible)
            item.lb.height = labelHeight(item.caption, column.width, measure);
    }
}

void loadPictures(MatchingItems& lb, const QString& folder, const PictureSizeLookup& pictureSize) {
    for (int n = firstLeftItem; n <= lastRightItem; ++n) {
        MatchingItem& item = lb[static_cast<std::size_t>(n)];
        // An empty lookup function leaves every item as text.
        if (!item.visible || !tasks::looksLikePictureName(item.caption) || !pictureSize)
            continue;
        // FilenamePath ends with a separator, so plain joining gives the file's path.
        const QString path = folder + item.caption;
        const std::optional<TwipSize> size = pictureSize(path);
        if (!size)
            continue;
        item.picturePath = path;
        // Top stays 0 until stacking calls placePicture.
        item.picture = {item.lb.left, 0, size->width, size->height};
        item.pictureVisible = true;
    }
}

// A picture item: the label takes the picture's size, and when the label is
// the wider one its text moves to lb_txt so that only the picture shows.
void placePicture(MatchingItem& item, int y, bool alignRight) {
    item.picture.top = y;
    item.lb.height = item.picture.height;
    item.picture.left = item.lb.left;
    // The label is narrowed to the picture but keeps its outer edge: with alignRight (left column)
    // its right edge stays, and otherwise its left edge stays. The anchors taken from lb(1) and
    // lb(7) therefore keep the column edges. lb_txt keeps the text for item.text().
    if (item.lb.width > item.picture.width) {
        if (alignRight)
            item.picture.left = item.lb.right() - item.picture.width;
        item.lb_txt = item.caption;
        item.caption.clear();
        item.lb.left = item.picture.left;
        item.lb.width = item.picture.width;
    }
}

// Stacks the shown items of a column from y on, starting with the item at
// place rotation and wrapping round; returns the y below the last item.
int stackColumn(MatchingItems& lb, int first, int count, int rotation, int y, bool alignRight) {
    for (int a = 1; a <= count; ++a) {
        // Example: with count 6 and rotation 4, k runs 4, 5, 0, 1, 2, 3. One wrap is enough
        // because rotation is at most count - 1.
        int k = rotation + a - 1;
        if (k > count - 1)
            k -= count;
        MatchingItem& item = lb[static_cast<std::size_t>(first + k)];
        if (!item.visible)
            continue;
        item.lb.top = y;
        if (item.pictureVisible)
            placePicture(item, y, alignRight);
        // Hidden items take no space, and shown ones are 100 twips apart.
        y = item.lb.top + item.lb.height + itemGap;
    }
    return y;
}

int rotationOf(ports::Random& random, int places) {
    // Example: 5 places and a random value of 0.5 give 2.5, which rounds half to even to 2.
    return static_cast<int>(text::roundHalfEven(places * random.next()));
}

void placeButtons(MatchingLayout& layout, int top, bool Utoch) {
    // Prev and Next are hidden when Utoch is set, while Отмена and OK always show.
    layout.ComPrev = {QStringLiteral("<"),
                      QStringLiteral("Предыдущее задание, Page Up"),
                      {120, top, 495, buttonHeight},
                      !Utoch};
    layout.ComNext = {QStringLiteral(">"),
                      QStringLiteral("Следующее задание, Page Down"),
                      {735, top, 495, buttonHeight},
                      !Utoch};
    layout.ComNo = {QStringLiteral("Отмена"),
                    QStringLiteral("Переопределить линии"),
                    {8055, top, 1215, buttonHeight},
                    true};
    layout.ComOK = {QStringLiteral("OK"), QString(), {9390, top, 1215, buttonHeight}, true};
}

} // namespace

MatchingLayout layOutMatching(const ports::MatchingInput& input, ports::Random& random,
                              const ports::TextMeasure& measure,
                              const PictureSizeLookup& pictureSize) {
    MatchingLayout layout;
    MatchingItems& lb = layout.lb;
    MatchingItem& question = lb[0];
    question.caption = input.sSoot1;
    question.visible = true;
    question.lb = {questionLeft, 0, questionWidth,
                   labelHeight(input.sSoot1, questionWidth, measure)};

    fillColumn(lb, input.sSoot2, firstLeftItem, leftCount, {leftColumnX, 0, leftColumnWidth, 0},
               measure);
    fillColumn(lb, input.sSoot3, firstRightItem, rightCount, {rightColumnX, 0, rightColumnWidth, 0},
               measure);
    loadPictures(lb, input.FilenamePath, pictureSize);

    // The left column starts 500 twips below the question and the right one 200 twips below it.
    const int e = rotationOf(random, leftCount - 1);
    const int g = rotationOf(random, rightCount - 1);
    const int leftEnd =
        stackColumn(lb, firstLeftItem, leftCount, e, question.lb.bottom() + 500, true);
    const int rightEnd =
        stackColumn(lb, firstRightItem, rightCount, g, question.lb.bottom() + 200, false);

    // The buttons start 100 twips above the lower column's end.
    const int buttonsTop = std::max(leftEnd, rightEnd) - 100;
    placeButtons(layout, buttonsTop, input.Utoch);
    // Example: buttonsTop 3000 gives a height of 3000+375+300+600=4275 and a client area of 10635
    // by 3885, with the status bar top at 3585.
    layout.windowHeight = buttonsTop + buttonHeight + statusBarHeight + 600;
    layout.client = {designWindowWidth - 2 * frameTwips,
                     layout.windowHeight - titleBarTwips - frameTwips};
    layout.statusBar = {0, layout.client.height - statusBarHeight, layout.client.width,
                        statusBarHeight};
    return layout;
}

} // namespace kx::view
