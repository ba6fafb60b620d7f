/*
 * Runs argument lists through ParsePlayOptions and checks either the fields that come back or the
 * error text. The helper Parse joins the two results: an empty optional means the list was
 * refused, and the text then has to say why. The first tests cover defaults and accepted options;
 * the later ones are tables of arguments and expected outcome walked by a loop, so a new case is a
 * new row. No state passes from one test or row to the next.
 */
#include "app/PlayOptions.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

// The error text is copied out whether or not parsing succeeded, so a string passed in is
// overwritten either way. Callers that look only at the options leave the pointer null.
std::optional<PlayOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string e;
  auto o = ParsePlayOptions(args, e);
  if (error != nullptr) *error = e;
  return o;
}

TEST(PlayOptions, DefaultsLeaveHeadlessValuesToTheRunner) {
  auto o = Parse({});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->content, "content");
  EXPECT_TRUE(o->scene.empty());
  // Must be an empty optional, not zero: --frames 0 is an accepted value further down, so a zero
  // here could not be told from an option that was left out.
  EXPECT_FALSE(o->frames);
  EXPECT_FALSE(o->dt);
  EXPECT_EQ(o->seed, 0u);
  EXPECT_FALSE(o->check);
}

TEST(PlayOptions, ReadsEveryOption) {
  auto o =
      Parse({"--content", "c", "--scene", "Level2", "--frames", "12", "--dt", "0.02", "--seed", "7",
             "--screen", "640x480", "--data-dir", "d", "--trace", "-", "--check", "--headless"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->content, "c");
  EXPECT_EQ(o->scene, "Level2");
  // An empty optional never equals a plain value, so this also fails when the option was skipped.
  EXPECT_EQ(o->frames, 12u);
  EXPECT_DOUBLE_EQ(*o->dt, 0.02);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->screen, (std::pair<int, int>(640, 480)));
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_EQ(o->trace, "-");
  EXPECT_TRUE(o->check);
  EXPECT_TRUE(o->headless);
}

TEST(PlayOptions, DebugSelectOpensTheDebugPanelOnAnObject) {
  auto o = Parse({"--debug-select", "Canvas/Label"});
  ASSERT_TRUE(o);
  // The arguments hold no --debug-panel: naming an object is enough to set the flag.
  EXPECT_TRUE(o->debugPanel);
  EXPECT_EQ(o->debugSelect, "Canvas/Label");
  EXPECT_TRUE(Parse({"--debug-panel"})->debugPanel);
}

TEST(PlayOptions, RejectsBadValuesNamingTheOption) {
  // In all rows but the last, mention is the option at fault. For the two clashes with --headless
  // that is the debug option, whichever of the pair came first. The last row wants a whole
  // sentence, because there the fault lies between two options.
  const struct {
    std::vector<std::string> args;
    const char* mention;
  } cases[] = {
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "1e3"}, "--frames"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "nan"}, "--dt"},
      {{"--dt", "2"}, "--dt"},
      {{"--seed", "x"}, "--seed"},
      {{"--screen", "0x10"}, "--screen"},
      {{"--screen", "640"}, "--screen"},
      {{"--scene"}, "--scene"},
      {{"--what"}, "--what"},
      {{"--debug-select"}, "--debug-select"},
      {{"--debug-panel", "--headless"}, "--debug-panel"},
      {{"--headless", "--debug-select", "Ball"}, "--debug-select"},
      {{"--window", "--frames", "0", "--screenshot", "f.png"},
       "--screenshot needs at least one frame; --frames is 0"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error)) << c.args.front();
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

// A whole number too large is told from text that is no number, and the limit is given.
TEST(PlayOptions, WholeNumbersBeyondTheLimitAreOutOfRange) {
  // 18446744073709551615 is 2^64 - 1, the largest uint64_t, and the first --seed row is just one
  // above it. The texts are compared whole, so a change of wording in the parser has to be made
  // here too.
  const struct {
    const char* option;
    const char* value;
    const char* error;
  } cases[] = {
      {"--frames", "99999999999999999999",
       "--frames is out of range: at most 18446744073709551615 frames, got "
       "'99999999999999999999'"},
      {"--seed", "18446744073709551616",
       "--seed is out of range: at most 18446744073709551615, got '18446744073709551616'"},
      {"--frames", "12x", "--frames expects a whole number of frames, got '12x'"},
      {"--seed", "-1", "--seed expects a whole number, got '-1'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse({c.option, c.value}, &error));
    EXPECT_EQ(error, c.error);
  }
}

// Every number option is read the same strict way.
TEST(PlayOptions, NumbersArePlainDecimal) {
  // Several rows sit on both sides of a limit: --dt takes 1 but not 1.0000001, and --screen takes
  // a side of 16384 but not 16385 or 0. An exponent is fine for --dt, as in 1e-3, though --frames
  // refuses 1e3 above.
  const struct {
    const char* option;
    const char* value;
    bool accepted;
  } cases[] = {
      {"--frames", "0", true},
      {"--frames", "007", true},
      {"--frames", "18446744073709551615", true},
      {"--frames", "18446744073709551616", false},
      {"--frames", "+5", false},
      {"--frames", " 5", false},
      {"--frames", "5 ", false},
      {"--frames", "0x10", false},
      {"--frames", "5frames", false},
      {"--seed", "18446744073709551615", true},
      {"--seed", "-1", false},
      {"--seed", "+7", false},
      {"--seed", "0x7", false},
      {"--seed", "7\n", false},
      {"--dt", "0.5", true},
      {"--dt", ".5", true},
      {"--dt", "1", true},
      {"--dt", "1e-3", true},
      {"--dt", "1e-40", true},    // a denormal float, still positive
      {"--dt", "1e-300", false},  // 0 as a float
      {"--dt", "1e-400", false},
      {"--dt", "+0.5", false},
      {"--dt", " 0.5", false},
      {"--dt", "0.5 ", false},
      {"--dt", "-0.5", false},
      {"--dt", "0x1p-4", false},
      {"--dt", "inf", false},
      {"--dt", "nan", false},
      {"--dt", "0.5s", false},
      {"--dt", "1.0000001", false},
      {"--screen", "640x480", true},
      {"--screen", "16384x1", true},
      {"--screen", "+640x480", false},
      {"--screen", "640x+480", false},
      {"--screen", " 640x480", false},
      {"--screen", "640x 480", false},
      {"--screen", "640x480 ", false},
      {"--screen", "0x280x480", false},
      {"--screen", "640x480x2", false},
      {"--screen", "16385x1", false},
      {"--screen", "01080x01920", true},  // leading zeros, as --frames takes them
      {"--screen", "1x0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
    std::string error;
    const auto o = Parse({c.option, c.value}, &error);
    EXPECT_EQ(o.has_value(), c.accepted) << error;
    if (!c.accepted) {
      EXPECT_NE(error.find(c.option), std::string::npos) << error;
      // The value must be quoted untrimmed: for ' 5' the space has to appear inside the quotes,
      // and for the seed that ends in a newline, the newline too.
      EXPECT_NE(error.find(std::string("'") + c.value + "'"), std::string::npos) << error;
    }
  }
  // 1e-40 lies below the smallest normal float, about 1.2e-38, yet some 70000 denormal steps above
  // zero. EXPECT_FLOAT_EQ allows four steps, so a value flushed to zero would fail.
  EXPECT_FLOAT_EQ(static_cast<float>(*Parse({"--dt", "1e-40"})->dt), 1e-40f);
}

}  // namespace
}  // namespace tarn
