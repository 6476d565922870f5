/*
 * Main window that mirrors a shell::MainWindowSession's view-model. The constructor builds every
 * named control hidden; draw then applies the view and keeps a copy of it in drawn, and changed()
 * checks against an earlier view let most controls be touched only when their part changed. Button
 * clicks, shortcuts, status panel clicks and close requests go to the session and are followed by
 * render, a draw with no earlier view. The two timers tick the session and then call drawChanges,
 * which draws only when the view differs from the kept copy. Each draw also starts or stops the
 * count-up timer to follow the session, and emits programEnded once when the session asks to quit.
 */
#include "ui/main_window.h"

#include "core/shell/single_instance.h"
#include "ui/accessible_value.h"
#include "ui/answer_buttons.h"
#include "ui/background_picture.h"
#include "ui/control_render.h"
#include "ui/crosshair_overlay.h"
#include "ui/main_window_changes.h"
#include "ui/marker_pictures.h"
#include "ui/shape_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <algorithm>
#include <functional>

namespace kx::ui {
namespace {

// indexed("Opt", 3) gives "Opt(3)".
QString indexed(const char* name, std::size_t index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Created hidden; applyCommon later shows it if the control's visible flag asks for that.
template <typename Widget> Widget* made(QWidget* parent, const QString& name) {
    auto* widget = new Widget(parent); // owned by its parent
    widget->setObjectName(name);
    widget->hide();
    return widget;
}

void renderButton(QPushButton& button, const view::Control& control, const TwipsScale& scale) {
    if (button.text() != control.caption)
        button.setText(control.caption);
    applyCommon(button, control, scale);
}

// A label showing a picture keeps it, because setText on a QLabel replaces its pixmap.
void renderLabel(QLabel& label, const view::Control& control, const TwipsScale& scale) {
    if (label.text() != control.caption && control.picture.isEmpty())
        label.setText(control.caption);
    applyColours(label, control);
    applyCommon(label, control, scale);
}

// The picture goes first, then the colours, then the common properties.
void renderPicture(QLabel& label, const view::Control& control, const TwipsScale& scale,
                   PictureLoader load = nullptr) {
    applyPicture(label, control, load);
    applyColours(label, control);
    applyCommon(label, control, scale);
}

// A marker shows its own picture, or else the one drawn for its kind.
void renderMarker(QLabel& label, const view::Control& control, const TwipsScale& scale,
                  QPixmap (*drawn)()) {
    // The drawn marker is set only while the label has no pixmap, so it is made once and not
    // redrawn on later renders.
    if (control.picture.isEmpty()) {
        if (label.pixmap().isNull())
            label.setPixmap(drawn());
    } else {
        applyPicture(label, control);
    }
    applyCommon(label, control, scale);
}

// Back colour fills the shape, fore colour outlines it; filling is off for a transparent control.
void renderShape(ShapeWidget& shape, const view::Control& control, const TwipsScale& scale) {
    shape.setLook(colourOf(control.backColor), colourOf(control.foreColor), !control.transparent);
    applyCommon(shape, control, scale);
}

} // namespace

// Builds the controls before connecting them, then starts the clock. The final render applies the
// first view, so the controls are placed and shown before the window is.
MainWindow::MainWindow(shell::MainWindowSession& session, TwipsScale scale)
    : session(session), scale(scale) {
    setObjectName(QStringLiteral("Form1"));
    // A fixed window: no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    surface = new QWidget(this);
    surface->setAutoFillBackground(true);
    setCentralWidget(surface);
    buildWindowControls();
    buildTaskPanel();
    buildStatusBar();
    connectButtons();
    connectAnswerControls();
    renderedFocusRequests = session.view().focusRequests;
    // Parented and named so that a benchmark can send it its ticks.
    Timer1.setParent(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    // Timer1 runs for the window's whole life; Timer2 runs only while the session counts up, which
    // runCountUpWhileCounting keeps in step.
    Timer1.setInterval(clockIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &MainWindow::clockTick);
    Timer1.start();
    Timer2.setInterval(countUpIntervalMs);
    connect(&Timer2, &QTimer::timeout, this, [this] {
        this->session.countUpTick();
        drawChanges();
    });
    render();
}

void MainWindow::buildWindowControls() {
    Image1 = made<QLabel>(surface, QStringLiteral("Image1"));
    for (std::size_t i = 0; i < Shape.size(); ++i)
        Shape[i] = made<ShapeWidget>(surface, indexed("Shape", i));
    makeAccessibleValue(*Shape[0], 100); // the outline reads the share answered
    ProgressBar1 = made<QProgressBar>(surface, QStringLiteral("ProgressBar1"));
    MMControlCDPlayer = made<QWidget>(surface, QStringLiteral("MMControlCDPlayer"));
    ComPrev = made<QPushButton>(surface, QStringLiteral("ComPrev"));
    Command1 = made<QPushButton>(surface, QStringLiteral("Command1"));
    // The default button; the Enter shortcut below presses it as well.
    Command1->setDefault(true);
    Command2 = made<QPushButton>(surface, QStringLiteral("Command2"));
    Command3 = made<QPushButton>(surface, QStringLiteral("Command3"));
    ComNext = made<QPushButton>(surface, QStringLiteral("ComNext"));
    Command23 = made<QPushButton>(surface, QStringLiteral("Command23"));
}

void MainWindow::buildTaskPanel() {
    Frame1 = made<QFrame>(surface, QStringLiteral("Frame1"));
    Label1 = made<QLabel>(Frame1, QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1 = made<QLabel>(Frame1, QStringLiteral("Picture1"));
    // The picture at its own size from the top left: picture coordinates are pixels.
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Shape1 = made<ShapeWidget>(Picture1, QStringLiteral("Shape1"));
    // Hidden until the view asks for it.
    crosshair = new CrosshairOverlay(Picture1); // owned by Picture1
    crosshair->hide();
    for (std::size_t i = 0; i < view::optionCount; ++i) {
        Opt[i] = made<OptionButton>(Frame1, indexed("Opt", i));
        Opt[i]->setAutoExclusive(false); // the session decides which one is selected
        Ch[i] = made<OptionBox>(Frame1, indexed("Ch", i));
        L[i] = made<QLabel>(Frame1, indexed("L", i));
        L[i]->setWordWrap(true);
    }
    Text1 = made<QLineEdit>(Frame1, QStringLiteral("Text1"));
    // Pictures and markers lie on the window, above the task panel.
    for (std::size_t i = 0; i < view::optionCount; ++i) {
        Picture2[i] = made<QLabel>(surface, indexed("Picture2", i));
        Picture2[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Picture4[i] = made<QLabel>(surface, indexed("Picture4", i));
    }
    for (std::size_t i = 0; i < Picture3.size(); ++i)
        Picture3[i] = made<QLabel>(surface, indexed("Picture3", i));
    // Markers stand over the option pictures they mark.
    for (QLabel* marker : Picture4)
        marker->raise();
    // Made after the markers were raised, so Label2 and Image2 stack above them.
    Label2 = made<QLabel>(surface, QStringLiteral("Label2"));
    Image2 = made<QLabel>(surface, QStringLiteral("Image2"));
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->installEventFilter(this);
    // Panels are numbered from 1 in object names and in statusPanelClicked. The first stretches
    // over the free width, and the others are at least 90 pixels wide.
    for (std::size_t i = 0; i < panels.size(); ++i) {
        auto* panel = new QLabel(bar); // owned by the status bar
        panel->setObjectName(QStringLiteral("StatusBar1.Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(i == 0 ? 0 : 90);
        // The filter turns a release on a panel into a status panel click.
        panel->installEventFilter(this);
        if (i == 2)
            makeAccessibleValue(*panel, 0); // the time left
        bar->addPermanentWidget(panel, i == 0 ? 1 : 0);
        panels[i] = panel;
    }
}

void MainWindow::connectButtons() {
    // Plain lambdas rather than captured member pointers: GCC's AddressSanitizer
    // misreads a pointer to member stored in a Qt slot object.
    const auto forward = [this](QPushButton* button, std::function<void()> action) {
        // Each click runs its session action and then redraws the whole view.
        connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
            action();
            render();
        });
    };
    forward(Command1, [this] { session.okClicked(); });
    forward(Command2, [this] { session.reportClicked(); });
    forward(Command3, [this] { session.aboutClicked(); });
    forward(Command23, [this] { session.spellingClicked(); });
    // Enter is OK's, the default button, whichever control holds the focus:
    // on "Отмена" or "<" it would throw the answer away. Esc presses the
    // cancel button Command2.
    const auto press = [](QPushButton* button) {
        if (button->isVisible() && button->isEnabled())
            button->click();
    };
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                [this, press] { press(Command1); });
    }
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this, press] { press(Command2); });
}

// The first handler that claims the event consumes it; anything unclaimed goes to QMainWindow.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A panel's new text (the time, each second of a test) asks the status bar
    // to lay out again, and the bar would repaint all of its width; its layout
    // has been done before the bar sees the request, and the panels repaint
    // what changed themselves.
    if (watched == statusBar() && event->type() == QEvent::LayoutRequest)
        return true;
    if (forwardCrosshairKey(watched, event) || forwardStatusPanelClick(watched, event) ||
        forwardOptionEvent(watched, event) || forwardPictureEvent(watched, event) ||
        forwardTextBoxEvent(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Acts on the release rather than the press: panel index 0 is reported as panel 1.
bool MainWindow::forwardStatusPanelClick(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (watched == panels[i]) {
            session.statusPanelClicked(static_cast<int>(i) + 1);
            render();
            return true;
        }
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Form_QueryUnload decides; Form_Unload runs only when the window really closes.
    if (!session.closeRequested()) {
        event->ignore();
        render();
        return;
    }
    // The session hears of the close before the window accepts it.
    session.closing();
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A locked window takes the forced left, top and width, but keeps its current height.
    if (const auto forced = session.resized()) {
        // A locked window goes back to its place and size at once.
        const QRect place = scale.toPixels(*forced);
        placeFramed(place.topLeft(), QSize(place.width(), height()));
    }
    refitWhenFramed();
}

bool MainWindow::comeToFrontIfIdle() {
    // When the session's caption does not come to the front, nothing is shown or raised.
    if (!shell::comesToFront(session.view().caption))
        return false;
    showNormal();
    raise();
    activateWindow();
    return true;
}

QWidget* MainWindow::videoHost() {
    return Picture1;
}

// A full draw with no earlier view to compare against.
void MainWindow::render() {
    draw(nullptr);
}

void MainWindow::clockTick() {
    session.tick();
    drawChanges();
}

void MainWindow::matchingTimeLeft(float seconds) {
    session.matchingTimeLeft(seconds);
    drawChanges();
}

// Before the first draw, or when the view changed, it draws; otherwise it only updates the
// count-up timer, because a tick can change whether the session is counting.
void MainWindow::drawChanges() {
    if (!drawn || !(*drawn == session.view()))
        draw(drawn ? &*drawn : nullptr);
    runCountUpWhileCounting();
}

// The window and its controls are placed and made visible first. The tab order then leaves out
// hidden widgets, and focus is applied last. The view is copied into drawn only after everything
// is applied.
void MainWindow::draw(const view::MainWindowView* before) {
    renderWindow(before);
    renderWindowControls(before);
    renderTaskPanel(before);
    renderStatusBar();
    renderAccessibility(before);
    orderTabs();
    applyFocus();
    drawn = session.view();
    runCountUpWhileCounting();
    // endAnnounced keeps the signal to one emission, however many draws follow the quit request.
    if (session.quitRequested() && !endAnnounced) {
        endAnnounced = true;
        emit programEnded();
    }
}

void MainWindow::runCountUpWhileCounting() {
    const bool counting = session.countingUp();
    if (counting && !Timer2.isActive())
        Timer2.start();
    else if (!counting && Timer2.isActive())
        Timer2.stop();
}

// The tab chain is built from the visible widgets and sorted by their place on the surface, top
// first and then left. Two options at y 50 and y 100 go in that order whatever their indexes;
// widgets in the same place keep the list order.
void MainWindow::orderTabs() {
    std::vector<QWidget*> order;
    for (std::size_t i = 0; i < view::optionCount; ++i)
        order.insert(order.end(), {Opt[i], Ch[i]});
    order.insert(order.end(),
                 {Picture1, Text1, ComPrev, Command1, Command2, ComNext, Command3, Command23});
    std::erase_if(order, [](const QWidget* w) { return w->isHidden(); });
    // Options are shuffled on screen: Tab follows their places, top to bottom.
    const auto place = [this](const QWidget* w) {
        const QPoint at = w->mapTo(surface, QPoint(0, 0));
        return std::pair(at.y(), at.x());
    };
    std::stable_sort(order.begin(), order.end(),
                     [&place](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
    // setTabOrder runs only when the sorted chain differs from the last one.
    if (order == tabOrder)
        return;
    tabOrder = order;
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::renderWindow(const view::MainWindowView* before) {
    const view::MainWindowView& v = session.view();
    // changed() tells whether a member differs from before; the checks below call it for each
    // part.
    const ViewChanges changed(v, before);
    if (changed(&view::MainWindowView::caption) && windowTitle() != v.caption)
        setWindowTitle(v.caption);
    if (changed(&view::MainWindowView::backColor)) {
        QPalette palette = surface->palette();
        palette.setColor(QPalette::Window, colourOf(v.backColor));
        if (palette != surface->palette())
            surface->setPalette(palette);
    }
    // Checked against the window's actual flags on each draw rather than through changed().
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != v.alwaysOnTop) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, v.alwaysOnTop); // hides the window
        // Shown again only if it was visible, since changing the flag hides it.
        if (shown)
            show();
    }
    // Placed only when the view asks for a new place, so that the window
    // manager's own adjustments are not fought on every tick.
    const view::Rect place = v.geometry;
    const view::Rect statusPlace = v.StatusBar1.geometry;
    if (renderedPlace == place && renderedStatusPlace == statusPlace)
        return;
    renderedPlace = place;
    renderedStatusPlace = statusPlace;
    const QRect outer = scale.toPixels(place);
    const QRect status = scale.toPixels(statusPlace);
    // The status bar keeps the height the layout was computed with; the
    // inner height ends with it, the title bar comes on top.
    statusBar()->setFixedHeight(status.height());
    // The inner height ends at the status bar: a bar at y 400 with height 20 has bottom 419, which
    // gives 420.
    placeFramed(outer.topLeft(), QSize(outer.width(), status.bottom() + 1));
}

void MainWindow::renderWindowControls(const view::MainWindowView* before) {
    using View = view::MainWindowView;
    const View& v = session.view();
    const ViewChanges changed(v, before);
    if (changed(&View::Image1))
        renderPicture(*Image1, v.Image1, scale, backgroundPicture);
    if (changed(&View::Image2))
        renderPicture(*Image2, v.Image2, scale);
    for (std::size_t i = 0; i < Shape.size(); ++i)
        if (changed(&View::Shape, i))
            renderShape(*Shape[i], v.Shape[i], scale);
    if (changed(&View::progressValue))
        ProgressBar1->setValue(v.progressValue);
    if (changed(&View::ProgressBar1))
        applyCommon(*ProgressBar1, v.ProgressBar1, scale);
    if (changed(&View::MMControlCDPlayer))
        applyCommon(*MMControlCDPlayer, v.MMControlCDPlayer, scale);
    const std::pair<QPushButton*, view::Control View::*> buttons[] = {
        {ComPrev, &View::ComPrev},   {Command1, &View::Command1}, {Command2, &View::Command2},
        {Command3, &View::Command3}, {ComNext, &View::ComNext},   {Command23, &View::Command23}};
    for (const auto& [button, control] : buttons)
        if (changed(control))
            renderButton(*button, v.*control, scale);
    // The icon is rebuilt only when the picture path differs from the one stored on the button.
    if (changed(&View::Command23) &&
        Command23->property("kxPicture").toString() != v.Command23.picture) {
        Command23->setProperty("kxPicture", v.Command23.picture);
        Command23->setIcon(QIcon(v.Command23.picture));
    }
    for (std::size_t i = 0; i < view::optionCount; ++i)
        if (changed(&View::Picture2, i))
            renderPicture(*Picture2[i], v.Picture2[i], scale);
    for (std::size_t i = 0; i < Picture3.size(); ++i)
        if (changed(&View::Picture3, i))
            renderMarker(*Picture3[i], v.Picture3[i], scale, greenPlusMarker);
    for (std::size_t i = 0; i < Picture4.size(); ++i)
        if (changed(&View::Picture4, i))
            renderMarker(*Picture4[i], v.Picture4[i], scale, redCrossMarker);
    if (changed(&View::Label2))
        renderLabel(*Label2, v.Label2, scale);
}

void MainWindow::renderTaskPanel(const view::MainWindowView* before) {
    using View = view::MainWindowView;
    const View& v = session.view();
    const ViewChanges changed(v, before);
    if (changed(&View::Frame1)) {
        applyColours(*Frame1, v.Frame1);
        applyCommon(*Frame1, v.Frame1, scale);
    }
    if (changed(&View::Label1))
        renderLabel(*Label1, v.Label1, scale);
    if (changed(&View::Picture1))
        renderPicture(*Picture1, v.Picture1, scale);
    if (changed(&View::Shape1))
        renderShape(*Shape1, v.Shape1, scale);
    renderOptions(before);
    // What the person types stays until the session gives the box a new text.
    if (v.Text1.caption != renderedText1) {
        renderedText1 = v.Text1.caption;
        Text1->setText(renderedText1);
    }
    if (changed(&View::Text1)) {
        applyColours(*Text1, v.Text1);
        applyCommon(*Text1, v.Text1, scale);
    }
}

void MainWindow::renderOptions(const view::MainWindowView* before) {
    using View = view::MainWindowView;
    const View& v = session.view();
    const ViewChanges changed(v, before);
    for (std::size_t i = 0; i < view::optionCount; ++i) {
        if (changed(&View::Opt, i)) {
            if (Opt[i]->text() != v.Opt[i].caption)
                Opt[i]->setText(v.Opt[i].caption);
            // The checked state is set whenever the option's entry changed, because the session
            // decides the selection.
            Opt[i]->setChecked(v.Opt[i].checked);
            applyColours(*Opt[i], v.Opt[i]);
            applyCommon(*Opt[i], v.Opt[i], scale);
        }
        if (changed(&View::Ch, i)) {
            if (Ch[i]->text() != v.Ch[i].caption)
                Ch[i]->setText(v.Ch[i].caption);
            Ch[i]->setChecked(v.Ch[i].checked);
            applyColours(*Ch[i], v.Ch[i]);
            applyCommon(*Ch[i], v.Ch[i], scale);
        }
        if (changed(&View::L, i))
            renderLabel(*L[i], v.L[i], scale);
    }
}

// The panels are checked on every draw with no changed() test; comparing text and tooltip keeps
// unchanged panels from repainting.
void MainWindow::renderStatusBar() {
    const view::MainWindowView& v = session.view();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const view::StatusPanel& panel = v.panels[i];
        if (panels[i]->text() != panel.text)
            panels[i]->setText(panel.text);
        if (panels[i]->toolTip() != panel.toolTip)
            panels[i]->setToolTip(panel.toolTip);
    }
    // The override cursor is set once when busy starts and restored once when it ends, so Qt's
    // stack of override cursors stays balanced.
    if (v.busy != busyCursorShown) {
        busyCursorShown = v.busy;
        if (v.busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
}

} // namespace kx::ui
