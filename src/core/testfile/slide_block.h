#pragma once
// The slide-call block of the options line (ppoint): a common threshold in
// characters 1 to 3, then records of 55 characters, one per slide.
#include "core/testfile/test_model.h"

#include <QString>

namespace kx::testfile {

// cor: a text cleaned of blanks at both ends, every "@", carriage return and
// line feed (the text box of a free-text answer is cleaned the same way).
QString cor(const QString& stemp);

// Fills Slide_par and slideRecordCount from the block; false when the block
// holds more than maxSlideRecords records.
bool readSlideBlock(const QString& ppoint, TestModel& model);

} // namespace kx::testfile
