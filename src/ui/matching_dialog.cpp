/*
 * Shows a view::MatchingWindow model as a modal dialog, laying out its items, buttons, status bar
 * and painted lines from twip rectangles scaled to fit the primary screen. Mouse and key events on
 * the drawing surface, button clicks and the 500 ms Timer1 all go to the model first. Each then
 * ends in afterEvent, which repaints the overlay, refreshes the screen-reader texts and ends the
 * dialog once the model reports itself closed. ask owns the model for the length of one exec and
 * returns its outcome afterwards.
 */
#include "ui/matching_dialog.h"

#include "core/view/matching_access.h"
#include "ui/app_style.h"
#include "ui/qt_text_measure.h"
#include "ui/screen_fit.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <utility>

namespace kx::ui {

namespace {

// Timer1's interval in milliseconds; each timeout runs the model's tick and reports the time left.
constexpr int timerInterval = 500;

// Paints the lines and the keyboard highlight over the items.
class PaintedOverlay final : public QWidget {
public:
    PaintedOverlay(QWidget* parent, std::function<void(QPainter&)> paint)
        : QWidget(parent), paint(std::move(paint)) {
        // Presses pass through the overlay to the surface underneath, whose event filter finds the
        // item under them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint(painter);
    }

private:
    std::function<void(QPainter&)> paint;
};

QColor qColour(view::LineColour colour) {
    return {colour.red, colour.green, colour.blue};
}

// The key codes the model knows; 0 for any other key.
int virtualKeyOf(int qtKey) {
    // Return and Enter both map to the model's Enter; any unmapped key gives 0, which handleKey
    // leaves unhandled so it goes on to the focused widget.
    switch (qtKey) {
    case Qt::Key_Backspace:
        return view::keys::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return view::keys::Enter;
    case Qt::Key_Escape:
        return view::keys::Escape;
    case Qt::Key_Space:
        return view::keys::Space;
    case Qt::Key_PageUp:
        return view::keys::PageUp;
    case Qt::Key_PageDown:
        return view::keys::PageDown;
    case Qt::Key_Left:
        return view::keys::Left;
    case Qt::Key_Up:
        return view::keys::Up;
    case Qt::Key_Right:
        return view::keys::Right;
    case Qt::Key_Down:
        return view::keys::Down;
    case Qt::Key_Delete:
        return view::keys::Delete;
    default:
        return 0;
    }
}

void setBackground(QWidget& widget, view::LineColour colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, qColour(colour));
    widget.setPalette(palette);
    // Without autofill a plain widget or label does not paint its palette's Window colour.
    widget.setAutoFillBackground(true);
}

// The rectangle an item shows itself in: its picture, or its label.
const view::Rect& shownRect(const view::MatchingItem& item) {
    return item.pictureVisible ? item.picture : item.lb;
}

} // namespace

MatchingDialog::MatchingDialog(view::MatchingWindow& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model(model),
      scale(fittedScale(QGuiApplication::primaryScreen(),
                        {model.layout().client.width, model.layout().client.height})) {
    const view::MatchingLayout& layout = model.layout();
    setWindowTitle(model.caption());
    setBackground(*this, view::windowBackColour);
    setFixedSize(scale.toPixelsX(layout.client.width), scale.toPixelsY(layout.client.height));

    surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("surface"));
    // The surface reaches from the top down to the status bar's top edge, so the status bar stays
    // outside the area that takes presses.
    surface->setGeometry(0, 0, width(), scale.toPixelsY(layout.statusBar.top));
    // Strong focus lets both Tab and a click give the surface the keys the model handles.
    surface->setFocusPolicy(Qt::StrongFocus);
    surface->setToolTip(view::MatchingWindow::keyboardHelp());
    surface->installEventFilter(this);
    buildItems();
    buildButtons();

    // Made after the items and buttons and raised, so the lines and highlights paint above every
    // child of the surface.
    overlay = new PaintedOverlay(surface, [this](QPainter& painter) { paintOverlay(painter); });
    overlay->setGeometry(surface->rect());
    overlay->raise();

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    statusBar->setGeometry(toPixels(layout.statusBar));
    statusBar->addWidget(new QLabel(view::MatchingWindow::keyboardHint(), statusBar), 1);

    // On a small or scaled screen everything shrinks evenly, texts included.
    shrinkFonts(*this, fitFactor(QGuiApplication::primaryScreen(),
                                 {layout.client.width, layout.client.height}));

    Timer1 = new QTimer(this);
    Timer1->setInterval(timerInterval);
    connect(Timer1, &QTimer::timeout, this, &MatchingDialog::tick);
    // Started at once, so the countdown begins when the dialog is built, before exec.
    Timer1->start();
    // Seeds the last-rendered keyboard and lines, so later calls rebuild texts only on change; the
    // surface takes the focus so keys work from the start.
    renderAccessibility();
    surface->setFocus();
}

