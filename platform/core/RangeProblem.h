#pragma once
// RangeProblem: the text of an authored value below its field's least one, worded the same
// for every kind ("expected a radius of at least 0, got -1").

#include <string>
#include <string_view>

namespace tarn {

/// The problem of `value` when it is below 0 (or not a number), else empty; `what` names
/// the value without its article ("radius", "angular drag").
std::string BelowZeroProblem(std::string_view what, float value);
std::string BelowZeroProblem(std::string_view what, int value);

}  // namespace tarn
