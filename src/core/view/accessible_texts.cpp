/*
 * Builds what a screen reader is told about the main window's pictures, timer, result bar and
 * mark, from a MainWindowView alone. Each builder takes its wording from a static table per
 * language. Each returns an empty text when its control is hidden or has nothing to say.
 * accessibleTexts runs every builder once and gathers the results into one struct that can be
 * compared as a whole.
 */
#include "core/view/accessible_texts.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kx::view {
namespace {

// The program's own texts in its two languages.
struct Words {
    const char16_t* picture;
    const char16_t* pointsSet;
    const char16_t* pointsHelp;
    const char16_t* clickHelp;
    const char16_t* optionPicture;
    const char16_t* timeLeft;
    const char16_t* answered;
    const char16_t* mark;
};

// Both tables are built once, on first use; only Language::Ukrainian selects the second.
const Words& wordsOf(text::Language language) {
    static const Words russian{
        u"рисунок",
        u"отмечено точек: ",
        u"Стрелки двигают прицел, с Shift крупнее; Пробел ставит или убирает точку",
        u"Стрелки двигают прицел, с Shift крупнее; Пробел даёт ответ",
        u"рисунок варианта ответа",
        u"осталось времени: ",
        u"выполнено теста: ",
        u"оценка: "};
    static const Words ukrainian{
        u"малюнок",
        u"позначено точок: ",
        u"Стрілки рухають приціл, із Shift більше; Пробіл ставить або прибирає точку",
        u"Стрілки рухають приціл, із Shift більше; Пробіл дає відповідь",
        u"малюнок варіанта відповіді",
        u"залишилося часу: ",
        u"виконано тесту: ",
        u"оцінка: "};
    return language == text::Language::Ukrainian ? ukrainian : russian;
}

QString str(const char16_t* text) {
    return QString::fromUtf16(text);
}

} // namespace

QString pictureTitle(const QString& path) {
    // completeBaseName cuts at the last dot, so "/t/b.tar.gz" gives "b.tar".
    return QFileInfo(path).completeBaseName();
}

AccessibleText pictureAccessibleText(const MainWindowView& view) {
    const Words& words = wordsOf(view.language);
    if (!view.Picture1.visible)
        return {};
    AccessibleText text{str(words.picture), {}};
    // Example: with two of the six green markers visible, the name becomes "рисунок, отмечено
    // точек: 2", and the description gives the point-setting keys.
    if (view.pictureInput == PictureInput::Points) {
        const auto points = std::count_if(view.Picture3.begin(), view.Picture3.end(),
                                          [](const Control& marker) { return marker.visible; });
        text.name += QStringLiteral(", ") + str(words.pointsSet) + QString::number(points);
        text.description = str(words.pointsHelp);
    } else if (view.pictureInput == PictureInput::Click) {
        text.description = str(words.clickHelp);
    } else if (!view.Picture1.picture.isEmpty()) {
        text.name += QStringLiteral(": ") + pictureTitle(view.Picture1.picture);
    }
    return text;
}

AccessibleText optionPictureText(const MainWindowView& view, std::size_t i) {
    const QString& picture = view.Picture2.at(i).picture;
    if (picture.isEmpty())
        return {};
    return {pictureTitle(picture), str(wordsOf(view.language).optionPicture)};
}

QString optionAccessibleName(const MainWindowView& view, std::size_t i) {
    const QString& picture = view.Picture2.at(i).picture;
    if (picture.isEmpty())
        return {};
    // Whichever of the check box and the option button is visible in row i gives the caption.
    const Control& option = view.Ch[i].visible ? view.Ch[i] : view.Opt[i];
    // A numbered ordering item keeps its number before the title.
    const QString number = option.caption.trimmed();
    // Example: caption " 3 " and picture "cat.png" give "3 cat"; an empty caption gives "cat"
    // alone.
    return number.isEmpty() ? pictureTitle(picture) : number + u' ' + pictureTitle(picture);
}

AccessibleValue timeLeftValue(const MainWindowView& view) {
    // A negative value means no time runs, and the reader is then told nothing.
    if (view.secondsLeft < 0)
        return {};
    // The description is status panel 3's tooltip and the value is the raw seconds, e.g. 95.
    return {{str(wordsOf(view.language).timeLeft) + QString::number(view.secondsLeft) +
                 QStringLiteral(" c"),
             view.panel(3).toolTip},
            static_cast<double>(view.secondsLeft)};
}

// The bar's outline is the whole test; the right and the wrong part
// together are what has been answered.
AccessibleValue resultBarValue(const MainWindowView& view) {
    const Control& outline = view.Shape[0];
    // An outline of zero width is skipped, so the percentage never divides by zero.
    if (!outline.visible || outline.geometry.width <= 0)
        return {};
    const int answered = view.Shape[1].geometry.width + view.Shape[2].geometry.width;
    // The answered width is capped at the outline's, so the value stays within 0 to 100. Example:
    // parts of 1000 and 447 on an outline of 2895 give 144700 / 2895 = 49.98, rounded to 50.
    const double percent =
        std::round(100.0 * std::min(answered, outline.geometry.width) / outline.geometry.width);
    return {{str(wordsOf(view.language).answered) + QString::number(percent) + QStringLiteral(" %"),
             {}},
            percent};
}

AccessibleText markText(const MainWindowView& view) {
    if (!view.Label2.visible)
        return {};
    // The mark is read out as Label2 shows it.
    return {str(wordsOf(view.language).mark) + view.Label2.caption, {}};
}

AccessibleTexts accessibleTexts(const MainWindowView& view) {
    AccessibleTexts texts;
    texts.Picture1 = pictureAccessibleText(view);
    for (std::size_t i = 0; i < optionCount; ++i) {
        texts.Picture2[i] = optionPictureText(view, i);
        texts.optionNames[i] = optionAccessibleName(view, i);
    }
    texts.timeLeft = timeLeftValue(view);
    texts.resultBar = resultBarValue(view);
    texts.mark = markText(view);
    return texts;
}

} // namespace kx::view
