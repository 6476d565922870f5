// Form1 for a screen reader and for a person without a mouse: the names,
// descriptions and values the core builds for controls that show only a
// picture or a drawing, and the cross-hair that the arrow keys move over
// the picture of a points or click task. Space hands its place to the
// session as a click there would.
#include "ui/accessible_value.h"
#include "ui/crosshair_overlay.h"
#include "ui/key_codes.h"
#include "ui/main_window.h"
#include "ui/main_window_changes.h"
#include "ui/shape_widget.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace kx::ui {
namespace {

bool answersOnPicture(const view::MainWindowView& v) {
    return v.Picture1.visible && !v.Picture1.picture.isEmpty() &&
           v.pictureInput != view::PictureInput::None;
}

void setName(QWidget& widget, const QString& name) {
    if (widget.accessibleName() != name)
        widget.setAccessibleName(name);
}

} // namespace

void MainWindow::renderAccessibility(const view::MainWindowView* before) {
    using View = view::MainWindowView;
    const View& v = session.view();
    const ViewChanges changed(v, before);
    const bool language = changed(&View::language);
    if (language || changed(&View::Picture1) || changed(&View::pictureInput) ||
        changed(&View::Picture3))
        renderCrosshair(view::pictureAccessibleText(v));
    for (std::size_t i = 0; i < view::optionCount; ++i) {
        if (language || changed(&View::Picture2, i))
            applyAccessibleText(*Picture2[i], view::optionPictureText(v, i));
        if (changed(&View::Picture2, i) || changed(&View::Ch, i) || changed(&View::Opt, i)) {
            const QString name = view::optionAccessibleName(v, i);
            setName(*Opt[i], name);
            setName(*Ch[i], name);
        }
    }
    if (language || changed(&View::secondsLeft) || changed(&View::panels))
        applyAccessibleValue(*panels[2], view::timeLeftValue(v));
    if (language || changed(&View::Shape))
        applyAccessibleValue(*Shape[0], view::resultBarValue(v));
    if (language || changed(&View::Label2))
        applyAccessibleText(*Label2, view::markText(v));
}

void MainWindow::renderCrosshair(const view::AccessibleText& picture) {
    const view::MainWindowView& v = session.view();
    const bool answering = answersOnPicture(v);
    // Tab reaches the picture; a mouse click leaves the focus where it is.
    Picture1->setFocusPolicy(answering ? Qt::TabFocus : Qt::NoFocus);
    crosshairPlace.follow(answering ? v.Picture1.picture : QString(), Picture1->width(),
                          Picture1->height());
    if (crosshair->geometry() != Picture1->rect())
        crosshair->setGeometry(Picture1->rect());
    crosshair->setPlace({crosshairPlace.x(), crosshairPlace.y()});
    crosshair->setVisible(answering && Picture1->hasFocus());
    view::AccessibleText text = picture;
    if (answering)
        text.description =
            crosshairPlace.positionText(v.language) + QStringLiteral("; ") + picture.description;
    applyAccessibleText(*Picture1, text);
}

bool MainWindow::forwardCrosshairKey(QObject* watched, QEvent* event) {
    if (watched != Picture1)
        return false;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        crosshair->setVisible(event->type() == QEvent::FocusIn && answersOnPicture(session.view()));
        return false;
    }
    if (event->type() != QEvent::KeyPress || !answersOnPicture(session.view()))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space) {
        if (key->isAutoRepeat())
            return true; // a held key is one press, as a held mouse button is
        session.pictureSpacePressed(scale.toTwipsX(crosshairPlace.x()),
                                    scale.toTwipsY(crosshairPlace.y()));
    } else if (!crosshairPlace.pressArrow(windowsKeyCode(*key),
                                          key->modifiers().testFlag(Qt::ShiftModifier))) {
        return false;
    }
    render();
    return true;
}

} // namespace kx::ui
