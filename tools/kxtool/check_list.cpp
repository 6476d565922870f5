// The slide records as written: fields that are not whole numbers, and
// slide numbers no presentation can start the test from. Whether a record's
// list can be formed is left to the program's own forming (check_start).
#include "check_parts.h"

#include "core/text/numbers.h"

namespace kx::kxtool {
namespace {

constexpr text::DecimalSeparator point{u'.', u','};
constexpr int firstUnusableSlide = 999; // asks for the slide table instead

} // namespace

void checkSlideRecords(CheckedTest& test) {
    const auto& par = test.model.Slide_par;
    static const char* const names[] = {"",           "slide number", "number of tasks",
                                        "first task", "last task",    "number handed back"};
    bool anyRecord = false;
    for (int j = 1; j <= test.model.slideRecordCount; ++j) {
        bool empty = true;
        for (int i = 1; i <= 6; ++i)
            empty = empty && par[i][j].isEmpty();
        if (empty)
            continue;
        anyRecord = true;
        for (int i = 1; i <= 5; ++i)
            if (!text::toInteger(par[i][j]))
                test.report(optionsLine, 0,
                            QStringLiteral("slide record %1: the %2 \"%3\" is not a whole number")
                                .arg(j)
                                .arg(QLatin1String(names[i]), par[i][j]));
        const auto slide = text::toInteger(par[1][j]);
        if (slide && (*slide < 1 || *slide >= firstUnusableSlide))
            test.report(optionsLine, 0,
                        QStringLiteral("slide record %1: slide number %2 can never start the test "
                                       "(1 to 998 can)")
                            .arg(j)
                            .arg(*slide));
    }
    if (anyRecord && !text::toSingle(par[0][0], point))
        test.report(
            optionsLine, 0,
            QStringLiteral("the slides' common threshold \"%1\" is not a number").arg(par[0][0]));
}

} // namespace kx::kxtool
