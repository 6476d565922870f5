/*
 * Shows the acknowledgement of an answer that scored: the modal feedback window through the
 * windows port and, on a locked window (Zapret), the small picture Image2. feedbackRequest picks
 * the caption, the label and the picture from Sum_otv and Max_otv. feedbackFullyRight decides
 * between "right" and "partly right" with the percentage. feedbackOpen is set only while the modal
 * window is up.
 */
#include "core/flow/answering/feedback.h"

#include "core/flow/answering/image2.h"
#include "core/text/numbers.h"

#include <QFileInfo>
#include <cmath>

namespace kx::flow {
namespace {

// A picture of the program's folder, or nothing when the file is missing.
QString programPicture(const SessionContext& session, const QString& name) {
    const QString path = session.env.programFile(name);
    return QFileInfo::exists(path) ? path : QString();
}

void showNotice(SessionContext& session, bool fullyRight, tasks::TaskType type) {
    view::MainWindowView& v = session.view;
    // When the picture file is missing, Image2 is left as it was and nothing is moved.
    if (!showImage2(session, fullyRight ? QStringLiteral("ok1.gif") : QStringLiteral("ok1_.gif")))
        return;
    // Under a picture the OK row sits low; the notice must not cover the status bar.
    view::Control& image = v.Image2;
    const int statusTop = v.StatusBar1.geometry.top;
    // E.g. with the status bar top at 6000 and Image2 at top 5800 and height 400, the bottom 6200
    // overlaps it, so Image2 is moved up to top 5600.
    if (type == tasks::TaskType::PictureClick && image.geometry.bottom() > statusTop)
        image.geometry.top = statusTop - image.geometry.height;
}

} // namespace

bool feedbackFullyRight(float Sum_otv, float Max_otv) {
    if (Max_otv == 0.0f)
        return true;
    // Relative to the maximum: with Max_otv 2, a Sum_otv of 1.99 differs by 0.005 and is fully
    // right, while 1.9 differs by 0.05 and is partly right.
    return std::fabs(Sum_otv - Max_otv) / Max_otv < 0.01f;
}

ports::FeedbackRequest feedbackRequest(const SessionContext& session) {
    const float Sum_otv = session.state.Sum_otv;
    const float Max_otv = session.state.Max_otv;
    ports::FeedbackRequest request;
    if (feedbackFullyRight(Sum_otv, Max_otv)) {
        request.caption = QStringLiteral("       Правильно!");
        request.label = QStringLiteral("Абсолютно правильно!");
        request.picturePath = programPicture(session, QStringLiteral("ok.gif"));
        return request;
    }
    // Max_otv is not 0 here, since that case returned above; e.g. 1 of 3 gives 33.333…, shown
    // rounded to one decimal as 33.3.
    const float share = Sum_otv / Max_otv * 100.0f;
    const double rounded = text::roundHalfEven(static_cast<double>(share), 1);
    request.caption = QStringLiteral("    Частично правильно");
    request.label = QStringLiteral("Правильно на  ") +
                    text::singleText(static_cast<float>(rounded), session.state.separator) + u'%';
    request.picturePath = programPicture(session, QStringLiteral("ok_.gif"));
    return request;
}

void showAnswerFeedback(SessionContext& session, tasks::TaskType type) {
    const ports::FeedbackRequest request = feedbackRequest(session);
    const bool locked = session.model.options.Zapret;
    if (locked && type != tasks::TaskType::Matching)
        showNotice(session, feedbackFullyRight(session.state.Sum_otv, session.state.Max_otv), type);
    session.feedbackOpen = true;
    session.ports.windows.showFeedback(request);
    session.feedbackOpen = false;
    // Image2 is hidden on a locked window after every feedback, matching included.
    if (locked)
        session.view.Image2.visible = false;
}

} // namespace kx::flow
