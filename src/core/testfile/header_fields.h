#pragma once
// Where each value sits in line 1 of a test file: read by the test reader,
// written by the teacher's tool.
#include "core/testfile/test_model.h"

#include <QStringView>

namespace kx::testfile::headerField {

inline constexpr int title = 0;
inline constexpr int comment = 1; // test_com, with the keyword switches
// Mark m (5 to 2): its name, then its comment.
constexpr int markName(int mark) {
    return 2 * (5 - mark) + 2;
}
constexpr int markComment(int mark) {
    return markName(mark) + 1;
}
inline constexpr int author = 10;
// Porog(5), Porog(4), Porog(3): fields 12, 13, 14.
constexpr int threshold(int mark) {
    return 17 - mark;
}
inline constexpr int firstTask = 15;
inline constexpr int lastTask = 16;
inline constexpr int tasksToAsk = 17;
inline constexpr int time = 18;
// Dop_usl(k), k = 1 to 12.
constexpr int condition(int k) {
    return 18 + k;
}
inline constexpr int conditionCount = 12;
inline constexpr int required = 31; // fields 0 to 30
inline constexpr int refinementTasks = 31;
inline constexpr int refinementMargin = 32;
inline constexpr int withRefinement = 33;

} // namespace kx::testfile::headerField

namespace kx::testfile {

// The name of mark 5 that makes a test give the percentage instead of a mark.
inline constexpr QStringView percentageTestMark = u"test100%";

inline bool isPercentageTest(const TestHeader& header) {
    return header.txt_5 == percentageTestMark;
}

} // namespace kx::testfile