ports::MatchingOutcome MatchingDialog::ask(const ports::MatchingInput& input, ports::Random& random,
                                           QWidget* parent,
                                           const std::function<void(float)>& onTimeLeft) {
    const QtTextMeasure measure;
    // The model lives on this stack frame and the dialog keeps a reference to it, so the outcome
    // is read only after exec has returned.
    view::MatchingWindow model(input, random, measure, &MatchingDialog::pictureSizeInTwips);
    MatchingDialog dialog(model, parent);
    if (onTimeLeft)
        connect(&dialog, &MatchingDialog::timeLeftChanged, &dialog, onTimeLeft);
    dialog.exec();
    return model.outcome();
}

std::optional<view::TwipSize> MatchingDialog::pictureSizeInTwips(const QString& path) {
    QImageReader reader(path);
    // size() reads only the header; when the format gives no size there, the whole image is
    // decoded, and an unreadable file yields nullopt.
    QSize size = reader.size();
    if (!size.isValid()) {
        const QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        size = image.size();
    }
    // Converted with the screen's plain scale, not the dialog's fitted one, so sizes stay in the
    // model's own twips.
    const TwipsScale screenScale = TwipsScale::of(QGuiApplication::primaryScreen());
    return view::TwipSize{screenScale.toTwipsX(size.width()), screenScale.toTwipsY(size.height())};
}

void MatchingDialog::buildItems() {
    const QFont font = fontOf(view::itemFont());
    for (int n = 0; n < view::itemCount; ++n) {
        const view::MatchingItem& item = model.lb(n);
        auto* label = new QLabel(item.caption, surface);
        label->setObjectName(QStringLiteral("lb%1").arg(n));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setIndent(0);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(font);
        label->setGeometry(toPixels(item.lb));
        // Presses reach the surface, which finds the item under them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Item 0 is drawn as the question, in its own text colour and without a frame; every other
        // item gets a white box with a 1-pixel border.
        if (n == 0) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, qColour(view::questionForeColour));
            label->setPalette(palette);
        } else {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            setBackground(*label, {255, 255, 255});
        }
        label->setVisible(item.visible);
        // Only items with a visible picture get a picture label, placed at the picture rectangle
        // instead of the label's.
        if (!item.pictureVisible)
            continue;
        auto* picture = new QLabel(surface);
        picture->setObjectName(QStringLiteral("Picture1_%1").arg(n));
        picture->setAccessibleName(view::matchingItemName(item));
        picture->setPixmap(QPixmap(item.picturePath));
        picture->setGeometry(toPixels(item.picture));
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QPushButton* MatchingDialog::addButton(const view::MatchingButton& spec, const char* name) {
    auto* button = new QPushButton(spec.caption, surface);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(spec.toolTip);
    button->setGeometry(toPixels(spec.rect));
    button->setVisible(spec.visible);
    return button;
}

void MatchingDialog::buildButtons() {
    const view::MatchingLayout& layout = model.layout();
    QPushButton* ComPrev = addButton(layout.ComPrev, "ComPrev");
    QPushButton* ComNext = addButton(layout.ComNext, "ComNext");
    QPushButton* ComNo = addButton(layout.ComNo, "ComNo");
    // ComOK is kept as a member because tick may move the focus to it.
    ComOK = addButton(layout.ComOK, "ComOK");
    ComOK->setDefault(true);
    // Plain lambdas rather than captured member pointers: GCC's AddressSanitizer
    // misreads a pointer to member stored in a Qt slot object.
    const auto forward = [this](QPushButton* button, std::function<void()> click) {
        connect(button, &QPushButton::clicked, this, [this, click = std::move(click)] {
            click();
            afterEvent();
        });
    };
    forward(ComPrev, [this] { model.clickComPrev(); });
    forward(ComNext, [this] { model.clickComNext(); });
    forward(ComNo, [this] { model.clickComNo(); });
    forward(ComOK, [this] { model.clickComOK(); });
}

QRect MatchingDialog::toPixels(const view::Rect& rect) const {
    // Edges are converted, not sizes, so neighbours stay flush.
    const int left = scale.toPixelsX(rect.left);
    const int top = scale.toPixelsY(rect.top);
    return {left, top, scale.toPixelsX(rect.right()) - left, scale.toPixelsY(rect.bottom()) - top};
}

QPoint MatchingDialog::toPixels(view::TwipPoint point) const {
    return {scale.toPixelsX(point.x), scale.toPixelsY(point.y)};
}

view::TwipPoint MatchingDialog::toTwips(QPointF pixels) const {
    // The pointer position is rounded to a whole pixel before the scale turns it into twips.
    return {scale.toTwipsX(qRound(pixels.x())), scale.toTwipsY(qRound(pixels.y()))};
}

