#include "platform/core/Codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tarn::test {

enum class CodecMode { Walk = 0, Swim = 2 };
TARN_ENUM(CodecMode, {"Walk", CodecMode::Walk}, {"Swim", CodecMode::Swim});

namespace {

// Records the problems a codec reports, each as "PATH: message".
class RecordingContext final : public DecodeContext {
 public:
  std::vector<std::string> problems;

  void Problem(std::string message) override { problems.push_back(Path() + ": " + message); }
  void Reference(std::string, const Kind&, std::function<void(Object*)>) override {}
  const Kind* ReferencedKind(std::string_view) override { return nullptr; }
};

template <class T>
std::vector<std::string> ProblemsDecoding(const std::string& text) {
  RecordingContext ctx;
  T value{};
  Codec<T>::Decode(Json::parse(text), value, ctx);
  return ctx.problems;
}

struct RangeCase {
  const char* type;
  std::string json;
  std::vector<std::string> (*decode)(const std::string&);
  std::string problem;  // "PATH: message"
};

TEST(CodecTest, NumbersOutOfRangeAreRefusedWhereverTheyEnter) {
  const RangeCase cases[] = {
      {"int", "18446744073709551615", &ProblemsDecoding<int>,
       ": number 18446744073709551615 is out of the range of an int"},
      {"int", "9223372036854775808", &ProblemsDecoding<int>,
       ": number 9223372036854775808 is out of the range of an int"},
      {"int", "2147483648", &ProblemsDecoding<int>,
       ": number 2147483648 is out of the range of an int"},
      {"int", "-2147483649", &ProblemsDecoding<int>,
       ": number -2147483649 is out of the range of an int"},
      {"int", "1e10", &ProblemsDecoding<int>,
       ": number 10000000000.0 is out of the range of an int"},
      {"int", "2.5", &ProblemsDecoding<int>, ": expected a whole number, got 2.5"},
      {"float", "1e39", &ProblemsDecoding<float>, ": number 1e+39 does not fit a float"},
      {"Vector2", "[1e39, 0]", &ProblemsDecoding<Vector2>, "/0: number 1e+39 does not fit a float"},
      {"Vector3", "[0, -1e300, 0]", &ProblemsDecoding<Vector3>,
       "/1: number -1e+300 does not fit a float"},
      {"Quaternion", "[0, 0, 1e39]", &ProblemsDecoding<Quaternion>,
       "/2: number 1e+39 does not fit a float"},
      {"Quaternion", "[0, 0, 0, 1e300]", &ProblemsDecoding<Quaternion>,
       "/3: number 1e+300 does not fit a float"},
      {"Color", "[1, 1, 1, 1e39]", &ProblemsDecoding<Color>,
       "/3: number 1e+39 does not fit a float"},
      {"Rect", "[0, 0, 1e300, 1]", &ProblemsDecoding<Rect>,
       "/2: number 1e+300 does not fit a float"},
      // Cut to the enumeration's 32 bits these would read as Walk and Swim.
      {"enumeration", "4294967296", &ProblemsDecoding<CodecMode>,
       ": 4294967296 is not a member of CodecMode (members: Walk, Swim)"},
      {"enumeration", "4294967298", &ProblemsDecoding<CodecMode>,
       ": 4294967298 is not a member of CodecMode (members: Walk, Swim)"},
      {"enumeration", "18446744073709551615", &ProblemsDecoding<CodecMode>,
       ": 18446744073709551615 is not a member of CodecMode (members: Walk, Swim)"},
      {"LayerMask", "[1, 18446744073709551615]", &ProblemsDecoding<LayerMask>,
       "/1: expected a layer number from 0 to 31, got a number (18446744073709551615)"},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.json);
    const auto problems = c.decode(c.json);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), c.problem);
  }
}

TEST(CodecTest, NumbersAtTheEdgesOfTheirRangeAreKept) {
  RecordingContext ctx;
  int i = 0;
  Codec<int>::Decode(Json::parse("-2147483648"), i, ctx);
  EXPECT_EQ(i, -2147483648);
  Codec<int>::Decode(Json::parse("2147483647.0"), i, ctx);
  EXPECT_EQ(i, 2147483647);
  float f = 0;
  Codec<float>::Decode(Json::parse("3.4e38"), f, ctx);
  EXPECT_FLOAT_EQ(f, 3.4e38f);
  CodecMode mode = CodecMode::Walk;
  Codec<CodecMode>::Decode(Json::parse("2"), mode, ctx);
  EXPECT_EQ(mode, CodecMode::Swim);
  // The length of a quaternion of huge components overflows a float but not its rotation.
  Quaternion q;
  Codec<Quaternion>::Decode(Json::parse("[3e38, 3e38, 3e38, 3e38]"), q, ctx);
  EXPECT_FLOAT_EQ(q.x, 0.5f);
  EXPECT_FLOAT_EQ(q.w, 0.5f);
  EXPECT_TRUE(ctx.problems.empty()) << ctx.problems.front();
}

}  // namespace
}  // namespace tarn::test
