#pragma once
// The run state: every member of a test being opened or run, apart from the
// test model itself (header values, options, Tab_vop and the condition and
// slide tables live in testfile::TestModel). Plain data with no logic: the
// session reads and writes the members directly, and no widget keeps a copy.
//
// Flags that are only ever tested for "on" are bool; values that rules compare
// with numbers (end_test, povtor, nt, ...) are int. Decimals the program keeps
// in single precision are float.
#include "core/text/language.h"
#include "core/text/numbers.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace kx::testfile {
struct TestModel;
}

namespace kx::flow {

// Positions and task rows run from 1 to 10000; index 0 is kept so that the
// numbers used by the rules index the arrays directly.
inline constexpr int maxPositions = 10000;
// Carried-over tasks read back from an earlier protocol: rows 1 to 1100.
inline constexpr int maxCarriedOver = 1100;
inline constexpr int protocolColumns = 6;

struct RunState {
    // --- Files and opening ---------------------------------------------
    bool data_open = false; // a test is open and running; OK scores answers
    bool com_line = false;  // the next opening takes the command-line name
    QString FileName;       // full path of the test being opened or run
    QString FileName_;      // the test opened last
    bool re_start = false;  // the same test again: task lines are not re-read
    QString FileName_1;     // copy of the name, written once per opening
    QString FilenamePath;   // folder of the test, with the final separator
    QString FileName_sts;   // the answer statistics file of the test
    QString str_2;          // working copy of the test in the temporary folder
    QString str_1, str_3;   // deciphered header and options lines, for reference
    int nom_slade = 0;      // slide that started the test; 0 = ordinary start
    int nom_slade_no = 0;   // number handed back to the presentation at the end
    bool sts_wr = false;    // answer statistics of this test already written
    int col_vop_ = 0;       // number of tasks of a slide start
    QString EX_ver;         // extension of the protocol workbook
    QString Protok;         // the person's name given at identification
    int P_num = 0;          // next protocol row to be written

    // --- Progress of the run -------------------------------------------
    int nt = 0;                   // position shown; 0 = the test has not started
    bool Dan_otv = false;         // the current task has been answered and scored
    int end_test = 0;             // 0 running, 1 must end, 2 to 5 the mark decided
    int end_test1 = 0;            // the mark shown by the count-up
    float x_lab = 0;              // count-up value; 0 = no count-up running
    int povtor = 0;               // 0 main pass, 1 repeat accepted, 2 repeat pass
    bool Utoch = false;           // refinement tasks are being asked
    float sigma = 0;              // spread of the result for the refinement decision
    int col_npav = 0;             // rows in Nom_npav; at start, carried-over tasks read
    bool AnsSoot = false;         // matching answer given / every position answered
    bool AnsSootPageDown = false; // matching window left towards the next task
    bool Soot_OK = false;         // the clock runs the OK action on its next tick

    // --- Scores --------------------------------------------------------
    float Sum_bal = 0; // total of the maximum scores of the listed tasks
    float Sum_ok = 0;  // points gained
    float Sum_no = 0;  // points lost
    float Sum_otv = 0; // score of the answer being scored
    float Max_otv = 0; // maximum score of the task shown
    float Sum_max = 0; // working total of the list forming
    float X = 0;       // working value of the reading and the forming

    // --- Current task --------------------------------------------------
    QString Typ_vop;    // type letter of the task shown
    int col_Q = 0;      // number of options of the task shown
    int ch_nomer = 0;   // ordering items numbered so far
    int i_pic = 0;      // points set on a picture-points task
    QString constr_ovt; // answer text being built (order, matching pairs)
    QString sSoot1, sSoot2, sSoot3, sSoot4, sSoot5; // matching task data for its window

    // --- Start-up, environment and time keeping ------------------------
    text::DecimalSeparator separator;                  // Tochka and neTochka
    text::Language language = text::Language::Russian; // of the program's own texts
    bool ZapUnload = false;                            // closing refused once under Zapret
    float time1 = 0;                                   // time saved before a pause
    QString Myt1;                                      // moment the pause began, as date-time text
    std::int32_t Myt2 = 0;                             // length of the pause in seconds
    QString Rez_test;        // last result record written since program start
    QString temp_p, temp_pp; // texts for the congratulation and feedback windows

    // --- Per-position and per-row arrays -------------------------------
    std::vector<int> Nom_vop = std::vector<int>(maxPositions + 1);     // position -> row
    std::vector<bool> Otv_flag = std::vector<bool>(maxPositions + 1);  // position answered
    std::vector<int> Col_otv = std::vector<int>(maxPositions + 1);     // row: answers given
    std::vector<float> Dol_otv = std::vector<float>(maxPositions + 1); // row: last share
    // Protok_tab[column][row], columns 0 to 5, rows 0 to 10000.
    std::array<std::vector<QString>, protocolColumns> Protok_tab = emptyProtocol();
    std::vector<int> Nom_npav = std::vector<int>(maxPositions + 1);     // rows not fully right
    std::vector<int> Vop_retest = std::vector<int>(maxCarriedOver + 1); // carried-over rows

    static std::array<std::vector<QString>, protocolColumns> emptyProtocol();
};

// Values set by start-up (the rest of a fresh RunState is 0 or empty).
void setProgramStart(RunState& state, text::DecimalSeparator separator, text::Language language,
                     bool com_line, int nom_slade);

// The opening, once the file name is known: the command-line flag and the
// print switch of the previous test no longer apply.
void clearAtOpeningStart(RunState& state, testfile::TestModel& model);

// The opening of an existing file: the protocol rows, the statistics flag
// and the answered marks of the previous test are dropped.
void clearForNewFile(RunState& state);

// Per-row answer counts, cleared for rows 0 to nom_last_vop once the tasks
// are in memory.
void clearAnswerCounts(RunState& state, int nom_last_vop);

// The end of a successful opening: the test is open and not yet started.
void markOpened(RunState& state);

// The first clock tick of a test, before the carried-over tasks are read back
// and the task list is formed: scores and pass counters start afresh.
void resetAtStart(RunState& state);

// The end of a test: back to idle.
void markClosed(RunState& state);

} // namespace kx::flow
