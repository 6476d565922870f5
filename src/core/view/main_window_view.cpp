/*
 * Builds the main window's view as designed. designView sets the window's own fields and then
 * fills the task panel, the option rows, the button row and the bottom area. Each helper
 * overwrites its controls whole, with fixed twip geometry, fonts and colours. Most task controls
 * start hidden, while the command buttons, status bar, result bar and background image start
 * visible.
 */
#include "core/view/main_window_view.h"

namespace kx::view {
namespace {

constexpr Rgb darkBlue{0, 0, 128};
constexpr Rgb red{255, 0, 0};
constexpr Rgb blue{0, 0, 255};

// The task panel and what it holds.
constexpr int frameWidth = 9910;
constexpr int frameHeight = 5900;
constexpr int innerLeft = 120;
constexpr int optionTop = 840;
constexpr int optionStep = 420;
constexpr int optionHeight = 375;
constexpr int measuringIndent = 400;
constexpr int spellButtonSize = 375;
// The button row and the result bar near the bottom of the window.
constexpr int buttonHeight = 375;
constexpr int designButtonTop = 7080;
constexpr int markerSize = 240; // 16 pixels at 15 twips per pixel

Font arial(double pointSize, bool bold, bool italic = false) {
    return Font{QStringLiteral("Arial"), pointSize, bold, italic};
}

// Apart from the given geometry and hiding, the control keeps every default.
Control hidden(Rect geometry) {
    Control control;
    control.visible = false;
    control.geometry = geometry;
    return control;
}

Control button(const QString& caption, const QString& toolTip, Rect geometry) {
    Control control;
    control.caption = caption;
    control.toolTip = toolTip;
    control.geometry = geometry;
    return control;
}

void designTaskPanel(MainWindowView& view) {
    view.Frame1 = hidden({240, 0, frameWidth, frameHeight});
    view.Frame1.backColor = white;
    view.Label1 = Control{};
    // Label1 runs from innerLeft to 30 twips short of the frame's right edge.
    view.Label1.geometry = {innerLeft, 240, frameWidth - innerLeft - 30, 285};
    view.Label1.font = arial(11.25, true);
    view.Label1.foreColor = darkBlue;
    view.Label1.backColor = white;
    view.Picture1 = Control{};
    // Picture1 is inset 240 twips on each side of the frame, so its width is frameWidth minus 480.
    view.Picture1.geometry = {240, 240, frameWidth - 480, 12};
    view.Picture1.backColor = white;
    view.Shape1 = hidden({0, 0, 1000, 1000});
    view.Shape1.transparent = true;
    // Text1 leaves room at its right for the square Command23 button of 375 twips plus 500 more.
    view.Text1 = hidden({innerLeft, 1200, frameWidth - spellButtonSize - 500, 405});
    view.Text1.font = arial(11.25, true);
    view.Text1.backColor = white;
}

void designOptions(MainWindowView& view) {
    for (int i = 0; i < optionCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Each row starts 420 twips below the previous one. The last, i = 11, spans 5460 to 5835,
        // inside the frame's 5900.
        const Rect row{innerLeft, optionTop + i * optionStep, frameWidth - 100, optionHeight};
        view.Opt[n] = hidden(row);
        view.Opt[n].font.bold = true;
        view.Opt[n].backColor = white;
        // Ch copies Opt after its font and colour are set, so each check box shares its row, bold
        // font and white background with the option button.
        view.Ch[n] = view.Opt[n];
        // L is indented 400 twips within the row and narrowed by the same amount.
        view.L[n] = hidden({row.left + measuringIndent, row.top, row.width - measuringIndent, 255});
        view.L[n].font.bold = true;
        // Option pictures lie on the window; their left is 240 + 120 + 1500 = 1860 twips.
        view.Picture2[n] = hidden({240 + innerLeft + 1500, row.top, 1000, 1000});
        view.Picture2[n].backColor = white;
        // Picture4 holds one red marker per option; the six Picture3 markers below are green.
        view.Picture4[n] = hidden({0, 0, markerSize, markerSize});
        view.Picture4[n].foreColor = red;
    }
    for (auto& marker : view.Picture3) {
        marker = hidden({0, 0, markerSize, markerSize});
        marker.foreColor = Rgb{0, 128, 0};
    }
}

void designButtons(MainWindowView& view) {
    // The buttons run left to right with 105-twip gaps: ComPrev ends at 4185, Command1 spans 4290
    // to 5025, Command2 5130 to 5985, and Command3 starts at 6090.
    view.ComPrev = button(QStringLiteral("<"), QStringLiteral("Предыдущее задание, Page Up"),
                          {3810, designButtonTop, 375, buttonHeight});
    view.ComPrev.visible = false;
    view.Command1 = button(QStringLiteral("&OK"), QStringLiteral("Выбор"),
                           {4290, designButtonTop, 735, buttonHeight});
    view.Command2 =
        button(QStringLiteral("&Report"), QStringLiteral("Результат последнего тестирования"),
               {5130, designButtonTop, 855, buttonHeight});
    view.Command3 =
        button(QStringLiteral("&About"), QString(), {6090, designButtonTop, 855, buttonHeight});
    view.ComNext = button(QStringLiteral(">"), QStringLiteral("Следующее задание, Page Down"),
                          {6090, designButtonTop, 375, buttonHeight});
    view.ComNext.visible = false;
    view.Command23 =
        button(QString(), QStringLiteral("Правописание"), {0, 0, spellButtonSize, spellButtonSize});
    view.Command23.visible = false;
    view.MMControlCDPlayer = hidden({910, designButtonTop, 2820, buttonHeight});
}

void designBottom(MainWindowView& view) {
    view.StatusBar1 = Control{};
    // The status bar starts at 7650, where the background image Image1 ends.
    view.StatusBar1.geometry = {0, 7650, 10260, 315};
    // panel(n) counts from 1, so these lines set panels[0], [3] and [4].
    view.panel(1).text = QStringLiteral("Готово");
    view.panel(4).toolTip = QStringLiteral("Щёлкните для переключения  клавиатуры RU/EN");
    view.panel(5).text = QStringLiteral("Справка");
    view.ProgressBar1 = hidden({innerLeft, 6660, 4000, 255});
    constexpr int resultBarTop = 7360;
    // Shape[0] is the outline of the whole result bar. Shape[1] (red) and Shape[2] (blue) share
    // its left and top and start at zero width.
    view.Shape[0] = Control{};
    view.Shape[0].geometry = {innerLeft, resultBarTop, 2895, 90};
    view.Shape[0].foreColor = white;
    view.Shape[0].transparent = true;
    view.Shape[1] = Control{};
    view.Shape[1].geometry = {innerLeft, resultBarTop, 0, 90};
    view.Shape[1].backColor = red;
    view.Shape[2] = Control{};
    view.Shape[2].geometry = {innerLeft, resultBarTop, 0, 90};
    view.Shape[2].backColor = blue;
    // The large mark starts hidden, reading "0.0" in 72-point bold italic.
    view.Label2 = hidden({3000, 2400, 4200, 1700});
    view.Label2.caption = QStringLiteral("0.0");
    view.Label2.font = arial(72, true, true);
    view.Label2.foreColor = red;
    view.Label2.transparent = true;
    view.Image1 = Control{};
    view.Image1.geometry = {0, 0, 10260, 7650};
    view.Image2 = hidden({0, 0, 1000, 1000});
}

} // namespace

MainWindowView designView() {
    MainWindowView view;
    view.caption = startCaption();
    view.backColor = lightGrey;
    view.geometry = {60, 450, 10380, 8370};
    // Each helper writes only its own controls, so the order of these calls does not change the
    // result.
    designTaskPanel(view);
    designOptions(view);
    designButtons(view);
    designBottom(view);
    return view;
}

} // namespace kx::view
