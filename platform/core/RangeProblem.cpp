/*
 * Builds the message only for a value that fails its check; a good value gives an empty string.
 */
#include "platform/core/RangeProblem.h"

#include "platform/core/Article.h"
#include "platform/core/FloatText.h"

namespace tarn {

namespace {

std::string AtLeastZero(std::string_view what, const std::string& value) {
  return "expected " + WithArticle(what) + " of at least 0, got " + value;
}

}  // namespace

std::string BelowZeroProblem(std::string_view what, float value) {
  // Asked as value >= 0 and not as value < 0, because NaN fails both comparisons and so gets a
  // message.
  return value >= 0.0f ? std::string() : AtLeastZero(what, FloatText(value));
}

std::string BelowZeroProblem(std::string_view what, int value) {
  return value >= 0 ? std::string() : AtLeastZero(what, std::to_string(value));
}

std::string OutsideRangeProblem(std::string_view what, float value, float least, float most,
                                std::string_view unit) {
  // Both ends are allowed: with 0 to 180, 180 passes and 180.5 does not.
  if (value >= least && value <= most) return std::string();
  return "expected " + WithArticle(what) + " from " + FloatText(least) + " to " + FloatText(most) +
         " " + std::string(unit) + ", got " + FloatText(value);
}

}  // namespace tarn
