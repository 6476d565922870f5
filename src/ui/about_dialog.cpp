/*
 * Builds the About dialog from the core's AboutView, placing every control by twips through a
 * TwipsScale. The constructor sizes the window to the design's inner area, then adds the two
 * images, three labels, three link labels whose clicks call back into the AboutWindow, and the
 * help and OK buttons. paintEvent draws the etched separator from the view's Line1 pair.
 * QtAboutDialog::made() picks a scale that fits the design onto the target screen and shrinks the
 * fonts by the same factor, and run() shows the result modally.
 */
#include "ui/about_dialog.h"

#include "ui/control_render.h"
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace kx::ui {
namespace {

// The window's outer size holds the title bar and borders of the design.
constexpr int designBorderTwips = 90;
// A design 5000 twips tall leaves 5000 - 420 = 4580 twips for the client area.
constexpr int designTitleTwips = 420;

QPushButton* button(QWidget* parent, const view::Control& control, const TwipsScale& scale,
                    const char* name) {
    // The Qt parent owns and deletes the button.
    auto* made = new QPushButton(control.caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    applyCommon(*made, control, scale);
    return made;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent, std::function<void()> action)
    : QLabel(parent), action(std::move(action)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The action runs only when the release falls inside the label, so dragging a press off it
    // cancels, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        action();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        action();
        return;
    }
    // Other keys keep QLabel's own handling.
    QLabel::keyPressEvent(event);
}

AboutDialog::AboutDialog(view::AboutWindow& window, const TwipsScale& scale, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      window(window), scale(scale) {
    const view::AboutView& v = window.view();
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(v.caption);
    setModal(true);
    // The fixed size is the client area; the title bar and borders come from the window system.
    setFixedSize(scale.toPixelsX(v.widthTwips - designBorderTwips),
                 scale.toPixelsY(v.heightTwips - designTitleTwips));
    const std::pair<const view::Control*, const char*> images[] = {{&v.Image1, "Image1"},
                                                                   {&v.Image2, "Image2"}};
    for (const auto& [control, name] : images) {
        auto* image = new QLabel(this);
        image->setObjectName(QString::fromLatin1(name));
        applyCommon(*image, *control, scale);
        applyPicture(*image, *control);
    }
    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("lblVersion"));
    placeLabel(*version, v.lblVersion, false);
    auto* description = new QLabel(this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    placeLabel(*description, v.lblDescription, false);
    auto* disclaimer = new QLabel(this);
    disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    placeLabel(*disclaimer, v.lblDisclaimer, false);

    // Both web labels share one action. The lambdas hold the AboutWindow by reference, so it must
    // outlive the dialog.
    const std::tuple<const view::Control*, const char*, std::function<void()>> links[] = {
        {&v.lb_web2, "lb_web2", [&window] { window.webClicked(); }},
        {&v.lb_web1, "lb_web1", [&window] { window.webClicked(); }},
        {&v.lb_mail, "lb_mail", [&window] { window.mailClicked(); }}};
    for (const auto& [control, name, action] : links) {
        auto* link = new LinkLabel(this, action);
        link->setObjectName(QString::fromLatin1(name));
        placeLabel(*link, *control, true);
    }
    auto* help = button(this, v.Command1, scale, "Command1");
    connect(help, &QPushButton::clicked, this, [&window] { window.helpClicked(); });
    // OK is the default button; Escape closes the dialog as its cancel button.
    auto* ok = button(this, v.cmdOK, scale, "cmdOK");
    ok->setDefault(true);
    // Focus starts on OK, so Enter presses it at once.
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::placeLabel(QLabel& label, const view::Control& control, bool sizedToText) {
    label.setText(control.caption);
    applyCommon(label, control, scale);
    applyColours(label, control);
    // Links are underlined and sized to their own text rather than to the design's box.
    if (sizedToText) {
        QFont font = label.font();
        font.setUnderline(true);
        label.setFont(font);
        label.adjustSize();
        // A text longer than its place wraps there instead of running past
        // the window's edge.
        const int width = scale.toPixelsX(control.geometry.width);
        if (label.width() > width) {
            label.setWordWrap(true);
            // heightForWidth gives the wrapped height, so the text keeps the design's width and
            // grows downward instead.
            label.resize(width, label.heightForWidth(width));
        }
    }
}

void AboutDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The etched separator: a grey line with a white one of width 2 below it.
    const view::AboutView& v = window.view();
    // Element 1 is drawn first and element 0 second, so the 2-pixel line lies over the thin one
    // where they meet; only the top edge sets y, so each line is horizontal.
    for (int i : {1, 0}) {
        const view::Control& line = v.Line1[static_cast<std::size_t>(i)];
        painter.setPen(QPen(colourOf(line.foreColor), i == 0 ? 2 : 1));
        const int y = scale.toPixelsY(line.geometry.top);
        painter.drawLine(scale.toPixelsX(line.geometry.left), y,
                         scale.toPixelsX(line.geometry.right()), y);
    }
}

std::unique_ptr<ui::AboutDialog> QtAboutDialog::made(view::AboutWindow& window, QWidget* parent) {
    // With no parent, the primary screen is used.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const view::AboutView& v = window.view();
    // This is the same inner size the constructor uses, so the scale and the font factor both fit
    // the client area.
    const QSize inside(v.widthTwips - designBorderTwips, v.heightTwips - designTitleTwips);
    auto dialog = std::make_unique<ui::AboutDialog>(window, fittedScale(screen, inside), parent);
    shrinkFonts(*dialog, fitFactor(screen, inside));
    return dialog;
}

void QtAboutDialog::run(view::AboutWindow& window) {
    // exec() blocks until the dialog closes, and the unique_ptr then deletes it.
    made(window, parentWindow)->exec();
}

} // namespace kx::ui
