#pragma once
// FloatText: a float as the shortest decimal that reads back as the same float, for
// messages that quote a number ("0.0001", "-2", not "0.000100" or "-2.000000"), and as
// the JSON number that decimal stands for, for everything written as JSON (the trace,
// stored data, encoded fields): 0.3f is written 0.3, not 0.30000001192092896.

#include <string>

namespace tarn {

std::string FloatText(float value);

/// The smallest size of a number that rounds to infinity as a float: the largest float
/// plus half a step. Below it a number fits a float; the largest float's shortest
/// decimal (3.4028235e38) is above the float itself but still below this.
inline constexpr double kFloatOverflow = 0x1.ffffffp+127;

/// The double nearest the shortest decimal of `value`; narrowed back to a float it is
/// `value` again. Non-finite values are returned as they are.
double FloatJson(float value);

}  // namespace tarn
