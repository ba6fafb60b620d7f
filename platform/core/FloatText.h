#pragma once
// FloatText: a float as the shortest decimal that reads back as the same float, for
// messages that quote a number ("0.0001", "-2", not "0.000100" or "-2.000000").

#include <string>

namespace tarn {

std::string FloatText(float value);

}  // namespace tarn
