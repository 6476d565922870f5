/*
 * Reads the display of the shown task into a scoring::Answer value, so that scoring never touches
 * the window. Each type reads its own controls: the option buttons, the check boxes, the text box,
 * the ordering string, or the visible markers with their Koord pixels. Only the first col_Q
 * options count, clamped to the option controls that exist. Picture click and matching yield
 * nothing here.
 */
#include "core/flow/answering/answer_reading.h"

#include <algorithm>

namespace kx::flow {
namespace {

using tasks::TaskType;

int optionsOnScreen(const SessionContext& session) {
    return std::clamp(session.state.col_Q, 0, view::optionCount);
}

scoring::SingleChoiceAnswer chosenOption(const SessionContext& session) {
    scoring::SingleChoiceAnswer answer;
    // chosenCell is 1-based; when more than one button is checked, the later one wins.
    for (int j = 0; j < optionsOnScreen(session); ++j)
        if (session.view.Opt[static_cast<std::size_t>(j)].checked)
            answer.chosenCell = j + 1;
    return answer;
}

scoring::MultipleChoiceAnswer tickedOptions(const SessionContext& session) {
    scoring::MultipleChoiceAnswer answer;
    // One entry per option on screen, in screen order, ticked or not.
    for (int j = 0; j < optionsOnScreen(session); ++j)
        answer.ticked.append(session.view.Ch[static_cast<std::size_t>(j)].checked);
    return answer;
}

scoring::PicturePointsAnswer pointsSet(const SessionContext& session) {
    scoring::PicturePointsAnswer answer;
    for (int j = 0; j < scoring::pointMarkerCount; ++j) {
        const auto n = static_cast<std::size_t>(j);
        // A hidden marker leaves its slot empty.
        if (session.view.Picture3[n].visible)
            answer.markers[n] =
                scoring::PicturePoint{session.task.Koord[0][j], session.task.Koord[1][j]};
    }
    return answer;
}

} // namespace

std::optional<scoring::Answer> readAnswer(const SessionContext& session, TaskType type) {
    switch (type) {
    case TaskType::SingleChoice:
        return chosenOption(session);
    case TaskType::MultipleChoice:
        return tickedOptions(session);
    case TaskType::FreeText:
        // The second field is set only in a Trenag test when povtor is above 1.
        return scoring::FreeTextAnswer{session.view.Text1.caption,
                                       session.model.options.Trenag && session.state.povtor > 1};
    case TaskType::Ordering:
        return scoring::OrderingAnswer{session.state.constr_ovt};
    case TaskType::PicturePoints:
        return pointsSet(session);
    case TaskType::PictureClick:
    case TaskType::Matching:
        break;
    }
    return std::nullopt;
}

scoring::PictureClickAnswer clickAnswer(const QString& X, const QString& Y,
                                        text::DecimalSeparator separator) {
    const auto whole = [separator](const QString& number) {
        return static_cast<int>(
            text::roundHalfEven(text::toSingle(number, separator).value_or(0.0f)));
    };
    return {whole(X), whole(Y)};
}

} // namespace kx::flow
