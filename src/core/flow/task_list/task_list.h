#pragma once
// Forming the list of tasks to ask when a test starts: Nom_vop(1..col_vop) in
// the order of presentation, Sum_bal the total of their maximum scores, and
// time lengthened for tasks carried over from the previous attempt.
//
// Tasks come from one range (shuffled whole, the list being the shortest
// beginning that reaches 99 % of the expected total, or a fixed count), or
// group by group from the list conditions Usl_vop, or from the record of the
// slide that started the test.
#include "core/flow/record/room.h"
#include "core/ports/dialogs.h"
#include "core/ports/random.h"
#include "core/testfile/test_model.h"

#include <QString>
#include <functional>

namespace kx::flow {

// Whether a file exists; illustrations are checked before the test starts.
using FileExists = std::function<bool(const QString& path)>;

enum class FormingOutcome {
    Formed,     // the list is ready; the test starts
    NotStarted, // the test cannot be formed; the cause has been shown
    EndProgram, // a missing illustration or slide record; the program ends
};

// Forms the list. Expects the start values already reset (resetAtStart) and
// the carried-over task texts, if any, in Protok_tab column 4 rows
// 1..col_npav. Writes Nom_vop, Vop_retest, col_vop_, Sum_bal, Sum_max and
// nom_slade_no in the run state, and col_vop, n_1_vop, n_l_vop, time and,
// for a slide start, test_name and Porog(3..5) in the model's header.
FormingOutcome formTaskList(testfile::TestModel& model, RunState& state, ports::Random& random,
                            ports::Dialogs& dialogs, const FileExists& fileExists);

} // namespace kx::flow
