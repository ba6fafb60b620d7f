#include "platform/core/FloatText.h"

#include <charconv>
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

}  // namespace tarn
