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
/// "expected a spread from 0 to 180 degrees, got 400"; `unit` is plural.
std::string OutsideRangeProblem(std::string_view what, float value, float least, float most,
                                std::string_view unit);

}  // namespace tarn
