// Line 2 of a test file: the option flags and the slide-call block.
#include "core/testfile/field_numbers.h"
#include "core/testfile/slide_block.h"
#include "core/testfile/test_reader.h"

namespace kx::testfile {
namespace {

constexpr int optionsLine = 2;
constexpr int requiredOptionsFields = 5;

// A flag field counts only when the line reaches it and it holds exactly "1".
bool flagField(const QStringList& fields, int field) {
    return field < fields.size() && fields[field] == u"1";
}

} // namespace

std::optional<TestReadError> readOptions(const QStringList& fields, const TestReadInputs& inputs,
                                         TestModel& model) {
    if (fields.size() < requiredOptionsFields)
        return unreadable(optionsLine, QStringLiteral("the options line has %1 fields; at least "
                                                      "5 are needed")
                                           .arg(fields.size()));
    TestOptions& o = model.options;
    o.ViewCurrentRez = true;
    o.startSignal = flagField(fields, 5);
    o.Trenag = flagField(fields, 6);
    o.KorrectBals = flagField(fields, 8);
    o.Zapret = flagField(fields, 9);
    o.ppoint = fields[4];
    if (o.ppoint.isEmpty() && !inputs.startedFromSlide)
        return std::nullopt;
    // A test shown from slides must not take the whole screen.
    o.Zapret = false;
    // A slide start without a block ends the program in the opening.
    if (!o.ppoint.isEmpty() && !readSlideBlock(o.ppoint, model))
        return unreadable(optionsLine,
                          QStringLiteral("more than %1 slide records").arg(maxSlideRecords));
    return std::nullopt;
}

} // namespace kx::testfile
