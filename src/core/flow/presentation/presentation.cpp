/*
 * Shows one task of a running test. ShowTask maps a position nt to a task row through Nom_vop and
 * refuses a missing row by asking the program to quit. Otherwise it runs the numbered steps in
 * order: reset, input controls, review of a free answer, caption and points, options, refinement,
 * question, then either the picture path or the path for the other types, and last the Mouse
 * setting. All steps change the shared RunState and main window view. resetTask runs first so that
 * no marker, shape, OK enabling or protocol answer of the previous task reaches the later steps.
 */
#include "core/flow/presentation/presentation.h"

#include "core/flow/answering/room.h"
#include "core/flow/presentation/presentation_caption.h"
#include "core/flow/presentation/presentation_geometry.h"
#include "core/flow/presentation/presentation_illustration.h"
#include "core/flow/presentation/presentation_matching.h"
#include "core/flow/presentation/presentation_options.h"
#include "core/flow/presentation/presentation_review.h"
#include "core/settings/ini_file.h"

namespace kx::flow {
namespace {

using tasks::TaskType;

// Heights and offsets here are twips, like the marker sizes converted in resetMarkers.
constexpr int resetFrameHeight = 5900;
constexpr int okAboveStatusBar = 200;

// Step 1: a position whose task row does not exist ends the program.
bool taskRowExists(SessionContext& session, int r) {
    const int last = session.model.header.nom_last_vop;
    // The row must lie within both the header's last task number and the model's task count; r of
    // 0 or below is refused as well.
    if (r >= 1 && r <= last && r <= session.model.taskCount())
        return true;
    session.view.alwaysOnTop = false;
    session.ports.dialogs.message(ports::Message{
        QStringLiteral("Ошибка в параметрах теста"),
        QStringLiteral("Тестирование невозможно, так так задание №") + QString::number(r) +
            QStringLiteral(" не существует.\r\n\r\nПроверьте дополнительные параметры теста."),
        ports::Icon::Error, ports::Buttons::Ok, std::nullopt, false});
    // Quitting is only requested through quitRequested; ShowTask returns without changing the view
    // further.
    session.quitRequested = true;
    return false;
}

void resetMarkers(SessionContext& session) {
    const int width = pixelsToTwipsX(session, markerPixels);
    const int height = pixelsToTwipsY(session, markerPixels);
    // Both marker arrays get the same size, markerPixels converted to twips on each axis.
    const auto reset = [width, height](auto& markers) {
        for (view::Control& marker : markers) {
            marker.visible = false;
            marker.geometry.width = width;
            marker.geometry.height = height;
        }
    };
    reset(session.view.Picture3);
    reset(session.view.Picture4);
}

// Step 2: nothing of the previous task stays.
void resetTask(SessionContext& session, const tasks::TaskRow& row, int r) {
    RunState& state = session.state;
    view::MainWindowView& v = session.view;
    state.Max_otv = 0;
    state.Dan_otv = false;
    state.col_Q = 0;
    state.i_pic = 0;
    state.constr_ovt.clear();
    session.task.pictureClickTaken = false;
    resetMarkers(session);
    // Only when povtor is 0 is the answer of row r in protocol table 5 cleared; otherwise it is
    // kept. `at` relies on r having passed taskRowExists.
    if (state.povtor == 0)
        state.Protok_tab[5].at(static_cast<std::size_t>(r)).clear();
    v.Shape1.visible = false;
    v.Command23.visible = false;
    v.Frame1.geometry.height = resetFrameHeight;
    // OK sits a fixed 200 twips above the top of the status bar.
    v.Command1.geometry.top = statusBarTop(v) - okAboveStatusBar;
    // OK waits for an answer to this task: one left enabled by a task moved
    // away from would book an empty answer as 0.
    v.Command1.enabled = false;
    state.Typ_vop = row[tasks::typeColumn];
}

// Steps 3 and 4: the help panel, OK and the text box.
void prepareInput(SessionContext& session, TaskType type) {
    view::MainWindowView& v = session.view;
    if (const auto hint = tasks::typeHint(type))
        v.panel(5).toolTip = *hint;
    v.panel(5).text = QStringLiteral("Справка");
    // A picture-click task gets no OK button; only a free-text task shows the text box.
    v.Command1.visible = type != TaskType::PictureClick;
    v.Text1.visible = type == TaskType::FreeText;
    if (type == TaskType::FreeText) {
        v.Text1.caption = view::textPrompt();
        v.Text1SelStart = 0;
        // The whole prompt is selected, its length taken from the prompt itself, so typing
        // replaces it.
        v.Text1SelLength = static_cast<int>(view::textPrompt().size());
        requestFocus(v, QStringLiteral("Text1"));
    }
}

// Step 6: the task's points and the window caption.
void writeCaption(SessionContext& session, const tasks::TaskRow& row, int nt) {
    RunState& state = session.state;
    // Max_otv is computed before the caption is built, and applyRefinement adds it to Sum_bal only
    // afterwards. For a refinement task worth 2 with Sum_bal 10, the caption therefore shows 10
    // and Sum_bal then becomes 12.
    state.Max_otv = tasks::maximumScore(row, state.separator);
    const CaptionFacts facts{session.model.header.test_name,
                             nt,
                             session.model.header.col_vop,
                             state.Max_otv,
                             state.Sum_bal,
                             state.povtor};
    session.view.caption = taskCaption(facts, state.separator);
}

// Step 9: a refinement task adds its points to the test and cannot be left.
void applyRefinement(SessionContext& session) {
    view::MainWindowView& v = session.view;
    if (session.state.Utoch)
        session.state.Sum_bal += session.state.Max_otv;
    // Hiding both buttons also makes keyPressed ignore Page Up and Page Down.
    v.ComPrev.visible = v.ComNext.visible = !session.state.Utoch;
}

// Step 10: the question, and no sound left playing.
void showQuestion(SessionContext& session, const tasks::TaskRow& row) {
    view::Control& label = session.view.Label1;
    label.caption = row[tasks::questionColumn];
    const ports::FontSpec font{label.font.family, label.font.pointSize, label.font.bold};
    // The label takes the height its wrapped text needs at its current width and font.
    label.geometry.height =
        session.ports.measure.wrappedHeight(label.caption, label.geometry.width, font);
    // Any sound from the previous task is closed before playIllustration may start a new one.
    session.ports.media.close();
    session.view.MMControlCDPlayer.visible = false;
}

// Only these three types lay out option buttons and can be reviewed through reviewOptions.
bool hasOptions(TaskType type) {
    return type == TaskType::SingleChoice || type == TaskType::MultipleChoice ||
           type == TaskType::Ordering;
}

// Step 11b: every type but the picture types.
void showOtherTask(SessionContext& session, const tasks::TaskRow& row, TaskType type, int r) {
    showIllustration(session, row);
    if (hasOptions(type)) {
        layOutOptions(session);
        if (inReview(session))
            reviewOptions(session, row, type, r);
    }
    if (type == TaskType::FreeText)
        placeTextBox(session);
    placeAnswerRow(session, type);
    playIllustration(session, row);
    // A matching task hands over to runMatchingTask and skips the focus step below.
    if (type == TaskType::Matching) {
        runMatchingTask(session, row, r);
        return;
    }
    if (inReview(session) && session.view.Command1.visible)
        requestFocus(session.view, QStringLiteral("Command1"));
}

// Step 12: the setting "Mouse" = "False" pre-selects option button 1.
void applyMouseSetting(SessionContext& session) {
    const QString mouse =
        settings::sGetINI(session.env.userSettingsFile(), QLatin1String(settings::settingsSection),
                          QStringLiteral("Mouse"), QLatin1String(settings::notSet));
    // Any other value, including notSet for a missing key, selects nothing.
    if (mouse == u"False")
        optionClicked(session, 1);
}

} // namespace

void ShowTask(SessionContext& session, int nt) {
    // Positions outside 1 to maxPositions are ignored without any message.
    if (nt < 1 || nt > maxPositions)
        return;
    const int r = session.state.Nom_vop[static_cast<std::size_t>(nt)];
    if (!taskRowExists(session, r))
        return;
    const tasks::TaskRow row = session.model.Tab_vop.row(static_cast<std::size_t>(r));
    const std::optional<TaskType> type = tasks::typeOf(row);
    if (!type)
        return; // the reader admits no other letters
    resetTask(session, row, r);
    prepareInput(session, *type);
    if (*type == TaskType::FreeText && inReview(session))
        reviewFreeText(session, row, r);
    writeCaption(session, row, nt);
    fillOptions(session, row, *type);
    showOptionPictures(session);
    applyRefinement(session);
    showQuestion(session, row);
    // The picture input mode is set before showPictureTask runs, and is reset to None for every
    // other type.
    session.view.pictureInput = *type == TaskType::PicturePoints  ? view::PictureInput::Points
                                : *type == TaskType::PictureClick ? view::PictureInput::Click
                                                                  : view::PictureInput::None;
    if (*type == TaskType::PicturePoints || *type == TaskType::PictureClick)
        showPictureTask(session, row, *type, r);
    else
        showOtherTask(session, row, *type, r);
    applyMouseSetting(session);
}

} // namespace kx::flow