void MatchingDialog::paintOverlay(QPainter& painter) const {
    // Lines are drawn dotted, 1 pixel wide and without antialiasing. An index of 0 for the
    // selected or highlighted item draws nothing; otherwise the selected item gets a green 3-pixel
    // box and the highlighted one a focus mark 5 pixels outside it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < view::lineCount; ++i) {
        const view::MatchingLine& line = model.lines().line(i);
        if (!line.visible)
            continue;
        painter.setPen(QPen(qColour(line.colour), 1, Qt::DotLine));
        painter.drawLine(toPixels(line.start), toPixels(line.end));
    }
    const view::MatchingKeyboard& keyboard = model.keyboard();
    if (keyboard.selected() != 0) {
        painter.setPen(QPen(QColor(0, 128, 0), 3));
        painter.drawRect(toPixels(shownRect(model.lb(keyboard.selected()))).adjusted(-2, -2, 1, 1));
    }
    if (keyboard.highlighted() != 0 && surface->hasFocus()) {
        const QRect item = toPixels(shownRect(model.lb(keyboard.highlighted())));
        paintFocusMark(painter, item.adjusted(-5, -5, 5, 5),
                       surface->palette().color(surface->backgroundRole()));
    }
}

bool MatchingDialog::eventFilter(QObject* watched, QEvent* event) {
    // Events of any other watched object keep the dialog's default handling.
    if (watched != surface)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return handleMouse(event);
    case QEvent::KeyPress:
        return handleKey(event);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The focus mark depends on the surface having focus, so either change repaints the
        // overlay.
        overlay->update();
        return false;
    default:
        return false;
    }
}

bool MatchingDialog::handleMouse(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // All four mouse events are used up: a press or double click on an item goes to itemDown, one
    // elsewhere goes to mouseDown, a move goes to mouseMove and a release goes to mouseUp.
    const view::TwipPoint point = toTwips(mouse->position());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A quick second press starts a line like any other press.
        const int item = model.itemAt(point);
        if (item >= 0)
            model.itemDown(item);
        else
            model.mouseDown(point);
        break;
    }
    case QEvent::MouseMove:
        model.mouseMove(point);
        break;
    default:
        model.mouseUp(point);
        break;
    }
    afterEvent();
    return true;
}

bool MatchingDialog::handleKey(QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = virtualKeyOf(key->key());
    // Returning false lets an unmapped key reach the focused widget.
    if (code == 0)
        return false;
    // Page Up and Page Down work wherever the focus is; the other keys only
    // on the surface, so that the buttons keep theirs.
    const bool pageKey = code == view::keys::PageUp || code == view::keys::PageDown;
    if (!pageKey && !surface->hasFocus())
        return false;
    // The model's answer decides whether the key is used up, but afterEvent runs either way.
    const bool handled = model.keyDown(code);
    afterEvent();
    return handled;
}

void MatchingDialog::tick() {
    const view::MatchingWindow::TimerTick result = model.tickTimer1();
    // The time left is reported on every tick, and the focus moves to ComOK only while the model
    // is still open.
    emit timeLeftChanged(model.time());
    if (result.focusComOK && !model.closed())
        ComOK->setFocus();
    afterEvent();
}

// The drawing area reads the highlighted item as its name and the lines
// drawn as its description; each is built again only when what it tells
// has changed.
void MatchingDialog::renderAccessibility() {
    const view::MatchingItems& lb = model.layout().lb;
    // Copies of the keyboard and line state last rendered let each text be rebuilt only when it
    // has changed.
    if (renderedKeyboard != model.keyboard()) {
        renderedKeyboard = model.keyboard();
        renderFocusName();
    }
    if (renderedLines != model.lines()) {
        renderedLines = model.lines();
        const QString lines = view::matchingLinesText(model.lines(), lb);
        if (surface->accessibleDescription() != lines)
            surface->setAccessibleDescription(lines);
    }
}

void MatchingDialog::renderFocusName() {
    const view::MatchingItems& lb = model.layout().lb;
    const QString focus = view::matchingFocusName(model.keyboard(), lb);
    // With no highlighted item, the surface is named by the keyboard hint.
    const QString name = focus.isEmpty() ? view::MatchingWindow::keyboardHint() : focus;
    if (surface->accessibleName() != name) {
        surface->setAccessibleName(name);
        // The highlight moving is a move of the focus to a screen reader.
        if (surface->hasFocus()) {
            QAccessibleEvent event(surface, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void MatchingDialog::afterEvent() {
    overlay->update();
    renderAccessibility();
    // Checking the timer makes the dialog end only once; stopping it halts further ticks, and done
    // ends the exec in ask.
    if (model.closed() && Timer1->isActive()) {
        Timer1->stop();
        done(QDialog::Accepted);
    }
}

} // namespace kx::ui
