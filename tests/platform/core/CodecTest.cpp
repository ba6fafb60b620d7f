#include "platform/core/Codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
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

  void Report(std::string message) override { problems.push_back(Path() + ": " + message); }
  void Reference(std::string, const Kind&, std::function<void(Object*)>) override {}
  const Kind* ReferencedKind(std::string_view) override { return nullptr; }
};

// T cannot be deduced from the text, so callers name it. The decoded value is thrown away and the
// messages alone come back.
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
  // A plain function pointer, since each instance of ProblemsDecoding has the same signature; one
  // table can then mix types.
  std::vector<std::string> (*decode)(const std::string&);
  std::string problem;  // "PATH: message"
};

TEST(CodecTest, NumbersOutOfRangeAreRefusedWhereverTheyEnter) {
  // Cut to 32 bits, 18446744073709551615 would become the int -1 and 9223372036854775808 would
  // become 0, so the range check has to come before the narrowing. The path names the failing
  // element, as in "/2" for the third one, and is empty for a lone number, which is why those
  // messages start with the colon.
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
      // Half a step above the largest float rounds to infinity.
      {"float", "3.4028235677973366e38", &ProblemsDecoding<float>,
       ": number 3.4028235677973366e+38 does not fit a float"},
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
    // Ends the test here when nothing was reported, because front() needs an element.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), c.problem);
  }
}

// Every component of a colour outside 0 to 1 is named at its own index, and the colour
// keeps its old value; the ends of the range are kept.
TEST(CodecTest, ColourComponentsOutsideZeroToOneAreProblems) {
  RecordingContext ctx;
  Color c = Color::White();
  Codec<Color>::Decode(Json::parse("[2, -1, 0, 5]"), c, ctx);
  EXPECT_EQ(ctx.problems,
            (std::vector<std::string>{"/0: expected a colour component from 0 to 1, got 2",
                                      "/1: expected a colour component from 0 to 1, got -1",
                                      "/3: expected a colour component from 0 to 1, got 5"}));
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 1.0f);

  // An element that is no number does not hide its siblings' problems.
  ctx.problems.clear();
  Codec<Color>::Decode(Json::parse(R"([2, -1, "x"])"), c, ctx);
  EXPECT_EQ(ctx.problems,
            (std::vector<std::string>{
                "/2: expected [r, g, b] or [r, g, b, a]: element 2 is a string (\"x\")",
                "/0: expected a colour component from 0 to 1, got 2",
                "/1: expected a colour component from 0 to 1, got -1"}));
  EXPECT_EQ(c.r, 1.0f);

  ctx.problems.clear();
  Codec<Color>::Decode(Json::parse("[0, 1, 0.5]"), c, ctx);
  EXPECT_TRUE(ctx.problems.empty());
  EXPECT_EQ(c.r, 0.0f);
  EXPECT_EQ(c.g, 1.0f);
  EXPECT_EQ(c.a, 1.0f);
}

// A value type is read element by element: each bad element is its own problem, at its
// own path, and the value keeps what it held.
TEST(CodecTest, EveryBadElementOfAValueTypeIsReportedAtItsOwnPath) {
  RecordingContext ctx;
  Vector3 v{1, 2, 3};
  Codec<Vector3>::Decode(Json::parse(R"([1e39, "a", null])"), v, ctx);
  EXPECT_EQ(ctx.problems,
            (std::vector<std::string>{"/0: number 1e+39 does not fit a float",
                                      "/1: expected [x, y, z]: element 1 is a string (\"a\")",
                                      "/2: expected [x, y, z]: element 2 is null"}));
  EXPECT_EQ(v, (Vector3{1, 2, 3}));

  ctx.problems.clear();
  Quaternion q;
  Codec<Quaternion>::Decode(Json::parse("[0, true, 0, 1e300]"), q, ctx);
  ASSERT_EQ(ctx.problems.size(), 2u);
  EXPECT_TRUE(ctx.problems[0].starts_with("/1: expected Euler degrees")) << ctx.problems[0];
  EXPECT_EQ(ctx.problems[1], "/3: number 1e+300 does not fit a float");
}

