/*
 * Turns clicks, key presses and Space on the task display into the answer state of the running
 * test, all kept in the SessionContext. The view holds option buttons, check boxes, the text box
 * and the point markers. RunState holds the counters i_pic, ch_nomer and the ordering string
 * constr_ovt, and the task holds the point coordinates in Koord. The shown task type, read from
 * Typ_vop, decides which action applies. Double clicks and picture clicks hand over to okAction
 * and scorePictureClick, and cancelClicked undoes what the other actions built up.
 */
#include "core/flow/answering/answer_input.h"

#include "core/flow/answering/answer_scoring.h"
#include "core/flow/answering/input_actions.h"
#include "core/view/main_window_controls.h"

#include <cmath>

namespace kx::flow {
namespace {

using tasks::TaskType;

// The most points a task takes; setPoint indexes Picture3 and Koord only below it.
constexpr int pointLimit = 6;
// Half the marker's 16 pixels: a place within it is on the point.
constexpr double markerReach = 8.0;
// Keys that leave the text box's prompt in place: Num Lock, Shift, End, Home.
constexpr int keyNumLock = 144;
constexpr int keyShift = 16;
constexpr int keyEnd = 35;
constexpr int keyHome = 36;

// False for every type when Typ_vop names no task type, since an empty optional never equals a
// value.
bool is(const SessionContext& session, TaskType type) {
    return shownType(session) == type;
}

// An answer already scored is not scored again before the next task is shown.
bool okActionAllowed(const SessionContext& session) {
    return session.state.data_open && !session.state.Dan_otv;
}

// The marker is centred in twips, but Koord keeps pixels, which pointAt and the answer reader use;
// e.g. 1500 twips at 15 twips per pixel is stored as 100. Enabling Command1 lets the answer be
// sent once a point exists.
void setPoint(SessionContext& session, double xTwips, double yTwips) {
    RunState& state = session.state;
    if (state.i_pic >= pointLimit)
        return; // a seventh point is ignored
    // i_pic before its increment, so points fill slots 0, 1, 2… in the order they are set.
    const auto j = static_cast<std::size_t>(state.i_pic);
    centreMarkerOnPicture1(session.view, session.view.Picture3[j], xTwips, yTwips);
    session.task.Koord[0][j] = static_cast<float>(xTwips / session.env.twipsPerPixelX);
    session.task.Koord[1][j] = static_cast<float>(yTwips / session.env.twipsPerPixelY);
    ++state.i_pic;
    session.view.Command1.enabled = true;
}

// The point set whose marker covers the place, or -1.
int pointAt(const SessionContext& session, double xTwips, double yTwips) {
    // Compared in pixels, like Koord; e.g. a point at (100, 50) is hit by a press at (107, 50) but
    // not at (109, 50). When markers overlap, the lowest index wins.
    const double x = xTwips / session.env.twipsPerPixelX;
    const double y = yTwips / session.env.twipsPerPixelY;
    for (int j = 0; j < session.state.i_pic; ++j) {
        const auto n = static_cast<std::size_t>(j);
        if (std::abs(session.task.Koord[0][n] - x) <= markerReach &&
            std::abs(session.task.Koord[1][n] - y) <= markerReach)
            return j;
    }
    return -1;
}

// The later points move down a place, as if set without the one taken back.
void removePoint(SessionContext& session, int index) {
    RunState& state = session.state;
    auto& markers = session.view.Picture3;
    auto& koord = session.task.Koord;
    // E.g. with i_pic 4 and index 1, slots 2 and 3 are copied into 1 and 2, whole markers with
    // their geometry included.
    for (int j = index; j + 1 < state.i_pic; ++j) {
        const auto n = static_cast<std::size_t>(j);
        markers[n] = markers[n + 1];
        koord[0][n] = koord[0][n + 1];
        koord[1][n] = koord[1][n + 1];
    }
    --state.i_pic;
    // The last slot now duplicates the one before it and is hidden; its Koord stays, but only
    // visible markers are read as an answer.
    markers[static_cast<std::size_t>(state.i_pic)].visible = false;
}

} // namespace

std::optional<TaskType> shownType(const SessionContext& session) {
    return tasks::typeOfCell(session.state.Typ_vop);
}

// Command1 is enabled for any task type. On an ordering task, each new item gets the next number
// in front of its caption, and its 1-based index is appended to constr_ovt; clicking items 3 then
// 1 gives "1:  …", "2:  …" and "31".
void checkBoxClickAction(SessionContext& session, int index) {
    view::MainWindowView& v = session.view;
    v.Command1.enabled = true;
    if (!is(session, TaskType::Ordering))
        return;
    view::Control& box = v.Ch.at(static_cast<std::size_t>(index));
    if (!box.enabled)
        return;
    // A numbered item cannot be clicked again until the cancel action.
    box.enabled = false;
    RunState& state = session.state;
    ++state.ch_nomer;
    box.caption = QString::number(state.ch_nomer) + QStringLiteral(":  ") + box.caption;
    state.constr_ovt += QString::number(index + 1);
}

void optionClicked(SessionContext& session, int index) {
    if (index < 0 || index >= view::optionCount)
        return;
    selectOption(session.view, index);
    session.view.Command1.enabled = true;
}

// A double click on an already scored task does nothing.
void optionDoubleClicked(SessionContext& session, int index) {
    if (index < 0 || index >= view::optionCount || !okActionAllowed(session))
        return;
    okAction(session);
}

void checkBoxClicked(SessionContext& session, int index) {
    if (index < 0 || index >= view::optionCount)
        return;
    // A disabled box, such as an ordering item already numbered, neither toggles nor numbers.
    view::Control& box = session.view.Ch[static_cast<std::size_t>(index)];
    if (!box.enabled)
        return;
    box.checked = !box.checked;
    checkBoxClickAction(session, index);
}

// A picture beside an option acts for whichever control is on show: the check box when Ch is
// visible (only while enabled), else the option button.
void optionPictureClicked(SessionContext& session, int index) {
    if (index < 0 || index >= view::optionCount)
        return;
    const view::Control& box = session.view.Ch[static_cast<std::size_t>(index)];
    if (box.visible) {
        if (box.enabled)
            checkBoxClicked(session, index);
    } else {
        optionClicked(session, index);
    }
}

void optionPictureDoubleClicked(SessionContext& session, int index) {
    if (is(session, TaskType::SingleChoice))
        optionDoubleClicked(session, index);
}

void textBoxMouseDown(SessionContext& session) {
    if (session.view.Text1.caption == view::textPrompt())
        session.view.Text1.caption.clear();
}

// Any other key on a box still showing the prompt empties it before the key takes effect.
void textBoxKeyPressed(SessionContext& session, int keyCode) {
    const bool keepsPrompt =
        keyCode == keyNumLock || keyCode == keyShift || keyCode == keyEnd || keyCode == keyHome;
    if (!keepsPrompt && session.view.Text1.caption == view::textPrompt())
        session.view.Text1.caption.clear();
}

void textBoxEdited(SessionContext& session, const QString& text) {
    session.view.Text1.caption = text;
}

// scorePictureClick checks pictureClickTaken again itself.
void pictureMouseDown(SessionContext& session, double xTwips, double yTwips) {
    if (is(session, TaskType::PicturePoints))
        setPoint(session, xTwips, yTwips);
    else if (is(session, TaskType::PictureClick) && !session.task.pictureClickTaken)
        scorePictureClick(session, xTwips, yTwips);
}

// Space over a marker removes that point; anywhere else it acts as a mouse press, setting a point
// or answering a click task.
void pictureSpacePressed(SessionContext& session, double xTwips, double yTwips) {
    if (is(session, TaskType::PicturePoints)) {
        if (const int point = pointAt(session, xTwips, yTwips); point >= 0) {
            removePoint(session, point);
            return;
        }
    }
    pictureMouseDown(session, xTwips, yTwips);
}

void cancelClicked(SessionContext& session) {
    RunState& state = session.state;
    view::MainWindowView& v = session.view;
    state.i_pic = 0;
    for (auto& marker : v.Picture3)
        marker.visible = false;
    state.constr_ovt.clear();
    state.ch_nomer = 0;
    for (std::size_t i = 0; i < view::optionCount; ++i) {
        // Cells 1 to col_Q, and any item on show past a hidden row.
        if (static_cast<int>(i) >= state.col_Q && !v.Ch[i].visible)
            continue;
        view::Control& box = v.Ch[i];
        box.checked = false;
        // Restoring the caption drops the "n:  " numbering: a text item gets Var_ekr back, and an
        // item with a picture gets an empty caption.
        box.caption = v.Picture2[i].picture.isEmpty() ? session.task.Var_ekr[i] : QString();
        box.enabled = true;
    }
}

} // namespace kx::flow
