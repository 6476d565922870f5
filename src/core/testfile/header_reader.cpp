// Line 1 of a test file: titles, mark names, thresholds, range, time, the
// list conditions, refinement limits and the keyword switches of test_com.
#include "core/testfile/field_numbers.h"
#include "core/testfile/header_fields.h"
#include "core/testfile/list_conditions.h"
#include "core/testfile/test_reader.h"

namespace kx::testfile {
namespace {

namespace field = headerField;

constexpr int headerLine = 1;
// Fields 0 to 30 must exist, and readHeader checks this before any helper indexes fields.
constexpr int requiredHeaderFields = field::required;

// Field 12 gives Porog(5), 13 Porog(4), 14 Porog(3); an empty one gives 100.
std::optional<TestReadError> readThresholds(const QStringList& fields,
                                            text::DecimalSeparator separator, TestHeader& h) {
    // Marks run from 5 down to 3, and each reads field 17 minus the mark; mark 2 has no threshold.
    for (int mark = 5; mark >= 3; --mark) {
        const int field = field::threshold(mark);
        // Porog is indexed by the mark itself.
        float& threshold = h.Porog[mark];
        if (fields[field].isEmpty()) {
            threshold = 100;
            continue;
        }
        const std::optional<float> value = text::toSingle(fields[field], separator);
        // The first unreadable threshold stops the read, and thresholds already read stay in the
        // header.
        if (!value)
            return unreadable(headerLine, fieldName(field) + QStringLiteral(": not a number"));
        threshold = *value;
    }
    return std::nullopt;
}

// Shared by the range fields and the refinement count. An empty field gives emptyValue, and
// anything wholeNumber refuses becomes an unreadable error naming the field index.
std::optional<TestReadError> readWhole(const QString& field, int index, int emptyValue,
                                       text::DecimalSeparator separator, int& target) {
    if (field.isEmpty()) {
        target = emptyValue;
        return std::nullopt;
    }
    const std::optional<int> value = wholeNumber(field, separator);
    if (!value)
        return unreadable(headerLine, fieldName(index) + QStringLiteral(": not a whole number"));
    target = *value;
    return std::nullopt;
}

std::optional<TestReadError> readRangeAndTime(const QStringList& fields,
                                              text::DecimalSeparator separator, TestHeader& h) {
    if (auto error = readWhole(fields[field::firstTask], field::firstTask, 1, separator, h.n_1_vop))
        return error;
    if (auto error = readWhole(fields[field::lastTask], field::lastTask, 1, separator, h.n_l_vop))
        return error;
    if (auto error =
            readWhole(fields[field::tasksToAsk], field::tasksToAsk, 1, separator, h.col_vop))
        return error;
    h.nom_last_vop = h.n_l_vop;
    h.N_min = h.col_vop;
    // The time has no default for an empty field; whatever toSingle refuses ends the read with an
    // error.
    const std::optional<float> time = text::toSingle(fields[field::time], separator);
    if (!time)
        return unreadable(headerLine, fieldName(field::time) + QStringLiteral(": no time allowed"));
    h.time = h.time_ = *time;
    return std::nullopt;
}

// Refinement limits. An empty field means no refinement, as in a test
// written before these fields existed.
std::optional<TestReadError> readRefinement(const QStringList& fields, bool startedFromSlide,
                                            text::DecimalSeparator separator, TestHeader& h) {
    // Both limits are zeroed first, so every early return leaves refinement off.
    h.N_max = 0;
    h.N_pmin = 0;
    // With only 31 fields the optional ones are absent; a run started from a slide ignores them
    // even when they are present.
    if (fields.size() <= requiredHeaderFields || startedFromSlide)
        return std::nullopt;
    // readHeader has already refused exactly 32 fields, so fields 31 and 32 are both present here.
    if (auto error = readWhole(fields[field::refinementTasks], field::refinementTasks, 0, separator,
                               h.N_max))
        return error;
    // An empty margin keeps N_pmin at 0, while N_max stays as read.
    if (fields[field::refinementMargin].isEmpty())
        return std::nullopt;
    const std::optional<float> margin = text::toSingle(fields[field::refinementMargin], separator);
    if (!margin)
        return unreadable(headerLine,
                          fieldName(field::refinementMargin) + QStringLiteral(": not a number"));
    h.N_pmin = *margin;
    return std::nullopt;
}

void readKeywordSwitches(bool startedFromSlide, TestHeader& h) {
    // All three switches start off, and a run started from a slide keeps them off.
    h.ReTest = h.Protokol = h.p_print = false;
    if (startedFromSlide)
        return;
    auto contains = [&h](const char16_t* text) {
        // Phrases are searched anywhere in test_com, ignoring case.
        return h.test_com.contains(QStringView(text), Qt::CaseInsensitive);
    };
    h.ReTest = contains(u"дополнительные условия формирования списка заданий");
    // Either of the two phrases turns Protokol on.
    h.Protokol = contains(u"протокола тест") || contains(u"протокол тест");
    // Printing also needs Protokol, so the print phrase alone does nothing.
    h.p_print = h.Protokol && contains(u"печать протокола");
}

} // namespace

std::optional<TestReadError> readHeader(const QStringList& fields, const TestReadInputs& inputs,
                                        TestModel& model) {
    // The size checks come first because every helper below indexes fields 0 to 30 directly.
    if (fields.size() < requiredHeaderFields)
        return unreadable(headerLine, QStringLiteral("the header has %1 fields; at least 31 are "
                                                     "needed")
                                          .arg(fields.size()));
    // Field 31 is only ever read together with field 32.
    if (fields.size() == requiredHeaderFields + 1 && !inputs.startedFromSlide)
        return unreadable(headerLine, QStringLiteral("the header has field 31 without field 32"));
    TestHeader& h = model.header;
    h.test_name = fields[field::title];
    h.test_com = fields[field::comment];
    // Indexed by mark so that markName(mark) and the target line up; slots 0 and 1 are unused.
    QString* names[] = {nullptr, nullptr, &h.txt_2, &h.txt_3, &h.txt_4, &h.txt_5};
    QString* comments[] = {nullptr, nullptr, &h.com_2, &h.com_3, &h.com_4, &h.com_5};
    for (int mark = 2; mark <= 5; ++mark) {
        *names[mark] = fields[field::markName(mark)];
        *comments[mark] = fields[field::markComment(mark)];
    }
    h.test_aut = fields[field::author];
    if (auto error = readThresholds(fields, inputs.separator, h))
        return error;
    if (auto error = readRangeAndTime(fields, inputs.separator, h))
        return error;
    // Conditions 1 to 12 are copied as text from fields 19 to 30, and readListConditions parses
    // them below.
    for (int k = 1; k <= field::conditionCount; ++k)
        h.Dop_usl[k] = fields[field::condition(k)];
    if (auto error = readRefinement(fields, inputs.startedFromSlide, inputs.separator, h))
        return error;
    readKeywordSwitches(inputs.startedFromSlide, h);
    // Runs last, on Dop_usl as filled above; any detail it returns becomes a header error.
    if (auto detail = readListConditions(h.Dop_usl, inputs.separator, model.Usl_vop))
        return unreadable(headerLine, *detail);
    return std::nullopt;
}

} // namespace kx::testfile
