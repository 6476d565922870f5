// Picture points and the region test of a picture click.
#include "core/flow/answering/scoring_record.h"
#include "core/flow/answering/scoring_types.h"
#include "core/scoring/mistake_rule.h"
#include "core/tasks/region.h"
#include "core/tasks/task_row.h"
#include "core/text/numbers.h"

namespace kx::flow {
namespace {

// One point per green marker; Koord rows 0 and 1 hold each point's x and y.
constexpr int pointCount = view::greenMarkerCount;
// Answer cells 1 to 6 of the task row are read as regions.
constexpr int pointRegionCells = 6;

bool pointShown(const SessionContext& session, int j) {
    return session.view.Picture3[static_cast<std::size_t>(j)].visible;
}

// Koord row 2 marks stray points, row 3 missed regions; both start as all
// stray and all missed.
void markPointsAndRegions(SessionContext& session, int t) {
    auto& Koord = session.task.Koord;
    for (int j = 0; j < pointCount; ++j)
        Koord[2][j] = Koord[3][j] = 1;
    const auto& row = session.model.Tab_vop[static_cast<std::size_t>(t)];
    for (int i = 0; i < pointRegionCells; ++i) {
        // A cell that is not four whole numbers is no region rather than a
        // failure: a faulty cell must not keep the answer from being booked.
        const std::optional<tasks::Region> region = tasks::regionOf(tasks::answerCell(row, i + 1));
        if (!region) {
            Koord[3][i] = 0;
            continue;
        }
        for (int j = 0; j < pointCount; ++j) {
            // A point is cleared as stray once it lies in any region, and a region is cleared as
            // missed once any shown point lies in it; hidden points are cleared outright.
            if (!pointShown(session, j)) {
                Koord[2][j] = 0;
            } else if (region->contains(Koord[0][j], Koord[1][j])) {
                Koord[2][j] = 0;
                Koord[3][i] = 0;
            }
        }
    }
}

QString wholePixels(float value) {
    return QString::number(static_cast<int>(text::roundHalfEven(value)));
}

void keepPointsAnswer(SessionContext& session, int t) {
    const auto& Koord = session.task.Koord;
    QString answerText = QStringLiteral("Указаны точки с координатами:");
    // Starts from the answer already recorded for row t and appends to it; it is written back only
    // while answers are recorded.
    QString record = recordedAnswer(session, t);
    bool first = true;
    for (int j = 0; j < pointCount; ++j) {
        if (!pointShown(session, j))
            continue;
        // Coordinates are rounded half to even to whole pixels: 12.5 becomes 12.
        const QString point = wholePixels(Koord[0][j]) + u',' + wholePixels(Koord[1][j]);
        answerText += (first ? QStringLiteral(" ") : QStringLiteral("; ")) + point;
        first = false;
        appendJoined(record, point, QStringLiteral("; "));
    }
    setProtocolAnswer(session, answerText);
    if (recordsAnswers(session))
        recordedAnswer(session, t) = record;
}

} // namespace

void scorePicturePoints(SessionContext& session, int t) {
    markPointsAndRegions(session, t);
    // Mistakes are stray points plus missed regions: three shown points, one outside every region,
    // and one region holding none give 2.
    float mistakes = 0;
    for (int j = 0; j < pointCount; ++j)
        mistakes += session.task.Koord[2][j] + session.task.Koord[3][j];
    keepPointsAnswer(session, t);
    session.state.Sum_otv =
        scoring::scoreByMistakes(session.state.Max_otv, static_cast<int>(mistakes));
}

float pictureClickScore(const testfile::TaskRow& row, int x, int y,
                        text::DecimalSeparator separator) {
    float score = 0;
    // With overlapping regions in cells 2 and 5 that both hold the click, cell 5's weight is the
    // score.
    for (int n = 1; n <= tasks::answerCellCount; ++n) {
        const std::optional<tasks::Region> region = tasks::regionOf(tasks::answerCell(row, n));
        if (region && region->contains(x, y))
            score = tasks::weightOf(row, n, separator).value_or(0.0f);
    }
    return score;
}

} // namespace kx::flow
