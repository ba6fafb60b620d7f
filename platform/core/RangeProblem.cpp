/*
 * Builds the message for a number outside its range, or an empty string when the number is
 * accepted. Each check tests for the accepted case, so a NaN, which fails every comparison, falls
 * through to the message.
 */
#include "platform/core/RangeProblem.h"

#include "platform/core/Article.h"
#include "platform/core/FloatText.h"

namespace tarn {

namespace {

std::string AtLeastZero(std::string_view what, const std::string& value) {
  return "expected " + WithArticle(what) + " of at least 0, got " + value;
}

// Brings its own leading space, so an empty unit gives "to 180, got 400" with no gap before the
// comma.
std::string UnitAfter(std::string_view unit) {
  return unit.empty() ? std::string() : " " + std::string(unit);
}

}  // namespace

// Negative zero and positive infinity both pass, since each compares as at least 0.
std::string BelowZeroProblem(std::string_view what, float value) {
  return value >= 0.0f ? std::string() : AtLeastZero(what, FloatText(value));
}

std::string BelowZeroProblem(std::string_view what, int value) {
  return value >= 0 ? std::string() : AtLeastZero(what, std::to_string(value));
}

std::string OutsideRangeProblem(std::string_view what, float value, float least, float most,
                                std::string_view unit) {
  if (value >= least && value <= most) return std::string();
  return "expected " + WithArticle(what) + " from " + FloatText(least) + " to " + FloatText(most) +
         UnitAfter(unit) + ", got " + FloatText(value);
}

std::string AboveZeroUpToProblem(std::string_view what, float value, float most,
                                 std::string_view unit) {
  // 0 itself is refused, while a value equal to `most` is accepted.
  if (value > 0.0f && value <= most) return std::string();
  return "expected " + WithArticle(what) + " above 0 and at most " + FloatText(most) +
         UnitAfter(unit) + ", got " + FloatText(value);
}

std::string AboveMostProblem(std::string_view what, float value, float most) {
  // No lower bound applies here, so -5 passes.
  if (value <= most) return std::string();
  return "expected " + WithArticle(what) + " of at most " + FloatText(most) + ", got " +
         FloatText(value);
}

}  // namespace tarn