// An enumeration's number is read as an int is, so 2.0 is 2; anything else that is no
// member says what a member may be written as.
TEST(CodecTest, EnumerationsTakeANameOrAWholeNumber) {
  const struct {
    const char* json;
    CodecMode read;
    const char* problem;  // "PATH: message", or empty when read
  } cases[] = {
      {R"("Swim")", CodecMode::Swim, ""},
      {"2", CodecMode::Swim, ""},
      {"2.0", CodecMode::Swim, ""},
      {"-0.0", CodecMode::Walk, ""},
      {"1.0", CodecMode::Walk, ": 1.0 is not a member of CodecMode (members: Walk, Swim)"},
      {"2.5", CodecMode::Walk, ": 2.5 is not a member of CodecMode (members: Walk, Swim)"},
      {"1e300", CodecMode::Walk, ": 1e+300 is not a member of CodecMode (members: Walk, Swim)"},
      {R"("Fly\u0000")", CodecMode::Walk,
       R"(: unknown member "Fly\u0000" of CodecMode (members: Walk, Swim))"},
      {"true", CodecMode::Walk,
       ": expected a member name or number of CodecMode, got a bool (true)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    RecordingContext ctx;
    // Starts as a value no case reads, to show whether it was written.
    CodecMode mode = static_cast<CodecMode>(7);
    Codec<CodecMode>::Decode(Json::parse(c.json), mode, ctx);
    if (*c.problem == '\0') {
      EXPECT_TRUE(ctx.problems.empty()) << ctx.problems.front();
      EXPECT_EQ(mode, c.read);
    } else {
      EXPECT_EQ(ctx.problems, std::vector<std::string>{c.problem});
      EXPECT_EQ(mode, static_cast<CodecMode>(7));
    }
  }
}

// A mask and its layers are whole numbers as an int is, so 5.0 is 5.
TEST(CodecTest, LayerMasksTakeWholeNumbers) {
  const struct {
    const char* json;
    uint32_t read;
    const char* problem;  // "PATH: message", or empty when read
  } cases[] = {
      {"5", 5, ""},
      {"5.0", 5, ""},
      {"4294967295.0", 0xFFFFFFFFu, ""},
      {"[5.0, 1e0]", 0x22, ""},
      {"4294967296.0", 7, ": a layer mask has 32 bits, got 4294967296.0"},
      {"18446744073709551615", 7, ": a layer mask has 32 bits, got 18446744073709551615"},
      {"5.5", 7, ": expected a layer mask number or a list of layer numbers, got a number (5.5)"},
      {"[1, 2.5]", 2, "/1: expected a layer number from 0 to 31, got a number (2.5)"},
      {"[32.0]", 0, "/0: expected a layer number from 0 to 31, got a number (32.0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    RecordingContext ctx;
    LayerMask mask;
    mask.value = 7;
    Codec<LayerMask>::Decode(Json::parse(c.json), mask, ctx);
    EXPECT_EQ(ctx.problems, *c.problem == '\0' ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.problem});
    EXPECT_EQ(mask.value, c.read);
  }
}

TEST(CodecTest, NumbersAtTheEdgesOfTheirRangeAreKept) {
  // One context serves the whole test, so the check at the end covers every decode.
  RecordingContext ctx;
  int i = 0;
  Codec<int>::Decode(Json::parse("-2147483648"), i, ctx);
  EXPECT_EQ(i, -2147483648);
  // A fraction of zero still counts as a whole number, unlike 2.5 above.
  Codec<int>::Decode(Json::parse("2147483647.0"), i, ctx);
  EXPECT_EQ(i, 2147483647);
  float f = 0;
  Codec<float>::Decode(Json::parse("3.4e38"), f, ctx);
  EXPECT_FLOAT_EQ(f, 3.4e38f);
  // The largest float's shortest decimal lies above it, but rounds to it.
  Codec<float>::Decode(Json::parse("-3.4028235e38"), f, ctx);
  EXPECT_EQ(f, -std::numeric_limits<float>::max());
  CodecMode mode = CodecMode::Walk;
  Codec<CodecMode>::Decode(Json::parse("2"), mode, ctx);
  EXPECT_EQ(mode, CodecMode::Swim);
  // The length of a quaternion of huge components overflows a float but not its rotation.
  Quaternion q;
  // The length is sqrt(4 * 9e76) = 6e38, above the largest float of about 3.4e38, and each
  // component becomes 3e38 / 6e38 = 0.5.
  Codec<Quaternion>::Decode(Json::parse("[3e38, 3e38, 3e38, 3e38]"), q, ctx);
  EXPECT_FLOAT_EQ(q.x, 0.5f);
  EXPECT_FLOAT_EQ(q.w, 0.5f);
  EXPECT_TRUE(ctx.problems.empty()) << ctx.problems.front();
}

// Floats are written as the shortest decimal that reads back as the same float, so
// that the trace, stored data and edited fields show what was authored (0.3, not
// 0.30000001192092896) and lose nothing.
TEST(CodecTest, FloatsAreWrittenAsTheirShortestDecimalAndReadBackUnchanged) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.3f, "0.3"},
      {540.3f, "540.3"},
      {1.0f / 3.0f, "0.33333334"},
      {-2.0f, "-2.0"},
      {-0.0f, "-0.0"},
      {16777216.0f, "16777216.0"},
      {1e-7f, "1e-07"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Json encoded = Codec<float>::Encode(c.value);
    EXPECT_EQ(encoded.dump(), c.text);
    RecordingContext ctx;
    // Starts at a value no case holds, so a decode that wrote nothing would fail.
    float back = 1;
    Codec<float>::Decode(Json::parse(encoded.dump()), back, ctx);
    // Compares bits because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(c.value));
  }
  // Across the whole range, a sample of every exponent and many mantissas.
  for (uint64_t bits = 0; bits < 0x7F800000u; bits += 4093) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(bits));
    RecordingContext ctx;
    float back = 0;
    Codec<float>::Decode(Json::parse(Codec<float>::Encode(value).dump()), back, ctx);
    ASSERT_EQ(std::bit_cast<uint32_t>(back), bits) << Codec<float>::Encode(value).dump();
  }
}

TEST(CodecTest, FloatsInsideValueTypesAndListsFollowTheSameRule) {
  const std::pair<Json, const char*> cases[] = {
      {Codec<Vector2>::Encode({540.3f, 960.1f}), "[540.3,960.1]"},
      {Codec<Vector3>::Encode({0.1f, 0.2f, 0.3f}), "[0.1,0.2,0.3]"},
      {Codec<Color>::Encode({0.9f, 0.8f, 0.7f, 0.6f}), "[0.9,0.8,0.7,0.6]"},
      {Codec<Rect>::Encode({0.1f, 0.2f, 0.3f, 0.4f}), "[0.1,0.2,0.3,0.4]"},
      {Codec<std::vector<float>>::Encode({0.3f, 2.5f}), "[0.3,2.5]"},
  };
  for (const auto& [encoded, text] : cases) EXPECT_EQ(encoded.dump(), text);
}

}  // namespace
}  // namespace tarn::test
