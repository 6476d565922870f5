// Form1's answer controls: every click, double click, key and edit goes to
// the session first; the window is drawn afterwards, so a box the person
// ticked shows the state the session gave it and nothing is decided here.
#include "core/shell/main_window_session.h"
#include "ui/key_codes.h"
#include "ui/main_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace kx::ui {
namespace {

constexpr int keyPageUp = 33;
constexpr int keyPageDown = 34;

template <typename Widget, std::size_t N>
int indexOf(const std::array<Widget*, N>& widgets, const QObject* watched) {
    for (std::size_t i = 0; i < N; ++i)
        if (widgets[i] == watched)
            return static_cast<int>(i);
    return -1;
}

} // namespace

void MainWindow::connectAnswerControls() {
    for (std::size_t i = 0; i < view::optionCount; ++i) {
        const int index = static_cast<int>(i);
        connect(Opt[i], &QRadioButton::clicked, this, [this, index] {
            session.optionClicked(index);
            render();
        });
        connect(Ch[i], &QCheckBox::clicked, this, [this, index] {
            session.checkBoxClicked(index);
            render();
        });
        Opt[i]->installEventFilter(this);
        Picture2[i]->installEventFilter(this);
    }
    Picture1->installEventFilter(this);
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
        session.textBoxEdited(text);
        renderedText1 = text; // the box already shows it; the cursor stays put
        render();
    });
    connect(ComPrev, &QPushButton::clicked, this, [this] {
        session.previousClicked();
        render();
    });
    connect(ComNext, &QPushButton::clicked, this, [this] {
        session.nextClicked();
        render();
    });
}

bool MainWindow::forwardOptionEvent(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    const int index = indexOf(Opt, watched);
    if (index < 0)
        return false;
    // Used up here, so the double click does not press the button once more.
    session.optionDoubleClicked(index);
    render();
    return true;
}

bool MainWindow::forwardPictureEvent(QObject* watched, QEvent* event) {
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        session.pictureMouseDown(scale.toTwipsX(at.x()), scale.toTwipsY(at.y()));
        render();
        return true;
    }
    const int index = indexOf(Picture2, watched);
    if (index < 0)
        return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        releaseEndingDoubleClick = watched;
        session.optionPictureDoubleClicked(index);
        render();
        return true;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    if (releaseEndingDoubleClick == watched) {
        releaseEndingDoubleClick = nullptr;
        return true;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (Picture2[static_cast<std::size_t>(index)]->rect().contains(mouse->position().toPoint())) {
        session.optionPictureClicked(index);
        render();
    }
    return true;
}

bool MainWindow::forwardTextBoxEvent(QObject* watched, QEvent* event) {
    if (watched != Text1)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        session.textBoxMouseDown();
        render();
        return false; // the box still places its cursor
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int code = windowsKeyCode(*static_cast<QKeyEvent*>(event));
    session.textBoxKeyPressed(code); // runs the navigation keys too
    render();
    // Page Up and Page Down are the window's; other keys go on into the box.
    return code == keyPageUp || code == keyPageDown;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    session.keyPressed(windowsKeyCode(*event));
    render();
    QMainWindow::keyPressEvent(event);
}

void MainWindow::applyFocus() {
    const view::MainWindowView& v = session.view();
    if (v.focusRequests == renderedFocusRequests)
        return;
    renderedFocusRequests = v.focusRequests;
    QWidget* target = nullptr;
    if (v.focusControl == u"Text1")
        target = Text1;
    else if (v.focusControl == u"Command1")
        target = Command1;
    else if (v.focusControl == u"Command2")
        target = Command2;
    // A control that cannot take the focus is left alone.
    if (target == nullptr || !target->isVisible() || !target->isEnabled())
        return;
    target->setFocus(Qt::OtherFocusReason);
    if (target == Text1)
        Text1->setSelection(v.Text1SelStart, v.Text1SelLength);
}

} // namespace kx::ui
