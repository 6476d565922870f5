/*
 * Lays out a task's illustration and its button row on the main window view. Picture tasks put the
 * question at the top, Picture1 below it as the answer surface and the buttons under the picture.
 * Other types use showIllustration to put the illustration above the question; placeTextBox and
 * placeAnswerRow then place the text box and the button row from the frame's height. Picture sizes
 * come from the pictures port as pixels and are turned into twips. Sound and video are played
 * through the media port, and in review the picture tasks hand over to the review routines once
 * the picture has loaded.
 */
#include "core/flow/presentation/presentation_illustration.h"

#include "core/flow/presentation/presentation_geometry.h"
#include "core/flow/presentation/presentation_review.h"
#include "core/tasks/picture_name.h"

#include <QFileInfo>
#include <algorithm>

namespace kx::flow {
namespace {

using tasks::IllustrationKind;
using tasks::TaskType;

// Spacings and heights are in twips, the unit of the controls' geometry.
constexpr int pictureBelowQuestion = 10;
constexpr int questionBelowPicture = 10;
constexpr int buttonsBelowPicture = 200;
constexpr int buttonsBelowFrame = 500;
constexpr int buttonsAboveStatusBar = 200;
constexpr int videoHeight = 4695;
constexpr int noPictureHeight = 12;
constexpr int textBoxBelowQuestion = 100;
constexpr int spellingAboveTextBox = 70;
constexpr int spellingBeforeTextBoxEnd = 490;
constexpr int frameBelowTextBox = 500;

QString reportCaption() {
    return QStringLiteral("&Report");
}
QString reportToolTip() {
    return QStringLiteral("Результат последнего тестирования");
}

const QString& illustrationOf(const tasks::TaskRow& row) {
    return row[tasks::illustrationColumn];
}

// Picture1 shows the file at its own size; false when it cannot be read.
bool showPicture(SessionContext& session, const QString& path) {
    // When the file cannot be read, only the picture path is cleared; Picture1 keeps its earlier
    // width and height.
    view::Control& picture = session.view.Picture1;
    const std::optional<QSize> pixels = session.ports.pictures.pixelSize(path);
    if (!pixels) {
        picture.picture.clear();
        return false;
    }
    const QSize size = pictureSizeTwips(session, *pixels);
    picture.picture = path;
    picture.geometry.width = size.width();
    picture.geometry.height = size.height();
    return true;
}

void warnMediaOnPictureTask(SessionContext& session, const QString& name) {
    const bool locked = session.model.options.Zapret;
    session.view.alwaysOnTop = false; // the message must not hide behind the window
    session.ports.dialogs.message(
        ports::Message{QStringLiteral("Ошибка составления теста"),
                       QStringLiteral("Для этого типа вопроса файл иллюстрации должен быть "
                                      "рисунком!") +
                           name,
                       ports::Icon::Warning, ports::Buttons::Ok, std::nullopt, false});
    // The window goes back on top only when Zapret is set.
    session.view.alwaysOnTop = locked;
}

// The buttons at one top: OK, Command2, the navigation buttons, the media control.
void placeButtonRow(view::MainWindowView& v, int top) {
    for (view::Control* c :
         {&v.Command1, &v.Command2, &v.ComPrev, &v.ComNext, &v.MMControlCDPlayer})
        c->geometry.top = top;
}

int lowestButtonTop(const view::MainWindowView& v) {
    // The button row never starts closer than 200 twips above the status bar.
    return statusBarTop(v) - buttonsAboveStatusBar;
}

} // namespace

void showPictureTask(SessionContext& session, const tasks::TaskRow& row, TaskType type, int r) {
    view::MainWindowView& v = session.view;
    v.Label1.geometry.top = 0;
    // The picture starts 10 twips below the question's bottom edge.
    v.Picture1.geometry.top =
        v.Label1.geometry.top + v.Label1.geometry.height + pictureBelowQuestion;
    v.Picture1.visible = true;
    const QString& name = illustrationOf(row);
    bool loaded = false;
    // With no illustration Picture1 stays empty. A sound or video name on a picture task is
    // refused with a warning. Only a picture file is loaded, from the test's folder (FilenamePath
    // + name).
    if (name.isEmpty()) {
        v.Picture1.picture.clear();
    } else if (tasks::isMedia(tasks::illustrationKind(name))) {
        v.Picture1.picture.clear();
        warnMediaOnPictureTask(session, name);
    } else {
        loaded = showPicture(session, session.state.FilenamePath + name);
    }
    // Review markers are placed relative to Picture1, so they are set only when the picture
    // actually loaded.
    if (loaded && inReview(session))
        reviewPictureRegion(session, row, type, r);

    // The frame is stretched to the picture's bottom. The buttons go 200 below the frame's bottom,
    // or at the lowest allowed top if that is higher, e.g. frame bottom 9000 with lowest top 8500
    // gives 8500.
    v.Frame1.geometry.height = v.Picture1.geometry.bottom();
    const int top = std::min(v.Frame1.geometry.bottom() + buttonsBelowPicture, lowestButtonTop(v));
    placeButtonRow(v, top);
    v.Command1.visible = false;
    v.Command2.visible = true;
    v.Command2.toolTip = reportToolTip();
    // Picture click has only Command2, captioned as the report button. Picture points show OK as
    // well, and Command2 becomes a cancel button.
    if (type == TaskType::PictureClick) {
        v.Command2.caption = reportCaption();
    } else {
        v.Command1.visible = true;
        v.Command2.caption = QStringLiteral("Отмена");
    }
    // The right points are placed only for picture points tasks in review.
    if (type == TaskType::PicturePoints && inReview(session))
        reviewPicturePoints(session, row, r);
}

void showIllustration(SessionContext& session, const tasks::TaskRow& row) {
    view::MainWindowView& v = session.view;
    view::Control& picture = v.Picture1;
    picture.visible = true;
    const QString& name = illustrationOf(row);
    const IllustrationKind kind = tasks::illustrationKind(name);
    // Video gets an empty area 4695 twips high and as wide as Frame1 to play in. Sound shows the
    // program's music.gif image, and a picture is loaded from the test folder. Anything else
    // shrinks Picture1 to 12 twips.
    if (kind == IllustrationKind::Video) {
        picture.picture.clear();
        picture.geometry.height = videoHeight;
        picture.geometry.width = v.Frame1.geometry.width;
    } else if (kind == IllustrationKind::Sound) {
        picture.picture.clear();
        const QString music = session.env.programFile(QStringLiteral("music.gif"));
        showPicture(session, music);
    } else if (kind == IllustrationKind::Picture) {
        showPicture(session, session.state.FilenamePath + name);
    } else {
        picture.picture.clear();
        picture.geometry.height = noPictureHeight;
    }
    // The illustration stands above the question for these types.
    v.Label1.geometry.top = picture.geometry.bottom() + questionBelowPicture;
}

void placeTextBox(SessionContext& session) {
    view::MainWindowView& v = session.view;
    view::Control& box = v.Text1;
    // The text box starts 100 below the question. The spelling button's coordinates are
    // window-relative, so Frame1's left and top are added; it sits 70 above the box's top and 490
    // back from the box's right end.
    box.geometry.top = v.Label1.geometry.bottom() + textBoxBelowQuestion;
    // The spelling button lies on the window, at the right end of the box.
    v.Command23.geometry.top = v.Frame1.geometry.top + box.geometry.top - spellingAboveTextBox;
    v.Command23.geometry.left =
        v.Frame1.geometry.left + box.geometry.right() - spellingBeforeTextBoxEnd;
    // The spelling button is hidden when Zapret is set, and it gets no picture when spelling.png
    // is missing.
    v.Command23.visible = !session.model.options.Zapret;
    const QString spellingPicture = session.env.programFile(QStringLiteral("spelling.png"));
    v.Command23.picture = QFileInfo::exists(spellingPicture) ? spellingPicture : QString();
    // The frame ends 500 below the text box's top.
    v.Frame1.geometry.height = box.geometry.top + frameBelowTextBox;
}

void placeAnswerRow(SessionContext& session, TaskType type) {
    view::MainWindowView& v = session.view;
    // The button row goes 500 below the frame's height, capped at lowestButtonTop.
    placeButtonRow(v, std::min(v.Frame1.geometry.height + buttonsBelowFrame, lowestButtonTop(v)));
    v.Command2.visible = true;
    // For ordering, Command2 cancels the chosen sequence; for every other type it is the report
    // button.
    if (type == TaskType::Ordering) {
        v.Command2.caption = QStringLiteral("Отмена");
        v.Command2.toolTip = QStringLiteral("Отмена выбора последовательности");
    } else {
        v.Command2.caption = reportCaption();
        v.Command2.toolTip = reportToolTip();
    }
    // Focus goes to Command2 only when there is no visible text box to type in.
    if (!v.Text1.visible)
        requestFocus(v, QStringLiteral("Command2"));
}

void playIllustration(SessionContext& session, const tasks::TaskRow& row) {
    const QString& name = illustrationOf(row);
    const IllustrationKind kind = tasks::illustrationKind(name);
    // Pictures and missing illustrations play nothing. Any earlier media is closed first; the
    // second argument to play is true for video.
    if (!tasks::isMedia(kind))
        return;
    session.view.MMControlCDPlayer.visible = true;
    session.ports.media.close();
    session.ports.media.play(session.state.FilenamePath + name, kind == IllustrationKind::Video);
}

} // namespace kx::flow
