/*
 * score() picks one of these by the answer's variant alternative. Each rule reads weights with the
 * given separator and returns the raw Sum_otv.
 */
#pragma once
// One scoring rule per task type, before the zero-maximum clamp of score().
#include "core/scoring/answer.h"
#include "core/testfile/test_model.h"
#include "core/text/numbers.h"

namespace kx::scoring {

// A chosen cell below 1 means nothing was selected and scores 0; otherwise the score is that
// cell's weight, 0 if unreadable.
float scoreSingleChoice(const testfile::TaskRow& row, const SingleChoiceAnswer& answer,
                        text::DecimalSeparator separator);
float scoreMultipleChoice(const testfile::TaskRow& row, const MultipleChoiceAnswer& answer,
                          text::DecimalSeparator separator);
float scoreFreeText(const testfile::TaskRow& row, const FreeTextAnswer& answer,
                    text::DecimalSeparator separator);
float scoreOrdering(const testfile::TaskRow& row, const OrderingAnswer& answer,
                    text::DecimalSeparator separator);
float scorePicturePoints(const testfile::TaskRow& row, const PicturePointsAnswer& answer,
                         text::DecimalSeparator separator);
// When regions overlap, the last matching cell's weight wins.
float scorePictureClick(const testfile::TaskRow& row, const PictureClickAnswer& answer,
                        text::DecimalSeparator separator);

} // namespace kx::scoring
