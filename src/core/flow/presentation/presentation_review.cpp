/*
 * Marks up a task in the review pass of a training test, showing the right answer next to the
 * answer recorded for row r in Protok_tab[5]. The right answer is the cell with the highest weight
 * above 0, found by bestCell. Single choice clicks that option, multiple choice ticks every
 * weighted option, ordering replays its order code as clicks, free text puts the answer into
 * Text1, and picture tasks place Shape1 or markers. Given text answers are coloured and prefixed;
 * given picture answers are shown by Picture3 or Picture4 markers. Points stored in picture pixels
 * are turned into twips with the environment's factors.
 */
#include "core/flow/presentation/presentation_review.h"

#include "core/text/blanks.h"

#include "core/flow/answering/room.h"
#include "core/flow/presentation/presentation_geometry.h"
#include "core/flow/presentation/presentation_options.h"
#include "core/tasks/ordering_cell.h"
#include "core/tasks/region.h"

#include <QPointF>
#include <QStringList>

namespace kx::flow {
namespace {

using tasks::TaskType;

// Blue marks a given multiple-choice option that is also ticked as right; red marks the other
// given text options.
constexpr view::Rgb red{255, 0, 0};
constexpr view::Rgb blue{0, 0, 255};
// Picture points tasks read their right regions from cells 1 to 6.
constexpr int lastPointRegion = 6;
constexpr int orderedPictureRightOfOption = 2000;

QString givenPrefix() {
    return QStringLiteral("Дан ответ:  ");
}

const QString& recorded(const SessionContext& session, int r) {
    return session.state.Protok_tab[5].at(static_cast<std::size_t>(r));
}

float weight(const SessionContext& session, const tasks::TaskRow& row, int n) {
    // A weight that cannot be read counts as 0, so its cell is never the best.
    return tasks::weightOf(row, n, session.state.separator).value_or(0.0f);
}

// The cell with the highest weight above 0 (the first of equal ones), or 0.
template <typename Filter>
int bestCell(const SessionContext& session, const tasks::TaskRow& row, int lastCell,
             Filter passes) {
    const int n = tasks::highestWeightCell(row, lastCell, session.state.separator, passes);
    // A cell found with weight 0 or below is rejected, so a task whose weights are all 0 gets 0
    // and shows no right answer.
    return n != 0 && weight(session, row, n) > 0.0f ? n : 0;
}

const auto anyCell = [](int) { return true; };

std::optional<QPointF> pointOf(const QStringList& parts, text::DecimalSeparator separator) {
    // Exactly two parts that both parse as numbers give a point, e.g. "10" and "20" give (10, 20).
    // Anything else gives no point and no marker.
    if (parts.size() != 2)
        return std::nullopt;
    const auto x = text::toSingle(parts[0], separator);
    const auto y = text::toSingle(parts[1], separator);
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

void centreOnPicturePixel(SessionContext& session, view::Control& marker, QPointF pixel) {
    // Pixel coordinates are multiplied by the twips-per-pixel factors before the marker is
    // centred.
    centreMarkerOnPicture1(session.view, marker, pixel.x() * session.env.twipsPerPixelX,
                           pixel.y() * session.env.twipsPerPixelY);
}

void reviewSingleChoice(SessionContext& session, const tasks::TaskRow& row, int r) {
    view::MainWindowView& v = session.view;
    // The best option (cell best, place best - 1) is clicked as if chosen. Then each shown option
    // whose answer text equals the recorded one is marked: a picture option with marker
    // Picture4[0], a text option in red with the prefix.
    if (const int best = bestCell(session, row, tasks::answerCellCount, anyCell))
        optionClicked(session, best - 1);
    for (const int i : shownOptions(v)) {
        const auto n = static_cast<std::size_t>(i);
        if (session.task.Var_otv[n] != recorded(session, r))
            continue;
        if (v.Picture2[n].visible) {
            centreMarkerOnPicture(v.Picture4[0], v.Picture2[n]);
        } else {
            v.Opt[n].foreColor = red;
            v.Opt[n].caption = givenPrefix() + v.Opt[n].caption;
        }
    }
}

void markGivenPictureOption(SessionContext& session, std::size_t n, bool right) {
    view::MainWindowView& v = session.view;
    // A wrong given picture gets Picture4[n]; a right one gets Picture3[n] while n is within
    // Picture3.
    if (!right) {
        centreMarkerOnPicture(v.Picture4[n], v.Picture2[n]);
    } else if (n < v.Picture3.size()) {
        centreMarkerOnPicture(v.Picture3[n], v.Picture2[n]);
    } else {
        // Only six green markers exist: a right picture chosen beyond them
        // is told as a text option would be.
        v.Ch[n].foreColor = blue;
        v.Ch[n].caption = givenPrefix();
    }
}

void reviewMultipleChoice(SessionContext& session, const tasks::TaskRow& row, int r) {
    view::MainWindowView& v = session.view;
    for (const int i : shownOptions(v)) {
        // Every shown option with a weight above 0 is ticked and run through checkBoxClickAction,
        // so the right set appears as if chosen.
        if (weight(session, row, i + 1) > 0.0f) {
            v.Ch[static_cast<std::size_t>(i)].checked = true;
            checkBoxClickAction(session, i);
        }
    }
    // The recorded answer is split on ';' and each part trimmed of blanks, e.g. "a; b" gives "a"
    // and "b".
    QStringList given = recorded(session, r).split(u';');
    for (QString& part : given)
        part = text::trimBlanks(part);
    for (const int i : shownOptions(v)) {
        const auto n = static_cast<std::size_t>(i);
        if (!given.contains(session.task.Var_otv[n]))
            continue;
        const bool right = weight(session, row, i + 1) > 0.0f;
        if (v.Picture2[n].visible) {
            markGivenPictureOption(session, n, right);
        } else {
            // Given options that were ticked as right turn blue and the others red.
            v.Ch[n].foreColor = v.Ch[n].checked ? blue : red;
            v.Ch[n].caption = givenPrefix() + v.Ch[n].caption;
        }
    }
}

void markGivenOrder(SessionContext& session, int r) {
    view::MainWindowView& v = session.view;
    const QStringList given = recorded(session, r).split(u';');
    // Each given item's position is appended to the visible box whose screen text matches it. For
    // example, recorded "B;A" appends " (1:)" to B's box and " (2:)" to A's box; empty parts are
    // skipped.
    for (qsizetype m = 0; m < given.size(); ++m) {
        const QString part = text::trimBlanks(given[m]);
        if (part.isEmpty())
            continue;
        for (std::size_t n = 0; n < static_cast<std::size_t>(tasks::lastOrderingCell); ++n) {
            if (!v.Ch[n].visible || text::trimBlanks(session.task.Var_ekr[n]) != part)
                continue;
            v.Ch[n].caption += QStringLiteral(" (") + QString::number(m + 1) + QStringLiteral(":)");
            // Its picture moves further right to leave room for the number.
            if (v.Picture2[n].visible)
                v.Picture2[n].geometry.left =
                    v.Frame1.geometry.left + v.Opt[n].geometry.left + orderedPictureRightOfOption;
        }
    }
}

void reviewOrdering(SessionContext& session, const tasks::TaskRow& row, int r) {
    markGivenOrder(session, r);
    // Without a best ordering cell or an order code for it, only the given order is shown.
    const int best = bestCell(session, row, tasks::lastOrderingCell, anyCell);
    const std::optional<QString> code = tasks::orderCodeOf(row, best);
    if (best == 0 || !code)
        return;
    // The right order is numbered as if its items had been clicked in turn.
    for (const QChar digit : *code) {
        // Each digit is a 1-based option number, e.g. code "312" clicks box 3, then 1, then 2.
        // Non-digits, 0 and numbers above optionCount are skipped.
        const int index = digit.digitValue() - 1;
        if (index < 0 || index >= view::optionCount)
            continue;
        view::Control& box = session.view.Ch[static_cast<std::size_t>(index)];
        // The box is enabled for the click and left disabled afterwards.
        box.enabled = true;
        box.checked = true;
        checkBoxClickAction(session, index);
        box.enabled = false;
    }
    // constr_ovt ends as the full right order code.
    session.state.constr_ovt = *code;
}

} // namespace

void reviewFreeText(SessionContext& session, const tasks::TaskRow& row, int r) {
    const int best = bestCell(session, row, tasks::answerCellCount,
                              [&row](int n) { return !tasks::answerCell(row, n).isEmpty(); });
    if (best == 0)
        return;
    const QString& cell = tasks::answerCell(row, best);
    view::MainWindowView& v = session.view;
    v.Text1.caption = cell;
    // The recorded answer is appended in brackets only when one exists.
    if (!recorded(session, r).isEmpty())
        v.Text1.caption += QStringLiteral("   (Дан ответ: ") + recorded(session, r) + u')';
    // Only the best answer is selected, so typing replaces it.
    v.Text1SelStart = 0;
    v.Text1SelLength = static_cast<int>(cell.size());
}

void reviewOptions(SessionContext& session, const tasks::TaskRow& row, TaskType type, int r) {
    switch (type) {
    case TaskType::SingleChoice:
        reviewSingleChoice(session, row, r);
        break;
    case TaskType::MultipleChoice:
        reviewMultipleChoice(session, row, r);
        break;
    case TaskType::Ordering:
        reviewOrdering(session, row, r);
        break;
    default:
        break;
    }
}

void reviewPictureRegion(SessionContext& session, const tasks::TaskRow& row, TaskType type, int r) {
    view::MainWindowView& v = session.view;
    const int best = bestCell(session, row, tasks::answerCellCount, [&row](int n) {
        // Only cells that parse as a region count.
        return tasks::regionOf(tasks::answerCell(row, n)).has_value();
    });
    if (best != 0) {
        const tasks::Region region = *tasks::regionOf(tasks::answerCell(row, best));
        // Region corners are picture pixels, while Shape1 takes left, top, width and height in
        // twips. E.g. x1 10 and x2 30 at 15 twips per pixel give left 150 and width 300.
        v.Shape1.geometry = {pixelsToTwipsX(session, region.x1), pixelsToTwipsY(session, region.y1),
                             pixelsToTwipsX(session, region.x2 - region.x1),
                             pixelsToTwipsY(session, region.y2 - region.y1)};
        // For picture points Shape1 is positioned but stays hidden.
        v.Shape1.visible = type == TaskType::PictureClick;
    }
    if (type != TaskType::PictureClick)
        return;
    // The given click is stored as "x;y" and shown with marker Picture4[0].
    if (const auto point = pointOf(recorded(session, r).split(u';'), session.state.separator))
        centreOnPicturePixel(session, v.Picture4[0], *point);
}

void reviewPicturePoints(SessionContext& session, const tasks::TaskRow& row, int r) {
    view::MainWindowView& v = session.view;
    const QStringList given = recorded(session, r).split(u';');
    // At most optionCount given points are read. Each "x,y" part is kept blank-trimmed in Var_ekr
    // and, when it parses, placed on Picture4[n].
    for (qsizetype j = 0; j < given.size() && j < view::optionCount; ++j) {
        const auto n = static_cast<std::size_t>(j);
        session.task.Var_ekr[n] = text::trimBlanks(given[j]);
        if (const auto point =
                pointOf(session.task.Var_ekr[n].split(u','), session.state.separator))
            centreOnPicturePixel(session, v.Picture4[n], *point);
    }
    // The right points are set as if they had been clicked.
    auto& state = session.state;
    // i_pic counts the right points placed. Each region's centre, e.g. (10,20)-(30,60) giving
    // (20,40), goes onto the next Picture3 marker and into Koord, and OK is enabled once any point
    // exists.
    state.i_pic = 0;
    for (int n = 1; n <= lastPointRegion; ++n) {
        const auto region = tasks::regionOf(tasks::answerCell(row, n));
        if (!region)
            continue;
        const QPointF middle((region->x1 + region->x2) / 2.0, (region->y1 + region->y2) / 2.0);
        const auto j = static_cast<std::size_t>(state.i_pic);
        centreOnPicturePixel(session, v.Picture3[j], middle);
        session.task.Koord[0][j] = static_cast<float>(middle.x());
        session.task.Koord[1][j] = static_cast<float>(middle.y());
        ++state.i_pic;
        v.Command1.enabled = true;
    }
}

} // namespace kx::flow
