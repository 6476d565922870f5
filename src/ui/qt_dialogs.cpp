/*
 * Carries the dialogs port's messages, text inputs and file choices out as modal Qt dialogs over
 * the active window. Each call first runs the before-opening hook through prepare, then builds the
 * dialog, runs it and maps what the user did back into the port's types. Messages turn the port's
 * button sets into Qt standard buttons and back, and move a text too tall for the screen into a
 * scroll area so the box and its buttons fit.
 */
#include "ui/qt_dialogs.h"

#include "ui/file_filter.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace kx::ui {
namespace {

// Icon::None and any value outside the switch fall through to no icon.
QMessageBox::Icon iconOf(ports::Icon icon) {
    switch (icon) {
    case ports::Icon::Information:
        return QMessageBox::Information;
    case ports::Icon::Warning:
        return QMessageBox::Warning;
    case ports::Icon::Error:
        return QMessageBox::Critical;
    case ports::Icon::Question:
        return QMessageBox::Question;
    case ports::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

using ButtonSet = std::vector<std::pair<QMessageBox::StandardButton, ports::Answer>>;

// Each pair ties a Qt button to the answer it reports; the buttons are added in this order, and
// the first pair is the default when the message names none. Every set has at least one pair, and
// a value outside the switch gives a lone Ok.
ButtonSet buttonsOf(ports::Buttons buttons) {
    using B = QMessageBox;
    using A = ports::Answer;
    switch (buttons) {
    case ports::Buttons::Ok:
        return {{B::Ok, A::Ok}};
    case ports::Buttons::OkCancel:
        return {{B::Ok, A::Ok}, {B::Cancel, A::Cancel}};
    case ports::Buttons::YesNo:
        return {{B::Yes, A::Yes}, {B::No, A::No}};
    case ports::Buttons::YesNoCancel:
        return {{B::Yes, A::Yes}, {B::No, A::No}, {B::Cancel, A::Cancel}};
    case ports::Buttons::RetryCancel:
        return {{B::Retry, A::Retry}, {B::Cancel, A::Cancel}};
    }
    return {{B::Ok, A::Ok}};
}

// The answer when the box is closed by its title bar or Esc.
ports::Answer escapeAnswer(const ButtonSet& set) {
    // The first Cancel or No in the set's order wins: YesNoCancel gives No, OkCancel gives Cancel,
    // RetryCancel gives Cancel, and Ok alone, having neither, falls back to its first answer, Ok.
    for (const auto& [button, answer] : set) {
        if (answer == ports::Answer::Cancel || answer == ports::Answer::No)
            return answer;
    }
    return set.front().second;
}

// A text taller than the screen leaves room for scrolls inside the box, so
// that the box and its buttons stay on the screen.
void scrollLongText(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen();
    const int room = roomForInside(screen).height();
    // The label is found by the object name the box gives its text; without it or a layout there
    // is nothing to move.
    if (label == nullptr || box.layout() == nullptr || box.sizeHint().height() <= room)
        return;
    // The height of everything but the text, such as icon, buttons and margins; the scroll area
    // gets what is left of the room. Example: room 700, box hint 900 and label hint 820 give
    // aroundText 80 and an area 620 high.
    const int aroundText = box.sizeHint().height() - label->sizeHint().height();
    auto* area = new QScrollArea(&box); // owned by the box
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label's old place in the layout is handed back to be freed.
    std::unique_ptr<QLayoutItem>(box.layout()->replaceWidget(label, area)).reset();
    area->setWidget(label);
    const int least = 3 * label->fontMetrics().height();
    // Never lower than three text lines, even when the rest of the box already takes nearly all
    // the room.
    area->setFixedHeight(std::max(least, room - aroundText));
    // Widened by a scroll bar's width so the vertical bar does not cover the text, since
    // horizontal scrolling is off.
    area->setMinimumWidth(label->sizeHint().width() +
                          area->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

} // namespace

ports::Answer QtDialogs::message(const ports::Message& message) {
    prepare();
    QMessageBox box(iconOf(message.icon), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const ButtonSet set = buttonsOf(message.buttons);
    // A chosen default that is not in the set matches no button below, so none is made default
    // here.
    const ports::Answer preferred = message.defaultButton.value_or(set.front().second);
    for (const auto& [button, answer] : set) {
        QPushButton* added = box.addButton(button);
        if (answer == preferred)
            box.setDefaultButton(added);
    }
    // Help is added outside the set, so it is recognised only by the check after exec.
    if (message.helpButton)
        box.addButton(QMessageBox::Help);
    scrollLongText(box);
    box.exec();
    // A click that matches neither Help nor the set, no click at all included, gets the escape
    // answer.
    const auto clicked = box.standardButton(box.clickedButton());
    if (clicked == QMessageBox::Help)
        return ports::Answer::Help;
    for (const auto& [button, answer] : set) {
        if (button == clicked)
            return answer;
    }
    return escapeAnswer(set);
}

std::optional<QString> QtDialogs::input(const ports::InputRequest& request) {
    prepare();
    bool accepted = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                              QLineEdit::Normal, request.defaultText, &accepted);
    // A cancel gives nothing, so an accepted empty text stays distinct from a cancel.
    if (!accepted)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::openFile(const ports::OpenFileRequest& request) {
    prepare();
    // Qt's dialog has no read-only box to hide; the file is only ever read.
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.startFolder,
                       qtFileFilter(request.filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // An empty proposed name leaves the dialog's own selection.
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    // ExistingFile mode lets the user accept only one existing file; the empty check keeps
    // constFirst off an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace kx::ui
