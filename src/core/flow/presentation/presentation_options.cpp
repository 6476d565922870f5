#include "core/flow/presentation/presentation_options.h"

#include "core/flow/presentation/presentation_geometry.h"
#include "core/tasks/ordering_cell.h"
#include "core/tasks/picture_name.h"
#include "core/view/focus_mark.h"

namespace kx::flow {
namespace {

using tasks::TaskType;

constexpr int pictureRightOfOption = 1500;
constexpr int optionsBelowQuestion = 100;
constexpr int optionGap = 80;
constexpr int frameBelowOptions = 50;
// Added to a text when its wrapped height is measured, as the measuring
// labels have always been filled.
QString measuringTail() {
    return QStringLiteral("111111111111111");
}

void clearOptionPlace(SessionContext& session, std::size_t i) {
    view::MainWindowView& v = session.view;
    view::Control& picture = v.Picture2[i];
    picture.geometry.left = v.Frame1.geometry.left + v.Opt[i].geometry.left + pictureRightOfOption;
    picture.picture.clear();
    picture.visible = false;
    // A box left ticked is unticked; it must not number an ordering item of
    // the new task.
    for (view::Control* c : {&v.Opt[i], &v.Ch[i]}) {
        c->checked = false;
        c->visible = false;
        c->foreColor = view::black;
    }
}

// Fills option place i from its cell; true when the option counts.
bool fillOption(SessionContext& session, std::size_t i, const QString& cell, TaskType type) {
    view::MainWindowView& v = session.view;
    TaskDisplay& task = session.task;
    if (cell.isEmpty()) {
        // Nothing of an earlier task may stay behind in an unused place.
        v.Opt[i].caption.clear();
        v.Ch[i].caption.clear();
        v.L[i].caption.clear();
        task.Var_otv[i].clear();
        task.Var_ekr[i].clear();
        return false;
    }
    v.Opt[i].caption = v.Ch[i].caption = cell;
    task.Var_otv[i] = task.Var_ekr[i] = cell;
    v.L[i].caption = cell + measuringTail();
    session.state.ch_nomer = 0;
    v.Ch[i].enabled = true;
    if (type != TaskType::Ordering)
        return true;
    const tasks::OrderingCell item = tasks::orderingCell(cell);
    if (item.hidden)
        return false;
    if (item.hasCode)
        v.Ch[i].caption = task.Var_ekr[i] = item.itemText;
    return true;
}

int measuredHeight(const SessionContext& session, const view::Control& label) {
    const ports::FontSpec font{label.font.family, label.font.pointSize, label.font.bold};
    return session.ports.measure.wrappedHeight(label.caption, label.geometry.width, font);
}

} // namespace

void fillOptions(SessionContext& session, const tasks::TaskRow& row, TaskType type) {
    view::MainWindowView& v = session.view;
    for (std::size_t i = 0; i < view::optionCount; ++i) {
        clearOptionPlace(session, i);
        const QString& cell = tasks::answerCell(row, static_cast<int>(i) + 1);
        if (!fillOption(session, i, cell, type))
            continue;
        ++session.state.col_Q;
        if (type == TaskType::SingleChoice)
            v.Opt[i].visible = true;
        else if (type == TaskType::MultipleChoice || type == TaskType::Ordering)
            v.Ch[i].visible = true;
    }
}

void showOptionPictures(SessionContext& session) {
    view::MainWindowView& v = session.view;
    if (!v.Opt[0].visible && !v.Ch[0].visible)
        return;
    const QString folder = session.state.FilenamePath;
    const ports::Pictures& pictures = session.ports.pictures;
    const auto readable = [&](const QString& name) {
        return pictures.pixelSize(folder + name).has_value();
    };
    for (std::size_t i = 0; i < view::optionCount; ++i) {
        const QString name = v.Ch[i].caption;
        if (name.trimmed().isEmpty() || !tasks::namesPicture(name, readable))
            continue;
        view::Control& picture = v.Picture2[i];
        picture.picture = folder + name;
        const QSize size = pictureSizeTwips(session, *pictures.pixelSize(picture.picture));
        picture.geometry.width = size.width();
        picture.geometry.height = size.height();
        picture.visible = v.Opt[i].visible || v.Ch[i].visible;
        session.task.Var_otv[i] = name;
        v.Opt[i].caption.clear();
        v.Ch[i].caption.clear();
    }
}

QList<int> shownOptions(const view::MainWindowView& v) {
    QList<int> shown;
    for (std::size_t i = 0; i < view::optionCount; ++i)
        if (v.Opt[i].visible || v.Ch[i].visible)
            shown.append(static_cast<int>(i));
    return shown;
}

void layOutOptions(SessionContext& session) {
    view::MainWindowView& v = session.view;
    int top = v.Label1.geometry.top + v.Label1.geometry.height + optionsBelowQuestion;
    // The places on show stand for cells 1 to col_Q; they differ from them
    // only when a hidden ordering row or an empty cell lies between options.
    const QList<int> shown = shownOptions(v);
    const int count = static_cast<int>(shown.size());
    const auto r = static_cast<float>(session.ports.random.next());
    // s = count means no rotation, like s = 0.
    const int s = static_cast<int>(text::roundHalfEven(static_cast<float>(count) * r));
    for (int p = 1; p <= count; ++p) {
        int k = p - 1 + s;
        if (k > count - 1)
            k -= count;
        const auto n = static_cast<std::size_t>(shown[k]);
        view::Control& picture = v.Picture2[n];
        v.L[n].geometry.top = top;
        v.L[n].geometry.height = measuredHeight(session, v.L[n]);
        // The option's own text keeps clear of its focus mark, above and below.
        int height = v.L[n].geometry.height + pixelsToTwipsY(session, 2 * view::focusMarkWidth);
        if (!picture.picture.isEmpty()) {
            height = picture.geometry.height;
            picture.geometry.top = v.Frame1.geometry.top + top;
        }
        for (view::Control* c : {&v.Opt[n], &v.Ch[n]}) {
            c->geometry.top = top;
            c->geometry.height = height;
        }
        top += height + optionGap;
    }
    v.Frame1.geometry.height = top + frameBelowOptions;
}

} // namespace kx::flow
