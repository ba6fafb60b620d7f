#pragma once
// RangeProblem: the text of an authored value outside its field's range, worded the same
// for every kind ("expected a radius of at least 0, got -1").

#include <string>
#include <string_view>

namespace tarn {

/// The problem of `value` when it is below 0 (or not a number), else empty; `what` names
/// the value without its article ("radius", "angular drag").
std::string BelowZeroProblem(std::string_view what, float value);
std::string BelowZeroProblem(std::string_view what, int value);
/// The problem of `value` when it is outside [least, most] (or not a number), else empty:
/// "expected a spread from 0 to 180 degrees, got 400"; `unit` is plural, or empty for a
/// plain number.
std::string OutsideRangeProblem(std::string_view what, float value, float least, float most,
                                std::string_view unit);
/// The problem of `value` when it is not above 0 or is above `most` (or not a number), else
/// empty: "expected a font size above 0 and at most 1000 reference pixels, got 0".
std::string AboveZeroUpToProblem(std::string_view what, float value, float most,
                                 std::string_view unit);
/// The problem of `value` when it is above `most` (or not a number), else empty:
/// "expected a scale factor of at most 1000, got 1e+36".
std::string AboveMostProblem(std::string_view what, float value, float most);

}  // namespace tarn
