#pragma once
// The in-memory test: header values, options, the task table Tab_vop, the
// thresholds Porog, the list conditions Dop_usl/Usl_vop and the slide records
// Slide_par. Filled by the test file reader; written back by the test writer.
#include "core/tasks/task_row.h"
#include "core/testfile/task_table.h"

#include <QString>
#include <array>
#include <vector>

namespace kx::testfile {

inline constexpr int maxTaskRows = 10000;
inline constexpr int maxConditionRows = 250;
inline constexpr int maxSlideRecords = 100;

// The cells of a task row and what each one means: core/tasks.
using tasks::taskColumns;
using tasks::TaskRow;

struct TestHeader {
    QString test_name, test_com;
    QString txt_5, com_5, txt_4, com_4, txt_3, com_3, txt_2, com_2;
    QString test_aut; // after reading: the author line transform applied
    // Porog[3..5]: least percentage for marks 3 to 5; [0..2]: grading's working values.
    std::array<float, 6> Porog{0, 0, 0, 100, 100, 100};
    int n_1_vop = 1;
    int n_l_vop = 1;
    int nom_last_vop = 1;
    int vop_vsego = 1;
    int col_vop = 1;
    int N_min = 1;
    float time = 0;
    float time_ = 0;
    std::array<QString, 13> Dop_usl; // [1..12]: header fields 19 to 30
    int N_max = 0;
    float N_pmin = 0;
    bool ReTest = false;
    bool Protokol = false;
    bool p_print = false;
};

struct TestOptions {
    bool ViewCurrentRez = true;
    bool startSignal = false; // options field 5
    bool Trenag = false;
    bool KorrectBals = false;
    bool Zapret = false;
    QString ppoint; // slide-call block, options field 4
};

struct TestModel {
    TestHeader header;
    TestOptions options;
    // Row 0 stays empty; rows 1..n are the file's task lines in order.
    TaskTable Tab_vop;
    // Usl_vop[k][r]: k = 0 first task, 1 last task, 2 count of condition r (1..250).
    std::array<std::array<int, maxConditionRows + 1>, 3> Usl_vop{};
    // Slide_par[i][j]: (0,0) common threshold; (1..6, j) fields of record j.
    std::array<std::array<QString, maxSlideRecords + 1>, 8> Slide_par;
    int slideRecordCount = 0;

    int taskCount() const { return static_cast<int>(Tab_vop.size()) - 1; }
};

} // namespace kx::testfile
