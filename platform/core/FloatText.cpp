#include "platform/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <system_error>

namespace tarn {

std::string FloatText(float value) {
  // Plain digits read best ("0.0001", not "1e-04"); only numbers too long for them
  // (beyond the buffer) take an exponent.
  char text[24];
  const auto plain =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
  if (plain.ec == std::errc()) return std::string(text, plain.ptr);
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, written.ptr);
}

double FloatJson(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  double shortest = 0;
  const auto read = std::from_chars(std::begin(text), written.ptr, shortest);
  // Rounding the decimal to a double first could in principle land it on the other
  // side of a float midpoint; the exact widening always reads back.
  if (written.ec == std::errc() && read.ec == std::errc() && static_cast<float>(shortest) == value)
    return shortest;
  return static_cast<double>(value);
}

}  // namespace tarn
